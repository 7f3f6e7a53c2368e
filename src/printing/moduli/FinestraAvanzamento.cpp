/*
 * Shows a modal progress window while the report engine draws a long print.
 * InstallaFinestraAvanzamento hands avanza to the engine as its per-page callback. avanza keeps
 * one QProgressDialog behind a guarded static pointer: it creates the window on page 1 or when
 * none exists, updates it on every page, and schedules its deletion on the last page or on cancel.
 * It returns false once Annulla has been pressed.
 */
#include "printing/moduli/FinestraAvanzamento.h"
#include "printing/report/Disegno.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

namespace brelta {

namespace {

// A print of fewer pages ends before a window could be read.
constexpr int kPagineLunga = 10;

QPointer<QProgressDialog>& finestra()
{
    static QPointer<QProgressDialog> f;
    return f;
}

bool avanza(int pagina, int pagine)
{
    // Prints under 10 pages show no window and are never cancelled.
    if (pagine < kPagineLunga)
        return true;
    // Page 1 replaces any leftover window; QPointer reads as null once its window has been
    // deleted.
    if (pagina == 1 || !finestra()) {
        delete finestra();
        finestra() = new QProgressDialog(QStringLiteral("Stampa in corso..."), QStringLiteral("&Annulla"), 0, pagine,
                                         QApplication::activeWindow());
        finestra()->setObjectName(QStringLiteral("AvanzamentoStampa"));
        finestra()->setWindowTitle(QStringLiteral("STAMPA"));
        finestra()->setWindowModality(Qt::ApplicationModal);
        finestra()->setMinimumDuration(0);
    }
    QProgressDialog* f = finestra();
    f->setLabelText(QStringLiteral("Stampa della pagina %1 di %2").arg(pagina).arg(pagine));
    // The value counts the pages done before this one: page 5 of 20 shows 4 of 20.
    f->setValue(pagina - 1);
    // Lets the window paint and a click on Annulla register before wasCanceled is read.
    QApplication::processEvents();
    const bool annullata = f->wasCanceled();
    if (annullata || pagina == pagine)
        f->deleteLater();
    return !annullata;
}

} // namespace

void InstallaFinestraAvanzamento() { report::impostaAvanzamentoStampa(avanza); }

} // namespace brelta
