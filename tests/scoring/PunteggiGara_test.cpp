// The score screen worked from the keyboard: opened from the main window with a specialty's
// F-key, names typed, scores typed and confirmed, the questions answered through the scripted
// boxes; every stored row read back through a separate connection.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Suoni.h"
#include "scoring/PannelloAcro.h"
#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "support/PilotaDialoghi.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"

#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QTimer>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;
namespace pilota = brelta::test::pilota;

namespace {

// Looks up a child control by object name; a missing one is recorded as a non-fatal failure naming
// it, and nullptr comes back.
template <class T>
T* controllo(QWidget* f, const char* nome)
{
    T* c = f->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Score and absence mark of the work-table row for one member and specialty; value(0) yields an
// empty list when no row matches.
QVariantList riga(const GaraProva& g, const char* tessera, const char* spe)
{
    return g.lettura().righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = ?"),
                             {QString::fromLatin1(tessera), QString::fromLatin1(spe)})
        .value(0);
}

// The same two fields from the season table for competition 1; an empty list means nothing has
// been copied there for that pair.
QVariantList stagione(const GaraProva& g, const char* tessera, const char* spe)
{
    return g.lettura().righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM Punteggi_GAF_26 WHERE WpnGara = 1"
                                            " AND WpnTessera = ? AND WpnSpeCod = ?"),
                             {QString::fromLatin1(tessera), QString::fromLatin1(spe)})
        .value(0);
}

// The competition running today with the screen registered, the work table rebuilt, and the
// category chosen on the main window.
struct Schermo {
    GaraProva g;
    // Counts the beeps the screen gives, through the hook installed in the constructor.
    int bip = 0;
    Schermo(int tipoGara = 0)
        : g(tipoGara)
    {
        // The registry is cleared before registering, so forms registered by an earlier test do
        // not carry over.
        AzzeraRegistroForm();
        RegistraPunteggi();
        Proc().CartellaImmagini = g.amb.percorso(QStringLiteral("Images"));
        impostaSegnaleAcustico([this] { ++bip; });
        // The screen's module state is reset at both ends, so one test's options, pending backup
        // or current specialty never reach the next.
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
    }
    ~Schermo()
    {
        // The beep hook captures this object, so it is removed before the object goes away; the
        // selection made in apri is cleared too.
        impostaSegnaleAcustico({});
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        AzzeraSelezione();
    }
    // Opens the main window, chooses the category there and presses the F-key; the steps run
    // on the open score screen.
    void apri(int tastoF, const std::function<void(QDialog*)>& passo, const QString& categoria = QStringLiteral("ALLIEVE"))
    {
        Startup w;
        w.CaricaGaraAttiva();
        // Competition 1 must be the active one: stagione and the later checks read rows of that
        // competition.
        ASSERT_EQ(Proc().GaraAttiva.BasCodice, 1);
        // The work table the screen reads is built before the screen opens.
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        Proc().CategoriaScelta = categoria;
        // The category is set directly, as a choice on the main window would set it, with its
        // index 1.
        Proc().IndiceCategoriaScelta = 1;
        pilota::Passi passi;
        bool fatto = false;
        // The step is queued before the F-key is pressed: the press returns only after the screen
        // has closed, so the step must already be waiting to run on the open dialog.
        passi.poi([&](QDialog* d) {
            // A short wait lets the dialog finish showing and place its focus before the first key
            // arrives.
            pilota::attendi(30);
            passo(d);
            fatto = true;
            // F2 presses "&USCITA": the backup question is answered No.
            g.amb.dialoghi.rispondi({Risposta::No});
            tasto(d, Qt::Key_F2);
        });
        passi.avvia();
        pilota::premi(&w, tastoF);
        // False here means the screen never opened or the step never ran.
        EXPECT_TRUE(fatto);
    }
};

} // namespace

TEST(PunteggiGara, DallaFinestraPrincipaleConLaTastiera)
{
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("PunteggiGara"));
        // Opened on the main window's specialty and category.
        EXPECT_EQ(Proc().SpecialitaScelta, QStringLiteral("Corpo libero"));
        auto* nome = controllo<QLineEdit>(d, "Txt1");
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        ASSERT_TRUE(nome->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), nome);
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("ALLIEVE"));
        EXPECT_EQ(controllo<QLabel>(d, "lbTot")->text(), QStringLiteral("2/4"));

        // The first letters of a name: one row, the score box takes the focus.
        digita(d, QStringLiteral("ro"));
        // Two letters are enough because only one athlete's name starts with them; the name box
        // fills in the full name.
        EXPECT_EQ(nome->text(), QStringLiteral("ROSSI ANNA"));
        EXPECT_EQ(QApplication::focusWidget(), punti);
        // Reaching a single row beeps once.
        EXPECT_EQ(s.bip, 1);
        digita(d, QStringLiteral("9.3"));
        digita(d, QStringLiteral(".5"));   // a second separator is dropped
        // The dot is shown as a comma and the second ".5" adds only its digit, so "9.3" then ".5"
        // reads "9,35".
        EXPECT_EQ(punti->text(), QStringLiteral("9,35"));
        invio(d);
        // The confirmation writes the work table and the season table; the blank absence mark
        // means an ordinary score.
        EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{9.35, QStringLiteral(" ")}));
        EXPECT_EQ(stagione(s.g, "0001", "COR"), (QVariantList{9.35, QStringLiteral(" ")}));
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
        // After a confirmation the focus goes back to the name for the next athlete.
        EXPECT_EQ(QApplication::focusWidget(), nome);
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo1")->text(), QStringLiteral("9,35"));
        EXPECT_TRUE(controllo<QLabel>(d, "lbHome")->isVisible());
        // One athlete confirmed so far.
        EXPECT_EQ(controllo<QLabel>(d, "lbFatti")->text(), QStringLiteral("1"));

        // A name matching nothing beeps.
        digita(d, QStringLiteral("z"));
        EXPECT_EQ(s.bip, 2);
        tasto(d, Qt::Key_Escape);
        // Esc empties the name box after the failed search.
        EXPECT_TRUE(nome->text().isEmpty());

        // Zero: No keeps the entry, Yes stores a confirmed zero.
        digita(d, QStringLiteral("bi"));
        // One answer is queued for each question the step expects; here the zero question gets No.
        s.g.amb.dialoghi.rispondi({Risposta::No});
        invio(d);
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("ZERO PUNTI"));
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().predefinito, 2);
        // Still 0 with a blank mark, not a confirmed zero, and the focus stays in the score box
        // for a correction.
        EXPECT_EQ(riga(s.g, "0002", "COR"), (QVariantList{0.0, QStringLiteral(" ")}));
        EXPECT_EQ(QApplication::focusWidget(), punti);
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        invio(d);
        // Yes stores the zero with the mark "0", which sets it apart from a row never scored.
        EXPECT_EQ(riga(s.g, "0002", "COR"), (QVariantList{0.0, QStringLiteral("0")}));

        // Another specialty by its F-key; BASSO both ways.
        tasto(d, Qt::Key_F7);   // Trave
        EXPECT_EQ(Proc().SpecialitaScelta, QStringLiteral("Trave"));
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Trave"));
        digita(d, QStringLiteral("ro"));
        // 3 lies under the programme's minimum, hence the low-score question.
        digita(d, QStringLiteral("3"));
        s.g.amb.dialoghi.rispondi({Risposta::No});
        invio(d);
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("PUNTEGGIO BASSO"));
        // No leaves the row at 0.
        EXPECT_EQ(riga(s.g, "0001", "TRA"), (QVariantList{0.0, QStringLiteral(" ")}));
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        invio(d);
        EXPECT_EQ(riga(s.g, "0001", "TRA"), (QVariantList{3.0, QStringLiteral(" ")}));

        // ALTO, then "anomalo" both ways.
        digita(d, QStringLiteral("bi"));
        // 11 lies over the maximum, hence the high-score question.
        digita(d, QStringLiteral("11"));
        s.g.amb.dialoghi.rispondi({Risposta::No});
        invio(d);
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("PUNTEGGIO ALTO"));
        // Two backspaces remove "11" before the new value is typed.
        tasto(d, Qt::Key_Backspace, QStringLiteral("\b"));
        tasto(d, Qt::Key_Backspace, QStringLiteral("\b"));
        digita(d, QStringLiteral("9,57"));
        s.g.amb.dialoghi.rispondi({Risposta::No});
        invio(d);
        // This question is recognised by its text.
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().testo, QStringLiteral("Confermi il punteggio anomalo"));
        EXPECT_EQ(riga(s.g, "0002", "TRA"), (QVariantList{0.0, QStringLiteral(" ")}));
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        invio(d);
        EXPECT_EQ(riga(s.g, "0002", "TRA"), (QVariantList{9.57, QStringLiteral(" ")}));

        // PgUp in the name box brings the last athlete back with the stored score.
        EXPECT_EQ(QApplication::focusWidget(), nome);
        // PgUp recalls the athlete confirmed last, BIANCHI BEA on Trave, with the score stored for
        // her.
        tasto(d, Qt::Key_PageUp);
        EXPECT_EQ(nome->text(), QStringLiteral("BIANCHI BEA"));
        EXPECT_EQ(punti->text(), QStringLiteral("9,57"));
        EXPECT_EQ(QApplication::focusWidget(), punti);

        // "P": the score cleared after its question; the row is open again.
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        // "p" in the score box, with Yes queued for its question, clears the stored score.
        tasto(d, Qt::Key_P, QStringLiteral("p"));
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("PULISCE IL PUNTEGGIO"));
        // Back to 0 with a blank mark, so the row counts as open again.
        EXPECT_EQ(riga(s.g, "0002", "TRA"), (QVariantList{0.0, QStringLiteral(" ")}));

        // F11 and F12 switch the search options.
        auto* f11 = controllo<QCheckBox>(d, "chkF11");
        const bool prima = f11->isChecked();
        // Each option is toggled twice, so the rest of the step runs with its starting value.
        tasto(d, Qt::Key_F11);
        EXPECT_NE(f11->isChecked(), prima);
        tasto(d, Qt::Key_F11);
        auto* f12 = controllo<QCheckBox>(d, "chkF12");
        const bool prima12 = f12->isChecked();
        tasto(d, Qt::Key_F12);
        EXPECT_NE(f12->isChecked(), prima12);
        tasto(d, Qt::Key_F12);

        // "X" with Yes and No: this specialty only.
        digita(d, QStringLiteral("bi"));
        // The first Yes confirms the absence, the No declines extending it to the whole
        // competition.
        s.g.amb.dialoghi.rispondi({Risposta::Si, Risposta::No});
        tasto(d, Qt::Key_X, QStringLiteral("x"));
        ASSERT_GE(s.g.amb.dialoghi.messaggi.size(), 2);
        // The athlete's name on the line after the question.
        EXPECT_EQ(s.g.amb.dialoghi.messaggi[s.g.amb.dialoghi.messaggi.size() - 2].testo,
                  QStringLiteral("Confermi l'ASSENZA dell'atleta\nBIANCHI BEA"));
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().testo, QStringLiteral("Confermi l'ASSENZA per tutta la Gara"));
        // Only Trave gets the "X"; Corpo libero keeps the confirmed zero stored earlier.
        EXPECT_EQ(riga(s.g, "0002", "TRA"), (QVariantList{0.0, QStringLiteral("X")}));
        EXPECT_EQ(riga(s.g, "0002", "COR"), (QVariantList{0.0, QStringLiteral("0")}));
        // With Yes and Yes: the whole competition, scores included. Every row of the list is
        // closed now, so "Anche con il Punteggio (F12)" is ticked and scored rows are found.
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkF12")->isChecked());
        digita(d, QStringLiteral("ro"));
        s.g.amb.dialoghi.rispondi({Risposta::Si, Risposta::Si});
        // The upper-case X works as the lower-case one did.
        tasto(d, Qt::Key_X, QStringLiteral("X"));
        // Every specialty of the athlete, in both the work and the season table, now reads 0 with
        // "X".
        for (const char* sp : {"COR", "PAR", "TRA", "VOL"}) {
            EXPECT_EQ(riga(s.g, "0001", sp), (QVariantList{0.0, QStringLiteral("X")})) << sp;
            EXPECT_EQ(stagione(s.g, "0001", sp), (QVariantList{0.0, QStringLiteral("X")})) << sp;
        }
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 7);
    });
    // The settings the screen keeps.
    const QString ini = Proc().FileIni;
    // Read after the screen has closed: what it left in the settings file.
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("PunteggiGara"), QStringLiteral("FLXGRID1")), QStringLiteral("420;4000;300;780;0;0;"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("REVERSE")), QStringLiteral("0"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("VIRGOLA")), QStringLiteral("0"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("INIZIODAY1")), QStringLiteral("10/05/2026"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("INIZIOORA1")), QStringLiteral("10:30"));
    EXPECT_TRUE(LeggiIni(ini, QStringLiteral("HELP"), QStringLiteral("Attivo")).isEmpty());   // the load writes nothing there
    EXPECT_FALSE(LeggiIni(ini, QStringLiteral("PunteggiGara"), QStringLiteral("WSTATE")).isEmpty());
    // The last question asked was the backup question on leaving, answered No by apri.
    EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("SALVA PUNTEGGIO IN CSV"));
}

TEST(PunteggiGara, VirgolaAutomaticaEBaby)
{
    Schermo s(TipoGaraBaby);
    // Written before opening, so the screen starts with the automatic comma on.
    ScriviIni(Proc().FileIni, QStringLiteral("GARA"), QStringLiteral("VIRGOLA"), QStringLiteral("1"));
    s.apri(Qt::Key_F6, [&](QDialog* d) {
        EXPECT_EQ(Proc().SpecialitaScelta, QStringLiteral("Parallele"));
        // The check box reflects the setting read at opening.
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkVirgola")->isChecked());
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("8"));
        EXPECT_EQ(punti->text(), QStringLiteral("8,"));   // at or above the minimum of 5
        // "57" fills the decimals: 8,57.
        digita(d, QStringLiteral("57"));
        invio(d);                                          // BABY: no "anomalo" question
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
        EXPECT_EQ(riga(s.g, "0001", "PAR"), (QVariantList{8.57, QStringLiteral(" ")}));
        digita(d, QStringLiteral("bi"));
        digita(d, QStringLiteral("1"));
        EXPECT_EQ(punti->text(), QStringLiteral("1"));     // below the minimum: no comma
    });
    // The option is still "1" after the exit.
    EXPECT_EQ(LeggiIni(Proc().FileIni, QStringLiteral("GARA"), QStringLiteral("VIRGOLA")), QStringLiteral("1"));
}

TEST(PunteggiGara, PunteggioMassimoOltreUnByte)
{
    // Highest score 300 (its box takes three digits): 250 asks nothing, 350 asks "ALTO".
    Schermo s;
    // Every programme row gets minimum 100 and maximum 300, so three-digit scores are in range.
    s.g.db->esegui(QStringLiteral("UPDATE Programma SET ProPunteggioMin = 100, ProPunteggioMax = 300"));
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        EXPECT_EQ(Proc().ParametriProgramma.ProPunteggioMax, 300);
        digita(d, QStringLiteral("ro"));
        // 250 lies between 100 and 300: no question.
        digita(d, QStringLiteral("250"));
        invio(d);
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty()) << s.g.amb.dialoghi.testiMostrati().join(" / ").toStdString();
        EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{250.0, QStringLiteral(" ")}));
        // The No is queued before typing, ready for the high-score question that 350 raises.
        s.g.amb.dialoghi.rispondi({Risposta::No});
        digita(d, QStringLiteral("bi"));
        digita(d, QStringLiteral("350"));
        invio(d);
        // Exactly one question, the high-score one.
        ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("PUNTEGGIO ALTO"));
    });
}

namespace {
// The warnings Qt prints while it lives.
struct AvvisiQt {
    // A function-local static, because the handler cannot capture anything: qInstallMessageHandler
    // takes a plain function pointer.
    static QStringList& avvisi()
    {
        static QStringList a;
        return a;
    }
    // The handler installed before this one, put back by the destructor.
    QtMessageHandler prima;
    AvvisiQt()
    {
        // Cleared so each instance starts with an empty list.
        avvisi().clear();
        prima = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& testo) { avvisi() << testo; });
    }
    ~AvvisiQt() { qInstallMessageHandler(prima); }
};
} // namespace

TEST(PunteggiGara, PulsantiALarghezzaFissaEBarreSenzaLarghezzeNegative)
{
    Schermo s;
    AvvisiQt avvisi;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        // Four specialties and two categories share 11970 twips, whatever the window's width.
        auto* spe1 = controllo<QPushButton>(d, "cmdSpec1");
        auto* spe2 = controllo<QPushButton>(d, "cmdSpec2");
        auto* cat1 = controllo<QPushButton>(d, "cmdCateg1");
        // Checked at the opening width and again 400 pixels wider: the buttons keep their size and
        // the second specialty starts exactly one button width after the first.
        for (const int allarga : {0, 400}) {
            d->resize(d->width() + allarga, d->height());
            pilota::attendi(20);
            EXPECT_EQ(spe1->width(), PixelDaTwips(2993));
            EXPECT_EQ(cat1->width(), PixelDaTwips(5985));
            EXPECT_EQ(spe2->mapTo(d, QPoint()).x() - spe1->mapTo(d, QPoint()).x(), PixelDaTwips(2993));
        }
        // A score is confirmed as well, so any warning the redraw after it causes is caught too.
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9"));
        invio(d);
    });
    // Every captured Qt message is printed when this fails.
    EXPECT_FALSE(AvvisiQt::avvisi().join('\n').contains("Negative sizes")) << AvvisiQt::avvisi().join('\n').toStdString();
}

TEST(PunteggiGara, SpecialitaSceltaPerNomeNonPerPosizione)
{
    Schermo s;
    // By description the main window lists Parallele, Trave, Volteggio, Zeta; this screen by code
    // COR (Zeta), PAR, TRA, VOL.
    s.g.db->esegui(QStringLiteral("UPDATE Specialita SET SpeDescrizione = 'Zeta' WHERE SpeCodice = 'COR'"));
    // F6 is the main window's second specialty, Trave; the screen must pick Trave by name, not its
    // own second button, PAR.
    s.apri(Qt::Key_F6, [&](QDialog* d) {
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Trave"));
        EXPECT_EQ(PunteggiGara::Stato().CodSpecialitaCorrente, QStringLiteral("TRA"));
        // Trave is the screen's third button: COR, PAR, TRA in code order.
        EXPECT_EQ(PunteggiGara::Stato().IndiceSpecialita, 3);
        EXPECT_EQ(Proc().IndiceSpecialitaScelta, 2);   // the main window's number for Trave
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("8,5"));
        invio(d);
        // The score lands on TRA.
        EXPECT_EQ(riga(s.g, "0001", "TRA"), (QVariantList{8.5, QStringLiteral(" ")}));
    });
}

TEST(PunteggiGara, TestoIncollatoLettoRigorosamenteAInvio)
{
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        // Put in the box as a paste does: past the key filter.
        for (const char* incollato : {"9E99", "1E3", "9.350", "-5", "9,3500", "1,2,3", "abc"}) {
            s.g.amb.dialoghi.messaggi.clear();
            digita(d, QStringLiteral("ro"));
            punti->setText(QString::fromLatin1(incollato));
            invio(d);
            // Each refusal shows exactly one message and stores nothing in either table.
            ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1) << incollato;
            EXPECT_TRUE(s.g.amb.dialoghi.messaggi[0].testo.startsWith(QStringLiteral("Punteggio non valido"))) << incollato;
            EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{0.0, QStringLiteral(" ")})) << incollato;
            EXPECT_TRUE(stagione(s.g, "0001", "COR").isEmpty()) << incollato;   // nothing stored yet
            // The text stays as pasted, ready for a correction.
            EXPECT_EQ(punti->text(), QString::fromLatin1(incollato));
            // Emptied before the next text is tried.
            punti->clear();
        }
        s.g.amb.dialoghi.messaggi.clear();
        // A well-formed paste with the comma passes the same reading.
        punti->setText(QStringLiteral("9,35"));
        invio(d);
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
        EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{9.35, QStringLiteral(" ")}));
    });
}

TEST(PunteggiGara, SalvataggioFallitoTieneIlPunteggio)
{
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        // Created after the screen opened, so only the copy into the season table is refused.
        s.g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Punteggi_GAF_26"
                                      " BEGIN SELECT RAISE(ABORT, 'copia rifiutata'); END"));
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9"));
        invio(d);
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        // The typed score stays in its box, still visible, for another try.
        EXPECT_EQ(punti->text(), QStringLiteral("9"));
        EXPECT_TRUE(punti->isVisible());
        ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
        // The work-table row is unchanged too: a refused copy stores nothing in either table.
        EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{0.0, QStringLiteral(" ")}));
        // Dropped before leaving, so the exit runs against a writable table.
        s.g.db->esegui(QStringLiteral("DROP TRIGGER rifiuta"));
    });
    // Nothing saved: no backup question on the way out (the queued No stays unused).
    EXPECT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
}

// After a confirmation the list shows the confirmed rows read anew in the list as it was read;
// a write of another connection meanwhile makes it read the list whole, with that write.
TEST(PunteggiGara, ElencoDopoLaConfermaConLeScrittureDiAltri)
{
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        // Each row as "card=score|column 4 text", enough to compare the stored value with what the
        // grid shows.
        const auto righe = [elenco] {
            QStringList t;
            for (int r = 0; r < elenco->ConteggioRighe(); ++r)
                t << elenco->Valore(r, QStringLiteral("WpnTessera")).toString() + QLatin1Char('=')
                        + QString::number(elenco->Valore(r, QStringLiteral("WpnPunteggio")).toDouble())
                        + QLatin1Char('|') + elenco->Testo(r, 4);
            return t;
        };
        // Nobody scored yet; the list order is as it was read.
        ASSERT_EQ(righe(), (QStringList{"0002=0|0", "0001=0|0"}));
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9"));
        invio(d);
        // Only the confirmed row changed, in the same position.
        EXPECT_EQ(righe(), (QStringList{"0002=0|0", "0001=9|9"}));
        EXPECT_EQ(controllo<QLabel>(d, "lbFatti")->text(), QStringLiteral("1"));
        {
            // A second named connection stands for another program; it is closed at the end of the
            // block, since Qt warns when a connection is removed while objects using it still
            // exist.
            QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altroProgramma"));
            altra.setDatabaseName(s.g.percorsoDb());
            ASSERT_TRUE(altra.open());
            QSqlQuery q(altra);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = 7 WHERE WpnTessera = '0001'"
                                              " AND WpnSpeCod = 'COR'")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altroProgramma"));
        digita(d, QStringLiteral("bi"));
        digita(d, QStringLiteral("8"));
        invio(d);
        // The next confirmation finds the foreign write and reads the whole list: 0001 shows 7,
        // not the 9 this screen wrote.
        EXPECT_EQ(righe(), (QStringList{"0002=8|8", "0001=7|7"}));
        // Two athletes confirmed by this screen.
        EXPECT_EQ(controllo<QLabel>(d, "lbFatti")->text(), QStringLiteral("2"));
    });
}

// What the totals grid and the last-entry labels show: every cell, and the colours of the
// done count and total.
QStringList totaliMostrati(QDialog* d)
{
    // Row 0 is included, so the header is compared too; each row adds the background colours of
    // columns 2 and 3.
    auto* g = controllo<Griglia>(d, "FlxGrid1");
    QStringList t;
    for (int r = 0; r < g->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g->Cols(); ++c)
            celle << g->TextMatrix(r, c);
        t << celle.join(QLatin1Char('|')) + QLatin1Char('|') + g->CellBackColor(r, 2).name() + g->CellBackColor(r, 3).name();
    }
    // The four last-entry labels are compared along with the grid.
    for (const char* l : {"lbUltimo5", "lbUltimo6", "lbClos1", "lbClos2"})
        t << controllo<QLabel>(d, l)->text();
    return t;
}

// After a confirmation the totals grid shows what reading it whole shows (the option that
// hides closed athletes, pressed twice, reads it whole); where only the confirmed athlete's
// row changed, the current row stays on the athlete it was on.
TEST(PunteggiGara, TotaliDopoLaConfermaComeRilettiInteri)
{
    // Types the name letters and the score, then confirms.
    const auto punteggio = [](QDialog* d, const char* nome, const char* punti) {
        digita(d, QString::fromLatin1(nome));
        digita(d, QString::fromLatin1(punti));
        invio(d);
    };
    // Writes through its own connection, closed before removal as in the list test.
    const auto altroProgramma = [](Schermo& s, const char* sql) {
        {
            QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altroProgramma"));
            altra.setDatabaseName(s.g.percorsoDb());
            ASSERT_TRUE(altra.open());
            QSqlQuery q(altra);
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("altroProgramma"));
    };
    struct Caso {
        const char* nome;
        // Before the confirmation: what happens, then the grid's current row (an athlete's name).
        const char* corrente;
        std::function<void(Schermo&, QDialog*, Griglia*)> prima;
        const char* atleta;
        QStringList nomi;           // the grid's athletes after it
        QStringList totali;
    };
    // Before each case three athletes have Corpo libero scores, BIANCHI 8, NERI 9,5 and ROSSI 9,
    // while GIALLI has none, so "gi" adds her row with 7.
    const QList<Caso> casi{
        {"a new athlete's first score goes in by name", "NERI ELSA", [](Schermo&, QDialog*, Griglia*) {}, "gi",
         {"BIANCHI BEA", "GIALLI FEDE", "NERI ELSA", "ROSSI ANNA"}, {"8,00", "7,00", "9,50", "9,00"}},
        {"an athlete closed while closed ones are hidden goes out", "ROSSI ANNA",
         [&](Schermo&, QDialog* d, Griglia*) {
             // BIANCHI gets 8 on Parallele and Trave, then F8 moves to the fourth specialty and
             // closed athletes are hidden; her 7 there closes her and she leaves the grid.
             for (const int f : {Qt::Key_F6, Qt::Key_F7}) {
                 tasto(d, f);
                 punteggio(d, "bi", "8");
             }
             tasto(d, Qt::Key_F8);
             controllo<QCheckBox>(d, "chkNoClose")->click();
         },
         "bi", {"NERI ELSA", "ROSSI ANNA"}, {"9,50", "9,00"}},
        {"a grid sorted by total goes back to name order", nullptr,
         [](Schermo&, QDialog* d, Griglia* g) {
             // A click on the header of column 3 sorts by total; F6 then puts BIANCHI's 7 on
             // Parallele, 8 + 7 = 15,00.
             clicCella(g, 0, 3);
             tasto(d, Qt::Key_F6);
         },
         "bi", {"BIANCHI BEA", "NERI ELSA", "ROSSI ANNA"}, {"15,00", "9,50", "9,00"}},
        {"another program's write is shown", nullptr,
         [&](Schermo& s, QDialog* d, Griglia*) {
             // ROSSI's WptPunti1 is set to 6 by another connection; after BIANCHI's confirmation
             // her total reads 6,00.
             altroProgramma(s, "UPDATE wPuntiSing SET WptPunti1 = 6 WHERE WptTessera = '0001'");
             tasto(d, Qt::Key_F6);
         },
         "bi", {"BIANCHI BEA", "NERI ELSA", "ROSSI ANNA"}, {"15,00", "9,50", "6,00"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Schermo s;
        // Two more athletes of category A1 join the two of the test competition.
        s.g.atleta(QStringLiteral("0005"), QStringLiteral("NERI ELSA"), QStringLiteral("A1"), 1, 40200);
        s.g.atleta(QStringLiteral("0006"), QStringLiteral("GIALLI FEDE"), QStringLiteral("A1"), 2, 40300);
        s.apri(Qt::Key_F5, [&](QDialog* d) {
            for (const auto& [nome, punti] : {std::pair{"bi", "8"}, {"ne", "9,5"}, {"ro", "9"}})
                punteggio(d, nome, punti);
            auto* g = controllo<Griglia>(d, "FlxGrid1");
            c.prima(s, d, g);
            if (c.corrente)
                g->setRow(colonna(g, 1).indexOf(QString::fromLatin1(c.corrente)) + 1);
            punteggio(d, c.atleta, "7");
            const QStringList dopo = totaliMostrati(d);
            EXPECT_EQ(colonna(g, 1), c.nomi);
            EXPECT_EQ(colonna(g, 3), c.totali);
            if (c.corrente)
                EXPECT_EQ(g->TextMatrix(g->Row(), 1), QString::fromLatin1(c.corrente));
            auto* nascondi = controllo<QCheckBox>(d, "chkNoClose");
            // Pressed twice, the option ends as before and the grid is read whole; the two
            // readings must match cell for cell.
            nascondi->click();
            nascondi->click();
            EXPECT_EQ(dopo, totaliMostrati(d));
        });
    }
}

// Without a saved size the screen opens at its designed size (within the screen, never
// narrower than its controls) and keeps its width while scores are typed and the strips fill.
TEST(PunteggiGara, DimensioneDiProgettoELarghezzaCostante)
{
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        const QSize schermo = d->screen()->availableSize();
        // The designed size is 17730 × 6255 twips, capped at the available screen less 500 twips.
        EXPECT_GE(d->width(), std::min(PixelDaTwips(17730), schermo.width() - PixelDaTwips(500)));
        EXPECT_GE(d->height(), std::min(PixelDaTwips(6255), schermo.height() - PixelDaTwips(500)));
        const int prima = d->width();
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9,5"));
        invio(d);
        tasto(d, Qt::Key_F6);
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("8,75"));
        invio(d);
        pilota::attendi(20);
        // Typing, a specialty change and filled strips leave the width unchanged.
        EXPECT_EQ(d->width(), prima);
    });
}

TEST(PunteggiGara, UscitaConIlBackupETotali)
{
    Schermo s;
    // The temporary folder must exist so the final backup can be written.
    QDir().mkpath(Proc().CartellaTemp);
    // Kept to restore the folder after the failed write.
    const QString temp = Proc().CartellaTemp;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9,5"));
        invio(d);
        tasto(d, Qt::Key_F6);   // Parallele
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("8"));
        invio(d);
        // The totals grid of the category: the athlete, two done, 17,50.
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        ASSERT_EQ(griglia->Rows(), 2);
        EXPECT_EQ(griglia->TextMatrix(1, 1), QStringLiteral("ROSSI ANNA"));
        // Two specialties done: 9,5 + 8 = 17,50.
        EXPECT_EQ(griglia->TextMatrix(1, 2), QStringLiteral("2"));
        EXPECT_EQ(griglia->TextMatrix(1, 3), QStringLiteral("17,50"));
        EXPECT_EQ(griglia->CellBackColor(1, 2), QColor(0xFF, 0xFF, 0xC0));   // two missing of four
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo6")->text(), QStringLiteral("17,50"));
        // The last saved specialty and its score.
        EXPECT_EQ(controllo<QLabel>(d, "lbClos1")->text(), QStringLiteral("PAR"));
        EXPECT_EQ(controllo<QLabel>(d, "lbClos2")->text(), QStringLiteral("8"));
        // The strip of the athlete saved last, by specialty code.
        EXPECT_TRUE(controllo<QWidget>(d, "pctPunPar")->isVisible());
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar0")->text(), QStringLiteral(" ROSSI ANNA"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar1")->text(), QStringLiteral("COR"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar2")->text(), QStringLiteral("9,5"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar4")->text(), QStringLiteral("8"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar6")->text(), QStringLiteral(" "));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunParTot")->text(), QStringLiteral("17,50"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunParQta")->text(), QStringLiteral("2"));
        // The history, opened: the newest save first.
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdStory")->isVisible());
        controllo<QPushButton>(d, "cmdStory")->click();
        auto* storia = controllo<GrigliaDati>(d, "DataGridStory");
        ASSERT_EQ(storia->ConteggioRighe(), 2);
        // Newest first, so Parallele before Corpo libero.
        EXPECT_EQ(storia->Valore(0, QStringLiteral("WpnSpeCod")).toString(), QStringLiteral("PAR"));
        // While it is open a confirmation puts its row at the top, the others kept below.
        controllo<QLineEdit>(d, "Txt1")->setFocus();
        digita(d, QStringLiteral("bi"));
        digita(d, QStringLiteral("7"));
        invio(d);
        ASSERT_EQ(storia->ConteggioRighe(), 3);
        EXPECT_EQ(storia->Valore(0, QStringLiteral("WpnNominativo")).toString(), QStringLiteral("BIANCHI BEA"));
        EXPECT_EQ(storia->Valore(1, QStringLiteral("WpnSpeCod")).toString(), QStringLiteral("PAR"));
        EXPECT_EQ(storia->Valore(2, QStringLiteral("WpnSpeCod")).toString(), QStringLiteral("COR"));
        // The score column's text reads "7".
        EXPECT_EQ(storia->Testo(0, storia->IndiceCampo(QStringLiteral("WpnPunteggio"))), QStringLiteral("7"));
        // A backup that cannot be written keeps the screen open, still pending.
        Proc().CartellaTemp = s.g.amb.percorso(QStringLiteral("manca/qui"));
        // Yes to the backup question, Annulla to the retry offer.
        s.g.amb.dialoghi.rispondi({Risposta::Si, Risposta::Annulla});
        controllo<QPushButton>(d, "Command10")->click();
        pilota::attendi(20);
        EXPECT_TRUE(d->isVisible());
        // The backup is still due.
        EXPECT_TRUE(PunteggiGara::Stato().CsvDaSalvare);
        // Now it can: Yes writes it and the screen closes.
        Proc().CartellaTemp = temp;
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        // The fixed clock names the file: Punti_20260510_111213.csv.
        s.g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(11, 12, 13)));
        controllo<QPushButton>(d, "Command10")->click();
        pilota::attendi(20);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/Punti_20260510_111213.csv")));
}

TEST(PunteggiGara, ElencoApreAnagraficheESocieta)
{
    Schermo s;
    QStringList aperte;
    // Each registered form records which athlete or club the list handed it.
    RegistraForm(QString::fromLatin1(NomiForm::AtletiGara), [&](QWidget*) { aperte << QStringLiteral("AtletiGara ") + Ingressi().AtletiGara.plAgNome; });
    RegistraForm(QString::fromLatin1(NomiForm::GtbSocieta), [&](QWidget*) { aperte << QStringLiteral("GtbSocieta ") + Ingressi().GtbSocieta.plSoce; });
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        ASSERT_EQ(elenco->ConteggioRighe(), 2);
        // Row 1 is ROSSI ANNA, of club PRO PATRIA.
        elenco->setRow(1);
        // Columns 7 and 6 open the athlete's record, column 8 the club.
        for (int colonna : {7, 6, 8}) {
            elenco->setCol(colonna);
            Q_EMIT elenco->DblClick();
        }
        EXPECT_EQ(aperte, (QStringList{QStringLiteral("AtletiGara ROSSI ANNA"), QStringLiteral("AtletiGara ROSSI ANNA"),
                                       QStringLiteral("GtbSocieta PRO PATRIA")}));
        // The ranking buttons wait for the rankings.
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdClassif1")->isEnabled());
        // The help bar shows the score box's pairs.
        digita(d, QStringLiteral("ro"));
        EXPECT_EQ(controllo<QLabel>(d, "lbHelpD0")->text(), QStringLiteral("Torna al NOME"));
        EXPECT_EQ(controllo<QLabel>(d, "lbHelpC2")->text(), QStringLiteral("'X':"));
        // Esc: back to the name, the whole list again.
        tasto(d, Qt::Key_Escape);
        // Esc empties the name, hides the score box and brings back both rows.
        EXPECT_TRUE(controllo<QLineEdit>(d, "Txt1")->text().isEmpty());
        EXPECT_FALSE(controllo<QLineEdit>(d, "Txt2")->isVisible());
        EXPECT_EQ(elenco->ConteggioRighe(), 2);
    });
}

TEST(PunteggiGara, ProgrammaOltreLoSchermoRifiutatoAllApertura)
{
    Schermo s;
    // Six more specialties make ten, one over the screen's nine.
    for (int i = 0; i < 6; ++i) {
        s.g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 0)"), {QStringLiteral("X%1").arg(i), QStringLiteral("Extra %1").arg(i)});
        s.g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QStringLiteral("X%1").arg(i)});
    }
    // The screen is opened directly, without the main window.
    PunteggiGara f;
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    QTimer::singleShot(2000, &f, [&f] { f.reject(); });   // never left open
    f.exec();
    ASSERT_FALSE(s.g.amb.dialoghi.messaggi.isEmpty());
    // The refusal shows its message at opening.
    EXPECT_TRUE(s.g.amb.dialoghi.messaggi.first().testo.contains(QStringLiteral("al massimo 9")));
    // No specialty button was built.
    EXPECT_TRUE(f.findChildren<QPushButton*>(QStringLiteral("cmdSpec1")).isEmpty());
}

// A picture of the screen after two saves, for the record:
//   BRELTA_FOTO=/tmp/PunteggiGara.png build/tests/test_scoring --gtest_filter=PunteggiGara.Fotografia
TEST(PunteggiGara, Fotografia)
{
    const QString file = qEnvironmentVariable("BRELTA_FOTO");
    // Skipped unless a file name is given.
    if (file.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    Schermo s;
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        // BRELTA_FOTO_DIM=WxH takes the picture at another size (the smallest: 1x1).
        const QStringList dim = qEnvironmentVariable("BRELTA_FOTO_DIM", QStringLiteral("1400x650")).split(QLatin1Char('x'));
        // "WxH" split on 'x'; a missing part reads as 0.
        d->resize(dim.value(0).toInt(), dim.value(1).toInt());
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9,35"));
        invio(d);
        tasto(d, Qt::Key_F6);
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("8,5"));
        invio(d);
        // A name left half-typed in the picture.
        digita(d, QStringLiteral("b"));
        pilota::attendi(50);
        EXPECT_TRUE(d->grab().save(file));
    });
}

TEST(PunteggiGara, ComandiCategorieEClassifiche)
{
    Schermo s;
    QList<int> classifiche;
    // Records the kind each opened ranking was asked for.
    RegistraForm(QString::fromLatin1(NomiForm::LanciaClassifica), [&](QWidget*) { classifiche << Ingressi().PwdPrint.plIndexCl; });
    // Only kind 2 has a viewer.
    RegistraClassificaDisponibile([](int tipo) { return tipo == 2; });
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        // Right button on a disabled category enables it: its rows join the list.
        auto* junior = controllo<QPushButton>(d, "cmdCateg2");
        EXPECT_EQ(junior->text(), QStringLiteral("Junior"));
        // A right press, sent straight to the button.
        QMouseEvent destro(QEvent::MouseButtonPress, QPointF(5, 5), junior->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(junior, &destro);
        // Enabled categories show in upper case; the list now holds both categories' two rows
        // each.
        EXPECT_EQ(junior->text(), QStringLiteral("JUNIOR"));
        EXPECT_EQ(elenco->ConteggioRighe(), 4);
        // The label joins the enabled categories.
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("ALLIEVE-JUNIOR"));
        // "&Blocca": no category, no row.
        controllo<QPushButton>(d, "cmdBlocca")->click();
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("NESSUNA"));
        EXPECT_FALSE(elenco->isVisible());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdBlocca")->isVisible());
        // The same right press on the first category, then a left click, bring back its two rows.
        QApplication::sendEvent(controllo<QPushButton>(d, "cmdCateg1"), &destro);
        controllo<QPushButton>(d, "cmdCateg1")->click();
        EXPECT_EQ(elenco->ConteggioRighe(), 2);

        // A score, then the ranking: the backup is written first, then the ranking opens.
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9"));
        invio(d);
        // A confirmed score makes the backup due.
        EXPECT_TRUE(PunteggiGara::Stato().CsvDaSalvare);
        // Each ranking button comes alive with its kind's viewer alone.
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdClassif2")->isEnabled());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdClassif1")->isEnabled());
        // Opening the ranking writes the backup first: the flag clears and one Punti_ file exists.
        controllo<QPushButton>(d, "cmdClassif2")->click();
        EXPECT_EQ(classifiche, QList<int>{2});
        EXPECT_FALSE(PunteggiGara::Stato().CsvDaSalvare);
        EXPECT_EQ(QDir(Proc().CartellaTemp).entryList({QStringLiteral("Punti_*.csv")}).size(), 1);

        // "&RIPRISTINA": No keeps everything; Yes rebuilds from the stored scores.
        s.g.db->esegui(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = 1 WHERE WpnTessera = '0002'"));
        s.g.amb.dialoghi.rispondi({Risposta::No});
        controllo<QPushButton>(d, "Command12")->click();
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("RIPRISTINO PUNTEGGIO"));
        // No keeps the edit.
        EXPECT_EQ(riga(s.g, "0002", "COR"), (QVariantList{1.0, QStringLiteral(" ")}));
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        // Flags cleared so that RIPRISTINA raising them shows.
        Proc().ClassificheDaRigenerare = {false, false};
        controllo<QPushButton>(d, "Command12")->click();
        // Yes rebuilds from the stored scores: 0002 had none stored and is back to 0, 0001 keeps
        // its 9.
        EXPECT_EQ(riga(s.g, "0002", "COR"), (QVariantList{0.0, QStringLiteral(" ")}));
        EXPECT_EQ(riga(s.g, "0001", "COR"), (QVariantList{9.0, QStringLiteral(" ")}));
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));

        // "&CREA CSV" copies and writes the backup at once.
        s.g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(12, 0, 1)));
        controllo<QPushButton>(d, "Command13")->click();
        EXPECT_TRUE(QFile::exists(Proc().CartellaTemp + QStringLiteral("/Punti_20260510_120001.csv")));

        // The help switch: off writes "1", the bar empties.
        controllo<QPushButton>(d, "cmdHelp")->click();
        EXPECT_EQ(controllo<QPushButton>(d, "cmdHelp")->text(), QStringLiteral("?=SI"));
        EXPECT_EQ(LeggiIni(Proc().FileIni, QStringLiteral("HELP"), QStringLiteral("Attivo")), QStringLiteral("1"));
        EXPECT_TRUE(controllo<QLabel>(d, "lbHelpD0")->text().isEmpty());
    });
}

TEST(PunteggiGara, TotaliOrdinatiComeNumeri)
{
    Schermo s;
    // ALFA, of A1, is a third athlete.
    s.g.atleta(QStringLiteral("0005"), QStringLiteral("ALFA"), QStringLiteral("A1"), 1, 40200);
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        // Totals of 9,50, 10,00 + 9,00 = 19,00 and 8,00: as text 19,00 would sort before 8,00.
        for (const auto& [nome, punti] : {std::pair{"ro", "9,5"}, {"bi", "8"}, {"al", "10"}}) {
            digita(d, QString::fromLatin1(nome));
            digita(d, QString::fromLatin1(punti));
            invio(d);
        }
        // On Parallele ALFA's 9 makes her total 10 + 9 = 19,00.
        tasto(d, Qt::Key_F6);
        digita(d, QStringLiteral("al"));
        digita(d, QStringLiteral("9"));
        invio(d);
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        // The header plus three athletes.
        ASSERT_EQ(griglia->Rows(), 4);
        // A click on the total column's header sorts ascending: 8,00, 9,50, 19,00, by number
        // rather than as text.
        clicCella(griglia, 0, 3);
        EXPECT_EQ(colonna(griglia, 3), (QStringList{QStringLiteral("8,00"), QStringLiteral("9,50"), QStringLiteral("19,00")}));
    });
}

TEST(PunteggiGara, RegistrataPerLaFinestraPrincipale)
{
    Schermo s;
    Startup w;
    w.CaricaGaraAttiva();
    // Availability is recomputed from the form registry.
    w.menu().AggiornaDisponibilita();
    QAction* punteggi = w.menu().azione("Mu_GrPunti");
    ASSERT_NE(punteggi, nullptr);
    EXPECT_TRUE(punteggi->isEnabled());
    // The main window's specialty and category buttons are enabled too.
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdSpec1"))->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdCateg1"))->isEnabled());
    // With the registry empty the menu entry goes off.
    AzzeraRegistroForm();
    w.menu().AggiornaDisponibilita();
    EXPECT_FALSE(punteggi->isEnabled());
}

namespace {

QLineEdit* casellaAcro(QWidget* d, int i)
{
    // Boxes 1..CaselleAcro are "txtAp<i>"; beyond them come the team boxes, "txtApSq" numbered
    // from 1, so i = CaselleAcro + 1 gives "txtApSq1".
    const QString nome = i <= CaselleAcro ? QStringLiteral("txtAp%1").arg(i) : QStringLiteral("txtApSq%1").arg(i - CaselleAcro);
    auto* c = d->findChild<QLineEdit*>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
}

QString testoDi(QWidget* d, const char* nome) { return controllo<QLabel>(d, nome)->text(); }

// The tables a confirmation writes, as they stand.
QList<QList<QVariantList>> tabelleAcro(const GaraProva& g)
{
    QList<QList<QVariantList>> r;
    // Every row of the six tables in rowid order, so before-and-after snapshots compare whole.
    for (const char* t : {"wPunteggi", "wPunteggiStory", "wPuntiSing", "Punteggi_GAF_26", "Parziali_GAF_26", "Iniziali_GAF_26"})
        r << g.lettura().righe(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(t)));
    return r;
}

// Opens the panel on an entry of the list by a double click on its name.
void doppioClicSu(QDialog* d, const QString& tessera)
{
    auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
    for (int r = 0; r < elenco->ConteggioRighe(); ++r)
        if (elenco->Valore(r, QStringLiteral("WpnTessera")).toString() == tessera) {
            // List row r is grid row r + 1 under the header; the last argument makes the click a
            // double one.
            clicCella(&elenco->griglia(), r + 1, 3, Qt::LeftButton, true);
            pilota::attendi(20);
            return;
        }
    // Reached only when the member is not in the list.
    ADD_FAILURE() << "no row " << tessera.toStdString();
}

} // namespace

TEST(PunteggiGara, PannelloAcrobaticoDallaTastiera)
{
    Schermo s(TipoGaraAcrobat);
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* pannello = controllo<QWidget>(d, "pctAcroPunti");
        // Closed until an entry is chosen.
        EXPECT_FALSE(pannello->isVisible());
        // Typing narrows the list to the entry of club 1: the panel opens on it, three rows a group.
        digita(d, QStringLiteral("a p"));
        ASSERT_TRUE(pannello->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, 1));
        // In each group of ten boxes the first six show, since (i - 1) % 10 < 6: boxes 1..6 and
        // 11..16, three rows of start value and penalty.
        for (int i = 1; i <= CaselleAcro; ++i)
            EXPECT_EQ(casellaAcro(d, i)->isVisible(), (i - 1) % 10 < 6) << i;
        // The panel's keys are shown even with the help bar off.
        EXPECT_EQ(testoDi(d, "lbHelpD0"), QStringLiteral("Esce senza modicare i Totali"));
        EXPECT_EQ(testoDi(d, "lbHelpD2"), QStringLiteral("Ai Valori di Partenza"));

        // Up from the first box leads to the start values, Down comes back.
        tasto(d, Qt::Key_Up);
        // Up from box 1 reaches the start-value list.
        EXPECT_EQ(QApplication::focusWidget(), controllo<QComboBox>(d, "cbValIniz"));
        casellaAcro(d, 1)->setFocus(Qt::OtherFocusReason);
        pilota::attendi(20);
        // Start value, then down the penalty column: each start value fills from the row above.
        digita(d, QStringLiteral("10"));
        // A start value of two digits takes the comma: "10" shows "10,".
        EXPECT_EQ(casellaAcro(d, 1)->text(), QStringLiteral("10,"));
        invio(d);
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, 2));
        digita(d, QStringLiteral("08"));
        // A penalty's digits go after the comma: "08" reads "0,8".
        EXPECT_EQ(casellaAcro(d, 2)->text(), QStringLiteral("0,8"));
        invio(d);
        // Enter moves down the penalty column, box 2 to box 4, and the boxes left get two
        // decimals.
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, 4));
        EXPECT_EQ(casellaAcro(d, 1)->text(), QStringLiteral("10,00"));
        EXPECT_EQ(casellaAcro(d, 2)->text(), QStringLiteral("0,80"));
        digita(d, QStringLiteral("5"));
        invio(d);
        // Box 3, the second row's start value, copied from box 1.
        EXPECT_EQ(casellaAcro(d, 3)->text(), QStringLiteral("10,00"));
        digita(d, QStringLiteral("3"));
        invio(d);
        // After the last member the group's team penalty, then group 2.
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, CasellaSquadra1));
        // Enter on the empty team penalty moves on to group 2's first box.
        invio(d);
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, 11));
        digita(d, QStringLiteral("9"));
        invio(d);
        digita(d, QStringLiteral("5"));
        invio(d);
        // 9 in box 11, 0,5 in box 12, then on to box 14.
        EXPECT_EQ(QApplication::focusWidget(), casellaAcro(d, 14));
        // A penalty left at 0 marks its row not performed.
        digita(d, QStringLiteral("0"));
        invio(d);
        // A 0 penalty in box 14 turns its start box, 13, into "X".
        EXPECT_EQ(casellaAcro(d, 13)->text(), QStringLiteral("X"));
        casellaAcro(d, CasellaSquadra2)->setFocus(Qt::OtherFocusReason);
        pilota::attendi(20);
        digita(d, QStringLiteral("3"));
        invio(d);
        EXPECT_EQ(casellaAcro(d, CasellaSquadra2)->text(), QStringLiteral("0,30"));
        // Group 1: 3 × 10 - 0,8 - 0,5 - 0,3 = 28,40; group 2: 9 - 0,5 - 0,30 team penalty = 8,20;
        // together 36,60.
        EXPECT_EQ(testoDi(d, "lbApTot1"), QStringLiteral("28,40"));
        EXPECT_EQ(testoDi(d, "lbApTot2"), QStringLiteral("8,20"));
        EXPECT_EQ(testoDi(d, "lbApTotale"), QStringLiteral("36,60"));
        EXPECT_EQ(casellaAcro(d, 5)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
        EXPECT_EQ(casellaAcro(d, 11)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
        EXPECT_EQ(casellaAcro(d, 13)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));

        // CONFERMA stores and closes the panel; the total becomes the last score and the focus
        // returns to the name.
        controllo<QPushButton>(d, "cmdAP0")->click();
        pilota::attendi(20);
        EXPECT_FALSE(pannello->isVisible());
        EXPECT_EQ(testoDi(d, "lbUltimo1"), QStringLiteral("36,60"));
        EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>(d, "Txt1"));
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
    });
    auto l = s.g.lettura();
    const QString chiave = QStringLiteral("1_A_A1");
    EXPECT_EQ(l.righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"),
                      {chiave}),
              (QList<QVariantList>{{36.6, QStringLiteral(" ")}}));
    // The element row keeps the panel's values, among them 10, 0,8 and the team penalty 0,3.
    EXPECT_EQ(l.righe(QStringLiteral("SELECT WpaPunt01, WpaPunt02, WpaPunt06, WpaPunt13, WpaPunt14, WpaPenSc01, WpaPenSc02"
                                     " FROM Parziali_GAF_26 WHERE WpaGara = 1 AND WpaTessera = ? AND WpaSpeCod = 'COR'"),
                      {chiave}),
              (QList<QVariantList>{{10.0, 0.8, 0.3, 0.0, 0.0, 0.0, 0.3}}));
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory WHERE WpnTessera = ?"), {chiave}).toInt(), 1);
    const QString competizione = QStringLiteral("SELECT * FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");
    // The confirmation leaves competition 1's season rows equal to its work rows.
    EXPECT_EQ(l.righe(competizione.arg(QStringLiteral("Punteggi_GAF_26"))), l.righe(competizione.arg(QStringLiteral("wPunteggi"))));
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
}

TEST(PunteggiGara, PannelloAcrobaticoComandiEFallimenti)
{
    Schermo s(TipoGaraAcrobat);
    const QString chiave = QStringLiteral("1_A_A1");
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        auto* pannello = controllo<QWidget>(d, "pctAcroPunti");
        // Snapshot taken before anything, compared after the two exits.
        const auto iniziali = tabelleAcro(s.g);
        // Esc and "&USCITA" store nothing.
        doppioClicSu(d, chiave);
        ASSERT_TRUE(pannello->isVisible());
        digita(d, QStringLiteral("9"));
        // Esc closes the panel without storing.
        tasto(d, Qt::Key_Escape);
        EXPECT_FALSE(pannello->isVisible());
        doppioClicSu(d, chiave);
        ASSERT_TRUE(pannello->isVisible());
        EXPECT_EQ(casellaAcro(d, 1)->text(), QStringLiteral(" "));
        digita(d, QStringLiteral("9"));
        // USCITA also closes without storing and leaves the name box empty.
        controllo<QPushButton>(d, "cmdAP1")->click();
        EXPECT_FALSE(pannello->isVisible());
        EXPECT_TRUE(controllo<QLineEdit>(d, "Txt1")->text().isEmpty());
        EXPECT_EQ(tabelleAcro(s.g), iniziali);

        // "&PULISCI" empties every box; the totals follow.
        doppioClicSu(d, chiave);
        digita(d, QStringLiteral("9"));
        invio(d);
        digita(d, QStringLiteral("5"));
        invio(d);
        // 9 - 0,5 = 8,50.
        EXPECT_EQ(testoDi(d, "lbApTotale"), QStringLiteral("8,50"));
        controllo<QPushButton>(d, "cmdAPAzzera")->click();
        // PULISCI empties every panel box, team boxes included.
        for (int i = 1; i <= CasellePannello; ++i)
            EXPECT_TRUE(casellaAcro(d, i)->text().isEmpty()) << i;
        EXPECT_EQ(testoDi(d, "lbApTotale"), QStringLiteral("0,00"));

        // "CONFERMA" twice: one element row, updated; one log row each.
        casellaAcro(d, 1)->setFocus(Qt::OtherFocusReason);
        digita(d, QStringLiteral("9"));
        invio(d);
        digita(d, QStringLiteral("5"));
        invio(d);
        // The first confirmation adds the element row.
        controllo<QPushButton>(d, "cmdAP0")->click();
        EXPECT_FALSE(pannello->isVisible());
        doppioClicSu(d, chiave);
        // Reopened, the boxes show the stored values with two decimals.
        EXPECT_EQ(casellaAcro(d, 1)->text(), QStringLiteral("9,00"));
        EXPECT_EQ(casellaAcro(d, 2)->text(), QStringLiteral("0,50"));
        casellaAcro(d, 2)->setFocus(Qt::OtherFocusReason);
        // 3 replaces the penalty: 9 - 0,3 = 8,70 after the second confirmation.
        digita(d, QStringLiteral("3"));
        invio(d);
        controllo<QPushButton>(d, "cmdAP0")->click();
        auto l = s.g.lettura();
        // The second confirmation updated the element row instead of adding one.
        EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM Parziali_GAF_26")).toInt(), 1);
        EXPECT_EQ(l.valore(QStringLiteral("SELECT WpaPunt02 FROM Parziali_GAF_26")).toDouble(), 0.3);
        EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 2);
        EXPECT_EQ(l.valore(QStringLiteral("SELECT WpnPunteggio FROM Punteggi_GAF_26 WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"),
                           {chiave}).toDouble(), 8.7);

        // A failure on the element row or in the block copy: nothing stored, shown once, the panel open.
        for (const char* tabella : {"Parziali_GAF_26", "Punteggi_GAF_26"}) {
            // Each table refuses both insert and update, so whichever write the confirmation tries
            // fails.
            for (const char* quando : {"INSERT", "UPDATE"})
                s.g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")
                                   .arg(QString::fromLatin1(quando), QString::fromLatin1(tabella)));
            const auto prima = tabelleAcro(s.g);
            Proc().ClassificheDaRigenerare = {false, false};
            s.g.amb.dialoghi.messaggi.clear();
            doppioClicSu(d, chiave);
            casellaAcro(d, 2)->setFocus(Qt::OtherFocusReason);
            digita(d, QStringLiteral("1"));
            invio(d);
            controllo<QPushButton>(d, "cmdAP0")->click();
            // One message, the panel still open, the tables as before and no ranking flag raised.
            EXPECT_EQ(s.g.amb.dialoghi.messaggi.size(), 1) << tabella;
            EXPECT_TRUE(pannello->isVisible()) << tabella;
            EXPECT_EQ(tabelleAcro(s.g), prima) << tabella;
            EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false})) << tabella;
            // Both triggers dropped before the next table and the exit.
            s.g.db->esegui(QStringLiteral("DROP TRIGGER rifiutaINSERT"));
            s.g.db->esegui(QStringLiteral("DROP TRIGGER rifiutaUPDATE"));
        }
        // USCITA closes the panel before apri's F2 leaves the screen.
        controllo<QPushButton>(d, "cmdAP1")->click();
    });
}

// Looking at the element panel by eye:
//   BRELTA_FOTO=/tmp/PannelloAcro.png build/tests/test_scoring --gtest_filter=PunteggiGara.FotografiaPannello
//   (BRELTA_FOTO_DIM=1x1 for the screen at its smallest)
TEST(PunteggiGara, FotografiaPannello)
{
    const QString file = qEnvironmentVariable("BRELTA_FOTO");
    if (file.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    Schermo s(TipoGaraAcrobat);
    s.apri(Qt::Key_F5, [&](QDialog* d) {
        const QStringList dim = qEnvironmentVariable("BRELTA_FOTO_DIM", QStringLiteral("1400x650")).split(QLatin1Char('x'));
        d->resize(dim.value(0).toInt(), dim.value(1).toInt());
        pilota::attendi(30);
        digita(d, QStringLiteral("a p"));
        // The same keys as the keyboard test fill group 1.
        for (const char* t : {"10", "08", "5", "3"}) {
            digita(d, QString::fromLatin1(t));
            invio(d);
        }
        pilota::attendi(50);
        EXPECT_TRUE(d->grab().save(file));
        // The panel is closed before the screen leaves.
        controllo<QPushButton>(d, "cmdAP1")->click();
    });
}
