/*
 * Paints a laid-out document, whose coordinates are millimetres, by scaling each item with the
 * device's logical DPI divided by 25.4. DisegnaPagina draws one page. DisegnaDocumento sets the
 * page layout, walks a page range and asks the progress callback before each page, recording a
 * cancellation in a flag that UltimaStampaAnnullata reports. ScriviPdf runs it through a PDF
 * writer over a QSaveFile, and ImmaginePagina paints one page onto a white image. Pictures come
 * from a static cache keyed by path and checked against the file's modification time; the callback
 * and the cancellation flag are shared by every call.
 */
#include "printing/report/Disegno.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace brelta::report {

namespace {

constexpr double kMmPerPollice = 25.4;

// An empty family keeps the default font, and a size of zero or less falls back to 9 points.
QFont fontDi(const Stile& s)
{
    QFont f;
    if (!s.carattere.isEmpty())
        f.setFamily(s.carattere);
    f.setPointSizeF(s.punti > 0 ? s.punti : 9);
    f.setBold(s.grassetto);
    f.setItalic(s.corsivo);
    return f;
}

// Always vertically centred; Sinistra, like any value not listed, ends as left alignment.
int allineamento(Allineamento a)
{
    switch (a) {
    case Allineamento::Destra:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Allineamento::Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Allineamento::Sinistra:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A picture is read once while its file stays the same.
QImage immagineDa(const QString& percorso)
{
    // An entry is replaced when the file's modification time differs from the stored one. A file
    // that fails the regular-file and size check gives a null image, is not cached, and
    // DisegnaPagina skips it.
    static QHash<QString, QPair<QDateTime, QImage>> cache;
    if (!FileRegolareEntro(percorso, MassimaDimensioneImmagine))
        return QImage();
    const QDateTime modificato = QFileInfo(percorso).lastModified();
    auto it = cache.find(percorso);
    if (it == cache.end() || it->first != modificato)
        it = cache.insert(percorso, qMakePair(modificato, QImage(percorso)));
    return it->second;
}

// Holds the callback given to impostaAvanzamentoStampa; an empty function means pages are painted
// without asking.
AvanzamentoStampa& avanzamento()
{
    static AvanzamentoStampa a;
    return a;
}
bool g_annullata = false;

} // namespace

void impostaAvanzamentoStampa(AvanzamentoStampa a) { avanzamento() = std::move(a); }

bool UltimaStampaAnnullata() { return g_annullata; }

void DisegnaPagina(QPainter& painter, const DocumentoImpaginato& doc, int pagina)
{
    if (pagina < 0 || pagina >= doc.pagine.size())
        return;
    // Millimetres to device pixels; e.g. at 600 dpi, k is 600 / 25.4 ≈ 23.62 pixels per mm.
    const double k = painter.device()->logicalDpiX() / kMmPerPollice;
    const double ky = painter.device()->logicalDpiY() / kMmPerPollice;
    auto rett = [k, ky](const QRectF& r) { return QRectF(r.x() * k, r.y() * ky, r.width() * k, r.height() * ky); };
    // Built once per call and indexed like doc.stili, so each Voce finds its font by its stile
    // position.
    QList<QFont> fonts;
    fonts.reserve(doc.stili.size());
    for (const Stile& s : doc.stili)
        fonts << fontDi(s);
    // The style whose font and pen are on the painter, so consecutive texts in one style skip
    // setFont and setPen; lines and boxes change the pen and reset it to -1.
    int stileAttivo = -1;
    painter.save();
    for (const Voce& v : doc.pagine[pagina].voci) {
        // value() gives a default Stile for an index outside the list.
        const Stile& s = doc.stili.value(v.stile);
        switch (v.tipo) {
        case TipoElemento::Testo:
        case TipoElemento::Campo:
            if (v.testo.isEmpty())
                break;
            if (stileAttivo != v.stile) {
                painter.setFont(fonts.value(v.stile));
                painter.setPen(s.colore);
                stileAttivo = v.stile;
            }
            painter.drawText(rett(v.area), allineamento(s.allinea) | Qt::TextSingleLine, v.testo);
            break;
        case TipoElemento::Linea:
            // Thickness in mm becomes pixels, kept at least one pixel, so a 0.2 mm line at 72 dpi
            // (about 0.57 px) still shows.
            painter.setPen(QPen(s.colore, std::max(v.spessore * k, 1.0)));
            painter.drawLine(QPointF(v.area.left() * k, v.area.top() * ky), QPointF(v.area.right() * k, v.area.bottom() * ky));
            stileAttivo = -1;
            break;
        case TipoElemento::Riquadro:
            painter.setPen(QPen(s.colore, std::max(v.spessore * k, 1.0)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rett(v.area));
            stileAttivo = -1;
            break;
        case TipoElemento::Immagine: {
            // For a picture, testo holds its full path.
            const QImage img = immagineDa(v.testo);
            if (!img.isNull())
                painter.drawImage(rett(v.area), img);
            break;
        }
        }
    }
    painter.restore();
}

bool DisegnaDocumento(const DocumentoImpaginato& doc, QPagedPaintDevice& dispositivo, int da, int a)
{
    const QPageSize formato(doc.pagina, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    dispositivo.setPageLayout(QPageLayout(formato, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    // Turns the 1-based da..a into 0-based indices; zero or less means from the first or to the
    // last page, and an a past the end is clamped. E.g. da 2, a 5 on 3 pages paints indices 1..2.
    const int primo = da > 0 ? da - 1 : 0;
    const int ultimo = a > 0 ? std::min<int>(a, doc.pagine.size()) - 1 : int(doc.pagine.size()) - 1;
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // The device's printable area starts at the page corner only when its margins are nil;
    // a real printer keeps its hardware margins, which the painter's origin already skips.
    const QRectF pieno = dispositivo.pageLayout().fullRectPixels(dispositivo.logicalDpiX());
    const QRectF utile = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
    painter.translate(pieno.topLeft() - utile.topLeft());
    // Reset on every call, so the flag speaks only of this print.
    g_annullata = false;
    for (int p = primo; p <= ultimo; ++p) {
        // The callback gets the page's place within the range and the range's size; e.g. pages
        // 3..5 report 1/3, 2/3, 3/3.
        if (avanzamento() && !avanzamento()(p - primo + 1, ultimo - primo + 1)) {
            g_annullata = true;
            painter.end();
            return false;
        }
        // The device already stands on its first page, so newPage comes only between pages.
        if (p > primo)
            dispositivo.newPage();
        DisegnaPagina(painter, doc, p);
    }
    return painter.end();
}

bool ScriviPdf(const DocumentoImpaginato& doc, const QString& percorso, QString* errore)
{
    // Written beside the target and moved over it at the end: a failed print never leaves
    // half a file under the final name.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    {
        // In its own scope, so the writer is destroyed before the file is committed.
        QPdfWriter writer(&file);
        // 600 dots per inch, which DisegnaPagina reads as the painter's resolution to scale
        // millimetres.
        writer.setResolution(600);
        writer.setTitle(doc.titolo);
        writer.setCreator(QStringLiteral("Paltor"));
        if (!DisegnaDocumento(doc, writer)) {
            if (errore)
                *errore = UltimaStampaAnnullata() ? QStringLiteral("stampa annullata")
                                                  : QStringLiteral("impossibile disegnare il documento");
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return true;
}

QImage ImmaginePagina(const DocumentoImpaginato& doc, int pagina, double dpi)
{
    // Pixel size from the page in mm; e.g. A4 at 96 dpi gives 794 × 1123.
    const QSize dimensioni(qRound(doc.pagina.width() / kMmPerPollice * dpi), qRound(doc.pagina.height() / kMmPerPollice * dpi));
    // At least 1 × 1, so a zero resolution still gives a usable image.
    QImage img(dimensioni.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Stored so the image's logical DPI equals dpi and DisegnaPagina scales with it; e.g. 96 dpi
    // gives 3780 dots per metre.
    const int puntiMetro = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(puntiMetro);
    img.setDotsPerMeterY(puntiMetro);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DisegnaPagina(painter, doc, pagina);
    return img;
}

} // namespace brelta::report
