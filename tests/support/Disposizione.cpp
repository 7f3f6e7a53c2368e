/*
 * Layout checks over a window's widget tree. ProblemiDisposizione and PostiControlli share one
 * filter: visible within the window, a label, edit, button or combo, not inside a scroll area or
 * combo, showing something and wider than zero. Geometry is mapped into the window's coordinates
 * so controls under different parents compare directly. ControlliSpostati compares two
 * PostiControlli maps taken before and after a change. ProblemiColonne and TitoliTagliati measure
 * text with QFontMetrics against grid columns, the title bar and group boxes; MostraAllaDimensione
 * lets pending events run around the resize so the geometry read afterwards is settled.
 */
#include "support/Disposizione.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "support/PilotaDialoghi.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QWidget>

namespace brelta::test {

namespace {

// The controls a user reads or types into: not the inner parts of lists and grids.
bool controllo(const QWidget* w)
{
    if (!(qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
          || qobject_cast<const QComboBox*>(w)))
        return false;
    // The walk stops at the enclosing window, so only a list, grid or combo inside this window
    // excludes the control, e.g. the line edit inside an editable combo.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p))
            return false;
        if (p->isWindow())
            break;
    }
    return true;
}

QString nome(const QWidget* w)
{
    // An unnamed push button reads as QPushButton "OK"; a named label as its name plus its quoted
    // text.
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty())
        n += QStringLiteral(" \"") + l->text() + u'"';
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"") + b->text() + u'"';
    return n;
}

// A label without text or picture shows nothing that could be covered.
bool mostraQualcosa(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || (l->pixmap().isNull() == false);
    return true;
}

} // namespace

QStringList ProblemiDisposizione(const QWidget& finestra)
{
    QList<const QWidget*> visti;
    QList<QRect> rettangoli;
    for (const QWidget* w : finestra.findChildren<QWidget*>()) {
        // isVisibleTo judges visibility relative to the window, so a control hidden by a hidden
        // parent is skipped.
        if (!w->isVisibleTo(&finestra) || !controllo(w) || !mostraQualcosa(w) || w->width() <= 0)
            continue;
        visti << w;
        rettangoli << QRect(w->mapTo(&finestra, QPoint(0, 0)), w->size());
    }
    QStringList problemi;
    // The window's rect starts at 0,0, matching the rectangles mapped with mapTo above.
    const QRect dentro = finestra.rect();
    for (int i = 0; i < visti.size(); ++i) {
        const QWidget* w = visti[i];
        if (!dentro.contains(rettangoli[i]))
            problemi << QStringLiteral("%1 fuori dalla finestra").arg(nome(w));
        // One pixel of slack: a hint of 101 on a width of 100 passes, 102 is reported.
        if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()
                                                        && l->sizeHint().width() > l->width() + 1)
            problemi << QStringLiteral("%1 tagliata").arg(nome(w));
        if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) {
            // A push button's own padding may go; its caption must fit. A check box needs its
            // box and its caption.
            const bool pulsante = qobject_cast<const QPushButton*>(w) != nullptr;
            QString testo = b->text();
            // The '&' marks a mnemonic and is not drawn, so it is left out of the measured width.
            testo.remove(QLatin1Char('&'));
            // A push button needs its text plus 2; with the one-pixel slack, text 60 pixels wide
            // is reported only when the button is narrower than 61.
            const int serve = pulsante ? b->fontMetrics().horizontalAdvance(testo) + 2 : b->sizeHint().width();
            if (serve > b->width() + 1)
                problemi << QStringLiteral("%1 tagliato").arg(nome(w));
        }
        // Each pair is checked once, j always after i.
        for (int j = i + 1; j < visti.size(); ++j) {
            const QWidget* v = visti[j];
            // A control and one inside it overlap by nature and are not reported.
            if (w->isAncestorOf(v) || v->isAncestorOf(w))
                continue;
            const QRect comune = rettangoli[i].intersected(rettangoli[j]);
            // The overlap must exceed one pixel both ways, so touching edges or a one-pixel band
            // pass.
            if (comune.width() > 1 && comune.height() > 1)
                problemi << QStringLiteral("%1 sovrapposto a %2").arg(nome(w), nome(v));
        }
    }
    return problemi;
}

QMap<QString, QRect> PostiControlli(const QWidget& finestra)
{
    QMap<QString, QRect> posti;
    for (const QWidget* w : finestra.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&finestra) || !controllo(w) || !mostraQualcosa(w) || w->width() <= 0)
            continue;
        QString chiave = w->objectName();
        if (chiave.isEmpty()) {
            const QObject* padre = w->parent();
            int numero = 0;
            // Counts earlier siblings of exactly the same class in child order: the third unnamed
            // QLabel under "pannello" becomes "pannello/QLabel[2]".
            for (const QObject* fratello : padre->children()) {
                if (fratello == w)
                    break;
                numero += fratello->metaObject() == w->metaObject();
            }
            chiave = QStringLiteral("%1/%2[%3]")
                         .arg(padre->objectName(), QLatin1String(w->metaObject()->className()))
                         .arg(numero);
        }
        // A later control with the same key replaces the earlier one in the map.
        posti.insert(chiave, QRect(w->mapTo(&finestra, QPoint(0, 0)), w->size()));
    }
    return posti;
}

QStringList ControlliSpostati(const QMap<QString, QRect>& prima, const QMap<QString, QRect>& dopo)
{
    auto testo = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList spostati;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        // A control found in only one of the maps is not reported.
        if (!dopo.contains(it.key()))
            continue;
        const QRect a = it.value();
        const QRect b = dopo.value(it.key());
        // Both position and size take part in the comparison.
        if (a != b)
            spostati << QStringLiteral("%1: %2 -> %3").arg(it.key(), testo(a), testo(b));
    }
    return spostati;
}

QStringList ProblemiColonne(const QWidget& finestra)
{
    QStringList problemi;
    for (const Griglia* g : finestra.findChildren<Griglia*>()) {
        if (!g->isVisibleTo(&finestra))
            continue;
        const QString griglia = g->objectName().isEmpty() ? QStringLiteral("Griglia") : g->objectName();
        // The viewport's width leaves out frame and scroll bars.
        const int vista = g->viewport()->width();
        QFont grassetto = g->font();
        grassetto.setBold(true);
        // The columns as the grid lays them out unscrolled, each cell's text drawn 5 pixels
        // narrower than its column.
        int x = 0;
        // x adds the widths of the shown columns from 0: with a view of 300 and widths 120, 120,
        // 100 the third spans 240-340 and is reported.
        for (int c = 0; c < g->Cols(); ++c) {
            // ColWidth is in twips; a negative width counts as hidden.
            const int larghezza = PixelDaTwips(std::max(0, g->ColWidth(c)));
            if (larghezza <= 0)
                continue;
            const QString colonna =
                QStringLiteral("%1 colonna %2 \"%3\"").arg(griglia).arg(c).arg(g->TextMatrix(0, c).trimmed());
            if (x + larghezza > vista)
                problemi << QStringLiteral("%1 tagliata (%2-%3 oltre %4 pixel)").arg(colonna).arg(x).arg(x + larghezza).arg(vista);
            x += larghezza;
            // Row 0, the heading, is checked too; after the first text that does not fit the
            // column is left, so one line per column at most.
            for (int r = 0; r < g->Rows(); ++r) {
                const QString testo = g->TextMatrix(r, c);
                const QFontMetrics m(g->CellFontBold(r, c) ? grassetto : g->font());
                // Bold cells are measured in the bold font, against the column less 5 pixels.
                if (!testo.trimmed().isEmpty() && m.horizontalAdvance(testo) > larghezza - 5) {
                    problemi << QStringLiteral("%1: \"%2\" (riga %3) non ci sta").arg(colonna, testo).arg(r);
                    break;
                }
            }
        }
    }
    return problemi;
}

void MostraAllaDimensione(QWidget& finestra, int larghezza, int altezza)
{
    // Showing and processing events first lets the layout apply before the resize.
    finestra.show();
    pilota::attendi(20);
    if (larghezza <= 0 || altezza <= 0)
        finestra.resize(finestra.minimumSize().expandedTo(QSize(1, 1)));
    else
        finestra.resize(larghezza, altezza);
    pilota::attendi(20);
}

QStringList TitoliTagliati(const QWidget& finestra)
{
    QStringList problemi;
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const QFontMetrics metriche(grassetto);
    // The window manager's icon, its buttons and their margins: three bars' heights.
    const int barra = metriche.height() + 8;
    const int serve = metriche.horizontalAdvance(finestra.windowTitle().trimmed()) + 3 * barra;
    // frameGeometry includes the frame, the width the title bar has.
    if (serve > finestra.frameGeometry().width())
        problemi << QStringLiteral("titolo \"%1\" tagliato (%2 su %3)")
                        .arg(finestra.windowTitle())
                        .arg(serve)
                        .arg(finestra.frameGeometry().width());
    for (const QGroupBox* g : finestra.findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(&finestra) || g->title().isEmpty())
            continue;
        QString testo = g->title();
        // The mnemonic '&' is not drawn, so it is left out before measuring against the box's
        // width less 16.
        testo.remove(QLatin1Char('&'));
        // The caption sits between the frame's corners, a few pixels in from each side.
        if (g->fontMetrics().horizontalAdvance(testo) + 16 > g->width())
            problemi << QStringLiteral("%1 \"%2\" tagliato").arg(g->objectName(), g->title());
    }
    return problemi;
}

} // namespace brelta::test
