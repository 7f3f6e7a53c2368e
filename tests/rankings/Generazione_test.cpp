// The build on the database, read back by another process: the exact rows and the report
// header, names holding quotes, the flags, refusals that write nothing, a failure that rolls
// everything back with one message, two builds giving the same tables, the team build keeping
// other competitions' rows, and the season builds.
#include "GaraClassifiche.h"
#include "foundations/Globali.h"
#include "rankings/GenerazioneClassifiche.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// The six ranking tables, in the order the snapshot lists them.
const QStringList kTabelle = {"wGaraAttiva", "ClassificaGen", "ClassificaGenTeam", "ClassificaSpe", "ClassificaReg",
                              "ClassificaRegCl"};

// Every ranking table, whole, in storage order.
QStringList fotografia(const GaraClassifiche& g)
{
    // Each table's rows follow a "== name" line, so a row that changes table shows up in a diff.
    QStringList tutto;
    for (const QString& t : kTabelle)
        tutto << QStringLiteral("== ") + t << g.testi(QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY rowid"));
    return tutto;
}

// Kind 1 clears only the first rebuild flag and kind 4 only the second, as the tests below check.
ContestoClassifica contesto(const GaraClassifiche& g, int tipo) { return ContestoClassifica{g.suffisso, tipo}; }

// Four specialties scored for three athletes of competition 1; one name holds both quotes.
void tre(const GaraClassifiche& g)
{
    // T1 totals 25.5; T2 is marked absent "X" on PAR, so 9.5+0+8+8.5 = 26; T3 is in C2 with COR 0
    // and absent "0", so 0+7.5×3 = 22.5.
    const QList<double> a = {9.0, 8.5, 7.0, 8.0};
    const QList<double> b = {9.5, 0, 8.0, 8.5};
    const QStringList spe = {"COR", "PAR", "TRA", "VOL"};
    for (int i = 0; i < 4; ++i) {
        g.punteggio(1, "T1", spe[i], a[i]);
        g.punteggio(1, "T2", spe[i], b[i], i == 1 ? "X" : " ", "C1", "L'ORA \"BLU\"", "", "D'ARCO \"ANNA\"", 41000);
        g.punteggio(1, "T3", spe[i], i == 0 ? 0.0 : 7.5, i == 0 ? "0" : " ", "C2");
    }
    // Another competition's rows take no part.
    g.punteggio(2, "T1", "COR", 10);
}

} // namespace

TEST(Generazione, GeneralBuildWritesExactRowsAndTheHeader)
{
    GaraClassifiche g;
    tre(g);
    // A row of a competition 9 that is not in the expected rows below, so the build replaces the
    // whole table.
    g.db->esegui("INSERT INTO ClassificaGen (ClgGara, ClgTessera) VALUES (9, 'VECCHIA')");
    ASSERT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Generata);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
    // A competition build clears only the first flag.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, true}));
    // T2's PAR, absent "X", is stored as -0.01, while T3's COR score of 0 with absent "0" stays 0.
    EXPECT_EQ(g.testi("SELECT * FROM ClassificaGen ORDER BY rowid"),
              (QStringList{"1|C1|ALLIEVE|T1|ATLETA T1|40000|40000|0|PRO PATRIA|25.5|COR|9|PAR|8.5|TRA|7|VOL|8||||||||||",
                           "1|C1|ALLIEVE|T2|D'ARCO \"ANNA\"|41000|41000|0|L'ORA \"BLU\"|26|COR|9.5|PAR|-0.01|TRA|8|VOL|8.5||||||||||",
                           "1|C2|JUNIOR|T3|ATLETA T3|40000|40000|0|PRO PATRIA|22.5|COR|0|PAR|7.5|TRA|7.5|VOL|7.5||||||||||"}));
    // The "(1/2)" matches progressive number 1 of the programme's 2 competitions.
    EXPECT_EQ(g.testi("SELECT * FROM wGaraAttiva"),
              QStringList{"2026|Artistica|1|2|PRO PATRIA|46151|46153|(1/2)|COR|PAR|TRA|VOL|||||"});

    // Built again from the same scores: the same tables.
    const QStringList prima = fotografia(g);
    // The flags are set again so the kind 2 build runs too.
    Proc().ClassificheDaRigenerare = {true, true};
    ASSERT_EQ(GeneraClassifiche(contesto(g, 2)), EsitoClassifica::Generata);
    EXPECT_EQ(fotografia(g), prima);
}

TEST(Generazione, RefusalsWriteNothingAndKeepTheFlag)
{
    GaraClassifiche g;
    tre(g);
    ASSERT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Generata);
    const QStringList buona = fotografia(g);

    // Too few specialties scored: quiet.
    g.db->esegui("UPDATE Programma SET ProGenNumProve = 5");
    // Parameters are read from the programme row, so they are reloaded after each change.
    CaricaParametriProgramma("GAF");
    Proc().ClassificheDaRigenerare = {true, true};
    EXPECT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Rifiutata);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(fotografia(g), buona);
    EXPECT_TRUE(Proc().ClassificheDaRigenerare[0]);

    // More than nine specialties: a message.
    g.db->esegui("UPDATE Programma SET ProGenNumProve = 3");
    CaricaParametriProgramma("GAF");
    // Six more specialties give T1 ten, one more than the nine specialty pairs a ClassificaGen row
    // holds.
    for (int i = 0; i < 6; ++i) {
        const QString spe = QStringLiteral("S%1").arg(i);
        g.db->esegui("INSERT INTO Specialita VALUES (?, ?, 0)", {spe, spe});
        g.punteggio(1, "T1", spe, 5);
    }
    EXPECT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Rifiutata);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains("10 specialità"));
    EXPECT_EQ(fotografia(g), buona);
    EXPECT_TRUE(Proc().ClassificheDaRigenerare[0]);
}

TEST(Generazione, AFailingStatementRollsBackTheWholeBuild)
{
    GaraClassifiche g;
    tre(g);
    ASSERT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Generata);
    const QStringList buona = fotografia(g);
    // The third row of the next build is refused by the database.
    g.db->esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON ClassificaGen WHEN NEW.ClgTessera = 'T3'"
                 " BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END");
    // T1's scores change so that a partly written build would differ from the snapshot.
    g.db->esegui("UPDATE Punteggi_GAF_26 SET WpnPunteggio = 10 WHERE WpnTessera = 'T1'");
    Proc().ClassificheDaRigenerare = {true, true};
    EXPECT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Fallita);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains("riga rifiutata"));
    EXPECT_EQ(fotografia(g), buona);
    // Both flags stay set after the failure.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
}

TEST(Generazione, TeamBuildKeepsTheOtherCompetitionsRows)
{
    GaraClassifiche g(true);
    // Club 1 team A: three members; club 2 team A: one member. Two specialties only.
    g.db->esegui("UPDATE Programma SET ProGenNumProve = 2");
    CaricaParametriProgramma("SQD");
    for (const auto& [t, soc, data] : {std::tuple{"M1", 1, 40000}, {"M2", 1, 40300}, {"M3", 1, 40600}, {"N1", 2, 39000}})
        g.iscritto(1, t, "C1", soc, data, "A");
    const auto membro = [&](const QString& t, const QString& soc, double cor, double vol) {
        g.punteggio(1, t, "COR", cor, " ", "C1", soc, "A");
        g.punteggio(1, t, "VOL", vol, " ", "C1", soc, "A");
    };
    membro("M1", "PRO PATRIA", 9, 8);
    membro("M2", "PRO PATRIA", 8.5, 0);
    membro("M3", "PRO PATRIA", 7, 7.5);
    membro("N1", "L'ORA \"BLU\"", 9.5, 9.25);
    // A 0.3 penalty on VOL for PRO PATRIA's team A.
    g.db->esegui("INSERT INTO Penalita_SQD_26 VALUES (1, 'PRO PATRIA', 'C1', 'VOL', 'A', 0.3)");
    // Competition 2's row must survive, and it stays first in storage order; competition 1's
    // "VECCHIA" row is replaced.
    g.db->esegui("INSERT INTO ClassificaGenTeam (ClgGara, ClgTessera, ClgPunteggio) VALUES (2, 'Z', 1.5)");
    g.db->esegui("INSERT INTO ClassificaGenTeam (ClgGara, ClgTessera, ClgPunteggio) VALUES (1, 'VECCHIA', 1.5)");
    ASSERT_EQ(GeneraClassifiche(contesto(g, 1)), EsitoClassifica::Generata);
    // PRO PATRIA matches the two best of three members per specialty: COR 9+8.5 = 17.5, VOL 8+7.5
    // = 15.5, 33 − 0.3 penalty = 32.7; N1 alone gives 9.5+9.25 = 18.75.
    EXPECT_EQ(g.testi("SELECT ClgGara, ClgTessera, ClgNominativo, ClgGiorni3, ClgGiorni4, ClgSocieta, ClgPunteggio,"
                                " ClgSpeCod1, ClgSpePunt1, ClgSpeCod2, ClgSpePunt2, ClgSpeCod3 FROM ClassificaGenTeam ORDER BY rowid"),
              (QStringList{"2|Z|||||1.5|||||", "1|A|ATLETA N1|39000|39000|L'ORA \"BLU\"|18.75|COR|9.5|VOL|9.25|",
                           "1|A|ATLETA M1|40300|40300|PRO PATRIA|32.7|COR|17.5|VOL|15.5|"}));
    // One row for each team and specialty, with the unused specialty slots stored as -0.01.
    EXPECT_EQ(g.testi("SELECT ClgCatCod, ClgTessera, ClgNominativo, ClgSocieta, ClgPunteggio, ClgSpeCod1, ClgSpePunt1,"
                                " ClgSpeCod4, ClgSpePunt4, ClgSpeCod5 FROM ClassificaSpe ORDER BY rowid"),
              (QStringList{"C1|A|Specialità COR|L'ORA \"BLU\"|9.5|N1|9.5||-0.01|", "C1|A|Specialità VOL|L'ORA \"BLU\"|9.25|N1|9.25||-0.01|",
                           "C1|A|Specialità COR|PRO PATRIA|17.5|M1|9||-0.01|", "C1|A|Specialità VOL|PRO PATRIA|15.5|M1|8||-0.01|"}));
}

TEST(Generazione, IndividualSeasonRanking)
{
    GaraClassifiche g;
    tre(g);
    // In competition 2, T1 scores 9 on three specialties; with COR 10 from tre, its total is 28.
    for (const char* s : {"PAR", "TRA", "VOL"})
        g.punteggio(2, "T1", s, 9);
    // A leftover row; after the build, ClassificaRegCl is empty.
    g.db->esegui("INSERT INTO ClassificaRegCl (ClrTessera) VALUES ('X')");
    ASSERT_EQ(GeneraClassifiche(contesto(g, 4)), EsitoClassifica::Generata);
    // A season build clears only the second flag.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(g.testi("SELECT count(*) FROM ClassificaRegCl"), QStringList{"0"});
    // T1: competition 1 totals 25.5, competition 2 totals 28; one competition counts.
    EXPECT_EQ(g.testi("SELECT ClrTessera, ClrPunteggio_1, ClrSpePunt1_1, ClrSpePunt2_1, ClrPunteggio_2, ClrSpePunt1_2,"
                                " ClrPunteggio_3, ClrTotSpe1, ClrTotSpe2, ClrTotSpe5, ClrTotale, ClrProgramma, ClrAnno,"
                                " ClrSpeCod1, ClrSpeCod4, ClrSpeCod5 FROM ClassificaReg ORDER BY rowid"),
              (QStringList{"T1|25.5|9|8.5|28|10||10|9||28|GAF|2026|COR|VOL|",
                           "T2|26|9.5|-0.01|-0.01|-0.01||9.5|-0.01||26|GAF|2026|COR|VOL|",
                           "T3|22.5|0|7.5|-0.01|-0.01||0|7.5||22.5|GAF|2026|COR|VOL|"}));

    // Two competitions sharing a progressive number: refused with a message, nothing written.
    const QStringList buona = fotografia(g);
    // Both competitions now share progressive number 1.
    g.db->esegui("UPDATE BaseGara SET BasProgressivo = 1");
    Proc().ClassificheDaRigenerare = {true, true};
    EXPECT_EQ(GeneraClassifiche(contesto(g, 5)), EsitoClassifica::Rifiutata);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains("stesso numero progressivo"));
    EXPECT_EQ(fotografia(g), buona);
    EXPECT_TRUE(Proc().ClassificheDaRigenerare[1]);
}

// A competition with scores numbered beyond the programme's count of competitions would drop
// out of the season unseen: the build is refused naming it, until the count is raised.
TEST(Generazione, ASeasonCompetitionNumberedBeyondTheCircuitIsRefusedUntilTheCountIsRaised)
{
    // The same refusal is checked for the individual season and the team season.
    for (const bool squadre : {false, true}) {
        SCOPED_TRACE(squadre ? "teams" : "individual");
        GaraClassifiche g(squadre);
        const QString programma = squadre ? QStringLiteral("SQD") : QStringLiteral("GAF");
        // conta sets both the number of competitions and how many of them count, then reloads the
        // parameters and marks both rankings for rebuild.
        const auto conta = [&](int gare) {
            g.db->esegui("UPDATE Programma SET ProGenNumProve = 1, ProNumGare = ?, ProLivGenNumProve = ?,"
                         " ProLivSpeNumProve = 1",
                         {gare, gare});
            CaricaParametriProgramma(programma);
            Proc().ClassificheDaRigenerare = {true, true};
        };
        for (int gara : {1, 2}) {
            if (squadre)
                g.iscritto(gara, "M1", "C1", 1, 40000, "A");
            g.punteggio(gara, "M1", "COR", gara == 1 ? 9 : 8, " ", "C1", "PRO PATRIA", squadre ? "A" : "");
        }
        // With a count of 1, competition 2's progressive number 2 falls outside 1..1.
        conta(1);
        EXPECT_EQ(GeneraClassifiche(contesto(g, 4)), EsitoClassifica::Rifiutata);
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(g.amb.dialoghi.ultimo().testo,
                  "La gara 2 del 27/06/2026 ha il numero progressivo 2, non compreso tra 1 e 1, il Numero delle Gare"
                  " totali del programma: i suoi punteggi non entrerebbero nella classifica regionale.\n"
                  "Classifica regionale non generata.");
        EXPECT_EQ(g.testi("SELECT count(*) FROM ClassificaReg"), QStringList{"0"});
        EXPECT_TRUE(Proc().ClassificheDaRigenerare[1]);

        // With a count of 2 both competitions count, so the total is 9+8 = 17.
        conta(2);
        ASSERT_EQ(GeneraClassifiche(contesto(g, 4)), EsitoClassifica::Generata);
        EXPECT_EQ(g.testi("SELECT ClrPunteggio_1, ClrPunteggio_2, ClrTotale FROM ClassificaReg"),
                  QStringList{"9|8|17"});
    }
}

TEST(Generazione, TeamSeasonRankingRebuildsEveryCompetitionFirst)
{
    GaraClassifiche g(true);
    // Two competitions count towards the season total.
    g.db->esegui("UPDATE Programma SET ProGenNumProve = 1, ProLivGenNumProve = 2");
    CaricaParametriProgramma("SQD");
    for (int gara : {1, 2}) {
        g.iscritto(gara, "M1", "C1", 1, 40000, "A");
        g.punteggio(gara, "M1", "COR", gara == 1 ? 9 : 8, " ", "C1", "PRO PATRIA", "A");
    }
    // Nobody opened the ranking of competition 2: the season build rebuilds its team rows.
    ASSERT_EQ(GeneraClassifiche(contesto(g, 4)), EsitoClassifica::Generata);
    // Team rows now exist for both competitions, although only the season build ran.
    EXPECT_EQ(g.testi("SELECT ClgGara, ClgPunteggio FROM ClassificaGenTeam ORDER BY ClgGara"),
              (QStringList{"1|9", "2|8"}));
    // The team row is named by team code plus club, and its total is 9+8 = 17.
    EXPECT_EQ(g.testi("SELECT ClrTessera, ClrNominativo, ClrData, ClrPunteggio_1, ClrSpePunt1_1, ClrPunteggio_2,"
                                " ClrTotSpe1, ClrTotale, ClrSpeCod1 FROM ClassificaReg"),
              QStringList{"A|A PRO PATRIA|40000|9|9|8||17|COR"});
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, false}));
}
