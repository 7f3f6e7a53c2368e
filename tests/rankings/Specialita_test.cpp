// The specialty rankings: the individual listing's places, left-out and greyed rows and texts;
// the team list's order, numbers and member texts; both print tables and document names; both
// viewers opened from the menu or the launcher and driven by their controls; both templates
// printed to the PDF printer.
#include "GaraClassifiche.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Impostazioni.h"
#include "foundations/PassiSql.h"
#include "rankings/ElencoSpecialita.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/Registrazione.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/moduli/Startup.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Fotografia.h"
#include "support/PilotaDialoghi.h"
#include "support/StampaPdfProva.h"
#include "support/TestoPdf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// A general ranking row of category "A" whose scores are stored under codes in another order
// than the viewer's: the specialty is found by its code.
RigaLetta riga(const QString& tessera, qint64 totale, double data, qint64 par, const QString& cat = "A")
{
    // Only the first two code slots are filled, with TRA in slot 0 at a fixed 1000 and PAR in slot
    // 1. A listing that took the specialty by slot instead of by the "PAR" code would give every
    // row the same 1000 and lose the order these tests check. The general total goes in punteggio
    // and decides who is left out.
    RigaLetta l;
    l.riga.categoria = cat;
    l.riga.tessera = tessera;
    l.riga.nominativo = QStringLiteral("ATLETA ") + tessera;
    l.riga.societa = QStringLiteral("L'ORA");
    l.riga.punteggio = totale;
    l.riga.data = data;
    l.codici[0] = QStringLiteral("TRA");
    l.riga.spePunt[0] = 1000;
    l.codici[1] = QStringLiteral("PAR");
    l.riga.spePunt[1] = par;
    return l;
}

// Reads cell c of each listed row, in listing order. Callers pass only columns that every row
// carries, so no bounds check is needed here.
QStringList colonna(const ElencoSpe& e, int c)
{
    QStringList v;
    for (const RigaElencoSpe& r : e.righe)
        v << r.celle[c];
    return v;
}

// Rules for category "A" and specialty "PAR", in field order: category, age direction, specialty,
// count left out, and the switch that keeps left-out rows greyed in the list. The age direction
// defaults to "G".
RegoleElencoSpe regole(int esclusi, bool podio, const QString& gv = "G")
{
    return RegoleElencoSpe{"A", gv, "PAR", esclusi, podio};
}

} // namespace

TEST(ElencoSpecialita, LeavesOutTheGeneralTopButKeepsThreeAndGreysThemOnRequest)
{
    // Totals 70..10: T7 leads the general ranking, T1 is last; T6 has the best PAR score.
    QList<RigaLetta> righe;
    // Totals rise with i, so T7 (70000) leads the general ranking and T1 (10000) is last. The PAR
    // score is i*1000, except T6, which gets 9900 and so the best PAR score.
    for (int i = 1; i <= 7; ++i)
        righe << riga(QStringLiteral("T%1").arg(i), i * 10000, 40000, i == 6 ? 9900 : i * 1000);
    // X1 beats everyone on both total and PAR but belongs to category "B". The atleti count of 7
    // and the lists below show it is neither listed nor counted.
    righe << riga("X1", 99000, 40000, 9999, "B");   // another category

    // With three left out, T7, T6 and T5 (the top three totals) go. The rest are ranked on PAR
    // 4000, 3000, 2000, 1000, giving T4..T1 with places 1..4.
    ElencoSpe e = ElencoClassificaSpe(righe, regole(3, false));
    EXPECT_EQ(e.atleti, 7);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T4", "T3", "T2", "T1"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"1", "2", "3", "4"}));

    // Greyed: T6 (best score, left out) stands first with no place, the next takes place 1.
    e = ElencoClassificaSpe(righe, regole(3, true));
    // With the greyed switch on, all seven are ordered by PAR: T6 9900, T7 7000, T5 5000, then
    // T4..T1. The three left out keep their position in the list but take no place.
    EXPECT_EQ(colonna(e, 1), (QStringList{"T6", "T7", "T5", "T4", "T3", "T2", "T1"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"", "", "", "1", "2", "3", "4"}));
    EXPECT_TRUE(e.righe[0].escluso);
    EXPECT_FALSE(e.righe[3].escluso);

    // Five athletes: only two left out; three: none; no exclusion asked: none.
    const QList<RigaLetta> cinque = righe.mid(2, 5);
    EXPECT_EQ(colonna(ElencoClassificaSpe(cinque, regole(3, false)), 1), (QStringList{"T5", "T4", "T3"}));
    // mid(4, 3) keeps T5..T7. With three athletes nobody is left out, so all three get places
    // 1..3.
    const QList<RigaLetta> tre = righe.mid(4, 3);
    EXPECT_EQ(colonna(ElencoClassificaSpe(tre, regole(3, false)), 0), (QStringList{"1", "2", "3"}));
    // An exclusion of 0 lists all seven athletes of "A"; X1 still stays out.
    EXPECT_EQ(ElencoClassificaSpe(righe, regole(0, false)).righe.size(), 7);
    // A category or specialty not chosen lists nothing.
    EXPECT_TRUE(ElencoClassificaSpe(righe, RegoleElencoSpe{"A", "G", "", 0, false}).righe.isEmpty());
    EXPECT_TRUE(ElencoClassificaSpe(righe, RegoleElencoSpe{"", "G", "PAR", 0, false}).righe.isEmpty());
}

TEST(ElencoSpecialita, TiesGoByBirthDateAndTextsShowTwoDigits)
{
    // Equal totals at the boundary: in a "G" category the younger (later date) is left out.
    const QList<RigaLetta> righe{riga("OLD", 20000, 39000, 9500), riga("YOUNG", 20000, 41000, 9000),
                                 riga("C", 10000, 40000, 0), riga("D", 9000, 40000, SenzaPunteggio),
                                 riga("E", 8000, 40000, 10000)};
    // OLD and YOUNG tie at 20000. In "G" the later date (41000) ranks first on the general
    // ranking, so YOUNG is the one left out. The rest are ranked on PAR: E 10000, OLD 9500, C 0, D
    // with no score.
    ElencoSpe g = ElencoClassificaSpe(righe, regole(1, false, "G"));
    EXPECT_EQ(colonna(g, 1), (QStringList{"E", "OLD", "C", "D"}));
    // Scores are thousandths shown with two decimals: 10000 gives "10,00". A zero score shows "
    // 0,0 " and ranks above D's missing score, which shows "  -  ".
    EXPECT_EQ(colonna(g, 5), (QStringList{"10,00", "09,50", " 0,0 ", "  -  "}));
    // Cells 2..4 are club, name and birth date, the date as dd/MM/yyyy from the stored day number
    // 39000.
    EXPECT_EQ(g.righe[1].celle.mid(2, 3), (QStringList{"L'ORA", "ATLETA OLD", "10/10/2006"}));
    // In "V" the earlier date ranks first, so OLD takes the general top spot and is left out, and
    // YOUNG is listed in its place.
    ElencoSpe v = ElencoClassificaSpe(righe, regole(1, false, "V"));
    EXPECT_EQ(colonna(v, 1), (QStringList{"E", "YOUNG", "C", "D"}));
    // Equal specialty scores: consecutive places, the younger first in "G", the older in "V".
    const QList<RigaLetta> pari{riga("P1", 1000, 39000, 9000), riga("P2", 2000, 41000, 9000)};
    // Equal PAR scores are split by birth date, not by total. P2 has the higher total, yet in "V"
    // P1, with the earlier date, comes first.
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "G")), 1), (QStringList{"P2", "P1"}));
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "V")), 1), (QStringList{"P1", "P2"}));
    // Tied scores still take consecutive places, never a shared one.
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "V")), 0), (QStringList{"1", "2"}));
    // A specialty score always shows two integer digits, a comma and two rounded decimals.
    EXPECT_EQ(TestoPunteggioSpe(9250), "09,25");
    // Category and specialty are joined with an underscore and their spaces are kept. The team
    // name at 891 works differently.
    EXPECT_EQ(NomePdfClassificaSpe("ALLIEVE A", "CORPO LIBERO"), "ALLIEVE A_CORPO LIBERO");
    // A team's total uses the same two-integer-digit form as an individual score.
    EXPECT_EQ(TestoTotaleSpeTeam(7500), "07,50");
    // A missing member score shows a dash only when the slot holds a card; an empty slot shows
    // nothing. A zero shows "0", and a real score shows one integer digit ("9,40"), unlike the
    // totals.
    EXPECT_EQ(TestoMembroSpeTeam(SenzaPunteggio, "T1"), "  -  ");
    EXPECT_EQ(TestoMembroSpeTeam(SenzaPunteggio, ""), "");
    EXPECT_EQ(TestoMembroSpeTeam(0, "T1"), "0");
    EXPECT_EQ(TestoMembroSpeTeam(9400, "T1"), "9,40");
}

TEST(StampaSpecialita, WritesTheGridRowsTopTenAndGreyedRowsWithQuotes)
{
    GaraClassifiche g;
    QList<QStringList> righe;
    // The first row is a greyed one (blank place), with quotes and apostrophes in club and name,
    // so the write must carry them through unchanged.
    righe << QStringList{"", "T0", "L'ORA \"BLU\"", "O'HARA", "06/07/2009", "09,50"};
    // Twelve more rows follow with places 1..12, so thirteen rows in all.
    for (int i = 1; i <= 12; ++i)
        righe << QStringList{QString::number(i), QStringLiteral("T%1").arg(i), "CLUB", "NOME", "", " 0,0 "};
    ErroriPasso errori;
    // With the top-ten switch off, every grid row is written (13).
    ASSERT_TRUE(ScriviStampaClassificaSpe(righe, false, "Allieve uff.", "CORPO \"LIBERO\"", errori));
    EXPECT_EQ(g.testi("SELECT count(*) FROM zClassificaSpe"), QStringList{"13"});
    // With the switch on, only the first ten grid rows are written, the greyed row among them. The
    // table holds only this second write afterwards.
    ASSERT_TRUE(ScriviStampaClassificaSpe(righe, true, "Allieve uff.", "CORPO \"LIBERO\"", errori));
    const QStringList scritte = g.testi("SELECT wCsPrg, wCsCategoria, wCsSpecialita, wCsTessera, wCsNominativo,"
                                        " wCsData, wCsSocieta, wCsPunteggio FROM zClassificaSpe ORDER BY rowid");
    ASSERT_EQ(scritte.size(), 10);   // the greyed row counts among the ten
    // wCsPrg is the place cell, with blank written as 0. The date "06/07/2009" goes back to its
    // day number 40000, and the score's comma becomes a point ("09.50"). Quotes are stored as they
    // stand.
    EXPECT_EQ(scritte[0], "0|Allieve uff.|CORPO \"LIBERO\"|T0|O'HARA|40000|L'ORA \"BLU\"|09.50");
    // The tenth row kept is place 9. An empty date is written as 0, and " 0,0 " keeps its spaces
    // as " 0.0 ".
    EXPECT_EQ(scritte[9], "9|Allieve uff.|CORPO \"LIBERO\"|T9|NOME|0|CLUB| 0.0 ");
}

TEST(ElencoSpecialitaTeam, ListsByCategoryClubTeamAndSpecialtyNumberedInOrder)
{
    GaraClassifiche g(true);
    // ClgCatCod is fixed to 'C1' for every row. Each row is one team in one specialty, with up to
    // three member cards and their scores. An empty code with -0.01 marks an unused slot.
    const QString ins = QStringLiteral("INSERT INTO ClassificaSpe (ClgGara, ClgCatCod, ClgCategoria, ClgTessera,"
                                       " ClgNominativo, ClgSocieta, ClgPunteggio, ClgSpeCod1, ClgSpePunt1, ClgSpeCod2,"
                                       " ClgSpePunt2, ClgSpeCod3, ClgSpePunt3) VALUES (?, 'C1', ?, ?, ?, ?, ?, ?, ?, ?,"
                                       " ?, ?, ?)");
    // Team B on TRAVE: M1 7.5, M2 with a zero score, and an empty third slot.
    g.db->esegui(ins, {1, "ALLIEVE", "B", "TRAVE", "ZETA", 7.5, "M1", 7.5, "M2", 0, "", -0.01});
    // Team A on TRAVE has M4 with no score (-0.01) between two real ones.
    g.db->esegui(ins, {1, "ALLIEVE", "A", "TRAVE", "ZETA", 18.4, "M3", 9.4, "M4", -0.01, "M5", 9});
    g.db->esegui(ins, {1, "ALLIEVE", "A", "CORPO", "ZETA", 10, "M3", 10, "", -0.01, "", -0.01});
    g.db->esegui(ins, {1, "JUNIOR", "A", "CORPO", "L'ORA \"BLU\"", 9, "M6", 9, "", -0.01, "", -0.01});
    // A row of competition 2, which the competition-1 listings below must leave out.
    g.db->esegui(ins, {2, "ALLIEVE", "A", "CORPO", "ALFA", 9, "M7", 9, "", -0.01, "", -0.01});
    ErroriPasso errori;
    // The last field sets how many member pairs each row carries. With 3 a row has 11 cells (five
    // fixed + 3×2); with 2 it has 9, as 749 checks.
    const QList<QStringList> tutte = ElencoClassificaSpeTeam({1, "", "", 3}, errori);
    ASSERT_EQ(tutte.size(), 4);
    // Rows go by category, club, team, then specialty: ALLIEVE ZETA A CORPO, A TRAVE, B TRAVE,
    // then JUNIOR. Numbers run 1..4 in that order. The empty third slot gives "" and "".
    EXPECT_EQ(tutte[0], (QStringList{"1", "A", "ZETA", "CORPO", "10,00", "M3", "10,00", "", "", "", ""}));
    // M4's missing score shows "  -  " because the slot holds a card; the total 18.4 shows
    // "18,40".
    EXPECT_EQ(tutte[1], (QStringList{"2", "A", "ZETA", "TRAVE", "18,40", "M3", "9,40", "M4", "  -  ", "M5", "9,00"}));
    EXPECT_EQ(tutte[2], (QStringList{"3", "B", "ZETA", "TRAVE", "07,50", "M1", "7,50", "M2", "0", "", ""}));
    EXPECT_EQ(tutte[3].mid(0, 3), (QStringList{"4", "A", "L'ORA \"BLU\""}));
    // Category and specialty match whatever their case ("allieve", "Trave"). Numbering restarts
    // from 1 within the filtered list, so team B is 2.
    const QList<QStringList> trave = ElencoClassificaSpeTeam({1, "allieve", "Trave", 2}, errori);
    ASSERT_EQ(trave.size(), 2);
    EXPECT_EQ(trave[1].mid(0, 2), (QStringList{"2", "B"}));
    EXPECT_EQ(trave[1].size(), 9);
    // JUNIOR has no TRAVE row, so the listing is empty, and no error is raised.
    EXPECT_TRUE(ElencoClassificaSpeTeam({1, "JUNIOR", "TRAVE", 3}, errori).isEmpty());
    EXPECT_TRUE(errori.vuoto());
}

TEST(VisoreSpecialita, OpensFromTheMenuListsLeavesOutSortsAndKeepsTopTen)
{
    GaraClassifiche g;
    // The program leaves out one athlete per category. The parameters are loaded after this
    // UPDATE.
    g.db->esegui("UPDATE Programma SET ProSpeAtlEscl = 1");
    CaricaParametriProgramma("GAF");
    // T1 leads the general ranking; in PAR T2 is best.
    for (const char* s : {"COR", "PAR", "TRA"}) {
        // T1 scores 9.5 in every specialty (total 28.5) and leads C1. T2 totals 25.9 but has the
        // best PAR, 9.9. T3 totals 21 and T4 totals 12, with PAR 0 under the "0" flag. T9 is in
        // C2.
        g.punteggio(1, "T1", s, 9.5, " ", "C1");
        g.punteggio(1, "T2", s, QByteArray(s) == "PAR" ? 9.9 : 8, " ", "C1", "L'ORA \"BLU\"", QString(), "O'HARA");
        g.punteggio(1, "T3", s, 7, " ", "C1");
        g.punteggio(1, "T4", s, QByteArray(s) == "PAR" ? 0 : 6, "0", "C1");
        g.punteggio(1, "T9", s, 7, " ", "C2");
    }
    RegistraClassifiche();
    // The top-ten switch starts on. Clicking chkTopTen in the third step writes "0" back.
    ScriviImpostazione(Impostazioni::TopTenAbilitato, "1");
    Startup w;
    w.CaricaGaraAttiva();
    // Availability is refreshed after loading the active competition, so the Mu_Classif2 entry can
    // be enabled.
    w.menu().AggiornaDisponibilita();
    QAction* voce = w.menu().azione("Mu_Classif2");
    ASSERT_TRUE(voce->isEnabled());
    QString nome, tot, correzione;
    QStringList tessere, posti, punti, podio, perNome, dopoCorrezione;
    bool stampaVisibile = true;
    bool topTen = false;
    QColor colore;
    // Each poi step handles the next dialog that opens, in order: the viewer, the correction
    // dialog, the viewer again, then its closing.
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             nome = d->objectName();
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             // The print button is read before any choice and stays hidden until a category and a
             // specialty are both picked (794).
             stampaVisibile = pilota::figlio<QPushButton>(*d, "Command13")->isVisible();
             topTen = pilota::figlio<QCheckBox>(*d, "chkTopTen")->isChecked();
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "cmdCateg0")->isVisible());
             // A category alone lists nothing.
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
             EXPECT_TRUE(pilota::figlio<QLabel>(*d, "lbTot")->text().isEmpty());
             // The second specialty button picks PAR. lbTot then counts the four C1 athletes (T9
             // is in C2).
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             tot = pilota::figlio<QLabel>(*d, "lbTot")->text();
             // T1, the general leader, is left out. T2, T3 and T4 follow on PAR 9.90, 7.00 and 0
             // (" 0,0 ").
             tessere = colonna(griglia, 1);
             posti = colonna(griglia, 0);
             punti = colonna(griglia, 5);
             EXPECT_TRUE(pilota::figlio<QPushButton>(*d, "Command13")->isVisible());
             // Check1 keeps the left-out rows greyed. By PAR, T1 (9.5) comes second with no place:
             // places "1", "", "2", "3".
             pilota::figlio<QCheckBox>(*d, "Check1")->click();
             podio = colonna(griglia, 0);
             // Row 2 is T1, the greyed row, painted in the left-out colour.
             EXPECT_EQ(griglia->CellBackColor(2, 2), ColoreDaValore(ColoreEsclusoSpe));
             // The specialty score column is drawn bold.
             EXPECT_TRUE(griglia->CellFontBold(1, 5));
             // A double click on the best score opens the correction.
             QTimer::singleShot(0, griglia, [griglia] { clicCella(griglia, 1, 5, Qt::LeftButton, true); });
         })
        .poi([&](QDialog* a) {
            // Escape closes the correction dialog without saving, so the corrected cell keeps the
            // default foreground (826).
            correzione = a->objectName();
            tasto(a, Qt::Key_Escape);
        })
        .poi([&](QDialog* d) {
            auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
            colore = griglia->CellForeColor(1, 5);
            // Unchecking the box is what turns the stored top-ten setting to "0".
            pilota::figlio<QCheckBox>(*d, "chkTopTen")->click();
            // An ascending text sort on column 3 puts T2's name "O'HARA" after every "ATLETA …"
            // name.
            griglia->Ordina(3, TipoOrdinamento::TestoCrescente);
            perNome = colonna(griglia, 3);
        })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    // The steps are armed before the trigger because the menu entry opens the viewer modally.
    // trigger() returns only after F2 has closed it.
    passi.avvia();
    voce->trigger();
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(nome, "ClassifSpe");
    EXPECT_FALSE(stampaVisibile);
    EXPECT_TRUE(topTen);
    EXPECT_EQ(tot, "4");
    EXPECT_EQ(tessere, (QStringList{"T2", "T3", "T4"}));
    EXPECT_EQ(posti, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(punti, (QStringList{"09,90", "07,00", " 0,0 "}));
    EXPECT_EQ(podio, (QStringList{"1", "", "2", "3"}));
    EXPECT_EQ(correzione, "AggPunti");
    EXPECT_EQ(colore, QColor());
    EXPECT_EQ(perNome, (QStringList{"ATLETA T1", "ATLETA T3", "ATLETA T4", "O'HARA"}));
    EXPECT_EQ(LeggiImpostazione(Impostazioni::TopTenAbilitato), "0");
    // On closing, the viewer keeps the chosen specialty as its text.
    EXPECT_EQ(Proc().SpecialitaScelta, "Specialità PAR");
}

TEST(VisoreSpecialita, PreselectsByNameAndWritesNothingAtOpening)
{
    GaraClassifiche g;
    // A single C2 athlete with COR and PAR scores is enough for the viewer to have a category to
    // show.
    for (const char* s : {"COR", "PAR"})
        g.punteggio(1, "T1", s, 9, " ", "C2");
    RegistraClassifiche();
    // "2" is stored; the box opens checked and the stored value is still "2" afterwards, so
    // opening writes nothing back.
    ScriviImpostazione(Impostazioni::TopTenAbilitato, "2");
    // The remembered category by name (another screen's position), the specialty unknown here.
    Proc().CategoriaScelta = "junior";
    Proc().IndiceCategoriaScelta = 5;
    // A specialty name the viewer does not have leaves lbSpec hidden.
    Proc().SpecialitaScelta = "NESSUNA";
    Proc().IndiceSpecialitaScelta = 1;
    QString categoria;
    bool specialita = true;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             categoria = pilota::figlio<QLabel>(*d, "lbCateg")->text();
             specialita = pilota::figlio<QLabel>(*d, "lbSpec")->isVisible();
             EXPECT_TRUE(pilota::figlio<QCheckBox>(*d, "chkTopTen")->isChecked());
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    // The launcher opens the specialty viewer for plIndexCl 2.
    Ingressi().PwdPrint.plIndexCl = 2;
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(categoria, "JUNIOR");
    EXPECT_FALSE(specialita);
    EXPECT_EQ(Proc().IndiceCategoriaScelta, 1);
    EXPECT_EQ(LeggiImpostazione(Impostazioni::TopTenAbilitato), "2");
}

TEST(StampaSpecialitaTeam, WritesTheCompetitionsRowsWithNamesTextsAndEachCategorysLabel)
{
    GaraClassifiche g(true);
    g.iscritto(1, "M1", "C1", 1, 40000, "A");
    g.iscritto(1, "M2", "C1", 1, 40000, "A");
    g.iscritto(1, "M3", "C2", 2, 40000, "A");
    // The doubled quote in the SQL literal stores one apostrophe, so M1's name carries both an
    // apostrophe and double quotes into the print rows.
    g.db->esegui("UPDATE Atleta_SQD_26 SET AtlDescrizione = 'O''HARA \"ANNA\"' WHERE AtlCodice = 'M1'");
    const QString ins = QStringLiteral("INSERT INTO ClassificaSpe (ClgGara, ClgCatCod, ClgCategoria, ClgTessera,"
                                       " ClgNominativo, ClgSocieta, ClgPunteggio, ClgSpeCod1, ClgSpePunt1, ClgSpeCod2,"
                                       " ClgSpePunt2, ClgSpeCod3, ClgSpePunt3) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    g.db->esegui(ins, {1, "C2", "JUNIOR", "CORPO", "L'ORA", 9, "M3", 9, "", -0.01, "", -0.01});
    // The third slot holds a code, XX9, with no score. With three member pairs it prints an empty
    // name and a dash; with two it is not written at all (890).
    g.db->esegui(ins, {1, "C1", "ALLIEVE", "TRAVE", "PRO PATRIA", 7.5, "M1", 7.5, "M2", 0, "XX9", -0.01});
    g.db->esegui(ins, {1, "C1", "ALLIEVE", "CORPO", "PRO PATRIA", 10, "M2", 10, "", -0.01, "", -0.01});
    // A competition-2 row that neither print may contain.
    g.db->esegui(ins, {2, "C1", "ALLIEVE", "CORPO", "ALTRA GARA", 1, "M1", 1, "", -0.01, "", -0.01});
    // A label function given to the print: ALLIEVE gets its official text, and every other
    // category prints under its own name.
    const auto etichetta = [](const QString& c) { return c == "ALLIEVE" ? QString("Allieve uff.") : c; };
    const QString lettura = "SELECT zClCategoria, zClSpecialita, zClSocieta, zClTeam, zClPunteggio, zClSpeNom1,"
                            " zClSpePunt1, zClSpeNom2, zClSpePunt2, zClSpeNom3, zClSpePunt3 FROM zClassificaSpeTeam"
                            " ORDER BY rowid";
    ErroriPasso errori;
    // "TUTTE": only the active competition's rows, each under its own category's label, by
    // category code, specialty, club and team.
    ASSERT_TRUE(ScriviStampaSpeTeam({1, "", "", 3}, g.suffisso, etichetta, errori));
    EXPECT_EQ(g.testi(lettura),
              (QStringList{"Allieve uff.|CORPO|PRO PATRIA|A|10,00|ATLETA M2|10,00||||",
                           "Allieve uff.|TRAVE|PRO PATRIA|A|07,50|O'HARA \"ANNA\"|7,50|ATLETA M2| 0,0||  -",
                           "JUNIOR|CORPO|L'ORA|A|09,00|ATLETA M3|9,00||||"}));
    // The table holds only the one TRAVE row afterwards, so each print write replaces what the
    // previous one left.
    ASSERT_TRUE(ScriviStampaSpeTeam({1, "ALLIEVE", "Trave", 2}, g.suffisso, etichetta, errori));
    EXPECT_EQ(g.testi(lettura), QStringList{"Allieve uff.|TRAVE|PRO PATRIA|A|07,50|O'HARA \"ANNA\"|7,50|ATLETA M2| 0,0||"});
    // Spaces in category and specialty become underscores after the "ElencoTeam" prefix and the
    // number.
    EXPECT_EQ(NomePdfElencoTeam(2, "ALLIEVE A", "CORPO LIBERO"), "ElencoTeam2_ALLIEVE_A_CORPO_LIBERO");
    // A blank category and a blank specialty add nothing to the name.
    EXPECT_EQ(NomePdfElencoTeam(2, "", " "), "ElencoTeam2");
}

TEST(VisoreSpecialitaTeam, OpensFromTheMenuFiltersShowsNamesAndCorrects)
{
    GaraClassifiche g(true);
    g.iscritto(1, "M1", "C1", 1, 40000, "A");
    g.iscritto(1, "M2", "C1", 1, 40000, "A");
    g.iscritto(1, "M3", "C2", 2, 40000, "A");
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "M1", s, 9, " ", "C1", "PRO PATRIA", "A", "ATLETA M1");
        g.punteggio(1, "M2", s, 8, " ", "C1", "PRO PATRIA", "A", "ATLETA M2");
        g.punteggio(1, "M3", s, 7, " ", "C2", "L'ORA \"BLU\"", "A", "ATLETA M3");
    }
    RegistraClassifiche();
    Startup w;
    w.CaricaGaraAttiva();
    w.menu().AggiornaDisponibilita();
    QAction* voce = w.menu().azione("Mu_Classif2");
    ASSERT_TRUE(voce->isEnabled());
    // Index 0 for both leaves nothing preselected, so the first click on cmdCateg0 lists all
    // categories.
    Proc().IndiceCategoriaScelta = 0;
    Proc().IndiceSpecialitaScelta = 0;
    QString nome, premuto, rilasciato, correzione;
    QStringList conti, societa, specialita, membri;
    bool esportaPrima = true;
    QColor colore;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             nome = d->objectName();
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             auto* tot = pilota::figlio<QLabel>(*d, "lbTot");
             // The export button is read before any listing is shown.
             esportaPrima = pilota::figlio<QPushButton>(*d, "cmdExcel")->isVisible();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
             // All categories list 6 rows: two teams × three specialties. C1 gives 3, and PAR
             // within C1 gives 1.
             conti << tot->text();
             societa = colonna(griglia, 2);
             specialita = colonna(griglia, 3);
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
             conti << tot->text();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             conti << tot->text();
             // Columns 5..8 of the first row hold the member pairs, best score first: M1 9,00,
             // then M2 8,00.
             membri = griglia->isVisible() ? QStringList{griglia->TextMatrix(1, 5), griglia->TextMatrix(1, 6),
                                                         griglia->TextMatrix(1, 7), griglia->TextMatrix(1, 8)}
                                           : QStringList{};
             // The member's name while the left button is down on the score.
             auto* lbNome = pilota::figlio<QLabel>(*d, "lbNome");
             // ColPos and RowPos are in twips; the offsets put the press a little inside the cell
             // of column 6, row 1, before converting to pixels.
             const QPointF p(PixelDaTwips(griglia->ColPos(6) + 100), PixelDaTwips(griglia->RowPos(1) + 60));
             QWidget* v = griglia->viewport();
             QMouseEvent giu(QEvent::MouseButtonPress, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
             // While the button is down, lbNome shows the member's name. The release at 945 hides
             // it again.
             QApplication::sendEvent(v, &giu);
             premuto = lbNome->isVisible() ? lbNome->text() : QString();
             QMouseEvent su(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
             QApplication::sendEvent(v, &su);
             rilasciato = lbNome->isVisible() ? lbNome->text() : QString("nascosto");
             // The double click is queued so this step returns first; the click then opens the
             // correction dialog, AggPunti.
             QTimer::singleShot(0, griglia, [griglia] { clicCella(griglia, 1, 6, Qt::LeftButton, true); });
         })
        .poi([&](QDialog* a) {
            correzione = a->objectName();
            tasto(a, Qt::Key_Escape);
        })
        .poi([&](QDialog* d) {
            colore = pilota::figlio<Griglia>(*d, "FlxGrid1")->CellForeColor(1, 6);
            tasto(d, Qt::Key_F2);
        });
    passi.avvia();
    voce->trigger();
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(nome, "ClassifSpeTeam");
    // The six team-specialty rows are still there after the viewer has closed.
    EXPECT_EQ(g.testi("SELECT count(*) FROM ClassificaSpe"), QStringList{"6"});
    EXPECT_FALSE(esportaPrima);
    EXPECT_EQ(conti, (QStringList{"6", "3", "1"}));
    EXPECT_EQ(societa, (QStringList{"PRO PATRIA", "PRO PATRIA", "PRO PATRIA", "L'ORA \"BLU\"", "L'ORA \"BLU\"", "L'ORA \"BLU\""}));
    EXPECT_EQ(specialita, (QStringList{"Specialità COR", "Specialità PAR", "Specialità TRA", "Specialità COR", "Specialità PAR",
                                       "Specialità TRA"}));
    EXPECT_EQ(membri, (QStringList{"M1", "9,00", "M2", "8,00"}));
    EXPECT_EQ(premuto, "ATLETA M1");
    EXPECT_EQ(rilasciato, "nascosto");
    EXPECT_EQ(correzione, "AggPunti");
    EXPECT_EQ(colore, QColor());
}

TEST(StampaSpecialita, PrintsTheGridAsShownToThePdfPrinter)
{
    GaraClassifiche g;
    g.db->esegui("UPDATE Programma SET ProSpeAtlEscl = 1");
    // The official description of C1 becomes the category text in the print and in the PDF header.
    g.db->esegui("UPDATE Categoria SET CatDescrUff = 'Allieve regionale' WHERE CatCodice = 'C1'");
    CaricaParametriProgramma("GAF");
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "T1", s, 9.5, " ", "C1");
        g.punteggio(1, "T2", s, QByteArray(s) == "PAR" ? 9.9 : 8, " ", "C1", "L'ORA \"BLU\"", QString(), "O'HARA");
        g.punteggio(1, "T3", s, 7, " ", "C1");
        // T4's PAR zero comes under flag "X" and prints as "  -  ", unlike the "0" flag in the
        // earlier test.
        g.punteggio(1, "T4", s, QByteArray(s) == "PAR" ? 0 : 6, QByteArray(s) == "PAR" ? "X" : " ", "C1");
    }
    // The PDF printer is set up with the ClassificaSpe.rep template before the viewer opens.
    StampaSuPdfProva(g.amb, {"ClassificaSpe.rep"});
    RegistraClassifiche();
    // Category and specialty are preselected by name and index, so the viewer opens already
    // listing ALLIEVE on PAR.
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    Proc().SpecialitaScelta = "Specialità PAR";
    Proc().IndiceSpecialitaScelta = 2;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             pilota::figlio<QCheckBox>(*d, "Check1")->click();
             // A click on the column 3 header sorts by name before printing, so the print must
             // follow the grid as shown.
             clicCella(griglia, 0, 3);   // by name
             alt(d, 'T');
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    Ingressi().PwdPrint.plIndexCl = 2;
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    EXPECT_TRUE(passi.finiti());
    // The rows come in name order. wCsPrg is the place shown, with 0 for T1, which is left out:
    // ATLETA T1, T3, T4, then O'HARA (T2, place 1).
    EXPECT_EQ(g.testi("SELECT wCsPrg, wCsCategoria, wCsTessera, wCsPunteggio FROM zClassificaSpe ORDER BY rowid"),
              (QStringList{"0|Allieve regionale|T1|09.50", "2|Allieve regionale|T3|07.00",
                           "3|Allieve regionale|T4|  -  ", "1|Allieve regionale|T2|09.90"}));
    // The PDF is named category_specialty, keeping the space and the accented letter.
    const QString pdf = g.amb.percorso("Pdf/ALLIEVE_Specialità PAR.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* parte : {"Categoria Allieve regionale - Specialità PAR", "O'HARA", "L'ORA \"BLU\"", "09.90",
                              "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(parte))) << parte;
    // The names in grid order; the left-out T1 prints without a place.
    EXPECT_LT(testo.indexOf("ATLETA T1"), testo.indexOf("ATLETA T4"));
    EXPECT_LT(testo.indexOf("ATLETA T4"), testo.indexOf("O'HARA"));
    // No line of text starts with a lone 0, so the left-out row's stored 0 place never prints.
    EXPECT_FALSE(testo.contains(QRegularExpression("(^|\\n)0\\s")));
}

TEST(StampaSpecialitaTeam, PrintsEveryCategoryUnderItsOwnLabelToThePdfPrinter)
{
    GaraClassifiche g(true);
    g.db->esegui("UPDATE Categoria SET CatDescrUff = 'Allieve regionale' WHERE CatCodice = 'C1'");
    for (const char* m : {"M1", "M2", "M4"})
        g.iscritto(1, m, "C1", 1, 40000, "A");
    g.iscritto(1, "M3", "C2", 2, 40000, "A");
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "M1", s, 9, " ", "C1", "PRO PATRIA", "A", "ATLETA M1");
        // M2's zero comes under flag "0" and M4's under "X". Both names must still appear in the
        // team print.
        g.punteggio(1, "M2", s, 0, "0", "C1", "PRO PATRIA", "A", "ATLETA M2");
        g.punteggio(1, "M4", s, 0, "X", "C1", "PRO PATRIA", "A", "ATLETA M4");
        g.punteggio(1, "M3", s, 7, " ", "C2", "L'ORA \"BLU\"", "A", "ATLETA M3");
    }
    StampaSuPdfProva(g.amb, {"ElencoTeam.rep"});
    RegistraClassifiche();
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             // Picking one category and then all of them before printing checks that the print
             // covers every category.
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg0"));
             alt(d, 'T');
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    Ingressi().PwdPrint.plIndexCl = 2;
    MostraForm(NomiForm::LanciaClassifica, nullptr);
    EXPECT_TRUE(passi.finiti());
    // Each category keeps its own label: C1's official text, and JUNIOR with no official text
    // changed.
    EXPECT_EQ(g.testi("SELECT DISTINCT zClCategoria FROM zClassificaSpeTeam ORDER BY rowid"),
              (QStringList{"Allieve regionale", "JUNIOR"}));
    // With all categories, the file name has no category part; compare the ALLIEVE name at 1117.
    const QString pdf = g.amb.percorso("Pdf/ElencoTeam1.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* parte : {"SPECIALITA' PER TEAM - 2026 - Artistica (1.2)", "Categoria Allieve regionale",
                              "Categoria JUNIOR", "Specialità COR", "ATLETA M1", "ATLETA M2", "ATLETA M4", "ATLETA M3",
                              "L'ORA \"BLU\"", "9,00", "0,0", "-", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(parte))) << parte;
}

TEST(VisoriSpecialita, ExportsWriteTheListingOnShowByteForByte)
{
    GaraClassifiche g(true);
    g.iscritto(1, "M1", "C1", 1, 40000, "A");
    // M2 has only zero scores, so its total exports as "00,00" and its member score as "0".
    g.iscritto(1, "M2", "C1", 2, 40000, "A");
    for (const char* s : {"COR", "PAR", "TRA"}) {
        g.punteggio(1, "M1", s, 9, " ", "C1", "L'ORA \"BLU\"", "A", "ATLETA M1");
        g.punteggio(1, "M2", s, 0, "0", "C1", "PRO PATRIA", "A", "ATLETA M2");
    }
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    Proc().SpecialitaScelta = "Specialità COR";
    Proc().IndiceSpecialitaScelta = 1;
    // The export returns the path of each file it wrote: here a single CSV.
    EXPECT_EQ(EsportaDalVisore(g, 2), QStringList{g.amb.percorso("Temp/Grd_ClassificaSpe.csv")});
    QFile f(g.amb.percorso("Temp/Grd_ClassificaSpe.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The member cards' columns have no width and stay out.
    EXPECT_EQ(f.readAll(), QByteArray("PRG;TEAM;SOCIETA';SPECIALITA';TOTALE;PT.1;PT.2;PT.3;PT.4;\r\n"
                                      "1;A;\"L'ORA \"\"BLU\"\"\";Specialit\xe0 COR;09,00;9,00;;;;\r\n"
                                      "2;A;PRO PATRIA;Specialit\xe0 COR;00,00;0;;;;\r\n"));
}

// Both viewers by eye, as they open and at their minimum size, and the first page of each print:
//   BRELTA_FOTO=/tmp build/tests/test_rankings --gtest_filter=VisoriSpecialita.Fotografia
// gives /tmp/ClassifSpe.png, ClassifSpe_min.png, ClassifSpeTeam.png, ClassifSpeTeam_min.png,
// ClassificaSpe.pdf and ElencoTeam.pdf (pdftoppm -png -r 60 -f 1 -l 1 ... for a picture of a page).
TEST(VisoriSpecialita, Fotografia)
{
    // Pictures are taken only when a destination folder is given in the environment.
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    for (const bool squadre : {false, true}) {
        GaraClassifiche g(squadre);
        for (int i = 1; i <= 12; ++i) {
            // Two-digit cards (T01..T12) keep text order the same as number order.
            const QString t = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString cat = i % 3 ? "C1" : "C2";
            const QString soc = i % 2 ? "PRO PATRIA" : "L'ORA \"BLU\"";
            if (squadre)
                g.iscritto(1, t, cat, i % 2 ? 1 : 2, 40000, i % 4 < 2 ? "A" : "B");
            for (const char* s : {"COR", "PAR", "TRA", "VOL"})
                g.punteggio(1, t, s, 6 + (i * 7 + s[0]) % 40 * 0.1, " ", cat, soc, squadre ? (i % 4 < 2 ? "A" : "B") : "");
        }
        StampaSuPdfProva(g.amb, {"ClassificaSpe.rep", "ElencoTeam.rep"});
        RegistraClassifiche();
        const QString nome = squadre ? QStringLiteral("ClassifSpeTeam") : QStringLiteral("ClassifSpe");
        Proc().CategoriaScelta = "ALLIEVE";
        Proc().IndiceCategoriaScelta = 1;
        // The team viewer opens with no specialty; the individual one opens on COR.
        Proc().SpecialitaScelta = squadre ? "" : "Specialità COR";
        Proc().IndiceSpecialitaScelta = squadre ? 0 : 1;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
                 if (!squadre)
                     pilota::figlio<QCheckBox>(*d, "Check1")->click();
                 FotografaVisore(*d, nome);
                 alt(d, 'T');
             })
            .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
        passi.avvia();
        Ingressi().PwdPrint.plIndexCl = 2;
        MostraForm(NomiForm::LanciaClassifica, nullptr);
        EXPECT_TRUE(passi.finiti());
        const QString pdf = squadre ? QStringLiteral("ElencoTeam1_ALLIEVE.pdf") : QStringLiteral("ALLIEVE_Specialità COR.pdf");
        // QFile::copy does not overwrite, so an earlier copy is removed first.
        QFile::remove(cartellaFoto() + (squadre ? "/ElencoTeam.pdf" : "/ClassificaSpe.pdf"));
        EXPECT_TRUE(QFile::copy(g.amb.percorso("Pdf/" + pdf), cartellaFoto() + (squadre ? "/ElencoTeam.pdf" : "/ClassificaSpe.pdf")));
    }
}

namespace {

// Types a new score into the correction dialog and saves it with Enter.
void correggiCon(QDialog* d, const QString& punti)
{
    // Focus and select-all make the typed digits replace the old score instead of adding to it.
    auto* casella = pilota::figlio<QLineEdit>(*d, "TxtP");
    casella->setFocus();
    casella->selectAll();
    digita(d, punti);
    invio(d);
    // The step waits for the dialog to close, so the next step sees the viewer with the saved
    // score.
    pilota::attendiChiusura(d);
}

} // namespace

TEST(VisoriSpecialita, SavedCorrectionsListAgainWithRebuiltTotalsOnBothViewers)
{
    for (const bool squadre : {false, true}) {
        SCOPED_TRACE(squadre ? "team" : "individual");
        GaraClassifiche g(squadre);
        for (const char* m : {"M1", "M2"})
            if (squadre)
                g.iscritto(1, m, "C1", 1, 40000, "A");
        for (const char* s : {"COR", "PAR", "TRA"})
            for (const auto& [m, v] : {std::pair{"M1", 9.0}, {"M2", 8.0}}) {
                g.punteggio(1, m, s, v, " ", "C1", "PRO PATRIA", squadre ? "A" : "", QStringLiteral("ATLETA ") + m);
                // Each stored score row is also copied, column for column, into wPunteggi.
                g.db->esegui("INSERT INTO wPunteggi SELECT * FROM Punteggi_" + g.suffisso
                                 + " WHERE WpnTessera = ? AND WpnSpeCod = ?",
                             {QString::fromLatin1(m), QString::fromLatin1(s)});
            }
        // The 0..10 range lets the typed 5 be accepted.
        g.db->esegui("UPDATE Programma SET ProPunteggioMin = 0, ProPunteggioMax = 10");
        RegistraClassifiche();
        Proc().CategoriaScelta = "ALLIEVE";
        Proc().IndiceCategoriaScelta = 1;
        Proc().SpecialitaScelta = "Specialità PAR";
        Proc().IndiceSpecialitaScelta = 2;
        // The individual score column, or the first member's.
        const int c = squadre ? 6 : 5;
        QStringList prima, dopo;
        QString tooltip;
        Griglia* griglia = nullptr;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
                 griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
                 for (int col : {1, 4, c})
                     prima << griglia->TextMatrix(1, col);
                 // The move goes over row 2, so the tooltip names M2 in the individual view. The
                 // team view shows none.
                 const QPointF punto(PixelDaTwips(griglia->ColPos(c) + 100), PixelDaTwips(griglia->RowPos(2) + 60));
                 QMouseEvent muovi(QEvent::MouseMove, punto, griglia->viewport()->mapToGlobal(punto), Qt::NoButton,
                                   Qt::NoButton, Qt::NoModifier);
                 QApplication::sendEvent(griglia->viewport(), &muovi);
                 tooltip = griglia->ToolTipText();
                 // The double click is on row 1, M1's PAR score, which the correction lowers from
                 // 9 to 5.
                 QTimer::singleShot(0, griglia, [&] { clicCella(griglia, 1, c, Qt::LeftButton, true); });
             })
            .poi([](QDialog* d) { correggiCon(d, "5"); })
            .poi([&](QDialog* d) {
                // Every row is read again after saving. Individually, M1 (5,00) drops below M2
                // (8,00). The team total falls from 17,00 to 13,00, and M2's 8,00 becomes the
                // first member.
                for (int r = 1; r < griglia->Rows(); ++r)
                    for (int col : {1, 4, c})
                        dopo << griglia->TextMatrix(r, col);
                tasto(d, Qt::Key_F2);
            });
        passi.avvia();
        Ingressi().PwdPrint.plIndexCl = 2;
        MostraForm(NomiForm::LanciaClassifica, nullptr);
        EXPECT_TRUE(passi.finiti());
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty()) << g.amb.dialoghi.ultimo().testo.toStdString();
        EXPECT_EQ(g.testi("SELECT WpnPunteggio FROM Punteggi_" + g.suffisso + " WHERE WpnTessera = 'M1' AND WpnSpeCod = 'PAR'"),
                  QStringList{"5"});
        if (squadre) {
            EXPECT_EQ(prima, (QStringList{"A", "17,00", "9,00"}));
            EXPECT_EQ(dopo, (QStringList{"A", "13,00", "8,00"}));   // members best first again
            EXPECT_TRUE(tooltip.isEmpty());
        } else {
            EXPECT_EQ(prima, (QStringList{"M1", "06/07/2009", "09,00"}));
            EXPECT_EQ(dopo, (QStringList{"M2", "06/07/2009", "08,00", "M1", "06/07/2009", "05,00"}));
            EXPECT_EQ(tooltip, "Doppio-Click per modificare i Punti di: '\tATLETA M2'");
        }
    }
}

TEST(VisoriSpecialita, HeaderSortsWithBothButtonsAndTheMemberCardMenu)
{
    for (const bool squadre : {false, true}) {
        SCOPED_TRACE(squadre ? "team" : "individual");
        GaraClassifiche g(squadre);
        for (const char* m : {"M1", "M2", "M3"})
            if (squadre)
                g.iscritto(1, m, "C1", 1, 40000, QByteArray(m) == "M3" ? "B" : "A");
        for (const char* s : {"COR", "PAR", "TRA"})
            for (const auto& [m, v] : {std::pair{"M1", 9.0}, {"M2", 8.0}, {"M3", 7.0}})
                g.punteggio(1, m, s, v, " ", "C1", "PRO PATRIA", squadre ? (QByteArray(m) == "M3" ? "B" : "A") : "",
                            QStringLiteral("ATLETA ") + m);
        RegistraClassifiche();
        Proc().CategoriaScelta = "ALLIEVE";
        Proc().IndiceCategoriaScelta = 1;
        Proc().SpecialitaScelta = "Specialità PAR";
        Proc().IndiceSpecialitaScelta = 2;
        QList<QStringList> ordini;
        QString menu;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
                 auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
                 // A right click on the header sorts descending (places 3, 2, 1) and a left click
                 // ascending (1, 2, 3).
                 clicCella(griglia, 0, 0, Qt::RightButton);
                 ordini << colonna(griglia, 0);
                 clicCella(griglia, 0, 0, Qt::LeftButton);
                 ordini << colonna(griglia, 0);
                 // The sorted column is compared as text: the name in the individual view, or the
                 // team total (A: 9 + 8 = "17,00", B: "07,00").
                 const int testo = squadre ? 4 : 3;   // the total, the name: as text
                 clicCella(griglia, 0, testo, Qt::RightButton);
                 ordini << colonna(griglia, testo);
                 if (squadre) {
                     // A right click on a member's score opens the popup, whose first entry names
                     // that member's card. It is hidden so the closing step reaches the viewer.
                     clicCella(griglia, 1, 6, Qt::RightButton);
                     menu = pilota::figlio<QMenu>(*d, "Mp_popup")->actions().constFirst()->text();
                     pilota::figlio<QMenu>(*d, "Mp_popup")->hide();
                 }
             })
            .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
        passi.avvia();
        Ingressi().PwdPrint.plIndexCl = 2;
        MostraForm(NomiForm::LanciaClassifica, nullptr);
        EXPECT_TRUE(passi.finiti());
        if (squadre) {
            EXPECT_EQ(ordini, (QList<QStringList>{{"2", "1"}, {"1", "2"}, {"17,00", "07,00"}}));
            EXPECT_EQ(menu, "&Scheda di ATLETA M1");
        } else {
            EXPECT_EQ(ordini, (QList<QStringList>{{"3", "2", "1"}, {"1", "2", "3"}, {"ATLETA M3", "ATLETA M2", "ATLETA M1"}}));
        }
    }
}
