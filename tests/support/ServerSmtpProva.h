#pragma once
// A real SMTP server on loopback for the tests: aiosmtpd run by Debian's /usr/bin/python3
// (another Python earlier on the PATH may lack the module) on a port of the system's
// choosing. Each message it took is read back parsed: envelope, headers, decoded body and
// attachments, every part's header lines as received, the login when AUTH was used, whether
// the session was under TLS.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace brelta::test {

class ServerSmtpProva {
public:
    struct Opzioni {
        // Neither tls nor auth: a plain server of a local network, which asks for no login.
        bool tls = false;        // offer STARTTLS with a certificate made for 127.0.0.1
        bool auth = false;       // offer AUTH and record the login
        bool rifiutaLogin = false; // offer AUTH and refuse every login (535)
        QString rifiuta;         // recipients holding this text are refused (550)
        bool muto = false;       // take connections and never answer
    };
    explicit ServerSmtpProva(const Opzioni& opzioni);
    ServerSmtpProva() : ServerSmtpProva(Opzioni{}) {}
    ~ServerSmtpProva();
    ServerSmtpProva(const ServerSmtpProva&) = delete;
    ServerSmtpProva& operator=(const ServerSmtpProva&) = delete;

    bool avviato() const { return porta_ > 0; }
    QString errore() const { return errore_; }
    int porta() const { return porta_; }
    // "127.0.0.1:port", as the sender's -s takes it.
    QString indirizzo() const;
    // The certificate the client must trust (tls only).
    QString fileCa() const { return cartellaCert_.filePath(QStringLiteral("cert.pem")); }
    // The messages taken so far, in order; waits up to ms for at least n of them.
    QList<QJsonObject> messaggi(int n = 0, int ms = 10000) const;

private:
    QTemporaryDir cartella_;
    QTemporaryDir cartellaCert_;
    QProcess processo_;
    int porta_ = 0;
    QString errore_;
};

// Every file under the folder whose bytes hold the text (the paths, relative to it).
QStringList FileCheContengono(const QString& cartella, const QByteArray& testo);

} // namespace brelta::test
