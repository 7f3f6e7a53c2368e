// Speed of the ranking builds on the benchmarks' season (36,000 stored score rows, the active
// competition of 2,400): the general build of the active competition beside one hand-written
// INSERT ... SELECT of the same table (window functions leave out the two lowest scores), and
// the season build beside one hand-written aggregate over the season, each with its delete,
// in one transaction on the shared connection.
#include "StagioneBench.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "rankings/GenerazioneClassifiche.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace brelta;
using namespace brelta::bench;

// Runs its body once per process, however many benchmarks call it. It builds the shared season,
// then rewrites the stored scores of all 36,000 rows.
void prepara()
{
    static bool fatto = false;
    if (fatto)
        return;
    // Called only for its side effect: the season is built and the shared connection opened.
    stagione();
    // Scores of every kind: most scored, some absent, some confirmed zeros.
    esegui(QStringLiteral("UPDATE Punteggi_GAF_26 SET WpnPunteggio = 5 + ((rowid * 37) % 100) * 0.05,"
                          " WpnAssente = CASE WHEN rowid % 41 = 0 THEN '0' ELSE ' ' END"));
    // The update above gives each row 5 + ((rowid × 37) % 100) × 0.05, which lies between 5 and
    // 9.95; for example, rowid 3 gives 5 + 11 × 0.05 = 5.55. It also marks every 41st row '0'.
    // Here the marked rows and every 53rd row get score 0.
    esegui(QStringLiteral("UPDATE Punteggi_GAF_26 SET WpnPunteggio = 0 WHERE WpnAssente = '0' OR rowid % 53 = 0"));
    // Every 53rd row becomes 'X'. A row divisible by both 41 and 53, such as rowid 2173, therefore
    // ends as 'X' with score 0.
    esegui(QStringLiteral("UPDATE Punteggi_GAF_26 SET WpnAssente = 'X' WHERE rowid % 53 = 0"));
    // Competition 1 is the one whose rows GeneraleSql ranks, so both general benchmarks work on
    // the same rows.
    Proc().GaraAttiva.BasCodice = 1;
    fatto = true;
}

void costruzione(benchmark::State& stato, int tipo)
{
    prepara();
    for (auto _ : stato) {
        // Set again before each build, so that every iteration starts from the same flags.
        Proc().ClassificheDaRigenerare = {true, true};
        // tipo is 1 for the general build and 4 for the season build. Any result other than
        // Generata marks the benchmark as failed, though the loop continues.
        if (GeneraClassifiche({QStringLiteral("GAF_26"), tipo}) != EsitoClassifica::Generata)
            stato.SkipWithError("build failed");
    }
}

void aMano(benchmark::State& stato, const QStringList& passi)
{
    prepara();
    // One query object runs every statement of every iteration.
    QSqlQuery q(ConnessioneCondivisa());
    for (auto _ : stato) {
        for (const QString& sql : passi)
            if (!q.exec(sql)) {
                stato.SkipWithError(qPrintable(sql));
                return;
            }
    }
}

// The value of a score: -0.01 for an absence or a 0 that is not a confirmed zero.
const QString kValore = QStringLiteral(
    "CASE WHEN WpnAssente = 'X' OR (WpnPunteggio = 0 AND WpnAssente <> '0') THEN -0.01 ELSE WpnPunteggio END");

// Repeats a pattern for the six specialties in order, with %1 replaced by 1 to 6 and %2 by the
// specialty code. For example, "ClgSpeCod%1" gives "ClgSpeCod1, ..., ClgSpeCod6", the first of
// which has the code COR.
QString colonnePerSpecialita(const QString& formato)
{
    QStringList c;
    for (int k = 0; k < 6; ++k)
        c << QString(formato).replace(QStringLiteral("%1"), QString::number(k + 1)).replace(QStringLiteral("%2"), QLatin1String(kSpecialita[k]));
    return c.join(QStringLiteral(", "));
}

// tipo 1, the general build, compared with the hand-written GeneraleSql.
void GeneraleMotore(benchmark::State& stato) { costruzione(stato, 1); }
BENCHMARK(GeneraleMotore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void GeneraleSql(benchmark::State& stato)
{
    // row_number ranks each athlete's scores lowest first, so rn 1 and 2 are the two lowest and
    // only rn > 2 counts, with negative values taken as 0. For example, scores 5, 6, 7, 8, 9 and
    // 9.5 total 7 + 8 + 9 + 9.5 = 33.5. Each specialty column takes the athlete's value in that
    // specialty.
    aMano(stato, {QStringLiteral("BEGIN"), QStringLiteral("DELETE FROM ClassificaGen"),
                  QStringLiteral("INSERT INTO ClassificaGen (ClgGara, ClgCatCod, ClgCategoria, ClgTessera, ClgNominativo,"
                                 " ClgData, ClgGiorni3, ClgGiorni4, ClgSocieta, ClgPunteggio, ")
                      + colonnePerSpecialita(QStringLiteral("ClgSpeCod%1, ClgSpePunt%1"))
                      + QStringLiteral(") SELECT WpnGara, WpnCatCod, WpnCategoria, WpnTessera, WpnNominativo, WpnData, WpnData, 0,"
                                       " trim(WpnSocieta), round(sum(CASE WHEN rn > 2 THEN max(v, 0) ELSE 0 END), 2), ")
                      + colonnePerSpecialita(QStringLiteral("'%2', max(CASE WHEN WpnSpeCod = '%2' THEN v END)"))
                      + QStringLiteral(" FROM (SELECT *, ") + kValore
                      + QStringLiteral(" AS v, row_number() OVER (PARTITION BY WpnTessera ORDER BY WpnPunteggio, WpnSpeCod) AS rn"
                                       " FROM Punteggi_GAF_26 WHERE WpnGara = 1) GROUP BY WpnTessera ORDER BY WpnTessera"),
                  QStringLiteral("COMMIT")});
}
BENCHMARK(GeneraleSql)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// tipo 4, the season build, compared with the hand-written RegionaleSql.
void RegionaleMotore(benchmark::State& stato) { costruzione(stato, 4); }
BENCHMARK(RegionaleMotore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Competition totals less the two lowest scores, the season total of the three best of four
// competitions, the season total of each specialty of its two best competitions.
void RegionaleSql(benchmark::State& stato)
{
    // Column names and their values are built in step, so the n-th name matches the n-th value.
    // For each progressive 1 to 4 they hold the competition total, then its six specialty scores,
    // then the six season specialty totals.
    QStringList colonne;
    QStringList valori;
    for (int p = 1; p <= 4; ++p) {
        colonne << QStringLiteral("ClrPunteggio_%1").arg(p);
        // When the athlete has no rows in competition p, max gives NULL, which becomes -0.01.
        valori << QStringLiteral("coalesce(max(CASE WHEN p = %1 THEN tot END), -0.01)").arg(p);
        for (int k = 1; k <= 6; ++k) {
            colonne << QStringLiteral("ClrSpePunt%1_%2").arg(k).arg(p);
            valori << QStringLiteral("coalesce(max(CASE WHEN p = %1 THEN s%2 END), -0.01)").arg(p).arg(k);
        }
    }
    for (int k = 1; k <= 6; ++k) {
        colonne << QStringLiteral("ClrTotSpe%1").arg(k);
        valori << QStringLiteral("coalesce(max(ts.ts%1), -0.01)").arg(k);
    }
    // rn drops each competition's two lowest scores. rs ranks each specialty across competitions
    // best first, so rs <= 2 keeps its two best. rk ranks the competition totals, so rk <= 3 keeps
    // the best three; for example, totals 30, 28, 33 and 25 give 33 + 30 + 28 = 91.
    aMano(stato, {QStringLiteral("BEGIN"), QStringLiteral("DELETE FROM ClassificaReg"), QStringLiteral("DELETE FROM ClassificaRegCl"),
                  QStringLiteral("INSERT INTO ClassificaReg (ClrCatCod, ClrTessera, ") + colonne.join(QStringLiteral(", "))
                      + QStringLiteral(", ClrTotale) WITH r AS (SELECT T.WpnCatCod AS c, T.WpnTessera AS t, B.BasProgressivo AS p,"
                                       " T.WpnSpeCod AS s, ")
                      + kValore
                      + QStringLiteral(" AS v FROM Punteggi_GAF_26 AS T INNER JOIN BaseGara AS B ON B.BasCodice = T.WpnGara"
                                       " WHERE B.BasProgramma = 'GAF' AND B.BasAnno = 2026 AND B.BasProgressivo BETWEEN 1 AND 4),"
                                       " g AS (SELECT *, row_number() OVER (PARTITION BY c, t, p ORDER BY v, s) AS rn,"
                                       " row_number() OVER (PARTITION BY c, t, s ORDER BY v DESC, p) AS rs FROM r),"
                                       " tg AS (SELECT c, t, p, sum(CASE WHEN rn > 2 THEN max(v, 0) ELSE 0 END) AS tot, ")
                      + colonnePerSpecialita(QStringLiteral("max(CASE WHEN s = '%2' THEN v END) AS s%1"))
                      + QStringLiteral(" FROM g GROUP BY c, t, p), ts AS (SELECT c, t, ")
                      + colonnePerSpecialita(QStringLiteral("sum(CASE WHEN s = '%2' AND rs <= 2 THEN max(v, 0) END) AS ts%1"))
                      + QStringLiteral(" FROM g GROUP BY c, t),"
                                       " tr AS (SELECT *, row_number() OVER (PARTITION BY c, t ORDER BY tot DESC) AS rk FROM tg)"
                                       " SELECT tr.c, tr.t, ")
                      + valori.join(QStringLiteral(", "))
                      + QStringLiteral(", sum(CASE WHEN rk <= 3 THEN tot ELSE 0 END) FROM tr INNER JOIN ts ON ts.c = tr.c"
                                       " AND ts.t = tr.t GROUP BY tr.c, tr.t ORDER BY tr.c, tr.t"),
                  QStringLiteral("COMMIT")});
}
BENCHMARK(RegionaleSql)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// The shared main, which closes the database after all of this file's benchmarks have run.
int main(int argc, char** argv) { return brelta::bench::EseguiBenchmark(argc, argv); }
