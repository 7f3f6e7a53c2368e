#pragma once
// Driving the competition screens in tests: mouse presses on grid cells, keys, texts.
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "support/PilotaDialoghi.h"

#include <QApplication>
#include <QMouseEvent>

namespace brelta::test {

// A press and release with the button in the middle of the cell (row 0 is the header).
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
