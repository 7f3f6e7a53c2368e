#pragma once
// A real web server on loopback for the tests: python3's http.server serving a folder on a
// free port; stopped when the object goes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

namespace brelta::test {

// A port nobody listens on (free at the moment of the call).
inline quint16 PortaLibera()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

class ServerHttpProva {
public:
    // The server binds a port of the system's choosing and says which: a port looked up
    // beforehand could be taken by another test running at the same time.
    explicit ServerHttpProva(const QString& cartella)
    {
        processo_.setStandardErrorFile(QProcess::nullDevice());
        processo_.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                                    QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                    QStringLiteral("0"), QStringLiteral("--directory"), cartella});
        if (!processo_.waitForStarted(5000))
            return;
        // "Serving HTTP on 127.0.0.1 port N ..." once it listens; at most 20 seconds.
        const QRegularExpression riga(QStringLiteral(" port (\\d+) "));
        const QDeadlineTimer limite(20000);
        QByteArray letto;
        while (!limite.hasExpired() && processo_.state() == QProcess::Running) {
            processo_.waitForReadyRead(200);
            letto += processo_.readAllStandardOutput();
            const QRegularExpressionMatch m = riga.match(QString::fromLatin1(letto));
            if (m.hasMatch()) {
                porta_ = static_cast<quint16>(m.captured(1).toUInt());
                pronto_ = porta_ != 0;
                return;
            }
        }
    }
    ~ServerHttpProva()
    {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }
    ServerHttpProva(const ServerHttpProva&) = delete;
    ServerHttpProva& operator=(const ServerHttpProva&) = delete;

    bool pronto() const { return pronto_; }
    // "http://127.0.0.1:<port>/" followed by a path inside the served folder.
    QString indirizzo(const QString& percorso = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(porta_) + percorso;
    }

private:
    quint16 porta_ = 0;
    QProcess processo_;
    bool pronto_ = false;
};

} // namespace brelta::test
