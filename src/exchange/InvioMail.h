#pragma once
// The rules of the mail window InviaMail: its inputs, the defaults they take, and the command
// line of the mail sender bin/SendEmail built from them. The command line is a program, an
// argument list (never one string, never a shell) and the text for the sender's standard
// input: the password travels there ("-xp -"), never among the arguments.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace brelta {

// The window's input properties, kept for the run (they keep their value from one opening
// to the next).
struct IngressiInviaMail {
    QString plExeFile;       // the sender; blank: the program folder's "SendEmail"
    bool plFreeText = false; // true: the user types a text and sends; false: sends at once
    QString plNote;          // shown while sending
    QString plMailFile;      // the attachment (may come in double quotes)
    QString plMailFrom;      // blank: plSMTPUser
    QString pLMailTo;        // recipients separated by ";"
    QString pLMailCc;
    QString pLMailBcc;
    QString plMailSubject;   // "~" is a line break
    QString plMailTesto;     // the body; "~" is a line break
    QString plSMTPServer;
    QString plSMTPUser;
    QString plSMTPPasswd;    // passed exactly as given
    QString plSMTPPorta;     // blank: "25"
};

// The window's results, in the shared cell Esito.
enum EsitoInviaMail : int {
    InvioEseguito = 0,         // the sender took the mail for every recipient
    InvioProgrammaMancante = 1,// the sender program does not exist: nothing started
    InvioAnnullato = 2,        // left without sending
    InvioFallito = 9,          // not started (no server, no sender, start failed) or not sent
};

// Why the window's last send did not go, in one Italian line for the caller's box: "" when
// it went, or when the window was left without sending.
struct RisultatiInviaMail {
    QString pgMotivo;
};
RisultatiInviaMail& RisultatiMail();

// The line for an exit status of the sender bin/SendEmail (its contract with the window is in
// exchange/LimitiSendEmail.h).
QString MotivoUscitaSendEmail(int codice);
// The window's own reasons, when the sender did not run to its end.
inline constexpr const char* MotivoMancaServer = "manca il server di posta in uscita";
inline constexpr const char* MotivoMancaMittente = "manca il mittente";
inline constexpr const char* MotivoAvvioFallito = "il programma di invio della posta non si avvia";
inline constexpr const char* MotivoInterrotto = "il programma di invio della posta si e' interrotto";
inline constexpr const char* MotivoServerMuto = "il server di posta non risponde";

struct RigaComandoMail {
    QString programma;
    QStringList argomenti;
    QByteArray ingresso;   // the standard input: the password, untrimmed; empty without one
    bool avviabile = false;// a server and a sender are there: without them nothing starts
};

// Whether a value counts as blank (nothing but blanks).
bool ValoreVuoto(const QString& valore);
// The attachment's path without the double quotes it may come in.
QString PercorsoAllegato(const QString& plMailFile);
// The sender that the window uses by default: plMailFrom, else plSMTPUser, else none.
QString MittenteMail(const IngressiInviaMail& in);
// The sender program: plExeFile, else the program folder's "SendEmail".
QString ProgrammaMail(const IngressiInviaMail& in, const QString& cartellaProgramma);
// The log of one send: the temporary folder, "_", month, day, minute and second, ".txt".
QString PercorsoLogMail(const QString& cartellaTemp, const QDateTime& ora);
// The body sent: "~" and every line break become backslash-n; a typed text that is not blank
// is added, trimmed, on a line of its own.
QString CorpoMail(const QString& testo, const QString& testoLibero);
// The whole command line, in the sender's option order. The attachment is passed only when
// the file exists and is not empty (enclosing double quotes dropped).
// fileCa: the certificate authorities' file of the settings, passed as "-cafile" when given.
RigaComandoMail RigaComandoInvio(const IngressiInviaMail& in, const QString& testoLibero,
                                 const QString& cartellaProgramma, const QString& percorsoLog,
                                 const QString& fileCa = QString());

// The inputs of the window, as the callers set them, and its modal opening: the Esito it
// leaves (InviaMail, in moduli/).
IngressiInviaMail& IngressiMail();
int MostraInviaMail(QWidget* proprietario = nullptr);

} // namespace brelta
