#pragma once
// Driving a screen as a user does: keys to the control that has the focus, typed characters
// with their text, Alt+letter through the window's accelerators, presses on grid cells, the
// texts of a grid column, a window made active.
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "support/PilotaDialoghi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QStringList>

namespace brelta::test {

inline QWidget* fuoco() { return QApplication::focusWidget(); }

// The text a key carries when the caller gives none.
inline QString testoDelTasto(int codice)
{
    return codice == Qt::Key_Return || codice == Qt::Key_Enter ? QStringLiteral("\r")
           : codice == Qt::Key_Escape                           ? QString(QChar(27))
           : codice == Qt::Key_Tab                              ? QStringLiteral("\t")
                                                                : QString();
}

// The key code of a typed character.
inline int codiceDelCarattere(QChar ch) { return ch.isLetter() ? ch.toUpper().unicode() : ch.unicode(); }

// Press and release of one key on a control.
inline void premi(QWidget* w, int codice, Qt::KeyboardModifiers mod, const QString& testo)
{
    QKeyEvent giu(QEvent::KeyPress, codice, mod, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, codice, mod, testo);
    QApplication::sendEvent(w, &su);
}

// One key to the focused control, then the work it queued.
inline void tasto(int codice, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = QString())
{
    if (!fuoco())
        return;
    pilota::batti(codice, mod, testo.isEmpty() ? testoDelTasto(codice) : testo);
    pilota::attendi(20);
}

// One key to the focused control of a window (to the window itself when the focus is
// elsewhere), then the work it queued.
inline void tasto(QWidget* finestra, int codice, const QString& testo = QString(), Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* f = fuoco();
    premi(f && f->window() == finestra ? f : finestra, codice, mod, testo.isEmpty() ? testoDelTasto(codice) : testo);
    pilota::attendi(5);
}

// Types each character into the focused control.
inline void digita(const QString& testo)
{
    for (const QChar ch : testo) {
        if (!fuoco())
            return;
        pilota::batti(codiceDelCarattere(ch), Qt::NoModifier, QString(ch));
    }
    pilota::attendi(20);
}

// Types each character into the focused control of a window, one key at a time.
inline void digita(QWidget* finestra, const QString& testo)
{
    for (const QChar ch : testo)
        tasto(finestra, codiceDelCarattere(ch), QString(ch));
}

inline void invio(QWidget* finestra) { tasto(finestra, Qt::Key_Return); }

// Alt+letter in the window.
inline void alt(QWidget* finestra, char lettera)
{
    PremiAcceleratore(finestra, QChar::fromLatin1(lettera));
    pilota::attendi(20);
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

// A press and release with the button in the middle of the cell (row 0 is the header); a
// double click adds its press and release.
inline void clicCella(Griglia* g, int riga, int colonna, Qt::MouseButton pulsante = Qt::LeftButton, bool doppio = false)
{
    const QPointF p(PixelDaTwips(g->ColPos(colonna) + g->ColWidth(colonna) / 2.0),
                    PixelDaTwips(g->RowPos(riga) + g->RowHeight(riga) / 2.0));
    QWidget* v = g->viewport();
    QMouseEvent giu(QEvent::MouseButtonPress, p, v->mapToGlobal(p), pulsante, pulsante, Qt::NoModifier);
    QApplication::sendEvent(v, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), pulsante, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &su);
    if (doppio) {
        QMouseEvent d(QEvent::MouseButtonDblClick, p, v->mapToGlobal(p), pulsante, pulsante, Qt::NoModifier);
        QApplication::sendEvent(v, &d);
        QApplication::sendEvent(v, &su);
    }
}

// The cells of a column from the first data row (a hidden grid lists nothing).
inline QStringList colonna(Griglia* g, int c)
{
    QStringList r;
    if (!g->isVisible())
        return r;
    for (int i = g->FixedRows(); i < g->Rows(); ++i)
        r << g->TextMatrix(i, c);
    return r;
}

} // namespace brelta::test
