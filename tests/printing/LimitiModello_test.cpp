// Templates are files a user can swap: every pathological one is refused at once with a
// message that names the limit, never looped over, recursed into or read without end.
#include "printing/report/Disegno.h"
#include "printing/report/Impaginazione.h"
#include "printing/report/Modello.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace brelta::report;

namespace {

// Wraps a band body in a report with one data table T and a detail band of height 5, returned as
// UTF-8 bytes.
QByteArray conDettaglio(const QString& corpo)
{
    return (QStringLiteral("<report><dati tabella='T'/><dettaglio altezza='5'>") + corpo
            + QStringLiteral("</dettaglio></report>"))
        .toUtf8();
}

// Nests a repetition from 1 to volte, livelli deep, around one box. The box is repeated volte to
// the power livelli: 3 levels of 10 give 1000 items, and 3 levels of 100 give 1,000,000.
QString annidate(int livelli, int volte)
{
    QString apre, chiude;
    for (int i = 0; i < livelli; ++i) {
        apre += QStringLiteral("<ripeti da='1' a='%1' passo='0'>").arg(volte);
        chiude += QStringLiteral("</ripeti>");
    }
    return apre + QStringLiteral("<riquadro x='0' y='0' w='1' h='1'/>") + chiude;
}

} // namespace

TEST(LimitiModello, PathologicalTemplatesAreRefusedNamingTheLimit)
{
    // 5000 characters of text, past the 4000 the reason names.
    const QString testoLungo = QStringLiteral("<testo x='0' y='0' w='1' h='1'>%1</testo>").arg(QString(5000, QLatin1Char('x')));
    QString moltiElementi;
    // One line more than MassimoElementiBanda allows in a band.
    for (int i = 0; i < MassimoElementiBanda + 1; ++i)
        moltiElementi += QStringLiteral("<linea x1='0' y1='0' x2='1' y2='1'/>");
    // Starts below the 32-bit range, then non-numeric, fractional and over-100-times bounds. Next
    // come two bounds at the top of the 32-bit range, refused as past the limit though they span
    // two values. 3 levels of 100 go past the item count, and 4 levels of 2 (only 16 items) and
    // 15000 levels are both refused for depth.
    const struct {
        QString corpo;
        const char* motivo;
    } casi[] = {
        {QStringLiteral("<ripeti da='-3e9' a='1'><linea/></ripeti>"), "limite superato"},
        {QStringLiteral("<ripeti da='1' a='nan'><linea/></ripeti>"), "non numerico"},
        {QStringLiteral("<ripeti da='1' a='inf'><linea/></ripeti>"), "non numerico"},
        {QStringLiteral("<ripeti da='1.5' a='3'><linea/></ripeti>"), "numero intero"},
        {QStringLiteral("<ripeti da='-999999' a='999999'><linea/></ripeti>"), "al massimo 100 volte"},
        {QStringLiteral("<ripeti da='2147483646' a='2147483647'><linea/></ripeti>"), "limite superato"},
        {annidate(3, 100), "oltre 1.000 voci"},
        {annidate(4, 2), "oltre 3 livelli"},
        {annidate(15000, 1), "oltre 3 livelli"},
        {testoLungo, "oltre 4.000 caratteri"},
        {moltiElementi, "oltre 5.000 elementi"},
        {QStringLiteral("<testo x='0' y='0' w='1' h='1' punti='100000'>x</testo>"), "punti"},
    };
    // Each template yields no model and an error containing the case's reason. The first 80
    // characters of the body identify the case in a failure.
    for (const auto& c : casi) {
        const LetturaModello l = LeggiModelloDaTesto(conDettaglio(c.corpo));
        EXPECT_FALSE(l.modello) << c.corpo.left(80).toStdString();
        EXPECT_TRUE(l.errore.contains(QLatin1String(c.motivo)))
            << c.corpo.left(80).toStdString() << " -> " << l.errore.toStdString();
    }
    // Within the limits a repetition still works: three levels of ten are a thousand items.
    const LetturaModello ammesso = LeggiModelloDaTesto(conDettaglio(annidate(3, 10)));
    ASSERT_TRUE(ammesso.modello) << ammesso.errore.toStdString();
    // 10 x 10 x 10 gives 1000 copies of the box in the detail band.
    EXPECT_EQ(ammesso.modello->dettaglio.elementi.size(), 1000);
}

TEST(LimitiModello, FileMustBeRegularAndBounded)
{
    QTemporaryDir dir;
    const QString grande = dir.filePath(QStringLiteral("Grande.rep"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 10 MiB of text, past the 1,048,576-byte limit. The error names both the limit and the
        // file's path.
        const QByteArray testo = conDettaglio(QStringLiteral("<testo x='0' y='0' w='1' h='1'>%1</testo>")
                                                  .arg(QString(10 * 1024 * 1024, QLatin1Char('x'))));
        f.write(testo);
    }
    LetturaModello l = LeggiModello(grande);
    EXPECT_FALSE(l.modello);
    EXPECT_TRUE(l.errore.contains(QLatin1String("supera 1.048.576 byte"))) << l.errore.toStdString();
    EXPECT_TRUE(l.errore.contains(grande));
    // The in-memory read also refuses one byte more than MassimaDimensioneModello.
    EXPECT_FALSE(LeggiModelloDaTesto(QByteArray(MassimaDimensioneModello + 1, ' ')).modello);

    const QString tubo = dir.filePath(QStringLiteral("Tubo.rep"));
    // A FIFO must be refused as not a regular file. A blocking open for reading on a FIFO waits
    // for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    l = LeggiModello(tubo);
    EXPECT_FALSE(l.modello);
    EXPECT_TRUE(l.errore.contains(QLatin1String("non e' un file normale"))) << l.errore.toStdString();
}

TEST(LimitiModello, PicturesOnlyFromBoundedRegularFilesAndItemsPerDocumentBounded)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tubo.png"))).constData(), 0600), 0);
    {
        QFile f(dir.filePath(QStringLiteral("enorme.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize makes the file one byte over MassimaDimensioneImmagine without writing any
        // picture data.
        ASSERT_TRUE(f.resize(MassimaDimensioneImmagine + 1));
    }
    TabellaDati t;
    t.tabella = QStringLiteral("T");
    DatiReport dati{{t}};
    for (const char* file : {"tubo.png", "enorme.png"}) {
        const LetturaModello l =
            LeggiModelloDaTesto(conDettaglio(QStringLiteral("<immagine x='0' y='0' w='1' h='1' file='%1'/>").arg(QLatin1String(file))));
        // The template itself is accepted. The picture is refused only when the layout reads it,
        // which leaves an error and no pages.
        ASSERT_TRUE(l.modello) << l.errore.toStdString();
        const DocumentoImpaginato doc = Impagina(*l.modello, dati, dir.path());
        EXPECT_TRUE(doc.errore.contains(QLatin1String("immagine non ammessa"))) << file << doc.errore.toStdString();
        EXPECT_TRUE(doc.pagine.isEmpty());
    }

    // A hundred items a row over ten thousand and one rows pass the million items a document draws.
    const LetturaModello l = LeggiModelloDaTesto(conDettaglio(
        QStringLiteral("<ripeti da='1' a='100' passo='0'><linea x1='0' y1='0' x2='1' y2='0'/></ripeti>")));
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    dati.tabelle[0].righe = QList<QVariantList>(10001, QVariantList{});
    const DocumentoImpaginato doc = Impagina(*l.modello, dati, dir.path());
    EXPECT_TRUE(doc.errore.contains(QLatin1String("oltre 1.000.000 voci"))) << doc.errore.toStdString();
    EXPECT_TRUE(doc.pagine.isEmpty());
}

TEST(LimitiModello, CancelledLongPrintLeavesNoFile)
{
    // 200 rows with a band of height 50 give more than 30 pages.
    const LetturaModello l = LeggiModelloDaTesto(QByteArray("<report><dati tabella='T'/><dettaglio altezza='50'>"
                                                            "<testo x='0' y='0' w='50' h='5'>riga</testo></dettaglio></report>"));
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    TabellaDati t;
    t.tabella = QStringLiteral("T");
    t.righe = QList<QVariantList>(200, QVariantList{});
    const DocumentoImpaginato doc = Impagina(*l.modello, DatiReport{{t}}, QString());
    ASSERT_GT(doc.pagine.size(), 30);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Lunga.pdf"));
    QList<int> viste;
    // The callback returns true for pages 1 to 4 and false at page 5. Writing stops there, so
    // pages 1 to 5 are seen, and the partly written PDF must not be left in the folder.
    impostaAvanzamentoStampa([&](int pagina, int pagine) {
        viste << pagina;
        EXPECT_EQ(pagine, doc.pagine.size());
        return pagina < 5;
    });
    QString errore;
    EXPECT_FALSE(ScriviPdf(doc, pdf, &errore));
    EXPECT_TRUE(UltimaStampaAnnullata());
    EXPECT_EQ(errore, QStringLiteral("stampa annullata"));
    EXPECT_EQ(viste, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // With the callback cleared, the same document is written in full and the cancel mark is
    // reset.
    impostaAvanzamentoStampa({});
    EXPECT_TRUE(ScriviPdf(doc, pdf, &errore)) << errore.toStdString();
    EXPECT_FALSE(UltimaStampaAnnullata());
    EXPECT_TRUE(QFile::exists(pdf));
}
