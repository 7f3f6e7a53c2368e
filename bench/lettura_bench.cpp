// Reading a returned workbook: a 10,000-row data sheet through the workbook reader (every
// cell typed, with its text), beside the least any reader of the format does: libzip
// inflating the same sheet entry and QXmlStreamReader walking its tokens.
// Run by hand: build/bench/brelta_bench_lettura
#include "exchange/xlsx/LetturaCartella.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

constexpr int Righe = 10000;

const QString& cartella()
{
    static QTemporaryDir dir;
    static const QString percorso = [] {
        const QString p = dir.filePath("diecimila.xlsx");
        lxw_workbook* wb = workbook_new(QFile::encodeName(p).constData());
        lxw_format* fData = workbook_add_format(wb);
        format_set_num_format(fData, "dd/mm/yyyy");
        lxw_worksheet* ws = workbook_add_worksheet(wb, "MODULO INDIVIDUALI");
        for (int r = 0; r < Righe; ++r) {
            const lxw_row_t riga = lxw_row_t(r + 4);
            worksheet_write_string(ws, riga, 0, r % 7 ? "A" : "B", nullptr);
            worksheet_write_number(ws, riga, 1, 100000 + r, nullptr);
            worksheet_write_string(ws, riga, 2, QString("ATLETA NUMERO %1").arg(r).toUtf8().constData(), nullptr);
            worksheet_write_string(ws, riga, 3, r % 2 ? "A1" : "J2", nullptr);
            lxw_datetime d{2000 + r % 15, 1 + r % 12, 1 + r % 28, 0, 0, 0};
            worksheet_write_datetime(ws, riga, 4, &d, fData);
        }
        workbook_close(wb);
        return p;
    }();
    return percorso;
}

void Lettore(benchmark::State& state)
{
    const QString& p = cartella();
    for (auto _ : state) {
        const auto c = brelta::xlsx::LeggiCartella(p);
        if (!c || c->fogli.first().celle.size() != size_t(Righe) * 5)
            state.SkipWithError("lettura non riuscita");
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * Righe);
}

void LibzipEQXmlStreamReader(benchmark::State& state)
{
    const QByteArray p = QFile::encodeName(cartella());
    for (auto _ : state) {
        zip_t* z = zip_open(p.constData(), ZIP_RDONLY, nullptr);
        zip_stat_t st;
        zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st);
        QByteArray dati(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
        zip_fread(f, dati.data(), st.size);
        zip_fclose(f);
        zip_discard(z);
        QXmlStreamReader r(dati);
        r.setNamespaceProcessing(false);
        qint64 elementi = 0;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement)
                ++elementi;
        benchmark::DoNotOptimize(elementi);
    }
    state.SetItemsProcessed(state.iterations() * Righe);
}

} // namespace

BENCHMARK(Lettore)->Unit(benchmark::kMillisecond);
BENCHMARK(LibzipEQXmlStreamReader)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
