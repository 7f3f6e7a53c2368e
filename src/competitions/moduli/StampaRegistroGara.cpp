/*
 * Sets the shared print request (template and PDF name) and runs EseguiStampa with two Qt
 * callbacks: a preview that repaints the laid-out document whenever the preview asks, and a print
 * dialog whose acceptance decides whether the print goes ahead.
 */
#include "competitions/moduli/StampaRegistroGara.h"

#include "printing/RichiestaStampa.h"
#include "printing/StampaReport.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace brelta {

void StampaRegistroGara(const QString& modello, const QString& nomePdf)
{
    RichiestaStampa().NomeReport = modello;
    RichiestaStampa().NomeFilePdf = nomePdf;
    UsciteStampa uscite;
    // doc is captured by reference. This holds because the preview dialog is local and modal, and
    // exec returns before the callback does.
    uscite.anteprima = [](const report::DocumentoImpaginato& doc, const QString& titolo) {
        QPrinter stampante(QPrinter::HighResolution);
        QPrintPreviewDialog anteprima(&stampante);
        anteprima.setWindowTitle(titolo);
        QObject::connect(&anteprima, &QPrintPreviewDialog::paintRequested,
                         [&doc](QPrinter* p) { StampaDocumento(doc, QString(), p); });
        anteprima.exec();
    };
    uscite.dialogoStampa = [](QPrinter& stampante, const QString& titolo) {
        QPrintDialog dialogo(&stampante);
        dialogo.setWindowTitle(titolo);
        // True only when the user accepts; cancelling leaves the choice to EseguiStampa.
        return dialogo.exec() == QDialog::Accepted;
    };
    EseguiStampa(uscite);
}

} // namespace brelta
