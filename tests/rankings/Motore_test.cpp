// The ranking engine without a database: each build over small tables of score rows, with the
// cases where a wrong rule shows (left-out scores, absences, confirmed zeros, ties at the
// leave-out boundary, teams and penalties, the season fields), and the refusals.
#include "rankings/Classifiche.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace brelta;

namespace {

constexpr qint64 N = SenzaPunteggio;

RigaPunti riga(const QString& tessera, const QString& spe, qint64 punti, const QString& assente = QStringLiteral(" "),
               const QString& cat = QStringLiteral("C1"), int progressivo = 1)
{
    RigaPunti r;
    r.gara = 10 + progressivo;
    r.categoria = QStringLiteral("CAT ") + cat;
    r.specialita = QStringLiteral("Specialità ") + spe;
    r.nominativo = QStringLiteral("ATLETA ") + tessera;
    r.millesimi = punti;
    r.assente = assente;
    r.data = 40000;
    r.tessera = tessera;
    r.societa = QStringLiteral("SOCIETA ");
    r.catCod = cat;
    r.speCod = spe;
    r.progressivo = progressivo;
    return r;
}

// An athlete's rows, one a specialty, in the order given.
QList<RigaPunti> atleta(const QString& tessera, const QStringList& spe, const QList<qint64>& punti,
                        const QStringList& assenti = {}, int progressivo = 1, const QString& cat = QStringLiteral("C1"))
{
    QList<RigaPunti> r;
    for (int i = 0; i < spe.size(); ++i)
        r << riga(tessera, spe[i], punti[i], i < assenti.size() ? assenti[i] : QStringLiteral(" "), cat, progressivo);
    return r;
}

const QStringList k4 = {"COR", "PAR", "TRA", "VOL"};

} // namespace

TEST(Motore, SpecialtyListAndItsRefusals)
{
    EXPECT_EQ(std::get<QStringList>(ElencaSpecialitaGara(k4, 3)), k4);
    EXPECT_EQ(std::get<QStringList>(ElencaSpecialitaGara(k4, 4)), k4);
    // Too few, or no score row at all: a quiet refusal, even with ProGenNumProve 0.
    for (const auto& [codici, prove] : {std::pair{k4, 5}, std::pair{QStringList(), 0}, std::pair{QStringList(), 2}}) {
        const Rifiuto r = std::get<Rifiuto>(ElencaSpecialitaGara(codici, prove));
        EXPECT_TRUE(r.silenzioso);
    }
    // More than nine: refused with a message.
    QStringList dieci;
    for (int i = 0; i < 10; ++i)
        dieci << QStringLiteral("S%1").arg(i);
    const Rifiuto r = std::get<Rifiuto>(ElencaSpecialitaGara(dieci, 3));
    EXPECT_FALSE(r.silenzioso);
    EXPECT_TRUE(r.motivo.contains("10 specialità"));
}

TEST(Motore, ScoreShownAndRounding)
{
    EXPECT_EQ(PunteggioClassifica(0, " "), N);      // not scored yet
    EXPECT_EQ(PunteggioClassifica(0, "0"), 0);      // confirmed zero
    EXPECT_EQ(PunteggioClassifica(0, "X"), N);      // absent
    EXPECT_EQ(PunteggioClassifica(9350, "X"), N);
    EXPECT_EQ(PunteggioClassifica(9350, " "), 9350);
    EXPECT_EQ(ArrotondaCentesimi(27355), 27360);    // "#0.00": halves away from zero
    EXPECT_EQ(ArrotondaCentesimi(27354), 27350);
}

TEST(Motore, GeneralTotalsLeaveOutTheLowestScores)
{
    struct Caso {
        const char* nome;
        int prove;
        qint32 tipo;
        QList<qint64> punti;
        QStringList assenti;
        qint64 totale;
        QList<qint64> colonne;
    };
    const QList<Caso> casi = {
        {"three of four", 3, 0, {9000, 8500, 7000, 8000}, {}, 25500, {9000, 8500, 7000, 8000}},
        {"two of four", 2, 0, {9000, 8500, 7000, 8000}, {}, 17500, {9000, 8500, 7000, 8000}},
        {"all four", 4, 0, {9000, 8500, 7000, 8000}, {}, 32500, {9000, 8500, 7000, 8000}},
        {"absent is the one left out", 3, 0, {9000, 0, 7000, 8000}, {" ", "X"}, 24000, {9000, N, 7000, 8000}},
        {"confirmed zero shows 0", 4, 0, {9000, 0, 7000, 8000}, {" ", "0"}, 24000, {9000, 0, 7000, 8000}},
        {"not yet scored", 4, 3, {9000, 0, 7000, 8000}, {}, 24000, {9000, N, 7000, 8000}},
        {"equal lowest: the total is the same", 3, 0, {7000, 9000, 7000, 8000}, {}, 24000, {7000, 9000, 7000, 8000}},
        {"exact sum, rounded to hundredths", 3, 0, {9333, 9333, 9334, 1}, {}, 28000, {9333, 9333, 9334, 1}},
        {"acrobatic entries as generic", 3, 1, {9000, 8500, 7000, 8000}, {}, 25500, {9000, 8500, 7000, 8000}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QList<RigaClassificaGen> r = GeneraClassificaGen(atleta("A1", k4, c.punti, c.assenti), {k4, c.prove, c.tipo, {}});
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].punteggio, c.totale);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r[0].spePunt[k], c.colonne[k]) << k;
        EXPECT_EQ(r[0].giorni3, 40000);
        EXPECT_EQ(r[0].giorni4, 0);
    }
}

TEST(Motore, StartCountsMandatoryScoresAndTheBestOptionalOne)
{
    const auto obbligatoria = [](const QString& s) { return s == "COR" || s == "PAR"; };
    auto r = GeneraClassificaGen(atleta("A1", k4, {9000, 8500, 7000, 8000}), {k4, 3, 2, obbligatoria});
    EXPECT_EQ(r[0].punteggio, 25500);
    r = GeneraClassificaGen(atleta("A1", k4, {9000, 8500, 0, 0}), {k4, 3, 2, obbligatoria});
    EXPECT_EQ(r[0].punteggio, 17500);
}

TEST(Motore, GeneralRowsAreMatchedByCodeAndBrokenOnTheCardAlone)
{
    // Rows in any order; an athlete without a row of one specialty shows -0,01 there.
    QList<RigaPunti> righe = atleta("B2", {"VOL", "COR"}, {8000, 9000});
    righe << atleta("A1", k4, {7000, 6000, 9500, 9000});
    RigaPunti omonimo = riga("C3", "COR", 5000);
    omonimo.nominativo = "ATLETA A1";
    righe << omonimo;
    const QList<RigaClassificaGen> r = GeneraClassificaGen(righe, {k4, 3, 0, {}});
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].tessera, "A1");
    EXPECT_EQ(r[0].punteggio, 25500);
    EXPECT_EQ(r[1].tessera, "B2");
    EXPECT_EQ(r[1].spePunt, (std::array<qint64, 9>{9000, N, N, 8000}));
    EXPECT_EQ(r[1].punteggio, 17000);
    EXPECT_EQ(r[2].tessera, "C3");
    // The texts of the group's row with its lowest score.
    righe = atleta("D4", {"COR", "PAR"}, {9000, 7000});
    righe[1].nominativo = "NOME DELLA RIGA PIU BASSA";
    EXPECT_EQ(GeneraClassificaGen(righe, {{"COR", "PAR"}, 2, 0, {}})[0].nominativo, "NOME DELLA RIGA PIU BASSA");
}

TEST(Motore, TeamAges)
{
    using P = std::pair<double, double>;
    EXPECT_EQ(EtaSquadra({}, "G"), (P{0, 0}));
    EXPECT_EQ(EtaSquadra({100, 200}, "G"), (P{150, 150}));
    EXPECT_EQ(EtaSquadra({100, 200, 300}, "V"), (P{200, 200}));
    // "G": the three youngest (latest dates); "V": the three oldest.
    EXPECT_EQ(EtaSquadra({100, 400, 200, 300, 500}, "G"), (P{400, 350}));
    EXPECT_EQ(EtaSquadra({100, 400, 200, 300, 500}, "V"), (P{200, 250}));
}

TEST(Motore, TeamTotalsCountTheBestMembersAndLosePenalties)
{
    // Team A of five: three best in each specialty; team B of two and missing VOL.
    QList<RigaPunti> righe;
    const auto membro = [&](const QString& tessera, const QString& team, const QString& soc, const QString& spe, qint64 p,
                            const QString& assente = QStringLiteral(" ")) {
        RigaPunti r = riga(tessera, spe, p, assente);
        r.team = team;
        r.societa = soc;
        righe << r;
    };
    const QStringList k2 = {"COR", "VOL"};
    for (int i = 1; i <= 5; ++i) {
        membro(QStringLiteral("A%1").arg(i), "A", "CLUB UNO ", "COR", 8000 + i * 100);
        membro(QStringLiteral("A%1").arg(i), "A", "CLUB UNO ", "VOL", 7000 + i * 100, i == 5 ? "X" : " ");
    }
    membro("B1", "A", "CLUB DUE", "COR", 9000);
    membro("B2", "A", "CLUB DUE", "COR", 8000);
    DatiSquadre dati;
    dati.membri = [](const QString& team, const QString& cat, const QString& soc) {
        return soc == "CLUB UNO" && team == "A" && cat == "C1" ? QList<double>{100, 200, 300} : QList<double>{};
    };
    dati.giovaneVecchio = [](const QString&) { return QStringLiteral("G"); };
    dati.penalita = [](const QString&, const QString&, const QString& soc, const QString& spe) -> qint64 {
        return soc == "CLUB UNO" ? (spe == "COR" ? 500 : 250) : 0;
    };
    const QList<RigaClassificaGen> r = GeneraClassificaGenTeam(righe, {k2, 3, 0, {}}, dati);
    ASSERT_EQ(r.size(), 2);
    // Build order: category, club, team letter.
    EXPECT_EQ(r[0].societa, "CLUB DUE");
    EXPECT_EQ(r[0].tessera, "A");
    // A team without VOL rows gets 0 there, never the previous team's total.
    EXPECT_EQ(r[0].spePunt[0], 17000);
    EXPECT_EQ(r[0].spePunt[1], 0);
    EXPECT_EQ(r[0].punteggio, 17000);
    EXPECT_EQ(r[0].giorni3, 0);
    EXPECT_EQ(r[1].societa, "CLUB UNO");
    EXPECT_EQ(r[1].spePunt[0], 8500 + 8400 + 8300);
    // The absent member's VOL is no score: 7400 + 7300 + 7200.
    EXPECT_EQ(r[1].spePunt[1], 21900);
    EXPECT_EQ(r[1].punteggio, 25200 + 21900 - 750);
    EXPECT_EQ(r[1].giorni3, 200);
    EXPECT_EQ(r[1].giorni4, 200);
    // The first row of the team: its best score of the first specialty.
    EXPECT_EQ(r[1].nominativo, "ATLETA A5");

    // More specialties than ProGenNumProve: the lowest specialty total is left out.
    const QList<RigaClassificaGen> una = GeneraClassificaGenTeam(righe, {k2, 1, 0, {}}, dati);
    EXPECT_EQ(una[1].spePunt[0], 8500);
    EXPECT_EQ(una[1].spePunt[1], 7400);
    EXPECT_EQ(una[1].punteggio, 8500 - 750);
}

TEST(Motore, TeamSpecialtyRows)
{
    QList<RigaPunti> righe;
    for (int i = 1; i <= 4; ++i) {
        RigaPunti r = riga(QStringLiteral("M%1").arg(i), "COR", i == 2 ? 0 : 8000 + i * 100, i == 2 ? "X" : " ");
        r.team = "B";
        righe << r;
    }
    QList<RigaClassificaSpe> r = GeneraClassificaSpeTeam(righe, 3, 6);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].nominativo, "Specialità COR");
    EXPECT_EQ(r[0].punteggio, 8400 + 8300 + 8100);
    EXPECT_EQ(r[0].coppie, 6);
    EXPECT_EQ(r[0].tessere[0], "M4");
    EXPECT_EQ(r[0].tessere[3], "M2");
    EXPECT_EQ(r[0].punti[3], N);
    EXPECT_EQ(r[0].tessere[4], "");
    EXPECT_EQ(r[0].punti[5], N);
    // A team of ten or more: nine pairs.
    for (int i = 5; i <= 11; ++i) {
        RigaPunti x = riga(QStringLiteral("M%1").arg(i), "COR", 5000);
        x.team = "B";
        righe << x;
    }
    r = GeneraClassificaSpeTeam(righe, 3, 12);
    EXPECT_EQ(r[0].coppie, 9);
    EXPECT_EQ(r[0].tessere[8], "M8");
}

TEST(Motore, SeasonRefusals)
{
    const QList<GaraStagione> gare = {{1, 1}, {2, 2}, {3, 3}};
    struct Caso {
        int numGare, livGen, livSpe;
        QList<GaraStagione> gare;
        bool rifiutata;
    };
    for (const Caso& c : {Caso{3, 2, 2, gare, false}, Caso{0, 0, 0, gare, true}, Caso{5, 2, 2, gare, true},
                          Caso{3, 4, 2, gare, true}, Caso{3, 2, 4, gare, true}, Caso{3, 3, 3, gare, false},
                          Caso{3, 2, 2, {{1, 1}, {2, 2}, {9, 2}}, true}, Caso{3, 2, 2, {{1, 1}, {2, 7}}, false},
                          // A competition numbered outside the circuit counts only when it has scores.
                          Caso{3, 2, 2, {{1, 1}, {2, 7, true}}, true}, Caso{3, 2, 2, {{1, 1, true}, {2, 0, true}}, true},
                          Caso{3, 2, 2, {{1, 1, true}, {2, 3, true}}, false}})
        EXPECT_EQ(RifiutoStagione({k4, 3, c.numGare, c.livGen, c.livSpe}, c.gare).has_value(), c.rifiutata)
            << c.numGare << " " << c.livGen << " " << c.livSpe;
}

TEST(Motore, SeasonSumsLeaveOutTheWeakest)
{
    EXPECT_EQ(SommaMigliori({N, 8000, N, 9000}, 1), 17000);
    EXPECT_EQ(SommaMigliori({N, N}, 0), N);
    EXPECT_EQ(SommaMigliori({7000, 8000}, 2), N);
    EXPECT_EQ(SommaMigliori({0, 8000}, 1), 8000);
    EXPECT_EQ(SommaMigliori({-2000, 8000}, 0), 8000);   // a negative total counts as not scored
}

TEST(Motore, RegionalIndividualRanking)
{
    // Four competitions; the athlete took part in 1 and 3 only, absent in one specialty of 3.
    QList<RigaPunti> righe = atleta("A1", k4, {9000, 8000, 7000, 6000}, {}, 1);
    righe << atleta("A1", k4, {9500, 0, 8500, 9000}, {" ", "X"}, 3);
    // Same card in another category: another row.
    righe << atleta("A1", k4, {5000, 5000, 5000, 5000}, {}, 2, "C2");
    // A competition numbered outside the circuit takes no part.
    righe << atleta("A1", k4, {9900, 9900, 9900, 9900}, {}, 7);
    const RegoleStagione regole{k4, 3, 4, 3, 2};
    const QList<RigaClassificaReg> r = GeneraClassificaReg(righe, regole);
    ASSERT_EQ(r.size(), 2);
    const RigaClassificaReg& a = r[0];
    EXPECT_EQ(a.catCod, "C1");
    EXPECT_EQ(a.punteggio, (std::array<qint64, 4>{24000, N, 27000, N}));
    EXPECT_EQ(a.spePunt[1], (std::array<qint64, 4>{8000, N, N, N}));
    // Two of four competitions count in the season total: 24 + 27.
    EXPECT_EQ(a.totale, 51000);
    // Two of four count in each specialty total.
    ASSERT_TRUE(a.totSpe);
    EXPECT_EQ((*a.totSpe)[0], 18500);
    EXPECT_EQ((*a.totSpe)[1], 8000);
    EXPECT_EQ((*a.totSpe)[4], N);
    EXPECT_EQ(r[1].catCod, "C2");
    EXPECT_EQ(r[1].punteggio[1], 15000);

    // The two season fields unequal: three competitions count in the total, one in a specialty.
    const QList<RigaClassificaReg> b = GeneraClassificaReg(righe, {k4, 3, 4, 3, 1});
    EXPECT_EQ(b[0].totale, 51000);
    EXPECT_EQ((*b[0].totSpe)[0], 9500);
    // Every competition counts: nothing is left out.
    EXPECT_EQ(GeneraClassificaReg(righe, {k4, 4, 4, 4, 4})[0].totale, 30000 + 27000);
    // No regional specialty ranking (0): -0,01 in every specialty total.
    EXPECT_EQ((*GeneraClassificaReg(righe, {k4, 3, 4, 3, 0})[0].totSpe)[0], N);
}

TEST(Motore, RegionalTeamRankingFromTheTeamRows)
{
    const auto squadra = [](int progressivo, const QString& soc, const QString& team, qint64 totale,
                            const QStringList& spe = {"VOL", "COR"}) {
        RigaSquadraStagione s;
        s.progressivo = progressivo;
        s.riga.catCod = "C1";
        s.riga.categoria = "CAT C1";
        s.riga.tessera = team;
        s.riga.societa = soc;
        s.riga.giorni3 = 40000 + progressivo;
        s.riga.punteggio = totale;
        s.riga.spePunt[0] = totale / 2 + 1;
        s.riga.spePunt[1] = totale / 2 - 1;
        s.specialita = spe;
        return s;
    };
    const QList<RigaSquadraStagione> righe = {squadra(2, "CLUB", "A", 20000), squadra(1, "CLUB", "A", 30000),
                                              squadra(3, "CLUB", "A", 25000), squadra(4, "ALTRO", "B", -1000)};
    const QList<RigaClassificaReg> r = GeneraClassificaRegTeam(righe, {{"COR", "VOL"}, 2, 4, 3, 3});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].societa, "ALTRO");
    // A negative total counts as not scored.
    EXPECT_EQ(r[0].totale, N);
    EXPECT_EQ(r[1].nominativo, "A CLUB");
    EXPECT_EQ(r[1].data, 40001);
    EXPECT_EQ(r[1].punteggio, (std::array<qint64, 4>{30000, 20000, 25000, N}));
    EXPECT_EQ(r[1].totale, 75000);
    // Specialties by code: COR is the second column of the team rows.
    EXPECT_EQ(r[1].spePunt[0][0], 14999);
    EXPECT_EQ(r[1].spePunt[1][0], 15001);
    EXPECT_EQ(r[1].spePunt[0][3], N);
    EXPECT_FALSE(r[1].totSpe.has_value());
}
