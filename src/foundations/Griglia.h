#pragma once
// The grid of every list screen: rows and columns by index, fixed rows and columns that
// stay in view while the rest scrolls (a fixed row is a row of cells like any other:
// TextMatrix(0, c) is the caption of column c), sizes and positions in twips, per-cell
// colours, bold type and alignment, a current cell with a selection range, row insert,
// remove and sort, and the mouse and key events the screens react to.
// It draws only the rows in view, so a few thousand rows cost nothing until shown.
#include "foundations/GrigliaCelle.h"
#include "foundations/GrigliaUnita.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <functional>

namespace brelta {

class GrigliaDati;

class Griglia : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ModoSelezione { Libera = 0, PerRiga = 1, PerColonna = 2 };
    enum class Evidenziazione { Mai = 0, Sempre = 1, ConFuoco = 2 };
    // Whether a cell format or text given through the current cell reaches that cell only
    // or every cell of the selection range.
    enum class Riempimento { Singola = 0, Ripeti = 1 };
    enum class Barre { Nessuna = 0, Orizzontale = 1, Verticale = 2, Entrambe = 3 };

    explicit Griglia(QWidget* parent = nullptr);

    // ---- Structure. Rows and columns never fall below the fixed ones plus one. ----
    int Rows() const { return celle_.righe(); }
    void setRows(int n);
    int Cols() const { return celle_.colonne(); }
    void setCols(int n);
    int FixedRows() const { return fisseR_; }
    void setFixedRows(int n);
    int FixedCols() const { return fisseC_; }
    void setFixedCols(int n);

    // ---- Texts ----
    QString TextMatrix(int r, int c) const { return celle_.testo(r, c); }
    void setTextMatrix(int r, int c, const QString& testo);
    // The current cell's text; setting it fills the selection range with FillStyle Ripeti.
    QString Text() const { return celle_.testo(riga_, col_); }
    void setText(const QString& testo);
    // The selection range as text: cells separated by tabs, rows by carriage returns.
    // Setting it spreads such a text over the range from its top-left cell; text beyond
    // the range is ignored, range cells beyond the text keep theirs.
    QString Clip() const;
    void setClip(const QString& testo);
    // Inserts a row at indice (-1: at the end) with the tab-separated texts from column 0.
    void AddItem(const QString& testo, int indice = -1);
    // Removes a row; false (nothing removed) for a fixed row, an index out of range, or
    // the last row below the fixed ones.
    bool RemoveItem(int indice);
    // Empties every cell, fixed ones included, and drops every cell format.
    void Clear();

    // ---- Current cell and selection ----
    // Setting Row or Col moves the current cell and collapses the selection onto it.
    int Row() const { return riga_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int RowSel() const { return rigaSel_; }
    void setRowSel(int r);
    int ColSel() const { return colSel_; }
    void setColSel(int c);
    // Current cell (r1, c1) and far corner (r2, c2) in one step.
    void selezionaIntervallo(int r1, int c1, int r2, int c2);

    ModoSelezione SelectionMode() const { return modoSel_; }
    void setSelectionMode(ModoSelezione m);
    Evidenziazione HighLight() const { return evidenzia_; }
    void setHighLight(Evidenziazione e);
    bool FocusRect() const { return focusRect_; }
    void setFocusRect(bool si);
    // A press on a fixed row selects the whole column, on a fixed column the whole row.
    bool AllowBigSelection() const { return selGrande_; }
    void setAllowBigSelection(bool si) { selGrande_ = si; }
    // The user may drag a column border in the fixed rows to resize the column.
    bool AllowUserResizing() const { return ridimensiona_; }
    void setAllowUserResizing(bool si) { ridimensiona_ = si; }
    Riempimento FillStyle() const { return riempimento_; }
    void setFillStyle(Riempimento r) { riempimento_ = r; }

    // ---- Sizes and positions, in twips ----
    // Column -1 / row -1: every column / row.
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    // Height of rows never given their own (from the font unless set).
    int altezzaRigaPredefinita() const { return altezzaPredefinita_; }
    void setAltezzaRigaPredefinita(int twips);
    // Left of column c and top of row r as drawn now (scrolling counted), from the grid's
    // top-left corner: the same reference as the mouse positions of the events.
    int ColPos(int c) const;
    int RowPos(int r) const;
    int CellLeft() const { return ColPos(col_); }
    int CellTop() const { return RowPos(riga_); }
    int CellWidth() const;
    int CellHeight() const;
    // First scrolling row and column in view.
    int TopRow() const { return topRow_; }
    void setTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int c);
    bool RowIsVisible(int r) const;
    bool ColIsVisible(int c) const;

    // ---- Alignment ----
    Allineamento ColAlignment(int c) const;
    void setColAlignment(int c, Allineamento a);   // c = -1: every column
    // Alignment of the column's fixed cells; unset, they follow the column.
    Allineamento FixedAlignment(int c) const;
    void setFixedAlignment(int c, Allineamento a);

    // ---- Cell formats. Without (r, c): the current cell, or the selection range with
    // FillStyle Ripeti. An invalid colour gives the cell back the grid's own. ----
    QColor CellBackColor() const { return CellBackColor(riga_, col_); }
    void setCellBackColor(const QColor& colore);
    QColor CellForeColor() const { return CellForeColor(riga_, col_); }
    void setCellForeColor(const QColor& colore);
    bool CellFontBold() const { return CellFontBold(riga_, col_); }
    void setCellFontBold(bool si);
    Allineamento CellAlignment() const { return CellAlignment(riga_, col_); }
    void setCellAlignment(Allineamento a);

    QColor CellBackColor(int r, int c) const { return celle_.formato(r, c).sfondo; }
    void setCellBackColor(int r, int c, const QColor& colore);
    QColor CellForeColor(int r, int c) const { return celle_.formato(r, c).testo; }
    void setCellForeColor(int r, int c, const QColor& colore);
    bool CellFontBold(int r, int c) const { return celle_.formato(r, c).grassetto; }
    void setCellFontBold(int r, int c, bool si);
    Allineamento CellAlignment(int r, int c) const;  // the cell's own, else the column's
    void setCellAlignment(int r, int c, Allineamento a);

    // ---- The grid's own colours ----
    QColor BackColor() const { return sfondo_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return testo_; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return sfondoFisso_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return testoFisso_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return sfondoSel_; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return testoSel_; }
    void setForeColorSel(const QColor& c);
    QColor BackColorBkg() const { return fondo_; }  // the area beyond the last row and column
    void setBackColorBkg(const QColor& c);
    QColor GridColor() const { return linee_; }
    void setGridColor(const QColor& c);
    QColor GridColorFixed() const { return lineeFisse_; }
    void setGridColorFixed(const QColor& c);

    // ---- Drawing ----
    // Off: changes are kept but not drawn (nor the scroll bars set) until it is on again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool si);
    Barre ScrollBars() const { return barre_; }
    void setScrollBars(Barre b);
    // A picture of the grid as it shows now.
    QPixmap Immagine();
    // The tooltip of the grid, set by the screen as the mouse moves over its cells; a tooltip
    // on show follows the change (an empty text hides it).
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& testo);

    // ---- Mouse ----
    // Row and column under the mouse at its last press, move or release over the grid;
    // -1 where no cell lies (beyond the last row or column).
    int MouseRow() const { return mouseRiga_; }
    int MouseCol() const { return mouseCol_; }
    // Row and column at a point in twips from the grid's top-left corner; -1 where none.
    int RigaA(double yTwips) const;
    int ColonnaA(double xTwips) const;

    // ---- Sort ----
    // Sorts the rows below the fixed ones on the columns Col..ColSel (left first).
    void Sort(TipoOrdinamento tipo);
    // Sorts on one column; the current column becomes that column.
    void Ordina(int colonna, TipoOrdinamento tipo);

Q_SIGNALS:
    // Mouse buttons: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
    void MouseDown(int pulsante, int shift, double x, double y);
    void MouseUp(int pulsante, int shift, double x, double y);
    void MouseMove(int pulsante, int shift, double x, double y);
    void Click();     // left button released (not after a double click)
    void DblClick();
    // Qt key code; a handler that sets it to 0 keeps the grid from acting on the key.
    void KeyDown(int& tasto, Qt::KeyboardModifiers modificatori);
    void KeyUp(int& tasto, Qt::KeyboardModifiers modificatori);
    // The typed character's code (13 Enter, 27 Esc, 8 Backspace); set to 0 to drop it.
    void KeyPress(int& carattere);
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    void GotFocus();
    void LostFocus();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GrigliaDati;
    // The data grid shows a caption row with no data row below it.
    void consentiSoloFisse(bool si) { soloFisse_ = si; }
    int righeMinime() const { return fisseR_ + (soloFisse_ ? 0 : 1); }

    int pxColonna(int c) const;
    int pxRiga(int r) const;
    int larghezzaFissa() const;
    int altezzaFissa() const;
    int xColonna(int c) const;
    int yRiga(int r) const;
    int colonnaInX(int x) const;
    int rigaInY(int y) const;
    int ultimaTopRow() const;
    int ultimaLeftCol() const;
    int bordoColonnaIn(const QPoint& p) const;
    void rendiVisibile(int r, int c);
    void aggiornaBarre();
    void ridisegna();
    void dopoCambioStruttura();
    void spostaCorrente(int r, int c);
    void impostaSelezione(int rs, int cs);
    void aggiornaMouse(const QPoint& p);
    bool naviga(int tasto, Qt::KeyboardModifiers mod);
    template <class F> void perCelleScelte(F f);
    void modificaFormato(int r, int c, const std::function<void(FormatoCella&)>& f);
    struct Intervallo {
        int r1, c1, r2, c2;
        bool contiene(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    };
    Intervallo selezione() const;          // Row..RowSel x Col..ColSel
    Intervallo selezioneMostrata() const;  // the same, widened by the selection mode
    int righeInVista() const;

    CelleGriglia celle_;
    int fisseR_ = 1;
    int fisseC_ = 0;
    bool soloFisse_ = false;
    int riga_ = 1, col_ = 0, rigaSel_ = 1, colSel_ = 0;
    int topRow_ = 1, leftCol_ = 0;
    int mouseRiga_ = -1, mouseCol_ = -1;
    int altezzaPredefinita_ = 240;
    bool altezzaImpostata_ = false;
    bool redraw_ = true;
    bool barreInSospeso_ = false;
    ModoSelezione modoSel_ = ModoSelezione::Libera;
    Evidenziazione evidenzia_ = Evidenziazione::Sempre;
    Riempimento riempimento_ = Riempimento::Singola;
    Barre barre_ = Barre::Entrambe;
    bool focusRect_ = true;
    bool selGrande_ = true;
    bool ridimensiona_ = true;
    QColor sfondo_, testo_, sfondoFisso_, testoFisso_, sfondoSel_, testoSel_, fondo_, linee_, lineeFisse_;

    enum class Trascina { Niente, Selezione, Colonna };
    Trascina trascina_ = Trascina::Niente;
    int colRidimensionata_ = -1;
    int xInizio_ = 0;
    int pxInizio_ = 0;
    bool dopoDoppioClic_ = false;
    bool sincronizzaBarre_ = false;
};

} // namespace brelta
