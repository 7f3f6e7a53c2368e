/*
 * A hand-drawn grid widget: it paints a table of texts on the viewport of a QAbstractScrollArea,
 * with header rows and columns that stay in place and a scrolling area that moves by whole rows
 * and columns. The grid keeps a current cell (riga_, col_) and a selection end (rigaSel_,
 * colSel_), and the selection is the rectangle between them; the first scrolling row and column
 * are topRow_ and leftCol_. Sizes are stored in twips and turned into pixels for layout, while the
 * public getters and setters speak twips. Mouse and keyboard input move the cell and the selection
 * through spostaCorrente and impostaSelezione, which emit the change signals; each raw input is
 * also re-emitted with button and shift codes 1/2/4. Structure changes end in dopoCambioStruttura,
 * which clamps every index and resyncs the bars; while redraw_ is false, repaints and bar updates
 * wait for setRedraw(true).
 */
#include "foundations/Griglia.h"

#include <QCursor>
#include <QToolTip>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace brelta {

namespace {

constexpr int ZonaBordoPx = 3;   // how near a column border a press starts a resize

// Maps one Qt button to the 1/2/4 code (left, right, middle) that MouseDown and MouseUp carry; any
// other button gives 0.
int PulsanteVb(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The same codes ORed over every button held, so left plus right gives 3; MouseMove uses this
// because several buttons can be down at once.
int PulsantiVb(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// Shift 1, Ctrl 2, Alt 4, ORed: Ctrl+Shift gives 3. Any other modifier is dropped.
int ShiftVb(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// Turns a grid alignment into Qt flags for drawText. The explicit cases map directly; Generale
// falls through to the rule after the switch.
Qt::Alignment AllineamentoQt(Allineamento a, const QString& testo)
{
    switch (a) {
    case Allineamento::SinistraAlto: return Qt::AlignLeft | Qt::AlignTop;
    case Allineamento::SinistraCentro: return Qt::AlignLeft | Qt::AlignVCenter;
    case Allineamento::SinistraBasso: return Qt::AlignLeft | Qt::AlignBottom;
    case Allineamento::CentroAlto: return Qt::AlignHCenter | Qt::AlignTop;
    case Allineamento::CentroCentro: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Allineamento::CentroBasso: return Qt::AlignHCenter | Qt::AlignBottom;
    case Allineamento::DestraAlto: return Qt::AlignRight | Qt::AlignTop;
    case Allineamento::DestraCentro: return Qt::AlignRight | Qt::AlignVCenter;
    case Allineamento::DestraBasso: return Qt::AlignRight | Qt::AlignBottom;
    case Allineamento::Generale: break;
    }
    // Generale picks its side from the text: text that NumeroDaTestoCella accepts goes right,
    // anything else goes left, and both are vertically centred.
    return (NumeroDaTestoCella(testo) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Floors instead of truncating, so a small negative twips value (a point just above or left of the
// grid) becomes pixel -1. rigaInY and colonnaInX reject -1, whereas truncation would give 0, the
// first row or column.
int PavimentoPixel(double twips) { return int(std::floor(twips / TwipsPerPixel)); }

} // namespace

Griglia::Griglia(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // StrongFocus lets the grid take the keys that naviga handles. Mouse tracking makes
    // mouseMoveEvent fire with no button held, which the column-border cursor needs.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    const QPalette pal = palette();
    sfondo_ = pal.color(QPalette::Base);
    testo_ = pal.color(QPalette::Text);
    sfondoFisso_ = pal.color(QPalette::Button);
    testoFisso_ = pal.color(QPalette::ButtonText);
    sfondoSel_ = pal.color(QPalette::Highlight);
    testoSel_ = pal.color(QPalette::HighlightedText);
    fondo_ = pal.color(QPalette::Dark);
    linee_ = QColor(0xC0, 0xC0, 0xC0);
    lineeFisse_ = pal.color(QPalette::Shadow);
    // The default row height is the font height plus 4 pixels, expressed in twips and never below
    // 240. changeEvent recomputes it in the same way until setAltezzaRigaPredefinita fixes it.
    altezzaPredefinita_ = std::max(240, TwipsDaPixel(fontMetrics().height() + 4));

    // The bars count scrolling rows from 0, so bar value v means top row fisseR_ + v. While
    // aggiornaBarre writes the bars, sincronizzaBarre_ is set, so its own setValue neither loops
    // back here nor emits Scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (sincronizzaBarre_)
            return;
        const int nuova = fisseR_ + v;
        if (nuova != topRow_) {
            topRow_ = nuova;
            ridisegna();
            Q_EMIT Scroll();
        }
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (sincronizzaBarre_)
            return;
        const int nuova = fisseC_ + v;
        if (nuova != leftCol_) {
            leftCol_ = nuova;
            ridisegna();
            Q_EMIT Scroll();
        }
    });
    // Gives the empty grid its first bar ranges.
    aggiornaBarre();
}

// ---------------------------------------------------------------- structure

void Griglia::setRows(int n)
{
    // The row count never drops below righeMinime(), however small n is.
    celle_.impostaRighe(std::max(n, righeMinime()));
    dopoCambioStruttura();
}

void Griglia::setCols(int n)
{
    // At least fisseC_ + 1 columns are kept, so one scrolling column always exists.
    celle_.impostaColonne(std::max(n, fisseC_ + 1));
    dopoCambioStruttura();
}

// Negative counts become 0. The row count is raised if the new header would not fit in it.
void Griglia::setFixedRows(int n)
{
    fisseR_ = std::max(0, n);
    if (Rows() < righeMinime())
        celle_.impostaRighe(righeMinime());
    // A current row that now lies inside the header moves to the first scrolling row, but only if
    // such a row exists.
    if (riga_ < fisseR_ && fisseR_ < Rows()) {
        riga_ = fisseR_;
        rigaSel_ = fisseR_;
    }
    topRow_ = std::max(topRow_, fisseR_);
    dopoCambioStruttura();
}

void Griglia::setFixedCols(int n)
{
    fisseC_ = std::max(0, n);
    if (Cols() < fisseC_ + 1)
        celle_.impostaColonne(fisseC_ + 1);
    // The column is moved without a further check, because the lines above guarantee that column
    // fisseC_ exists.
    if (col_ < fisseC_) {
        col_ = fisseC_;
        colSel_ = fisseC_;
    }
    leftCol_ = std::max(leftCol_, fisseC_);
    dopoCambioStruttura();
}

// Every index is brought back into range after rows or columns change.
void Griglia::dopoCambioStruttura()
{
    const int ultimaRiga = std::max(0, Rows() - 1);
    const int ultimaCol = std::max(0, Cols() - 1);
    riga_ = std::clamp(riga_, 0, ultimaRiga);
    rigaSel_ = std::clamp(rigaSel_, 0, ultimaRiga);
    col_ = std::clamp(col_, 0, ultimaCol);
    colSel_ = std::clamp(colSel_, 0, ultimaCol);
    // The upper bound is max(fisseR_, last row), because std::clamp needs low <= high; with no
    // scrolling rows, topRow_ simply stays at fisseR_.
    topRow_ = std::clamp(topRow_, fisseR_, std::max(fisseR_, ultimaRiga));
    leftCol_ = std::clamp(leftCol_, fisseC_, std::max(fisseC_, ultimaCol));
    aggiornaBarre();
    ridisegna();
}

// ---------------------------------------------------------------- texts

void Griglia::setTextMatrix(int r, int c, const QString& testo)
{
    // Writes exactly one cell. setText below goes through perCelleScelte instead, so in Ripeti
    // mode it fills the whole selection.
    celle_.impostaTesto(r, c, testo);
    ridisegna();
}

void Griglia::setText(const QString& testo)
{
    perCelleScelte([&](int r, int c) { celle_.impostaTesto(r, c, testo); });
}

// Copies the selection as tab-separated columns, with rows joined by CR and no trailing separator.
// A 2x2 selection holding a, b, c, d gives "a\tb\rc\td".
QString Griglia::Clip() const
{
    const Intervallo s = selezione();
    QStringList righe;
    for (int r = s.r1; r <= s.r2; ++r) {
        QStringList celle;
        for (int c = s.c1; c <= s.c2; ++c)
            celle << celle_.testo(r, c);
        righe << celle.join(QLatin1Char('\t'));
    }
    return righe.join(QLatin1Char('\r'));
}

// CRLF and LF are first reduced to CR, so text from any source splits the same way.
void Griglia::setClip(const QString& testo)
{
    const Intervallo s = selezione();
    QString t = testo;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const QStringList righe = t.split(QLatin1Char('\r'));
    // The pasted text is cut to the selection. Extra rows and columns are dropped, and cells the
    // text does not reach keep their old value: a 3x3 text pasted into a 2x2 selection fills only
    // those four cells.
    for (int i = 0; i < righe.size() && s.r1 + i <= s.r2; ++i) {
        const QStringList celle = righe[i].split(QLatin1Char('\t'));
        for (int j = 0; j < celle.size() && s.c1 + j <= s.c2; ++j)
            celle_.impostaTesto(s.r1 + i, s.c1 + j, celle[j]);
    }
    ridisegna();
}

void Griglia::AddItem(const QString& testo, int indice)
{
    // A negative index appends the row, and index Rows() also appends. Any larger index is
    // ignored.
    if (indice < 0)
        indice = Rows();
    if (indice > Rows())
        return;
    celle_.inserisciRiga(indice, testo);
    dopoCambioStruttura();
}

bool Griglia::RemoveItem(int indice)
{
    // Refuses header rows, indexes out of range, and any removal that would leave fewer than
    // righeMinime() rows.
    if (indice < fisseR_ || indice >= Rows() || Rows() - 1 < righeMinime())
        return false;
    celle_.rimuoviRiga(indice);
    dopoCambioStruttura();
    return true;
}

void Griglia::Clear()
{
    // Does not pass through dopoCambioStruttura, so indices and bars are not re-checked here.
    celle_.svuota();
    ridisegna();
}

// ---------------------------------------------------------------- current cell and selection

void Griglia::spostaCorrente(int r, int c)
{
    // Nothing is emitted when the cell does not change. Otherwise LeaveCell fires while riga_/col_
    // still hold the old cell, and EnterCell and RowColChange fire after the move.
    if (r == riga_ && c == col_)
        return;
    Q_EMIT LeaveCell();
    riga_ = r;
    col_ = c;
    Q_EMIT EnterCell();
    Q_EMIT RowColChange();
    ridisegna();
}

// Sets only the moving end of the selection; the other end is always the current cell.
void Griglia::impostaSelezione(int rs, int cs)
{
    if (rs == rigaSel_ && cs == colSel_)
        return;
    rigaSel_ = rs;
    colSel_ = cs;
    Q_EMIT SelChange();
    ridisegna();
}

void Griglia::setRow(int r)
{
    if (r < 0 || r >= Rows())
        return;
    // Moving the row also collapses the selection onto the new current cell.
    spostaCorrente(r, col_);
    impostaSelezione(riga_, col_);
}

void Griglia::setCol(int c)
{
    if (c < 0 || c >= Cols())
        return;
    spostaCorrente(riga_, c);
    impostaSelezione(riga_, col_);
}

void Griglia::setRowSel(int r)
{
    if (r >= 0 && r < Rows())
        impostaSelezione(r, colSel_);
}

void Griglia::setColSel(int c)
{
    if (c >= 0 && c < Cols())
        impostaSelezione(rigaSel_, c);
}

// (r1, c1) becomes the current cell and (r2, c2) the selection end. If either corner is invalid,
// nothing changes.
void Griglia::selezionaIntervallo(int r1, int c1, int r2, int c2)
{
    if (!celle_.valida(r1, c1) || !celle_.valida(r2, c2))
        return;
    spostaCorrente(r1, c1);
    impostaSelezione(r2, c2);
}

Griglia::Intervallo Griglia::selezione() const
{
    // Returns the normalised rectangle. With the current cell at (5,3) and the end at (2,4), it
    // gives rows 2..5 and columns 3..4.
    return {std::min(riga_, rigaSel_), std::min(col_, colSel_), std::max(riga_, rigaSel_), std::max(col_, colSel_)};
}

// PerRiga widens the selection to every scrolling column, and PerColonna to every scrolling row.
// Clip and setClip use selezione(), so the wider band is drawn but not copied.
Griglia::Intervallo Griglia::selezioneMostrata() const
{
    Intervallo s = selezione();
    if (modoSel_ == ModoSelezione::PerRiga) {
        s.c1 = fisseC_;
        s.c2 = Cols() - 1;
    } else if (modoSel_ == ModoSelezione::PerColonna) {
        s.r1 = fisseR_;
        s.r2 = Rows() - 1;
    }
    return s;
}

void Griglia::setSelectionMode(ModoSelezione m)
{
    modoSel_ = m;
    ridisegna();
}

void Griglia::setHighLight(Evidenziazione e)
{
    evidenzia_ = e;
    ridisegna();
}

void Griglia::setFocusRect(bool si)
{
    focusRect_ = si;
    ridisegna();
}

// ---------------------------------------------------------------- sizes and positions

int Griglia::ColWidth(int c) const
{
    // Widths are stored in twips; an out-of-range column gives 0.
    return c >= 0 && c < Cols() ? celle_.colonna(c).larghezza : 0;
}

void Griglia::setColWidth(int c, int twips)
{
    // A negative width resets to 960 twips. c == -1 sets every column, and any other out-of-range
    // c does nothing.
    if (twips < 0)
        twips = 960;
    if (c == -1) {
        for (int i = 0; i < Cols(); ++i)
            celle_.colonna(i).larghezza = twips;
    } else if (c >= 0 && c < Cols()) {
        celle_.colonna(c).larghezza = twips;
    } else {
        return;
    }
    aggiornaBarre();
    ridisegna();
}

int Griglia::RowHeight(int r) const
{
    if (r < 0 || r >= Rows())
        return 0;
    const int h = celle_.altezzaRiga(r);
    // A stored height below zero means "use the default", so a row follows altezzaPredefinita_
    // until it gets a height of its own.
    return h < 0 ? altezzaPredefinita_ : h;
}

void Griglia::setRowHeight(int r, int twips)
{
    // Every negative height becomes the -1 marker, which returns the row to the default height.
    if (twips < 0)
        twips = -1;
    if (r == -1) {
        for (int i = 0; i < Rows(); ++i)
            celle_.impostaAltezzaRiga(i, twips);
    } else if (r >= 0 && r < Rows()) {
        celle_.impostaAltezzaRiga(r, twips);
    } else {
        return;
    }
    aggiornaBarre();
    ridisegna();
}

void Griglia::setAltezzaRigaPredefinita(int twips)
{
    // Marks the height as chosen, so a later font change no longer recomputes it.
    altezzaImpostata_ = true;
    altezzaPredefinita_ = std::max(0, twips);
    aggiornaBarre();
    ridisegna();
}

int Griglia::pxColonna(int c) const
{
    // Negative widths count as 0 pixels. Zero-width columns are hidden: paintEvent and naviga skip
    // them.
    return PixelDaTwips(std::max(0, celle_.colonna(c).larghezza));
}

int Griglia::pxRiga(int r) const
{
    const int h = celle_.altezzaRiga(r);
    return PixelDaTwips(h < 0 ? altezzaPredefinita_ : h);
}

int Griglia::larghezzaFissa() const
{
    int w = 0;
    // Total pixel width of the header columns, capped by Cols().
    for (int c = 0; c < fisseC_ && c < Cols(); ++c)
        w += pxColonna(c);
    return w;
}

int Griglia::altezzaFissa() const
{
    int h = 0;
    // Total pixel height of the header rows, capped by Rows().
    for (int r = 0; r < fisseR_ && r < Rows(); ++r)
        h += pxRiga(r);
    return h;
}

// Left edge of a column in viewport pixels. Header columns are measured from 0; scrolling ones are
// measured from the end of the header strip, counting from leftCol_.
int Griglia::xColonna(int c) const
{
    int x = 0;
    if (c < fisseC_) {
        for (int i = 0; i < c; ++i)
            x += pxColonna(i);
        return x;
    }
    x = larghezzaFissa();
    if (c >= leftCol_) {
        for (int i = leftCol_; i < c; ++i)
            x += pxColonna(i);
    } else {
        // Columns scrolled out to the left get an x below the header strip's end. With a 50 px
        // header, leftCol_ 3 and column 2 40 px wide, column 2 sits at 10, under the header.
        for (int i = c; i < leftCol_; ++i)
            x -= pxColonna(i);
    }
    return x;
}

// Same layout rule as xColonna, using rows, topRow_ and the header height.
int Griglia::yRiga(int r) const
{
    int y = 0;
    if (r < fisseR_) {
        for (int i = 0; i < r; ++i)
            y += pxRiga(i);
        return y;
    }
    y = altezzaFissa();
    if (r >= topRow_) {
        for (int i = topRow_; i < r; ++i)
            y += pxRiga(i);
    } else {
        for (int i = r; i < topRow_; ++i)
            y -= pxRiga(i);
    }
    return y;
}

int Griglia::colonnaInX(int x) const
{
    // Returns -1 for a negative x or a point past the last column. Header columns are tested first
    // because they cover the left edge.
    if (x < 0)
        return -1;
    int acc = 0;
    for (int c = 0; c < fisseC_ && c < Cols(); ++c) {
        acc += pxColonna(c);
        if (x < acc)
            return c;
    }
    // Stops the walk once it passes the viewport, or x itself if x lies beyond the viewport.
    const int limite = std::max(x + 1, viewport()->width());
    for (int c = leftCol_; c < Cols() && acc <= limite; ++c) {
        acc += pxColonna(c);
        if (x < acc)
            return c;
    }
    return -1;
}

// Mirror of colonnaInX for rows.
int Griglia::rigaInY(int y) const
{
    if (y < 0)
        return -1;
    int acc = 0;
    for (int r = 0; r < fisseR_ && r < Rows(); ++r) {
        acc += pxRiga(r);
        if (y < acc)
            return r;
    }
    const int limite = std::max(y + 1, viewport()->height());
    for (int r = topRow_; r < Rows() && acc <= limite; ++r) {
        acc += pxRiga(r);
        if (y < acc)
            return r;
    }
    return -1;
}

// Largest top row that still shows the last row. The loop sums heights upward from the last row
// until they exceed the room below the header.
int Griglia::ultimaTopRow() const
{
    if (Rows() <= fisseR_)
        return fisseR_;
    const int disponibile = viewport()->height() - altezzaFissa();
    int acc = 0;
    int r = Rows() - 1;
    for (; r >= fisseR_; --r) {
        acc += pxRiga(r);
        if (acc > disponibile)
            break;
    }
    // Example: 100 px of room and 30 px rows ending at row 9. Rows 9, 8 and 7 sum to 90, row 6
    // makes 120 and breaks, so the result is 7. If every row fits, the loop ends at fisseR_ - 1
    // and the result is fisseR_.
    return std::clamp(r + 1, fisseR_, Rows() - 1);
}

int Griglia::ultimaLeftCol() const
{
    if (Cols() <= fisseC_)
        return fisseC_;
    const int disponibile = viewport()->width() - larghezzaFissa();
    int acc = 0;
    int c = Cols() - 1;
    for (; c >= fisseC_; --c) {
        acc += pxColonna(c);
        if (acc > disponibile)
            break;
    }
    return std::clamp(c + 1, fisseC_, Cols() - 1);
}

// Counts the rows from topRow_ that fit entirely, never fewer than 1. This is the page step of the
// bar and of PageUp/PageDown.
int Griglia::righeInVista() const
{
    const int disponibile = viewport()->height() - altezzaFissa();
    int acc = 0, n = 0;
    for (int r = topRow_; r < Rows(); ++r) {
        acc += pxRiga(r);
        if (acc > disponibile)
            break;
        ++n;
    }
    return std::max(1, n);
}

int Griglia::ColPos(int c) const
{
    // Viewport-relative position in twips; columns scrolled off to the left give negative values.
    return c >= 0 && c < Cols() ? TwipsDaPixel(xColonna(c)) : 0;
}

int Griglia::RowPos(int r) const
{
    return r >= 0 && r < Rows() ? TwipsDaPixel(yRiga(r)) : 0;
}

int Griglia::CellWidth() const
{
    // Width and height (below) of the current cell, in twips.
    return col_ < Cols() ? TwipsDaPixel(pxColonna(col_)) : 0;
}

int Griglia::CellHeight() const
{
    return riga_ < Rows() ? TwipsDaPixel(pxRiga(riga_)) : 0;
}

void Griglia::setTopRow(int r)
{
    // Clamped so the grid cannot scroll past the point where the last row reaches the bottom.
    // Scroll is emitted only on a real change.
    r = std::clamp(r, fisseR_, std::max(fisseR_, ultimaTopRow()));
    if (r == topRow_)
        return;
    topRow_ = r;
    aggiornaBarre();
    ridisegna();
    Q_EMIT Scroll();
}

void Griglia::setLeftCol(int c)
{
    c = std::clamp(c, fisseC_, std::max(fisseC_, ultimaLeftCol()));
    if (c == leftCol_)
        return;
    leftCol_ = c;
    aggiornaBarre();
    ridisegna();
    Q_EMIT Scroll();
}

bool Griglia::RowIsVisible(int r) const
{
    // Scrolling rows above topRow_ are never visible. Any other row counts as visible if its top
    // edge is inside the viewport, so a row cut off at the bottom still counts.
    if (r < 0 || r >= Rows() || (r >= fisseR_ && r < topRow_))
        return false;
    return yRiga(r) < viewport()->height();
}

bool Griglia::ColIsVisible(int c) const
{
    if (c < 0 || c >= Cols() || (c >= fisseC_ && c < leftCol_))
        return false;
    return xColonna(c) < viewport()->width();
}

void Griglia::rendiVisibile(int r, int c)
{
    // Header rows and out-of-range indexes leave the vertical scroll alone, and likewise columns
    // below.
    if (r >= fisseR_ && r < Rows()) {
        int top = std::min(topRow_, r);
        const int disponibile = viewport()->height() - altezzaFissa();
        int acc = 0;
        for (int i = top; i <= r; ++i)
            acc += pxRiga(i);
        // Starting from the current top, or from the target if the target is above it, the top row
        // advances while the span overflows, but never past r. A row taller than the view
        // therefore ends up at the top.
        while (acc > disponibile && top < r)
            acc -= pxRiga(top++);
        setTopRow(top);
    }
    if (c >= fisseC_ && c < Cols()) {
        int left = std::min(leftCol_, c);
        const int disponibile = viewport()->width() - larghezzaFissa();
        int acc = 0;
        for (int i = left; i <= c; ++i)
            acc += pxColonna(i);
        while (acc > disponibile && left < c)
            acc -= pxColonna(left++);
        setLeftCol(left);
    }
}

// ---------------------------------------------------------------- alignment and formats

Allineamento Griglia::ColAlignment(int c) const
{
    return c >= 0 && c < Cols() ? celle_.colonna(c).allineamento : Allineamento::Generale;
}

void Griglia::setColAlignment(int c, Allineamento a)
{
    // With c == -1 the loop covers every column; otherwise it runs for c alone, and only if c is
    // in range.
    for (int i = (c == -1 ? 0 : c); i < Cols() && (c == -1 || i == c); ++i)
        celle_.colonna(i).allineamento = a;
    ridisegna();
}

Allineamento Griglia::FixedAlignment(int c) const
{
    if (c < 0 || c >= Cols())
        return Allineamento::Generale;
    const int f = celle_.colonna(c).allineamentoFisso;
    // A negative stored value means "not set", so header cells follow the column's own alignment.
    return f < 0 ? celle_.colonna(c).allineamento : Allineamento(f);
}

void Griglia::setFixedAlignment(int c, Allineamento a)
{
    for (int i = (c == -1 ? 0 : c); i < Cols() && (c == -1 || i == c); ++i)
        celle_.colonna(i).allineamentoFisso = int(a);
    ridisegna();
}

template <class F>
void Griglia::perCelleScelte(F f)
{
    // In Ripeti mode, f runs over every cell of selezione(), not the widened band that is drawn;
    // otherwise it runs only on the current cell. The grid repaints once at the end.
    if (riempimento_ == Riempimento::Ripeti) {
        const Intervallo s = selezione();
        for (int r = s.r1; r <= s.r2; ++r)
            for (int c = s.c1; c <= s.c2; ++c)
                f(r, c);
    } else {
        f(riga_, col_);
    }
    ridisegna();
}

// Read, change, write back: setting one attribute keeps the cell's other format values.
void Griglia::modificaFormato(int r, int c, const std::function<void(FormatoCella&)>& f)
{
    FormatoCella formato = celle_.formato(r, c);
    f(formato);
    celle_.impostaFormato(r, c, formato);
}

void Griglia::setCellBackColor(const QColor& colore)
{
    perCelleScelte([&](int r, int c) { setCellBackColor(r, c, colore); });
}

void Griglia::setCellForeColor(const QColor& colore)
{
    perCelleScelte([&](int r, int c) { setCellForeColor(r, c, colore); });
}

void Griglia::setCellFontBold(bool si)
{
    perCelleScelte([&](int r, int c) { setCellFontBold(r, c, si); });
}

void Griglia::setCellAlignment(Allineamento a)
{
    perCelleScelte([&](int r, int c) { setCellAlignment(r, c, a); });
}

void Griglia::setCellBackColor(int r, int c, const QColor& colore)
{
    modificaFormato(r, c, [&](FormatoCella& f) { f.sfondo = colore; });
    ridisegna();
}

void Griglia::setCellForeColor(int r, int c, const QColor& colore)
{
    modificaFormato(r, c, [&](FormatoCella& f) { f.testo = colore; });
    ridisegna();
}

void Griglia::setCellFontBold(int r, int c, bool si)
{
    modificaFormato(r, c, [&](FormatoCella& f) { f.grassetto = si; });
    ridisegna();
}

Allineamento Griglia::CellAlignment(int r, int c) const
{
    // A negative value means the cell has no alignment of its own. Header cells then use
    // FixedAlignment, and the others use ColAlignment.
    const int a = celle_.formato(r, c).allineamento;
    if (a >= 0)
        return Allineamento(a);
    return (r < fisseR_ || c < fisseC_) ? FixedAlignment(c) : ColAlignment(c);
}

void Griglia::setCellAlignment(int r, int c, Allineamento a)
{
    modificaFormato(r, c, [&](FormatoCella& f) { f.allineamento = int(a); });
    ridisegna();
}

// ---------------------------------------------------------------- colours

void Griglia::setBackColor(const QColor& c) { sfondo_ = c; ridisegna(); }
void Griglia::setForeColor(const QColor& c) { testo_ = c; ridisegna(); }
void Griglia::setBackColorFixed(const QColor& c) { sfondoFisso_ = c; ridisegna(); }
void Griglia::setForeColorFixed(const QColor& c) { testoFisso_ = c; ridisegna(); }
void Griglia::setBackColorSel(const QColor& c) { sfondoSel_ = c; ridisegna(); }
void Griglia::setForeColorSel(const QColor& c) { testoSel_ = c; ridisegna(); }
void Griglia::setBackColorBkg(const QColor& c) { fondo_ = c; ridisegna(); }
void Griglia::setGridColor(const QColor& c) { linee_ = c; ridisegna(); }
void Griglia::setGridColorFixed(const QColor& c) { lineeFisse_ = c; ridisegna(); }

// ---------------------------------------------------------------- drawing

void Griglia::setRedraw(bool si)
{
    // While false, repaints and bar updates only set flags. Switching back to true runs any
    // pending aggiornaBarre and repaints once, which suits filling many cells in a row.
    redraw_ = si;
    if (si) {
        if (barreInSospeso_)
            aggiornaBarre();
        viewport()->update();
    }
}

void Griglia::ridisegna()
{
    if (redraw_)
        viewport()->update();
}

void Griglia::setScrollBars(Barre b)
{
    // Each chosen axis shows its bar only when needed. aggiornaBarre still sets the range of a
    // hidden bar.
    barre_ = b;
    const bool v = b == Barre::Verticale || b == Barre::Entrambe;
    const bool o = b == Barre::Orizzontale || b == Barre::Entrambe;
    setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(o ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    aggiornaBarre();
}

void Griglia::aggiornaBarre()
{
    // Deferred while drawing is off; setRedraw(true) runs it later.
    if (!redraw_) {
        barreInSospeso_ = true;
        return;
    }
    barreInSospeso_ = false;
    sincronizzaBarre_ = true;
    // Re-clamps topRow_/leftCol_, because a resize or a size change can move the last valid top
    // row.
    const int maxTop = std::max(fisseR_, ultimaTopRow());
    const int maxLeft = std::max(fisseC_, ultimaLeftCol());
    topRow_ = std::clamp(topRow_, fisseR_, maxTop);
    leftCol_ = std::clamp(leftCol_, fisseC_, maxLeft);
    QScrollBar* v = verticalScrollBar();
    // The bars count rows and columns, not pixels: the range is 0..maxTop - fisseR_ and the value
    // is topRow_ - fisseR_.
    v->setRange(0, maxTop - fisseR_);
    v->setSingleStep(1);
    v->setPageStep(righeInVista());
    v->setValue(topRow_ - fisseR_);
    QScrollBar* o = horizontalScrollBar();
    o->setRange(0, maxLeft - fisseC_);
    o->setSingleStep(1);
    // The horizontal page step is one column, since column widths vary.
    o->setPageStep(1);
    o->setValue(leftCol_ - fisseC_);
    sincronizzaBarre_ = false;
}

void Griglia::scrollContentsBy(int, int)
{
    // Scrolling changes topRow_/leftCol_ through the bar handlers, so nothing is shifted by
    // pixels; the view is simply repainted.
    ridisegna();
}

QPixmap Griglia::Immagine()
{
    // Captures the whole widget, bars included.
    return grab();
}

void Griglia::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int larghezza = viewport()->width();
    const int altezza = viewport()->height();
    // The background colour shows wherever no cell reaches.
    p.fillRect(viewport()->rect(), fondo_);

    // Rows and columns in view with their place: the fixed ones first, then the scrolling ones.
    struct Tratto { int indice, inizio, misura; };
    // Rows and columns are collected until they pass the viewport edge; the last one may be only
    // partly visible.
    std::vector<Tratto> righe, colonne;
    int y = 0;
    for (int r = 0; r < fisseR_ && r < Rows() && y < altezza; ++r) {
        righe.push_back({r, y, pxRiga(r)});
        y += pxRiga(r);
    }
    for (int r = topRow_; r < Rows() && y < altezza; ++r) {
        righe.push_back({r, y, pxRiga(r)});
        y += pxRiga(r);
    }
    int x = 0;
    for (int c = 0; c < fisseC_ && c < Cols() && x < larghezza; ++c) {
        colonne.push_back({c, x, pxColonna(c)});
        x += pxColonna(c);
    }
    for (int c = leftCol_; c < Cols() && x < larghezza; ++c) {
        colonne.push_back({c, x, pxColonna(c)});
        x += pxColonna(c);
    }

    const Intervallo sel = selezioneMostrata();
    const bool evidenzia = evidenzia_ == Evidenziazione::Sempre
                           || (evidenzia_ == Evidenziazione::ConFuoco && hasFocus());
    const QFont normale = font();
    QFont grassetto = normale;
    grassetto.setBold(true);

    for (const Tratto& tr : righe) {
        // Rows and columns with zero size are hidden and get nothing drawn, not even lines.
        if (tr.misura <= 0)
            continue;
        for (const Tratto& tc : colonne) {
            if (tc.misura <= 0)
                continue;
            const int r = tr.indice, c = tc.indice;
            const QRect cella(tc.inizio, tr.inizio, tc.misura, tr.misura);
            const bool fissa = r < fisseR_ || c < fisseC_;
            const FormatoCella f = celle_.formato(r, c);
            // Colours set on the cell win; an invalid QColor means the cell has none, and the
            // header or body colour is used.
            QColor sfondo = f.sfondo.isValid() ? f.sfondo : (fissa ? sfondoFisso_ : sfondo_);
            QColor testo = f.testo.isValid() ? f.testo : (fissa ? testoFisso_ : testo_);
            // Selected body cells use the selection colours, except the current cell, which keeps
            // its own colours and can get the dotted focus frame. Header cells are never
            // highlighted.
            if (!fissa && evidenzia && sel.contiene(r, c) && !(r == riga_ && c == col_)) {
                sfondo = sfondoSel_;
                testo = testoSel_;
            }
            p.fillRect(cella, sfondo);
            const QString& t = celle_.testo(r, c);
            // No text is drawn in cells 4 px wide or narrower.
            if (!t.isEmpty() && cella.width() > 4) {
                p.setFont(f.grassetto ? grassetto : normale);
                p.setPen(testo);
                QString mostrato = t;
                // CR and LF become spaces so that a multi-line text still fits the single-line
                // drawing. The alignment check still reads the original text.
                mostrato.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                // drawText clips to the rectangle: a long text stops at the cell's border.
                p.drawText(cella.adjusted(2, 0, -3, -1), int(AllineamentoQt(CellAlignment(r, c), t)) | Qt::TextSingleLine,
                           mostrato);
            }
            // Each cell draws its own right and bottom border inside its rectangle, so
            // neighbouring cells share one line.
            p.setPen(fissa ? lineeFisse_ : linee_);
            p.drawLine(cella.right(), cella.top(), cella.right(), cella.bottom());
            p.drawLine(cella.left(), cella.bottom(), cella.right(), cella.bottom());
            // The dotted frame appears only when focusRect_ is set and the grid has focus.
            if (focusRect_ && hasFocus() && r == riga_ && c == col_ && !fissa) {
                QPen penna(testo_);
                penna.setStyle(Qt::DotLine);
                p.setPen(penna);
                p.drawRect(cella.adjusted(0, 0, -2, -2));
            }
        }
    }
}

void Griglia::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A new viewport size changes how many rows fit, and so the last valid top row and the bar
    // ranges.
    aggiornaBarre();
}

void Griglia::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    // Follows a font change only while the default height has not been set explicitly.
    if (e->type() == QEvent::FontChange && !altezzaImpostata_) {
        altezzaPredefinita_ = std::max(240, TwipsDaPixel(fontMetrics().height() + 4));
        aggiornaBarre();
        ridisegna();
    }
}

// ---------------------------------------------------------------- mouse

int Griglia::RigaA(double yTwips) const
{
    // Converts twips to a pixel with floor and returns the row there, or -1 off the cells.
    // ColonnaA does the same for columns.
    return rigaInY(PavimentoPixel(yTwips));
}

int Griglia::ColonnaA(double xTwips) const
{
    return colonnaInX(PavimentoPixel(xTwips));
}

void Griglia::aggiornaMouse(const QPoint& p)
{
    // Both values are -1 when the point lies outside the cells.
    mouseRiga_ = rigaInY(p.y());
    mouseCol_ = colonnaInX(p.x());
}

int Griglia::bordoColonnaIn(const QPoint& p) const
{
    // Column borders can be grabbed only inside the header rows' band, and only when ridimensiona_
    // is set.
    if (!ridimensiona_ || p.y() < 0 || p.y() >= altezzaFissa())
        return -1;
    int migliore = -1, distanza = ZonaBordoPx + 1;
    // Keeps the nearest right edge within ZonaBordoPx. Because the comparison is strict, a tie
    // keeps the earlier column: with edges at 50 and 52 and a press at 51, column edge 50 wins.
    // Zero-width columns are ignored.
    auto prova = [&](int c, int destra) {
        const int d = std::abs(p.x() - destra);
        if (pxColonna(c) > 0 && d < distanza) {
            distanza = d;
            migliore = c;
        }
    };
    int x = 0;
    for (int c = 0; c < fisseC_ && c < Cols(); ++c) {
        x += pxColonna(c);
        prova(c, x);
    }
    // The walk runs slightly past the viewport, so an edge just outside it can still be grabbed.
    for (int c = leftCol_; c < Cols() && x <= viewport()->width() + ZonaBordoPx; ++c) {
        x += pxColonna(c);
        prova(c, x);
    }
    return migliore;
}

void Griglia::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    aggiornaMouse(p);
    dopoDoppioClic_ = false;
    if (e->button() == Qt::LeftButton) {
        const int bordo = bordoColonnaIn(p);
        // A press on a border starts a resize, saving the start x and the column's width in
        // pixels.
        if (bordo >= 0) {
            trascina_ = Trascina::Colonna;
            colRidimensionata_ = bordo;
            xInizio_ = p.x();
            pxInizio_ = pxColonna(bordo);
        } else if (mouseRiga_ >= 0 && mouseCol_ >= 0) {
            const bool rigaFissa = mouseRiga_ < fisseR_;
            const bool colFissa = mouseCol_ < fisseC_;
            // With selGrande_ set, a header-row click selects the whole column below it and a
            // header-column click selects the whole row. A click on the corner selects nothing.
            if (rigaFissa && !colFissa) {
                if (selGrande_ && Rows() > fisseR_) {
                    spostaCorrente(fisseR_, mouseCol_);
                    impostaSelezione(Rows() - 1, mouseCol_);
                }
            } else if (colFissa && !rigaFissa) {
                if (selGrande_ && Cols() > fisseC_) {
                    spostaCorrente(mouseRiga_, fisseC_);
                    impostaSelezione(mouseRiga_, Cols() - 1);
                }
            } else if (!rigaFissa && !colFissa) {
                // Shift keeps the current cell and moves only the selection end.
                if (!(e->modifiers() & Qt::ShiftModifier))
                    spostaCorrente(mouseRiga_, mouseCol_);
                impostaSelezione(mouseRiga_, mouseCol_);
                rendiVisibile(mouseRiga_, mouseCol_);
                trascina_ = Trascina::Selezione;
            }
        }
    }
    // Emitted for every press, including ones that start a resize, with the position in twips.
    Q_EMIT MouseDown(PulsanteVb(e->button()), ShiftVb(e->modifiers()),
                     TwipsDaPixel(e->position().x()), TwipsDaPixel(e->position().y()));
}

void Griglia::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    aggiornaMouse(p);
    if (trascina_ == Trascina::Colonna && colRidimensionata_ < Cols()) {
        // New width = start width + horizontal movement, never below 0, stored in twips. Starting
        // at 80 px and dragging from x 100 to 130 gives 110 px.
        celle_.colonna(colRidimensionata_).larghezza = TwipsDaPixel(std::max(0, pxInizio_ + p.x() - xInizio_));
        aggiornaBarre();
        ridisegna();
    } else if (trascina_ == Trascina::Selezione && (e->buttons() & Qt::LeftButton)) {
        // A drag extends the selection only over body cells; over the header it holds still.
        if (mouseRiga_ >= fisseR_ && mouseCol_ >= fisseC_)
            impostaSelezione(mouseRiga_, mouseCol_);
    } else if (e->buttons() == Qt::NoButton) {
        // Hovering with no button held shows the split cursor over a header border.
        if (bordoColonnaIn(p) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
    }
    Q_EMIT MouseMove(PulsantiVb(e->buttons()), ShiftVb(e->modifiers()),
                     TwipsDaPixel(e->position().x()), TwipsDaPixel(e->position().y()));
}

void Griglia::mouseReleaseEvent(QMouseEvent* e)
{
    aggiornaMouse(e->position().toPoint());
    // Ends any resize or selection drag.
    trascina_ = Trascina::Niente;
    Q_EMIT MouseUp(PulsanteVb(e->button()), ShiftVb(e->modifiers()),
                   TwipsDaPixel(e->position().x()), TwipsDaPixel(e->position().y()));
    // Qt sends press, release, double click, release. The flag set by the double click suppresses
    // the Click of the second release, and the next press clears it.
    if (e->button() == Qt::LeftButton && !dopoDoppioClic_)
        Q_EMIT Click();
    dopoDoppioClic_ = false;
}

void Griglia::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        // A non-left double click is handled as a fresh press. A left one fires DblClick and
        // leaves the current cell where the first press put it.
        mousePressEvent(e);
        return;
    }
    aggiornaMouse(e->position().toPoint());
    dopoDoppioClic_ = true;
    Q_EMIT DblClick();
}

// ---------------------------------------------------------------- keys and focus

bool Griglia::naviga(int tasto, Qt::KeyboardModifiers mod)
{
    const bool estendi = mod & Qt::ShiftModifier;
    const bool ctrl = mod & Qt::ControlModifier;
    // Nothing to navigate without a body cell. Keys not handled in the switch return false so the
    // event can go on to the form.
    if (Rows() <= fisseR_ || Cols() <= fisseC_)
        return false;
    // Shift moves the selection end instead of the current cell.
    int r = estendi ? rigaSel_ : riga_;
    int c = estendi ? colSel_ : col_;
    auto visibileC = [&](int i) { return pxColonna(i) > 0; };
    auto visibileR = [&](int i) { return pxRiga(i) > 0; };
    switch (tasto) {
    case Qt::Key_Up:
        // Arrow keys skip hidden rows and columns; with no visible one in that direction, the
        // position stays.
        for (int i = r - 1; i >= fisseR_; --i)
            if (visibileR(i)) { r = i; break; }
        break;
    case Qt::Key_Down:
        for (int i = r + 1; i < Rows(); ++i)
            if (visibileR(i)) { r = i; break; }
        break;
    case Qt::Key_Left:
        for (int i = c - 1; i >= fisseC_; --i)
            if (visibileC(i)) { c = i; break; }
        break;
    case Qt::Key_Right:
        for (int i = c + 1; i < Cols(); ++i)
            if (visibileC(i)) { c = i; break; }
        break;
    case Qt::Key_PageDown:
        // PageDown moves by righeInVista() rows, starting from the first body row if r lies in the
        // header. With r at 10 and 12 rows in view it goes to 22, capped at the last row.
        r = std::min(Rows() - 1, std::max(r, fisseR_) + righeInVista());
        break;
    case Qt::Key_PageUp:
        r = std::max(fisseR_, r - righeInVista());
        break;
    case Qt::Key_Home:
        // Home goes to the first visible body column, and with Ctrl also to the first body row.
        // End below mirrors this.
        if (ctrl)
            r = fisseR_;
        for (int i = fisseC_; i < Cols(); ++i)
            if (visibileC(i)) { c = i; break; }
        break;
    case Qt::Key_End:
        if (ctrl)
            r = Rows() - 1;
        for (int i = Cols() - 1; i >= fisseC_; --i)
            if (visibileC(i)) { c = i; break; }
        break;
    default:
        return false;
    }
    // Clamping also covers a start position outside the body, such as a current row inside the
    // header.
    r = std::clamp(r, fisseR_, Rows() - 1);
    c = std::clamp(c, fisseC_, Cols() - 1);
    if (!estendi)
        spostaCorrente(r, c);
    impostaSelezione(r, c);
    rendiVisibile(r, c);
    return true;
}

void Griglia::keyPressEvent(QKeyEvent* e)
{
    int tasto = e->key();
    // KeyDown fires before navigation, so a handler still sees the cell as it was before the move.
    // Key code 0 is swallowed.
    Q_EMIT KeyDown(tasto, e->modifiers());
    if (tasto == 0) {
        e->accept();
        return;
    }
    const bool mosso = naviga(tasto, e->modifiers());
    if (!e->text().isEmpty()) {
        // KeyPress carries only the first UTF-16 unit of the key's text.
        int carattere = e->text().at(0).unicode();
        Q_EMIT KeyPress(carattere);
    }
    // Enter belongs to the grid (screens open the current row with it): it must not press
    // the dialog's default button. Other keys the grid does not use go on to the form.
    if (mosso || tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
        e->accept();
    else
        e->ignore();
}

void Griglia::keyReleaseEvent(QKeyEvent* e)
{
    int tasto = e->key();
    Q_EMIT KeyUp(tasto, e->modifiers());
    // Key releases are always passed on to the parent after KeyUp.
    e->ignore();
}

void Griglia::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    // The highlight in ConFuoco mode and the focus frame depend on hasFocus(), so the grid
    // repaints when focus changes.
    ridisegna();
    Q_EMIT GotFocus();
}

void Griglia::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    ridisegna();
    Q_EMIT LostFocus();
}

// ---------------------------------------------------------------- sort

void Griglia::Sort(TipoOrdinamento tipo)
{
    QList<int> chiavi;
    // The key columns run from the current column to the selection end column, left to right. The
    // rows sorted are every body row, not only the selected ones.
    for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c)
        chiavi << c;
    celle_.ordina(fisseR_, Rows() - 1, chiavi, tipo);
    ridisegna();
}

void Griglia::Ordina(int colonna, TipoOrdinamento tipo)
{
    if (colonna < 0 || colonna >= Cols())
        return;
    // setCol collapses the selection, so only this column becomes the sort key.
    setCol(colonna);
    Sort(tipo);
}

void Griglia::setToolTipText(const QString& testo)
{
    // An unchanged text does nothing. A tooltip already on screen is replaced at once, or hidden
    // if the text is empty, instead of waiting for the next hover.
    if (testo == toolTip())
        return;
    setToolTip(testo);
    if (!QToolTip::isVisible())
        return;
    if (testo.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), testo, viewport());
}

} // namespace brelta
