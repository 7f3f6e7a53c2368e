#pragma once
// Driving an editor window as a user does: keys to the control that has the focus, typed
// characters with their text, Alt+letter through the window's accelerators.
#include "foundations/Griglia.h"
#include "foundations/Tastiera.h"
#include "masterdata/moduli/FinestraEditor.h"
#include "support/PilotaDialoghi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QString>

namespace brelta::test {

inline QWidget* fuoco() { return QApplication::focusWidget(); }

// One key to the focused control, then the work it queued.
inline void tasto(int codice, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = QString())
{
    QWidget* w = fuoco();
    if (!w)
        return;
    const QString t = !testo.isEmpty() ? testo
                      : codice == Qt::Key_Return || codice == Qt::Key_Enter ? QStringLiteral("\r")
                      : codice == Qt::Key_Escape ? QString(QChar(27))
                      : codice == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent giu(QEvent::KeyPress, codice, mod, t);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, codice, mod, t);
    QApplication::sendEvent(w, &su);
    pilota::attendi(20);
}

// Types each character into the focused control.
inline void digita(const QString& testo)
{
    for (const QChar ch : testo) {
        QWidget* w = fuoco();
        if (!w)
            return;
        const int codice = ch.isLetter() ? ch.toUpper().unicode() : ch.unicode();
        QKeyEvent giu(QEvent::KeyPress, codice, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &giu);
        QKeyEvent su(QEvent::KeyRelease, codice, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &su);
    }
    pilota::attendi(20);
}

// The texts of one column of an editor's list as shown (none while the list is hidden).
inline QStringList righeElenco(const FinestraEditor& f, int colonna)
{
    QStringList l;
    const Griglia* g = f.griglia();
    if (!g || !g->isVisible())
        return l;
    for (int r = 1; r < g->Rows(); ++r)
        l << g->TextMatrix(r, colonna);
    return l;
}

// Alt+letter in the window.
inline void alt(QWidget* finestra, char lettera)
{
    PremiAcceleratore(finestra, QChar::fromLatin1(lettera));
    pilota::attendi(20);
}

} // namespace brelta::test
