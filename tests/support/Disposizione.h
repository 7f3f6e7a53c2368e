#pragma once
// Checks of a screen's layout as the user sees it: the visible controls (labels, boxes,
// buttons, lists to choose from) that overlap one another, that lie outside the window, or
// whose caption does not fit. Each problem comes as one readable line, so a test shows which
// controls and where.
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace brelta::test {

// The problems of the window as it is now (an empty list when none).
QStringList ProblemiDisposizione(const QWidget& finestra);

// The problems of the window's grids as they are now: a column with a width that does not lie
// whole inside its grid's view (the user must scroll to read it), or whose heading or one of
// whose texts does not fit in it. Hidden columns (width 0) are passed over.
QStringList ProblemiColonne(const QWidget& finestra);

// The places of the window's visible controls (those ProblemiDisposizione looks at), in the
// window's coordinates, by object name; an unnamed control by its parent's name, its class and
// its number among that parent's children of the class.
QMap<QString, QRect> PostiControlli(const QWidget& finestra);

// The controls present in both that stand elsewhere, or are sized otherwise, in dopo than in
// prima: one line each with both places.
QStringList ControlliSpostati(const QMap<QString, QRect>& prima, const QMap<QString, QRect>& dopo);

// The window shown at the given size (the layout settled): at its minimum with 0, 0.
void MostraAllaDimensione(QWidget& finestra, int larghezza = 0, int altezza = 0);

// The window's caption and the captions of its visible frames (group boxes) that do not fit:
// the caption measured in the bold application font with room for the title bar's icon and
// buttons, a frame's caption within the frame. An empty list when all fit.
QStringList TitoliTagliati(const QWidget& finestra);

} // namespace brelta::test
