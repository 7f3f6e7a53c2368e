// The ranking viewers: the general listing's rows, places, separators, marks and texts from
// fixture rows; the print tables and document names; both viewers opened from the launcher
// and driven by their controls.
#include "GaraClassifiche.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaDati.h"
#include "foundations/PassiSql.h"
#include "rankings/ElencoClassifiche.h"
#include "rankings/GenerazioneClassifiche.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/Registrazione.h"
#include "rankings/moduli/ClassifGara.h"
#include "rankings/moduli/ClassifGen.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/Password.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/moduli/Startup.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "printing/moduli/Gstampe.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/LibreOffice.h"
#include "support/PilotaDialoghi.h"
#include "support/StampaPdfProva.h"
#include "support/TestoPdf.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <gmock/gmock.h>

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Sets the fixture's environment up so that the three general-ranking templates (singles, team and
// team cup) print to PDF; the tests that check a printed file call it before printing.
void stampaSuPdf(const GaraClassifiche& g)
{
    StampaSuPdfProva(g.amb, {"ClassifGenSing.rep", "ClassifGenTeam.rep", "ClassifGenCUPTeam.rep"});
}

// Checks that every part appears somewhere in testo; each check is non-fatal, so one run reports
// every missing part, not only the first.
void contiene(const QString& testo, const QStringList& parti)
{
    for (const QString& parte : parti)
        EXPECT_THAT(testo.toStdString(), testing::HasSubstr(parte.toStdString()));
}

// Builds one fixture row of the general listing: the athlete's name is "ATLETA " plus the card,
// the club is fixed, and totale, data and the scores are taken as given, in thousandths (17000
// prints as "17,00").
RigaLetta riga(const QString& cat, const QString& tessera, qint64 totale, double data, QList<qint64> punti)
{
    RigaLetta l;
    l.riga.categoria = cat;
    l.riga.tessera = tessera;
    l.riga.nominativo = QStringLiteral("ATLETA ") + tessera;
    l.riga.societa = QStringLiteral("PRO PATRIA");
    l.riga.punteggio = totale;
    l.riga.data = data;
    // Codes in print order; the scores in punti follow this order, so the first score belongs to
    // COR.
    const QStringList codici{QStringLiteral("COR"), QStringLiteral("PAR"), QStringLiteral("TRA")};
    // Stored in reverse order: the viewer finds each score by its code.
    for (int k = 0; k < punti.size(); ++k) {
        // Example with punti {8000, 9000, SenzaPunteggio}: k = 0 stores TRA with SenzaPunteggio, k
        // = 1 PAR with 9000, k = 2 COR with 8000.
        l.codici[k] = codici[punti.size() - 1 - k];
        l.riga.spePunt[k] = punti[punti.size() - 1 - k];
    }
    return l;
}

// The launcher opened on the ranking kind indice; passo runs on the viewer it opens, then F2
// closes it.
void dalLanciatore(int indice, const std::function<void(QDialog*)>& passo)
{
    // The chain is passo, then F2 on the same dialog, so the viewer is closed after passo has
    // finished reading it.
    pilota::Passi passi;
    passi.poi(passo).poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    // The steps are armed before the launcher opens, because MostraForm does not return until the
    // dialogs it shows are closed.
    passi.avvia();
    // The kind to open is read from the print-password inputs, so it has to be set before
    // MostraForm.
    Ingressi().PwdPrint.plIndexCl = qint16(indice);
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    // The chain is finished only if both steps ran, which means the viewer really opened and was
    // closed by F2.
    EXPECT_TRUE(passi.finiti());
}

// With three specialties, the default of two counted scores is the "d = 1" case below, where one
// score is marked, and numProve 3 is the "d = 0" case, where none is.
RegoleElencoGen regole(int numProve = 2)
{
    RegoleElencoGen r;
    r.specialita = {QStringLiteral("COR"), QStringLiteral("PAR"), QStringLiteral("TRA")};
    r.proGenNumProve = numProve;
    r.speAtlEscl = 1;
    return r;
}

} // namespace

TEST(ElencoGenerale, PlacesSeparatorsMarksAndTexts)
{
    // T1 and T2 tie on 18500 in ALLIEVE and differ only by date: T2 (39000) is older than T1
    // (40000). This makes the order of the tie depend on the category's "G" or "V" rule.
    const QList<RigaLetta> righe{riga("JUNIOR", "T3", 17000, 40000, {8000, 9000, SenzaPunteggio}),
                                 riga("ALLIEVE", "T1", 18500, 40000, {9500, 0, 9000}),
                                 riga("ALLIEVE", "T2", 18500, 39000, {9000, 9000, 9500})};
    // All categories: a separator before each category, places from 1 again, the older first
    // in the "V" category.
    RegoleElencoGen vecchi = regole();
    // Only ALLIEVE is mapped to "V". With an empty category and an empty rule below, the listing
    // covers every category.
    vecchi.giovaneVecchioCategorie = {{ChiaveCategoria("ALLIEVE"), "V"}};
    const ElencoGen tutte = ElencoClassificaGen(righe, vecchi, QString(), QString());
    // Five rows: two separators (ALLIEVE, JUNIOR) and three athletes.
    ASSERT_EQ(tutte.righe.size(), 5);
    // The athlete count leaves out the separator rows.
    EXPECT_EQ(tutte.atleti, 3);
    EXPECT_TRUE(tutte.righe[0].separatore);
    // The separator's text is in the fourth cell: 12 dashes, the name padded by spaces, then 25
    // dashes.
    EXPECT_EQ(tutte.righe[0].celle[3], QString(12, u'-') + " ALLIEVE " + QString(25, u'-'));
    // Under "V" the older T2 takes place 1 of the tie.
    EXPECT_EQ(tutte.righe[1].celle.mid(0, 2), (QStringList{"1", "T2"}));
    EXPECT_EQ(tutte.righe[2].celle.mid(0, 2), (QStringList{"2", "T1"}));
    EXPECT_TRUE(tutte.righe[3].separatore);
    // The place count starts again at 1 after the JUNIOR separator.
    EXPECT_EQ(tutte.righe[4].celle.mid(0, 2), (QStringList{"1", "T3"}));
    // Texts: the total and the scores with the decimal comma, a confirmed zero, no score.
    EXPECT_EQ(tutte.righe[2].celle.mid(4), (QStringList{"06/07/2009", "18,50", "9,50", "0,00", "9,00", "ALLIEVE"}));
    // T3's TRA has no score and shows as "  -  ", unlike a confirmed zero.
    EXPECT_EQ(tutte.righe[4].celle[8], "  -  ");
    // d = 1: the lowest score marked, the leftmost of equal ones; the first athlete marked.
    EXPECT_EQ(tutte.righe[1].scartate, QList<int>{6});
    // T1's lowest is the confirmed 0 in PAR, cell 7.
    EXPECT_EQ(tutte.righe[2].scartate, QList<int>{7});
    // T3 has no TRA score, and that empty cell 8 is the one marked.
    EXPECT_EQ(tutte.righe[4].scartate, QList<int>{8});
    EXPECT_TRUE(tutte.righe[1].primi);
    EXPECT_FALSE(tutte.righe[2].primi);
    // One "G" category: the younger first, no separator.
    const ElencoGen allieve = ElencoClassificaGen(righe, regole(), "ALLIEVE", "G");
    ASSERT_EQ(allieve.righe.size(), 2);
    EXPECT_EQ(allieve.righe[0].celle[1], "T1");
    // d = 0 marks nothing.
    EXPECT_TRUE(ElencoClassificaGen(righe, regole(3), "ALLIEVE", "G").righe[0].scartate.isEmpty());
}

TEST(ElencoGenerale, StartMarksEveryOptionalScoreButTheBest)
{
    RegoleElencoGen r = regole();
    // With tipoGara 2 the obligatory specialty is kept whatever its score. Among the optional ones
    // PAR 9000 is the best, so only TRA 8000 (cell 8) is marked, although COR 7000 is lower.
    r.tipoGara = 2;
    r.obbligatoria = [](const QString& c) { return c == QLatin1String("COR"); };
    const ElencoGen e = ElencoClassificaGen({riga("A", "T1", 18000, 40000, {7000, 9000, 8000})}, r, "A", "V");
    EXPECT_EQ(e.righe[0].scartate, QList<int>{8});
}

TEST(ElencoGenerale, NamesTemplatesAndTexts)
{
    // With no category the name is built from the number alone, zero-padded to four digits: 12
    // gives "0012".
    EXPECT_EQ(NomePdfClassificaGen("", 2, 12), "ClassificaGenerale_0012");
    // A "/" in the category becomes "_", and the count of counted scores follows "Generale".
    EXPECT_EQ(NomePdfClassificaGen("Allieve A/B", 2, 12), "Allieve A_B_Generale2");
    // Spaces in the detail file's category become "_", and with no category the suffix is dropped.
    EXPECT_EQ(NomePdfSquadreDettaglio("Allieve A", 3), "GeneraleCupTeam3_Allieve_A");
    EXPECT_EQ(NomePdfSquadreDettaglio("", 3), "GeneraleCupTeam3");
    // A team ranking takes the team template whatever the existence check answers.
    EXPECT_EQ(ModelloClassificaGen(true, "GAF", [](const QString&) { return true; }), "ClassifGenTeam.rep");
    // A singles ranking takes the programme's own template when the check finds it, and
    // ClassifGenSing.rep otherwise.
    EXPECT_EQ(ModelloClassificaGen(false, "GAF", [](const QString& m) { return m == "ClassifGenGAF.rep"; }),
              "ClassifGenGAF.rep");
    EXPECT_EQ(ModelloClassificaGen(false, "GAF", [](const QString&) { return false; }), "ClassifGenSing.rep");
    // A zero flagged "X" or " " prints as "-   ", and only a zero flagged "0" prints as "0,00".
    EXPECT_EQ(TestoPunteggioMembro(0, "X"), "-   ");
    EXPECT_EQ(TestoPunteggioMembro(0, "0"), "0,00");
    EXPECT_EQ(TestoPunteggioMembro(0, " "), "-   ");
    EXPECT_EQ(TestoPunteggioMembro(8500, " "), "8,50");
    // The lookup ignores surrounding spaces and letter case and counts from 1; an absent name
    // gives 0.
    EXPECT_EQ(IndicePerNome({"ALLIEVE", "JUNIOR"}, " junior "), 2);
    EXPECT_EQ(IndicePerNome({"ALLIEVE", "JUNIOR"}, "SENIOR"), 0);
}

TEST(StampaGenerale, BothPrintTablesWithQuotesInNames)
{
    GaraClassifiche g(true);
    for (const char* s : {"COR", "PAR"}) {
        // Club and member names carry an apostrophe and double quotes, which the SQL writes below
        // must store unchanged.
        g.punteggio(1, "M1", s, 9, " ", "C1", "L'ORA \"BLU\"", "A", "O'HARA ANNA");
        g.punteggio(1, "M2", s, 0, "X", "C1", "L'ORA \"BLU\"", "A", "BIANCHI");
    }
    // The listing cells of one team row, in the order place, card, club, two dates, total, two
    // scores, category.
    const QStringList celle{"1", "A", "L'ORA \"BLU\"", "01/01/2010", "02/01/2010", "18,00", "18,00", "  -  ", "ALLIEVE"};
    ErroriPasso errori;
    // The category's print text "Allieve uff." replaces the code. The SELECT shows totals stored
    // with a decimal point ("18,00" becomes "18.00") and the no-score text "  -  " kept as it is.
    ASSERT_TRUE(ScriviStampaClassificaGen({{"ALLIEVE", "Allieve uff.", {celle}}}, true, 2, errori));
    EXPECT_EQ(g.testi("SELECT wCgPrg, wCgCategoria, wCgTessera, wCgGiorni4, wCgGiorni3, wCgSocieta, wCgPunteggio,"
                      " wCgSpePunt1, wCgSpePunt2 FROM zClassificaGen"),
              QStringList{"1|Allieve uff.|A|01/01/2010|02/01/2010|L'ORA \"BLU\"|18.00|18.00|  -  "});
    // The members are found on the category's description although the print text differs.
    ASSERT_TRUE(ScriviStampaSquadre({{"ALLIEVE", "Allieve uff.", {celle}}}, {"COR", "PAR"}, 1, g.suffisso, errori));
    // Each member row repeats the team's category text, place, team and total; M2's zero flagged
    // "X" prints as "-   " and M1's 9 as "9,00".
    EXPECT_EQ(g.testi("SELECT wCategoria, wProgr, wTeam, wPunteggio, wNome, wSpeTot1, wSpeCod1, wSpePnt1, wSpeCod2,"
                      " wSpePnt2 FROM zClassifGenTeam ORDER BY rowid"),
              (QStringList{"Allieve uff.|1|A|18,00|BIANCHI|18.00|COR|-   |PAR|-   ",
                           "Allieve uff.|1|A|18,00|O'HARA ANNA|18.00|COR|9,00|PAR|9,00"}));
}

TEST(VisoreGenerale, OpensFromTheLauncherChoosesAndPrintsEveryCategory)
{
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
        g.punteggio(1, "T1", s, 9, " ", "C1");
        g.punteggio(1, "T2", s, 8, " ", "C1");
        g.punteggio(1, "T3", s, 7, " ", "C2", "L'ORA \"BLU\"");
    }
    // Registers the viewers with the launcher; without it neither ranking kind would be reported
    // available.
    RegistraClassifiche();
    EXPECT_TRUE(ClassificaDisponibile(0));
    EXPECT_TRUE(ClassificaDisponibile(1));
    Proc().CategoriaScelta = "JUNIOR";
    // A stale index of 7 has to be ignored: the JUNIOR button is found by name, so only T3 of C2
    // is listed at first.
    Proc().IndiceCategoriaScelta = 7;   // another screen's position: the name counts
    QStringList prima, dopo, tot;
    dalLanciatore(1, [&](QDialog* d) {
        auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
        prima = colonna(griglia, 1);
        tot << pilota::figlio<QLabel>(*d, "lbTot")->text();
        // "TUTTE" (button 0) lists every category with its separators and clears the remembered
        // choice, as the checks below show.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
        dopo = colonna(griglia, 1);
        tot << pilota::figlio<QLabel>(*d, "lbTot")->text();
        EXPECT_EQ(Proc().IndiceCategoriaScelta, 0);
        EXPECT_TRUE(Proc().CategoriaScelta.isEmpty());
    });
    EXPECT_EQ(prima, QStringList{"T3"});
    EXPECT_EQ(dopo, (QStringList{QString(12, u'-'), "T1", "T2", QString(12, u'-'), "T3"}));
    // The total label counts athletes only: 1 for JUNIOR, 3 for every category, with separators
    // left out.
    EXPECT_EQ(tot, (QStringList{"1", "3"}));
}

// A tie in a "G" category (ALLIEVE: the younger first) and in a "V" one (JUNIOR: the older
// first) has the same winner under "TUTTE" as under the category's own button, on the general
// ranking viewer and on the regional general one.
TEST(Visori, ATieHasTheSameWinnerUnderEveryCategoryAndUnderItsOwnButton)
{
    struct Caso {
        const char* nome;
        int tipo;
    };
    // Kind 1 opens the general viewer and kind 4 the regional general one; both must give the same
    // winners.
    for (const Caso& caso : {Caso{"general", 1}, Caso{"regional general", 4}}) {
        SCOPED_TRACE(caso.nome);
        GaraClassifiche g;
        for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
            // A2 (41000) is younger than A1 (40000), so ALLIEVE's "G" rule puts A2 first. J2
            // (38000) is older than J1 (39000), so JUNIOR's "V" rule puts J2 first.
            g.punteggio(1, "A1", s, 9, " ", "C1", "PRO PATRIA", {}, {}, 40000);
            g.punteggio(1, "A2", s, 9, " ", "C1", "PRO PATRIA", {}, {}, 41000);
            g.punteggio(1, "J1", s, 8, " ", "C2", "PRO PATRIA", {}, {}, 39000);
            g.punteggio(1, "J2", s, 8, " ", "C2", "PRO PATRIA", {}, {}, 38000);
        }
        RegistraClassifiche();
        // Clears the choice so that each viewer opens with no remembered category.
        Proc().CategoriaScelta.clear();
        Proc().IndiceCategoriaScelta = 0;
        // "card:place" of each listed row; under "TUTTE" one list per category's separator.
        const auto righe = [](Griglia* griglia) {
            QList<QStringList> gruppi;
            for (int r = 1; r < griglia->Rows(); ++r) {
                const QString posto = griglia->TextMatrix(r, 0);
                if (posto.startsWith(u'-') || gruppi.isEmpty())
                    gruppi << QStringList();
                if (!posto.startsWith(u'-'))
                    gruppi.last() << griglia->TextMatrix(r, 1) + u':' + posto;
            }
            return gruppi;
        };
        QList<QStringList> tutte, perPulsante;
        dalLanciatore(caso.tipo, [&](QDialog* d) {
            auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
            // Every category: "TUTTE"; the regional viewer, which has no such button, lists
            // them all while none is chosen, here at the ticks of its "Visualizza tutti" box.
            if (caso.tipo == 1) {
                pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
            } else {
                // Two clicks leave the box as it started; the toggling itself makes the viewer
                // list every category.
                pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
                pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
            }
            tutte = righe(griglia);
            // Buttons 1 and 2 are ALLIEVE and JUNIOR, read one after the other into perPulsante.
            for (const char* pulsante : {"cmdCateg1", "cmdCateg2"}) {
                pilota::clic(pilota::figlio<QPushButton>(*d, pulsante));
                perPulsante << righe(griglia);
            }
        });
        // One group per category; each tie is won by the younger in ALLIEVE and by the older in
        // JUNIOR.
        const QList<QStringList> attese{{"A2:1", "A1:2"}, {"J2:1", "J1:2"}};
        EXPECT_EQ(perPulsante, attese);
        EXPECT_EQ(tutte, attese);
    }
}

// A remembered category with no button here: every button, "TUTTE" included, is drawn
// unselected and nothing is listed; with none remembered the buttons keep their colours.
TEST(VisoreGenerale, ARememberedCategoryWithNoButtonLeavesEveryButtonUnselected)
{
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
        g.punteggio(1, "T1", s, 9, " ", "C1");
        g.punteggio(1, "T3", s, 7, " ", "C2");
    }
    // Gives C1 and C2 different colours, so that a selected button can be told from the neutral
    // 0xFEFEFE.
    g.db->esegui("UPDATE Categoria SET CatColore = CASE CatCodice WHEN 'C1' THEN 8454016 ELSE 16744576 END");
    RegistraClassifiche();
    const struct {
        const char* categoria;
        qint16 indice;
        QList<qint32> colori;   // buttons 1 and 2 ("TUTTE" apart unless unselected)
        bool tutteNeutro;
    } casi[] = {{"NESSUNA", 5, {0xFEFEFE, 0xFEFEFE}, true}, {"", 0, {8454016, 16744576}, false}};
    for (const auto& c : casi) {
        Proc().CategoriaScelta = QString::fromLatin1(c.categoria);
        Proc().IndiceCategoriaScelta = c.indice;
        QList<qint32> colori;
        qint32 tutte = -1;
        QStringList listate;
        QString tot;
        dalLanciatore(1, [&](QDialog* d) {
            for (int i = 1; i <= 2; ++i)
                colori << ValoreDaColore(
                    pilota::figlio<QPushButton>(*d, QStringLiteral("cmdCateg%1").arg(i))->palette().color(QPalette::Button));
            tutte = ValoreDaColore(pilota::figlio<QPushButton>(*d, "cmdCateg0")->palette().color(QPalette::Button));
            listate = colonna(pilota::figlio<Griglia>(*d, "FlxGrid1"), 1);
            tot = pilota::figlio<QLabel>(*d, "lbTot")->text();
        });
        EXPECT_EQ(colori, c.colori) << c.categoria;
        EXPECT_EQ(tutte == 0xFEFEFE, c.tutteNeutro) << c.categoria;
        // In both cases nothing is listed: the grid keeps one empty row and the total label stays
        // empty.
        EXPECT_EQ(listate, QStringList{""}) << c.categoria;
        EXPECT_EQ(tot, "") << c.categoria;
    }
}

TEST(VisoreRisultati, ListsFiltersSortsAndCounts)
{
    // Three athletes in two specialties give six result rows, hence the "/6" in every count.
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR"}) {
        g.punteggio(1, "T1", s, 9, " ", "C1");
        g.punteggio(1, "T2", s, 8, " ", "C1", "L'ORA \"BLU\"");
        g.punteggio(1, "T3", s, 7, " ", "C2");
    }
    RegistraClassifiche();
    Proc().CategoriaScelta = "NESSUNA";   // no button here: no filter
    Proc().IndiceCategoriaScelta = 1;
    QStringList conti;
    QStringList tessere;
    dalLanciatore(0, [&](QDialog* d) {
        auto* griglia = pilota::figlio<GrigliaDati>(*d, "DataGrid1");
        auto* tot = pilota::figlio<QLabel>(*d, "lbTot");
        conti << tot->text();
        // C1 keeps T1 and T2 in both specialties: 4 of 6, with the category column hidden.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
        conti << tot->text();
        EXPECT_FALSE(griglia->ColVisible(1));
        // Adding PAR leaves 2 of 6 and records the chosen specialty's description.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
        conti << tot->text();
        for (int r = 0; r < griglia->ConteggioRighe(); ++r)
            tessere << griglia->Testo(r, 7);
        EXPECT_EQ(Proc().SpecialitaScelta, "Specialità PAR");
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec0"));
        // Dropping both filters brings back 6 of 6.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
        conti << tot->text();
    });
    EXPECT_EQ(conti, (QStringList{"6/6", "4/6", "2/6", "6/6"}));
    EXPECT_EQ(tessere, (QStringList{"T1", "T2"}));
}

TEST(VisoreGenerale, PrintOfEveryCategoryToPdfThenTheGridShowsThemAll)
{
    GaraClassifiche g;
    // Four specialties are scored, but each printed total adds three of them: 3 × 9.50 = 28.50, 3
    // × 8 = 24.00, 3 × 7 = 21.00.
    for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
        g.punteggio(1, "T1", s, 9.5, " ", "C1", "PRO PATRIA", {}, "O'HARA ANNA");
        g.punteggio(1, "T2", s, 8, " ", "C1");
        g.punteggio(1, "T3", s, 7, " ", "C2", "L'ORA \"BLU\"");
    }
    // C2's official description becomes its print text, while ALLIEVE keeps its code.
    g.db->esegui("UPDATE Categoria SET CatDescrUff = 'Junior regionale' WHERE CatCodice = 'C2'");
    stampaSuPdf(g);
    RegistraClassifiche();
    QStringList dopo;
    dalLanciatore(1, [&](QDialog* d) {
        // Choosing one category and then "TUTTE" checks that the print follows the last choice,
        // every category.
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg2"));
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
        // Alt+T prints the listing on show.
        alt(d, 'T');
        dopo = colonna(pilota::figlio<Griglia>(*d, "FlxGrid1"), 1);
    });
    // After printing, the grid still lists both categories with their separators.
    EXPECT_EQ(dopo, (QStringList{QString(12, u'-'), "T1", "T2", QString(12, u'-'), "T3"}));
    // Each category with its own places and print text, in button order.
    EXPECT_EQ(g.testi("SELECT wCgPrg, wCgCategoria, wCgTessera, wCgPunteggio, wCgSpePunt1 FROM zClassificaGen ORDER BY rowid"),
              (QStringList{"1|ALLIEVE|T1|28.50|9.50", "2|ALLIEVE|T2|24.00|8.00", "1|Junior regionale|T3|21.00|7.00"}));
    // No category was chosen, so the PDF is named from number 1 alone.
    const QString pdf = g.amb.percorso("Pdf/ClassificaGenerale_0001.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    // Two categories fill two pages; the first page header shows the year.
    contiene(TestoPdf(pdf), {"CLASSIFICA GENERALE - 2026", "Categoria ALLIEVE", "Categoria Junior regionale", "O'HARA ANNA",
                             "L'ORA \"BLU\"", "28,50", "9,50", "COR", "Pagina 1 di 2"});
}

TEST(StampaGenerale, TeamTemplatesPrintTheHeaderRowsAndMemberScores)
{
    GaraClassifiche g(true);
    for (const char* s : {"COR", "PAR"}) {
        g.punteggio(1, "M1", s, 9, " ", "C1", "PRO PATRIA", "A", "ROSSI ANNA");
        g.punteggio(1, "M2", s, 0, "0", "C1", "PRO PATRIA", "A", "BIANCHI BEA");
    }
    // The active competition row supplies the print header (year 2026) and the two specialty codes
    // for the team prints.
    g.db->esegui("INSERT INTO wGaraAttiva (GatAnno, GatProgramma, GatProgrAtt, GatProgrTot, GatSocieta, GatData1, GatData2,"
                 " GatSpeCod1, GatSpeCod2) VALUES (2026, 'Squadre', 1, 2, 'PRO PATRIA', 46151, 46153, 'COR', 'PAR')");
    stampaSuPdf(g);
    const QStringList celle{"1", "A", "PRO PATRIA", "01/01/2010", "02/01/2010", "18,00", "9,00", "9,00", "ALLIEVE"};
    ErroriPasso errori;
    // Both tables are written before printing, because each template reads its own table.
    ASSERT_TRUE(ScriviStampaClassificaGen({{"ALLIEVE", "ALLIEVE", {celle}}}, true, 2, errori));
    ASSERT_TRUE(ScriviStampaSquadre({{"ALLIEVE", "ALLIEVE", {celle}}}, {"COR", "PAR"}, 1, g.suffisso, errori));
    // One pass prints the team ranking, the other the detail of ALLIEVE's members under the name
    // NomePdfSquadreDettaglio builds.
    for (const auto& [modello, nome] : {std::pair{QString("ClassifGenTeam.rep"), QString("ClassificaGenerale_0001")},
                                        std::pair{ModelloSquadreDettaglio, NomePdfSquadreDettaglio("ALLIEVE", 1)}}) {
        // Report and PDF name are set on the shared print request before Gstampe::Stampa reads
        // them.
        RichiestaStampa().NomeReport = modello;
        RichiestaStampa().NomeFilePdf = nome;
        Gstampe::Stampa(nullptr);
        const QString pdf = g.amb.percorso("Pdf/" + nome + ".pdf");
        ASSERT_TRUE(QFile::exists(pdf)) << nome.toStdString();
        contiene(TestoPdf(pdf), {"CLASSIFICA GENERALE A SQUADRE - 2026", "PRO PATRIA", "18,00", "Pagina 1 di 1"});
    }
    // In the member detail the confirmed zero of M2 prints as "0,00" and M1's 9 as "9,00".
    contiene(TestoPdf(g.amb.percorso("Pdf/GeneraleCupTeam1_ALLIEVE.pdf")), {"ROSSI ANNA", "BIANCHI BEA", "0,00", "9,00"});
}

TEST(VisoreGenerale, CorrectionSavedListsAgainAbandonedOnlyRestoresTheColour)
{
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "T1", s, 9, " ", "C1");
        // Copies T1's score of each specialty into wPunteggi as well.
        g.db->esegui("INSERT INTO wPunteggi SELECT * FROM Punteggi_" + g.suffisso + " WHERE WpnTessera = 'T1' AND WpnSpeCod = ?",
                     {QString::fromLatin1(s)});
    }
    // Sets the accepted range to 0–10 so that the new score 8 is taken without a warning.
    g.db->esegui("UPDATE Programma SET ProPunteggioMin = 0, ProPunteggioMax = 10");
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    QStringList totali;
    QColor colore;
    Griglia* griglia = nullptr;
    const auto doppioClic = [&](QDialog* d) {
        griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
        // Column 5 holds the total: 27,00 at first, that is 3 × 9.
        totali << griglia->TextMatrix(1, 5);
        // A point inside the COR cell of row 1, offset 100 and 60 twips from its corner and
        // converted to pixels.
        const QPointF punto(PixelDaTwips(griglia->ColPos(6) + 100), PixelDaTwips(griglia->RowPos(1) + 60));
        QMouseEvent muovi(QEvent::MouseMove, punto, griglia->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(griglia->viewport(), &muovi);
        EXPECT_EQ(griglia->ToolTipText(), "Doppio Click per modificare il Punteggio di: '\tATLETA T1'");
        // Posted: the correction dialog runs its own loop, where the next step drives it.
        QTimer::singleShot(0, griglia, [&] { clicCella(griglia, 1, 6, Qt::LeftButton, true); });
    };
    pilota::Passi passi;
    passi.poi(doppioClic)
        .poi([](QDialog* d) {
            // The correction dialog: a new score, Enter.
            auto* casella = pilota::figlio<QLineEdit>(*d, "TxtP");
            casella->setFocus();
            casella->selectAll();
            digita(d, "8");
            invio(d);
            pilota::attendiChiusura(d);
        })
        .poi([&](QDialog* d) {
            totali << griglia->TextMatrix(1, 5);
            doppioClic(d);
        })
        .poi([&](QDialog* d) {
            // While the correction dialog is open the edited cell is drawn red; F2 then leaves the
            // dialog without saving.
            colore = griglia->CellForeColor(1, 6);
            tasto(d, Qt::Key_F2);
            pilota::attendiChiusura(d);
        })
        .poi([&](QDialog* d) {
            // Abandoning keeps 26,00 and takes away the cell's foreground colour, so no valid
            // colour is left.
            totali << griglia->TextMatrix(1, 5);
            EXPECT_FALSE(griglia->CellForeColor(1, 6).isValid());
            tasto(d, Qt::Key_F2);
        });
    passi.avvia();
    Ingressi().PwdPrint.plIndexCl = 1;
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    EXPECT_TRUE(passi.finiti());
    // Neither save nor abandon may raise a message box.
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty()) << g.amb.dialoghi.ultimo().testo.toStdString();
    EXPECT_EQ(colore, QColor(0xEF, 0, 0));
    EXPECT_EQ(totali, (QStringList{"27,00", "26,00", "26,00", "26,00"}));
    // Only the saved 8 reaches the stored scores; the abandoned edit writes nothing.
    EXPECT_EQ(g.testi("SELECT WpnPunteggio FROM Punteggi_" + g.suffisso + " WHERE WpnSpeCod = 'COR'"), QStringList{"8"});
}

TEST(Visori, ExportsWriteTheListingOnShowByteForByte)
{
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "T1", s, 9, " ", "C1", "L'ORA \"BLU\"");
        g.punteggio(1, "T2", s, 8.5, " ", "C1");
    }
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    QStringList aperti;
    // Kind 1 exports the general listing and kind 0 the results; each returns the file it opened.
    for (const int tipo : {1, 0})
        aperti << EsportaDalVisore(g, tipo);
    const auto leggi = [&](const QString& nome) {
        QFile f(g.amb.percorso("Temp/" + nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    };
    // Fields are separated by ';' and end with one, and lines end in CRLF. A club with quotes is
    // enclosed in quotes with each inner quote doubled.
    EXPECT_EQ(leggi("Grd_ClassificaGen.csv"),
              QByteArray("PRG;TESSERA;SOCIETA';GINNASTA;NASCITA;TOTALE;COR;PAR;TRA;\r\n"
                         "1;T1;\"L'ORA \"\"BLU\"\"\";ATLETA T1;06/07/2009;27,00;9,00;9,00;9,00;\r\n"
                         "2;T2;PRO PATRIA;ATLETA T2;06/07/2009;25,50;8,50;8,50;8,50;\r\n"));
    const QByteArray risultati = leggi("Punteggi_GAF_26.csv");
    // The results file starts with the table's column names, and the specialty's accented letter
    // is written as one byte.
    EXPECT_TRUE(risultati.startsWith("WpnGara;WpnCategoria;WpnSpecialita;WpnNominativo;WpnPunteggio;WpnAssente;WpnData;"
                                     "WpnTessera;WpnSocieta;WpnCatCod;WpnSpeCod;WpnTeam;\r\n"
                                     "1;ALLIEVE;Specialit\xe0 COR;ATLETA T1;9;"))
        << risultati.toStdString();
    // Seven lines: the header plus 2 athletes × 3 specialties.
    EXPECT_EQ(risultati.count("\r\n"), 7);
    EXPECT_EQ(aperti, (QStringList{g.amb.percorso("Temp/Grd_ClassificaGen.csv"), g.amb.percorso("Temp/Punteggi_GAF_26.csv")}));
}

// The general listing's export as a spreadsheet reads it: LibreOffice takes the file apart
// into the same cells, a name with a quote and a semicolon-free apostrophe included.
TEST(Visori, TheGeneralExportIsReadBackByLibreOffice)
{
    // Needs a LibreOffice program; without one the test is skipped instead of failing.
    if (ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA"})
        g.punteggio(1, "T1", s, 9, " ", "C1", "L'ORA \"BLU\"; SPORT");
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    ASSERT_EQ(EsportaDalVisore(g, 1).size(), 1);

    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    const QString file = g.amb.percorso("Temp/Grd_ClassificaGen.csv");
    // LibreOffice reads the exported file and writes it again into the output folder, which is
    // then read back as tab-separated cells.
    const ConversioneLibreOffice conversione
        = ConvertiConLibreOffice({file}, "csv:Text - txt - csv (StarCalc):9,34,76,1", lavoro.filePath("uscita"),
                                 "CSV:59,34,1,1," + ColonneComeTesto());
    ASSERT_TRUE(conversione.ok) << conversione.registro.toStdString();
    QFile uscita(lavoro.filePath("uscita/Grd_ClassificaGen.csv"));
    ASSERT_TRUE(uscita.open(QIODevice::ReadOnly)) << conversione.registro.toStdString();
    // The header and the one row must come back as the same nine cells, the club's text included.
    EXPECT_EQ(LeggiTabellaTsv(QString::fromUtf8(uscita.readAll())),
              (QList<QStringList>{{"PRG", "TESSERA", "SOCIETA'", "GINNASTA", "NASCITA", "TOTALE", "COR", "PAR", "TRA"},
                                  {"1", "T1", "L'ORA \"BLU\"; SPORT", "ATLETA T1", "06/07/2009", "27,00", "9,00",
                                   "9,00", "9,00"}}));
}

// The viewers from the main window's ranking menu: straight in without a print password,
// through the password dialog (typed, then Enter) with one.
TEST(Visori, OpenFromTheRankingMenuWithAndWithoutThePrintPassword)
{
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA"})
        g.punteggio(1, "T1", s, 9);
    RegistraClassifiche();
    impostaIterazioniPassword(1000);
    Startup w;
    w.CaricaGaraAttiva();
    // The menu entries are enabled only with an operative competition loaded.
    ASSERT_TRUE(w.GaraOperativa());
    w.menu().AggiornaDisponibilita();
    for (const bool conPassword : {false, true}) {
        // An empty print password lets the viewer open at once; a set one puts the password dialog
        // first.
        Proc().PasswordStampa = conPassword ? HashPassword("Segreta") : QString();
        // Each menu entry is paired with the object name of the viewer it opens.
        for (const auto& [voce, visore] : {std::pair{"Mu_Classif0", "ClassifGara"}, {"Mu_Classif1", "ClassifGen"},
                                              {"Mu_Classif2", "ClassifSpe"}, {"Mu_Classif4", "ClassifRegG"},
                                              {"Mu_Classif5", "ClassifRegS"}}) {
            SCOPED_TRACE(std::string(voce) + (conPassword ? " with the password" : " without a password"));
            QStringList aperti;
            pilota::Passi passi;
            // Typing "Segreta" matches the stored hash, so Enter goes on to the viewer.
            if (conPassword)
                passi.poi([&](QDialog* d) {
                    aperti << d->objectName();
                    auto* casella = pilota::figlio<QLineEdit>(*d, "TxtPwd");
                    casella->setFocus(Qt::OtherFocusReason);
                    digita(d, "Segreta");
                    invio(d);
                });
            passi.poi([&](QDialog* d) {
                aperti << d->objectName();
                tasto(d, Qt::Key_F2);
            });
            passi.avvia();
            QAction* azione = w.menu().azione(QString::fromLatin1(voce));
            ASSERT_TRUE(azione->isEnabled());
            azione->trigger();
            EXPECT_TRUE(passi.finiti());
            // The dialogs opened, in order: the password first when one is set, then the viewer.
            const QStringList attesi = conPassword ? QStringList{"PwdPrint", visore} : QStringList{visore};
            EXPECT_EQ(aperti, attesi);
        }
    }
}

TEST(VisoreRisultati, HeaderSortsByBothButtonsEscRestoresAndTheCardMenuNamesTheRow)
{
    GaraClassifiche g;
    // Three COR scores, 9, 7.5 and 8, make each sort order distinct.
    g.punteggio(1, "T1", "COR", 9, " ", "C1");
    g.punteggio(1, "T2", "COR", 7.5, " ", "C1");
    g.punteggio(1, "T3", "COR", 8, " ", "C2");
    RegistraClassifiche();
    QList<QStringList> ordini;
    QString voce;
    dalLanciatore(0, [&](QDialog* d) {
        auto* griglia = pilota::figlio<GrigliaDati>(*d, "DataGrid1");
        const auto tessere = [&] {
            QStringList t;
            for (int r = 0; r < griglia->ConteggioRighe(); ++r)
                t << griglia->Testo(r, 7);
            return t;
        };
        ordini << tessere();
        // A left click on heading column 4 sorts by score ascending: T2 (7.5), T3 (8), T1 (9).
        clicCella(&griglia->griglia(), 0, 4);
        ordini << tessere();
        // A right click on the same heading sorts descending: T1, T3, T2.
        clicCella(&griglia->griglia(), 0, 4, Qt::RightButton);
        ordini << tessere();
        // Esc gives back the order the viewer opened with.
        tasto(d, Qt::Key_Escape);
        ordini << tessere();
        // Row 1 is T2 in the restored order, and the card menu's first entry names that athlete.
        griglia->setRow(1);
        clicCella(&griglia->griglia(), 2, 3, Qt::RightButton);
        auto* menu = pilota::figlio<QMenu>(*d, "Mp_popup");
        voce = menu->actions().constFirst()->text();
        menu->close();
    });
    EXPECT_EQ(ordini, (QList<QStringList>{{"T1", "T2", "T3"}, {"T2", "T3", "T1"}, {"T1", "T3", "T2"}, {"T1", "T2", "T3"}}));
    EXPECT_EQ(voce, "&Scheda di ATLETA T2");
}

TEST(VisoreGenerale, AnEmptyListingOffersNeitherExportNorPrint)
{
    GaraClassifiche g;
    // One specialty, short of the count the programme needs, so the listing stays empty.
    g.punteggio(1, "T1", "COR", 9, " ", "C1");   // fewer specialties than the programme counts: no ranking
    RegistraClassifiche();
    bool mostrati = true;
    QString tot;
    dalLanciatore(1, [&](QDialog* d) {
        pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
        // With nothing listed, neither the export button nor the print button may be shown.
        mostrati = pilota::figlio<QPushButton>(*d, "cmdExcel")->isVisible()
                   || pilota::figlio<QPushButton>(*d, "Command13")->isVisible();
        tot = pilota::figlio<QLabel>(*d, "lbTot")->text();
    });
    EXPECT_FALSE(mostrati);
    EXPECT_EQ(tot, "0");
}

// A programme of six specialties, realistic names and clubs: at 1024 x 768 the general ranking
// (every category, separators included) and the results show every column whole, headings and
// texts fitting, with no control cut or overlapping; on a screen 1024 pixels wide (the
// platform's configfile tests/fixtures/schermo-1024x768.json) also as they open. With
// BRELTA_FOTO both are saved as they open and at 1024 x 768.
TEST(Visori, EveryColumnOfSixSpecialtiesReadableAt1024x768)
{
    GaraClassifiche g;
    for (const char* s : {"SAL", "TRM"}) {
        const QString codice = QString::fromLatin1(s);
        // Adds two more specialties to the programme, six in all, to widen the grid.
        g.db->esegui("INSERT INTO Specialita VALUES (?, ?, 255)", {codice, QStringLiteral("Specialità ") + codice});
        g.db->esegui("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)", {codice});
    }
    const char* societa[] = {"POLISPORTIVA GINNASTICA VIRTUS", "A.S.D. GINNASTICA ROMA"};
    const char* nomi[] = {"BERNARDINI MARIA ELENA", "COLOMBO GIULIA"};
    // Each score lies between 6.0 and 9.9, since the remainder modulo 40 times 0.1 is 0.0 to 3.9.
    // Athlete 6 is flagged "X", athletes 3 and 6 go to C2, and the long club and athlete names
    // alternate.
    for (const char* s : {"COR", "PAR", "SAL", "TRA", "TRM", "VOL"})
        for (int i = 1; i <= 6; ++i)
            g.punteggio(1, QStringLiteral("1000%1").arg(i), s, 6 + (i * 7 + s[1]) % 40 * 0.1, i == 6 ? "X" : " ",
                        i % 3 ? "C1" : "C2", societa[i % 2], {}, nomi[i % 2]);
    RegistraClassifiche();
    for (const int tipo : {1, 0}) {
        const QString nome = tipo ? QStringLiteral("ClassifGen") : QStringLiteral("ClassifGara");
        QStringList colonne, controlli;
        int intestazioni = 0;
        dalLanciatore(tipo, [&](QDialog* d) {
            pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
            pilota::attendi(30);
            if (!cartellaFoto().isEmpty())
                EXPECT_TRUE(fotografa(*d, nome + "_apertura"));
            // As it opens, where the screen is as wide as the layout is made for.
            if (d->screen()->availableGeometry().width() >= 1024)
                colonne = ProblemiColonne(*d);
            // Resizes the viewer to 1024 × 768 before checking again.
            MostraAllaDimensione(*d, 1024, 768);
            colonne << ProblemiColonne(*d);
            controlli = ProblemiDisposizione(*d);
            if (tipo) {
                auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
                // Counts the columns with a width above zero: the six from PRG to TOTALE plus the
                // six specialties.
                for (int c = 0; c < griglia->Cols(); ++c)
                    intestazioni += griglia->ColWidth(c) > 0;
            }
            if (!cartellaFoto().isEmpty())
                EXPECT_TRUE(fotografa(*d, nome + "_1024x768"));
        });
        // Each problem found is one line; an empty join means every column and control passed.
        EXPECT_EQ(colonne.join(u'\n').toStdString(), "") << nome.toStdString();
        EXPECT_EQ(controlli.join(u'\n').toStdString(), "") << nome.toStdString();
        if (tipo)
            EXPECT_EQ(intestazioni, 6 + 6) << "PRG to TOTALE and the six specialties";
    }
}

// Both viewers by eye, as they open and at their minimum size, and the first page of the
// general print:
//   BRELTA_FOTO=/tmp build/tests/test_rankings --gtest_filter=Visori.Fotografia
// gives /tmp/ClassifGen.png, ClassifGen_min.png, ClassifGara.png, ClassifGara_min.png and
// ClassificaGenerale_0001.pdf (pdftoppm -png -r 60 -f 1 -l 1 ... for a picture of the page).
TEST(Visori, Fotografia)
{
    // Meant to be run by hand and looked at, so it is skipped unless a photo folder is set.
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GaraClassifiche g;
    for (const char* s : {"COR", "PAR", "TRA", "VOL"})
        for (int i = 1; i <= 12; ++i)
            g.punteggio(1, QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), s, 6 + (i * 7 + s[0]) % 40 * 0.1, " ",
                        i % 3 ? "C1" : "C2", i % 2 ? "PRO PATRIA" : "L'ORA \"BLU\"");
    stampaSuPdf(g);
    RegistraClassifiche();
    for (const int tipo : {1, 0}) {
        const QString nome = tipo ? QStringLiteral("ClassifGen") : QStringLiteral("ClassifGara");
        dalLanciatore(tipo, [&](QDialog* d) {
            pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
            FotografaVisore(*d, nome);
            // Alt+T prints the general listing on show, the print copied below.
            if (tipo)
                alt(d, 'T');
        });
    }
    // Copies the first general print beside the viewer pictures.
    QFile::copy(g.amb.percorso("Pdf/ClassificaGenerale_0001.pdf"), cartellaFoto() + "/ClassificaGenerale_0001.pdf");
}
