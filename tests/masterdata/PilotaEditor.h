#pragma once
// Driving an editor window as a user does: keys to the control that has the focus, typed
// characters with their text, Alt+letter through the window's accelerators.
#include "foundations/Griglia.h"
#include "foundations/Tastiera.h"
#include "masterdata/moduli/FinestraEditor.h"
#include "support/PilotaDialoghi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QString>

namespace brelta::test {

inline QWidget* fuoco() { return QApplication::focusWidget(); }

// One key to the focused control, then the work it queued.
inline void tasto(int codice, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = QString())
{
    if (!fuoco())
        return;
    const QString t = !testo.isEmpty() ? testo
                      : codice == Qt::Key_Return || codice == Qt::Key_Enter ? QStringLiteral("\r")
                      : codice == Qt::Key_Escape ? QString(QChar(27))
                      : codice == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    pilota::batti(codice, mod, t);
    pilota::attendi(20);
}

// Types each character into the focused control.
inline void digita(const QString& testo)
{
    for (const QChar ch : testo) {
        if (!fuoco())
            return;
        pilota::batti(ch.isLetter() ? ch.toUpper().unicode() : ch.unicode(), Qt::NoModifier, QString(ch));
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

// Makes a window active and runs its queued work. A loaded machine can take long to do it,
// so this waits on the window itself (up to half a minute), never on a fixed time.
inline bool attivaFinestra(QWidget& finestra)
{
    QElapsedTimer t;
    t.start();
    bool attiva = pilota::attiva(&finestra);
    while (!attiva && t.elapsed() < 30000)
        attiva = pilota::attiva(&finestra);
    pilota::attendi(30);
    return attiva;
}

// Shows a window, makes it active and lets its load finish; false when it did not become active.
inline bool mostraFinestra(QWidget& finestra)
{
    finestra.show();
    return attivaFinestra(finestra);
}

// Alt+letter in the window.
inline void alt(QWidget* finestra, char lettera)
{
    PremiAcceleratore(finestra, QChar::fromLatin1(lettera));
    pilota::attendi(20);
}

} // namespace brelta::test
