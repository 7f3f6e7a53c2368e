#pragma once
// The helpers that every list screen calls on its grid: emptying it before a refill,
// telling a press on a column caption from a press on a data row or on a column border, and
// a window wide enough for its columns.
class QWidget;

namespace brelta {

class Griglia;
class GrigliaDati;

// Widens the window (never narrows it) so that every column of its list is in view, up to
// the width of the screen: a screen opened at its designed size shows its whole list.
void AllargaAlleColonne(QWidget& finestra, const Griglia& griglia);

// Leaves the fixed rows and one blank data row (its first cell holds " "), with drawing off
// while the rows go, and on again at the end.
void SvuotaGriglia(Griglia& griglia);

// Records the row and column under the mouse in RigaMouse and ColonnaMouse; true for a press
// on a fixed-row cell at least 40 twips right of the column's left border and at least
// 50 twips left of its right border (nearer a border the press starts a column resize).
bool ClicSuIntestazione(Griglia& griglia, double xTwips);

// Records the data row at y (negative when none) and the column at x in RigaMouse and
// ColonnaMouse; true when no data row lies there: the caption row, or below the last row.
bool ClicSuIntestazioneDataGrid(GrigliaDati& griglia, double xTwips, double yTwips);

} // namespace brelta
