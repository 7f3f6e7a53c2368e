#pragma once
// A real web server on loopback for the tests: python3's http.server serving a folder on a
// free port; stopped when the object goes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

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
    explicit ServerHttpProva(const QString& cartella)
        : porta_(PortaLibera())
    {
        processo_.setStandardOutputFile(QProcess::nullDevice());
        processo_.setStandardErrorFile(QProcess::nullDevice());
        processo_.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"),
                                                    QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                    QString::number(porta_), QStringLiteral("--directory"), cartella});
        if (!processo_.waitForStarted(5000))
            return;
        // Ready once it accepts a connection; at most 10 seconds.
        const QDeadlineTimer limite(10000);
        while (!limite.hasExpired() && processo_.state() == QProcess::Running) {
            QTcpSocket prova;
            prova.connectToHost(QHostAddress::LocalHost, porta_);
            if (prova.waitForConnected(200)) {
                pronto_ = true;
                return;
            }
            QThread::msleep(50);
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
    quint16 porta_;
    QProcess processo_;
    bool pronto_ = false;
};

} // namespace brelta::test
