#pragma once
// Lists whose columns stay readable in the width their window has: every shown column at
// least as wide as its heading, and, when the columns do not all fit in the grid's view, the
// elastic ones (names, clubs) narrowed so that the others stay whole instead of lying beyond
// the grid's right edge.
#include <QList>

#include <functional>

class QWidget;

namespace brelta {

class Griglia;

// The widths (twips) to give the grid's columns from their full widths (twips, 0 for a hidden
// column; one per column): each shown column at least its heading's width; when the sum
// exceeds the grid's view (a vertical scroll bar always counted), the columns listed in
// elastiche narrow in proportion to their widths, none below minimaTwips (nor below its
// heading), and the grid scrolls only when even that does not fit.
QList<int> LarghezzeAdattate(const Griglia& griglia, const QList<int>& piene, const QList<int>& elastiche,
                             int minimaTwips = 1500);

// Sets the widths of LarghezzeAdattate on the grid.
void AdattaColonne(Griglia& griglia, const QList<int>& piene, const QList<int>& elastiche, int minimaTwips = 1500);

// Widens the window (never narrows it) so that columns of the given widths (twips) lie whole
// in the grid's view, as far as the screen allows, and keeps the window on the screen.
void AllargaAlleLarghezze(QWidget& finestra, const Griglia& griglia, const QList<int>& larghezze);

// Calls adatta after every change of the widget's size, while the widget lives.
void AlRidimensionamento(QWidget* controllo, std::function<void()> adatta);

} // namespace brelta
