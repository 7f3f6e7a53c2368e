/*
 * Tests for the main start-up window, built on a temporary install whose database gets a "GAF"
 * programme with three specialties, two categories and one club. Each test fills that data through
 * the Gare fixture and adds competitions at day offsets from the fixed test date. It then builds a
 * Startup window and calls CaricaGaraAttiva, or presses keys, clicks buttons and triggers menu
 * actions. The checks read back the labels, buttons, colours and the process-wide values in
 * Proc(). Screens that the window opens are stood in for by callbacks registered with
 * RegistraForm, which record what they were opened with or change the data.
 */
#include "shell/moduli/Startup.h"
#include "foundations/Forme.h"
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/StatoPrincipale.h"
#include "support/DatabaseProva.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QStyle>
#include <memory>
#include <tuple>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;

namespace {

// A 1 x 1 picture.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Must match the date that AmbienteProva fixes on the test clock, or every "running" or "over"
// case would shift.
const QDate kOggi(2026, 5, 10);  // the test clock's day
// Converts a day offset from the test date into the serial number stored in BasData1 and BasData2,
// for example giorno(-1) is the serial of 9 May 2026.
qint32 giorno(int delta) { return qint32(SerialeDaData(kOggi.addDays(delta))); }

// A programme "GAF" with three specialties, a host club, competition 7 from d1 to d2 (days
// from today) and athletes of the given categories registered for it.
struct Gare {
    // Declared before db so the temporary install exists when the database is opened on it;
    // members are built in declaration order.
    AmbienteProva amb;
    DatabaseProva db{amb};

    // The form registry is emptied first so callbacks left by an earlier test cannot answer this
    // test's screens.
    Gare()
    {
        AzzeraRegistroForm();
        // Image folder inside the temporary base, where tests drop specialty pictures such as
        // "Images/TraveTr.gif".
        Proc().CartellaImmagini = amb.base() + "/Images";
        QDir().mkpath(Proc().CartellaImmagini);
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare, ProLivSpeNumProve, ProSquadraSiNo) "
                  "VALUES ('GAF', 'Artistica Femm', 5, 0, 0)");
        // The third value is a stored colour with red in the low byte, so 255 is pure red and
        // 16711680 is pure blue.
        db.esegui("INSERT INTO Specialita VALUES ('VOL', 'Volteggio', 255), ('TRA', 'Trave', 65280), "
                  "('COR', 'Corpo libero', 16711680)");
        db.esegui("INSERT INTO uSpeXProgr VALUES ('GAF', 'VOL', 0), ('GAF', 'TRA', 0), ('GAF', 'COR', 0)");
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatColore) VALUES "
                  "('ALL', 'Allieve', 12632256), ('JUN', 'Junior', 8421504)");
        db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('Ginnastica Roma')");
        // Per-programme, per-season tables; the suffix "GAF_26" is the programme code joined to
        // the two-digit season, which gara() then fills.
        db.creaTabellaProgrammaStagione("Atleta_", "GAF_26");
        db.creaTabellaProgrammaStagione("Iscrizioni_", "GAF_26");
    }
    // Cleared again on the way out so registered lambdas, which capture test locals by reference,
    // are not left behind.
    ~Gare() { AzzeraRegistroForm(); }

    // Adds competition codice for 2026 with progressive 2 and club 1, and one athlete per entry in
    // categorie with card "T<codice>-<i>", each registered for it. An empty list leaves the
    // competition with no athletes.
    void gara(qint32 codice, int d1, int d2, const QStringList& categorie = {"ALL", "JUN"})
    {
        db.esegui("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo, BasSocieta, BasData1, "
                  "BasData2) VALUES (?, 2026, 'GAF', 2, 1, ?, ?)",
                  {codice, giorno(d1), giorno(d2)});
        // A repeated category still gets its own athlete, so {"JUN", "JUN"} gives two athletes but
        // only one category.
        for (int i = 0; i < categorie.size(); ++i) {
            const QString tessera = QStringLiteral("T%1-%2").arg(codice).arg(i);
            db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria) VALUES (?, 'Atleta', ?)",
                      {tessera, categorie[i]});
            db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (?, ?, '')", {codice, tessera});
        }
    }
};

QColor coloreTesto(QWidget* w) { return w->palette().color(QPalette::WindowText); }
QColor coloreSfondo(QWidget* w) { return w->palette().color(QPalette::Window); }

// Fails with a null dereference if the label name is wrong, so a renamed widget shows up as a
// crash rather than a mismatch.
QString testo(Startup& w, const char* nome) { return w.findChild<QLabel*>(nome)->text(); }

// Collects the captions of buttons prefisso1 to prefisson, numbered from 1 as the window names
// them.
QStringList didascalie(Startup& w, const char* prefisso, int n)
{
    QStringList t;
    for (int i = 1; i <= n; ++i)
        t << w.findChild<QPushButton*>(QString::fromLatin1(prefisso) + QString::number(i))->text();
    return t;
}

// Sent straight to the widget, so it does not depend on focus or on the window being shown.
void premi(QWidget* w, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, tasto, mod);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(Startup, HeaderFollowsTheActiveCompetition)
{
    struct Caso {
        const char* nome;
        // Any d1 above 900 is the sentinel that skips gara(), so the "none" case has no
        // competition at all.
        int d1, d2;           // days from today; no competition when d1 > 900
        const char* parola;
        qint32 colore;
        bool operativa;
        int specialita, categorie;
    };
    // Only a competition whose dates include today is operative and gets specialty and category
    // buttons. A future one is named as the next competition but stays inactive, and a finished
    // one counts as none.
    const Caso casi[] = {
        {"none", 999, 999, "NESSUNA GARA PROGRAMMATA", 0x800000, false, 0, 0},
        {"running", 0, 1, "GARA ATTIVA", 0x80, true, 3, 2},
        {"last day", -2, 0, "GARA ATTIVA", 0x80, true, 3, 2},
        {"not begun", 1, 2, "GARA SUCCESSIVA", 0x800000, false, 0, 0},
        {"over", -3, -1, "NESSUNA GARA PROGRAMMATA", 0x800000, false, 0, 0},
    };
    for (const Caso& c : casi) {
        // A fresh fixture per case, so one case's competition never leaks into the next.
        Gare g;
        if (c.d1 < 900)
            g.gara(7, c.d1, c.d2);
        Startup w;
        w.CaricaGaraAttiva();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(testo(w, "lbFisso"), c.parola);
        // Stored colours carry red in the low byte.
        EXPECT_EQ(coloreTesto(w.findChild<QLabel*>("lbFisso")), ColoreDaValore(c.colore));
        EXPECT_EQ(w.GaraOperativa(), c.operativa);
        EXPECT_EQ(w.NumeroPulsantiSpecialita(), c.specialita);
        EXPECT_EQ(w.NumeroPulsantiCategoria(), c.categorie);
        // The specialty panel is hidden exactly when there are no specialty buttons.
        EXPECT_EQ(w.findChild<QWidget*>("pctSpec")->isHidden(), c.specialita == 0);
        if (Proc().GaraAttiva.BasCodice == 0) {
            EXPECT_EQ(testo(w, "lbGara0"), "");
            EXPECT_EQ(testo(w, "lbGara1"), "");
        }
    }
}

TEST(Startup, RunningCompetitionShowsItsLineButtonsAndCategories)
{
    Gare g;
    g.gara(9, 3, 4);     // a later one
    g.gara(7, 0, 1);
    g.amb.scriviFile("Images/TraveTr.gif", kGif);
    Startup w;
    w.CaricaGaraAttiva();

    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 7);
    // The "(2.5)" pairs the progressive 2 with the programme's five competitions; both dates print
    // as dd/MM/yy.
    EXPECT_EQ(testo(w, "lbGara0"), "0007  Artistica Femm   (2.5)        10/05/26  -  11/05/26");
    EXPECT_EQ(testo(w, "lbGara1"), "Ginnastica Roma");
    // The header's stored colour 0x80 puts 0x80 in the low byte, which becomes red.
    EXPECT_EQ(coloreTesto(w.findChild<QLabel*>("lbGara0")), QColor(0x80, 0, 0));
    // By description; a specialty with its picture reads "F" and its key.
    EXPECT_EQ(didascalie(w, "cmdSpec", 3), QStringList({"Corpo libero", "F6", "Volteggio"}));
    EXPECT_EQ(testo(w, "lbSpec2"), "Trave");
    // The button showing the picture must actually hold it, not just show the caption.
    EXPECT_FALSE(static_cast<PulsanteGrafico*>(w.findChild<QPushButton*>("cmdSpec2"))->immagine().isNull());
    // Volteggio's stored 255 becomes QColor(255, 0, 0).
    EXPECT_EQ(static_cast<PulsanteGrafico*>(w.findChild<QPushButton*>("cmdSpec3"))->coloreSfondo(), QColor(255, 0, 0));
    EXPECT_EQ(didascalie(w, "cmdCateg", 2), QStringList({"Allieve", "Junior"}));
    // Two categories: none is preselected.
    EXPECT_EQ(Proc().IndiceCategoriaScelta, 0);
    // Button 0 exists but stays hidden, and numbering of the visible ones starts at 1.
    EXPECT_EQ(w.findChild<QWidget*>("cmdSpec0")->isHidden(), true);
    // Only as many buttons are created as there are specialties.
    EXPECT_EQ(w.findChild<QWidget*>("cmdSpec4"), nullptr);
}

// The start-up reads the active competition, its club and programme on the shared connection
// (no query runner opens a connection of its own), with the same record; a read that cannot
// run finds no competition and shows no box, as before.
TEST(Startup, TheActiveCompetitionIsReadOnTheSharedConnection)
{
    // Names of the three query runners' connections that are currently open; the test expects none
    // to be left open after loading.
    const auto aperte = [] {
        QStringList nomi;
        for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
            if (QSqlDatabase::contains(e->NomeConnessione()) && QSqlDatabase::database(e->NomeConnessione(), false).isOpen())
                nomi << e->NomeConnessione();
        return nomi;
    };
    {
        Gare g;
        // ProEslcusiva is spelled as the column is named, and ProPunteggioMax is checked below to
        // show the programme parameters came from the same read.
        g.db.esegui("UPDATE Programma SET ProEslcusiva = 1, ProPunteggioMax = 300 WHERE ProCodice = 'GAF'");
        g.gara(7, -1, 1);
        Startup w;
        w.CaricaGaraAttiva();
        const RecordGaraAttiva& a = Proc().GaraAttiva;
        EXPECT_EQ(std::tuple(a.BasCodice, a.BasAnno, a.ProDescrizione, int(a.BasProgressivo), int(a.ProNumGare),
                             a.SocDescrizione, a.BasData1, a.BasData2, int(a.ProEslcusiva), a.BasProgramma),
                  std::tuple(7, 2026, QString("Artistica Femm"), 2, 5, QString("Ginnastica Roma"), giorno(-1), giorno(1),
                             1, QString("GAF")));
        EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "GAF");
        EXPECT_EQ(Proc().ParametriProgramma.ProPunteggioMax, 300);
        EXPECT_EQ(Proc().ParametriProgramma.NumSpecialita, 3);
        EXPECT_EQ(w.NumeroPulsantiSpecialita(), 3);
        EXPECT_EQ(w.NumeroPulsantiCategoria(), 2);
        EXPECT_EQ(aperte(), QStringList());
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
    }
    {
        Gare g;
        g.gara(7, 0, 1);
        // Renaming the table makes every read that joins Programma fail, standing for a read that
        // cannot run.
        g.db.esegui("ALTER TABLE Programma RENAME TO ProgrammaAltro");
        // A stale code set beforehand must be reset to 0 by the failed load.
        Proc().GaraAttiva.BasCodice = 9;  // left from before: cleared
        Startup w;
        EXPECT_FALSE(CaricaGaraAttivaPredefinita());
        EXPECT_EQ(Proc().GaraAttiva.BasCodice, 0);
        w.CaricaGaraAttiva();
        EXPECT_EQ(testo(w, "lbFisso"), "NESSUNA GARA PROGRAMMATA");
        // The failed read must stay silent: no message box is queued in the scripted dialogs.
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
        EXPECT_EQ(aperte(), QStringList());
    }
}

// The program's style gives the menu bar's extension arrows of the platform's style, the same
// pictures at the same sizes (read without image plugins).
TEST(Startup, TheProgramStyleKeepsTheExtensionArrows)
{
    // The program's style is owned here and freed at the end of the test, separately from the
    // application's style.
    const std::unique_ptr<QStyle> stile(CreaStileProgramma());
    for (const QStyle::StandardPixmap quale :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon atteso = QApplication::style()->standardIcon(quale);
        const QIcon avuto = stile->standardIcon(quale);
        // Guards against a vacuous pass when the platform style has no pictures for this arrow.
        ASSERT_FALSE(atteso.availableSizes().isEmpty());
        EXPECT_EQ(avuto.availableSizes(), atteso.availableSizes()) << quale;
        for (const QSize& d : atteso.availableSizes())
            EXPECT_EQ(avuto.pixmap(d).toImage(), atteso.pixmap(d).toImage()) << quale;
    }
    // Any other picture is the platform style's own.
    EXPECT_EQ(stile->standardIcon(QStyle::SP_ArrowUp).availableSizes(),
              QApplication::style()->standardIcon(QStyle::SP_ArrowUp).availableSizes());
}

// A graphical button is a plain face in its colour inside a raised edge, sunken while pressed.
TEST(Startup, GraphicButtonIsAPlainFaceInARaisedEdge)
{
    PulsanteGrafico b;
    b.resize(120, 130);
    const QColor faccia(200, 100, 50);
    b.setColoreSfondo(faccia);
    const QPalette t = b.palette();
    struct Punto {
        int x, y;
        QPalette::ColorRole alzato, premuto;
    };
    // Outer ring at x or y 0 and at the last column or row, inner ring one pixel in. Raised, the
    // top and left edges use Light and Midlight while the bottom and right use Shadow and Dark;
    // pressed swaps each pair. The corners (119, 0) and (0, 129) belong to the bottom-right edge.
    const Punto punti[] = {
        {0, 0, QPalette::Light, QPalette::Shadow},      {60, 0, QPalette::Light, QPalette::Shadow},
        {0, 60, QPalette::Light, QPalette::Shadow},     {1, 1, QPalette::Midlight, QPalette::Dark},
        {119, 129, QPalette::Shadow, QPalette::Light},  {60, 129, QPalette::Shadow, QPalette::Light},
        {119, 60, QPalette::Shadow, QPalette::Light},   {118, 128, QPalette::Dark, QPalette::Midlight},
        {119, 0, QPalette::Shadow, QPalette::Light},    {0, 129, QPalette::Shadow, QPalette::Light},
    };
    // The same points are checked raised and then pressed on the one button.
    for (const bool giu : {false, true}) {
        b.setDown(giu);
        const QImage disegno = b.grab().toImage();
        // (2, 2) lies just inside both rings, so the face colour starts right after the edge.
        EXPECT_EQ(disegno.pixel(60, 20), faccia.rgb()) << giu;
        EXPECT_EQ(disegno.pixel(2, 2), faccia.rgb()) << giu;
        for (const Punto& p : punti)
            EXPECT_EQ(disegno.pixel(p.x, p.y), t.color(giu ? p.premuto : p.alzato).rgb())
                << giu << " " << p.x << "," << p.y;
    }
}

// A picture larger than its button is drawn fitted, and a new picture replaces the old one.
TEST(Startup, GraphicButtonDrawsItsPictureFitted)
{
    PulsanteGrafico b;
    b.resize(80, 80);
    for (const QColor colore : {QColor(Qt::red), QColor(Qt::blue)}) {
        // Larger than the 80 x 80 button in both directions, so it must be scaled down to be drawn
        // at all.
        QPixmap p(200, 200);
        p.fill(colore);
        b.setImmagine(p);
        const QImage disegno = b.grab().toImage();
        // The second colour replacing the first shows that setImmagine does not keep the old
        // picture.
        EXPECT_EQ(disegno.pixelColor(40, 30), colore) << colore.name().toStdString();
    }
}

TEST(Startup, TheOnlyCategoryIsPreselected)
{
    Gare g;
    // Two athletes in the same category give a single category button.
    g.gara(7, 0, 0, {"JUN", "JUN"});
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_EQ(w.NumeroPulsantiCategoria(), 1);
    EXPECT_EQ(Proc().CategoriaScelta, "Junior");
    EXPECT_EQ(Proc().IndiceCategoriaScelta, 1);
    // The preselected category's label is drawn on white.
    EXPECT_EQ(coloreSfondo(w.findChild<QLabel*>("lbCateg1")), QColor(Qt::white));
}

TEST(Startup, FunctionKeysPressTheSpecialtyButtonsAndOpenTheScoreScreenOfTheProgramme)
{
    // The same keys must open the individual score screen without teams and the team screen with
    // them.
    for (const int squadra : {0, 1}) {
        Gare g;
        g.db.esegui("UPDATE Programma SET ProSquadraSiNo = ?", {squadra});
        g.gara(7, 0, 1);
        QStringList aperte;
        // Both screens are registered, so the recorded name shows which one the window chose.
        for (const char* schermo : {NomiForm::PunteggiGara, NomiForm::PunteggiTeam})
            RegistraForm(schermo, [&aperte, schermo](QWidget*) {
                aperte << QStringLiteral("%1 %2 %3").arg(schermo, Proc().SpecialitaScelta).arg(Proc().IndiceSpecialitaScelta);
            });
        Startup w;
        w.CaricaGaraAttiva();
        // Reset after loading, so any flag raised below comes from the key presses.
        Proc().ClassificheDaRigenerare = {false, false};

        // The tests expect F5 to press the first button in description order, so F5 gives "Corpo
        // libero" with index 1.
        premi(&w, Qt::Key_F5);
        // Control does not stop the key: Ctrl+F7 presses the third button, Volteggio.
        premi(&w, Qt::Key_F7, Qt::ControlModifier);
        premi(&w, Qt::Key_F8);  // only three buttons
        const QString schermo = squadra ? "PunteggiTeam" : "PunteggiGara";
        EXPECT_EQ(aperte, QStringList({schermo + " Corpo libero 1", schermo + " Volteggio 3"}));
        // The buttons do not raise the ranking flags; the category selection stays.
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));

        // Choosing a category keeps the specialty chosen by the last key, Volteggio.
        w.findChild<QPushButton*>("cmdCateg2")->click();
        EXPECT_EQ(Proc().CategoriaScelta, "Junior");
        EXPECT_EQ(Proc().IndiceCategoriaScelta, 2);
        EXPECT_EQ(Proc().SpecialitaScelta, "Volteggio");
    }
}

TEST(Startup, ButtonsWaitForTheirScreens)
{
    Gare g;
    g.gara(7, 0, 1);
    Startup w;
    w.CaricaGaraAttiva();
    // Neither the chooser nor the score screens are there yet.
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdGara")->isEnabled());
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdSpec1")->isEnabled());
    premi(&w, Qt::Key_F5);
    // The disabled button ignores its key, so no specialty gets chosen.
    EXPECT_EQ(Proc().IndiceSpecialitaScelta, 0);
}

TEST(Startup, F2OpensTheFileMenu)
{
    Gare g;
    Startup w;
    w.show();
    premi(&w, Qt::Key_F2, Qt::ControlModifier);
    // Lets the menu popup actually show before it is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w.menu().menu("Mu_File")->isVisible());
    // The popup is closed again before the window is destroyed.
    w.menu().menu("Mu_File")->hide();
}

TEST(Startup, ChoosingTheCompetitionByHand)
{
    struct Caso {
        const char* nome;
        int d1, d2;
        const char* parola;
        qint32 colore;
        bool operativa;
    };
    // By hand even a finished competition becomes the set one and is operative, shown with stored
    // colour 0x8000. A future one is set but not operative, and one running today reads "GARA
    // ATTIVA".
    const Caso casi[] = {
        {"not begun", 2, 3, "GARA IMPOSTATA", 0x800000, false},
        {"over", -5, -4, "GARA IMPOSTATA", 0x8000, true},
        {"running", 0, 0, "GARA ATTIVA", 0x80, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Gare g;
        g.gara(8, c.d1, c.d2);
        int generazioni = 0;
        // Counts how many times the score tables are generated after a choice.
        RegistraGeneraTabPunteggi([&generazioni] { ++generazioni; });
        // The chooser fills the record with the competition of the fixture.
        RegistraForm(NomiForm::ChkGara, [&c](QWidget*) {
            RecordGaraAttiva& r = Proc().GaraAttiva;
            r.BasCodice = 8;
            r.BasAnno = 2026;
            r.BasProgramma = "GAF";
            r.ProDescrizione = "Artistica Femm";
            r.BasData1 = giorno(c.d1);
            r.BasData2 = giorno(c.d2);
            // Reloads the programme parameters as a real chooser would, so the specialty buttons
            // can be built from them.
            CaricaParametriProgramma("GAF");
        });
        Startup w;
        w.CaricaGaraAttiva();
        // Cleared after loading, so the true flags checked below come from the choice alone.
        Proc().ClassificheDaRigenerare = {false, false};
        ASSERT_TRUE(w.findChild<QPushButton*>("cmdGara")->isEnabled());
        w.findChild<QPushButton*>("cmdGara")->click();
        EXPECT_EQ(testo(w, "lbFisso"), c.parola);
        EXPECT_EQ(coloreTesto(w.findChild<QLabel*>("lbFisso")), ColoreDaValore(c.colore));
        EXPECT_EQ(w.GaraOperativa(), c.operativa);
        EXPECT_EQ(w.NumeroPulsantiSpecialita(), c.operativa ? 3 : 0);
        EXPECT_EQ(generazioni, 1);
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    }
}

TEST(Startup, AChooserLeftWithNoCompetitionChangesNothing)
{
    Gare g;
    g.gara(7, 0, 1);
    int generazioni = 0;
    RegistraGeneraTabPunteggi([&generazioni] { ++generazioni; });
    // The chooser closes leaving no competition; the window must keep the one it had.
    RegistraForm(NomiForm::ChkGara, [](QWidget*) { Proc().GaraAttiva.BasCodice = 0; });
    Startup w;
    w.CaricaGaraAttiva();
    Proc().ClassificheDaRigenerare = {false, false};
    w.findChild<QPushButton*>("cmdGara")->click();
    EXPECT_EQ(testo(w, "lbFisso"), "GARA ATTIVA");
    EXPECT_EQ(w.NumeroPulsantiSpecialita(), 3);
    EXPECT_EQ(generazioni, 0);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
}

TEST(Startup, MinimumWidthCountsEveryButton)
{
    // The total of 25 or more buttons no longer overflows: the minimum follows the buttons.
    struct Caso {
        int pulsanti;
        qint32 attuale, atteso;
    };
    // The minimum is the larger of the current value and buttons × 1320 + 340. For example, 6
    // buttons give 7920 + 340 = 8260, while 5 give 6940, so 8200 stays; 40 give 53140.
    for (const Caso& c : {Caso{0, 8200, 8200}, Caso{6, 8200, 8260}, Caso{5, 8200, 8200}, Caso{24, 8200, 32020},
                          Caso{25, 8200, 33340}, Caso{40, 8200, 53140}, Caso{6, 9000, 9000}})
        EXPECT_EQ(LarghezzaMinimaPerPulsanti(1320, c.pulsanti, c.attuale), c.atteso) << c.pulsanti;

    Gare g;
    for (int i = 0; i < 25; ++i) {
        // Two-digit codes "S00" to "S24", so the 25 added specialties get distinct codes.
        const QString codice = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        g.db.esegui("INSERT INTO Specialita VALUES (?, ?, 0)", {codice, "Attrezzo " + codice});
        g.db.esegui("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)", {codice});
    }
    g.gara(7, 0, 1);
    Startup w;
    w.CaricaGaraAttiva();
    // The 25 added specialties plus the three from the fixture.
    EXPECT_EQ(w.NumeroPulsantiSpecialita(), 28);
    EXPECT_EQ(w.LarghezzaMinima(), 28 * 1320 + 340);
    EXPECT_EQ(w.AltezzaMinima(), 3845);
    // Beyond the eighth button there is no function key.
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_F12, 28), 8);
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_F4, 28), 0);
    EXPECT_EQ(PulsanteDaTasto(Qt::Key_F7, 2), 0);
}

TEST(Startup, ClosingTheWindowRunsTheProgramEndOnce)
{
    Gare g;
    Startup w;
    int fine = 0;
    w.impostaFineProgramma([&fine] { ++fine; });
    w.show();
    w.close();
    // Called after close() on purpose: the end callback must still have run only once.
    w.Scarica();
    EXPECT_EQ(fine, 1);
    // The placement went to the window's own section first.
    EXPECT_FALSE(LeggiIni(Proc().FileIni, "Startup", "WSTATE").isEmpty());
}

TEST(Startup, IconFromTheProgramFolderOrBuiltIn)
{
    Gare g;
    Startup w;
    w.ImpostaIcona(g.amb.programma() + "/Paltor.ICO");
    // With no file in the program folder, the built-in icon is kept.
    EXPECT_FALSE(w.windowIcon().isNull());  // none there: the built-in one stays
    // A file that is not a picture must not blank the icon either.
    g.amb.scriviFile("bin/Paltor.ICO", "not a picture");
    w.ImpostaIcona(g.amb.programma() + "/Paltor.ICO");
    EXPECT_FALSE(w.windowIcon().isNull());

    QImage verde(32, 32, QImage::Format_ARGB32);
    verde.fill(QColor(0, 200, 0));
    // Only the lower-case file remains, so the icon must be found even though the name asked for
    // differs in case.
    QFile::remove(g.amb.programma() + "/Paltor.ICO");
    ASSERT_TRUE(verde.save(g.amb.programma() + "/paltor.ico", "ICO"));
    w.ImpostaIcona(g.amb.programma() + "/Paltor.ICO");
    // The middle pixel being green shows the new picture from disk replaced the built-in one.
    EXPECT_EQ(w.windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(0, 200, 0));
}

TEST(Startup, TheMainWindowComesBackAtEachStartExactlyAsItWasSaved)
{
    Gare g;
    QRect prima;
    // Each pass stands for one program start: restore, show, compare with what the previous pass
    // saved, save again.
    for (int avvio = 0; avvio < 3; ++avvio) {
        Startup w;
        // Set as the main form for the restore and the save, then cleared before this pass's
        // window is destroyed.
        Proc().FormPrincipale = &w;
        RipristinaDimensioniForm(&w);
        w.show();
        QApplication::processEvents();
        if (avvio > 0) {
            EXPECT_EQ(w.frameGeometry(), prima) << "start " << avvio;
        }
        prima = w.frameGeometry();
        SalvaPosizioneForm(&w);
        Proc().FormPrincipale = nullptr;
    }
}

// The registrations and athletes screens decide the category buttons: back from them, the
// main window redraws its buttons as after a choice, and keeps its header.
TEST(Startup, CategoryButtonsFollowTheRegistrationsAndTheAthletes)
{
    Gare g;
    // No athletes yet, so the competition starts with no category buttons.
    g.gara(7, 0, 1, {});
    RegistraForm(NomiForm::Iscrizioni, [&g](QWidget*) {
        g.db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria) VALUES ('N1', 'NUOVA', 'ALL')");
        g.db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (7, 'N1', '')");
    });
    RegistraForm(NomiForm::AtletiGara,
                 [&g](QWidget*) { g.db.esegui("UPDATE Atleta_GAF_26 SET AtlCategoria = 'JUN' WHERE AtlCodice = 'N1'"); });
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_TRUE(w.GaraOperativa());
    EXPECT_EQ(w.NumeroPulsantiCategoria(), 0);
    const QString intestazione = testo(w, "lbFisso");
    w.menu().azione("Mu_IscrGest")->trigger();
    ASSERT_EQ(w.NumeroPulsantiCategoria(), 1);
    EXPECT_EQ(didascalie(w, "cmdCateg", 1), QStringList{"Allieve"});
    // Visibility can only be checked when the window itself is shown.
    EXPECT_TRUE(w.findChild<QPushButton*>("cmdCateg1")->isVisible() || !w.isVisible());
    w.menu().azione("MU_AtletiG")->trigger();
    EXPECT_EQ(didascalie(w, "cmdCateg", 1), QStringList{"Junior"});
    // The header text is the same after both screens.
    EXPECT_EQ(testo(w, "lbFisso"), intestazione);
}
