// The first double click of a real mouse on a score list, right after the screen opens: on an
// X server (xvfb-run, QT_QPA_PLATFORM=xcb) with the pointer moved and pressed by xdotool, so
// that each press is placed by the window system at the time it comes, the pointer really
// follows the name box and the partial strip that the first press shows moves the list under
// it. Skipped on any other platform or without xdotool.
// On any platform: the window's activation, which a window manager makes after the opening and
// the user's first click can overtake, gives the name box its focus back without taking the
// pointer from under the double click.
#include "SchermoTeamProva.h"
#include "foundations/Forme.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"
#include "support/Comandi.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

bool suX() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// xdotool with the arguments, run while the screen goes on taking its events.
void xdotool(const QStringList& argomenti)
{
    QProcess x;
    x.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), argomenti);
    QElapsedTimer t;
    t.start();
    while (x.state() != QProcess::NotRunning && t.elapsed() < 10000)
        pilota::attendi(10);
    pilota::attendi(200);
}

// A double click of the real pointer on the absence cell of the list's data row riga (0 the
// first).
void doppioClicAssenza(GrigliaDati* elenco, int riga)
{
    Griglia& g = elenco->griglia();
    const int c = ColonneTeam::Assente;
    const QPoint p = g.viewport()->mapToGlobal(QPoint(PixelDaTwips(g.ColPos(c) + g.ColWidth(c) / 2),
                                                      PixelDaTwips(g.RowPos(riga + 1) + g.RowHeight(riga + 1) / 2)));
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
             QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
             QStringLiteral("1")});
}

// Where the pointer is when the screen opens: below the list's top (the name box then takes
// the pointer) or above it (it stays).
const struct Apertura {
    const char* nome;
    int y;
} aperture[] = {{"sotto", 600}, {"sopra", 5}};

// A double click begun by the user right after the screen opens, with the window's activation
// (made by a window manager after the opening) reaching the name box the screen gave the focus
// just before the first click is taken: the pointer goes where the seam puts it, and each click
// lands on what lies under the pointer then. True when the list asked about the absence.
void attivazioneTraIClic(QDialog* d, GrigliaDati* elenco, int riga, int colonna, QList<QPoint>& mosse)
{
    Griglia& g = elenco->griglia();
    QWidget* v = g.viewport();
    const QPoint cella(PixelDaTwips(g.ColPos(colonna) + g.ColWidth(colonna) / 2),
                       PixelDaTwips(g.RowPos(riga + 1) + g.RowHeight(riga + 1) / 2));
    const QPoint puntatore = v->mapToGlobal(cella);
    QCursor::setPos(puntatore);
    mosse.clear();
    auto* nome = controllo<QLineEdit>(d, "Txt1");
    ASSERT_EQ(QApplication::focusWidget(), nome);
    QFocusEvent attivazione(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(nome, &attivazione);
    pilota::attendi(10);
    // The first click was pressed before the activation came: it lands on the cell.
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(cella), QPointF(puntatore), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(v, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(cella), QPointF(puntatore), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(v, &su);
    pilota::attendi(10);
    // The second lands where the pointer is now.
    const QPoint ora = mosse.isEmpty() ? puntatore : mosse.last();
    QWidget* sotto = d->childAt(d->mapFromGlobal(ora));
    if (!sotto)
        sotto = d;
    const QPointF qui(sotto->mapFromGlobal(ora));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, qui, QPointF(ora), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(sotto, &doppio);
    QMouseEvent su2(QEvent::MouseButtonRelease, qui, QPointF(ora), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(sotto, &su2);
    EXPECT_TRUE(mosse.isEmpty()) << "the activation moved the pointer";
}

} // namespace

// The window's activation gives the name box its focus back without taking the pointer: the
// double click the user began on the absence cell asks about the absence.
TEST(PrimoDoppioClic, LAttivazioneNonSpostaIlPuntatoreSulleSquadre)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        // Wide enough for the list to show its absence column beside the standings.
        d->resize(1400, 650);
        pilota::attendi(20);
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        s.g.amb.dialoghi.rispondi({Risposta::No});
        attivazioneTraIClic(d, elenco, 1, ColonneTeam::Assente, s.cursore);
        EXPECT_EQ(elenco->Col(), ColonneTeam::Assente);
        EXPECT_EQ(elenco->Row(), 1);
        ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
    });
}

TEST(PrimoDoppioClic, LAttivazioneNonSpostaIlPuntatoreSullIndividuale)
{
    GaraProva g;
    AzzeraRegistroForm();
    RegistraPunteggi();
    ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
    QList<QPoint> mosse;
    impostaSpostaCursore([&](int x, int y) { mosse << QPoint(x, y); });
    AllieveConF5([&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        g.amb.dialoghi.rispondi({Risposta::No});
        attivazioneTraIClic(d, elenco, 0, 5, mosse);
        EXPECT_EQ(elenco->Col(), 5);
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
        g.amb.dialoghi.rispondi({Risposta::No});
        tasto(d, Qt::Key_F2);
    });
    impostaSpostaCursore({});
    ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
    AzzeraSelezione();
}

TEST(DoppioClicSuX, SquadreLaPrimaVoltaChiedeLAssenza)
{
    if (!suX() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "only on an X server with xdotool";
    for (const Apertura& a : aperture) {
        for (const int riga : {0, 2}) {
            SCOPED_TRACE(std::string(a.nome) + " riga " + std::to_string(riga));
            Schermo s;
            impostaSpostaCursore({});
            xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QString::number(a.y)});
            s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
                auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
                s.g.amb.dialoghi.rispondi({Risposta::No});
                doppioClicAssenza(elenco, riga);
                EXPECT_EQ(elenco->Col(), ColonneTeam::Assente);
                EXPECT_EQ(elenco->Row(), riga);
                ASSERT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
                EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
            });
        }
    }
}

TEST(DoppioClicSuX, IndividualeLaPrimaVoltaChiedeLAssenza)
{
    if (!suX() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "only on an X server with xdotool";
    for (const Apertura& a : aperture) {
        SCOPED_TRACE(a.nome);
        GaraProva g;
        AzzeraRegistroForm();
        RegistraPunteggi();
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        impostaSpostaCursore({});
        xdotool({QStringLiteral("mousemove"), QStringLiteral("300"), QString::number(a.y)});
        AllieveConF5([&](QDialog* d) {
            auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
            g.amb.dialoghi.rispondi({Risposta::No});
            doppioClicAssenza(elenco, 0);
            EXPECT_EQ(elenco->Col(), 5);
            ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
            EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
            g.amb.dialoghi.rispondi({Risposta::No});
            tasto(d, Qt::Key_F2);
        });
        ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
        AzzeraSelezione();
    }
}
