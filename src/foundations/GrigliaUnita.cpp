/*
 * Converts colour numbers in the 0xBBGGRR form to QColor and back. Numbers with the high bit set
 * are looked up in the current application palette through ColoreDiSistema, so they follow
 * whatever palette is in force when the call is made.
 */
#include "foundations/GrigliaUnita.h"

#include <QGuiApplication>
#include <QPalette>

namespace brelta {

namespace {

// Indexes not listed here fall back to the Window colour.
QColor ColoreDiSistema(int indice)
{
    const QPalette pal = QGuiApplication::palette();
    switch (indice) {
    case 0: return pal.color(QPalette::Window);          // scroll bars
    case 1: return pal.color(QPalette::Window);          // desktop
    case 2: return pal.color(QPalette::Highlight);       // active caption
    case 3: return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return pal.color(QPalette::Window);          // menu bar
    case 5: return pal.color(QPalette::Base);            // window background
    case 6: return pal.color(QPalette::Dark);            // window frame
    case 7: return pal.color(QPalette::WindowText);      // menu text
    case 8: return pal.color(QPalette::Text);            // window text
    case 9: return pal.color(QPalette::HighlightedText); // caption text
    case 10: return pal.color(QPalette::Mid);            // active border
    case 11: return pal.color(QPalette::Mid);            // inactive border
    case 12: return pal.color(QPalette::Dark);           // application workspace
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);          // button face
    case 16: return pal.color(QPalette::Dark);            // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 20: return pal.color(QPalette::Light);           // button highlight
    case 21: return pal.color(QPalette::Shadow);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
    }
}

} // namespace

QColor ColoreDaWindows(qint64 numero)
{
    // Only the low 32 bits count, so a negative qint64 such as -2147483640 is 0x80000008, system
    // index 8 (window text).
    const quint32 n = static_cast<quint32>(numero);
    if (n & 0x80000000u)
        return ColoreDiSistema(static_cast<int>(n & 0xFFu));
    // Red is the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

QColor ColoreCellaDaWindows(qint64 numero)
{
    return numero == 0 ? QColor() : ColoreDaWindows(numero);
}

qint64 ColoreWindows(const QColor& colore)
{
    if (!colore.isValid())
        return -1;
    const QColor c = colore.toRgb();
    // Example: QColor(255, 128, 0) gives 255 + 256 × 128 = 33023; a colour taken from the palette
    // comes back as its plain RGB number, not in its 0x80000000 form.
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

} // namespace brelta
