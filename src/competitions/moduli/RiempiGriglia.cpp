/*
 * Writes a whole block of rows into a Griglia through its clipboard-style setClip, and lays out
 * its columns from a list of header, width and alignment entries.
 */
#include "competitions/moduli/RiempiGriglia.h"

#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"

namespace brelta {

void RiempiGriglia(Griglia& griglia, const QString& testo, int righe, const QList<int>& evidenziate, const QColor& colore)
{
    // The grid is hidden, and its redraw is off, while the rows are written. With no rows it
    // returns still hidden.
    griglia.setVisible(false);
    SvuotaGriglia(griglia);
    if (righe <= 0)
        return;
    griglia.setRedraw(false);
    griglia.setRows(griglia.FixedRows() + righe);
    // A selection covering every data cell, which setClip then fills in a single assignment.
    // Highlight indices count data rows, so they are shifted by FixedRows.
    griglia.selezionaIntervallo(griglia.FixedRows(), 0, griglia.Rows() - 1, griglia.Cols() - 1);
    griglia.setClip(testo);
    for (const int r : evidenziate)
        for (int c = 0; c < griglia.Cols(); ++c)
            griglia.setCellBackColor(griglia.FixedRows() + r, c, colore);
    // The cursor is left on the first data cell.
    griglia.setRow(griglia.FixedRows());
    griglia.setCol(0);
    griglia.setRedraw(true);
    griglia.setVisible(true);
}

void ImpostaColonne(Griglia& griglia, const QList<ColonnaElenco>& colonne)
{
    // Row 0 is taken as the header row. The column count follows the list, so an empty list leaves
    // no columns.
    griglia.setCols(int(colonne.size()));
    for (int c = 0; c < colonne.size(); ++c) {
        griglia.setTextMatrix(0, c, QString::fromUtf8(colonne[c].intestazione));
        griglia.setColWidth(c, colonne[c].larghezza);
        if (colonne[c].allineamento >= 0)
            griglia.setColAlignment(c, Allineamento(colonne[c].allineamento));
    }
}

} // namespace brelta
