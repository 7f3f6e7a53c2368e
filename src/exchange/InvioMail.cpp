/*
 * Turns the mail window's inputs into the command line of the mail sender and turns the sender's
 * exit status into a one-line reason. The small helpers pick the defaults (sender address,
 * program, log path) and escape the body. RigaComandoInvio combines them into the argument list
 * and puts the password on standard input behind "-xp -".
 */
#include "exchange/InvioMail.h"
#include "exchange/LimitiSendEmail.h"
#include "foundations/FileCartelle.h"

#include <QDir>
#include <QFileInfo>

namespace brelta {

namespace {

// Takes its argument by value because replace edits in place; each "~" becomes the two characters
// backslash and n, so "a~b" becomes a, backslash, n, b.
QString conACapo(QString testo)
{
    return testo.replace(QLatin1Char('~'), QStringLiteral("\\n"));
}

} // namespace

// kSendEmailInviato gives an empty string; any code not listed, kSendEmailNonInviato (1) included,
// falls to the generic line of the default branch.
QString MotivoUscitaSendEmail(int codice)
{
    switch (codice) {
    case kSendEmailInviato:
        return QString();
    case kSendEmailArgomentiErrati:
        return QStringLiteral("indirizzi, server o allegato non validi");
    case kSendEmailSenzaCifratura:
        return QStringLiteral("il server di posta chiede la password ma non offre una connessione cifrata: "
                              "la password non e' stata inviata");
    case kSendEmailDestinatarioRifiutato:
        return QStringLiteral("il server di posta ha rifiutato un destinatario");
    case kSendEmailServerIrraggiungibile:
        return QStringLiteral("il server di posta non e' raggiungibile (nome o porta errati?)");
    case kSendEmailServerMuto:
        // Shares its text with the window's own list of reasons, so both paths give the caller the
        // same line.
        return QString::fromLatin1(MotivoServerMuto);
    case kSendEmailLoginRifiutato:
        return QStringLiteral("il server di posta ha rifiutato account e password");
    case kSendEmailMittenteRifiutato:
        return QStringLiteral("il server di posta ha rifiutato il mittente");
    case kSendEmailTlsFallito:
        return QStringLiteral("la connessione cifrata con il server di posta non e' riuscita (certificato non riconosciuto?)");
    default:
        return QStringLiteral("il server di posta non ha accettato il messaggio");
    }
}

bool ValoreVuoto(const QString& valore) { return valore.trimmed().isEmpty(); }

QString PercorsoAllegato(const QString& plMailFile)
{
    QString percorso = plMailFile;
    // The existence result is ignored: only the rewritten path is kept, whether or not the file is
    // there.
    EsisteFile(percorso, 0, false);  // drops enclosing double quotes
    return percorso;
}

QString MittenteMail(const IngressiInviaMail& in)
{
    if (!ValoreVuoto(in.plMailFrom))
        return in.plMailFrom;
    // With both values blank the sender is empty, which makes RigaComandoInvio mark the line not
    // avviabile.
    return ValoreVuoto(in.plSMTPUser) ? QString() : in.plSMTPUser;
}

QString ProgrammaMail(const IngressiInviaMail& in, const QString& cartellaProgramma)
{
    if (!ValoreVuoto(in.plExeFile))
        return in.plExeFile;
    // No extension is added to the default program name.
    return QDir(cartellaProgramma).filePath(QStringLiteral("SendEmail"));
}

QString PercorsoLogMail(const QString& cartellaTemp, const QDateTime& ora)
{
    // The stamp has no hour: on 14 March at 10:05:07 the name is "_03140507.txt".
    return QDir(cartellaTemp).filePath(QLatin1Char('_') + ora.toString(QStringLiteral("MMddmmss")) + QStringLiteral(".txt"));
}

QString CorpoMail(const QString& testo, const QString& testoLibero)
{
    // "~" is converted before the typed text is added, so a "~" the user types stays as it is.
    QString corpo = conACapo(testo);
    if (!ValoreVuoto(testoLibero))
        corpo += QLatin1Char('\n') + testoLibero.trimmed();
    // CRLF is replaced before the lone CR and LF, so one Windows line break gives one escape and
    // not two.
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    corpo.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    corpo.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return corpo;
}

RigaComandoMail RigaComandoInvio(const IngressiInviaMail& in, const QString& testoLibero,
                                 const QString& cartellaProgramma, const QString& percorsoLog,
                                 const QString& fileCa)
{
    RigaComandoMail r;
    r.programma = ProgrammaMail(in, cartellaProgramma);
    const QString mittente = MittenteMail(in);
    // The arguments are still built when this is false; the caller decides not to start.
    r.avviabile = !ValoreVuoto(in.plSMTPServer) && !mittente.isEmpty();

    QStringList& a = r.argomenti;
    // "-f" and "-t" are always passed, even when the value is empty.
    a << QStringLiteral("-f") << mittente;
    a << QStringLiteral("-t") << in.pLMailTo;
    if (!ValoreVuoto(in.pLMailCc))
        a << QStringLiteral("-cc") << in.pLMailCc;
    if (!ValoreVuoto(in.pLMailBcc))
        a << QStringLiteral("-bcc") << in.pLMailBcc;
    // The subject gets only the "~" conversion; real line breaks in it are not escaped.
    const QString oggetto = conACapo(in.plMailSubject);
    if (!ValoreVuoto(oggetto))
        a << QStringLiteral("-u") << oggetto;
    const QString corpo = CorpoMail(in.plMailTesto, testoLibero);
    if (!ValoreVuoto(corpo))
        a << QStringLiteral("-m") << corpo;
    QString allegato = in.plMailFile;
    // A local copy is checked because EsisteFile rewrites its argument; the unquoted path is
    // passed, and an empty file is left out.
    if (EsisteFile(allegato, 0, false) && QFileInfo(allegato).size() > 0)
        a << QStringLiteral("-a") << allegato;
    // The server is passed as typed; a blank port gives port 25, so server "mx" becomes "mx:25".
    if (!ValoreVuoto(in.plSMTPServer))
        a << QStringLiteral("-s") << in.plSMTPServer + QLatin1Char(':') + (ValoreVuoto(in.plSMTPPorta) ? QStringLiteral("25") : in.plSMTPPorta);
    if (!ValoreVuoto(in.plSMTPUser))
        a << QStringLiteral("-xu") << in.plSMTPUser;
    if (!ValoreVuoto(in.plSMTPPasswd)) {
        a << QStringLiteral("-xp") << QStringLiteral("-");
        // The blank test only decides whether a password is sent; the bytes go as UTF-8 exactly as
        // given, blanks included.
        r.ingresso = in.plSMTPPasswd.toUtf8();
    }
    if (!ValoreVuoto(fileCa))
        a << QStringLiteral("-cafile") << fileCa.trimmed();
    // The log path and the "-v" and "-q" options always close the line.
    a << QStringLiteral("-l") << percorsoLog;
    a << QStringLiteral("-v") << QStringLiteral("-q");
    return r;
}

} // namespace brelta
