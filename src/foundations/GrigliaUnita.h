#pragma once
// Units and colours that the screens give in the classic form: sizes and positions in twips
// (15 twips a logical pixel), colours as one number red + 256 green + 65536 blue.
#include <QColor>
#include <QtGlobal>

namespace brelta {

inline constexpr int TwipsPerPixel = 15;

inline int TwipsDaPixel(int pixel) { return pixel * TwipsPerPixel; }
inline double TwipsDaPixel(double pixel) { return pixel * TwipsPerPixel; }
// Rounded to the nearest whole pixel.
inline int PixelDaTwips(double twips) { return qRound(twips / TwipsPerPixel); }

// A colour number (0xBBGGRR). Numbers with the high bit set name a system colour
// (0x80000000 + index: window 5, window text 8, highlight 13, highlight text 14, button face 15...),
// taken from the application's palette.
QColor ColoreDaWindows(qint64 numero);
// The same, except that 0 gives the invalid colour, which a grid cell takes as "the grid's own".
QColor ColoreCellaDaWindows(qint64 numero);
// The colour number of a colour (its alpha is dropped); -1 for the invalid colour.
qint64 ColoreWindows(const QColor& colore);

} // namespace brelta
