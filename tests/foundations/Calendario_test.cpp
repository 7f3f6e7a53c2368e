/*
 * Tests the calendar's date logic, LogicaCalendario, on its own, and then the arCal window built
 * on it. The logic is loaded with a start serial and a fixed today. It is then moved by days,
 * months and years, and it remembers the day of the month across shorter months. Its 42-cell grid,
 * which starts on Monday, is checked cell by cell. The window tests share the static values
 * plData, plPosX and plPosY, which the fixture zeroes before and after each test; they press
 * buttons, keys and labels and check the confirmed serial and the placement saved in the ini file.
 */
#include "foundations/Calendario.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// Takes day, month and year in that order, unlike QDate, and returns the serial that the logic and
// arCal work with.
qint32 seriale(int g, int m, int a) { return static_cast<qint32>(SerialeDaData(QDate(a, m, g))); }

// The test clock says 10/05/2026, a Sunday.
const QDate kOggi(2026, 5, 10);

// Each test starts from a known shown date and the same fixed today.
LogicaCalendario apri(const QDate& d)
{
    LogicaCalendario l;
    l.carica(seriale(d.day(), d.month(), d.year()), kOggi);
    return l;
}

} // namespace

TEST(LogicaCalendario, NoStartDateShowsTodayAndGivesItBackUnchanged)
{
    // 0, 9 and -3 all count as no start date: today is shown, and without a confirmation pgData
    // gives back the value it was given, even after a day step.
    for (qint32 data : {0, 9, -3}) {
        LogicaCalendario l;
        l.carica(data, kOggi);
        EXPECT_EQ(l.dataMostrata(), kOggi);
        l.giornoDopo();
        l.chiudi();
        EXPECT_EQ(l.pgData(), data);
    }
    // Only a confirmation replaces the start value. The caption gives the day, month name and
    // weekday with fixed spacing.
    LogicaCalendario l;
    l.carica(0, kOggi);
    l.conferma();
    l.chiudi();
    EXPECT_EQ(l.pgData(), seriale(10, 5, 2026));
    EXPECT_EQ(l.didascalia(), "  10 Maggio 2026    Domenica");
}

TEST(LogicaCalendario, MonthStepsKeepTheRememberedDay)
{
    // Month steps clamp the date to the last day of a shorter month but still remember 31: 31 Jan
    // goes to 28 Feb, then to 31 Mar, and two steps back return to 31 Jan.
    LogicaCalendario l = apri({2023, 1, 31});
    l.meseDopo();
    EXPECT_EQ(l.dataMostrata(), QDate(2023, 2, 28));
    l.meseDopo();
    EXPECT_EQ(l.dataMostrata(), QDate(2023, 3, 31));
    l.mesePrima();
    l.mesePrima();
    EXPECT_EQ(l.dataMostrata(), QDate(2023, 1, 31));

    // In the leap year 2024 the same step lands on 29 February.
    LogicaCalendario b = apri({2024, 1, 31});
    b.meseDopo();
    EXPECT_EQ(b.dataMostrata(), QDate(2024, 2, 29));

    // "Today" does not change the remembered day.
    LogicaCalendario o = apri({2026, 3, 31});
    // The remembered day is still 31 after the jump to the 15th, so the next month step gives 30
    // June, not 15 June.
    o.vaiAOggi(QDate(2026, 5, 15));
    o.meseDopo();
    EXPECT_EQ(o.dataMostrata(), QDate(2026, 6, 30));

    // The month list keeps it too; a day step sets it.
    LogicaCalendario m = apri({2025, 8, 31});
    // scegliMese takes months numbered from 1, so 9 is September, clamped to 30 and still
    // remembering 31, which is why 12 gives 31 December.
    m.scegliMese(9);
    EXPECT_EQ(m.dataMostrata(), QDate(2025, 9, 30));
    m.scegliMese(12);
    EXPECT_EQ(m.dataMostrata(), QDate(2025, 12, 31));
    // The day step replaces the remembered 31 with 1, so the next month step gives 1 February, not
    // its last day.
    m.giornoDopo();
    EXPECT_EQ(m.dataMostrata(), QDate(2026, 1, 1));
    m.meseDopo();
    EXPECT_EQ(m.dataMostrata(), QDate(2026, 2, 1));
}

TEST(LogicaCalendario, YearStepsAndTheYearBox)
{
    // Unlike month steps, going forward and then back a year does not restore the 29: the date
    // goes from 29 Feb 2016 to 28 Feb 2017 and back to 28 Feb 2016.
    LogicaCalendario l = apri({2016, 2, 29});
    l.annoDopo();
    EXPECT_EQ(l.dataMostrata(), QDate(2017, 2, 28));
    l.annoPrima();
    EXPECT_EQ(l.dataMostrata(), QDate(2016, 2, 28));

    // The year text is kept between 1900 and 2100: empty, non-numeric, negative and two-digit text
    // give 1900, overlarge values give 2100, and in "2030,9" only the leading 2030 counts.
    struct Caso { const char* testo; int anno; };
    const Caso casi[] = {
        {"2024", 2024}, {"99", 1900}, {"", 1900}, {"anno", 1900}, {"99999999", 2100},
        {"2030,9", 2030}, {"-5", 1900}, {"1e300", 2100},
    };
    for (const Caso& c : casi) {
        LogicaCalendario y = apri({2020, 2, 29});
        y.impostaAnnoDaTesto(QString::fromLatin1(c.testo));
        EXPECT_EQ(y.annoMostrato(), c.anno) << c.testo;
        // The remembered 29 comes back in leap years only.
        EXPECT_EQ(y.dataMostrata().day(), QDate::isLeapYear(c.anno) ? 29 : 28) << c.testo;
    }
}

TEST(LogicaCalendario, TheGridStartsOnMonday)
{
    // February 2021 begins on a Monday and has 28 days: four rows, then 1 to 14 March.
    LogicaCalendario l = apri({2021, 2, 10});
    // celleIniziali counts the cells of the previous month before day 1. Cells are numbered from
    // 1, so the current month's days are bold and the 14 grey cells of March end at cell 42. Day
    // 10 sits in cell 0 + 10.
    EXPECT_EQ(l.celleIniziali(), 0);
    EXPECT_EQ(l.giorniNelMese(), 28);
    EXPECT_EQ(l.cella(1).numero, 1);
    EXPECT_TRUE(l.cella(28).grassetto);
    EXPECT_EQ(l.cella(29).numero, 1);
    EXPECT_FALSE(l.cella(29).grassetto);
    EXPECT_EQ(l.cella(42).data, QDate(2021, 3, 14));
    EXPECT_EQ(l.cellaSelezionata(), 10);

    // May 2026 begins on a Friday: four cells of April before it.
    LogicaCalendario m = apri(kOggi);
    // The selected cell for 10 May is 4 leading April cells plus 10, which is 14.
    EXPECT_EQ(m.celleIniziali(), 4);
    EXPECT_EQ(m.cella(1).data, QDate(2026, 4, 27));
    EXPECT_FALSE(m.cella(4).grassetto);
    EXPECT_TRUE(m.cella(5).grassetto);
    EXPECT_EQ(m.cella(5).numero, 1);
    EXPECT_EQ(m.cellaSelezionata(), 14);
}

TEST(LogicaCalendario, AClickOnADayOfTheNextMonthMovesThere)
{
    // Cell 42 is a grey June day, so the click moves the shown month. The selection then points at
    // a bold cell of the new grid.
    LogicaCalendario l = apri(kOggi);
    l.clicCella(42);  // 7 June 2026
    EXPECT_EQ(l.dataMostrata(), QDate(2026, 6, 7));
    EXPECT_EQ(l.meseMostrato(), 6);
    EXPECT_EQ(l.cella(l.cellaSelezionata()).data, QDate(2026, 6, 7));
    EXPECT_TRUE(l.cella(l.cellaSelezionata()).grassetto);
    // June 2026 starts on Monday, so it has no leading cells. The click also sets the remembered
    // day to 1.
    l.clicCella(1);  // 1 June: the first cell of June, a Monday
    EXPECT_EQ(l.dataMostrata(), QDate(2026, 6, 1));
    EXPECT_EQ(l.giornoRicordato(), 1);
}

namespace {

// The placement values are static and shared by every arCal, so TearDown runs SetUp again and
// nothing carries over into the next test.
class Calendario : public ::testing::Test {
protected:
    void SetUp() override
    {
        arCal::setPlData(0);
        arCal::setPlPosX(0);
        arCal::setPlPosY(0);
    }
    void TearDown() override { SetUp(); }
    // A missing child records a failure but still returns null, so the calling line may crash
    // instead of just failing.
    template <typename T>
    static T* trova(const arCal& c, const QString& nome)
    {
        T* w = c.findChild<T*>(nome);
        EXPECT_NE(w, nullptr) << nome.toStdString();
        return w;
    }
    // The event goes straight to the widget's centre through sendEvent, with no event loop needed
    // for the press itself.
    static void clic(QWidget* w, QEvent::Type tipo = QEvent::MouseButtonPress)
    {
        const QPointF centro = QRectF(w->rect()).center();
        QMouseEvent e(tipo, centro, w->mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The key goes to whatever widget has focus at that moment, so these steps depend on where the
    // window moved focus.
    static void premi(int tasto)
    {
        QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    }
    // Three passes of the event loop let the queued show, activation and focus events take effect
    // before the checks.
    static void lasciaAgire()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    AmbienteProva amb{false};
};

} // namespace

TEST_F(Calendario, ChoosingADateConfirmsAndSavesThePlacement)
{
    // The stored position 1500, 3000 is expected to put the frame at 100, 200, one fifteenth of
    // each value.
    arCal::setPlData(seriale(31, 1, 2023));
    arCal::setPlPosX(1500);
    arCal::setPlPosY(3000);
    arCal c;
    c.show();
    c.activateWindow();
    lasciaAgire();
    EXPECT_EQ(c.frameGeometry().topLeft(), QPoint(100, 200));
    EXPECT_EQ(c.windowTitle(), "  31 Gennaio 2023    Martedì");
    EXPECT_EQ(trova<QLabel>(c, "lbG")->text(), "31");
    EXPECT_EQ(trova<QComboBox>(c, "cmbMesi")->currentText(), " Gennaio");
    EXPECT_EQ(trova<QLineEdit>(c, "txtAnno")->text(), "2023");
    EXPECT_TRUE(trova<QPushButton>(c, "cmdOggi")->isVisible());

    // One month forward clamps 31 Jan to 28 Feb. After this selection, focus moves to cmdOK, which
    // is what lets the Enter below confirm.
    trova<QPushButton>(c, "cmdMonth1")->click();
    EXPECT_EQ(c.windowTitle(), "  28 Febbraio 2023    Martedì");
    EXPECT_EQ(QApplication::focusWidget(), trova<QPushButton>(c, "cmdOK"));
    // One day back gives 27 Feb 2023, and one year forward gives 27 Feb 2024.
    trova<QPushButton>(c, "cmdDay0")->click();
    trova<QPushButton>(c, "cmdYear1")->click();
    EXPECT_EQ(c.logica().dataMostrata(), QDate(2024, 2, 27));

    // Enter right after a selection confirms.
    premi(Qt::Key_Return);
    lasciaAgire();
    // On confirmation the window hides, pgData holds the chosen serial, and the arCal section
    // stores window state 0 and the position.
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.pgData(), seriale(27, 2, 2024));
    EXPECT_EQ(LeggiIni(Proc().FileIni, "arCal", "WSTATE"), "0");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "arCal", "POSX"), "1500");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "arCal", "POSY"), "3000");
    EXPECT_TRUE(LeggiIni(Proc().FileIni, "arCal", "DIMX").isEmpty());  // fixed size

    // Without a position it reopens where it was saved; its inputs were kept.
    arCal::setPlPosX(0);
    arCal::setPlPosY(0);
    arCal d;
    d.show();
    EXPECT_EQ(d.frameGeometry().topLeft(), QPoint(100, 200));
    EXPECT_EQ(d.logica().dataMostrata(), QDate(2023, 1, 31));
}

TEST_F(Calendario, ClosingWithoutConfirmingGivesTheStartDateBack)
{
    // With no start date the window opens on today.
    arCal::setPlData(0);
    arCal c;
    c.show();
    c.activateWindow();
    lasciaAgire();
    EXPECT_EQ(c.logica().dataMostrata(), QDate(2026, 5, 10));
    // Today is chosen: "&OGGI" hides.
    EXPECT_FALSE(trova<QPushButton>(c, "cmdOggi")->isVisible());
    trova<QPushButton>(c, "cmdDay1")->click();
    EXPECT_TRUE(trova<QPushButton>(c, "cmdOggi")->isVisible());
    EXPECT_EQ(trova<QPushButton>(c, "cmdOggi")->toolTip(), "Riporta alla data Odierna");
    // F2 closes without confirming, so pgData gives back the start value 0.
    premi(Qt::Key_F2);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.pgData(), 0);

    arCal::setPlData(seriale(3, 4, 2025));
    arCal d;
    d.show();
    // Moving a month and then closing with close() also gives back the start serial unchanged.
    trova<QPushButton>(d, "cmdMonth0")->click();
    d.close();
    EXPECT_EQ(d.pgData(), seriale(3, 4, 2025));
}

TEST_F(Calendario, DayCellsAndTheYearBox)
{
    arCal::setPlData(seriale(10, 5, 2026));
    arCal c;
    c.show();
    c.activateWindow();
    lasciaAgire();
    // A click on a grey day of June moves the calendar there.
    clic(trova<QLabel>(c, "G42"));
    EXPECT_EQ(c.logica().dataMostrata(), QDate(2026, 6, 7));
    EXPECT_EQ(trova<QComboBox>(c, "cmbMesi")->currentIndex(), 5);
    // June 2026 has no leading cells, so label G7 shows day 7.
    EXPECT_EQ(trova<QLabel>(c, "G7")->text(), "7");

    // The year box: Enter moves on, and leaving it takes the year.
    auto* anno = trova<QLineEdit>(c, "txtAnno");
    anno->setFocus();
    lasciaAgire();
    // "99" is taken as 1900 only when focus leaves the box, which is why the check waits for the
    // event loop. The remembered day 7 carries into June 1900.
    anno->setText("99");
    premi(Qt::Key_Return);
    EXPECT_TRUE(c.isVisible());  // Enter there does not confirm
    lasciaAgire();
    EXPECT_EQ(c.logica().dataMostrata(), QDate(1900, 6, 7));

    // The month list, chosen by the user.
    auto* mesi = trova<QComboBox>(c, "cmbMesi");
    // setCurrentIndex alone does not emit activated, so the signal is emitted here the way a
    // user's choice would emit it. Index 1 is February.
    mesi->setCurrentIndex(1);
    Q_EMIT mesi->activated(1);
    EXPECT_EQ(c.logica().dataMostrata(), QDate(1900, 2, 7));

    // A double click on a day of the shown month confirms it.
    clic(trova<QLabel>(c, "G10"));
    clic(trova<QLabel>(c, "G10"), QEvent::MouseButtonDblClick);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.pgData(), seriale(7, 2, 1900));
}
