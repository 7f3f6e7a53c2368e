// Filling the registration workbook: 200 workbooks copied from the template and their
// heading written, beside libzip copying the template and replacing the same sheet entry
// with bytes made ahead (the least any writer of this format must do).
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "exchange/xlsx/StrutturaCartella.h"
#include "foundations/FileCartelle.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

// Each timed iteration writes this many workbooks, and SetItemsProcessed multiplies by it so the
// rate is counted in workbooks.
constexpr int Cartelle = 200;
const QString kModello = QStringLiteral(BRELTA_CARTELLA_MODELLI_XLSX "/Iscrizioni_Base.xlsx");

// Builds the two five-cell rows for the "Titolo" area of workbook n. Only row 2 varies with n: n =
// 7 gives "SOCIETA' 7" and the quoted code "'0007'", which is n padded with zeros to four digits.
QList<QList<std::optional<QString>>> titolo(int n)
{
    return {{std::nullopt, QString("GAF ALLIEVE"), QString("2.4"), QString("12/04/2026"), QString("GINNASTICA ESTENSE")},
            {std::nullopt, QString("SOCIETA' %1").arg(n), std::nullopt, QString("'%1'").arg(n, 4, 10, QChar('0')),
             std::nullopt}};
}

void CopiaERiempi(benchmark::State& state)
{
    // The same 200 file names are reused on every iteration, so the folder holds at most 200
    // workbooks plus the sample.
    QTemporaryDir dir;
    for (auto _ : state) {
        for (int i = 0; i < Cartelle; ++i) {
            const QString f = dir.filePath(QString("Iscrizioni_%1.xlsx").arg(i));
            // A failure marks the run as an error, but the loop goes on to the next workbook.
            if (!brelta::CopiaFile(kModello, f, true) || !brelta::xlsx::ScriviNomeDefinito(f, "Titolo", titolo(i)))
                state.SkipWithError("scrittura non riuscita");
        }
    }
    state.SetItemsProcessed(state.iterations() * Cartelle);
}

void CopiaESostituisciLibzip(benchmark::State& state)
{
    QTemporaryDir dir;
    // The filled sheet, made once ahead from a filled copy.
    const QString campione = dir.filePath("campione.xlsx");
    // The sheet bytes come from the same copy-and-fill path as the other benchmark. They are read
    // once, outside the timed loop, so only the copy and the entry replacement are timed.
    brelta::CopiaFile(kModello, campione, true);
    brelta::xlsx::ScriviNomeDefinito(campione, "Titolo", titolo(0));
    brelta::xlsx::ArchivioZip a;
    a.apri(campione, true);
    const auto s = brelta::xlsx::LeggiStruttura(a);
    const QString parte = s->foglio("MODULO INDIVIDUALI")->parte;
    const QByteArray foglio = *a.leggi(parte);
    a.chiudi();
    for (auto _ : state) {
        for (int i = 0; i < Cartelle; ++i) {
            const QString f = dir.filePath(QString("Iscrizioni_%1.xlsx").arg(i));
            if (!brelta::CopiaFile(kModello, f, true)) {
                state.SkipWithError("copia non riuscita");
                break;
            }
            zip_t* z = zip_open(QFile::encodeName(f).constData(), 0, nullptr);
            // With freep 0, libzip does not take ownership of the bytes. foglio must stay alive
            // until zip_close, and it does because it is declared before the loop.
            zip_source_t* src = zip_source_buffer(z, foglio.constData(), static_cast<zip_uint64_t>(foglio.size()), 0);
            zip_file_replace(z, static_cast<zip_uint64_t>(zip_name_locate(z, parte.toUtf8().constData(), 0)), src, 0);
            // libzip writes the replaced entry only here, so this call carries the whole cost of
            // rewriting the archive.
            if (zip_close(z) != 0)
                state.SkipWithError("zip non scritto");
        }
    }
    state.SetItemsProcessed(state.iterations() * Cartelle);
}

} // namespace

BENCHMARK(CopiaERiempi)->Unit(benchmark::kMillisecond);
BENCHMARK(CopiaESostituisciLibzip)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
