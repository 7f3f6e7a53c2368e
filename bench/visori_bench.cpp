// Speed of the general ranking print: 2,400 ranking rows in four categories walked category by
// category, copied into zClassificaGen and printed with the shipped template through the real
// print run to our PDF printer; beside the floor, the same cell strings painted straight onto
// a QPdfWriter in one loop.
#include "StagioneBench.h"
#include "foundations/Globali.h"
#include "foundations/PassiSql.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "printing/moduli/Gstampe.h"
#include "rankings/ElencoClassifiche.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace brelta;
using namespace brelta::bench;

// These names and their order match the CASE on n % 4 in prepara, so each holds 600 rows.
const QStringList kCategorie{QStringLiteral("ALLIEVE"), QStringLiteral("JUNIOR"), QStringLiteral("SENIOR"),
                             QStringLiteral("MASTER")};

RegoleElencoGen regole()
{
    RegoleElencoGen r;
    for (const char* s : kSpecialita)
        r.specialita << QString::fromLatin1(s);
    r.proGenNumProve = 4;
    r.speAtlEscl = 3;
    return r;
}

QTemporaryDir& cartella()
{
    static QTemporaryDir d;
    return d;
}

void prepara()
{
    // Both benchmarks call prepara, and the flag builds the fixture only once per process.
    static bool fatto = false;
    if (fatto)
        return;
    stagione();
    esegui(QStringLiteral("DELETE FROM ClassificaGen"));
    QString colonne = QStringLiteral("ClgGara, ClgCategoria, ClgTessera, ClgNominativo, ClgData, ClgSocieta, ClgPunteggio");
    // For n = 5 this gives JUNIOR, '00005', 'ATLETA 00005', 38005, 'SOCIETA 05' and 30 + 85 * 0.05
    // = 34.25.
    QString valori = QStringLiteral("1, CASE n % 4 WHEN 0 THEN 'ALLIEVE' WHEN 1 THEN 'JUNIOR' WHEN 2 THEN 'SENIOR' ELSE"
                                    " 'MASTER' END, printf('%05d', n), printf('ATLETA %05d', n), 38000 + n % 900,"
                                    " printf('SOCIETA %02d', n % 20), 30 + (n * 37 % 100) * 0.05");
    // Specialty k takes code kSpecialita[k - 1] and a score of 5 + ((n * 13k) % 100) * 0.05. For k
    // = 2 and n = 5 that is 5 + 30 * 0.05 = 6.5.
    for (int k = 1; k <= 6; ++k) {
        colonne += QStringLiteral(", ClgSpeCod%1, ClgSpePunt%1").arg(k);
        valori += QStringLiteral(", '%1', 5 + ((n * %2) % 100) * 0.05").arg(QString::fromLatin1(kSpecialita[k - 1])).arg(k * 13);
    }
    // A recursive CTE yields n from 1 to 2,400, so every ranking row comes from one INSERT ...
    // SELECT.
    esegui(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 2400) INSERT INTO"
                          " ClassificaGen (")
           + colonne + QStringLiteral(") SELECT ") + valori + QStringLiteral(" FROM r"));
    // wGaraAttiva is emptied, then given a single row.
    esegui(QStringLiteral("DELETE FROM wGaraAttiva"));
    esegui(QStringLiteral("INSERT INTO wGaraAttiva (GatAnno, GatProgramma, GatProgrAtt, GatProgrTot, GatSocieta, GatData1,"
                          " GatData2, GatSpeCod1, GatSpeCod2, GatSpeCod3, GatSpeCod4, GatSpeCod5, GatSpeCod6) VALUES"
                          " (2026, 'GAF', 1, 15, 'SOCIETA 01', 46151, 46152, 'COR', 'PAR', 'TRA', 'VOL', 'ANE', 'CAV')"));
    ValoriProcesso& p = Proc();
    p.CartellaModuli = cartella().filePath(QStringLiteral("Moduli"));
    p.CartellaPdf = cartella().filePath(QStringLiteral("Pdf"));
    QDir().mkpath(p.CartellaModuli);
    QDir().mkpath(p.CartellaPdf);
    // The template is copied into the temporary Moduli folder, which CartellaModuli now points to.
    QFile::copy(QStringLiteral(BRELTA_MODULI "/ClassifGenSing.rep"), p.CartellaModuli + QStringLiteral("/ClassifGenSing.rep"));
    // Both printer settings name the PDF printer, so the print run writes a file under
    // CartellaPdf.
    p.NomeStampante = QString::fromLatin1(kNomeStampantePdf);
    p.StampantePdf = QString::fromLatin1(kNomeStampantePdf);
    p.PdfAbilitato = true;
    p.TipoStampa = QStringLiteral("D");
    p.GaraAttiva.BasCodice = 1;
    fatto = true;
}

// The rows of every category, as the all-categories print walks them.
QList<BloccoStampa> blocchi()
{
    ErroriPasso errori;
    const QList<RigaLetta> righe = LeggiClassificaGen(1, false, errori);
    QList<BloccoStampa> b;
    for (const QString& c : kCategorie) {
        BloccoStampa blocco{c, c, {}};
        for (const RigaElencoGen& r : ElencoClassificaGen(righe, regole(), c, QStringLiteral("V")).righe)
            blocco.righe << r.celle;
        b << blocco;
    }
    return b;
}

void StampaClassificaGenPdf(benchmark::State& stato)
{
    prepara();
    const QString pdf = Proc().CartellaPdf + QStringLiteral("/ClassificaGenerale_0001.pdf");
    // blocchi runs inside the timed loop, so reading and listing the rows count as part of the
    // print. The PDF manager is reset before each print run.
    for (auto _ : stato) {
        ErroriPasso errori;
        if (!ScriviStampaClassificaGen(blocchi(), false, 6, errori))
            stato.SkipWithError("fill failed");
        AzzeraGestorePdf();
        RichiestaStampa().NomeReport = QStringLiteral("ClassifGenSing.rep");
        RichiestaStampa().NomeFilePdf = QStringLiteral("ClassificaGenerale_0001");
        Gstampe::Stampa(nullptr);
    }
    // Reads the file size at the path built from CartellaPdf and NomeFilePdf.
    stato.counters["byte"] = double(QFileInfo(pdf).size());
}
BENCHMARK(StampaClassificaGenPdf)->Unit(benchmark::kMillisecond);

// The floor: the cell strings of the same rows painted in one loop, page breaks included.
void PdfDiretto(benchmark::State& stato)
{
    prepara();
    // Blocks are built once before the loop, unlike in StampaClassificaGenPdf.
    const QList<BloccoStampa> b = blocchi();
    const QString file = cartella().filePath(QStringLiteral("diretto.pdf"));
    for (auto _ : stato) {
        QPdfWriter writer(file);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double k = 600 / 25.4;
        // The painter is declared after the writer, so it is destroyed first and painting ends
        // before the file is closed.
        QPainter p(&writer);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        p.setFont(f);
        double y = 10;
        // These are the left edges, in mm, of the 12 cells each row is expected to hold.
        const double x[] = {10, 22, 41, 102, 122, 173, 188, 198.5, 209, 219.5, 230, 240.5};
        for (const BloccoStampa& blocco : b) {
            for (const QStringList& c : blocco.righe) {
                // The landscape page is 210 mm high. Rows start at 10 and need y + 5 ≤ 200, so 38
                // rows fit a page.
                if (y + 5 > 200) {
                    writer.newPage();
                    y = 10;
                }
                for (int i = 0; i < 12; ++i)
                    p.drawText(QRectF(x[i] * k, y * k, 18 * k, 5 * k), Qt::AlignLeft | Qt::AlignVCenter, c[i]);
                y += 5;
            }
        }
    }
    stato.counters["byte"] = double(QFileInfo(file).size());
}
BENCHMARK(PdfDiretto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any flag the benchmark library does not recognise ends the program with status 1 before
    // anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
