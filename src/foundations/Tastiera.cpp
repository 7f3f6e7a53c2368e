/*
 * Keyboard handling shared by the program's forms: a preview of key presses, the common keys, keys
 * the program presses itself, accelerators, focus moves, text selection and per-box character
 * filters. One application-wide event filter sends each key press, once, to the handler registered
 * for the form it falls in; AttivaTastiComuni registers a handler that tries the form's own keys,
 * then the common ones. Emulated keys are parsed from a short notation and delivered later by a
 * zero-delay timer, so they arrive after the handler that pressed them has returned. Line edits
 * carry a property with the text they were full with, kept up to date by one focusChanged
 * connection, so a full box moves the focus on only once. SelezionaTesto stores the box text in
 * Proc().TestoPrimaModifica, which Ctrl+Z puts back.
 */
#include "foundations/Tastiera.h"
#include "foundations/Processi.h"
#include "foundations/Configurazione.h"
#include "foundations/FileCartelle.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QPixmap>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

namespace brelta {

namespace {

// Help hook for F1; when empty, F1 is still taken and does nothing.
std::function<void(QWidget*)> g_aiuto;
// Assistance hook, used only when Proc().PdfAbilitato is set.
std::function<void(int)> g_assistenza;

// The text box a key acts on: a line edit (also inside an editable list) or a text area.
QLineEdit* rigaDi(QWidget* w)
{
    // For a non-editable list lineEdit() is null, so it counts as no text box.
    if (auto* r = qobject_cast<QLineEdit*>(w))
        return r;
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return nullptr;
}

bool eCasellaDiTesto(QWidget* w)
{
    return rigaDi(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
}

void impostaTestoCasella(QWidget* w, const QString& testo)
{
    if (QLineEdit* r = rigaDi(w))
        r->setText(testo);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(testo);
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(testo);
}

// The application's focus widget, when it sits in the form's window; otherwise the form's own last
// focus child.
QWidget* controlloAttivo(QWidget* form)
{
    if (!form)
        return nullptr;
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == form->window())
        return f;
    return form->focusWidget();
}

void avviaCalcolatrice()
{
    // An empty command starts nothing; the program runs with the root folder as its working
    // folder.
    QStringList comando = QProcess::splitCommand(ProgrammaCalcolatrice());
    if (comando.isEmpty())
        return;
    const QString programma = comando.takeFirst();
    avviatore().avviaProgramma(programma, comando, QDir::rootPath());
}

void uscitaForzata()
{
    const Risposta r = MsgBox(QStringLiteral("FINE DI ") + Proc().NomeProgramma + QStringLiteral("?"), Pulsanti::SiNo,
                              Icona::Esclamazione, QStringLiteral("USCITA FORZATA"), 2);
    // Only the Si answer ends the program.
    if (r == Risposta::Si)
        TerminaProgramma();
}

void cambiaDidascalia(QWidget* form)
{
    // Each form keeps the caption it had, so that switching back gives it its own.
    static const char* kSalvata = "brelta_didascaliaSalvata";
    // A title ending in '!' means the caption is switched; the call toggles: "Gara" is saved and
    // becomes NomeForm + " !", and the next call brings "Gara" back.
    const QString attuale = form->windowTitle();
    if (attuale.endsWith(QLatin1Char('!'))) {
        form->setWindowTitle(form->property(kSalvata).toString());
    } else {
        form->setProperty(kSalvata, attuale);
        form->setWindowTitle(NomeForm(form) + QStringLiteral(" !"));
    }
}

void richiestaAssistenza(int tipo)
{
    // Esito holds tipo during the capture and the hook, and is set back to 0 after.
    Proc().Esito = tipo;
    // The capture comes first, so the image is on the clipboard before the mail or the hook opens.
    CatturaSchermo(tipo);
    if (Proc().PdfAbilitato && g_assistenza)
        g_assistenza(tipo);
    else
        avviatore().apriConAssociato(QStringLiteral("mailto:") + IndirizzoAssistenza());
    Proc().Esito = 0;
}

// ---- Key preview ----

class AnteprimaTasti : public QObject {
public:
    static AnteprimaTasti& istanza()
    {
        // QPointer: if the object is deleted along with qApp, the next call makes a new one
        // instead of using a dangling pointer.
        static QPointer<AnteprimaTasti> unica;
        if (!unica) {
            unica = new AnteprimaTasti(qApp);
            // A filter on the application sees every event of every object before that object
            // does.
            qApp->installEventFilter(unica);
        }
        return *unica;
    }

    void registra(QWidget* form, std::function<bool(QKeyEvent*)> gestore)
    {
        // One destroyed connection per form; registering again only replaces the handler. The
        // entry goes with the form, so a new widget at the same address is not taken for it.
        if (!gestori_.contains(form))
            connect(form, &QObject::destroyed, this, [this, form] { gestori_.remove(form); });
        gestori_.insert(form, std::move(gestore));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        QWidget* form = w->window();
        const auto it = gestori_.constFind(form);
        if (it == gestori_.constEnd())
            return false;
        // Only the first delivery: a key that a control ignores travels up to its parents.
        QWidget* fuoco = QApplication::focusWidget();
        // A press first reaches the focus widget; if ignored, Qt sends it up to the parents, each
        // passing this filter again. Only the focus widget, or the form itself when the focus is
        // outside it or absent, counts, so the handler runs once per key.
        const bool prima = w == fuoco || (w == form && (!fuoco || fuoco->window() != form));
        if (!prima)
            return false;
        // Copied: closing the form removes its entry from the hash while the handler runs.
        const auto gestore = it.value();  // the handler may close the form
        return gestore(static_cast<QKeyEvent*>(e));
    }

private:
    using QObject::QObject;
    QHash<QWidget*, std::function<bool(QKeyEvent*)>> gestori_;
};

// ---- Emulated keys ----

QWidget* destinatarioTasti()
{
    // The focus widget, else the active modal widget, else the active window.
    if (QWidget* w = QApplication::focusWidget())
        return w;
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void consegna(const TastoEmulato& t)
{
    // QPointer, because handling the press may delete the target.
    QPointer<QWidget> dest = destinatarioTasti();
    if (!dest)
        return;
    // Alt with an ASCII letter or digit is tried as an accelerator first; with no match it goes on
    // as an ordinary key event.
    if ((t.modificatori & Qt::AltModifier) && t.tasto < 0x80 && QChar(t.tasto).isLetterOrNumber()) {
        if (PremiAcceleratore(dest->window(), QChar(t.tasto)))
            return;
    }
    QKeyEvent giu(QEvent::KeyPress, t.tasto, t.modificatori, t.testo);
    QCoreApplication::sendEvent(dest, &giu);
    // The release goes where the focus is now, as a keyboard's does: a Tab's release reaches
    // the control the Tab moved to, never the box it left.
    QPointer<QWidget> rilascio = QApplication::focusWidget();
    if (!rilascio)
        rilascio = dest;
    if (!rilascio)
        return;
    QKeyEvent su(QEvent::KeyRelease, t.tasto, t.modificatori, t.testo);
    QCoreApplication::sendEvent(rilascio, &su);
}

// A full box moves on once per filling. Each box keeps the text it was full with when it
// moved on or when the focus reached it; while it holds that text it never moves on again,
// so a key release, a change or a focus that comes back to a full box does not push the
// focus further. A call on a box that is not full forgets it.
constexpr const char* kTestoCompleto = "brelta_testoCompleto";

bool completa(const QLineEdit* casella)
{
    // QLineEdit's maxLength defaults to 32767, so a box with no limit set is practically never
    // full. With maxLength 4, "2017" is full.
    return !casella->text().isEmpty() && casella->text().size() == casella->maxLength();
}

void ricordaArrivo(QLineEdit* casella)
{
    // An invalid QVariant clears the remembered text when the box is not full.
    casella->setProperty(kTestoCompleto, completa(casella) ? QVariant(casella->text()) : QVariant());
}

void sorvegliaCaselle()
{
    // Connects once per process; before a QApplication exists it returns without setting the flag,
    // so a later call connects.
    static bool collegato = false;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (collegato || !app)
        return;
    collegato = true;
    // A line edit that gets the focus already full records its text, so AvanzaSeCompleto will not
    // push the focus on from it.
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* ora) {
        if (auto* casella = qobject_cast<QLineEdit*>(ora))
            ricordaArrivo(casella);
    });
}

// ---- Filters on a box ----

class FiltroCasella : public QObject {
public:
    FiltroCasella(QObject* genitore, std::function<int(int&)> filtro) : QObject(genitore), filtro_(std::move(filtro)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // inoltro_ stops the substitute press sent below from being filtered again.
        if (inoltro_ || e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        // Confirm, navigation, escape and delete keys pass untouched.
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        const QString testo = k->text();
        // Keys without text (arrows, function keys) and the DEL character pass untouched.
        if (testo.isEmpty() || testo.at(0).unicode() == 0x7F)
            return false;
        const int originale = testo.at(0).unicode();
        int codice = originale;
        // The filter changes codice in place; its return value is not used.
        filtro_(codice);
        // A code of 0 swallows the key.
        if (codice == 0)
            return true;
        if (codice == originale)
            return false;
        // The filter changed the character: the box receives the new one instead.
        const QChar nuovo(static_cast<char16_t>(codice));
        // Qt letter keys carry uppercase codes, so the key code is the uppercase form; the text is
        // the new character itself.
        QKeyEvent sostituto(QEvent::KeyPress, nuovo.toUpper().unicode(), k->modifiers(), QString(nuovo));
        inoltro_ = true;
        QCoreApplication::sendEvent(o, &sostituto);
        inoltro_ = false;
        return true;
    }

private:
    std::function<int(int&)> filtro_;
    bool inoltro_ = false;
};

class SelezioneSuFuoco : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // Focus that returns with the window's activation or a popup's closing does not select
            // again, so the cursor stays where it was.
            const auto motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                SelezionaTesto(static_cast<QWidget*>(o));
        }
        return false;
    }
};

void seleziona(QWidget* casella)
{
    // At most the first 110 characters are selected.
    constexpr int kMassimo = 110;
    if (QLineEdit* r = rigaDi(casella)) {
        r->setSelection(0, std::min<int>(kMassimo, r->text().size()));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(casella)) {
        QTextCursor c = p->textCursor();
        c.setPosition(0);
        // characterCount counts the closing paragraph mark, hence the minus one: "abc" gives 4, so
        // 0 to 3 is selected.
        c.setPosition(std::min(kMassimo, p->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    } else if (auto* t = qobject_cast<QTextEdit*>(casella)) {
        QTextCursor c = t->textCursor();
        c.setPosition(0);
        c.setPosition(std::min(kMassimo, t->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
}

QString testoCasella(QWidget* casella)
{
    if (QLineEdit* r = rigaDi(casella))
        return r->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(casella))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(casella))
        return t->toPlainText();
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------
// Hooks

void impostaMostraAiuto(std::function<void(QWidget*)> mostra) { g_aiuto = std::move(mostra); }
void impostaRichiestaAssistenza(std::function<void(int)> richiesta) { g_assistenza = std::move(richiesta); }

namespace {
QPixmap& ultimaCattura()
{
    // The last capture, returned by UltimaCattura.
    static QPixmap p;
    return p;
}
} // namespace

void CatturaSchermo(int quale)
{
    QPixmap immagine;
    // Type 0 takes the whole primary screen; any other type, or a grab that fails, takes the
    // active window.
    if (quale == 0)
        if (QScreen* s = QGuiApplication::primaryScreen())
            immagine = s->grabWindow(0);
    if (immagine.isNull())
        if (QWidget* w = QApplication::activeWindow())
            immagine = w->grab();
    // Replaced even by a null image; the clipboard changes only for a real one.
    ultimaCattura() = immagine;
    if (!immagine.isNull())
        QGuiApplication::clipboard()->setPixmap(immagine);
}

QPixmap UltimaCattura() { return ultimaCattura(); }

QString ProgrammaCalcolatrice()
{
    // The setting, else the first installed of the default calculators, else gnome-calculator.
    const QString v = LeggiValore(Impostazioni::VariCalcolatrice);
    if (!v.isEmpty())
        return v;
    const QString installata = PrimoProgrammaInstallato(CalcolatriciPredefinite());
    return installata.isEmpty() ? QStringLiteral("gnome-calculator") : installata;
}

QString IndirizzoAssistenza()
{
    const QString v = LeggiValore(Impostazioni::EmailAssistenza);
    // The setting, else the built-in address.
    return v.isEmpty() ? QString::fromLatin1(kIndirizzoAssistenza) : v;
}

// ---------------------------------------------------------------------------------
// The common keys

bool GestisciTastiComuni(int& tasto, Qt::KeyboardModifiers stato, QWidget* form, const QString& tastiF2)
{
    const bool ctrl = stato & Qt::ControlModifier;
    const bool shift = stato & Qt::ShiftModifier;

    // F1 is taken even when no help hook is set.
    if (tasto == Qt::Key_F1) {
        if (g_aiuto)
            g_aiuto(form);
        return true;
    }
    // Checked before Ctrl+F and Ctrl+Z; Ctrl+C without Shift is left to the box.
    if (tasto == Qt::Key_C && ctrl && shift) {
        avviaCalcolatrice();
        return true;
    }
    if (tasto == Qt::Key_F && ctrl) {
        // tasto set to 0 tells a caller holding the int that the key is spent.
        tasto = 0;
        ApriRicercaWindows(QDir::rootPath());
        return true;
    }
    if (tasto == Qt::Key_Z && ctrl) {
        // Ctrl+Z is taken only on a text box; elsewhere it falls through to the remaining checks
        // and is left alone.
        QWidget* attivo = controlloAttivo(form);
        if (eCasellaDiTesto(attivo)) {
            tasto = 0;
            impostaTestoCasella(attivo, Proc().TestoPrimaModifica);
            return true;
        }
    }
    // Ctrl+F2 must be tested before plain F2, which would take it otherwise.
    if (tasto == Qt::Key_F2 && ctrl) {
        uscitaForzata();
        return true;
    }
    if (tasto == Qt::Key_Escape) {
        // Escape presses Alt+A, which consegna tries as an accelerator first.
        InviaTasti(QStringLiteral("%A"));
        return true;
    }
    if (tasto == Qt::Key_F2) {
        InviaTasti(tastiF2);
        return true;
    }
    // Frameless windows have no caption to switch.
    if (tasto == Qt::Key_F8 && ctrl && form && !(form->windowFlags() & Qt::FramelessWindowHint)) {
        cambiaDidascalia(form);
        return true;
    }
    // The number keys of the keypad are left alone.
    if ((tasto == Qt::Key_0 || tasto == Qt::Key_1) && ctrl && !(stato & Qt::KeypadModifier)) {
        richiestaAssistenza(tasto == Qt::Key_0 ? 0 : 1);
        return true;
    }
    return false;
}

bool GestisciTastiComuni(QWidget* form, QKeyEvent* evento, const QString& tastiF2)
{
    if (!evento)
        return false;
    int tasto = evento->key();
    // The event is accepted only when a common key acted.
    const bool agito = GestisciTastiComuni(tasto, evento->modifiers(), form, tastiF2);
    if (agito)
        evento->accept();
    return agito;
}

void AttivaAnteprimaTasti(QWidget* form, std::function<bool(QKeyEvent*)> gestore)
{
    // A null form or an empty handler registers nothing.
    if (!form || !gestore)
        return;
    AnteprimaTasti::istanza().registra(form, std::move(gestore));
}

void AttivaTastiComuni(QWidget* form, const QString& tastiF2, std::function<bool(QKeyEvent*)> tastiPropri)
{
    sorvegliaCaselle();
    // The form's own keys win; the common keys are tried only when they return false.
    AttivaAnteprimaTasti(form, [form, tastiF2, tastiPropri = std::move(tastiPropri)](QKeyEvent* e) {
        if (tastiPropri && tastiPropri(e))
            return true;
        return GestisciTastiComuni(form, e, tastiF2);
    });
}

// ---------------------------------------------------------------------------------
// Keys the program presses

std::optional<TastoEmulato> InterpretaTasti(const QString& tasti, int& modificatore)
{
    // Notation: a leading '+' sets modificatore to 16 (Shift), "{WORD}" names a key, "%x" sets 18
    // (Alt) and uses the last character, anything else uses its first character. modificatore is
    // in and out, so a value left by a call carries into the next when the caller reuses it.
    QString t = tasti;
    if (t.startsWith(QLatin1Char('+'))) {
        modificatore = 16;
        t.remove(0, 1);
    }
    TastoEmulato r;
    if (t.startsWith(QLatin1Char('{'))) {
        static const QHash<QString, std::pair<int, QString>> parole = {
            {QStringLiteral("{TAB}"), {Qt::Key_Tab, QStringLiteral("\t")}},
            {QStringLiteral("{HOME}"), {Qt::Key_Home, {}}},
            {QStringLiteral("{END}"), {Qt::Key_End, {}}},
            {QStringLiteral("{UP}"), {Qt::Key_Up, {}}},
            {QStringLiteral("{RIGHT}"), {Qt::Key_Right, {}}},
            {QStringLiteral("{DOWN}"), {Qt::Key_Down, {}}},
            {QStringLiteral("{LEFT}"), {Qt::Key_Left, {}}},
            {QStringLiteral("{PGUP}"), {Qt::Key_PageUp, {}}},
            {QStringLiteral("{PGDN}"), {Qt::Key_PageDown, {}}},
        };
        // The remainder must match a word exactly and in upper case: "{tab}" gives nullopt.
        const auto it = parole.constFind(t);
        if (it == parole.constEnd())
            return std::nullopt;
        r.tasto = it->first;
        r.testo = it->second;
    } else if (t.startsWith(QLatin1Char('%'))) {
        modificatore = 18;
        if (t.size() < 2)
            return std::nullopt;
        // "%A" gives Key_A with Alt; a lone "%" gives nullopt.
        r.tasto = t.back().toUpper().unicode();
    } else {
        if (t.isEmpty())
            return std::nullopt;
        const QChar c = t.front();
        // Only the first character counts. "a" gives Key_A with text "a"; "+a" gives Key_A with
        // text "A".
        r.tasto = c.toUpper().unicode();
        r.testo = modificatore == 16 ? QString(c.toUpper()) : QString(c.toLower());
    }
    if (modificatore == 16) {
        r.modificatori = Qt::ShiftModifier;
        // Shift+Tab is sent as Backtab without text, as a keyboard reports it.
        if (r.tasto == Qt::Key_Tab) {
            r.tasto = Qt::Key_Backtab;
            r.testo.clear();
        }
    } else if (modificatore == 18) {
        r.modificatori = Qt::AltModifier;
        // Alt keys carry no text, so a box does not insert the letter.
        r.testo.clear();
    }
    return r;
}

void InviaTasti(const QString& tasti, int& modificatore)
{
    const auto t = InterpretaTasti(tasti, modificatore);
    // Unknown notation is ignored.
    if (!t)
        return;
    // After the handler that presses them has returned, in the order pressed.
    QTimer::singleShot(0, qApp, [t = *t] { consegna(t); });
}

void InviaTasti(const QString& tasti)
{
    int modificatore = 0;
    InviaTasti(tasti, modificatore);
}

void InviaTab() { InviaTasti(QStringLiteral("{TAB}")); }
void InviaShiftTab() { InviaTasti(QStringLiteral("+{TAB}")); }

bool PremiAcceleratore(QWidget* finestra, QChar lettera)
{
    if (!finestra)
        return false;
    // Searched in order: actions, shortcuts, buttons, label buddies, tab bars, menu bar; the first
    // match acts.
    const QKeySequence seq(QKeyCombination(Qt::AltModifier, Qt::Key(lettera.toUpper().unicode())));
    // mnemonic reads the letter after '&': "&Salva" gives Alt+S.
    auto porta = [&](const QString& testo) { return QKeySequence::mnemonic(testo) == seq; };
    auto attivo = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };

    QList<QAction*> azioni = finestra->actions();
    azioni += finestra->findChildren<QAction*>();
    for (QAction* a : std::as_const(azioni)) {
        if (a->isEnabled() && a->shortcuts().contains(seq)) {
            a->trigger();
            return true;
        }
    }
    for (QShortcut* s : finestra->findChildren<QShortcut*>()) {
        if (s->isEnabled() && s->keys().contains(seq)) {
            Q_EMIT s->activated();
            return true;
        }
    }
    for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
        if (attivo(b) && porta(b->text())) {
            // The button gets the focus before the click, as with a real accelerator.
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
            return true;
        }
    }
    for (QLabel* l : finestra->findChildren<QLabel*>()) {
        if (attivo(l) && l->buddy() && porta(l->text())) {
            l->buddy()->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    for (QTabBar* t : finestra->findChildren<QTabBar*>()) {
        if (!attivo(t))
            continue;
        for (int i = 0; i < t->count(); ++i) {
            if (t->isTabEnabled(i) && porta(t->tabText(i))) {
                t->setCurrentIndex(i);
                return true;
            }
        }
    }
    for (QMenuBar* m : finestra->findChildren<QMenuBar*>()) {
        if (!attivo(m))
            continue;
        for (QAction* a : m->actions()) {
            if (a->isVisible() && a->isEnabled() && porta(a->text())) {
                // Making the action active opens its menu.
                m->setActiveAction(a);
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Focus

void SpostaFocus(const std::function<QWidget*(int)>& casella, int& tasto, int& indice, int ultimo, int primo)
{
    // Return and Enter act as Tab, whatever the indices.
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        InviaTab();
        return;
    }
    // Only Up and Down move; an empty range does nothing.
    if ((tasto != Qt::Key_Up && tasto != Qt::Key_Down) || ultimo < primo)
        return;
    const bool su = tasto == Qt::Key_Up;
    // Wraps round: with primo 1, ultimo 3 and indice 3, Down tries 1, then 2, then 3 itself last.
    int i = indice;
    // One full turn at most.
    for (int passo = 0; passo <= ultimo - primo; ++passo) {
        if (su)
            i = i <= primo ? ultimo : i - 1;
        else
            i = i >= ultimo ? primo : i + 1;
        QWidget* w = casella(i);
        // Hidden or disabled boxes are skipped; when none qualifies, indice and the focus stay.
        if (w && w->isVisibleTo(w->window()) && w->isEnabled()) {
            indice = i;
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void SpostaFocus(QWidget* form, int& tasto, int& indice, int ultimo, int primo)
{
    if (!form)
        return;
    // Boxes are found by object name, "Txt" plus the index: Txt5.
    SpostaFocus([form](int i) { return form->findChild<QWidget*>(QStringLiteral("Txt") + QString::number(i)); },
                tasto, indice, ultimo, primo);
}

void AvanzaSeCompleto(QLineEdit* casella)
{
    if (!casella)
        return;
    sorvegliaCaselle();
    // A box with no text is never full: an empty box must not lose the focus.
    if (!completa(casella)) {
        // An edited box that is no longer full may move on again once refilled.
        casella->setProperty(kTestoCompleto, QVariant());
        return;
    }
    const QVariant gia = casella->property(kTestoCompleto);
    // Same full text as remembered: it has moved on already.
    if (gia.isValid() && gia.toString() == casella->text())
        return;
    casella->setProperty(kTestoCompleto, casella->text());
    // The Tab leaves this box only: when the focus has gone elsewhere meanwhile (a message
    // box, a click) it is not pressed.
    int modificatore = 0;
    // "{TAB}" is in the word table, so tab always holds a value.
    const auto tab = InterpretaTasti(QStringLiteral("{TAB}"), modificatore);
    QPointer<QLineEdit> da = casella;
    // Deferred until the current key has been handled; pressed only if the focus is still on this
    // box.
    QTimer::singleShot(0, qApp, [da, t = *tab] {
        if (da && QApplication::focusWidget() == da)
            consegna(t);
    });
}

void SelezionaTesto(QWidget* casella)
{
    if (!casella)
        return;
    seleziona(casella);
    // A mouse click that gave the focus moves the cursor after this; select once more when
    // it has been handled.
    QTimer::singleShot(0, casella, [casella] {
        if (casella->hasFocus())
            seleziona(casella);
    });
    // Trimmed; Ctrl+Z in GestisciTastiComuni puts this text back.
    Proc().TestoPrimaModifica = testoCasella(casella).trimmed();
}

void AttivaSelezioneTesto(QWidget* casella)
{
    sorvegliaCaselle();
    if (!casella)
        return;
    // The filter is a child of the box and is deleted with it.
    casella->installEventFilter(new SelezioneSuFuoco(casella));
}

// ---------------------------------------------------------------------------------
// Character filters

namespace {
// Digits and the four listed control codes pass.
bool controlloOCifra(int c) { return c == 8 || c == 3 || c == 18 || c == 22 || (c >= '0' && c <= '9'); }
} // namespace

int FiltraCifre(int& codice)
{
    if (!controlloOCifra(codice))
        codice = 0;
    return codice;
}

int FiltraData(int& codice)
{
    if (codice != '/' && !controlloOCifra(codice))
        codice = 0;
    return codice;
}

QChar SeparatoreDecimale()
{
    // Whatever TestoNumero writes for 0.5 decides: "0.5" gives '.', anything else ','.
    return TestoNumero(0.5) == QLatin1String("0.5") ? QLatin1Char('.') : QLatin1Char(',');
}

int FiltraDecimali(int& codice)
{
    const int separatore = SeparatoreDecimale().unicode();
    // Either '.' or ',' typed becomes the separator: with ',' as separator a typed '.' is sent on
    // as ','.
    if (codice == '.' || codice == ',')
        codice = separatore;
    if (codice != '-' && codice != separatore && !controlloOCifra(codice))
        codice = 0;
    return codice;
}

int FiltraMaiuscole(int& codice)
{
    // ASCII lowercase only: 'a' (97) becomes 'A' (65); accented letters stay.
    if (codice >= 'a' && codice <= 'z')
        codice -= 32;
    return codice;
}

std::function<int(int&)> FunzioneFiltro(FiltroTasti tipo)
{
    switch (tipo) {
    case FiltroTasti::Cifre: return FiltraCifre;
    case FiltroTasti::Data: return FiltraData;
    case FiltroTasti::Decimali: return FiltraDecimali;
    case FiltroTasti::Maiuscole: return FiltraMaiuscole;
    }
    // A value outside the enum falls back to uppercase.
    return FiltraMaiuscole;
}

void InstallaFiltroTasti(QWidget* casella, std::function<int(int&)> filtro)
{
    sorvegliaCaselle();
    if (!casella || !filtro)
        return;
    // The filter is a child of the box, so it is deleted with it.
    casella->installEventFilter(new FiltroCasella(casella, std::move(filtro)));
}

void InstallaFiltroTasti(QWidget* casella, FiltroTasti tipo) { InstallaFiltroTasti(casella, FunzioneFiltro(tipo)); }

} // namespace brelta
