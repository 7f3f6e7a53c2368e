/*
 * Exercises the keyboard layer that forms share. It covers the parsing of emulated key texts and
 * the per-character filters for text boxes. It covers the common keys (Esc, F1, F2, Ctrl+Z,
 * Ctrl+F8, Ctrl+F2, Ctrl+Shift+C, Ctrl+F and Ctrl+digits), the focus moves along a form's boxes,
 * and the automatic advance out of full boxes. Keys are sent as events straight to the focused
 * widget, and a recording launcher captures programs and opened files instead of running them.
 * Several handlers put their effect on the event queue, so tests drain it with lasciaAgire before
 * checking. Hooks installed by a test are cleared in TearDown.
 */
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "support/Ambiente.h"
#include "support/PilotaDialoghi.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::ProcessoTerminato;
namespace pilota = brelta::test::pilota;

namespace {

// Keeps the last program, its arguments and its folder, plus every file opened with its associated
// program. It reports pid 7 and success on every call.
struct AvviatoreRegistra : Avviatore {
    QString programma, cartella;
    QStringList argomenti, aperti;
    qint64 avviaProgramma(const QString& p, const QStringList& a, const QString& c) override
    {
        programma = p;
        argomenti = a;
        cartella = c;
        return 7;
    }
    bool apriConAssociato(const QString& f) override
    {
        aperti << f;
        return true;
    }
};

// A form with three text boxes and the usual exit buttons.
struct FormTasti : QDialog {
    // Indexed from 1 to match the box names Txt1 to Txt3, so slot 0 stays null.
    QLineEdit* txt[4] = {};
    QPushButton* abbandona = nullptr;
    QPushButton* uscita = nullptr;
    // Click counts for the two buttons. Tests read them to see which accelerator was pressed.
    int premutoA = 0, premutoU = 0;

    FormTasti()
    {
        // Ctrl+F8 puts this object name into the caption, as the caption test expects.
        setObjectName("GtbProva");
        setWindowTitle("PROVA");
        auto* l = new QVBoxLayout(this);
        for (int i = 1; i <= 3; ++i) {
            txt[i] = new QLineEdit(this);
            txt[i]->setObjectName(QStringLiteral("Txt%1").arg(i));
            l->addWidget(txt[i]);
        }
        // The ampersands make Alt+A and Alt+U the accelerators. Esc and F2 are expected to press
        // these two buttons.
        abbandona = new QPushButton("&ABBANDONA", this);
        uscita = new QPushButton("&USCITA", this);
        l->addWidget(abbandona);
        l->addWidget(uscita);
        connect(abbandona, &QPushButton::clicked, this, [this] { ++premutoA; });
        connect(uscita, &QPushButton::clicked, this, [this] { ++premutoU; });
    }

    void mostra()
    {
        show();
        activateWindow();
        txt[1]->setFocus();
        // Runs pending events so that showing the form and setting the focus take effect before
        // any key is sent.
        QApplication::processEvents();
    }
};

// Presses a key the way the keyboard does: to the control that has the focus.
bool premi(int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& testo = {})
{
    // With no focused widget there is nowhere to send the key, so it counts as not accepted.
    QWidget* dest = QApplication::focusWidget();
    if (!dest)
        return false;
    QKeyEvent e(QEvent::KeyPress, tasto, mod, testo);
    QApplication::sendEvent(dest, &e);
    // Acceptance tells whether the receiver, or a filter in front of it, handled the key. Tests
    // use this to see that a common key was taken.
    return e.isAccepted();
}

void digita(const QString& testo)
{
    // Each character goes out with its upper-case code as the key and the character itself as the
    // text, as a keyboard sends letters.
    for (QChar c : testo)
        premi(c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void lasciaAgire()
{
    // Several rounds give the calls a handler deferred, and any calls those post in turn, a chance
    // to run before the checks.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class Tastiera : public ::testing::Test {
protected:
    // For the length of each test, every launch goes to the recorder.
    void SetUp() override { installaAvviatore(&avv); }
    void TearDown() override
    {
        // The hooks are cleared so that a lambda capturing this test's locals is never called by a
        // later test.
        installaAvviatore(nullptr);
        impostaMostraAiuto({});
        impostaRichiestaAssistenza({});
    }
    AmbienteProva amb{false};
    AvviatoreRegistra avv;
};

} // namespace

TEST(TastiEmulati, KeyTextsReadAsTheyAreWritten)
{
    // A leading + adds Shift and turns Tab into Backtab. A leading % adds Alt and applies to the
    // last character only. The last field is the code returned through the out parameter.
    struct Caso { QString tasti; int tasto; Qt::KeyboardModifiers mod; int modificatore; };
    const Caso casi[] = {
        {"{TAB}", Qt::Key_Tab, Qt::NoModifier, 0},
        {"+{TAB}", Qt::Key_Backtab, Qt::ShiftModifier, 16},
        {"{UP}", Qt::Key_Up, Qt::NoModifier, 0},
        {"{PGDN}", Qt::Key_PageDown, Qt::NoModifier, 0},
        {"%U", Qt::Key_U, Qt::AltModifier, 18},
        {"%a", Qt::Key_A, Qt::AltModifier, 18},
        {"%XF", Qt::Key_F, Qt::AltModifier, 18},  // Alt takes the last character
        {"x", Qt::Key_X, Qt::NoModifier, 0},
    };
    for (const Caso& c : casi) {
        int mod = 0;
        const auto t = InterpretaTasti(c.tasti, mod);
        ASSERT_TRUE(t) << c.tasti.toStdString();
        EXPECT_EQ(t->tasto, c.tasto) << c.tasti.toStdString();
        EXPECT_EQ(t->modificatori, c.mod) << c.tasti.toStdString();
        EXPECT_EQ(mod, c.modificatore) << c.tasti.toStdString();
    }
    // Key words are exact: in lower case they press no key.
    int mod = 0;
    EXPECT_FALSE(InterpretaTasti("{tab}", mod));
    EXPECT_FALSE(InterpretaTasti("{F5}", mod));
    EXPECT_FALSE(InterpretaTasti("", mod));
}

TEST(FiltriTasti, EachKeepsChangesOrSwallows)
{
    struct Caso { char c; int cifre, data, decimali, maiuscole; };
    // Each column is what that filter returns, and 0 means the character is swallowed. The digit
    // filter keeps digits and the control keys backspace, Ctrl+C, Ctrl+V and Ctrl+R. The date
    // filter also keeps '/'. The decimal filter turns '.' into ',' and keeps '-'. The upper-case
    // filter lets everything through and raises a to z.
    const Caso casi[] = {
        {'7', '7', '7', '7', '7'},
        {'a', 0, 0, 0, 'A'},
        {'z', 0, 0, 0, 'Z'},
        {'Q', 0, 0, 0, 'Q'},
        {'/', 0, '/', 0, '/'},
        {'.', 0, 0, ',', '.'},
        {',', 0, 0, ',', ','},
        {'-', 0, 0, '-', '-'},
        {' ', 0, 0, 0, ' '},
        {8, 8, 8, 8, 8},     // backspace
        {3, 3, 3, 3, 3},     // Ctrl+C
        {22, 22, 22, 22, 22},  // Ctrl+V
        {18, 18, 18, 18, 18},  // Ctrl+R
        {24, 0, 0, 0, 24},   // Ctrl+X is not let through
        {13, 0, 0, 0, 13},
    };
    for (const Caso& c : casi) {
        // Each filter gets its own copy because it takes the character by reference and may change
        // it. a and d are then checked to hold the returned value.
        int a = c.c, b = c.c, d = c.c, m = c.c;
        EXPECT_EQ(FiltraCifre(a), c.cifre) << int(c.c);
        EXPECT_EQ(a, c.cifre);
        EXPECT_EQ(FiltraData(b), c.data) << int(c.c);
        EXPECT_EQ(FiltraDecimali(d), c.decimali) << int(c.c);
        EXPECT_EQ(d, c.decimali);
        EXPECT_EQ(FiltraMaiuscole(m), c.maiuscole) << int(c.c);
    }
    // A letter outside a to z is not raised.
    int accentata = 0xE8;  // "è" stays as it is
    EXPECT_EQ(FiltraMaiuscole(accentata), 0xE8);
    EXPECT_EQ(SeparatoreDecimale(), QChar(','));
}

TEST_F(Tastiera, FiltersActOnTheCharactersTypedIntoABox)
{
    FormTasti f;
    InstallaFiltroTasti(f.txt[1], FiltroTasti::Decimali);
    // A filter may change c in place, and it returns the character to insert.
    InstallaFiltroTasti(f.txt[2], [](int& c) { FiltraMaiuscole(c); return c; });
    f.mostra();
    // a and x are swallowed and '.' becomes ',', so the box reads -9,5,0. A second comma is not
    // stopped.
    digita("-9a.5,0x");
    EXPECT_EQ(f.txt[1]->text(), "-9,5,0");
    f.txt[2]->setFocus();
    digita("gara è");
    EXPECT_EQ(f.txt[2]->text(), "GARA è");
}

TEST_F(Tastiera, EscAndF2PressTheButtonsOfTheirAcceleratorsAfterTheHandler)
{
    FormTasti f;
    AttivaTastiComuni(&f);
    f.mostra();

    // premi reports the key as accepted straight away, while the button click waits in the queue.
    EXPECT_TRUE(premi(Qt::Key_Escape));
    EXPECT_EQ(f.premutoA, 0);  // not inside the handler
    lasciaAgire();
    EXPECT_EQ(f.premutoA, 1);
    EXPECT_TRUE(f.isVisible());  // the dialog itself does not take Esc

    // Shift+Esc and Shift+F2 act the same as the keys without Shift.
    premi(Qt::Key_Escape, Qt::ShiftModifier);
    lasciaAgire();
    EXPECT_EQ(f.premutoA, 2);

    premi(Qt::Key_F2);
    premi(Qt::Key_F2, Qt::ShiftModifier);
    lasciaAgire();
    EXPECT_EQ(f.premutoU, 2);
    EXPECT_EQ(f.premutoA, 2);

    // Other F2 keys, here an action bound to Alt+F.
    FormTasti g;
    // The action is owned by g, so it is deleted with that form.
    auto* file = new QAction(&g);
    file->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    int menu = 0;
    QObject::connect(file, &QAction::triggered, [&] { ++menu; });
    g.addAction(file);
    // The second argument replaces the accelerator that F2 presses. Here %F matches the action's
    // Alt+F shortcut, so the USCITA button stays unpressed.
    AttivaTastiComuni(&g, "%F");
    g.mostra();
    premi(Qt::Key_F2);
    lasciaAgire();
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(g.premutoU, 0);
}

TEST_F(Tastiera, F1ShowsTheHelpAndTheFormsOwnKeysComeFirst)
{
    FormTasti f;
    QWidget* aiutoPer = nullptr;
    int aiuti = 0;
    // The help hook receives the form that the key came from.
    impostaMostraAiuto([&](QWidget* form) {
        aiutoPer = form;
        ++aiuti;
    });
    int propri = 0;
    // The form's own handler sees each key. Returning true marks the key as handled, and false
    // leaves it to the common keys.
    AttivaTastiComuni(&f, "%U", [&](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        ++propri;
        return true;
    });
    f.mostra();
    premi(Qt::Key_F1);
    premi(Qt::Key_F1, Qt::ControlModifier);
    premi(Qt::Key_F1, Qt::ShiftModifier);
    // F1 with Ctrl or with Shift shows the help as well, so there are three calls.
    EXPECT_EQ(aiuti, 3);
    EXPECT_EQ(aiutoPer, &f);
    premi(Qt::Key_F5);
    EXPECT_EQ(propri, 1);
    // Keys that are no common key reach the box.
    digita("ab");
    EXPECT_EQ(f.txt[1]->text(), "ab");
}

TEST_F(Tastiera, CtrlZPutsBackTheTrimmedTextTheBoxHadOnEntry)
{
    FormTasti f;
    AttivaTastiComuni(&f);
    f.txt[2]->setText("  Rossi  Mario ");
    f.mostra();
    // Selection on entry is switched on before the tab focus arrives. On entry the box then
    // records its trimmed text in Proc().TestoPrimaModifica and selects its whole untrimmed text.
    AttivaSelezioneTesto(f.txt[2]);
    f.txt[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Proc().TestoPrimaModifica, "Rossi  Mario");
    EXPECT_EQ(f.txt[2]->selectedText(), "  Rossi  Mario ");
    f.txt[2]->setText("Bianchi");
    // Ctrl+Z brings back the trimmed text recorded on entry, not the padded text the box held.
    EXPECT_TRUE(premi(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(f.txt[2]->text(), "Rossi  Mario");

    // With no text box active nothing happens.
    f.uscita->setFocus();
    int tasto = Qt::Key_Z;
    // With a button focused, Ctrl+Z is not handled and the key code is left as it was.
    EXPECT_FALSE(GestisciTastiComuni(tasto, Qt::ControlModifier, &f));
    EXPECT_EQ(tasto, Qt::Key_Z);
}

TEST_F(Tastiera, CtrlF8SwitchesTheCaptionOfEachForm)
{
    FormTasti f, g;
    g.setObjectName("GtbAltra");
    g.setWindowTitle("ALTRA");
    int tasto = Qt::Key_F8;
    // The first press shows the object name followed by " !". The next press on the same form
    // brings back its saved title, and each form keeps its own.
    GestisciTastiComuni(tasto, Qt::ControlModifier, &f);
    EXPECT_EQ(f.windowTitle(), "GtbProva !");
    GestisciTastiComuni(tasto, Qt::ControlModifier, &g);
    EXPECT_EQ(g.windowTitle(), "GtbAltra !");
    // Each form gets its own caption back.
    GestisciTastiComuni(tasto, Qt::ControlModifier, &f);
    EXPECT_EQ(f.windowTitle(), "PROVA");
    GestisciTastiComuni(tasto, Qt::ControlModifier, &g);
    EXPECT_EQ(g.windowTitle(), "ALTRA");

    // Without a border: nothing.
    QDialog senza(nullptr, Qt::FramelessWindowHint);
    senza.setWindowTitle("X");
    // A frameless window has no caption to switch, so the key is not handled.
    EXPECT_FALSE(GestisciTastiComuni(tasto, Qt::ControlModifier, &senza));
    EXPECT_EQ(senza.windowTitle(), "X");
}

TEST_F(Tastiera, CtrlF2AsksAndEndsOnlyOnYes)
{
    FormTasti f;
    int tasto = Qt::Key_F2;
    // The recording dialogs answer with the message's default button, which is No, so nothing ends
    // here.
    GestisciTastiComuni(tasto, Qt::ControlModifier, &f);  // the default button: No
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    const Messaggio& m = amb.dialoghi.ultimo();
    EXPECT_EQ(m.testo, "FINE DI Paltor?");
    EXPECT_EQ(m.titolo, "USCITA FORZATA");
    EXPECT_EQ(m.pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(m.icona, Icona::Esclamazione);
    EXPECT_EQ(RispostaPredefinita(m), Risposta::No);

    amb.dialoghi.rispondi({Risposta::Si});
    // With Yes queued the handler ends the process, which in tests appears as a ProcessoTerminato
    // exception.
    EXPECT_THROW(GestisciTastiComuni(tasto, Qt::ControlModifier, &f), ProcessoTerminato);
}

TEST_F(Tastiera, OutsideProgramsAndTheSupportMail)
{
    FormTasti f;
    int tasto = Qt::Key_C;
    // Ctrl+Shift+C starts a calculator. With no setting present, a built-in default program is
    // used.
    EXPECT_TRUE(GestisciTastiComuni(tasto, Qt::ControlModifier | Qt::ShiftModifier, &f));
    EXPECT_EQ(avv.programma, "gnome-calculator");
    // The VARI/CALCOLATRICE setting replaces the default and is split at spaces into a program and
    // its arguments.
    ScriviIni(Proc().FileIni, "VARI", "CALCOLATRICE", "galculator --modo base");
    GestisciTastiComuni(tasto, Qt::ControlModifier | Qt::ShiftModifier, &f);
    EXPECT_EQ(avv.programma, "galculator");
    EXPECT_EQ(avv.argomenti, QStringList({"--modo", "base"}));
    // Ctrl+C alone is left to the control.
    EXPECT_FALSE(GestisciTastiComuni(tasto, Qt::ControlModifier, &f));

    tasto = Qt::Key_F;
    // Ctrl+F opens the root folder and sets the key to 0, so nothing else handles it.
    EXPECT_TRUE(GestisciTastiComuni(tasto, Qt::ControlModifier, &f));
    EXPECT_EQ(tasto, 0);
    EXPECT_EQ(avv.aperti, QStringList({"/"}));

    // Ctrl+0 without a PDF printer: a new mail to the support address.
    avv.aperti.clear();
    tasto = Qt::Key_0;
    // Without PDF printing, Ctrl+0 opens a mailto link with the associated program and leaves
    // Esito at 0.
    EXPECT_TRUE(GestisciTastiComuni(tasto, Qt::ControlModifier, &f));
    EXPECT_EQ(avv.aperti, QStringList({"mailto:assistenza@brelta.example"}));
    EXPECT_EQ(Proc().Esito, 0);
    // ...but not the 0 of the numeric keypad.
    EXPECT_FALSE(GestisciTastiComuni(tasto, Qt::ControlModifier | Qt::KeypadModifier, &f));
    EXPECT_EQ(avv.aperti.size(), 1);

    // With a PDF printer the support request runs with the kind in Esito.
    Proc().PdfAbilitato = true;
    int tipo = -1, esito = -1;
    // The support hook receives the pressed digit as its kind and sees Esito set to that digit
    // during the call. Afterwards Esito is back to 0, and no mail is opened.
    impostaRichiestaAssistenza([&](int t) {
        tipo = t;
        esito = Proc().Esito;
    });
    tasto = Qt::Key_1;
    GestisciTastiComuni(tasto, Qt::ControlModifier, &f);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(esito, 1);
    EXPECT_EQ(Proc().Esito, 0);
    EXPECT_EQ(avv.aperti.size(), 1);
}

TEST_F(Tastiera, EmulatedTabsMoveTheFocusOnceTheHandlerHasReturned)
{
    FormTasti f;
    f.mostra();
    // InviaTab only posts the Tab, so right after the call the focus is still on the first box.
    InviaTab();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
    InviaShiftTab();
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
    // Lower-case {tab} is not a key word, so the focus does not move.
    InviaTasti("{tab}");
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
    // %U presses the USCITA button through its Alt+U accelerator.
    InviaTasti("%U");
    lasciaAgire();
    EXPECT_EQ(f.premutoU, 1);
}

TEST_F(Tastiera, UpDownAndEnterAlongTheTextBoxes)
{
    FormTasti f;
    f.mostra();
    // indice is read as the box the focus is on and is updated to the box the focus lands on.
    int indice = 3;
    f.txt[3]->setFocus();
    f.txt[1]->setEnabled(false);
    f.txt[2]->setEnabled(false);
    int tasto = Qt::Key_Down;
    // From the last, with the first two disabled, Down comes round to the third.
    SpostaFocus(&f, tasto, indice, 3, 1);
    EXPECT_EQ(indice, 3);
    f.txt[1]->setEnabled(true);
    // Once box 1 is enabled, Down from box 3 wraps round to it.
    SpostaFocus(&f, tasto, indice, 3, 1);
    EXPECT_EQ(indice, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
    tasto = Qt::Key_Up;
    // Up from box 1 wraps round to box 3.
    SpostaFocus(&f, tasto, indice, 3, 1);
    EXPECT_EQ(indice, 3);
    f.txt[2]->setEnabled(true);
    f.txt[3]->hide();
    // A hidden box is skipped in the same way as a disabled one.
    SpostaFocus(&f, tasto, indice, 3, 1);
    EXPECT_EQ(indice, 2);
    EXPECT_EQ(tasto, Qt::Key_Up);  // the key is left as it was

    // Return does not step through the boxes by indice. Once events have run, the focus moves on
    // in tab order.
    tasto = Qt::Key_Return;
    SpostaFocus(&f, tasto, indice, 3, 1);
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.abbandona);  // past the hidden third box
}

TEST_F(Tastiera, FullBoxesMoveOnButEmptyOnesStay)
{
    FormTasti f;
    f.txt[1]->setMaxLength(3);
    // AvanzaSeCompleto moves the focus on when the text reaches maxLength. Here it is hooked to
    // textChanged.
    QObject::connect(f.txt[1], &QLineEdit::textChanged, [&] { AvanzaSeCompleto(f.txt[1]); });
    QObject::connect(f.txt[2], &QLineEdit::textChanged, [&] { AvanzaSeCompleto(f.txt[2]); });
    f.mostra();
    digita("ab");
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
    digita("c");
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);

    // A box that becomes empty keeps the focus, whatever its limit.
    f.txt[2]->setText("x");
    f.txt[2]->clear();
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
    f.txt[2]->setText("x");
    // A maxLength of 0 cuts the text down to nothing. The box is then empty and keeps the focus,
    // although its length equals the limit.
    f.txt[2]->setMaxLength(0);
    EXPECT_EQ(f.txt[2]->maxLength(), 0);
    EXPECT_EQ(f.txt[2]->text(), "");
    lasciaAgire();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
}

// A full box moves on exactly once whichever event its screen advances on, and a full box
// the focus comes back to stays: typed with presses and releases as a keyboard sends them.
TEST_F(Tastiera, AFullBoxMovesOnOnceWhateverEventItsScreenAdvancesOn)
{
    // The advance is tied to textChanged, to key releases, or to both, to show that it happens
    // once in each case.
    enum class Evento { Cambio, Rilascio, Entrambi };
    for (Evento evento : {Evento::Cambio, Evento::Rilascio, Evento::Entrambi}) {
        SCOPED_TRACE(int(evento));
        FormTasti f;
        // Calls the advance on every key release of a watched box and still lets the release
        // through.
        struct Rilasci : QObject {
            std::function<void(QLineEdit*)> avanza;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::KeyRelease)
                    avanza(static_cast<QLineEdit*>(o));
                return false;
            }
        } rilasci;
        rilasci.avanza = [](QLineEdit* c) { AvanzaSeCompleto(c); };
        for (int i = 1; i <= 3; ++i) {
            f.txt[i]->setMaxLength(2);
            if (evento != Evento::Rilascio)
                QObject::connect(f.txt[i], &QLineEdit::textChanged, [c = f.txt[i]] { AvanzaSeCompleto(c); });
            if (evento != Evento::Cambio)
                f.txt[i]->installEventFilter(&rilasci);
        }
        // setText cuts to maxLength, so box 3 holds 20. Boxes 2 and 3 are both full before typing
        // starts.
        f.txt[2]->setText("06");
        f.txt[3]->setText("2026");
        f.mostra();
        using pilota::batti;
        // batti sends both a press and a release. In the Entrambi case the second character
        // reaches both hooks, yet the focus must move only one box.
        batti('1', Qt::NoModifier, "1");
        batti('4', Qt::NoModifier, "4");
        EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
        // Back to the full first box and forward again: each key moves one box.
        batti(Qt::Key_Backtab, Qt::ShiftModifier, {});
        EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
        batti(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
        // Typed over, the same text fills the box again and moves on once.
        batti(Qt::Key_Backtab, Qt::ShiftModifier, {});
        f.txt[1]->selectAll();
        batti('1', Qt::NoModifier, "1");
        batti('4', Qt::NoModifier, "4");
        EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
        EXPECT_EQ(f.txt[1]->text(), "14");
        // An emulated Tab's release reaches the box it moved to.
        InviaTab();
        lasciaAgire();
        EXPECT_EQ(QApplication::focusWidget(), f.txt[3]);
    }
}

// A scripted box takes the focus from the window under it and gives it back as a modal box
// does: by the window's activation, so a check run on leaving a box does not run for it.
TEST_F(Tastiera, AScriptedBoxTakesTheFocusAsAModalBoxDoes)
{
    FormTasti f;
    f.mostra();
    ASSERT_TRUE(pilota::attiva(&f));
    f.txt[1]->setFocus();
    struct Motivi : QObject {
        QList<std::pair<QEvent::Type, Qt::FocusReason>> visti;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
                visti.append({e->type(), static_cast<QFocusEvent*>(e)->reason()});
            return false;
        }
    } motivi;
    f.txt[1]->installEventFilter(&motivi);
    // MsgBox goes to the recording dialogs. The box still takes the focus and gives it back
    // through window activation, which the filter sees as ActiveWindowFocusReason.
    MsgBox("GIORNO DELLA GARA 1 ERRATO");
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    using V = std::pair<QEvent::Type, Qt::FocusReason>;
    EXPECT_EQ(motivi.visti, (QList<V>{{QEvent::FocusOut, Qt::ActiveWindowFocusReason},
                                      {QEvent::FocusIn, Qt::ActiveWindowFocusReason}}));
    EXPECT_EQ(QApplication::focusWidget(), f.txt[1]);
}

// The real Yes/No box answers to its buttons' accelerators, typed alone or as Alt+letter.
TEST_F(Tastiera, YesNoBoxesAnswerToTheirAccelerators)
{
    // The recording dialogs are removed so that DialoghiQt shows a real modal box. They are
    // installed again at the end.
    installaDialoghi(nullptr);
    DialoghiQt reali;
    struct Caso {
        int tasto;
        Qt::KeyboardModifiers mod;
        Risposta attesa;
    };
    for (const Caso& c : {Caso{Qt::Key_S, Qt::NoModifier, Risposta::Si}, Caso{Qt::Key_N, Qt::NoModifier, Risposta::No},
                          Caso{Qt::Key_N, Qt::AltModifier, Risposta::No}}) {
        // messaggio blocks while the modal box runs, so the key is sent from a timer that fires
        // during it.
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            if (c.mod == Qt::AltModifier) {
                // PremiAcceleratore presses the box's Alt+letter accelerator.
                PremiAcceleratore(box, QChar(c.tasto));
            } else {
                QKeyEvent giu(QEvent::KeyPress, c.tasto, c.mod, QString(QChar(c.tasto).toLower()));
                QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : box, &giu);
            }
            // Closes the box after two seconds if the key did not answer it, so a failing case
            // ends instead of waiting forever.
            QTimer::singleShot(2000, box, [box] { box->close(); });
        });
        EXPECT_EQ(reali.messaggio(Messaggio{"USCITA FORZATA", "FINE?", Pulsanti::SiNo, Icona::Esclamazione, 2}), c.attesa);
    }
    installaDialoghi(&amb.dialoghi);
}
