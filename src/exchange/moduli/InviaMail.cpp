/*
 * Builds the mail window and runs one send. Form_Load resets the outcome and shows the text box
 * and buttons only in free-text mode, and showEvent queues the automatic send. InviaMessaggio
 * builds the sender's command line from IngressiMail(), starts the sender, waits for it with
 * events running and turns its exit status into Proc().Esito and RisultatiMail().pgMotivo.
 * inviato_ allows at most one send per window, and inInvio_ blocks reject and the close box for
 * the whole send. The wait limit and the last sender's id are function statics shared by all
 * windows.
 */
#include "exchange/moduli/InviaMail.h"
#include "exchange/LimitiSendEmail.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Processi.h"
#include "foundations/Servizi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace brelta {

namespace {

constexpr qint64 kColoreSfondo = 0xC0FFFF;
constexpr qint64 kColoreMessaggi = 0x800000;
constexpr int kLarghezzaMinima = 5800;  // twips
constexpr int kAltezzaMinima = 3000;
constexpr int kAltezzaBarra = 500;
// Past the sender's own limits the window still waits this long before it ends the sender.
constexpr std::chrono::milliseconds kMargineAttesa(30000);

// A function-local static, so a limit set through impostaLimiteAttesa holds for every later
// window; zero means no override.
std::chrono::milliseconds& limiteAttesa()
{
    static std::chrono::milliseconds l{0};
    return l;
}

// A positive override wins; otherwise the limit is the sender's own limit in seconds plus the 30 s
// margin, e.g. 60 s would give 90000 ms.
std::chrono::milliseconds limiteInUso()
{
    if (limiteAttesa().count() > 0)
        return limiteAttesa();
    return std::chrono::seconds(kSecondiInvioSendEmail) + kMargineAttesa;
}

// Set to 0 at each send before the start, so pidInvio reads 0 when a send stopped before it
// started a sender.
qint64& ultimoPid()
{
    static qint64 pid = 0;
    return pid;
}

// Word wrap lets a long file name or note spread over several lines instead of being cut.
QLabel* rigaMessaggi(QWidget* padre, const QString& nome)
{
    auto* l = Etichetta(padre, nome, QString(),
                        {.coloreTesto = kColoreMessaggi,
                         .carattere = QStringLiteral("MS Sans Serif"),
                         .grassetto = true,
                         .allineamento = Qt::AlignCenter});
    l->setWordWrap(true);
    return l;
}

} // namespace

IngressiInviaMail& IngressiMail() { return ProprietaModulo<IngressiInviaMail>(); }
RisultatiInviaMail& RisultatiMail() { return ProprietaModulo<RisultatiInviaMail>(); }

// With no owner it falls back to the active window; the dialog's own result is ignored, and the
// caller reads the outcome from the shared Esito.
int MostraInviaMail(QWidget* proprietario)
{
    InviaMail finestra(proprietario ? proprietario : QApplication::activeWindow());
    finestra.exec();
    return Proc().Esito;
}

qint64 InviaMail::pidInvio() { return ultimoPid(); }
void InviaMail::impostaLimiteAttesa(std::chrono::milliseconds limite) { limiteAttesa() = limite; }

// Sizes are given in twips and turned into pixels. The exit button goes through reject, so it
// follows the same no-close rule during a send.
InviaMail::InviaMail(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("InviaMail"),
                       .titolo = QStringLiteral("INVIO MODULI"),
                       .finestra = TipoFinestra::RidimensionabileSenzaMinMax});
    setAutoFillBackground(true);
    ColoraSfondo(this, kColoreSfondo);
    lbMess_ = rigaMessaggi(this, QStringLiteral("lbMess"));
    lbNote_ = rigaMessaggi(this, QStringLiteral("lbNote"));
    Text1_ = new QPlainTextEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1_->setTabChangesFocus(true);
    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAutoFillBackground(true);
    ColoraSfondo(Picture1_, kColoreSfondo);
    Command1_[1] = PulsanteColorato(Picture1_, QStringLiteral("Command11"), QStringLiteral("&INVIA"), 0xC8D8C8);
    Command1_[0] = PulsanteStandard(Picture1_, Pulsante::Uscita, QStringLiteral("Command10"));
    connect(Command1_[1], &QPushButton::clicked, this, [this] { InviaMessaggio(); });
    connect(Command1_[0], &QPushButton::clicked, this, [this] { reject(); });
    setMinimumSize(PixelDaTwips(kLarghezzaMinima), PixelDaTwips(kAltezzaMinima));
    resize(PixelDaTwips(6600), PixelDaTwips(3600));
}

void InviaMail::Form_Load()
{
    const IngressiInviaMail& in = IngressiMail();
    // Esito starts as cancelled, so leaving without a send reports InvioAnnullato.
    Proc().Esito = InvioAnnullato;
    RisultatiMail().pgMotivo.clear();
    inviato_ = false;
    lbMess_->clear();
    Picture1_->setVisible(true);
    Text1_->setVisible(false);
    setWindowTitle(QStringLiteral("INVIO FILE  ") + in.plMailFile);
    // In automatic mode the text box and both buttons stay hidden, so the user cannot leave before
    // the send starts.
    Text1_->setVisible(in.plFreeText);
    Command1_[0]->setVisible(in.plFreeText);
    Command1_[1]->setVisible(in.plFreeText);
    if (in.plFreeText) {
        lbMess_->setText(QStringLiteral("RICHIESTA DI ASSISTENZA A MARVO sas"));
        lbMess_->repaint();
        Text1_->setFocus();
    }
}

void InviaMail::showEvent(QShowEvent* evento)
{
    Modulo::showEvent(evento);
    // The automatic mode sends once the window is up (its activation), then closes.
    if (!IngressiMail().plFreeText && !inviato_)
        QTimer::singleShot(0, this, [this] {
            if (!inviato_)
                InviaMessaggio();
        });
}

void InviaMail::InviaMessaggio()
{
    // inviato_ is set before any work, so a second click or a queued timer cannot start a second
    // sender.
    if (inviato_)
        return;
    inviato_ = true;
    inInvio_ = true;
    const IngressiInviaMail& in = IngressiMail();
    const QString testoLibero = Text1_->toPlainText();

    Command1_[0]->setVisible(false);
    Command1_[1]->setVisible(false);
    Text1_->setEnabled(false);
    ImpostaInPrimoPiano(this, true);

    const RigaComandoMail riga = RigaComandoInvio(in, testoLibero, Proc().CartellaProgramma,
                                                  PercorsoLogMail(Proc().CartellaTemp, Adesso()),
                                                  LeggiImpostazione(Impostazioni::EmailCertificati));
    ultimoPid() = 0;
    QString& motivo = RisultatiMail().pgMotivo;
    // If the sender program is missing, the send ends at once with its own outcome, before any
    // progress message is shown.
    if (!QFileInfo(riga.programma).isFile()) {
        Proc().Esito = InvioProgrammaMancante;
        motivo = QStringLiteral("non esiste il programma di invio della posta ") + riga.programma;
        chiudi();
        return;
    }
    lbMess_->setText(QStringLiteral("INVIO del file ") + QFileInfo(PercorsoAllegato(in.plMailFile)).fileName()
                     + QStringLiteral("  in corso ..."));
    lbNote_->setText(in.plNote);
    lbMess_->repaint();
    lbNote_->repaint();

    // No server, or no sender: nothing to start (the program has no sender of its own).
    if (!riga.avviabile) {
        Proc().Esito = InvioFallito;
        // An empty plSMTPServer blames the server; otherwise the reason blames the sender address.
        motivo = QString::fromLatin1(ValoreVuoto(in.plSMTPServer) ? MotivoMancaServer : MotivoMancaMittente);
        chiudi();
        return;
    }
    const qint64 pid = avviatore().avviaConIngresso(riga.programma, riga.argomenti, riga.ingresso);
    ultimoPid() = pid;
    // A zero id means the sender could not be started.
    if (pid == 0) {
        Proc().Esito = InvioFallito;
        motivo = QString::fromLatin1(MotivoAvvioFallito);
        chiudi();
        return;
    }
    PausaConEventi(std::chrono::milliseconds(300));
    QElapsedTimer attesa;
    attesa.start();
    const auto limite = limiteInUso();
    // The wait continues while the lambda reports elapsed time under the limit. It ends either
    // when the sender exits (finito true) or when the limit is reached.
    const bool finito = AttendiFineProcesso(pid, [&] { return attesa.elapsed() < limite.count(); });
    // The sender's exit status says why a mail did not go (exchange/LimitiSendEmail.h).
    if (!finito) {
        avviatore().terminaAvviato(pid);
        Proc().Esito = InvioFallito;
        motivo = QString::fromLatin1(MotivoServerMuto);
    } else {
        // Only kSendEmailInviato counts as sent. With no exit status the sender did not end
        // normally, and the reason says it was interrupted.
        const std::optional<int> codice = avviatore().codiceUscita(pid);
        Proc().Esito = codice && *codice == kSendEmailInviato ? InvioEseguito : InvioFallito;
        motivo = codice ? MotivoUscitaSendEmail(*codice) : QString::fromLatin1(MotivoInterrotto);
    }
    chiudi();
}

// Every send path ends here, after its caller has set Esito. It lifts the no-close block, undoes
// the on-top setting and ends the modal loop with accept.
void InviaMail::chiudi()
{
    inInvio_ = false;
    ImpostaInPrimoPiano(this, false);
    accept();
}

void InviaMail::reject()
{
    // While sending, the window cannot be closed; otherwise closing leaves Esito as it is.
    if (!inInvio_)
        Modulo::reject();
}

// The close box is ignored during a send, the same rule reject keeps for the exit button.
void InviaMail::closeEvent(QCloseEvent* evento)
{
    if (inInvio_) {
        evento->ignore();
        return;
    }
    Modulo::closeEvent(evento);
}

// The two message rows sit at the top, the button bar of kAltezzaBarra at the bottom, and the text
// box fills the space between; the buttons split the bar in half.
void InviaMail::resizeEvent(QResizeEvent* evento)
{
    Modulo::resizeEvent(evento);
    if (isMinimized())
        return;
    const int largo = width();
    const int alto = height();
    const int barra = PixelDaTwips(kAltezzaBarra);
    lbMess_->setGeometry(0, PixelDaTwips(60), largo, PixelDaTwips(480));
    lbNote_->setGeometry(0, PixelDaTwips(560), largo, PixelDaTwips(300));
    Picture1_->setGeometry(0, alto - barra, largo, barra);
    const int cima = PixelDaTwips(900);
    Text1_->setGeometry(PixelDaTwips(45), cima, largo - PixelDaTwips(90),
                        std::max(0, alto - barra - PixelDaTwips(40) - cima));
    const int meta = largo / 2;
    const int margine = PixelDaTwips(60);
    Command1_[1]->setGeometry(0, margine, meta - PixelDaTwips(10), barra - 2 * margine);
    Command1_[0]->setGeometry(meta + PixelDaTwips(20), margine, meta - PixelDaTwips(10), barra - 2 * margine);
}

} // namespace brelta
