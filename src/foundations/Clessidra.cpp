#include "foundations/Clessidra.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace brelta {

namespace {
bool g_attiva = false;
QPointer<QWidget> g_form;

// Lets the cursor change show; user input waits until the operation is over.
void aggiorna() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
} // namespace

void MostraClessidra()
{
    g_form = QApplication::activeWindow();
    if (!g_attiva) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        g_attiva = true;
    }
    aggiorna();
}

void NascondiClessidra()
{
    if (g_attiva) {
        QApplication::restoreOverrideCursor();
        g_attiva = false;
    }
    g_form = nullptr;
    aggiorna();
}

bool ClessidraVisibile() { return g_attiva; }

QWidget* FormOccupata() { return g_form.data(); }

} // namespace brelta
