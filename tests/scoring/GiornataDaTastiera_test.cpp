// A whole competition day worked through the main window from the keyboard, as a new user
// runs it: from an empty database the master data, a programme, a competition dated today,
// the athletes, the registrations, the judges, every score, the score backup and the register
// printed to PDF. Menus open by their accelerators, the screens are typed into; only the
// judge picker, which has no keys, takes a double-click. At the end every stored row is read
// back through a connection of the test's own.
#include "competitions/Registrazione.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Suoni.h"
#include "masterdata/Registrazione.h"
#include "printing/GestorePdf.h"
#include "printing/Registrazione.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "scoring/Registrazione.h"
#include "scoring/moduli/PunteggiGara.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/moduli/Startup.h"
#include "support/Ambiente.h"
#include "support/Comandi.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "support/PilotaDialoghi.h"
#include "SchermoPunteggiProva.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;
namespace pilota = brelta::test::pilota;

namespace {

// The install of the day: an empty database, the shipped register templates, printing to
// our PDF printer.
struct Giornata {
    AmbienteProva amb;
    DatabaseProva db{amb};
    int bip = 0;

    Giornata()
    {
        AzzeraRegistroForm();
        RegistraStampa();
        RegistraAnagrafiche();
        RegistraGare();
        RegistraPunteggi();
        ValoriProcesso& p = Proc();
        p.CartellaDati = amb.dati();
        p.CartellaBase = amb.base();
        for (const char* c : {"Moduli", "Pdf", "Temp", "Images"})
            QDir().mkpath(amb.percorso(c));
        p.CartellaModuli = amb.percorso("Moduli");
        p.CartellaPdf = amb.percorso("Pdf");
        p.CartellaTemp = amb.percorso("Temp");
        p.CartellaImmagini = amb.percorso("Images");
        for (const char* t : {"RegistroGara.rep", "RegistroGaraTeam.rep", "RegistroAcrobat.rep"})
            QFile::copy(QString(BRELTA_MODULI "/") + t, p.CartellaModuli + "/" + t);
        p.NomeStampante = kNomeStampantePdf;
        p.StampantePdf = kNomeStampantePdf;
        p.PdfAbilitato = true;
        p.TipoStampa = "D";
        // The score screen types the comma by itself.
        ScriviIni(p.FileIni, "GARA", "VIRGOLA", "1");
        AzzeraGestorePdf();
        RichiestaStampa() = ValoriRichiestaStampa{};
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        impostaSegnaleAcustico([this] { ++bip; });
    }
    ~Giornata()
    {
        impostaSegnaleAcustico({});
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        AzzeraGestorePdf();
        RichiestaStampa() = ValoriRichiestaStampa{};
        AzzeraSelezione();
        AzzeraRegistroForm();
    }
};

// A menu of the main window opened by its accelerator, then keys typed into it (its items'
// letters, arrows, Enter); the steps run on the modal screen the item opens.
void dalMenu(Startup& w, char menu, const QString& tasti, std::function<void(QDialog*)> passo)
{
    const bool fatto = SulModale(
        [&] {
            attivaFinestra(w);
            alt(&w, menu);
            for (const QChar c : tasti) {
                QWidget* popup = QApplication::activePopupWidget();
                ASSERT_NE(popup, nullptr) << "no menu open for " << c.toLatin1();
                const int codice = c == u'\r' ? int(Qt::Key_Return) : c.toUpper().unicode();
                premi(popup, codice, Qt::NoModifier, QString(c));
            }
            pilota::attendi(30);
        },
        passo);
    EXPECT_TRUE(fatto) << "no screen opened by " << menu << tasti.toStdString();
}

// A combo chosen from the keyboard: the focus on it, the first letters of an entry typed
// (after a pause, so that they start a new search).
void scegliDaTastiera(QComboBox* combo, const QString& inizio)
{
    combo->setFocus(Qt::TabFocusReason);
    pilota::attendi(QApplication::keyboardInputInterval() + 50);
    for (const QChar c : inizio)
        pilota::batti(c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

QString testoPdf(const QString& percorso)
{
    QProcess p;
    p.start("pdftotext", {"-layout", percorso, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

template <class T>
T* in(QWidget* f, const char* nome)
{
    T* c = f->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

} // namespace

TEST(GiornataDaTastiera, UnaGiornataDiGaraDallaFinestraPrincipale)
{
    Giornata g;
    Startup w;
    w.impostaFineProgramma([] {});
    w.show();
    w.CaricaGaraAttiva();
    ASSERT_TRUE(attivaFinestra(w));
    EXPECT_EQ(in<QLabel>(&w, "lbFisso")->text(), "NESSUNA GARA PROGRAMMATA");

    // Specialties: code, Tab, name, Alt+C; F2 closes. "S&pecialità" shares its letter with
    // "&Programmi": the first P picks it, Enter opens it.
    dalMenu(w, 'A', "p\r", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbSpecial");
        for (const auto& [codice, nome] : {std::pair{"VO", "volteggio"}, std::pair{"TR", "trave"}}) {
            digita(codice);
            tasto(Qt::Key_Tab);
            digita(nome);
            alt(d, 'C');
        }
        tasto(Qt::Key_F2);
    });

    // Categories.
    dalMenu(w, 'A', "c", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbCateg");
        for (const auto& [codice, nome] : {std::pair{"AL", "allieve"}, std::pair{"JU", "junior"}}) {
            digita(codice);
            tasto(Qt::Key_Tab);
            digita(nome);
            scegliDaTastiera(in<QComboBox>(d, "cbYouOld"), "G");
            alt(d, 'C');
        }
        tasto(Qt::Key_F2);
    });

    // Clubs named with ' and ".
    dalMenu(w, 'A', "s", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbSocieta");
        for (const char* nome : {"ginnastica l'aquila", "virtus \"la fenice\""}) {
            digita(nome);
            tasto(Qt::Key_Return);
            digita("via roma 1");
            alt(d, 'C');
        }
        tasto(Qt::Key_F2);
    });

    // A programme with both specialties and both categories ("&Programmi" shares its letter
    // with "S&pecialità": the second P, then Enter).
    dalMenu(w, 'A', "pp\r", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbProgram");
        digita("gf");
        tasto(Qt::Key_Tab);
        digita("artistica");
        // The lowest and the highest score of the programme.
        in<QLineEdit>(d, "Txt11")->setFocus(Qt::TabFocusReason);
        digita("5");
        in<QLineEdit>(d, "Txt12")->setFocus(Qt::TabFocusReason);
        digita("10");
        auto* specialita = in<QComboBox>(d, "cbSpecial");
        for (const char* s : {"V", "T"}) {
            scegliDaTastiera(specialita, s);
            tasto(Qt::Key_Return);
        }
        auto* categorie = in<QComboBox>(d, "cbCateg");
        for (const char* c : {"A", "J"}) {
            scegliDaTastiera(categorie, c);
            tasto(Qt::Key_Insert);
        }
        alt(d, 'C');
        tasto(Qt::Key_F2);
    });

    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});

    // The competition, dated today: programme and club from their lists by letter, the
    // progressive, then the dates typed day, month, year: each full box moves on by itself.
    dalMenu(w, 'P', "g", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbGara");
        scegliDaTastiera(in<QComboBox>(d, "cbProgr"), "A");
        in<QLineEdit>(d, "Txt3")->setFocus(Qt::TabFocusReason);
        digita("1");
        tasto(Qt::Key_Tab);
        EXPECT_EQ(in<QLabel>(d, "lbAzione")->text(), "INSERIMENTO");
        EXPECT_EQ(fuoco(), in<QLineEdit>(d, "Txt4"));
        digita("10052026");
        EXPECT_EQ(fuoco(), in<QLineEdit>(d, "Txt7"));
        digita("1005");
        digita("26");
        tasto(Qt::Key_Tab);
        scegliDaTastiera(in<QComboBox>(d, "cbSocieta"), "G");
        alt(d, 'C');
        tasto(Qt::Key_F2);
    });
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});
    EXPECT_EQ(in<QLabel>(&w, "lbFisso")->text(), "GARA ATTIVA");
    EXPECT_EQ(Proc().GaraAttiva.BasProgramma, "GF");

    // Six athletes, then a seventh typed with a card already used: the editor says whose it
    // is, the new name over her is asked and answered No.
    struct Atleta {
        const char* tessera;
        const char* nome;
        const char* nascita;
        const char* societa;
    };
    const Atleta atleti[] = {{"T1", "rossi giulia", "01022012", "G"}, {"T2", "bianchi anna", "15062013", "V"},
                             {"T3", "verdi lucia", "30112012", "G"},  {"T4", "neri sara", "07072013", "V"},
                             {"T5", "moro elena", "22012012", "G"},   {"T6", "costa o'hara", "05052013", "V"}};
    dalMenu(w, 'P', "a", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "AtletiGara");
        for (const Atleta& a : atleti) {
            in<QLineEdit>(d, "Txt1")->setFocus(Qt::TabFocusReason);
            digita(a.tessera);
            tasto(Qt::Key_Tab);
            EXPECT_EQ(in<QLabel>(d, "lbAzione")->text(), "INSERIMENTO") << a.tessera;
            digita(a.nome);
            in<QLineEdit>(d, "Txt4")->setFocus(Qt::TabFocusReason);
            digita(a.nascita);
            scegliDaTastiera(in<QComboBox>(d, "cbCateg"), "A");
            scegliDaTastiera(in<QComboBox>(d, "cbSocieta"), a.societa);
            alt(d, 'C');
        }
        in<QLineEdit>(d, "Txt1")->setFocus(Qt::TabFocusReason);
        digita("T1");
        tasto(Qt::Key_Tab);
        EXPECT_EQ(in<QLabel>(d, "lbAzione")->text(), "VARIAZIONE");
        EXPECT_EQ(g.amb.dialoghi.ultimo().testo,
                  "TESSERA già abbinata all'Atleta\nROSSI GIULIA\nI suoi dati sono pronti per la variazione");
        EXPECT_EQ(fuoco(), in<QLineEdit>(d, "Txt2"));
        digita("galli mara");
        g.amb.dialoghi.rispondi({Risposta::No});
        alt(d, 'C');
        EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "CONFERMI IL CAMBIO DEL NOMINATIVO DELL'ATLETA\nROSSI GIULIA\nIN\nGALLI MARA ?");
        alt(d, 'A');
        tasto(Qt::Key_F2);
    });
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 2);
    g.amb.dialoghi.messaggi.clear();

    // Registrations: all of them ("&Tutti", asked), then "&CONFERMA", which closes the screen.
    dalMenu(w, 'P', "i", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "Iscrizioni");
        // The list of every athlete ("Tutti", a radio button without a letter: Space).
        in<QRadioButton>(d, "Option12")->setFocus(Qt::TabFocusReason);
        tasto(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(in<QLabel>(d, "lbTot")->text(), "6/6");
        g.amb.dialoghi.rispondi({Risposta::Si});
        alt(d, 'T');
        alt(d, 'C');
        if (d->isVisible())
            tasto(Qt::Key_F2);
    });
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{"Confermi l'Iscrizione alla Gara di TUTTI gli atleti"});
    g.amb.dialoghi.messaggi.clear();
    // The main window shows the category of the registered athletes at once.
    ASSERT_EQ(w.NumeroPulsantiCategoria(), 1);
    EXPECT_EQ(in<QPushButton>(&w, "cmdCateg1")->text(), "ALLIEVE");

    // Two judges, then their assignment: the picker opens on a double-click (it has no keys).
    dalMenu(w, 'A', "g", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "GtbGiudici");
        for (const char* nome : {"d'amico \"pia\"", "ferri carla"}) {
            digita(nome);
            tasto(Qt::Key_Return);
            alt(d, 'C');
        }
        tasto(Qt::Key_F2);
    });
    dalMenu(w, 'G', "a", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "AssGiudici");
        auto* lista = in<Griglia>(d, "FlxGrid1");
        ASSERT_EQ(lista->Rows(), 3);
        for (int colonna : {7, 8}) {
            clicCella(lista, 1, colonna, Qt::LeftButton, true);
            auto* giudici = in<Griglia>(d, "FlexGridGiu");
            giudici->setRow(colonna == 7 ? 1 : 2);
            Q_EMIT giudici->DblClick();
        }
        alt(d, 'C');
        tasto(Qt::Key_F2);
    });
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});

    // Every score from F5 on: the first letters of a name, the score (the comma comes by
    // itself), Enter; one athlete absent from the first specialty ("X", this specialty only);
    // F6 for the second specialty. F2 leaves with the score backup.
    {
        pilota::Passi passi;
        bool fatto = false;
        passi.poi([&](QDialog* d) {
            pilota::attendi(30);
            EXPECT_EQ(d->objectName(), "PunteggiGara");
            auto* punti = in<QLineEdit>(d, "Txt2");
            const char* nomi[] = {"ro", "bi", "ve", "ne", "mo", "co"};
            const char* primi[] = {"935", "87", "905", "", "88", "95"};
            for (int i = 0; i < 6; ++i) {
                digita(d, QString::fromLatin1(nomi[i]));
                if (i == 3) {
                    g.amb.dialoghi.rispondi({Risposta::Si, Risposta::No});
                    tasto(d, Qt::Key_X, QStringLiteral("x"));
                    continue;
                }
                digita(d, QString::fromLatin1(primi[i]));
                if (i == 0)
                    EXPECT_EQ(punti->text(), "9,35");
                invio(d);
            }
            tasto(d, Qt::Key_F6);
            for (int i = 0; i < 6; ++i) {
                digita(d, QString::fromLatin1(nomi[i]));
                digita(d, QStringLiteral("9%1").arg(i));
                invio(d);
            }
            g.amb.dialoghi.rispondi({Risposta::Si});
            tasto(d, Qt::Key_F2);
            fatto = true;
        });
        passi.avvia();
        attivaFinestra(w);
        pilota::premiNellaFinestra(&w, Qt::Key_F5);
        pilota::attendi(30);
        EXPECT_TRUE(fatto);
    }
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(),
              (QStringList{"Confermi l'ASSENZA dell'atleta\nNERI SARA", "Confermi l'ASSENZA per tutta la Gara",
                           "Sono stati inseriti dei Punteggi, ma non è stato creato il CSV\nVuoi eseguire la CREAZIONE"}));
    g.amb.dialoghi.messaggi.clear();

    // The register printed to PDF: "&GENERA".
    dalMenu(w, 'P', "r", [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "RegistroGara");
        alt(d, 'G');
        tasto(Qt::Key_F2);
    });
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});

    // Everything stored, as another reader of the database sees it.
    LetturaSeparata lettura(g.amb);
    EXPECT_EQ(lettura.testi("SELECT SpeCodice, SpeDescrizione FROM Specialita ORDER BY SpeCodice"),
              (QStringList{"TR|TRAVE", "VO|VOLTEGGIO"}));
    EXPECT_EQ(lettura.testi("SELECT CatCodice, CatDescrizione, CatGiovaneVecchio FROM Categoria ORDER BY CatCodice"),
              (QStringList{"AL|ALLIEVE|G", "JU|JUNIOR|G"}));
    EXPECT_EQ(lettura.testi("SELECT SocCodice, SocDescrizione, SocIndirizzo FROM Societa ORDER BY SocCodice"),
              (QStringList{"1|GINNASTICA L'AQUILA|VIA ROMA 1", "2|VIRTUS \"LA FENICE\"|VIA ROMA 1"}));
    EXPECT_EQ(lettura.testi("SELECT ProCodice, ProDescrizione, ProPunteggioMin, ProPunteggioMax FROM Programma"),
              (QStringList{"GF|ARTISTICA|5|10"}));
    EXPECT_EQ(lettura.testi("SELECT Specialita FROM uSpeXProgr WHERE Programma = 'GF' ORDER BY rowid"),
              (QStringList{"VO", "TR"}));
    EXPECT_EQ(lettura.testi("SELECT Categoria FROM uCatXProgr WHERE Programma = 'GF' ORDER BY Categoria"),
              (QStringList{"AL", "JU"}));
    const qint32 oggi = 46152;   // 10/05/2026, the test clock's day
    EXPECT_EQ(lettura.testi("SELECT BasCodice, BasAnno, BasProgramma, BasProgressivo, BasSocieta, BasGG, BasMM, BasAA,"
                            " BasData1, BasData2 FROM BaseGara"),
              (QStringList{QStringLiteral("1|2026|GF|1|1|10|5|2026|%1|%1").arg(oggi)}));
    EXPECT_EQ(lettura.testi("SELECT AtlCodice, AtlDescrizione, AtlNatoGG, AtlNatoMM, AtlNatoAA, AtlCategoria, AtlSocieta"
                            " FROM Atleta_GF_26 ORDER BY AtlCodice"),
              (QStringList{"T1|ROSSI GIULIA|1|2|2012|AL|1", "T2|BIANCHI ANNA|15|6|2013|AL|2",
                           "T3|VERDI LUCIA|30|11|2012|AL|1", "T4|NERI SARA|7|7|2013|AL|2",
                           "T5|MORO ELENA|22|1|2012|AL|1", "T6|COSTA O'HARA|5|5|2013|AL|2"}));
    EXPECT_EQ(lettura.testi("SELECT GarCodice, GarTessera FROM Iscrizioni_GF_26 ORDER BY GarTessera"),
              (QStringList{"1|T1", "1|T2", "1|T3", "1|T4", "1|T5", "1|T6"}));
    EXPECT_EQ(lettura.testi("SELECT GiuCodice, GiuDescrizione FROM Giudice ORDER BY GiuCodice"),
              (QStringList{"1|D'AMICO \"PIA\"", "2|FERRI CARLA"}));
    EXPECT_EQ(lettura.testi("SELECT RegGara, RegCatCod, RegSpeCod, RegGiuCod1, RegGiuCod2 FROM RegistroGiud"
                            " ORDER BY RegSpeCod"),
              (QStringList{"1|AL|TR|1|2", "1|AL|VO|1|2"}));
    const QStringList punti = {"T1|TR|9.35| ", "T1|VO|9| ",  "T2|TR|8.7| ",  "T2|VO|9.1| ",
                               "T3|TR|9.05| ", "T3|VO|9.2| ",  "T4|TR|0|X",  "T4|VO|9.3| ",
                               "T5|TR|8.8| ",  "T5|VO|9.4| ",  "T6|TR|9.5| ",  "T6|VO|9.5| "};
    EXPECT_EQ(lettura.testi("SELECT WpnTessera, WpnSpeCod, WpnPunteggio, WpnAssente FROM Punteggi_GF_26"
                            " WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod"),
              punti);
    EXPECT_EQ(lettura.testi("SELECT WpnTessera, WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi"
                            " WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod"),
              punti);
    // The score backup, and the register with both judges.
    const QStringList backup = QDir(g.amb.percorso("Temp")).entryList({"Punti_*.csv"}, QDir::Files);
    ASSERT_EQ(backup.size(), 1);
    QFile csv(g.amb.percorso("Temp/") + backup.first());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_THAT(QString::fromLatin1(csv.readAll()).toStdString(), testing::HasSubstr("ROSSI GIULIA"));
    const QString registro = testoPdf(g.amb.percorso("Pdf/RegistroGara_GF1.pdf"));
    EXPECT_THAT(registro.toStdString(), testing::HasSubstr("REGISTRO GARA - 2026 - ARTISTICA"));
    EXPECT_THAT(registro.toStdString(), testing::ContainsRegex("Specialita' TRAVE +Giudice 1: D'AMICO \"PIA\" +Giudice 2: FERRI CARLA"));
    EXPECT_THAT(registro.toStdString(), testing::HasSubstr("VIRTUS \"LA FENICE\""));
    EXPECT_THAT(registro.toStdString(), testing::HasSubstr("COSTA O'HARA"));
}
