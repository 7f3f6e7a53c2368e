/*
 * Computes column widths for a Griglia so that headings stay whole and elastic columns narrow to
 * fit the grid's view, then sets them on the grid. LarghezzeAdattate measures and shares out the
 * excess, AdattaColonne applies its result, AllargaAlleLarghezze widens and repositions the window
 * for given widths, and AlRidimensionamento attaches an Osservatore that calls back on each
 * resize.
 */
#include "foundations/ColonneElastiche.h"

#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QObject>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace brelta {

namespace {

// A cell's text is drawn 5 pixels narrower than its column; a pixel more keeps it clear.
constexpr int BordiCella = 6;

// Widest trimmed text among the fixed rows of column c, measured bold or not as each cell is, plus
// BordiCella, in twips. When every heading is empty it gives 0.
int larghezzaIntestazione(const Griglia& g, int c)
{
    QFont f = g.font();
    int massimo = 0;
    for (int r = 0; r < g.FixedRows() && r < g.Rows(); ++r) {
        const QString testo = g.TextMatrix(r, c).trimmed();
        if (testo.isEmpty())
            continue;
        f.setBold(g.CellFontBold(r, c));
        massimo = std::max(massimo, QFontMetrics(f).horizontalAdvance(testo) + BordiCella);
    }
    return TwipsDaPixel(massimo);
}

// A child of the watched widget, so it is destroyed with it. It reacts only to the parent's Resize
// and never consumes an event.
class Osservatore : public QObject {
public:
    Osservatore(QWidget* w, std::function<void()> f) : QObject(w), adatta_(std::move(f)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize && o == parent())
            adatta_();
        return false;
    }

private:
    std::function<void()> adatta_;
};

} // namespace

QList<int> LarghezzeAdattate(const Griglia& g, const QList<int>& piene, const QList<int>& elastiche, int minimaTwips)
{
    QList<int> larghezze(piene.size());
    QList<int> minime(piene.size());
    for (int c = 0; c < piene.size(); ++c) {
        const int piena = std::max(0, piene[c]);
        // Hidden columns (0 or negative) stay 0 and are not measured, and neither are columns
        // beyond the grid's count.
        const int intestazione = piena > 0 && c < g.Cols() ? larghezzaIntestazione(g, c) : 0;
        larghezze[c] = piena > 0 ? std::max(piena, intestazione) : 0;
        // The minimum never exceeds the column's own width: with full 1200, heading 900 and
        // minimum 1500, both width and minimum are 1200, so that column gives nothing.
        minime[c] = std::min(larghezze[c], std::max(minimaTwips, intestazione));
    }
    // The view: the grid less its frame and a vertical scroll bar, shown or not, so the widths
    // do not change when the bar comes and goes.
    const int vista = TwipsDaPixel(g.width() - 2 * g.frameWidth() - g.style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                                   - 1);
    int totale = 0, elastico = 0;
    for (int c = 0; c < larghezze.size(); ++c) {
        totale += larghezze[c];
        if (elastiche.contains(c))
            elastico += larghezze[c];
    }
    const int eccesso = totale - vista;
    if (eccesso <= 0 || elastico <= 0)
        return larghezze;
    // Each elastic column gives up its share of the excess, down to its minimum; what one
    // cannot give the others give, as far as they can.
    int daTogliere = eccesso;
    // Shares are proportional to each column's room, rounded up. Example: excess 600 and rooms
    // 1000 and 500 make cedibile 1500, and the shares are 400 and 200. Rounding up can take a few
    // twips more than the excess.
    for (int giro = 0; giro < 2 && daTogliere > 0; ++giro) {
        int cedibile = 0;
        for (int c : elastiche)
            if (c >= 0 && c < larghezze.size())
                cedibile += larghezze[c] - minime[c];
        if (cedibile <= 0)
            break;
        const int quota = std::min(daTogliere, cedibile);
        int tolto = 0;
        for (int c : elastiche) {
            if (c < 0 || c >= larghezze.size())
                continue;
            const int parte = std::min(larghezze[c] - minime[c],
                                       int((qint64(quota) * (larghezze[c] - minime[c]) + cedibile - 1) / cedibile));
            larghezze[c] -= parte;
            tolto += parte;
        }
        daTogliere -= tolto;
    }
    return larghezze;
}

// Drawing is off while widths change and then goes back to its previous state. Only widths that
// differ are set.
void AdattaColonne(Griglia& griglia, const QList<int>& piene, const QList<int>& elastiche, int minimaTwips)
{
    const QList<int> larghezze = LarghezzeAdattate(griglia, piene, elastiche, minimaTwips);
    const bool ridisegna = griglia.Redraw();
    griglia.setRedraw(false);
    for (int c = 0; c < larghezze.size() && c < griglia.Cols(); ++c)
        if (griglia.ColWidth(c) != larghezze[c])
            griglia.setColWidth(c, larghezze[c]);
    griglia.setRedraw(ridisegna);
}

// The layout is activated first, so the window and grid sizes are current.
void AllargaAlleLarghezze(QWidget& finestra, const Griglia& griglia, const QList<int>& larghezze)
{
    if (QLayout* l = finestra.layout())
        l->activate();
    int colonne = 0;
    for (int w : larghezze)
        colonne += PixelDaTwips(std::max(0, w));
    // Space beside the grid in the window, plus the grid's frame, a scroll bar and 2 pixels.
    const int attorno = std::max(0, finestra.width() - griglia.width()) + 2 * griglia.frameWidth()
                        + griglia.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    const QScreen* s = finestra.screen();
    const QRect schermo = s ? s->availableGeometry() : QRect();
    const int cornice = finestra.frameGeometry().width() - finestra.width();
    int larga = colonne + attorno;
    if (s)
        larga = std::min(larga, schermo.width() - cornice);
    if (larga > finestra.width())
        finestra.resize(larga, finestra.height());
    const int esterna = finestra.frameGeometry().width();
    // If the right edge goes past the screen, the window moves left, but never past the screen's
    // left edge.
    if (s && finestra.x() + esterna > schermo.right() + 1)
        finestra.move(std::max(schermo.left(), schermo.right() + 1 - esterna), finestra.y());
}

// A null widget is ignored.
void AlRidimensionamento(QWidget* controllo, std::function<void()> adatta)
{
    if (controllo)
        new Osservatore(controllo, std::move(adatta));
}

} // namespace brelta
