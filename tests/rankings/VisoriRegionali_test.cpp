// The regional viewers on screen, opened from the launcher after the season's build: both
// views of the regional general viewer, its check boxes, choices, sort and all-categories
// print; the regional specialty viewer's choices, exclusion and "Solo i primi 10" kept in the
// settings.
#include "GaraClassifiche.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Impostazioni.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/Registrazione.h"
#include "shell/ServiziSottosistemi.h"
#include "foundations/Ini.h"
#include "rankings/ElencoRegionale.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/LibreOffice.h"
#include "support/StampaPdfProva.h"
#include "support/TestoPdf.h"
#include "support/PilotaDialoghi.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Two competitions of the season: T1 best overall, T2 best at PAR, T3 in the other category.
void stagione(const GaraClassifiche& g)
{
    for (int gara : {1, 2})
        for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
            const bool par = QByteArray(s) == "PAR";
            g.punteggio(gara, "T1", s, par ? 7 : 9.5, " ", "C1");
            g.punteggio(gara, "T2", s, par ? 9.9 : 8, " ", "C1");
            g.punteggio(gara, "T3", s, 7, " ", "C2");
        }
}

void lancia(int tipo)
{
    Ingressi().PwdPrint.plIndexCl = qint16(tipo);
    MostraForm(NomiForm::LanciaClassifica, nullptr);
}

// Runs the steps on the viewer of a ranking kind opened from the launcher, then leaves by F2.
void sulVisore(int tipo, const std::function<void(QDialog*)>& passo)
{
    pilota::Passi passi;
    passi.poi(passo).poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(tipo);
    EXPECT_TRUE(passi.finiti());
}

void scegli(const QString& categoria, int indice)
{
    Proc().CategoriaScelta = categoria;
    Proc().IndiceCategoriaScelta = qint16(indice);
}

QString leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
}

} // namespace

TEST(VisoreRegionaleGenerale, BothViewsChecksChoicesSortAndPrint)
{
    GaraClassifiche g;
    stagione(g);
    RegistraClassifiche();
    EXPECT_TRUE(ClassificaDisponibile(4));
    EXPECT_TRUE(ClassificaDisponibile(5));
    Proc().CategoriaScelta.clear();
    Proc().IndiceCategoriaScelta = 0;
    QStringList una, ordinata, larghezze, colonnaSpe;
    QString tot, cosa, dopoCosa;
    bool stampaVisibile = false;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             EXPECT_EQ(d->windowTitle(), "STAMPA CLASSIFICA GENERALE REGIONALE");
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "cmdCateg0")->isVisible());
             // Nothing chosen: the grid shows only its header.
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "Command13")->isVisible());
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
             una = colonna(griglia, 1);
             tot = pilota::figlio<QLabel>(*d, "lbTot")->text();
             stampaVisibile = pilota::figlio<QPushButton>(*d, "Command13")->isVisible();
             // Columns: 6 + n + G + G*n, the specialty columns shown while Check2 is ticked.
             EXPECT_EQ(griglia->Cols(), 6 + 4 + 2 + 8);
             EXPECT_EQ(griglia->TextMatrix(0, 10), "TOT.1");
             EXPECT_EQ(griglia->ColWidth(12), 800);
             EXPECT_EQ(griglia->TextMatrix(1, 13), "07,00");
             pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
             larghezze << QString::number(griglia->ColWidth(12)) << griglia->TextMatrix(1, 12);
             pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
             // Header sort: the card column descending by the right button.
             clicCella(griglia, 0, 1, Qt::RightButton);
             ordinata = colonna(griglia, 1);
             // The specialty view ("&SPECIALITA'" shares its letter with "&STAMPANTE").
             cosa = pilota::figlio<QPushButton>(*d, "cmdCosa")->text();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
             dopoCosa = pilota::figlio<QPushButton>(*d, "cmdCosa")->text();
             EXPECT_TRUE(pilota::figlio<QCheckBox>(*d, "Check1")->isVisible());
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "Command13")->isVisible());
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             colonnaSpe = colonna(griglia, 1);
             EXPECT_EQ(Proc().SpecialitaScelta, "Specialità PAR");
             EXPECT_EQ(pilota::figlio<QLabel>(*d, "lbSpec")->text(), "Specialità PAR");
             alt(d, 'G');
             EXPECT_EQ(Proc().IndiceSpecialitaScelta, 0);
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(4);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(una, (QStringList{"T1", "T2"}));
    EXPECT_EQ(tot, "2");
    EXPECT_TRUE(stampaVisibile);
    EXPECT_EQ(larghezze, (QStringList{"0", " "}));
    EXPECT_EQ(ordinata, (QStringList{"T2", "T1"}));
    EXPECT_EQ(cosa, "&SPECIALITA'");
    EXPECT_EQ(dopoCosa, "&GENERALE");
    EXPECT_EQ(colonnaSpe, (QStringList{"T2", "T1"}));
}

TEST(VisoreRegionaleGenerale, AllCategoriesPrintFillsEveryCategoryAndShowsThemAgain)
{
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep"});
    RegistraClassifiche();
    Proc().CategoriaScelta = "JUNIOR";
    Proc().IndiceCategoriaScelta = 2;
    QStringList prima, dopo;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             prima = colonna(griglia, 1);
             // Every category: deselect by printing with none chosen.
             Proc().CategoriaScelta.clear();
             Proc().IndiceCategoriaScelta = 0;
             alt(d, 'T');
             dopo = colonna(griglia, 1);
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(4);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(prima, QStringList{"T3"});
    EXPECT_EQ(dopo, (QStringList{QString(12, u'-'), "T1", "T2", QString(12, u'-'), "T3"}));
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrCategoria, ClrTessera FROM zClassificaReg ORDER BY rowid"),
              (QStringList{"1|ALLIEVE|T1", "2|ALLIEVE|T2", "1|JUNIOR|T3"}));
    // Two competitions, programme GAF: the two-competition template, named by the competition.
    const QString pdf = g.amb.percorso("Pdf/ClassificaRegionale_0001.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"regionale 2026 - Artistica", "Categoria ALLIEVE", "Categoria JUNIOR", "ATLETA T2", "Tot.2",
                               "Pagina 1 di 2"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
}

TEST(VisoreRegionaleSpecialita, ChoicesExclusionAndTopTenKept)
{
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegSpec.rep"});
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    Proc().IndiceSpecialitaScelta = 3;   // cleared at each opening
    QStringList righe, stati;
    QString colonnaSpe;
    bool nascosta = false;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             EXPECT_EQ(d->windowTitle(), "STAMPA CLASSIFICA REGIONALE DI SPECIALITA'");
             colonnaSpe = pilota::figlio<QLabel>(*d, "lbSpec")->text();
             nascosta = griglia->isHidden();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             righe = colonna(griglia, 1);
             EXPECT_EQ(griglia->Cols(), 2 + 6);
             EXPECT_EQ(griglia->TextMatrix(0, 6), "Gara 1");
             EXPECT_EQ(griglia->TextMatrix(1, 5), "09,90");   // the better competition counts
             auto* topTen = pilota::figlio<QCheckBox>(*d, "chkTopTen");
             stati << QString::number(topTen->isChecked());
             pilota::clic(topTen);
             alt(d, 'T');
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(5);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(colonnaSpe, "ATTREZZO");
    EXPECT_TRUE(nascosta);
    EXPECT_EQ(righe, (QStringList{"T2", "T1"}));
    EXPECT_EQ(LeggiValore(Impostazioni::TopTenAbilitato), "1");
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrTessera, ClrTotale, ClrSpecialita, ClrTotGara1 FROM zClassificaReg ORDER BY rowid"),
              (QStringList{"1|T2|09,90|Specialità PAR|09,90", "2|T1|07,00|Specialità PAR|07,00"}));
    const QString pdf = g.amb.percorso("Pdf/ALLIEVE_Reg_PAR.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"Categoria ALLIEVE - Specialità PAR", "ATLETA T2", "09,90", "Gara 2", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    // A season of two competitions prints their two columns, no empty ones after them.
    for (const char* assente : {"Gara 3", "Gara 4"})
        EXPECT_FALSE(testo.contains(QString::fromUtf8(assente))) << assente;
    // Kept across openings.
    pilota::Passi ancora;
    ancora.poi([&](QDialog* d) {
              stati << QString::number(pilota::figlio<QCheckBox>(*d, "chkTopTen")->isChecked());
              tasto(d, Qt::Key_F2);
          });
    ancora.avvia();
    lancia(5);
    EXPECT_EQ(stati, (QStringList{"0", "1"}));
}

// The print goes through "ClassifRegSpec.rep" of the installation's templates folder, an
// installation's own layout in place of the shipped one.
TEST(VisoreRegionaleSpecialita, PrintsThroughTheInstallationsOwnTemplate)
{
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {});
    g.amb.scriviFile("Moduli/ClassifRegSpec.rep",
                     "<report titolo=\"Propria\" carattere=\"DejaVu Sans\" punti=\"9\"><dati tabella=\"zClassificaReg\"/>"
                     "<intestazionePagina altezza=\"8\"><testo x=\"0\" y=\"0\" w=\"180\" h=\"6\">MODELLO DEL COMITATO"
                     "</testo></intestazionePagina><dettaglio altezza=\"6\"><campo x=\"0\" y=\"0\" w=\"60\" h=\"5\""
                     " campo=\"ClrNominativo\"/><campo x=\"70\" y=\"0\" w=\"30\" h=\"5\" campo=\"ClrTotGara2\"/>"
                     "</dettaglio></report>");
    RegistraClassifiche();
    scegli("ALLIEVE", 1);
    sulVisore(5, [](QDialog* d) {
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
        alt(d, 'T');
    });
    EXPECT_EQ(RichiestaStampa().NomeReport, "ClassifRegSpec");
    const QString pdf = g.amb.percorso("Pdf/ALLIEVE_Reg_PAR.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"MODELLO DEL COMITATO", "ATLETA T2", "09,90"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});
}

// The header sort by the left button: the place column as numbers (10 after 9), the others as
// texts with the case counted (a lower-case letter before its capital); the card menu names the
// row clicked and opens its note card.
TEST(VisoreRegionaleGenerale, LeftButtonSortsAndTheCardMenuOpensTheRowsNoteCard)
{
    GaraClassifiche g;
    for (int i = 1; i <= 11; ++i) {
        const QString t = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        for (int gara : {1, 2})
            for (const char* s : {"COR", "PAR", "TRA", "VOL"})
                g.punteggio(gara, t, s, 5 + i * 0.3, " ", "C1", i == 1 ? "pro patria" : "PRO PATRIA");
    }
    RegistraClassifiche();
    scegli("ALLIEVE", 1);
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", "gedit");
    Proc().CartellaSchede = g.amb.percorso("Skede");
    g.amb.dialoghi.rispondi({Risposta::Si});
    AvviatoreFinto avvio;
    QStringList perSocieta, perTessera, perPosto;
    QString voce, tesseraRiga;
    sulVisore(4, [&](QDialog* d) {
        auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
        clicCella(griglia, 0, 2);
        perSocieta = colonna(griglia, 2);
        clicCella(griglia, 0, 1);
        perTessera = colonna(griglia, 1);
        clicCella(griglia, 0, 0);
        perPosto = colonna(griglia, 0);
        clicCella(griglia, 3, 3);
        clicCella(griglia, 3, 3, Qt::RightButton);
        tesseraRiga = griglia->TextMatrix(3, 1);
        auto* menu = pilota::figlio<QMenu>(*d, "Mp_popup");
        QAction* scheda = menu->actions().constFirst();
        voce = scheda->text();
        menu->close();
        scheda->trigger();
    });
    // The lower-case club, last of the ranking, comes first.
    EXPECT_EQ(perSocieta.value(0), "pro patria");
    EXPECT_EQ(perSocieta.value(1), "PRO PATRIA");
    QStringList tessere, posti;
    for (int i = 1; i <= 11; ++i) {
        tessere << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        posti << QString::number(i);
    }
    EXPECT_EQ(perTessera, tessere);
    EXPECT_EQ(perPosto, posti);
    EXPECT_EQ(tesseraRiga, "T09");   // third of eleven
    EXPECT_EQ(voce, "&Scheda di ATLETA T09");
    ASSERT_EQ(avvio.avvii.size(), 1);
    EXPECT_EQ(avvio.avvii[0].argomenti, QStringList{g.amb.percorso("Skede/SK_Atleta_T09.txt")});
}

// "Podio Classifica Generale" in both specialty listings: the leader of the general ranking is
// left out of the PAR ranking, and shown greyed without a place when the box is ticked.
TEST(VisoriRegionali, PodiumBoxShowsTheLeftOutAthleteGreyedWithoutAPlace)
{
    GaraClassifiche g;
    g.db->esegui("UPDATE Programma SET ProLivSpeAtlEscl = 1");
    CaricaParametriProgramma("GAF");
    const struct {
        const char* tessera;
        double par, altre;
    } atleti[] = {{"T1", 9, 9.5}, {"T2", 9.9, 8}, {"T3", 8.5, 8}, {"T4", 8, 7}};
    for (const auto& a : atleti)
        for (int gara : {1, 2})
            for (const char* s : {"COR", "PAR", "TRA", "VOL"})
                g.punteggio(gara, a.tessera, s, QByteArray(s) == "PAR" ? a.par : a.altre);
    RegistraClassifiche();
    for (const int tipo : {4, 5}) {
        SCOPED_TRACE(tipo);
        scegli("ALLIEVE", 1);
        QList<QStringList> viste;
        QColor grigio;
        sulVisore(tipo, [&](QDialog* d) {
            auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
            if (tipo == 4)
                pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
            pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
            viste << colonna(griglia, 1) << colonna(griglia, 0);
            pilota::figlio<QCheckBox>(*d, "Check1")->click();
            viste << colonna(griglia, 1) << colonna(griglia, 0);
            grigio = griglia->CellBackColor(2, 1);
        });
        EXPECT_EQ(viste, (QList<QStringList>{{"T2", "T3", "T4"}, {"1", "2", "3"}, {"T2", "T1", "T3", "T4"}, {"1", "", "2", "3"}}));
        EXPECT_EQ(grigio, ColoreDaValore(ColoriReg::Escluso));
    }
}

// A circuit the grids cannot hold is refused with a message: neither viewer makes a button or
// lists a row.
TEST(VisoriRegionali, ACircuitBeyondFourCompetitionsIsRefused)
{
    GaraClassifiche g;
    stagione(g);
    g.db->esegui("UPDATE Programma SET ProNumGare = 5");
    CaricaParametriProgramma("GAF");
    RegistraClassifiche();
    scegli("ALLIEVE", 1);
    for (const int tipo : {4, 5}) {
        SCOPED_TRACE(tipo);
        g.amb.dialoghi.messaggi.clear();
        bool vuoto = false;
        sulVisore(tipo, [&](QDialog* d) {
            auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
            vuoto = !d->findChild<QPushButton*>("cmdCateg1") && !d->findChild<QPushButton*>("cmdSpec1")
                    && (griglia->isHidden() || griglia->Rows() <= 1 || griglia->TextMatrix(1, 1).isEmpty());
        });
        EXPECT_TRUE(vuoto);
        EXPECT_TRUE(g.amb.dialoghi.testiMostrati().join('\n').contains("da 1 a 4 gare"))
            << g.amb.dialoghi.testiMostrati().join('\n').toStdString();
    }
}

// The chosen specialty's picture "<specialty>Rv.gif" from the pictures folder, hidden for a
// specialty without one.
TEST(VisoreRegionaleSpecialita, TheSpecialtysPictureShowsWhenItsFileExists)
{
    GaraClassifiche g;
    stagione(g);
    RegistraClassifiche();
    QDir(g.amb.base()).mkpath("Immagini");
    Proc().CartellaImmagini = g.amb.percorso("Immagini");
    QFile gif(g.amb.percorso("Immagini/Specialità PARRv.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c000000000100010000020144003b"));
    gif.close();
    scegli("ALLIEVE", 1);
    QList<bool> mostrata;
    sulVisore(5, [&](QDialog* d) {
        auto* immagine = pilota::figlio<QLabel>(*d, "imgSpec");
        mostrata << immagine->isVisible();
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
        mostrata << immagine->isVisible();
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec1"));
        mostrata << immagine->isVisible();
    });
    EXPECT_EQ(mostrata, (QList<bool>{false, true, false}));
}

// "Solo i primi 10" is one setting for the specialty viewer and the regional specialty viewer:
// both read it alike when they open and each click of either writes it.
TEST(VisoriRegionali, TopTenIsSharedWithTheSpecialtyViewer)
{
    GaraClassifiche g;
    stagione(g);
    RegistraClassifiche();
    scegli("ALLIEVE", 1);
    const auto stato = [](int tipo, bool clicca) {
        bool spunta = false;
        sulVisore(tipo, [&](QDialog* d) {
            auto* casella = pilota::figlio<QCheckBox>(*d, "chkTopTen");
            spunta = casella->isChecked();
            if (clicca)
                casella->click();
        });
        return spunta;
    };
    for (const auto& [scritto, spunta] : {std::pair{"", false}, {"-1", false}, {"2", true}, {"1", true}}) {
        ScriviImpostazione(Impostazioni::TopTenAbilitato, scritto);
        EXPECT_EQ(stato(2, false), spunta) << scritto;
        EXPECT_EQ(stato(5, false), spunta) << scritto;
        EXPECT_EQ(LeggiValore(Impostazioni::TopTenAbilitato), scritto) << "opening writes nothing";
    }
    ScriviImpostazione(Impostazioni::TopTenAbilitato, "0");
    EXPECT_FALSE(stato(5, true));
    EXPECT_EQ(LeggiValore(Impostazioni::TopTenAbilitato), "1");
    EXPECT_TRUE(stato(2, true));
    EXPECT_EQ(LeggiValore(Impostazioni::TopTenAbilitato), "0");
    EXPECT_FALSE(stato(5, false));
}

// One category printed through the template the programme's circuit and code choose: the grid
// as shown (a header sort kept), the category's print text, a name holding a quote.
TEST(VisoreRegionaleGenerale, OneCategoryPrintsThroughTheTemplateOfItsProgramme)
{
    const struct {
        const char* codice;
        int gare;
        const char* modello;
    } casi[] = {{"GAF", 3, "ClassifReg.rep"},
                {"CUPI", 2, "ClassifRegCupI.rep"},
                {"MASC", 4, "ClassifRegMasc.rep"},
                {"GAF", 2, "ClassifRegTeam.rep"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.modello);
        GaraClassifiche g(false, caso.codice);
        g.db->esegui("UPDATE Programma SET ProNumGare = ?", {caso.gare});
        g.db->esegui("UPDATE Categoria SET CatDescrUff = 'Allieve Regionali' WHERE CatCodice = 'C1'");
        CaricaParametriProgramma(caso.codice);
        for (int gara : {1, 2})
            for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
                g.punteggio(gara, "T1", s, 9.5, " ", "C1", "PRO PATRIA", {}, "ROSSI \"BIBI\" ANNA");
                g.punteggio(gara, "T2", s, 8, " ", "C1", "L'ORA \"BLU\"");
            }
        // Only the chosen template is installed: any other choice prints nothing.
        StampaSuPdfProva(g.amb, {caso.modello});
        RegistraClassifiche();
        scegli("ALLIEVE", 1);
        sulVisore(4, [&](QDialog* d) {
            clicCella(pilota::figlio<Griglia>(*d, "FlxGrid1"), 0, 1, Qt::RightButton);
            alt(d, 'T');
        });
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty()) << g.amb.dialoghi.ultimo().testo.toStdString();
        EXPECT_EQ(g.testi("SELECT ClrProgr, ClrCategoria, ClrTessera, ClrNominativo, ClrSocieta, ClrTotale, ClrTotGara1"
                          " FROM zClassificaReg ORDER BY rowid"),
                  (QStringList{"2|Allieve Regionali|T2|ATLETA T2|L'ORA \"BLU\"|24,00|24,00",
                               "1|Allieve Regionali|T1|ROSSI \"BIBI\" ANNA|PRO PATRIA|28,50|28,50"}));
        const QString pdf = g.amb.percorso("Pdf/ALLIEVE_Regionale.pdf");
        ASSERT_TRUE(QFile::exists(pdf));
        const QString testo = TestoPdf(pdf);
        QStringList attesi{"regionale 2026 - Artistica", "Categoria Allieve Regionali", "ROSSI \"BIBI\" ANNA",
                           "L'ORA \"BLU\"", "28,50", "24,00", "Pagina 1 di 1"};
        if (caso.gare >= 3)
            attesi << "Tot.3";
        for (const QString& atteso : attesi)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n" << testo.toStdString();
        EXPECT_LT(testo.indexOf("ATLETA T2"), testo.indexOf("ROSSI"));
    }
}

// Every category of the circuit, twelve of them, printed one after the other in the order of
// their buttons, each with places from 1; then the grid lists every category again.
TEST(VisoreRegionaleGenerale, AllCategoriesPrintWalksEveryButtonBeyondTheNinth)
{
    GaraClassifiche g;
    QStringList codici{"C1", "C2"};
    for (int c = 3; c <= 12; ++c) {
        codici << QStringLiteral("K%1").arg(c, 2, 10, QLatin1Char('0'));
        g.db->esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio) VALUES (?, ?, ?, 'G')",
                     {codici.last(), codici.last(), c});
    }
    for (const QString& cat : codici)
        for (int i = 1; i <= 2; ++i)
            for (const char* s : {"COR", "PAR", "TRA", "VOL"})
                g.punteggio(1, cat + QStringLiteral("A%1").arg(i), s, 7 + i, " ", cat);
    StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep"});
    RegistraClassifiche();
    scegli({}, 0);
    QStringList pulsanti, separatori;
    bool etichetta = true, comandiVuoti = false;
    sulVisore(4, [&](QDialog* d) {
        for (int i = 1; auto* b = d->findChild<QPushButton*>(QStringLiteral("cmdCateg%1").arg(i)); ++i)
            pulsanti << b->text();
        // No category chosen: "Visualizza tutti i punteggi " cleared lists every category,
        // without the specialty scores.
        pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
        alt(d, 'T');
        for (const QString& c : colonna(pilota::figlio<Griglia>(*d, "FlxGrid1"), 3))
            if (c.startsWith(QString(12, u'-')))
                separatori << c.section(u' ', 1, 1);
        etichetta = pilota::figlio<QLabel>(*d, "lbCateg")->isVisible();
        // The specialty view without a category lists nothing and offers neither print nor export.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
        comandiVuoti = pilota::figlio<QPushButton>(*d, "Command13")->isHidden()
                       && pilota::figlio<QPushButton>(*d, "cmdExcel")->isHidden();
    });
    ASSERT_EQ(pulsanti.size(), 12);
    EXPECT_EQ(separatori, [&] {
        QStringList ordinati = pulsanti;
        ordinati.sort();
        return ordinati;
    }());
    EXPECT_FALSE(etichetta);
    EXPECT_TRUE(comandiVuoti);
    EXPECT_EQ(Proc().IndiceCategoriaScelta, 0);
    QStringList attese;
    for (const QString& p : pulsanti)
        for (int i = 1; i <= 2; ++i) {
            const QString cat = p == "ALLIEVE" ? "C1" : p == "JUNIOR" ? "C2" : p;
            attese << QStringLiteral("%1|%2|%3A%4| ").arg(i).arg(p, cat).arg(3 - i);
        }
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrCategoria, ClrTessera, ClrSpePunt1_1 FROM zClassificaReg ORDER BY rowid"),
              attese);
    EXPECT_TRUE(QFile::exists(g.amb.percorso("Pdf/ClassificaRegionale_0001.pdf")));
}

// A print whose table cannot be filled prints nothing, says why and leaves the table as the
// last print left it; both regional viewers.
TEST(VisoriRegionali, AFailedFillPrintsNothingAndSaysSo)
{
    for (const int tipo : {4, 5}) {
        SCOPED_TRACE(tipo);
        GaraClassifiche g;
        stagione(g);
        StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep", "ClassifRegSpec.rep"});
        g.db->esegui("INSERT INTO zClassificaReg (ClrProgr, ClrTessera) VALUES (1, 'EARLIER')");
        g.db->esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON zClassificaReg BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
        RegistraClassifiche();
        scegli("ALLIEVE", 1);
        sulVisore(tipo, [&](QDialog* d) {
            if (tipo == 5)
                pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
            alt(d, 'T');
        });
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains("disco pieno")) << g.amb.dialoghi.ultimo().testo.toStdString();
        EXPECT_TRUE(QDir(g.amb.percorso("Pdf")).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(g.testi("SELECT ClrTessera FROM zClassificaReg"), QStringList{"EARLIER"});
    }
}

// The exports of both viewers, byte for byte: the general view of a category, the general
// viewer's specialty view and the specialty viewer, each under its heading lines.
TEST(VisoriRegionali, ExportsMatchTheirExpectedFiles)
{
    GaraClassifiche g;
    stagione(g);
    g.db->esegui("UPDATE Punteggi_GAF_26 SET WpnSocieta = 'L''ORA \"BLU\"; SPORT' WHERE WpnTessera = 'T2'");
    RegistraClassifiche();
    const auto specialita = [](QDialog* d) { pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2")); };
    const struct {
        int tipo;
        std::function<void(QDialog*)> scelta;
        const char* file;
        const char* atteso;
    } casi[] = {{4, {}, "GAF_Reg_ALLIEVE.csv", "RegionaleGenerale.csv"},
                {4,
                 [&](QDialog* d) {
                     pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
                     specialita(d);
                 },
                 "GAF_RegSpe_ALLIEVE_PAR.csv", "RegionaleVistaSpecialita.csv"},
                {5, specialita, "GAF_RegSpe_ALLIEVE_PAR.csv", "RegionaleSpecialita.csv"}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.atteso);
        scegli("ALLIEVE", 1);
        const QString scritto = g.amb.percorso(QStringLiteral("Temp/") + caso.file);
        EXPECT_EQ(EsportaDalVisore(g, caso.tipo, caso.scelta), QStringList{scritto});
        EXPECT_EQ(leggiFile(scritto), leggiFile(QStringLiteral(BRELTA_FIXTURES "/rankings/") + caso.atteso));
    }
}

// The specialty viewer's export as a spreadsheet reads it: LibreOffice takes the heading lines
// and the rows apart into the same cells, a club holding a quote and a semicolon included.
TEST(VisoriRegionali, TheSpecialtyExportIsReadBackByLibreOffice)
{
    if (ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    GaraClassifiche g;
    stagione(g);
    g.db->esegui("UPDATE Punteggi_GAF_26 SET WpnSocieta = 'L''ORA \"BLU\"; SPORT' WHERE WpnTessera = 'T2'");
    RegistraClassifiche();
    scegli("ALLIEVE", 1);
    const QStringList scritti =
        EsportaDalVisore(g, 5, [](QDialog* d) { pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2")); });
    ASSERT_EQ(scritti.size(), 1);
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    const ConversioneLibreOffice conversione
        = ConvertiConLibreOffice(scritti, "csv:Text - txt - csv (StarCalc):9,34,76,1", lavoro.filePath("uscita"),
                                 "CSV:59,34,1,1," + ColonneComeTesto());
    ASSERT_TRUE(conversione.ok) << conversione.registro.toStdString();
    QFile uscita(lavoro.filePath("uscita/GAF_RegSpe_ALLIEVE_PAR.csv"));
    ASSERT_TRUE(uscita.open(QIODevice::ReadOnly)) << conversione.registro.toStdString();
    EXPECT_EQ(LeggiTabellaTsv(QString::fromUtf8(uscita.readAll())),
              (QList<QStringList>{{"2026", "REGIONALE", "Artistica", "09/05/2026 - 11/05/2026"},
                                  {"", "", "ALLIEVE", "Specialità PAR"},
                                  {},
                                  {"PRG", "TESSERA", "SOCIETA'", "GINNASTA", "NASCITA", "TOTALE", "Gara 1", "Gara 2"},
                                  {"1", "T2", "L'ORA \"BLU\"; SPORT", "ATLETA T2", "06/07/2009", "09,90", "09,90", "09,90"},
                                  {"2", "T1", "PRO PATRIA", "ATLETA T1", "06/07/2009", "07,00", "07,00", "07,00"}}));
}

// Before the first choice the regional viewers hide their grid; its place stays empty. The
// header, the command row, the strips and the chosen category and specialty labels stand where
// the first listing finds them, and the grid keeps its place, its top inside the window, both at
// the size the viewers open with and at 1024 x 768. The general viewer's specialty view moves
// lbCateg under the specialty strip and the grid under lbSpec: the places are compared within
// each view, and across the switch all but those two.
TEST(VisoriRegionali, BandsKeepTheirPlacesWhileTheGridIsHidden)
{
    GaraClassifiche g;
    stagione(g);
    RegistraClassifiche();
    struct Stato {
        QString nome;
        QMap<QString, QRect> posti;
        QRect griglia;
        int altezza = 0;
        bool mostrata = false;
        QStringList problemi;
    };
    QList<QMap<QString, QRect>> specialitaElencata;   // the specialty viewer's listing, each size
    for (const QSize dimensione : {QSize(), QSize(1024, 768)}) {
        for (const int tipo : {4, 5}) {
            scegli(QString(), 0);
            QList<QList<Stato>> viste;   // each view: its states up to the first listing
            QString dove;
            sulVisore(tipo, [&](QDialog* d) {
                if (dimensione.isValid())
                    MostraAllaDimensione(*d, dimensione.width(), dimensione.height());
                dove = QStringLiteral("viewer %1 at %2 x %3").arg(tipo).arg(d->width()).arg(d->height());
                auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
                const auto stato = [&](const QString& nome) {
                    pilota::attendi(20);
                    Stato s{nome, PostiControlli(*d), QRect(griglia->mapTo(d, QPoint(0, 0)), griglia->size()),
                            d->height(), griglia->isVisible(), ProblemiDisposizione(*d)};
                    s.posti.insert(QStringLiteral("FlxGrid1"), s.griglia);
                    return s;
                };
                const auto clic = [&](const char* pulsante) {
                    pilota::clic(pilota::figlio<QPushButton>(*d, pulsante));
                };
                if (tipo == 5) {
                    QList<Stato> v{stato("opened")};
                    clic("cmdCateg1");
                    v << stato("category chosen");
                    EXPECT_TRUE(griglia->isHidden());
                    clic("cmdSpec2");
                    v << stato("specialty chosen");
                    viste << v;
                    specialitaElencata << v.last().posti;
                } else {
                    // The general view shows the grid's header until the first choice.
                    QList<Stato> generale{stato("opened")}, specialita;
                    clic("cmdCosa");
                    specialita << stato("specialty view");
                    EXPECT_TRUE(griglia->isHidden());
                    clic("cmdCateg1");
                    specialita << stato("specialty view, category chosen");
                    clic("cmdCosa");
                    generale << stato("general view, category chosen");
                    viste << generale << specialita;
                    // Across the switch only lbCateg and the grid move.
                    QMap<QString, QRect> primo = generale.last().posti, secondo = specialita.last().posti;
                    for (const QString mosso : {"lbCateg", "FlxGrid1"}) {
                        primo.remove(mosso);
                        secondo.remove(mosso);
                    }
                    EXPECT_EQ(ControlliSpostati(primo, secondo), QStringList{}) << dove.toStdString();
                }
            });
            SCOPED_TRACE(dove.toStdString());
            ASSERT_FALSE(viste.isEmpty());
            for (const QList<Stato>& v : viste) {
                const Stato& elenco = v.last();
                EXPECT_TRUE(elenco.mostrata) << elenco.nome.toStdString();
                for (const Stato& s : v) {
                    const std::string nome = s.nome.toStdString();
                    EXPECT_EQ(s.problemi, QStringList{}) << nome;
                    EXPECT_EQ(ControlliSpostati(s.posti, elenco.posti), QStringList{}) << nome;
                    EXPECT_LT(s.griglia.top(), s.altezza) << nome;
                }
            }
        }
    }
    // The specialty viewer made wider widens its grid, neither its strips nor its labels.
    ASSERT_EQ(specialitaElencata.size(), 2);
    for (const char* nome : {"pctCat", "pctSpec", "lbCateg", "lbSpec"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(specialitaElencata[1].value(nome), specialitaElencata[0].value(nome));
    }
    EXPECT_GT(specialitaElencata[1].value("FlxGrid1").width(), specialitaElencata[0].value("FlxGrid1").width());
}

// Both viewers by eye (both views of the general one), as they open and at their minimum size,
// and the all-categories print:
//   BRELTA_FOTO=/tmp build/tests/test_rankings --gtest_filter=VisoriRegionali.Fotografia
// gives /tmp/ClassifRegG.png, ClassifRegG_spec.png, ClassifRegG_min.png, ClassifRegS.png,
// ClassifRegS_min.png and ClassifReg.pdf (pdftoppm -png -r 60 -f 1 -l 1 for a picture of a page).
TEST(VisoriRegionali, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep"});
    RegistraClassifiche();
    for (const int tipo : {4, 5}) {
        Proc().CategoriaScelta = "ALLIEVE";
        Proc().IndiceCategoriaScelta = 1;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
                 const QString nome = d->objectName();
                 if (tipo == 5)
                     pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
                 FotografaVisore(*d, nome, [&] {
                     if (tipo == 4) {
                         pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
                         pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
                         pilota::attendi(50);
                         EXPECT_TRUE(fotografa(*d, nome + "_spec"));
                     }
                 });
             })
            .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
        passi.avvia();
        lancia(tipo);
        EXPECT_TRUE(passi.finiti());
    }
    pilota::Passi stampa;
    stampa
        .poi([](QDialog* d) {
            Proc().CategoriaScelta.clear();
            Proc().IndiceCategoriaScelta = 0;
            alt(d, 'T');
        }).poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    stampa.avvia();
    lancia(4);
    QFile::remove(cartellaFoto() + "/ClassifReg.pdf");
    EXPECT_TRUE(QFile::copy(g.amb.percorso("Pdf/ClassificaRegionale_0001.pdf"), cartellaFoto() + "/ClassifReg.pdf"));
}
