// Speed of the athletes editor: its load with a full listing of 3,000 athletes (names of
// category and club joined), next to the floor: a bare query of the same rows with the same
// names joined, read to the end.
#include "competitions/moduli/AtletiGara.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Tabelle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DatabaseBench.h"

using namespace brelta;
using namespace brelta::bench;

namespace {

// The count EditorAtleti expects in the listing; prepara inserts exactly this many athletes.
constexpr int kAtleti = 3000;

// A database made from the model with one programme and season of 3,000 athletes.
void prepara(const QString& cartella)
{
    ApriDatabaseBench(cartella);
    EseguiBench(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione) VALUES ('GAF', 'Artistica')"));
    QSqlDatabase db = ConnessioneCondivisa();
    // Makes Atleta_GAF_26, which the athlete inserts below fill.
    CreaCopiaTabella(db, QStringLiteral("Atleta_"), QStringLiteral("GAF_26"));
    // One transaction around the 20 categories, 80 clubs and 3,000 athletes.
    EseguiBench(QStringLiteral("BEGIN"));
    for (int c = 0; c < 20; ++c) {
        // Categories C0 to C19, each with a level equal to its number and linked to GAF.
        EseguiBench(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES (?, ?, ?)"),
               {QStringLiteral("C%1").arg(c), QStringLiteral("Categoria %1").arg(c), c});
        EseguiBench(QStringLiteral("INSERT INTO uCatXProgr (Programma, Categoria) VALUES ('GAF', ?)"), {QStringLiteral("C%1").arg(c)});
    }
    for (int s = 1; s <= 80; ++s)
        EseguiBench(QStringLiteral("INSERT INTO Societa (SocDescrizione) VALUES (?)"), {QStringLiteral("Società %1").arg(s)});
    // For example, a = 1 gives code T00001, name ATLETA 1919, values 2 and 2, category C1, club 2
    // and 40001. Names are scrambled, so ordering by name differs from code order.
    for (int a = 0; a < kAtleti; ++a)
        EseguiBench(QStringLiteral("INSERT INTO Atleta_GAF_26 VALUES (?, ?, '', ?, ?, 2010, ?, ?, ?)"),
               {QStringLiteral("T%1").arg(a, 5, 10, QLatin1Char('0')), QStringLiteral("ATLETA %1").arg((a * 7919) % kAtleti),
                1 + a % 28, 1 + a % 12, QStringLiteral("C%1").arg(a % 20), 1 + a % 80, 40000 + a});
    EseguiBench(QStringLiteral("COMMIT"));
    // Active competition 1 of GAF in 2026, set once before any benchmark runs.
    Proc().GaraAttiva.BasCodice = 1;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgramma = QStringLiteral("GAF");
    CaricaParametriProgramma(QStringLiteral("GAF"));
}

void EditorAtleti(benchmark::State& stato)
{
    for (auto _ : stato) {
        // A new editor each iteration, so creating and closing it are timed as well.
        AtletiGara f;
        f.show();                  // opens with the list hidden
        f.pulisciMaschera(true);   // back to the list with reloading: every athlete
        // A listing with any other count marks the benchmark as failed.
        if (f.controllore().righeElencate() != kAtleti)
            stato.SkipWithError("the editor did not list every athlete");
        f.close();
    }
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(EditorAtleti)->Unit(benchmark::kMillisecond);

void QueryNuda(benchmark::State& stato)
{
    for (auto _ : stato) {
        QSqlQuery q(ConnessioneCondivisa());
        // Forward-only, since the rows are read once from start to end.
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT A.*, Categoria.CatDescrizione, Societa.SocDescrizione FROM Atleta_GAF_26 AS A"
                              " LEFT JOIN Categoria ON Categoria.CatCodice = A.AtlCategoria"
                              " LEFT JOIN Societa ON Societa.SocCodice = A.AtlSocieta ORDER BY A.AtlDescrizione"));
        int righe = 0;
        while (q.next()) {
            // Eleven columns: the athlete's nine, then the two joined names.
            for (int c = 0; c < 11; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++righe;
        }
        benchmark::DoNotOptimize(righe);
    }
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(QueryNuda)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The folder is removed when main returns, after ChiudiDatabase has closed the database inside
    // it.
    QTemporaryDir cartella;
    prepara(cartella.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ChiudiDatabase();
    return 0;
}
