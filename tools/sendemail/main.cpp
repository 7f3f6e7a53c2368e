// SendEmail: the program's command-line mail sender.
//
//   SendEmail -f FROM -t TO[;TO...] [-cc ADDR[;...]] [-bcc ADDR[;...]] [-u SUBJECT] [-m BODY]
//             [-a FILE] -s SERVER[:PORT] [-xu USER] [-xp PASSWORD|-] [-l LOGFILE] [-v] [-q]
//             [-cafile PEMFILE] [-timeout SECONDS]
//
// Sends one message over SMTP (libcurl): a UTF-8 subject and text body, and the attachment
// under its own file name (RFC 2231 / RFC 2047, control characters dropped) with its bytes.
// In the body the two characters backslash and "n" are a line break; in the subject, which
// holds no line break, they become a blank, as a real line break does. "-xp -" reads the
// password from the standard input (one final line end dropped, nothing else).
//
// Port 465 speaks TLS from the start; any other port switches to TLS with STARTTLS when the
// server offers it. A login goes only over TLS: when the server offers no STARTTLS, the mail
// is sent without the login if the server does not ask for one (it advertises no AUTH), and
// not at all if it does; the password never crosses the network in clear. Certificates are
// always checked, against the system's authorities or the file given with -cafile. The
// sender address is refused only when it could open a header or a command of its own (line
// breaks, blanks, "<", ">"); whether it is an address the server judges. -l appends what was
// sent, to whom, and the server's answers to the log file, every control character escaped;
// the login exchange is never written.
//
// Exit status: the contract with the program that starts it, in exchange/LimitiSendEmail.h:
// 0 when the server took the mail for every recipient, 2 when the command line could not be
// used, and one status for each reason the caller tells the user (no TLS for the login, a
// recipient, the sender or the login refused, the server unreachable or silent, TLS failed),
// 1 for any other failure.
#include "exchange/LimitiSendEmail.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <curl/curl.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace brelta;

struct Richiesta {
    QString mittente;
    QStringList destinatari, copia, copiaNascosta;
    QString oggetto, testo, allegato;
    QString server;
    int porta = 25;
    QString utente;
    std::optional<QString> password;
    QString log;
    QString fileCa;
    int secondiInvio = kSecondiInvioSendEmail;
    bool verboso = false;
    bool silenzioso = false;
};

// A control character, or a line or paragraph separator: what may break a header or a log
// line.
bool carattereDiControllo(QChar c)
{
    const QChar::Category k = c.category();
    return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// An address that could open a header or a command of its own (a line break or any control
// character, a blank, "<" or ">") is refused outright. A recipient must also name its domain;
// the sender need not (an account whose login is not an address sends from it), and what
// else makes an address the server judges.
bool indirizzoSicuro(const QString& a)
{
    if (a.isEmpty())
        return false;
    for (QChar c : a)
        if (carattereDiControllo(c) || c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    return true;
}

bool indirizzoValido(const QString& a) { return indirizzoSicuro(a) && a.contains(QLatin1Char('@')); }

bool elencoIndirizzi(const QString& valore, QStringList& elenco, QString& errore)
{
    for (const QString& parte : valore.split(QLatin1Char(';'))) {
        const QString a = parte.trimmed();
        if (a.isEmpty())
            continue;
        if (!indirizzoValido(a)) {
            errore = QStringLiteral("indirizzo non valido: ") + a;
            return false;
        }
        elenco << a;
    }
    return true;
}

bool serverValido(const QString& s)
{
    static const QRegularExpression nome(QStringLiteral("^([A-Za-z0-9.-]+|\\[[0-9A-Fa-f:.]+\\])$"));
    return nome.match(s).hasMatch();
}

std::optional<Richiesta> leggiArgomenti(const QStringList& args, QString& errore)
{
    Richiesta r;
    for (int i = 0; i < args.size(); ++i) {
        const QString o = args.at(i);
        if (o == QLatin1String("-v")) {
            r.verboso = true;
            continue;
        }
        if (o == QLatin1String("-q")) {
            r.silenzioso = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            errore = QStringLiteral("manca il valore di ") + o;
            return std::nullopt;
        }
        const QString v = args.at(++i);
        bool ok = true;
        if (o == QLatin1String("-f")) {
            r.mittente = v.trimmed();
            ok = indirizzoSicuro(r.mittente);
            if (!ok)
                errore = QStringLiteral("mittente non valido: ") + v;
        } else if (o == QLatin1String("-t")) {
            ok = elencoIndirizzi(v, r.destinatari, errore);
        } else if (o == QLatin1String("-cc")) {
            ok = elencoIndirizzi(v, r.copia, errore);
        } else if (o == QLatin1String("-bcc")) {
            ok = elencoIndirizzi(v, r.copiaNascosta, errore);
        } else if (o == QLatin1String("-u")) {
            r.oggetto = v;
        } else if (o == QLatin1String("-m")) {
            r.testo = v;
        } else if (o == QLatin1String("-a")) {
            r.allegato = v;
        } else if (o == QLatin1String("-s")) {
            QString server = v.trimmed();
            const int due = server.lastIndexOf(QLatin1Char(':'));
            if (due > 0 && !server.endsWith(QLatin1Char(']'))) {
                r.porta = server.mid(due + 1).toInt(&ok);
                ok = ok && r.porta > 0 && r.porta < 65536;
                server.truncate(due);
            }
            r.server = server;
            ok = ok && serverValido(server);
            if (!ok)
                errore = QStringLiteral("server non valido: ") + v;
        } else if (o == QLatin1String("-xu")) {
            r.utente = v;
        } else if (o == QLatin1String("-xp")) {
            r.password = v;
        } else if (o == QLatin1String("-l")) {
            r.log = v;
        } else if (o == QLatin1String("-cafile")) {
            r.fileCa = v;
        } else if (o == QLatin1String("-timeout")) {
            r.secondiInvio = v.toInt(&ok);
            ok = ok && r.secondiInvio > 0;
            if (!ok)
                errore = QStringLiteral("limite di tempo non valido: ") + v;
        } else {
            errore = QStringLiteral("opzione sconosciuta: ") + o;
            return std::nullopt;
        }
        if (!ok)
            return std::nullopt;
    }
    if (r.mittente.isEmpty())
        errore = QStringLiteral("manca il mittente (-f)");
    else if (r.destinatari.isEmpty() && r.copia.isEmpty() && r.copiaNascosta.isEmpty())
        errore = QStringLiteral("manca il destinatario (-t)");
    else if (r.server.isEmpty())
        errore = QStringLiteral("manca il server (-s)");
    return errore.isEmpty() ? std::optional<Richiesta>(r) : std::nullopt;
}

// A header value in RFC 2047 words when it is not plain ASCII (or always, when asked); each
// word holds whole characters and stays within 75 characters.
QByteArray intestazioneCodificata(const QString& valore, bool sempre = false)
{
    bool ascii = !sempre;
    for (QChar c : valore)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (ascii)
        return valore.toLatin1();
    QByteArrayList parole;
    QByteArray pezzo;
    for (int i = 0; i < valore.size(); ++i) {
        QString car(valore.at(i));
        if (valore.at(i).isHighSurrogate() && i + 1 < valore.size())
            car += valore.at(++i);
        const QByteArray b = car.toUtf8();
        if ((pezzo.size() + b.size() + 2) / 3 * 4 > 60) {
            parole << "=?UTF-8?B?" + pezzo.toBase64() + "?=";
            pezzo.clear();
        }
        pezzo += b;
    }
    if (!pezzo.isEmpty())
        parole << "=?UTF-8?B?" + pezzo.toBase64() + "?=";
    return parole.join(' ');
}

QString tipoAllegato(const QString& percorso)
{
    const QString e = QFileInfo(percorso).suffix().toLower();
    if (e == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (e == QLatin1String("xlsx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    if (e == QLatin1String("xls"))
        return QStringLiteral("application/vnd.ms-excel");
    if (e == QLatin1String("txt") || e == QLatin1String("csv"))
        return QStringLiteral("text/plain");
    if (e == QLatin1String("zip"))
        return QStringLiteral("application/zip");
    return QStringLiteral("application/octet-stream");
}

// The attachment's name as it goes into its part's headers: control characters (line
// breaks above all) dropped, blanks at both ends too; never empty.
QString nomeAllegato(const QString& percorso)
{
    QString nome;
    for (QChar c : QFileInfo(percorso).fileName())
        if (!carattereDiControllo(c))
            nome += c;
    nome = nome.trimmed();
    return nome.isEmpty() ? QStringLiteral("allegato") : nome;
}

// Printable ASCII that a quoted parameter value holds as it is.
bool asciiSicuro(const QString& valore)
{
    for (QChar c : valore)
        if (c.unicode() < 32 || c.unicode() >= 127 || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            return false;
    return true;
}

// The attachment part's content type with the name (RFC 2047 words when the name is not
// plain ASCII, for readers that know no better) and its disposition header with the file
// name (RFC 2231, split in sections so that no line grows long); both folded with CR LF and
// a blank between their parameters.
struct IntestazioniAllegato {
    QByteArray tipo;
    QByteArray disposizione;
};

IntestazioniAllegato intestazioniAllegato(const QString& nome, const QString& tipo)
{
    if (asciiSicuro(nome))
        return {tipo.toLatin1() + ";\r\n name=\"" + nome.toLatin1() + "\"",
                "Content-Disposition: attachment;\r\n filename=\"" + nome.toLatin1() + "\""};
    const QByteArray codificato = nome.toUtf8().toPercentEncoding("!#$&+^`|");
    QByteArrayList sezioni;
    QByteArray sezione;
    for (qsizetype i = 0; i < codificato.size();) {
        const qsizetype n = codificato.at(i) == '%' ? 3 : 1;
        if (sezione.size() + n > 60) {
            sezioni << sezione;
            sezione.clear();
        }
        sezione += codificato.mid(i, n);
        i += n;
    }
    sezioni << sezione;
    QByteArray disposizione = "Content-Disposition: attachment";
    if (sezioni.size() == 1) {
        disposizione += ";\r\n filename*=UTF-8''" + sezioni.first();
    } else {
        for (qsizetype i = 0; i < sezioni.size(); ++i)
            disposizione += ";\r\n filename*" + QByteArray::number(i) + "*=" + (i == 0 ? "UTF-8''" : "") + sezioni.at(i);
    }
    QByteArray parole = intestazioneCodificata(nome, true);
    parole.replace(' ', "\r\n ");
    return {tipo.toLatin1() + ";\r\n name=\"" + parole + "\"", disposizione};
}

// A line for the log: every control character written as \xHH (\x{HHHH} beyond ASCII), so
// that no value (a subject, a file name, a server's answer) can start a line of its own.
QString rigaSicura(const QString& riga)
{
    QString r;
    r.reserve(riga.size());
    for (QChar c : riga) {
        const QString esadecimale = QString::number(c.unicode(), 16).toUpper();
        if (!carattereDiControllo(c))
            r += c;
        else if (c.unicode() < 0x100)
            r += QStringLiteral("\\x") + esadecimale.rightJustified(2, QLatin1Char('0'));
        else
            r += QStringLiteral("\\x{") + esadecimale.rightJustified(4, QLatin1Char('0')) + QLatin1Char('}');
    }
    return r;
}

// The log and the dialogue with the server as libcurl reports it, with what the failure
// needs: what the server offered after EHLO, and which command it refused.
struct Registro {
    QStringList righe;
    bool verboso = false;
    QString comando;          // the last command sent (its first word, upper case)
    QString rcptInAttesa;
    QStringList rifiutati;
    bool mittenteRifiutato = false;
    bool offreStartTls = false;
    bool offreAuth = false;

    void scrivi(const QString& riga)
    {
        righe << rigaSicura(riga);
        if (verboso)
            std::cout << righe.last().toStdString() << std::endl;
    }
};

// Only the commands below are written; the login (AUTH and what follows it) never is.
bool comandoDaRegistrare(const QString& riga)
{
    static const char* elenco[] = {"EHLO", "HELO", "STARTTLS", "MAIL FROM", "RCPT TO", "DATA", "QUIT", "RSET", "NOOP"};
    for (const char* c : elenco)
        if (riga.startsWith(QLatin1String(c), Qt::CaseInsensitive))
            return true;
    return false;
}

int dialogo(CURL*, curl_infotype tipo, char* dati, size_t n, void* utente)
{
    auto* reg = static_cast<Registro*>(utente);
    if (tipo != CURLINFO_HEADER_IN && tipo != CURLINFO_HEADER_OUT)
        return 0;
    const QString testo = QString::fromUtf8(dati, qsizetype(n));
    for (const QString& r : testo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString riga = r.trimmed();
        if (riga.isEmpty())
            continue;
        if (tipo == CURLINFO_HEADER_OUT) {
            const bool auth = riga.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive);
            if (auth)
                reg->scrivi(QStringLiteral("> AUTH (credenziali omesse)"));
            else if (comandoDaRegistrare(riga))
                reg->scrivi(QStringLiteral("> ") + riga);
            if (auth || comandoDaRegistrare(riga)) {
                reg->comando = riga.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0).toUpper();
                // A new EHLO (after STARTTLS) lists the capabilities anew.
                if (reg->comando == QLatin1String("EHLO"))
                    reg->offreStartTls = reg->offreAuth = false;
            }
            if (reg->comando == QLatin1String("RCPT"))
                reg->rcptInAttesa = riga.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0);
        } else {
            reg->scrivi(QStringLiteral("< ") + riga);
            if (riga.size() < 3 || !riga.at(0).isDigit())
                continue;
            const bool rifiuto = riga.at(0) == QLatin1Char('4') || riga.at(0) == QLatin1Char('5');
            if (reg->comando == QLatin1String("EHLO") && riga.startsWith(QLatin1String("250"))) {
                const QString capacita = riga.mid(4).trimmed().toUpper();
                reg->offreStartTls = reg->offreStartTls || capacita == QLatin1String("STARTTLS");
                reg->offreAuth = reg->offreAuth || capacita.startsWith(QLatin1String("AUTH"));
            } else if (reg->comando == QLatin1String("MAIL")) {
                reg->mittenteRifiutato = reg->mittenteRifiutato || rifiuto;
            } else if (!reg->rcptInAttesa.isEmpty()) {
                if (rifiuto)
                    reg->rifiutati << reg->rcptInAttesa;
                reg->rcptInAttesa.clear();
            }
        }
    }
    return 0;
}

struct Risorse {
    CURL* curl = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* intestazioni = nullptr;
    curl_slist* intestazioniAllegato = nullptr;
    curl_slist* destinatari = nullptr;
    ~Risorse()
    {
        curl_slist_free_all(destinatari);
        curl_slist_free_all(intestazioni);
        curl_mime_free(mime);
        curl_slist_free_all(intestazioniAllegato);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

// How one connection goes about TLS and the login.
enum class Modo {
    Normale,         // TLS when offered; with a login, TLS or nothing
    SenzaCredenziali // the server offers no TLS and asks for no login: the mail goes without it
};

struct Tentativo {
    CURLcode esito = CURLE_OK;
    QString errore;
    bool argomentiErrati = false;
};

// One connection to the server, sending the whole mail.
Tentativo tenta(const Richiesta& r, Registro& reg, Modo modo)
{
    Tentativo t;
    Risorse ris;
    ris.curl = curl_easy_init();
    if (!ris.curl) {
        t.esito = CURLE_FAILED_INIT;
        t.errore = QStringLiteral("libcurl non disponibile");
        return t;
    }
    CURL* c = ris.curl;
    const bool ssl = r.porta == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(ssl ? "smtps" : "smtp", r.server).arg(r.porta).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A login goes only over an encrypted connection; without one TLS is taken when offered.
    const bool conCredenziali = !r.utente.isEmpty() && modo == Modo::Normale;
    if (!ssl)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(conCredenziali ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = r.fileCa.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::min(kSecondiConnessioneSendEmail, r.secondiInvio)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(r.secondiInvio));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    const QByteArray utente = r.utente.toUtf8();
    const QByteArray password = r.password.value_or(QString()).toUtf8();
    if (conCredenziali) {
        curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray da = "<" + r.mittente.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, da.constData());
    for (const QStringList* elenco : {&r.destinatari, &r.copia, &r.copiaNascosta})
        for (const QString& a : *elenco)
            ris.destinatari = curl_slist_append(ris.destinatari, ("<" + a.toUtf8() + ">").constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, ris.destinatari);

    // The headers: the addresses hold no line break nor blank (refused above); a line break in
    // the subject (backslash-n as in the body, or a real one) and any other control character
    // becomes a blank, so it opens no header.
    QString oggetto = r.oggetto;
    oggetto.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    oggetto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& ch : oggetto)
        if (carattereDiControllo(ch))
            ch = QLatin1Char(' ');
    // The Message-ID's domain: the sender's, or the server's for a sender without one.
    const QString dominio = r.mittente.contains(QLatin1Char('@')) ? r.mittente.section(QLatin1Char('@'), -1) : r.server;
    QByteArrayList righe;
    righe << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1();
    righe << "From: " + r.mittente.toUtf8();
    if (!r.destinatari.isEmpty())
        righe << "To: " + r.destinatari.join(QStringLiteral(", ")).toUtf8();
    if (!r.copia.isEmpty())
        righe << "Cc: " + r.copia.join(QStringLiteral(", ")).toUtf8();
    righe << "Subject: " + intestazioneCodificata(oggetto);
    righe << "Message-ID: <" + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "."
                 + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "@" + dominio.toUtf8() + ">";
    for (const QByteArray& h : righe)
        ris.intestazioni = curl_slist_append(ris.intestazioni, h.constData());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, ris.intestazioni);

    ris.mime = curl_mime_init(c);
    QString testo = r.testo;
    testo.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray corpo = testo.toUtf8();
    curl_mimepart* parte = curl_mime_addpart(ris.mime);
    curl_mime_data(parte, corpo.constData(), size_t(corpo.size()));
    curl_mime_type(parte, "text/plain; charset=UTF-8");
    curl_mime_encoder(parte, "quoted-printable");
    if (!r.allegato.isEmpty()) {
        parte = curl_mime_addpart(ris.mime);
        const QByteArray percorso = QFileInfo(r.allegato).absoluteFilePath().toLocal8Bit();
        if (curl_mime_filedata(parte, percorso.constData()) != CURLE_OK) {
            t.argomentiErrati = true;
            t.errore = QStringLiteral("allegato non leggibile: ") + r.allegato;
            return t;
        }
        // libcurl would write the file's name as it is (a line break included): the part's
        // type and disposition are ours, and libcurl gets no name.
        curl_mime_filename(parte, nullptr);
        const IntestazioniAllegato h = intestazioniAllegato(nomeAllegato(r.allegato), tipoAllegato(r.allegato));
        curl_mime_type(parte, h.tipo.constData());
        ris.intestazioniAllegato = curl_slist_append(ris.intestazioniAllegato, h.disposizione.constData());
        curl_mime_headers(parte, ris.intestazioniAllegato, 0);
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, ris.mime);

    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, dialogo);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &reg);
    char erroreCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroreCurl);

    t.esito = curl_easy_perform(c);
    if (t.esito != CURLE_OK)
        t.errore = erroreCurl[0] ? QString::fromUtf8(erroreCurl) : QString::fromUtf8(curl_easy_strerror(t.esito));
    return t;
}

// The exit status of a failed send, by what the server said and how libcurl ended.
int statoFallimento(const Tentativo& t, const Registro& reg)
{
    if (!reg.rifiutati.isEmpty())
        return kSendEmailDestinatarioRifiutato;
    if (reg.mittenteRifiutato)
        return kSendEmailMittenteRifiutato;
    switch (t.esito) {
    case CURLE_USE_SSL_FAILED:
        // Offered and then refused, or not offered to a login.
        return reg.offreStartTls ? kSendEmailTlsFallito : kSendEmailSenzaCifratura;
    case CURLE_LOGIN_DENIED:
        return kSendEmailLoginRifiutato;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return kSendEmailServerIrraggiungibile;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
        return kSendEmailServerMuto;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return kSendEmailTlsFallito;
    default:
        return kSendEmailNonInviato;
    }
}

int invia(const Richiesta& r, Registro& reg)
{
    Tentativo t = tenta(r, reg, Modo::Normale);
    // A login was given and the server offers no TLS: when it asks for no login either, the
    // mail goes again without one (the password stays here); when it does, nothing is sent.
    if (t.esito == CURLE_USE_SSL_FAILED && !reg.offreStartTls) {
        if (reg.offreAuth) {
            reg.scrivi(QStringLiteral("Esito: messaggio NON inviato (il server chiede le credenziali ma non offre una "
                                      "connessione cifrata: le credenziali non sono state inviate)"));
            return kSendEmailSenzaCifratura;
        }
        reg.scrivi(QStringLiteral("Il server non offre una connessione cifrata e non chiede credenziali: "
                                  "invio senza credenziali"));
        t = tenta(r, reg, Modo::SenzaCredenziali);
    }
    if (t.argomentiErrati) {
        reg.scrivi(QStringLiteral("Errore: ") + t.errore);
        return kSendEmailArgomentiErrati;
    }
    for (const QString& a : reg.rifiutati)
        reg.scrivi(QStringLiteral("Destinatario rifiutato: ") + a);
    if (t.esito != CURLE_OK) {
        const int stato = statoFallimento(t, reg);
        if (stato == kSendEmailMittenteRifiutato)
            reg.scrivi(QStringLiteral("Mittente rifiutato: ") + r.mittente);
        reg.scrivi(QStringLiteral("Esito: messaggio NON inviato (") + t.errore + QLatin1Char(')'));
        return stato;
    }
    reg.scrivi(QStringLiteral("Esito: messaggio inviato"));
    return kSendEmailInviato;
}

void scriviLog(const QString& percorso, const QStringList& righe)
{
    if (percorso.isEmpty())
        return;
    QFile f(percorso);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((righe.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString errore;
    auto richiesta = leggiArgomenti(QCoreApplication::arguments().mid(1), errore);
    if (!richiesta) {
        std::cerr << "SendEmail: " << errore.toStdString() << std::endl;
        return kSendEmailArgomentiErrati;
    }
    Richiesta& r = *richiesta;
    if (r.password && *r.password == QLatin1String("-")) {
        std::string letto((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        if (letto.ends_with("\r\n"))
            letto.resize(letto.size() - 2);
        else if (letto.ends_with('\n'))
            letto.pop_back();
        r.password = QString::fromStdString(letto);
    }

    Registro reg;
    reg.verboso = r.verboso && !r.silenzioso;
    reg.scrivi(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral(" SendEmail"));
    reg.scrivi(QStringLiteral("Server: %1:%2").arg(r.server).arg(r.porta));
    reg.scrivi(QStringLiteral("Mittente: ") + r.mittente);
    reg.scrivi(QStringLiteral("Destinatari: ") + r.destinatari.join(QStringLiteral("; ")));
    if (!r.copia.isEmpty())
        reg.scrivi(QStringLiteral("Copia: ") + r.copia.join(QStringLiteral("; ")));
    if (!r.copiaNascosta.isEmpty())
        reg.scrivi(QStringLiteral("Copia nascosta: ") + r.copiaNascosta.join(QStringLiteral("; ")));
    reg.scrivi(QStringLiteral("Oggetto: ") + r.oggetto);
    if (!r.allegato.isEmpty())
        reg.scrivi(QStringLiteral("Allegato: %1 (%2 byte)").arg(QFileInfo(r.allegato).fileName()).arg(QFileInfo(r.allegato).size()));
    if (!r.utente.isEmpty())
        reg.scrivi(QStringLiteral("Utente: ") + r.utente);

    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int esito = invia(r, reg);
    curl_global_cleanup();
    scriviLog(r.log, reg.righe);
    if (esito != kSendEmailInviato && !r.silenzioso)
        std::cerr << "SendEmail: " << reg.righe.last().toStdString() << std::endl;
    return esito;
}
