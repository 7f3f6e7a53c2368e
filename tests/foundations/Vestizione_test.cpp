/*
 * Tests for the form-dressing helpers: standard buttons, labels, the mapping of Windows font names
 * to installed families, and VestiModulo's name, caption, window kind, placement and saved
 * position. FormVestita is a resizable form with a Cancel and an Exit button, and each button
 * counts its clicks. The VestizioneForm fixture installs a fixed screen geometry and a main window
 * before any form is built, and removes both afterwards. Tests that open a form modally use a
 * zero-delay timer, so the form is measured and closed from inside its own exec loop.
 */
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Ini.h"
#include "foundations/Modulo.h"
#include "foundations/Vestizione.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// A form dressed the way every form of the program is: sizable, cascading, saving.
struct FormVestita : Modulo {
    // Click counters for the two buttons, read by the key test to see which button a key pressed.
    int annullato = 0;
    int uscito = 0;
    QPushButton* annulla;
    QPushButton* uscita;
    // By default the form cascades and saves its position; the placement tests pass false for
    // salva on later forms so the saved entry stays as the first form left it.
    explicit FormVestita(ModoPosizione modo = ModoPosizione::Cascata, bool salva = true)
    {
        VestiModulo(this, {.nome = QStringLiteral("GtbVestita"),
                           .titolo = QStringLiteral("GESTIONE PROVA"),
                           .finestra = TipoFinestra::Ridimensionabile,
                           .posizione = modo,
                           .salvaPosizione = salva});
        annulla = PulsanteStandard(this, Pulsante::Annulla, QStringLiteral("cmdAnnulla"));
        uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmdUscita"));
        annulla->setGeometry(10, 10, 100, 26);
        uscita->setGeometry(120, 10, 100, 26);
        connect(annulla, &QPushButton::clicked, this, [this] { ++annullato; });
        connect(uscita, &QPushButton::clicked, this, [this] { ++uscito; });
        resize(300, 200);
    }
};

struct VestizioneForm : ::testing::Test {
    void SetUp() override
    {
        // A fixed 1920x1080 screen with a 1920x1040 work area, so placement and cascading give the
        // same results on any machine.
        impostaGeometriaSchermo([] { return GeometriaSchermo{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}; });
        principale.setObjectName("Startup");
        principale.setGeometry(100, 80, 600, 460);
        // The cascade is measured from this window; the pointer is cleared in TearDown because
        // principale is destroyed with the fixture.
        Proc().FormPrincipale = &principale;
    }
    void TearDown() override
    {
        Proc().FormPrincipale = nullptr;
        impostaGeometriaSchermo({});
    }
    AmbienteProva amb{false};
    QMainWindow principale;
};

// Five passes, so events posted while one pass runs, such as move and resize events, are handled
// in a later pass.
void lasciaAgire()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(PulsantiStandard, CaptionColourAndName)
{
    struct Caso {
        Pulsante tipo;
        const char* didascalia;
        qint64 colore;
    };
    const Caso casi[] = {
        {Pulsante::Conferma, "&CONFERMA", 0xC8D8C8},   {Pulsante::Uscita, "&USCITA", 0xC6BAEF},
        {Pulsante::Annulla, "&ANNULLA", 0xFEFEE4},     {Pulsante::Elimina, "&ELIMINA", 0xC0E0FF},
        {Pulsante::Ripristina, "&RIPRISTINA", 0xC0E0FF}, {Pulsante::Abbandona, "&ABBANDONA", 0xC6BAEF},
    };
    QWidget form;
    for (const Caso& c : casi) {
        QPushButton* b = PulsanteStandard(&form, c.tipo, QStringLiteral("cmd%1").arg(int(c.tipo)));
        EXPECT_EQ(b->text(), c.didascalia);
        EXPECT_EQ(b->objectName(), QStringLiteral("cmd%1").arg(int(c.tipo)));
        // The colours are given as Windows values; the label cases below show 0x000080 becoming
        // QColor(0x80, 0, 0), so the low byte is red.
        EXPECT_EQ(b->palette().color(QPalette::Button), ColoreDaWindows(c.colore)) << c.didascalia;
        EXPECT_FALSE(b->autoDefault());
        EXPECT_EQ(b->parent(), &form);
    }
    // A form that gives its own colour keeps the standard caption.
    QPushButton* propria = PulsanteStandard(&form, Pulsante::Annulla, "Command11", 0xC8C8D8);
    EXPECT_EQ(propria->text(), "&ANNULLA");
    EXPECT_EQ(propria->palette().color(QPalette::Button), ColoreDaWindows(0xC8C8D8));
}

TEST(Etichette, NameTextAndEachPartOfTheDressing)
{
    struct Caso {
        const char* nome;
        StileEtichetta stile;
        // When a colour here is invalid, the test does not check it.
        QColor testo, sfondo;  // invalid: the style's own
        bool grassetto, bordo, fissa;
        Qt::Alignment allineamento;
    };
    const QColor proprio;
    const Caso casi[] = {
        {"lbNuda", {}, proprio, proprio, false, false, false, Qt::AlignLeft | Qt::AlignVCenter},
        {"lbTot", {.coloreTesto = 0x000080, .grassetto = true}, QColor(0x80, 0, 0), proprio, true, false, false,
         Qt::AlignLeft | Qt::AlignVCenter},
        {"lbAnno",
         {.coloreTesto = 0xC00000, .coloreSfondo = 0xF1FEFC, .carattere = "Courier New", .punti = 9.75, .grassetto = true},
         QColor(0, 0, 0xC0), QColor(0xFC, 0xFE, 0xF1), true, false, true, Qt::AlignLeft | Qt::AlignVCenter},
        {"lbTotale", {.coloreSfondo = 0xC0FFFF, .bordo = true, .allineamento = Qt::AlignRight | Qt::AlignVCenter},
         proprio, QColor(0xFF, 0xFF, 0xC0), false, true, false, Qt::AlignRight | Qt::AlignVCenter},
    };
    QWidget form;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QLabel* l = Etichetta(&form, c.nome, "<b>1</b>", c.stile);
        EXPECT_EQ(l->parent(), &form);
        EXPECT_EQ(l->objectName(), c.nome);
        EXPECT_EQ(l->text(), "<b>1</b>");
        EXPECT_EQ(l->font().bold(), c.grassetto);
        EXPECT_EQ(QFontInfo(l->font()).fixedPitch(), c.fissa);
        if (c.testo.isValid())
            EXPECT_EQ(l->palette().color(QPalette::WindowText), c.testo);
        // A label fills its background only when a background colour is given; lbNuda and lbTot
        // leave the window colour to the parent.
        EXPECT_EQ(l->autoFillBackground(), c.sfondo.isValid());
        if (c.sfondo.isValid())
            EXPECT_EQ(l->palette().color(QPalette::Window), c.sfondo);
        EXPECT_EQ(l->frameShape(), c.bordo ? QFrame::Box : QFrame::NoFrame);
        EXPECT_EQ(l->alignment(), c.allineamento);
        EXPECT_EQ(l->textFormat(), Qt::AutoText);
    }
    // A text shown as it is: no markup is read.
    EXPECT_EQ(Etichetta(&form, "lbMess", "<b>1</b>", {.testoSemplice = true})->textFormat(), Qt::PlainText);
}

TEST(CaratteriWindows, MappedOnceToInstalledFamilies)
{
    const QStringList installate = QFontDatabase::families();
    // "Nessun Carattere" checks that a name with no matching font still maps to an installed
    // family.
    for (const char* nome : {"MS Sans Serif", "Arial", "Arial Narrow", "Courier New", "Consolas", "Times New Roman",
                             "System", "Nessun Carattere"}) {
        const QString famiglia = FamigliaInstallata(nome);
        EXPECT_TRUE(installate.contains(famiglia, Qt::CaseInsensitive)) << nome << " -> " << famiglia.toStdString();
        EXPECT_EQ(FamigliaInstallata(QString(nome).toUpper()), famiglia);  // the name's case does not matter
    }
    const QFont corsivo = CarattereWindows("Courier New", 9.75, true);
    EXPECT_EQ(corsivo.pointSizeF(), 9.75);
    EXPECT_TRUE(corsivo.bold());
    EXPECT_TRUE(QFontInfo(corsivo).fixedPitch());
    EXPECT_FALSE(QFontInfo(CarattereWindows("Arial")).fixedPitch());
}

TEST_F(VestizioneForm, OneCallGivesNameCaptionKindAndFont)
{
    FormVestita f;
    EXPECT_EQ(f.objectName(), "GtbVestita");
    EXPECT_EQ(f.windowTitle(), "GESTIONE PROVA");
    EXPECT_TRUE(FormRidimensionabile(&f));
    EXPECT_TRUE(FormMassimizzabile(&f));
    EXPECT_EQ(f.font().family(), FamigliaInstallata("MS Sans Serif"));
    // Dressing sets the form's font to MS Sans Serif, as mapped, at 8.25 points.
    EXPECT_EQ(f.font().pointSizeF(), 8.25);

    Modulo fisso;
    VestiModulo(&fisso, {.nome = "GesFisso", .finestra = TipoFinestra::DialogoSenzaChiusura});
    EXPECT_FALSE(FormRidimensionabile(&fisso));
    EXPECT_FALSE(fisso.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(FormMassimizzabile(&fisso));

    // A fixed tool window: no close, minimise or maximise box, not sizable.
    Modulo strumento;
    VestiModulo(&strumento, {.nome = "GesStrumento", .finestra = TipoFinestra::StrumentoFisso});
    // WindowType_Mask keeps only the window type bits and drops the hint flags, so the comparison
    // is with Qt::Tool alone.
    EXPECT_EQ(strumento.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(strumento.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(FormRidimensionabile(&strumento));
}

TEST_F(VestizioneForm, PlacedAtLoadAndSavedAtUnload)
{
    QRect salvata;
    {
        FormVestita f;
        // The timer fires only after exec has started its loop and shown the form. The move,
        // resize and reject therefore act on a loaded form, and closing it writes the position to
        // the ini by the time the block ends.
        QTimer::singleShot(0, &f, [&f, &salvata] {
            f.move(400, 300);
            f.resize(420, 260);
            // Without this, frameGeometry could still report the size and place from before the
            // move and resize.
            lasciaAgire();
            salvata = f.frameGeometry();
            f.reject();
        });
        f.exec();
    }
    const QString ini = Proc().FileIni;
    // The ini holds each value times 15: a frame left of 400 would be stored as "6000".
    EXPECT_EQ(LeggiIni(ini, "GtbVestita", "POSX"), QString::number(salvata.left() * 15));
    EXPECT_EQ(LeggiIni(ini, "GtbVestita", "DIMX"), QString::number(salvata.width() * 15));

    // Reopened: the saved size, cascaded from the main window.
    FormVestita g(ModoPosizione::Cascata, false);
    QRect aperta;
    QTimer::singleShot(0, &g, [&g, &aperta] {
        aperta = g.frameGeometry();
        g.reject();
    });
    g.exec();
    EXPECT_EQ(aperta.size(), salvata.size());
    // Cascade mode keeps the saved size but ignores the saved position and places the form
    // relative to the main window.
    EXPECT_NE(aperta.topLeft(), salvata.topLeft());

    // A form that reopens at its saved position.
    FormVestita h(ModoPosizione::PosizioneSalvata, false);
    QTimer::singleShot(0, &h, [&h, &aperta] {
        aperta = h.frameGeometry();
        h.reject();
    });
    h.exec();
    // PosizioneSalvata restores both the place and the size, so the whole frame matches the one
    // saved by f.
    EXPECT_EQ(aperta, salvata);
}

TEST_F(VestizioneForm, CommonKeysPressTheStandardButtons)
{
    FormVestita f(ModoPosizione::Nessuna, false);
    f.show();
    // Makes the form the active window and gives focus to a button, so the keys below go where a
    // user's keys would.
    QApplication::setActiveWindow(&f);
    f.annulla->setFocus();
    lasciaAgire();
    // Both keys are sent to the Cancel button. Esc must click Cancel and F2 must click Exit, each
    // exactly once, whichever button has focus.
    for (int tasto : {Qt::Key_Escape, Qt::Key_F2}) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier);
        QApplication::sendEvent(f.annulla, &premuto);
        lasciaAgire();
    }
    EXPECT_EQ(f.annullato, 1);  // Esc: Alt+A
    EXPECT_EQ(f.uscito, 1);     // F2: Alt+U
}
