/*
 * Checks the grid widget Griglia, the helpers that act on it (SvuotaGriglia, ClicSuIntestazione,
 * colour and twip conversion) and the bound grid GrigliaDati. The helpers below build mouse and
 * key events and send them synchronously, so every expectation right after a call sees its effect.
 * The GrigliaProva fixture fixes the geometry, so a pixel point maps to a known twip value and
 * cell: 100-pixel columns, 20-pixel rows and a caption row. Most tests set rows, cells, formats or
 * selections by code, then read them back through the same API, and some read what is drawn or
 * what the signals report.
 */
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaAiuti.h"
#include "foundations/GrigliaDati.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// Sends a mouse event whose global position is derived from the local one, so code that reads
// either of them sees the same point.
void mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton b = Qt::LeftButton,
           Qt::MouseButtons premuti = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
{
    QMouseEvent e(tipo, p, w->mapToGlobal(p), b, premuti, mod);
    QApplication::sendEvent(w, &e);
}

// A press reports the pressed button as the only one held, while a release reports none held.
void premi(Griglia& g, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
{
    mouse(g.viewport(), QEvent::MouseButtonPress, p, b, b, mod);
}

void rilascia(Griglia& g, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(g.viewport(), QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

// The text is what a key handler reads as the typed character, for example "\r" for Return.
void tasto(Griglia& g, int k, const QString& testo = {}, Qt::KeyboardModifiers mod = {})
{
    QKeyEvent e(QEvent::KeyPress, k, mod, testo);
    QApplication::sendEvent(&g, &e);
}

// Reads one column of the data rows only, starting after the fixed rows.
QStringList colonna(const Griglia& g, int c)
{
    QStringList l;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        l << g.TextMatrix(r, c);
    return l;
}

// A grid with a known geometry: columns 100 px (1500 twips) wide, rows 20 px (300 twips) high,
// one caption row, shown on the offscreen screen.
struct GrigliaProva : ::testing::Test {
    AmbienteProva amb{false};
    Griglia g;

    void SetUp() override
    {
        // With no frame, viewport pixels start at the grid's edge, so pixel 150 is 2250 twips from
        // column 0.
        g.setFrameShape(QFrame::NoFrame);
        g.setAltezzaRigaPredefinita(300);
        g.setCols(3);
        // Column -1 sets the width of every column at once.
        g.setColWidth(-1, 1500);
        g.setRows(4);
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(0, c, QStringLiteral("CAP%1").arg(c));
        g.resize(400, 300);
        g.show();
    }
};

} // namespace

TEST(GrigliaUnita, TwipsPixelsAndColourNumbers)
{
    EXPECT_EQ(TwipsDaPixel(34), 510);
    EXPECT_EQ(PixelDaTwips(505), 34);
    // Rounding goes to the nearest pixel: 7 twips (0.47 px) gives 0 and 8 (0.53 px) gives 1.
    EXPECT_EQ(PixelDaTwips(7), 0);
    EXPECT_EQ(PixelDaTwips(8), 1);
    // Colour numbers keep red in the low byte and blue in the high one, so 0xD0D0FF is red FF,
    // green D0, blue D0.
    EXPECT_EQ(ColoreDaWindows(0xD0D0FF), QColor(0xFF, 0xD0, 0xD0));   // red in the low byte
    EXPECT_EQ(ColoreDaWindows(0xCF0000), QColor(0x00, 0x00, 0xCF));
    EXPECT_EQ(ColoreWindows(QColor(0xFF, 0xD0, 0xD0)), 0xD0D0FF);
    // For a cell, 0 means no colour of its own, that is an invalid QColor, whereas the plain
    // conversion gives black.
    EXPECT_FALSE(ColoreCellaDaWindows(0).isValid());
    EXPECT_EQ(ColoreDaWindows(0), QColor(Qt::black));
    EXPECT_EQ(ColoreDaWindows(0x8000000D), QApplication::palette().color(QPalette::Highlight));
}

TEST_F(GrigliaProva, SvuotaGrigliaLeavesCaptionsAndOneBlankRow)
{
    for (int fisse : {0, 1, 2}) {
        SCOPED_TRACE(fisse);
        // The loop repeats the check with 0, 1 and 2 fixed rows.
        g.setFixedRows(fisse);
        g.setRows(fisse + 50);
        for (int r = 0; r < g.Rows(); ++r)
            g.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
        // The first data row is coloured and drawing is switched off, to show that the call
        // replaces the row and turns drawing back on.
        g.setCellBackColor(fisse, 0, Qt::red);
        g.setRedraw(false);

        SvuotaGriglia(g);

        EXPECT_EQ(g.Rows(), fisse + 1);
        EXPECT_TRUE(g.Redraw());
        for (int r = 0; r < fisse; ++r)
            EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("r%1").arg(r));
        // The cleared first data row holds a single space in column 0 and empty text elsewhere.
        EXPECT_EQ(g.TextMatrix(fisse, 0), " ");
        EXPECT_EQ(g.TextMatrix(fisse, 1), "");
        EXPECT_EQ(g.TextMatrix(fisse, 2), "");
        EXPECT_FALSE(g.CellBackColor(fisse, 0).isValid());   // a fresh row, not the old one
    }
}

TEST_F(GrigliaProva, TextMatrixCountsFixedRowsAndResizingKeepsCells)
{
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.TextMatrix(0, 2), "CAP2");
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    // Growing keeps the existing cells, and a new column gets 960 twips.
    g.setRows(6);
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
    EXPECT_EQ(g.TextMatrix(5, 4), "");
    EXPECT_EQ(g.ColWidth(4), 960);
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.TextMatrix(1, 1), "1,1");
    // Reading past the last row or column gives empty text.
    EXPECT_EQ(g.TextMatrix(2, 2), "");   // out of range reads empty
    g.setRows(4);
    EXPECT_EQ(g.TextMatrix(3, 1), "");   // rows dropped are gone
    // Asking for zero rows leaves the fixed rows plus one data row, and the columns follow the
    // same rule with one fixed column.
    g.setRows(0);
    EXPECT_EQ(g.Rows(), 2);              // never below the fixed rows plus one
    g.setFixedCols(1);
    g.setCols(0);
    EXPECT_EQ(g.Cols(), 2);
}

TEST_F(GrigliaProva, AddItemAndRemoveItem)
{
    g.setRows(2);
    g.setTextMatrix(1, 0, "prima");
    // AddItem splits on tabs. The fourth cell has no column here and is dropped, and without an
    // index the row is added at the end.
    g.AddItem("a\tb\tc\td");                 // extra cells are dropped
    // Index 1 inserts before the first data row, so the order becomes x, prima, a.
    g.AddItem("x\ty", 1);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(colonna(g, 0), QStringList({"x", "prima", "a"}));
    EXPECT_EQ(g.TextMatrix(3, 2), "c");
    g.AddItem("fuori", 9);                   // beyond the end: nothing
    EXPECT_EQ(g.Rows(), 4);

    // A fixed row and an index past the last row are both refused. Removing row 2 then takes
    // "prima" out.
    EXPECT_FALSE(g.RemoveItem(0));           // a fixed row
    EXPECT_FALSE(g.RemoveItem(4));
    EXPECT_TRUE(g.RemoveItem(2));
    EXPECT_EQ(colonna(g, 0), QStringList({"x", "a"}));
    EXPECT_TRUE(g.RemoveItem(1));
    // With a single data row left, removing it is refused.
    EXPECT_FALSE(g.RemoveItem(1));           // the last data row stays
    EXPECT_EQ(g.Rows(), 2);

    // Clear empties every cell, captions included, but keeps the row count.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(0, 0), "");       // captions too
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(GrigliaProva, WidthsInTwipsAndPositionsAsDrawn)
{
    // 505 twips is 33.7 px and is drawn as 34 px, that is 510 twips. ColWidth returns the 505 that
    // was given, while ColPos adds up the widths as drawn.
    g.setColWidth(0, 505);
    EXPECT_EQ(g.ColWidth(0), 505);           // the width given comes back
    EXPECT_EQ(g.ColPos(0), 0);
    EXPECT_EQ(g.ColPos(1), 510);             // drawn on whole pixels
    EXPECT_EQ(g.ColPos(2), 510 + 1500);
    g.setColWidth(1, 0);
    // A zero-width column adds nothing, so column 2 starts at 510, and 600 twips falls in column
    // 2.
    EXPECT_EQ(g.ColPos(2), 510);
    EXPECT_EQ(g.ColonnaA(600), 2);           // a hidden column is never under the mouse
    EXPECT_EQ(g.RowHeight(2), 300);
    g.setRowHeight(0, 450);
    // Row 0 at 450 twips moves row 1 to 450. The last row ends at 450 + 3 * 300 = 1350, and RigaA
    // gives -1 from there on.
    EXPECT_EQ(g.RowPos(1), 450);
    EXPECT_EQ(g.RigaA(449), 0);
    EXPECT_EQ(g.RigaA(450), 1);
    EXPECT_EQ(g.RigaA(450 + 3 * 300), -1);   // below the last row
}

TEST_F(GrigliaProva, SortNumbersAndTextsCarryingRowsAlong)
{
    // Column 1 tags each row with its starting index, and the background colour marks the "9" row,
    // so both can be checked to travel with their row.
    const QStringList valori{"10", "9", "100", "2,5", "b", "B", "a"};
    g.setRows(1 + int(valori.size()));
    for (int i = 0; i < valori.size(); ++i) {
        g.setTextMatrix(i + 1, 0, valori[i]);
        g.setTextMatrix(i + 1, 1, QStringLiteral("riga%1").arg(i));
    }
    g.setCellBackColor(2, 0, Qt::yellow);    // the "9" row

    struct Caso { TipoOrdinamento tipo; QStringList atteso; };
    // Numeric order reads "2,5" as 2.5 and counts texts as 0, which puts the texts first in their
    // order before the sort. Generic order places numbers by value before texts. Each case starts
    // from the order the case before it left.
    const Caso casi[] = {
        {TipoOrdinamento::NumericoCrescente, {"b", "B", "a", "2,5", "9", "10", "100"}},   // texts count 0
        {TipoOrdinamento::NumericoDecrescente, {"100", "10", "9", "2,5", "b", "B", "a"}},
        {TipoOrdinamento::TestoCrescente, {"10", "100", "2,5", "9", "a", "b", "B"}},
        {TipoOrdinamento::TestoDecrescente, {"B", "b", "a", "9", "2,5", "100", "10"}},
        {TipoOrdinamento::TestoNoCaseCrescente, {"10", "100", "2,5", "9", "a", "B", "b"}},
        {TipoOrdinamento::GenericoCrescente, {"2,5", "9", "10", "100", "a", "B", "b"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(int(caso.tipo));
        g.Ordina(0, caso.tipo);
        EXPECT_EQ(colonna(g, 0), caso.atteso);
        for (int r = 1; r < g.Rows(); ++r) {
            // mid(4) drops "riga" to recover the row's starting index.
            const int origine = colonna(g, 1)[r - 1].mid(4).toInt();
            EXPECT_EQ(g.TextMatrix(r, 0), valori[origine]);
            EXPECT_EQ(g.CellBackColor(r, 0).isValid(), valori[origine] == "9");
        }
    }
    EXPECT_EQ(g.TextMatrix(0, 0), "CAP0");   // captions never move
    // The sorted column becomes the current column.
    EXPECT_EQ(g.Col(), 0);
}

TEST_F(GrigliaProva, CellFormatsReachTheCurrentCellOrTheWholeSelection)
{
    g.setRows(5);
    // Selects rows 1 to 2 and columns 0 to 1, with row 1 as the current row and row 2 as RowSel.
    g.selezionaIntervallo(1, 0, 2, 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.RowSel(), 2);
    g.setCellBackColor(QColor(Qt::red));
    EXPECT_EQ(g.CellBackColor(1, 0), QColor(Qt::red));
    EXPECT_FALSE(g.CellBackColor(2, 1).isValid());   // single fill: the current cell only

    // With the Ripeti fill style, every following format reaches all four selected cells, and
    // cells outside the selection stay unformatted.
    g.setFillStyle(Griglia::Riempimento::Ripeti);
    g.setCellBackColor(QColor(0xD0, 0xD0, 0xFF));
    g.setCellFontBold(true);
    g.setCellForeColor(Qt::blue);
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c <= 1; ++c) {
            EXPECT_EQ(g.CellBackColor(r, c), QColor(0xD0, 0xD0, 0xFF));
            EXPECT_TRUE(g.CellFontBold(r, c));
            EXPECT_EQ(g.CellForeColor(r, c), QColor(Qt::blue));
        }
    EXPECT_FALSE(g.CellFontBold(3, 0));
    EXPECT_FALSE(g.CellBackColor(1, 2).isValid());

    // Setting the row by code collapses the selection onto the current cell.
    g.setRow(3);                                      // collapses the selection
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), g.Col());
    // An invalid colour removes the cell's own colour, so the grid's colour shows again.
    g.setCellBackColor(QColor());                     // back to the grid's own
    EXPECT_FALSE(g.CellBackColor(3, 0).isValid());

    // The column alignment also reaches its caption, until setFixedAlignment gives the caption its
    // own. A cell alignment overrides the column's for that cell only.
    g.setColAlignment(1, Allineamento::CentroCentro);
    EXPECT_EQ(g.CellAlignment(2, 1), Allineamento::CentroCentro);
    EXPECT_EQ(g.CellAlignment(0, 1), Allineamento::CentroCentro);   // captions follow the column
    g.setFixedAlignment(1, Allineamento::SinistraCentro);
    EXPECT_EQ(g.CellAlignment(0, 1), Allineamento::SinistraCentro);
    g.setCellAlignment(2, 1, Allineamento::DestraCentro);
    EXPECT_EQ(g.CellAlignment(2, 1), Allineamento::DestraCentro);
}

TEST_F(GrigliaProva, ColoursAreDrawn)
{
    g.setBackColor(Qt::white);
    g.setBackColorFixed(QColor(0xC0, 0xC0, 0xC0));
    g.setCellBackColor(2, 1, QColor(0x00, 0x80, 0x00));
    // The current cell is put at (1, 0), away from every point sampled below.
    g.setRow(1);
    g.setCol(0);
    const QImage img = g.Immagine().toImage();
    const qreal dpr = img.devicePixelRatio();
    // Points are scaled by the image's device pixel ratio, so the same logical pixel is read on
    // high-density screens.
    auto punto = [&](int x, int y) { return img.pixelColor(QPoint(int(x * dpr), int(y * dpr))); };
    EXPECT_EQ(punto(150, 50), QColor(0x00, 0x80, 0x00));   // row 2 (40..60 px), column 1
    EXPECT_EQ(punto(250, 50), QColor(Qt::white));
    EXPECT_EQ(punto(250, 10), QColor(0xC0, 0xC0, 0xC0));   // caption row
}

TEST_F(GrigliaProva, ClipFillsAndReadsTheSelectionRange)
{
    g.setRows(4);
    g.selezionaIntervallo(1, 0, 2, 1);
    // The clip fills the selected range starting at its corner, row by row. Cells outside the
    // range keep their text, and the trailing tab and carriage return add nothing.
    g.setClip("a\tb\t\rc\td\t\r");                 // every cell and row ended, as screens build it
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    EXPECT_EQ(g.TextMatrix(2, 1), "d");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 0), "");
    // Reading back gives the same range without trailing separators.
    EXPECT_EQ(g.Clip(), "a\tb\rc\td");
}

TEST_F(GrigliaProva, PressesSetMouseCellCurrentCellAndEvents)
{
    g.setRows(50);
    struct Pressione { int pulsante; double x, y; };
    QList<Pressione> giu;
    int cambio = 0, clic = 0, doppio = 0;
    // MouseDown reports the button (1 left, 2 right), the shift state and the point in twips.
    QObject::connect(&g, &Griglia::MouseDown, [&](int p, int, double x, double y) { giu.append({p, x, y}); });
    QObject::connect(&g, &Griglia::RowColChange, [&] { ++cambio; });
    QObject::connect(&g, &Griglia::Click, [&] { ++clic; });
    QObject::connect(&g, &Griglia::DblClick, [&] { ++doppio; });

    // (150, 50) px lies in column 1 (100..200) and row 2 (40..60). The event reports 150 * 15 =
    // 2250 and 50 * 15 = 750 twips.
    premi(g, {150, 50});                            // row 2, column 1
    EXPECT_EQ(g.MouseRow(), 2);
    EXPECT_EQ(g.MouseCol(), 1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(cambio, 1);
    ASSERT_EQ(giu.size(), 1);
    EXPECT_EQ(giu[0].pulsante, 1);
    EXPECT_DOUBLE_EQ(giu[0].x, 2250);
    EXPECT_DOUBLE_EQ(giu[0].y, 750);
    rilascia(g, {150, 50});
    EXPECT_EQ(clic, 1);

    // A right press at y 70 px sets MouseRow to row 3 but leaves the current cell on row 2.
    premi(g, {250, 70}, Qt::RightButton);           // the right button leaves the current cell
    EXPECT_EQ(g.MouseRow(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(giu.last().pulsante, 2);

    // A double click followed by its release raises DblClick and not a second Click.
    mouse(g.viewport(), QEvent::MouseButtonDblClick, {150, 50});
    rilascia(g, {150, 50});
    EXPECT_EQ(doppio, 1);
    EXPECT_EQ(clic, 1);                     // no click after a double click

    // Pressing a caption selects its whole column: current row 1, RowSel 49, the last of 50 rows.
    premi(g, {150, 10});                            // a caption selects its column
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.RowSel(), 49);
    EXPECT_EQ(g.Col(), 1);

    // With row 20 at the top, it is drawn right under the 300-twip caption row. The press at y 25
    // px (375 twips) therefore falls on row 20.
    g.setTopRow(20);                                // scrolled: positions follow what is shown
    EXPECT_EQ(g.TopRow(), 20);
    EXPECT_EQ(g.RowPos(20), 300);
    premi(g, {50, 25});
    EXPECT_EQ(g.MouseRow(), 20);
    EXPECT_EQ(g.Row(), 20);
}

TEST_F(GrigliaProva, DraggingACaptionBorderResizesTheColumn)
{
    // The press lands 1 px right of the 100-pixel border, inside the caption row. Dragging 20 px
    // widens column 0 by 20 * 15 = 300 twips.
    premi(g, {101, 10});                            // 1 px right of column 0's right border
    mouse(g.viewport(), QEvent::MouseMove, {121, 10});
    rilascia(g, {121, 10});
    EXPECT_EQ(g.ColWidth(0), 1500 + 20 * 15);
    EXPECT_EQ(g.Row(), 1);                          // no selection change
    g.setAllowUserResizing(false);
    // With user resizing off, the same kind of drag leaves column 1 at 1500.
    premi(g, {220, 10});
    mouse(g.viewport(), QEvent::MouseMove, {260, 10});
    rilascia(g, {260, 10});
    EXPECT_EQ(g.ColWidth(1), 1500);
}

TEST_F(GrigliaProva, KeysMoveTheCurrentCellAndReachTheScreen)
{
    g.setRows(40);
    // Row 0 is a caption, yet code may make it current. Down then moves to row 1.
    g.setRow(0);                                   // a caption row may be current by code
    g.setFocus();
    tasto(g, Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    // Ctrl+End goes to the last row and column and scrolls until that row is visible.
    tasto(g, Qt::Key_End, {}, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), 39);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_TRUE(g.RowIsVisible(39));
    EXPECT_GT(g.TopRow(), 1);
    // Shift moves only the selection end (RowSel) and keeps the current row.
    tasto(g, Qt::Key_Up, {}, Qt::ShiftModifier);   // Shift widens the selection
    EXPECT_EQ(g.Row(), 39);
    EXPECT_EQ(g.RowSel(), 38);

    int ricevuto = -1;
    // KeyPress gets the character code, 13 for Return.
    QObject::connect(&g, &Griglia::KeyPress, [&](int& c) { ricevuto = c; });
    // KeyDown gets the key by reference, and setting it to 0 keeps the grid from acting on it, so
    // Home leaves the column at 2.
    QObject::connect(&g, &Griglia::KeyDown, [](int& t, Qt::KeyboardModifiers) {
        if (t == Qt::Key_Home)
            t = 0;                                 // the screen takes the key
    });
    tasto(g, Qt::Key_Return, "\r");
    EXPECT_EQ(ricevuto, 13);
    tasto(g, Qt::Key_Home);
    EXPECT_EQ(g.Col(), 2);
}

TEST_F(GrigliaProva, ClicSuIntestazioneKeepsBordersForResizing)
{
    g.setRows(3);
    // Each case is a right-button press that sets the mouse cell without moving the current cell,
    // then an x in twips for ClicSuIntestazione. Only x inside the column, away from both borders,
    // on the caption row counts: 40 twips from the left border passes and 30 fails, 50 from the
    // right passes and 45 fails.
    struct Caso { QPoint pressione; double x; bool atteso; int riga, colonna; };
    // Column 1 runs from 1500 to 3000 twips (100..200 px); the caption row is 0..20 px.
    const Caso casi[] = {
        {{150, 10}, 2250, true, 0, 1},    // middle of the caption
        {{150, 10}, 1540, true, 0, 1},    // 40 twips from the left border
        {{150, 10}, 1530, false, 0, 1},   // 30 twips: the border
        {{150, 10}, 2950, true, 0, 1},    // 50 twips from the right border
        {{150, 10}, 2955, false, 0, 1},   // 45 twips: the border
        {{150, 30}, 2250, false, 1, 1},   // a data row
        {{150, 290}, 2250, false, -1, 1}, // below the last row
        {{350, 10}, 5250, false, 0, -1},  // beyond the last column
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.x);
        // Both values are set to 99 first, so a value left from an earlier case cannot pass the
        // check.
        Proc().RigaMouse = 99;
        Proc().ColonnaMouse = 99;
        premi(g, caso.pressione, Qt::RightButton);
        EXPECT_EQ(ClicSuIntestazione(g, caso.x), caso.atteso);
        EXPECT_EQ(Proc().RigaMouse, caso.riga);
        EXPECT_EQ(Proc().ColonnaMouse, caso.colonna);
    }

    // Scrolled columns: the test uses the column's place as shown.
    g.setCols(8);
    g.setColWidth(-1, 1500);
    // With column 3 first on screen, 750 twips from the left edge falls in column 3 as drawn.
    g.setLeftCol(3);
    ASSERT_EQ(g.LeftCol(), 3);
    premi(g, {50, 10}, Qt::RightButton);
    EXPECT_TRUE(ClicSuIntestazione(g, 750));
    EXPECT_EQ(Proc().ColonnaMouse, 3);
}

TEST(GrigliaDati, CaptionRowAndDataRowsAtAPoint)
{
    AmbienteProva amb(false);
    GrigliaDati d;
    d.griglia().setFrameShape(QFrame::NoFrame);
    // Captions and rows are 300 twips high. Column 0 gets no width, so column 1 spans 0..1500
    // twips and column 2 spans 1500..3000.
    d.setHeaderHeight(300);
    d.setRowHeight(300);
    d.impostaDati({"WpnGara", "WpnNominativo", "WpnPunteggio"},
                  {{7, "ROSSI", 9.35}, {7, "BIANCHI", QVariant()}});
    d.setColWidth(0, 0);
    d.setColWidth(1, 1500);
    d.setColWidth(2, 1500);
    d.resize(400, 300);
    d.show();

    struct Caso { double x, y; bool atteso; int riga, colonna; };
    // Data rows count from 0 and the caption row reads as -1. The caption row and the space below
    // the last row (2 rows end at 900 twips) both count as the caption here, while a point past
    // 3000 twips gives column -1.
    const Caso casi[] = {
        {750, 150, true, -1, 1},      // caption row
        {750, 450, false, 0, 1},      // first data row
        {2250, 750, false, 1, 2},     // second data row
        {750, 1500, true, -1, 1},     // below the last row
        {4000, 450, false, 0, -1},    // beyond the last column
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.y);
        EXPECT_EQ(ClicSuIntestazioneDataGrid(d, caso.x, caso.y), caso.atteso);
        EXPECT_EQ(Proc().RigaMouse, caso.riga);
        EXPECT_EQ(Proc().ColonnaMouse, caso.colonna);
    }
}

TEST(GrigliaDati, BindsRowsAndKeepsItsColumnLayout)
{
    AmbienteProva amb(false);
    GrigliaDati d;
    d.setCaption(1, "NOMINATIVO");
    d.setColVisible(0, false);
    d.setColWidth(2, 800);
    d.setColAlignment(2, Allineamento::CentroCentro);
    // Rows are given as values in field order, and each field names its column.
    d.impostaDati({"WpnGara", "WpnNominativo", "WpnPunteggio", "WpnData"},
                  {{7, "ROSSI", 9.35, 40000}, {7, "BIANCHI", QVariant(), 40001}});
    // A column format turns the raw value into the displayed text: 40001 shows as "g40001".
    d.setFormatoColonna(3, [](const QVariant& v) { return QStringLiteral("g%1").arg(v.toInt()); });

    EXPECT_EQ(d.ConteggioRighe(), 2);
    EXPECT_EQ(d.Row(), 0);
    // A caption never set is the field's name, and a set caption also appears in the grid's
    // caption row.
    EXPECT_EQ(d.Caption(0), "WpnGara");            // never set: the field's name
    EXPECT_EQ(d.Caption(1), "NOMINATIVO");
    EXPECT_EQ(d.griglia().TextMatrix(0, 1), "NOMINATIVO");
    // 9.35 is shown with a decimal comma, and a null value shows as empty text.
    EXPECT_EQ(d.Testo(0, 2), "9,35");
    EXPECT_EQ(d.Testo(1, 2), "");
    EXPECT_EQ(d.Testo(1, 3), "g40001");
    // Fields are found by name regardless of case.
    EXPECT_EQ(d.Valore(1, "wpnnominativo").toString(), "BIANCHI");
    EXPECT_EQ(d.griglia().ColWidth(0), 0);          // hidden
    EXPECT_FALSE(d.ColVisible(0));
    d.setColVisible(0, true);
    // Showing the column again restores the width the layout holds for it.
    EXPECT_EQ(d.griglia().ColWidth(0), d.ColWidth(0));

    d.setRow(1);
    EXPECT_EQ(d.Row(), 1);
    // New rows for the same fields put the current row back to 0 and keep the caption, width and
    // alignment set before.
    d.impostaDati(d.campi(), {{8, "VERDI", 8.5, 1}, {8, "NERI", 8, 2}, {8, "GIALLI", 7.25, 3}});
    EXPECT_EQ(d.Row(), 0);                          // a new result starts at its first row
    EXPECT_EQ(d.Caption(1), "NOMINATIVO");
    EXPECT_EQ(d.griglia().ColWidth(2), 800);
    EXPECT_EQ(d.griglia().ColAlignment(2), Allineamento::CentroCentro);
    EXPECT_EQ(d.Testo(1, 2), "8");
    EXPECT_EQ(d.Testo(2, 3), "g3");

    // With no rows, no row is current, the grid holds only its caption row, and no point finds a
    // row.
    d.impostaDati(d.campi(), {});
    EXPECT_EQ(d.Row(), -1);
    EXPECT_EQ(d.griglia().Rows(), 1);               // only the caption row
    EXPECT_EQ(d.RowContaining(400), -1);
}
