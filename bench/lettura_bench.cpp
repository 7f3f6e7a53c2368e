// Reading a returned workbook: a 10,000-row data sheet through the workbook reader (every
// cell typed, with its text), as libxlsxwriter writes it and as LibreOffice saves it again,
// beside the least any reader of the format does: libzip inflating the same sheet entry and
// QXmlStreamReader walking its tokens.
// Then hostile workbooks, made here at start: those past a limit must be refused, and for
// each the counters give how long a read takes and the most memory it takes above what the
// process held before (MB_picco, measured in a child process of its own).
// Run by hand: build/bench/brelta_bench_lettura
#include "exchange/xlsx/LetturaCartella.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Righe = 10000;
constexpr qint64 EspansoMassimo = brelta::xlsx::MassimoEspanso;

QTemporaryDir& cartellaProva()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& cartella()
{
    static const QString percorso = [] {
        const QString p = cartellaProva().filePath("diecimila.xlsx");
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

// The same workbook saved again by LibreOffice headless; "" when LibreOffice is missing.
const QString& cartellaLibreOffice()
{
    static const QString percorso = []() -> QString {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        QTemporaryDir profilo;
        if (soffice.isEmpty() || !profilo.isValid())
            return {};
        const QString uscita = cartellaProva().filePath("lo");
        QProcess p;
        p.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(profilo.path()).toString(), "--headless",
                          "--norestore", "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", uscita, cartella()});
        if (!p.waitForFinished(180000) || p.exitCode() != 0)
            return {};
        return QFile::exists(uscita + "/diecimila.xlsx") ? uscita + "/diecimila.xlsx" : QString();
    }();
    return percorso;
}

// A value of /proc/self/status, in kB.
long statoKb(const char* campo)
{
    long kb = -1;
    if (FILE* f = fopen("/proc/self/status", "r")) {
        char riga[256];
        const size_t n = strlen(campo);
        while (fgets(riga, sizeof riga, f))
            if (strncmp(riga, campo, n) == 0 && riga[n] == ':')
                kb = atol(riga + n + 1);
        fclose(f);
    }
    return kb;
}

// The most memory one read takes above what the process held before it, in MB: read in a
// child process whose peak resident size is reset first, so that each case has its own peak.
double piccoMemoria(const QString& p)
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t figlio = fork();
    if (figlio == 0) {
        // Memory the process has freed but still holds would take the read's allocations
        // without showing: it goes back first.
        malloc_trim(0);
        if (FILE* f = fopen("/proc/self/clear_refs", "w")) {
            fputs("5", f);
            fclose(f);
        }
        const long prima = statoKb("VmRSS");
        const auto c = brelta::xlsx::LeggiCartella(p);
        const double picco = double(statoKb("VmHWM") - prima) / 1024.0;
        if (write(tubo[1], &picco, sizeof picco) != sizeof picco)
            _exit(1);
        _exit(c ? 2 : 0);
    }
    close(tubo[1]);
    double picco = -1;
    if (read(tubo[0], &picco, sizeof picco) != sizeof picco)
        picco = -1;
    close(tubo[0]);
    int stato = 0;
    waitpid(figlio, &stato, 0);
    return picco;
}

void leggiIntera(benchmark::State& state, const QString& p)
{
    if (p.isEmpty()) {
        state.SkipWithError("LibreOffice non installato");
        return;
    }
    for (auto _ : state) {
        const auto c = brelta::xlsx::LeggiCartella(p);
        if (!c || c->fogli.first().celle.size() != size_t(Righe) * 5)
            state.SkipWithError("lettura non riuscita");
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * Righe);
    state.counters["MB_picco"] = piccoMemoria(p);
}

void Lettore(benchmark::State& state)
{
    leggiIntera(state, cartella());
}

void LettoreRisalvataDaLibreOffice(benchmark::State& state)
{
    leggiIntera(state, cartellaLibreOffice());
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

// Hostile workbooks: each part is its first text, a piece repeated, and its last text.
struct Contenuto {
    QByteArray inizio;
    QByteArray pezzo;
    qint64 volte = 0;
    QByteArray fine;

    QByteArray dati() const { return inizio + pezzo.repeated(qsizetype(volte)) + fine; }
};

const QByteArray Ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray TipoRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A workbook of fogli sheets all holding foglio, with the shared strings when given.
QString creaOstile(const QString& nome, const Contenuto& foglio, int fogli, const Contenuto* stringhe = nullptr)
{
    const QString p = cartellaProva().filePath(nome);
    QList<std::pair<QByteArray, QByteArray>> parti;
    QByteArray cartellaXml = "<workbook " + Ns + " xmlns:r=\"" + TipoRel + "\"><sheets>";
    QByteArray rel = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const QByteArray datiFoglio = foglio.dati();
    for (int i = 1; i <= fogli; ++i) {
        const QByteArray n = QByteArray::number(i);
        cartellaXml += "<sheet name=\"F" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rel += "<Relationship Id=\"rId" + n + "\" Type=\"" + TipoRel + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parti.append({"xl/worksheets/sheet" + n + ".xml", datiFoglio});
    }
    if (stringhe) {
        rel += "<Relationship Id=\"rIdS\" Type=\"" + TipoRel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parti.append({"xl/sharedStrings.xml", stringhe->dati()});
    }
    parti.append({"xl/workbook.xml", cartellaXml + "</sheets></workbook>"});
    parti.append({"xl/_rels/workbook.xml.rels", rel + "</Relationships>"});
    parti.append({"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"" + TipoRel + "officeDocument\" Target=\"xl/workbook.xml\"/>"
                                 "</Relationships>"});
    zip_t* z = zip_open(QFile::encodeName(p).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [voce, dati] : parti) {
        const zip_int64_t i = zip_file_add(z, voce.constData(), zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0), 0);
        // The fastest deflate: the pieces repeat, and it still packs them a thousand to one.
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    }
    zip_close(z);
    return p;
}

Contenuto FoglioDi(const QByteArray& pezzo, qint64 volte)
{
    return {"<worksheet " + Ns + "><sheetData>", pezzo, volte, "</sheetData></worksheet>"};
}

void misura(benchmark::State& state, const QString& p, bool daRifiutare = true)
{
    QString errore;
    for (auto _ : state) {
        const auto c = brelta::xlsx::LeggiCartella(p, &errore);
        if (c && daRifiutare)
            state.SkipWithError("cartella ostile letta");
        benchmark::DoNotOptimize(c);
    }
    state.counters["MB_picco"] = piccoMemoria(p);
    state.counters["KB_file"] = double(QFile(p).size()) / 1024.0;
    state.SetLabel(errore.toStdString());
}

// Twenty sheets of 120 MB each (rows of empty cells).
void VentiFogliDa120MB(benchmark::State& state)
{
    static const QString p = creaOstile("venti.xlsx", FoglioDi("<row><c/><c/><c/><c/><c/><c/><c/><c/></row>", 120 * 1024 * 1024 / 43), 20);
    misura(state, p);
}

// Seven million shared strings.
void SetteMilioniDiTestiCondivisi(benchmark::State& state)
{
    static const Contenuto stringhe{"<sst " + Ns + ">", "<si><t>a</t></si>", 7'000'000, "</sst>"};
    static const QString p = creaOstile("testi.xlsx", FoglioDi("<row><c t=\"s\"><v>0</v></c></row>", 1), 1, &stringhe);
    misura(state, p);
}

// Four million cells holding a number, in one sheet.
void QuattroMilioniDiCelle(benchmark::State& state)
{
    static const QString p = creaOstile("celle.xlsx", FoglioDi("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c></row>", 1'000'000), 1);
    misura(state, p);
}

// The same limits passed by files that keep within the inflated bound: read until the limit.
void TestiCondivisiFinoAlLimiteEspanso(benchmark::State& state)
{
    static const Contenuto stringhe{"<sst " + Ns + ">", "<si><t>a</t></si>", (EspansoMassimo - 65536) / 17, "</sst>"};
    static const QString p = creaOstile("testi16.xlsx", FoglioDi("<row><c t=\"s\"><v>0</v></c></row>", 1), 1, &stringhe);
    misura(state, p);
}

void CelleFinoAlLimiteEspanso(benchmark::State& state)
{
    static const QString p = creaOstile("celle16.xlsx", FoglioDi("<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c></row>", (EspansoMassimo - 65536) / 71), 1);
    misura(state, p);
}

// The worst a workbook within every limit can do: 16 MB of empty cells, the densest elements,
// to read through (the time bound), and one comment of 16 MB that the XML reader keeps whole
// (the memory bound). Both are read, as harmless.
void CelleVuoteFinoAlLimite(benchmark::State& state)
{
    static const QString p = creaOstile("vuote.xlsx", FoglioDi("<c/>", (EspansoMassimo - 65536) / 4), 1);
    misura(state, p, false);
}

void CommentoFinoAlLimite(benchmark::State& state)
{
    static const QString p = creaOstile(
        "commento.xlsx", {"<worksheet " + Ns + "><!--", "<", EspansoMassimo - 65536, "--></worksheet>"}, 1);
    misura(state, p, false);
}

} // namespace

BENCHMARK(Lettore)->Unit(benchmark::kMillisecond);
BENCHMARK(LettoreRisalvataDaLibreOffice)->Unit(benchmark::kMillisecond);
BENCHMARK(LibzipEQXmlStreamReader)->Unit(benchmark::kMillisecond);
BENCHMARK(VentiFogliDa120MB)->Unit(benchmark::kMillisecond);
BENCHMARK(SetteMilioniDiTestiCondivisi)->Unit(benchmark::kMillisecond);
BENCHMARK(QuattroMilioniDiCelle)->Unit(benchmark::kMillisecond);
BENCHMARK(TestiCondivisiFinoAlLimiteEspanso)->Unit(benchmark::kMillisecond);
BENCHMARK(CelleFinoAlLimiteEspanso)->Unit(benchmark::kMillisecond);
BENCHMARK(CelleVuoteFinoAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(CommentoFinoAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
