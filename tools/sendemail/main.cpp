// SendEmail: the program's command-line mail sender.
//
//   SendEmail -f FROM -t TO[;TO...] [-cc ADDR[;...]] [-bcc ADDR[;...]] [-u SUBJECT] [-m BODY]
//             [-a FILE] -s SERVER[:PORT] [-xu USER] [-xp PASSWORD|-] [-l LOGFILE] [-v] [-q]
//             [-cafile PEMFILE] [-timeout SECONDS]
//
// Sends one message over SMTP (libcurl): a UTF-8 subject and text body, and the attachment
// under its own file name with its bytes. In the body the two characters backslash and "n"
// are a line break; in the subject, which holds no line break, they become a blank, as a real
// line break does. "-xp -" reads the password from the standard input (one final line end
// dropped, nothing else). Port 465 speaks TLS from the start; any other port switches to
// TLS with STARTTLS when the server offers it, and must when a login is given: credentials
// never cross the network in clear, so a server offering no TLS then gets no mail. Certificates are always checked, against the
// system's authorities or the file given with -cafile. -l appends what was sent, to whom,
// and the server's answers to the log file; the login exchange is never written.
//
// Exit status: 0 when the server took the mail for every recipient, 1 when it was not sent
// (no answer in time, refused, a recipient refused), 2 when the command line could not be
// used (nothing sent).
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

// An address that could open a header or a command of its own is refused outright.
bool indirizzoValido(const QString& a)
{
    static const QRegularExpression vietati(QStringLiteral("[\\r\\n<>\\s]"));
    return !a.isEmpty() && !a.contains(vietati) && a.contains(QLatin1Char('@'));
}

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
            ok = indirizzoValido(r.mittente);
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

// A header value in RFC 2047 words when it is not plain ASCII; each word holds whole
// characters and stays within 75 characters.
QByteArray intestazioneCodificata(const QString& valore)
{
    bool ascii = true;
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

// The log and the dialogue with the server as libcurl reports it.
struct Registro {
    QStringList righe;
    bool verboso = false;
    QString rcptInAttesa;
    QStringList rifiutati;

    void scrivi(const QString& riga)
    {
        righe << riga;
        if (verboso)
            std::cout << riga.toStdString() << std::endl;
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
            if (riga.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive))
                reg->scrivi(QStringLiteral("> AUTH (credenziali omesse)"));
            else if (comandoDaRegistrare(riga))
                reg->scrivi(QStringLiteral("> ") + riga);
            if (riga.startsWith(QLatin1String("RCPT TO"), Qt::CaseInsensitive))
                reg->rcptInAttesa = riga.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0);
        } else {
            reg->scrivi(QStringLiteral("< ") + riga);
            if (!reg->rcptInAttesa.isEmpty() && riga.size() >= 3 && riga.at(0).isDigit()) {
                if (riga.at(0) == QLatin1Char('4') || riga.at(0) == QLatin1Char('5'))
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
    curl_slist* destinatari = nullptr;
    ~Risorse()
    {
        curl_slist_free_all(destinatari);
        curl_slist_free_all(intestazioni);
        curl_mime_free(mime);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

int invia(const Richiesta& r, Registro& reg)
{
    Risorse ris;
    ris.curl = curl_easy_init();
    if (!ris.curl) {
        reg.scrivi(QStringLiteral("Errore: libcurl non disponibile"));
        return kSendEmailNonInviato;
    }
    CURL* c = ris.curl;
    const bool ssl = r.porta == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(ssl ? "smtps" : "smtp", r.server).arg(r.porta).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // A login goes only over an encrypted connection; without one TLS is taken when offered.
    const bool conCredenziali = !r.utente.isEmpty();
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
    if (!utente.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, utente.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }

    const QByteArray da = "<" + r.mittente.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, da.constData());
    for (const QStringList* elenco : {&r.destinatari, &r.copia, &r.copiaNascosta})
        for (const QString& a : *elenco)
            ris.destinatari = curl_slist_append(ris.destinatari, ("<" + a.toUtf8() + ">").constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, ris.destinatari);

    // The headers: a line break in the subject (backslash-n as in the body, or a real one)
    // becomes a blank, so it opens no header.
    QString oggetto = r.oggetto;
    oggetto.replace(QStringLiteral("\\n"), QStringLiteral(" "));
    oggetto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oggetto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString dominio = r.mittente.section(QLatin1Char('@'), -1);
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
        const QFileInfo info(r.allegato);
        parte = curl_mime_addpart(ris.mime);
        const QByteArray percorso = info.absoluteFilePath().toLocal8Bit();
        if (curl_mime_filedata(parte, percorso.constData()) != CURLE_OK) {
            reg.scrivi(QStringLiteral("Errore: allegato non leggibile: ") + r.allegato);
            return kSendEmailArgomentiErrati;
        }
        curl_mime_filename(parte, info.fileName().toUtf8().constData());
        curl_mime_type(parte, tipoAllegato(r.allegato).toLatin1().constData());
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, ris.mime);

    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, dialogo);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &reg);
    char erroreCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erroreCurl);

    const CURLcode esito = curl_easy_perform(c);
    for (const QString& a : reg.rifiutati)
        reg.scrivi(QStringLiteral("Destinatario rifiutato: ") + a);
    if (esito == CURLE_USE_SSL_FAILED) {
        reg.scrivi(QStringLiteral("Esito: messaggio NON inviato (il server non offre una connessione cifrata: "
                                  "le credenziali non sono state inviate)"));
        return kSendEmailNonInviato;
    }
    if (esito != CURLE_OK) {
        const QString motivo = erroreCurl[0] ? QString::fromUtf8(erroreCurl) : QString::fromUtf8(curl_easy_strerror(esito));
        reg.scrivi(QStringLiteral("Esito: messaggio NON inviato (") + motivo + QLatin1Char(')'));
        return kSendEmailNonInviato;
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
