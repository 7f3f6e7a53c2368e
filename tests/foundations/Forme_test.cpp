/*
 * Checks the form-placement code. Twip and pixel conversion is tested first, then the pure
 * functions that size and place a form from its saved section (CalcolaPosizioneForm,
 * CalcolaDimensioniPrincipale, CalcolaValoriSalvati, BarraTaskDaRettangolo) against a fixed 28800
 * by 16200 twip screen. The FormeSuSchermo fixture then replaces the screen geometry and registers
 * a main window, so saving and restoring real widgets through the ini file can be checked in
 * pixels. The last tests cover the busy cursor and dragging a panel with the mouse.
 */
#include "foundations/Clessidra.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

// These overloads let gtest print points, sizes and rectangles in readable form when an
// expectation fails, instead of dumping their bytes.
static void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
static void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}

namespace {

// A 1920 by 1080 screen (28800 by 16200 twips).
const QSize kSchermo(28800, 16200);

// Builds the context every CalcolaPosizioneForm case starts from: the twip screen, the form's
// present size, whether it may be resized and maximised, and a reference main window to cascade
// from.
ContestoPosizione contesto(QSize form, bool ridimensionabile = true, bool massimizzabile = true)
{
    ContestoPosizione c;
    c.schermo = kSchermo;
    c.formAttuale = form;
    c.ridimensionabile = ridimensionabile;
    c.massimizzabile = massimizzabile;
    // Main window at (1500, 1200), 9000 by 10000 twips, inner 8880 by 9310.
    c.riferimento = GeometriaForm{QRect(1500, 1200, 9000, 10000), QSize(8880, 9310)};
    return c;
}

// Cascade from that main window: top 1200 + 690 - 90, left 1500 + 60.
const QPoint kCascata(1560, 1800);

} // namespace

TEST(Twips, FifteenToAPixel)
{
    // Conversion uses 15 twips to a pixel and rounds to the nearest pixel: 5900 / 15 = 393.3 gives
    // 393, and 23 / 15 = 1.53 gives 2.
    EXPECT_EQ(TwipsDaPixel(100), 1500);
    EXPECT_EQ(PixelDaTwips(5900), 393);
    EXPECT_EQ(PixelDaTwips(23), 2);
    EXPECT_EQ(TwipsDaPixel(QRect(1, 2, 3, 4)), QRect(15, 30, 45, 60));
}

TEST(PosizioneForm, SizeComesFromTheSectionCappedAtTheScreen)
{
    // Each case is a saved DIMX and DIMY with the size expected back. A saved size larger than the
    // screen is cut to the screen less 500 in that direction (30000 becomes 28300, and 17000
    // becomes 15700), while a size exactly equal to the screen is kept.
    struct Caso { qint32 dimX, dimY; QSize attesa; };
    const Caso casi[] = {
        {6000, 4000, {6000, 4000}},
        {0, 0, {7000, 5000}},                  // nothing saved: the present size
        {30000, 4000, {28300, 4000}},          // wider than the screen: 500 narrower
        {28800, 16200, {28800, 16200}},        // exactly as wide and high: kept
        {6000, 17000, {6000, 15700}},
    };
    for (const Caso& c : casi) {
        // The saved values are, in order, the window state, DIMX, DIMY, POSX and POSY, and the
        // last argument is false, so the saved position is not wanted.
        const auto p = CalcolaPosizioneForm({0, c.dimX, c.dimY, 0, 0}, contesto({7000, 5000}), false);
        EXPECT_TRUE(p.ridimensiona);
        EXPECT_EQ(p.dimensione, c.attesa) << c.dimX << "x" << c.dimY;
    }
    // A fixed-size form keeps its design size.
    EXPECT_FALSE(CalcolaPosizioneForm({0, 6000, 4000, 0, 0}, contesto({7000, 5000}, false), false).ridimensiona);
}

TEST(PosizioneForm, MaximisedStateComesBackOnlyWhenTheFormMayBeMaximised)
{
    // State 2 restores the form maximised, so neither a move nor a resize is asked for, and the
    // saved size and position are left aside.
    const auto p = CalcolaPosizioneForm({2, 6000, 4000, 300, 300}, contesto({7000, 5000}), false);
    EXPECT_TRUE(p.massimizza);
    EXPECT_FALSE(p.sposta);
    EXPECT_FALSE(p.ridimensiona);

    // The same section on a form that may not be maximised falls back to a normal opening, which
    // cascades because the position is not wanted.
    const auto q = CalcolaPosizioneForm({2, 6000, 4000, 300, 300}, contesto({7000, 5000}, true, false), false);
    EXPECT_FALSE(q.massimizza);
    EXPECT_EQ(q.posizione, kCascata);
}

TEST(PosizioneForm, CascadeUnlessTheSavedPositionIsWantedAndPresent)
{
    const auto c = contesto({7000, 5000});
    // Cascading forms ignore the saved position, a centring -1 included.
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, 3000, 2000}, c, false).posizione, kCascata);
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, -1, 2000}, c, false).posizione, kCascata);
    // Forms that reopen where they were saved.
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, 3000, 2000}, c, true).posizione, QPoint(3000, 2000));
    // With the third argument true, a saved x of -1 centres the form across the screen: (28800 -
    // 7000) / 2 = 10900.
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, -1, 2000}, c, true).posizione, QPoint((28800 - 7000) / 2, 2000));
    // A negative y (here -5) centres it vertically: (16200 - 5000) / 2 = 5600.
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, 100, -5}, c, true).posizione, QPoint(100, (16200 - 5000) / 2));
    // Saved at exactly (0, 0) in normal state reads like an empty section.
    EXPECT_EQ(CalcolaPosizioneForm({0, 0, 0, 0, 0}, c, true).posizione, kCascata);
    // Below the reference window: 20 twips under it, at its left.
    EXPECT_EQ(CalcolaPosizioneForm({2, 0, 0, 0, 0}, contesto({7000, 3000}), false, true).posizione,
              QPoint(1500, 11220));
    // ...then kept clear of the bottom of the screen like any other.
    EXPECT_EQ(CalcolaPosizioneForm({2, 0, 0, 0, 0}, c, false, true).posizione, QPoint(1500, 16200 - 5000));
}

TEST(PosizioneForm, TaskbarFit)
{
    // A BarraTask holds the bar's height, its width and its side, with side 0 for bottom, 1 for
    // right, 2 for top and 3 for left, as the taskbar-from-rectangle cases show.
    struct Caso { const char* nome; BarraTask barra; QSize form; QPoint salvata; QPoint attesa; };
    const Caso casi[] = {
        // Bottom bar of 600: a form whose bottom would pass its top moves up to touch it.
        {"bottom", {600, 28800, 0}, {7000, 5000}, {2000, 12000}, {2000, 16200 - 600 - 5000}},
        {"bottom fits", {600, 28800, 0}, {7000, 5000}, {2000, 10600}, {2000, 10600}},
        // ...but never above the top of the screen.
        {"bottom too high", {600, 28800, 0}, {7000, 16000}, {2000, 5000}, {2000, 0}},
        // A fixed-size form wider than the screen gets a negative left edge.
        {"too wide", {0, 0, 2}, {30000, 5000}, {2000, 1000}, {-1200, 1000}},
        // With a right-hand bar it ends at the bar's left edge.
        {"right", {16200, 900, 1}, {7000, 5000}, {25000, 1000}, {28800 - 900 - 7000, 1000}},
        // Under a left-hand bar it moves to the bar's right edge.
        {"left", {16200, 900, 3}, {7000, 5000}, {300, 1000}, {900, 1000}},
        // A bar at the top moves nothing.
        {"top", {450, 28800, 2}, {7000, 5000}, {300, 100}, {300, 100}},
    };
    for (const Caso& c : casi) {
        // Every case uses a fixed-size form and asks for the saved position (third argument true),
        // so only the taskbar fit moves it.
        ContestoPosizione ctx = contesto(c.form, false);
        ctx.barra = c.barra;
        const auto p = CalcolaPosizioneForm({0, 0, 0, c.salvata.x(), c.salvata.y()}, ctx, true);
        EXPECT_EQ(p.posizione, c.attesa) << c.nome;
    }
}

TEST(BarraTask, FoundFromTheFreeAreaOfTheScreen)
{
    const QRect schermo(0, 0, 1920, 1080);
    struct Caso { const char* nome; QRect libero; BarraTask attesa; };
    // Each free area is the 1920 by 1080 screen less a bar on one side. A bar along the bottom or
    // top spans the screen width, and a side bar spans its height, with every measure turned into
    // twips (40 px gives 600).
    const Caso casi[] = {
        {"bottom", QRect(0, 0, 1920, 1040), {40 * 15, 1920 * 15, 0}},
        {"right", QRect(0, 0, 1860, 1080), {1080 * 15, 60 * 15, 1}},
        {"top", QRect(0, 32, 1920, 1048), {32 * 15, 1920 * 15, 2}},
        {"left", QRect(70, 0, 1850, 1080), {1080 * 15, 70 * 15, 3}},
        {"none", schermo, {0, 0, 2}},
    };
    for (const Caso& c : casi) {
        // The second argument equals the screen height in twips, and it is what side bars report
        // as their height.
        const BarraTask b = BarraTaskDaRettangolo(RettangoloBarraTask({schermo, c.libero}), 1080 * 15);
        EXPECT_EQ(b.altezza, c.attesa.altezza) << c.nome;
        EXPECT_EQ(b.larghezza, c.attesa.larghezza) << c.nome;
        EXPECT_EQ(b.lato, c.attesa.lato) << c.nome;
    }
}

TEST(PosizioneForm, MainWindowDefaultsAndSavedValues)
{
    // An empty section gives the main window 5900 by 6920 twips at the top-left corner.
    EXPECT_EQ(CalcolaDimensioniPrincipale({}, kSchermo), QRect(0, 0, 5900, 6920));
    // Saved maximised: the state is not read; sizes are not capped.
    EXPECT_EQ(CalcolaDimensioniPrincipale({2, 30000, 7000, 100, 200}, kSchermo), QRect(100, 200, 30000, 7000));
    // A saved -1 on both axes centres the window: (28800 - 8800) / 2 = 10000 and (16200 - 6200) /
    // 2 = 5000.
    EXPECT_EQ(CalcolaDimensioniPrincipale({0, 8800, 6200, -1, -1}, kSchermo), QRect(10000, 5000, 8800, 6200));
}

TEST(PosizioneForm, SavedValuesDependOnTheState)
{
    // A normal resizable form saves state 0 with its size, and a negative left edge is saved as 0.
    const auto normale = CalcolaValoriSalvati(false, true, QRect(-30, 450, 6000, 4000));
    EXPECT_EQ(normale.stato, 0);
    EXPECT_EQ(normale.dimensione, QSize(6000, 4000));
    EXPECT_EQ(normale.posizione, QPoint(0, 450));
    // A form that may not be resized saves no size at all, leaving whatever DIMX and DIMY the
    // section held.
    EXPECT_FALSE(CalcolaValoriSalvati(false, false, QRect(30, 450, 6000, 4000)).dimensione);
    // A maximised form saves state 2 and nothing else.
    const auto massimizzata = CalcolaValoriSalvati(true, true, QRect(0, 0, 28800, 16200));
    EXPECT_EQ(massimizzata.stato, 2);
    EXPECT_FALSE(massimizzata.dimensione);
    EXPECT_FALSE(massimizzata.posizione);
}

namespace {

// The fixture gives the tests a 1920 by 1080 screen whose free area stops 40 pixels short of the
// bottom. It also gives them a main window named "Startup" at (100, 80), registered as the window
// that other forms cascade from.
class FormeSuSchermo : public ::testing::Test {
protected:
    void SetUp() override
    {
        impostaGeometriaSchermo([] { return GeometriaSchermo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}; });
        principale.setObjectName("Startup");
        principale.setGeometry(100, 80, 600, 460);
        Proc().FormPrincipale = &principale;
    }
    // Resetting to an empty function keeps the replaced screen geometry from reaching later tests.
    void TearDown() override { impostaGeometriaSchermo({}); }
    QString ini(const QString& sezione, const QString& chiave) const { return LeggiIni(Proc().FileIni, sezione, chiave); }

    AmbienteProva amb{false};
    QMainWindow principale;
};

// A sizable dialog that may be maximised.
struct FormProva : QDialog {
    FormProva()
    {
        setObjectName("GtbProva");
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        resize(300, 200);
    }
};

} // namespace

TEST_F(FormeSuSchermo, SavedSizeComesBackAndThePositionCascades)
{
    QRect salvata;
    {
        FormProva f;
        f.show();
        f.move(400, 300);
        f.resize(420, 260);
        // The frame geometry, border included, is what the saved values are compared to.
        salvata = f.frameGeometry();
        SalvaPosizioneForm(&f);
    }
    EXPECT_EQ(salvata.topLeft(), QPoint(400, 300));
    EXPECT_EQ(ini("GtbProva", "WSTATE"), "0");
    EXPECT_EQ(ini("GtbProva", "DIMX"), QString::number(salvata.width() * 15));
    EXPECT_EQ(ini("GtbProva", "DIMY"), QString::number(salvata.height() * 15));
    // The frame's top-left (400, 300) pixels is saved as 400 * 15 = 6000 and 300 * 15 = 4500
    // twips.
    EXPECT_EQ(ini("GtbProva", "POSX"), "6000");
    EXPECT_EQ(ini("GtbProva", "POSY"), "4500");

    // Reopened: the same outer size (the frame is not added again), cascaded.
    FormProva g;
    // false ignores the saved position, so g gets the saved size but cascades from the main
    // window.
    RipristinaPosizioneForm(&g, false);
    g.show();
    EXPECT_EQ(g.frameGeometry().size(), salvata.size());
    const GeometriaForm m = GeometriaDi(&principale);
    // The cascade point is recomputed from the main window's real outer and inner geometry in
    // twips, as in the pure tests, and then turned into pixels.
    const QPoint cascata(m.esterno.left() + std::abs(m.esterno.width() - m.interno.width()) / 2,
                         m.esterno.top() + std::abs(m.esterno.height() - m.interno.height()) - 90);
    EXPECT_EQ(g.frameGeometry().topLeft(), QPoint(PixelDaTwips(cascata.x()), PixelDaTwips(cascata.y())));

    // The same section reopens where it was saved when the form asks for it.
    FormProva h;
    // true asks for the saved position, so the whole frame rectangle matches what was saved.
    RipristinaPosizioneForm(&h, true);
    h.show();
    EXPECT_EQ(h.frameGeometry(), salvata);

    // The taskbar of the screen was measured.
    EXPECT_EQ(Proc().AltezzaBarraTask, 600);
    EXPECT_EQ(Proc().LatoBarraTask, 0);
}

TEST_F(FormeSuSchermo, MaximisedOrMinimisedFormsSaveOnlyTheirStateAndReopenMaximised)
{
    // These values are written beforehand to show that saving a minimised form leaves the size and
    // position untouched.
    ScriviIni(Proc().FileIni, "GtbProva", "DIMX", "6300");
    ScriviIni(Proc().FileIni, "GtbProva", "POSX", "6000");
    {
        FormProva f;
        f.show();
        f.setWindowState(Qt::WindowMinimized);
        // A minimised form is saved with state 2, the same as a maximised one.
        SalvaPosizioneForm(&f);
    }
    EXPECT_EQ(ini("GtbProva", "WSTATE"), "2");
    EXPECT_EQ(ini("GtbProva", "DIMX"), "6300");
    EXPECT_EQ(ini("GtbProva", "POSX"), "6000");

    FormProva g;
    RipristinaPosizioneForm(&g, false);
    EXPECT_TRUE(g.windowState() & Qt::WindowMaximized);

    // Without a maximise button it opens normally.
    FormProva h;
    h.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    RipristinaPosizioneForm(&h, false);
    EXPECT_FALSE(h.windowState() & Qt::WindowMaximized);
}

TEST_F(FormeSuSchermo, FixedSizeFormsKeepTheirDesignSize)
{
    // The preset DIMX of 9000 must neither resize the form on restore nor be overwritten on save.
    ScriviIni(Proc().FileIni, "GtbFissa", "DIMX", "9000");
    QDialog f;
    f.setObjectName("GtbFissa");
    f.setFixedSize(200, 100);
    EXPECT_FALSE(FormRidimensionabile(&f));
    RipristinaPosizioneForm(&f, false);
    EXPECT_EQ(f.size(), QSize(200, 100));
    f.show();
    f.move(50, 60);
    SalvaPosizioneForm(&f);
    EXPECT_EQ(ini("GtbFissa", "DIMX"), "9000");  // untouched
    // A fixed-size form still saves its position: 50 * 15 = 750.
    EXPECT_EQ(ini("GtbFissa", "POSX"), "750");
}

TEST_F(FormeSuSchermo, MainWindowNeverReopensMaximised)
{
    QMainWindow m;
    m.setObjectName("Startup");
    RipristinaDimensioniForm(&m);
    m.show();
    // The default 5900 by 6920 twips is 393 by 461 pixels after rounding.
    EXPECT_EQ(m.frameGeometry(), QRect(0, 0, 393, 461));

    ScriviIni(Proc().FileIni, "Startup", "WSTATE", "2");
    ScriviIni(Proc().FileIni, "Startup", "DIMX", "9000");
    ScriviIni(Proc().FileIni, "Startup", "DIMY", "7500");
    ScriviIni(Proc().FileIni, "Startup", "POSX", "1500");
    // Saved maximised with 9000 by 7500 twips (600 by 500 px), x 1500 (100 px) and y -1. The
    // window opens normal at that size, centred vertically: (1080 - 500) / 2 = 290.
    ScriviIni(Proc().FileIni, "Startup", "POSY", "-1");
    QMainWindow n;
    n.setObjectName("Startup");
    RipristinaDimensioniForm(&n);
    n.show();
    EXPECT_FALSE(n.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(n.frameGeometry(), QRect(100, (1080 - 500) / 2, 600, 500));
}

TEST_F(FormeSuSchermo, TheMainWindowComesBackExactlyAsSavedInsideTheFreeArea)
{
    QRect prima;
    QSize primaInterna;
    // Start 0 places the window and saves it. Each later start restores it and must land on the
    // frame geometry saved by the start before, so any drift would build up over the starts.
    for (int avvio = 0; avvio < 4; ++avvio) {
        QMainWindow w;
        w.setObjectName("Startup");
        w.setMenuBar(new QMenuBar(&w));
        w.menuBar()->addMenu("&File");
        // The window being restored is made the main window for this start. Pointing back to the
        // fixture's window before w is destroyed at the end of the loop leaves no pointer to a
        // dead widget.
        Proc().FormPrincipale = &w;
        RipristinaDimensioniForm(&w);
        if (avvio > 0) {
            // Sized before it shows: the outer size less the frame last seen (none at all where
            // the window system draws none).
            EXPECT_EQ(w.size(), primaInterna) << "start " << avvio;
        }
        w.show();
        QApplication::processEvents();
        if (avvio == 0) {
            w.setGeometry(230, 170, 611, 433);
            QApplication::processEvents();
        } else {
            EXPECT_EQ(w.frameGeometry(), prima) << "start " << avvio;
        }
        prima = w.frameGeometry();
        primaInterna = w.size();
        SalvaPosizioneForm(&w);
        Proc().FormPrincipale = &principale;
    }

    // A position saved off the free area (a smaller screen, a panel moved) comes back inside it.
    ScriviIni(Proc().FileIni, "Startup", "POSX", QString::number(1900 * 15));
    ScriviIni(Proc().FileIni, "Startup", "POSY", QString::number(-30 * 15));
    ScriviIni(Proc().FileIni, "Startup", "DIMY", QString::number(2000 * 15));
    QMainWindow w;
    w.setObjectName("Startup");
    RipristinaDimensioniForm(&w);
    w.show();
    QApplication::processEvents();
    const QRect libera(0, 0, 1920, 1040);
    EXPECT_TRUE(libera.contains(w.frameGeometry().topLeft())) << w.frameGeometry().x() << "," << w.frameGeometry().y();
    EXPECT_LE(w.frameGeometry().right(), libera.right());
    EXPECT_LE(w.frameGeometry().height(), libera.height());
}

TEST_F(FormeSuSchermo, MinimumSizeOneDimensionPerCall)
{
    FormProva f;
    f.show();
    f.resize(200, 100);
    const QSize altezzaPrima = f.frameGeometry().size();
    qint32 minL = 6000, minA = 3000;
    // The minimums are 6000 and 3000 twips, that is 400 and 200 pixels. The first call widens the
    // form to 400 but leaves its height as it was, and only the second call brings the height to
    // 200.
    ApplicaDimensioniMinime(&f, minL, minA);
    EXPECT_EQ(f.frameGeometry().size(), QSize(400, altezzaPrima.height()));
    ApplicaDimensioniMinime(&f, minL, minA);
    EXPECT_EQ(f.frameGeometry().size(), QSize(400, 200));

    // A screen narrower than the minimum only lowers the minimum.
    qint32 largo = 30000, alto = 3000;
    // The width variable is passed by reference: a minimum wider than the 28800-twip screen is
    // lowered to the screen width, and the form keeps 400 by 200.
    ApplicaDimensioniMinime(&f, largo, alto);
    EXPECT_EQ(largo, 28800);
    EXPECT_EQ(f.frameGeometry().size(), QSize(400, 200));
}

TEST(Clessidra, DoesNotNest)
{
    // Showing the busy cursor twice does not stack: one NascondiClessidra removes the override
    // cursor entirely.
    MostraClessidra();
    MostraClessidra();
    EXPECT_TRUE(ClessidraVisibile());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    NascondiClessidra();
    EXPECT_FALSE(ClessidraVisibile());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    NascondiClessidra();  // without a busy form: nothing to undo
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // Clessidra shows the busy cursor for as long as the object lives, and its destruction at
        // the end of the block removes it.
        Clessidra c;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TrascinaForm, APanelFollowsTheMouseInsideItsFormUntilReleased)
{
    QDialog f;
    f.resize(400, 300);
    auto* pannello = new QWidget(&f);
    pannello->setGeometry(50, 40, 100, 80);
    f.show();
    // The cursor starts at (60, 45) in the form, inside the panel that begins at (50, 40), so the
    // drag has a known starting point.
    QCursor::setPos(f.mapToGlobal(QPoint(60, 45)));
    TrascinaForm(pannello);

    // The events go to the form, not to the panel, and a release carries no pressed buttons.
    auto muovi = [&](QEvent::Type tipo, QPoint globale) {
        QMouseEvent e(tipo, f.mapFromGlobal(globale), globale, Qt::LeftButton,
                      tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &e);
    };
    const QPoint partenza = f.mapToGlobal(QPoint(60, 45));
    muovi(QEvent::MouseMove, partenza + QPoint(30, 20));
    // Moving 30 by 20 moves the panel from (50, 40) to (80, 60).
    EXPECT_EQ(pannello->pos(), QPoint(80, 60));
    // Never out of its form.
    muovi(QEvent::MouseMove, partenza + QPoint(1000, -500));
    // The panel is held inside the 400 by 300 form: x stops at 400 - 100 = 300 and y at 0.
    EXPECT_EQ(pannello->pos(), QPoint(300, 0));
    muovi(QEvent::MouseButtonRelease, partenza + QPoint(1000, -500));
    QApplication::processEvents();
    // After the release, a further move leaves the panel where it was.
    muovi(QEvent::MouseMove, partenza);
    EXPECT_EQ(pannello->pos(), QPoint(300, 0));
}
