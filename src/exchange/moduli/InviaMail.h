#pragma once
// The mail window: sends one e-mail through the mail sender bin/SendEmail and leaves the
// outcome in the shared cell Esito (EsitoInviaMail), and why a send failed, read from the
// sender's exit status, in RisultatiMail().pgMotivo. In the automatic mode it sends as soon
// as it is shown and closes; in the free-text mode the user may type a text, then "&INVIA"
// sends and "&USCITA" (or the close box) leaves with Esito 2. The inputs are set first
// (IngressiMail() or the setters) and the window shown modally (MostraInviaMail).
//
// The send waits for the sender with the event loop running; a sender still running past
// its own limits plus a margin is ended (by its id) and the send counts as failed.
#include "exchange/InvioMail.h"
#include "foundations/Modulo.h"

#include <chrono>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace brelta {

class InviaMail : public Modulo {
    Q_OBJECT
public:
    explicit InviaMail(QWidget* parent = nullptr);

    static void setPlExeFile(const QString& v) { IngressiMail().plExeFile = v; }
    static void setPlFreeText(bool v) { IngressiMail().plFreeText = v; }
    static void setPlNote(const QString& v) { IngressiMail().plNote = v; }
    static void setPlMailFile(const QString& v) { IngressiMail().plMailFile = v; }
    static void setPlMailFrom(const QString& v) { IngressiMail().plMailFrom = v; }
    static void setPLMailTo(const QString& v) { IngressiMail().pLMailTo = v; }
    static void setPLMailCc(const QString& v) { IngressiMail().pLMailCc = v; }
    static void setPLMailBcc(const QString& v) { IngressiMail().pLMailBcc = v; }
    static void setPlMailSubject(const QString& v) { IngressiMail().plMailSubject = v; }
    static void setPlMailTesto(const QString& v) { IngressiMail().plMailTesto = v; }
    static void setPlSMTPServer(const QString& v) { IngressiMail().plSMTPServer = v; }
    static void setPlSMTPUser(const QString& v) { IngressiMail().plSMTPUser = v; }
    static void setPlSMTPPasswd(const QString& v) { IngressiMail().plSMTPPasswd = v; }
    static void setPlSMTPPorta(const QString& v) { IngressiMail().plSMTPPorta = v; }

    // The id of the sender started last (0: none); the shared Risposta of the window.
    static qint64 pidInvio();
    // How long the window waits for the sender before ending it (tests shorten it; a zero
    // value puts back the sender's own limits plus a margin).
    static void impostaLimiteAttesa(std::chrono::milliseconds limite);

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void reject() override;

private:
    void InviaMessaggio();
    void chiudi();

    QLabel* lbMess_;
    QLabel* lbNote_;
    QPlainTextEdit* Text1_;
    QWidget* Picture1_;
    QPushButton* Command1_[2];
    bool inviato_ = false;
    bool inInvio_ = false;
};

} // namespace brelta
