#pragma once
// The one way the list screens of this subsystem fill their grid: emptied, sized to the rows
// and written in one assignment of a tab- and CR-separated text with drawing off.
#include <QColor>
#include <QList>
#include <QString>

namespace brelta {

class Griglia;
struct ColonnaElenco;

// Fills the data rows below the fixed one with the text (righe rows); with no rows the grid
// keeps one blank row and is hidden. Rows listed in evidenziate get the colour across all
// their columns.
void RiempiGriglia(Griglia& griglia, const QString& testo, int righe, const QList<int>& evidenziate = {},
                   const QColor& colore = QColor());

// A list column: header, width (twips) and alignment code (-1: the grid's default).
struct ColonnaElenco {
    const char* intestazione;
    int larghezza;
    int allineamento;
};
void ImpostaColonne(Griglia& griglia, const QList<ColonnaElenco>& colonne);

} // namespace brelta
