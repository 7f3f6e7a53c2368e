/*
 * Provides the password dialogs: ImpostaCarattereMaschera sets the character a masked box shows,
 * FinestraPassword lays out three masked boxes with a confirm and an abandon button and moves the
 * focus through them, and GesPasWd drives it with a FlussoPasswordGenerale that decides what each
 * answer does. In request mode only the first box is visible and leaving it runs the check;
 * otherwise the check runs on confirm. Each EsitoPassword closes the dialog, ends the program or
 * keeps it open with chosen boxes cleared. ChiediPassword sets Proc().Esito to pick the mode, runs
 * GesPasWd and ends the process at once when told to.
 */
#include "shell/moduli/GesPasWd.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>

namespace brelta {

namespace {

// Returns its own character for the password-character hint and defers every other hint to the
// base style.
class StileMaschera : public QProxyStyle {
public:
    explicit StileMaschera(QChar carattere) : carattere_(carattere) {}
    int styleHint(StyleHint hint, const QStyleOption* opzione, const QWidget* widget,
                  QStyleHintReturn* ritorno) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return carattere_.unicode();
        return QProxyStyle::styleHint(hint, opzione, widget, ritorno);
    }

private:
    QChar carattere_;
};

// Focus moves made by the user or by the dialog itself, as opposed to another window
// coming up or going away.
bool spostamentoNelDialogo(Qt::FocusReason r)
{
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason
           || r == Qt::ShortcutFocusReason || r == Qt::OtherFocusReason;
}

// The window's outer sizes less its caption.
constexpr int kBarraTitolo = 23;
constexpr int kLarghezza = 223;                        // 3345 twips
// setFixedSize works on the area under the caption, so 23 comes off each designed height: 183 for
// the full window, 70 for the request.
constexpr int kAltezza = 206 - kBarraTitolo;           // 3090 twips
constexpr int kAltezzaRichiesta = 93 - kBarraTitolo;   // 1400 twips

// The captions the dialogs show in their title bar: the request, the first setting, the change.
const char* const kTitoli[] = {"RICHIESTA DELLA PASSWORD", "PRIMA IMPOSTAZIONE PASSWORD", "MODIFICA DELLA PASSWORD"};
// Indexes into kTitoli, in its order.
enum { kTitoloRichiesta, kTitoloPrimaImpostazione, kTitoloModifica };

// The width the longest caption needs in the title bar, in the window manager's bold font,
// with room for the bar's icon and buttons; never narrower than the designed width.
int larghezzaPerTitoli()
{
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const QFontMetrics metriche(grassetto);
    int titolo = 0;
    for (const char* t : kTitoli)
        titolo = std::max(titolo, metriche.horizontalAdvance(QString::fromLatin1(t)));
    // Room for three caption buttons, each the font height plus 8, and 8 more. Example: a caption
    // 200 wide with height 16 needs 200 + 3 × 24 + 8 = 280, wider than 223.
    return std::max(kLarghezza, titolo + 3 * (metriche.height() + 8) + 8);
}

} // namespace

void ImpostaCarattereMaschera(QLineEdit* casella, QChar carattere)
{
    // QWidget::setStyle does not take ownership, so the style is parented to the box and is
    // deleted with it.
    auto* stile = new StileMaschera(carattere);
    stile->setParent(casella);
    casella->setStyle(stile);
    casella->setEchoMode(QLineEdit::Password);
}

// ---- FinestraPassword ----

FinestraPassword::FinestraPassword(QWidget* parent, bool confermaASinistra) : Modulo(parent)
{
    // Fixed, no close box; centred once shown (showEvent), with keys of its own.
    VestiModulo(this, {.finestra = TipoFinestra::DialogoSenzaChiusura, .posizione = ModoPosizione::Nessuna,
                       .tasti = TastiComuni::No});
    // Every frame, box and button position below is computed from this width.
    larghezza_ = larghezzaPerTitoli();
    setFixedSize(larghezza_, kAltezza);

    static const char* const titoli[3] = {"PassWord", "Nuova  PassWord", "Riperi  nuova  PassWord"};
    const QFont carattere = CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75, true);
    for (int i = 0; i < 3; ++i) {
        frame_[i] = new QGroupBox(QString::fromLatin1(titoli[i]), this);
        frame_[i]->setObjectName(QStringLiteral("Frame1%1").arg(i));
        ColoraTesto(frame_[i], 0x000080);
        // Frames stack at y 4, 52 and 100, each 44 high.
        frame_[i]->setGeometry(8, 4 + i * 48, larghezza_ - 16, 44);
        casella_[i] = new QLineEdit(frame_[i]);
        casella_[i]->setObjectName(QStringLiteral("txtPasswd%1").arg(i));
        casella_[i]->setMaxLength(12);
        casella_[i]->setFont(carattere);
        ImpostaCarattereMaschera(casella_[i], QLatin1Char('&'));
        casella_[i]->setGeometry(8, 17, larghezza_ - 32, 22);
        casella_[i]->installEventFilter(this);
    }

    // Shown by the request mode only, below the part of the window that shows then.
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    // In request mode the lower frames and both buttons are hidden, so Enter or Tab takes the
    // focus from box 0 to text1_, which makes box 0 lose the focus and run the check.
    text1_->setGeometry(larghezza_ / 2 - 7, 152, 13, 19);
    text1_->installEventFilter(this);
    text1_->hide();

    pulsante_[1] = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("Command21"));
    pulsante_[0] = PulsanteStandard(this, Pulsante::Abbandona, QStringLiteral("Command20"));
    // confermaASinistra puts confirm on the left; the tab order follows the screen order.
    QPushButton* sinistra = confermaASinistra ? pulsante_[1] : pulsante_[0];
    QPushButton* destra = confermaASinistra ? pulsante_[0] : pulsante_[1];
    sinistra->setGeometry(8, 150, 92, 28);
    destra->setGeometry(larghezza_ - 100, 150, 92, 28);
    for (QPushButton* b : pulsante_)
        b->installEventFilter(this);
    connect(pulsante_[1], &QPushButton::clicked, this, [this] { conferma(); });
    connect(pulsante_[0], &QPushButton::clicked, this, [this] { abbandona(); });

    setTabOrder(casella_[0], casella_[1]);
    setTabOrder(casella_[1], casella_[2]);
    setTabOrder(casella_[2], text1_);
    setTabOrder(text1_, sinistra);
    setTabOrder(sinistra, destra);
}

void FinestraPassword::mostraSoloRichiesta()
{
    frame_[0]->setTitle(QStringLiteral("PassWord"));
    frame_[1]->hide();
    frame_[2]->hide();
    pulsante_[0]->hide();
    pulsante_[1]->hide();
    text1_->show();
    // Only 70 pixels under the caption remain, so text1_ at y 152 lies outside the visible window.
    setFixedSize(larghezza_, kAltezzaRichiesta);
    setWindowTitle(QString::fromLatin1(kTitoli[kTitoloRichiesta]));
}

void FinestraPassword::preparaModo(bool richiesta, bool primaImpostazione)
{
    if (richiesta) {
        mostraSoloRichiesta();
    } else if (primaImpostazione) {
        // No old password is asked, so frame 0 hides and showEvent starts the focus at box 1.
        frame_[0]->hide();
        setWindowTitle(QString::fromLatin1(kTitoli[kTitoloPrimaImpostazione]));
    } else {
        frame_[0]->setTitle(QStringLiteral("Vecchia  PassWord"));
        setWindowTitle(QString::fromLatin1(kTitoli[kTitoloModifica]));
    }
}

void FinestraPassword::showEvent(QShowEvent* evento)
{
    Modulo::showEvent(evento);
    CentraForm(this);
    // ActiveWindowFocusReason is not a move in the dialog, so this focus does not trigger the
    // emptying in eventFilter.
    casella_[frame_[0]->isHidden() ? 1 : 0]->setFocus(Qt::ActiveWindowFocusReason);
}

void FinestraPassword::restaAperta(int campoFocus, bool svuotaNuove)
{
    if (svuotaNuove) {
        casella_[1]->clear();
        casella_[2]->clear();
    }
    // Example: campoFocus 1 with svuotaNuove gives boxes 1 and 2 empty and the focus in box 1.
    QLineEdit* c = casella_[campoFocus];
    c->clear();
    c->setFocus(Qt::OtherFocusReason);
}

bool FinestraPassword::eventFilter(QObject* oggetto, QEvent* evento)
{
    const bool casellaPassword = oggetto == casella_[0] || oggetto == casella_[1] || oggetto == casella_[2];
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
        // Enter moves on from a password box in any case, and from any filtered widget when
        // invioOvunque() is true; returning true keeps it from the widget.
        if (invio && (invioOvunque() || casellaPassword)) {
            focusNextPrevChild(true);
            return true;
        }
        // Arrows move between password boxes only when Enter does not already move everywhere.
        if (!invioOvunque() && casellaPassword && (tasto == Qt::Key_Down || tasto == Qt::Key_Up)) {
            focusNextPrevChild(tasto == Qt::Key_Down);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Every password box starts empty when it gets the focus.
        if (casellaPassword && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason()))
            static_cast<QLineEdit*>(oggetto)->clear();
        break;
    case QEvent::FocusOut:
        if (oggetto == casella_[0] && spostamentoNelDialogo(static_cast<QFocusEvent*>(evento)->reason())) {
            // The check runs once the focus has settled, outside the focus change.
            const QString testo = casella_[0]->text();
            QTimer::singleShot(0, this, [this, testo] {
                if (isVisible())
                    casellaZeroLasciata(testo);
            });
        }
        break;
    default:
        break;
    }
    return Modulo::eventFilter(oggetto, evento);
}

// ---- GesPasWd ----

GesPasWd::GesPasWd(QWidget* parent)
    : FinestraPassword(parent, false),
      flusso_(Proc().Esito > 0 ? FlussoPasswordGenerale::Modo::Richiesta : FlussoPasswordGenerale::Modo::Modifica)
{
    setObjectName(QStringLiteral("GesPasWd"));
    // Esito above 0 selects request mode; ChiediPassword sets 1 for its mode 0.
    preparaModo(modoRichiesta(), flusso_.primaImpostazione());
}

void GesPasWd::casellaZeroLasciata(const QString& testo)
{
    // Only request mode checks on leaving box 0; the other modes check on confirm.
    if (modoRichiesta())
        esegui(flusso_.richiesta(testo));
}

void GesPasWd::conferma()
{
    // Confirm does nothing in request mode, where its button is hidden.
    if (!modoRichiesta())
        esegui(flusso_.conferma(casella(0)->text(), casella(1)->text(), casella(2)->text()));
}

void GesPasWd::abbandona() { reject(); }

void GesPasWd::reject()
{
    // The request has no way out but the right password.
    if (modoRichiesta())
        termina_ = true;
    // Escape or closing in request mode marks the program to end; the other modes just cancel.
    QDialog::reject();
}

void GesPasWd::esegui(EsitoPassword esito)
{
    switch (esito) {
    case EsitoPassword::Chiudi:
        accept();
        break;
    case EsitoPassword::Termina:
        termina_ = true;
        // Calls QDialog::reject directly, past the override above.
        QDialog::reject();
        break;
    case EsitoPassword::Resta:
        // The flow says which box takes the focus and whether the two new boxes are emptied.
        restaAperta(flusso_.campoFocus(), flusso_.svuotaNuove());
        break;
    }
}

// ---- ChiediPassword ----

void ChiediPassword(int modo, QWidget* proprietario)
{
    // Mode 0 is the request and runs only when PasswordGeneraleDaChiedere says so; any other mode
    // opens the change dialog.
    if (modo == 0 && !PasswordGeneraleDaChiedere())
        return;
    // Esito carries the mode to the GesPasWd constructor and is reset to 0 afterwards.
    Proc().Esito = modo == 0 ? 1 : 0;
    bool termina = false;
    {
        // Scoped so the dialog is destroyed before the process may end.
        GesPasWd dialogo(proprietario);
        dialogo.exec();
        termina = dialogo.terminaProgramma();
    }
    Proc().Esito = 0;
    // Immediate: nothing of the orderly end runs.
    if (termina)
        FineProcesso(1);
}

} // namespace brelta
