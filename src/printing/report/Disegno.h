#pragma once
// The renderers: a laid-out document painted with QPainter on any paged device (a printer,
// a PDF writer) or, one page at a time, on an image (the preview).
#include "printing/report/Impaginazione.h"

#include <QImage>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace brelta::report {

// Paints one page; the painter's device gives the resolution, the page's top left corner
// is at the device's origin.
void DisegnaPagina(QPainter& painter, const DocumentoImpaginato& doc, int pagina);

// Paints every page (or pages da..a, 1-based, when given) on a device whose page size
// and margins it sets itself; false when painting could not start.
bool DisegnaDocumento(const DocumentoImpaginato& doc, QPagedPaintDevice& dispositivo, int da = 0, int a = 0);

// The progress of a print: called before each page with its number (1-based) and the number
// of pages; false cancels the print, which then ends with nothing written (DisegnaDocumento
// and ScriviPdf return false). The screens install a progress window; none: no progress.
using AvanzamentoStampa = std::function<bool(int pagina, int pagine)>;
void impostaAvanzamentoStampa(AvanzamentoStampa avanzamento);
// Whether the last DisegnaDocumento was cancelled through the progress.
bool UltimaStampaAnnullata();

// Writes the document as a PDF at the path (replacing a file there); false, with the
// reason, when the file cannot be written.
bool ScriviPdf(const DocumentoImpaginato& doc, const QString& percorso, QString* errore = nullptr);

// One page as a picture at the given resolution (dots per inch), white background.
QImage ImmaginePagina(const DocumentoImpaginato& doc, int pagina, double dpi);

} // namespace brelta::report
