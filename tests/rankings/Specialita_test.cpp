// The specialty rankings without a widget: the individual listing's places, left-out and
// greyed rows, texts; the team list's order, numbers and member texts; the individual print
// table and document names.
#include "GaraClassifiche.h"
#include "foundations/PassiSql.h"
#include "rankings/ElencoSpecialita.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// A general ranking row of category "A" whose scores are stored under codes in another order
// than the viewer's: the specialty is found by its code.
RigaLetta riga(const QString& tessera, qint64 totale, double data, qint64 par, const QString& cat = "A")
{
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

QStringList colonna(const ElencoSpe& e, int c)
{
    QStringList v;
    for (const RigaElencoSpe& r : e.righe)
        v << r.celle[c];
    return v;
}

RegoleElencoSpe regole(int esclusi, bool podio, const QString& gv = "G")
{
    return RegoleElencoSpe{"A", gv, "PAR", esclusi, podio};
}

} // namespace

TEST(ElencoSpecialita, LeavesOutTheGeneralTopButKeepsThreeAndGreysThemOnRequest)
{
    // Totals 70..10: T7 leads the general ranking, T1 is last; T6 has the best PAR score.
    QList<RigaLetta> righe;
    for (int i = 1; i <= 7; ++i)
        righe << riga(QStringLiteral("T%1").arg(i), i * 10000, 40000, i == 6 ? 9900 : i * 1000);
    righe << riga("X1", 99000, 40000, 9999, "B");   // another category

    ElencoSpe e = ElencoClassificaSpe(righe, regole(3, false));
    EXPECT_EQ(e.atleti, 7);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T4", "T3", "T2", "T1"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"1", "2", "3", "4"}));

    // Greyed: T6 (best score, left out) stands first with no place, the next takes place 1.
    e = ElencoClassificaSpe(righe, regole(3, true));
    EXPECT_EQ(colonna(e, 1), (QStringList{"T6", "T7", "T5", "T4", "T3", "T2", "T1"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"", "", "", "1", "2", "3", "4"}));
    EXPECT_TRUE(e.righe[0].escluso);
    EXPECT_FALSE(e.righe[3].escluso);

    // Five athletes: only two left out; three: none; no exclusion asked: none.
    const QList<RigaLetta> cinque = righe.mid(2, 5);
    EXPECT_EQ(colonna(ElencoClassificaSpe(cinque, regole(3, false)), 1), (QStringList{"T5", "T4", "T3"}));
    const QList<RigaLetta> tre = righe.mid(4, 3);
    EXPECT_EQ(colonna(ElencoClassificaSpe(tre, regole(3, false)), 0), (QStringList{"1", "2", "3"}));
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
    ElencoSpe g = ElencoClassificaSpe(righe, regole(1, false, "G"));
    EXPECT_EQ(colonna(g, 1), (QStringList{"E", "OLD", "C", "D"}));
    EXPECT_EQ(colonna(g, 5), (QStringList{"10,00", "09,50", " 0,0 ", "  -  "}));
    EXPECT_EQ(g.righe[1].celle.mid(2, 3), (QStringList{"L'ORA", "ATLETA OLD", "10/10/2006"}));
    ElencoSpe v = ElencoClassificaSpe(righe, regole(1, false, "V"));
    EXPECT_EQ(colonna(v, 1), (QStringList{"E", "YOUNG", "C", "D"}));
    // Equal specialty scores: consecutive places, the younger first in "G", the older in "V".
    const QList<RigaLetta> pari{riga("P1", 1000, 39000, 9000), riga("P2", 2000, 41000, 9000)};
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "G")), 1), (QStringList{"P2", "P1"}));
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "V")), 1), (QStringList{"P1", "P2"}));
    EXPECT_EQ(colonna(ElencoClassificaSpe(pari, regole(0, false, "V")), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(TestoPunteggioSpe(9250), "09,25");
    EXPECT_EQ(NomePdfClassificaSpe("ALLIEVE A", "CORPO LIBERO"), "ALLIEVE A_CORPO LIBERO");
    EXPECT_EQ(TestoTotaleSpeTeam(7500), "07,50");
    EXPECT_EQ(TestoMembroSpeTeam(SenzaPunteggio, "T1"), "  -  ");
    EXPECT_EQ(TestoMembroSpeTeam(SenzaPunteggio, ""), "");
    EXPECT_EQ(TestoMembroSpeTeam(0, "T1"), "0");
    EXPECT_EQ(TestoMembroSpeTeam(9400, "T1"), "9,40");
}

TEST(StampaSpecialita, WritesTheGridRowsTopTenAndGreyedRowsWithQuotes)
{
    GaraClassifiche g;
    QList<QStringList> righe;
    righe << QStringList{"", "T0", "L'ORA \"BLU\"", "O'HARA", "06/07/2009", "09,50"};
    for (int i = 1; i <= 12; ++i)
        righe << QStringList{QString::number(i), QStringLiteral("T%1").arg(i), "CLUB", "NOME", "", " 0,0 "};
    ErroriPasso errori;
    ASSERT_TRUE(ScriviStampaClassificaSpe(righe, false, "Allieve uff.", "CORPO \"LIBERO\"", errori));
    EXPECT_EQ(g.testi("SELECT count(*) FROM zClassificaSpe"), QStringList{"13"});
    ASSERT_TRUE(ScriviStampaClassificaSpe(righe, true, "Allieve uff.", "CORPO \"LIBERO\"", errori));
    const QStringList scritte = g.testi("SELECT wCsPrg, wCsCategoria, wCsSpecialita, wCsTessera, wCsNominativo,"
                                        " wCsData, wCsSocieta, wCsPunteggio FROM zClassificaSpe ORDER BY rowid");
    ASSERT_EQ(scritte.size(), 10);   // the greyed row counts among the ten
    EXPECT_EQ(scritte[0], "0|Allieve uff.|CORPO \"LIBERO\"|T0|O'HARA|40000|L'ORA \"BLU\"|09.50");
    EXPECT_EQ(scritte[9], "9|Allieve uff.|CORPO \"LIBERO\"|T9|NOME|0|CLUB| 0.0 ");
}

TEST(ElencoSpecialitaTeam, ListsByCategoryClubTeamAndSpecialtyNumberedInOrder)
{
    GaraClassifiche g(true);
    const QString ins = QStringLiteral("INSERT INTO ClassificaSpe (ClgGara, ClgCatCod, ClgCategoria, ClgTessera,"
                                       " ClgNominativo, ClgSocieta, ClgPunteggio, ClgSpeCod1, ClgSpePunt1, ClgSpeCod2,"
                                       " ClgSpePunt2, ClgSpeCod3, ClgSpePunt3) VALUES (?, 'C1', ?, ?, ?, ?, ?, ?, ?, ?,"
                                       " ?, ?, ?)");
    g.db->esegui(ins, {1, "ALLIEVE", "B", "TRAVE", "ZETA", 7.5, "M1", 7.5, "M2", 0, "", -0.01});
    g.db->esegui(ins, {1, "ALLIEVE", "A", "TRAVE", "ZETA", 18.4, "M3", 9.4, "M4", -0.01, "M5", 9});
    g.db->esegui(ins, {1, "ALLIEVE", "A", "CORPO", "ZETA", 10, "M3", 10, "", -0.01, "", -0.01});
    g.db->esegui(ins, {1, "JUNIOR", "A", "CORPO", "L'ORA \"BLU\"", 9, "M6", 9, "", -0.01, "", -0.01});
    g.db->esegui(ins, {2, "ALLIEVE", "A", "CORPO", "ALFA", 9, "M7", 9, "", -0.01, "", -0.01});
    ErroriPasso errori;
    const QList<QStringList> tutte = ElencoClassificaSpeTeam({1, "", "", 3}, errori);
    ASSERT_EQ(tutte.size(), 4);
    EXPECT_EQ(tutte[0], (QStringList{"1", "A", "ZETA", "CORPO", "10,00", "M3", "10,00", "", "", "", ""}));
    EXPECT_EQ(tutte[1], (QStringList{"2", "A", "ZETA", "TRAVE", "18,40", "M3", "9,40", "M4", "  -  ", "M5", "9,00"}));
    EXPECT_EQ(tutte[2], (QStringList{"3", "B", "ZETA", "TRAVE", "07,50", "M1", "7,50", "M2", "0", "", ""}));
    EXPECT_EQ(tutte[3].mid(0, 3), (QStringList{"4", "A", "L'ORA \"BLU\""}));
    const QList<QStringList> trave = ElencoClassificaSpeTeam({1, "allieve", "Trave", 2}, errori);
    ASSERT_EQ(trave.size(), 2);
    EXPECT_EQ(trave[1].mid(0, 2), (QStringList{"2", "B"}));
    EXPECT_EQ(trave[1].size(), 9);
    EXPECT_TRUE(ElencoClassificaSpeTeam({1, "JUNIOR", "TRAVE", 3}, errori).isEmpty());
    EXPECT_TRUE(errori.vuoto());
}
