// Speed of the report engine: a 2,400-row ranking with 12 columns laid out and written to
// PDF, next to the floor: the same strings painted straight onto a QPdfWriter in one loop.
#include "printing/report/Disegno.h"
#include "printing/report/Impaginazione.h"
#include "printing/report/Modello.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

using namespace brelta::report;

namespace {

constexpr int kColonne = 12;
constexpr double kLarghezza = 15.5;   // mm a column
constexpr double kRiga = 4.5;         // mm a row

// Column 0 is the 1-based rank and column 1 the name. The others look like "7,113": for r = 2, c =
// 3, (14 + 3) % 10 = 7 and (62 + 51) % 1000 = 113.
QString valore(int r, int c)
{
    if (c == 0)
        return QString::number(r + 1);
    if (c == 1)
        return QStringLiteral("Atleta %1").arg(r, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1,%2").arg((r * 7 + c) % 10).arg((r * 31 + c * 17) % 1000, 3, 10, QLatin1Char('0'));
}

// ripeti runs 1 to 12 with a step of 15.5, the same column count and pitch as kColonne and
// kLarghezza in the floor. The header, detail and footer heights are 6, 4.5 and 6 mm, which
// PdfDiretto copies.
ModelloReport modello()
{
    QString xml = QStringLiteral("<report margini='10,10,10,10' carattere='DejaVu Sans' punti='8'>"
                                 "<dati tabella='zClassificaGen'/>"
                                 "<intestazioneColonne altezza='6'><ripeti da='1' a='12' passo='15.5'>"
                                 "<testo x='0' y='0' w='15' h='5' grassetto='1'>Col #</testo></ripeti></intestazioneColonne>"
                                 "<dettaglio altezza='4.5'><ripeti da='1' a='12' passo='15.5'>"
                                 "<campo x='0' y='0' w='15' h='4.5' campo='C#'/></ripeti></dettaglio>"
                                 "<piedePagina altezza='6'><testo x='0' y='0' w='186' h='5' allinea='destra'>"
                                 "Pagina ${page} di ${pages}</testo></piedePagina></report>");
    return *LeggiModelloDaTesto(xml.toUtf8()).modello;
}

// The table name matches the template's dati element. positions maps the lowercase column name to
// its index, for example "c3" to 2.
DatiReport dati(int righe)
{
    TabellaDati t;
    t.tabella = QStringLiteral("zClassificaGen");
    for (int c = 1; c <= kColonne; ++c) {
        t.colonne << QStringLiteral("C%1").arg(c);
        t.posizioni.insert(t.colonne.last().toLower(), c - 1);
    }
    for (int r = 0; r < righe; ++r) {
        QVariantList riga;
        for (int c = 0; c < kColonne; ++c)
            riga << valore(r, c);
        t.righe << riga;
    }
    return DatiReport{{t}};
}

void ReportInPdf(benchmark::State& stato)
{
    // Template and data are built before the loop, so only layout and PDF writing are timed.
    const ModelloReport m = modello();
    const DatiReport d = dati(int(stato.range(0)));
    qint64 byte = 0;
    for (auto _ : stato) {
        const DocumentoImpaginato doc = Impagina(m, d, QString());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(600);
            DisegnaDocumento(doc, writer);
        }
        byte = buffer.size();
        stato.counters["pagine"] = double(doc.pagine.size());
    }
    stato.counters["byte"] = double(byte);
}
BENCHMARK(ReportInPdf)->Arg(2400)->Unit(benchmark::kMillisecond);

// The floor: the same strings, fonts and page breaks, painted in one loop.
void PdfDiretto(benchmark::State& stato)
{
    // All cell strings are formatted before the loop, as in ReportInPdf, so formatting is not
    // timed.
    const int righe = int(stato.range(0));
    QStringList valori;
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < kColonne; ++c)
            valori << valore(r, c);
    qint64 byte = 0;
    for (auto _ : stato) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            // Dots per millimetre at 600 dpi, about 23.62, so a 15.5 mm column is about 366 dots
            // wide.
            const double k = 600 / 25.4;
            QPainter p(&writer);
            QFont normale(QStringLiteral("DejaVu Sans"));
            normale.setPointSizeF(8);
            QFont grassetto = normale;
            grassetto.setBold(true);
            double y = 10;
            int pagina = 1;
            // Draws the bold header row, then moves y down 6 mm, the intestazioneColonne height,
            // and switches back to the normal font.
            auto testata = [&] {
                p.setFont(grassetto);
                for (int c = 0; c < kColonne; ++c)
                    p.drawText(QRectF((10 + c * kLarghezza) * k, y * k, 15 * k, 5 * k), Qt::AlignLeft | Qt::AlignVCenter,
                               QStringLiteral("Col %1").arg(c + 1));
                y += 6;
                p.setFont(normale);
            };
            testata();
            for (int r = 0; r < righe; ++r) {
                // The 297 mm A4 height, less a 10 mm margin and a 6 mm footer, leaves 281. Rows
                // start at 16 after the header, so 58 rows fit a page and 2,400 rows need 42
                // pages.
                if (y + kRiga > 297 - 10 - 6) {
                    // The page number is drawn at 281 mm, in the footer band, before moving to the
                    // next page.
                    p.drawText(QRectF(10 * k, (297 - 16) * k, 186 * k, 5 * k), Qt::AlignRight | Qt::AlignVCenter,
                               QStringLiteral("Pagina %1").arg(pagina));
                    writer.newPage();
                    ++pagina;
                    y = 10;
                    testata();
                }
                for (int c = 0; c < kColonne; ++c)
                    p.drawText(QRectF((10 + c * kLarghezza) * k, y * k, 15 * k, kRiga * k), Qt::AlignLeft | Qt::AlignVCenter,
                               valori[r * kColonne + c]);
                y += kRiga;
            }
            // Painting is ended before the page count is recorded and the writer is destroyed.
            p.end();
            stato.counters["pagine"] = pagina;
        }
        byte = buffer.size();
    }
    stato.counters["byte"] = double(byte);
}
BENCHMARK(PdfDiretto)->Arg(2400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
