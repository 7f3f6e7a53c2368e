// Speed of the grid that every list screen uses (a ranking holds a few thousand rows) and of
// the conversions that every field read goes through.
#include "foundations/Griglia.h"
#include "foundations/GrigliaCelle.h"
#include "foundations/Valori.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// Builds 16 columns, one fixed header row and righe data rows numbered from 1. Each cell gets (r ×
// 7919 + c × 104729) % 100000; for example, r 1, c 0 gives 7919. Every run therefore fills and
// sorts the same data.
void riempi(brelta::Griglia& g, int righe)
{
    g.setCols(16);
    g.setRows(righe + 1);
    g.setFixedRows(1);
    for (int r = 1; r <= righe; ++r)
        for (int c = 0; c < 16; ++c)
            g.setTextMatrix(r, c, QString::number((r * 7919 + c * 104729) % 100000));
}

void RiempimentoGriglia(benchmark::State& stato)
{
    for (auto _ : stato) {
        brelta::Griglia g;
        // A new grid each iteration, so its construction and release are timed too.
        riempi(g, static_cast<int>(stato.range(0)));
        benchmark::DoNotOptimize(g.TextMatrix(1, 0));
    }
    // Counts cells: 5,000 rows × 16 columns = 80,000 per iteration.
    stato.SetItemsProcessed(stato.iterations() * stato.range(0) * 16);
}
BENCHMARK(RiempimentoGriglia)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void OrdinamentoGriglia(benchmark::State& stato)
{
    brelta::Griglia g;
    const int righe = static_cast<int>(stato.range(0));
    for (auto _ : stato) {
        // Refilling is kept out of the timing. Sorting reorders the rows, so each sort must start
        // again from the same contents.
        stato.PauseTiming();
        riempi(g, righe);
        stato.ResumeTiming();
        g.Ordina(3, brelta::TipoOrdinamento::NumericoDecrescente);
    }
}
BENCHMARK(OrdinamentoGriglia)->Arg(5000)->Unit(benchmark::kMillisecond);

void LetturaNumeri(benchmark::State& stato)
{
    // Five texts of different shapes, including one with no digits, all read by the same call.
    const brelta::ValoreCampo testi[] = {QStringLiteral("9,35"), QStringLiteral("  12 "), QStringLiteral("abc"),
                                         QStringLiteral("31/12/2099"), QStringLiteral("1.234,5")};
    for (auto _ : stato)
        for (const auto& t : testi)
            benchmark::DoNotOptimize(brelta::NumeroDa(t, 5));
    stato.SetItemsProcessed(stato.iterations() * 5);
}
BENCHMARK(LetturaNumeri);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so that QApplication starts without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
