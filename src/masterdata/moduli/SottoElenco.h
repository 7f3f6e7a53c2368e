#pragma once
// The small two-column lists inside an editor (a programme's specialties and categories, a
// category's group): no fixed rows, the description in column 0 painted in its colour, the
// code hidden in column 1; an empty list shows one blank row.
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"

#include <QList>
#include <QString>

namespace brelta {

// A sub-list named nome, rows alto pixels high.
Griglia* CreaSottoElenco(QWidget* genitore, const QString& nome, int alto);

// Fills the sub-list with items having descrizione, codice and colore.
template <class Voce>
void RiempiSottoElenco(Griglia& g, const QList<Voce>& voci)
{
    g.setRedraw(false);
    g.setRows(1);
    g.setTextMatrix(0, 0, QString());
    g.setTextMatrix(0, 1, QString());
    g.setCellBackColor(0, 0, QColor());
    g.setRows(qMax(1, int(voci.size())));
    for (int r = 0; r < voci.size(); ++r) {
        g.setTextMatrix(r, 0, voci.at(r).descrizione);
        g.setTextMatrix(r, 1, voci.at(r).codice);
        g.setCellBackColor(r, 0, ColoreCellaDaWindows(voci.at(r).colore));
    }
    g.setColWidth(0, qMax(0, TwipsDaPixel(g.viewport()->width()) - 80));
    g.setRedraw(true);
}

} // namespace brelta
