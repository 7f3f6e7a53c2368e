// The rebuild of the score work table on competitions of many teams: the same rows as the
// team birth dates computed one team at a time by a correlated query, and work that grows
// in step with the registrations (counted in the engine's steps, not in time).
#include "GaraProva.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "scoring/TabellaPunteggi.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// The team birth dates as one correlated query a team row computes them: the mean of the
// first three members in the category's order.
const QString kDateUnaPerUna = QStringLiteral(
    "UPDATE wPunteggi SET WpnData = coalesce(("
    " SELECT avg(d) FROM (SELECT coalesce(a.AtlData, 0) AS d"
    " FROM Atleta_GAF_26 AS a"
    " INNER JOIN Iscrizioni_GAF_26 AS r ON a.AtlCodice = r.GarTessera"
    " INNER JOIN Categoria AS c ON a.AtlCategoria = c.CatCodice"
    " INNER JOIN Societa AS so ON a.AtlSocieta = so.SocCodice"
    " WHERE r.GarCodice = 1"
    " AND (so.SocCodice || '_' || coalesce(r.GarTeam, '') || '_' || c.CatCodice) = wPunteggi.WpnTessera"
    " ORDER BY CASE WHEN c.CatGiovaneVecchio = 'G' COLLATE BINARY THEN -coalesce(a.AtlData, 0)"
    " ELSE coalesce(a.AtlData, 0) END, a.AtlCodice"
    " LIMIT 3)), 0)"
    " WHERE WpnGara = 1");

// n more athletes registered for competition 1 in teams of about five (one to four a category)
// of ever more clubs, so that the teams grow with the athletes: some members without a birth
// date, some team letters in small letters (the same team as the capital for the work
// table), some registrations without a letter, and a few equal birth dates.
void squadre(const GaraProva& g, int n)
{
    const int societa = n / 40 + 2;
    g.db->esegui(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
                                " INSERT INTO Societa (SocCodice, SocDescrizione) SELECT i, 'CLUB ' || i FROM k")
                     .arg(societa));
    g.db->esegui(QStringLiteral(
                     "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1)"
                     " INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta, AtlData)"
                     " SELECT 'X' || substr('0000' || i, -5), 'ATLETA ' || ((i * 7919) % %1),"
                     " CASE WHEN i % 3 = 0 THEN 'J1' ELSE 'A1' END, 1 + (i / 5) % %2,"
                     " CASE WHEN i % 13 = 0 THEN NULL ELSE 38000 + (i * 37) % 900 END FROM k")
                     .arg(n)
                     .arg(societa));
    g.db->esegui(QStringLiteral(
                     "INSERT INTO Iscrizioni_GAF_26 (GarCodice, GarTessera, GarTeam)"
                     " SELECT 1, AtlCodice, CASE WHEN i % 17 = 0 THEN NULL"
                     " WHEN i % 11 = 0 THEN lower(char(65 + (i / 5 / %1) % 26))"
                     " ELSE char(65 + (i / 5 / %1) % 26) END"
                     " FROM (SELECT AtlCodice, CAST(substr(AtlCodice, 2) AS INTEGER) AS i FROM Atleta_GAF_26"
                     " WHERE AtlCodice LIKE 'X%') ORDER BY AtlCodice")
                     .arg(societa));
}

// The engine's virtual machine steps of the rebuild, in thousands.
qint64 passiRicostruzione()
{
    sqlite3* h = ManigliaMotore(ConnessioneCondivisa());
    qint64 migliaia = 0;
    sqlite3_progress_handler(
        h, 1000,
        [](void* p) {
            ++*static_cast<qint64*>(p);
            return 0;
        },
        &migliaia);
    const bool fatta = RicostruisciTabellaPunteggi();
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    EXPECT_TRUE(fatta);
    return migliaia;
}

} // namespace

TEST(RicostruzioneGrande, TeamRowsAsComputedOneTeamAtATime)
{
    GaraProva g(TipoGaraAcrobat);
    squadre(g, 400);
    g.db->esegui(QStringLiteral("INSERT INTO Punteggi_GAF_26 (WpnGara, WpnTessera, WpnSpeCod, WpnPunteggio, WpnAssente)"
                                " VALUES (1, '2_A_A1', 'TRA', 17.4, ' ')"));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const auto nuove = g.righeTabella();
    ASSERT_GT(nuove.size(), 200);
    g.db->esegui(kDateUnaPerUna);
    EXPECT_EQ(g.righeTabella(), nuove);
    // The fixture holds what the comparison must see: teams of more than three, members
    // without a date, means with a fraction, keys in both letter cases.
    EXPECT_GT(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnData <> CAST(WpnData AS INTEGER)")).toInt(), 0);
    EXPECT_GT(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnTeam = lower(WpnTeam) COLLATE BINARY"
                                                " AND WpnTeam <> ''")).toInt(), 0);
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT WpnPunteggio FROM wPunteggi WHERE WpnTessera = '2_A_A1'"
                                                " AND WpnSpeCod = 'TRA'")).toDouble(), 17.4);
}

TEST(RicostruzioneGrande, WorkGrowsInStepWithTheRegistrations)
{
    for (const int tipo : {0, TipoGaraAcrobat}) {
        SCOPED_TRACE(tipo);
        qint64 passi[2] = {};
        for (int k = 0; k < 2; ++k) {
            GaraProva g(tipo);
            squadre(g, k == 0 ? 500 : 2000);
            passi[k] = passiRicostruzione();
        }
        // Four times the registrations: about four times the work (a sort adds a little), far
        // from the sixteen of a query run once per row over every registration.
        EXPECT_LT(passi[1], passi[0] * 6) << passi[0] << " " << passi[1];
    }
}
