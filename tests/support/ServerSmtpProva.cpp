/*
 * Starts a Python SMTP peer as a child process, after making a self-signed certificate with
 * openssl when TLS is asked for. The peer's first line on standard output is taken as its port;
 * each message it takes is read back from a JSON file in its own temporary folder. On failure
 * porta_ stays 0 and errore_ holds the reason. The destructor closes the peer's standard input,
 * then kills it if it is still running after three seconds.
 */
#include "support/ServerSmtpProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

namespace brelta::test {

ServerSmtpProva::ServerSmtpProva(const Opzioni& opzioni)
{
    // The script lives beside the fixtures folder; --cartella names where the peer writes the
    // messages.
    QStringList args{QDir(QStringLiteral(BRELTA_FIXTURES)).filePath(QStringLiteral("../support/server_smtp_prova.py")),
                     QStringLiteral("--cartella"), cartella_.path()};
    if (opzioni.tls) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"),
                       cartellaCert_.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), fileCa()});
        // The peer is then never started: porta_ stays 0 and the destructor finds nothing running.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            errore_ = QStringLiteral("openssl: ") + QString::fromUtf8(openssl.readAllStandardError());
            return;
        }
        args << QStringLiteral("--cert") << fileCa() << QStringLiteral("--key") << cartellaCert_.filePath(QStringLiteral("key.pem"));
    }
    if (opzioni.auth)
        args << QStringLiteral("--auth");
    if (opzioni.rifiutaLogin)
        args << QStringLiteral("--rifiuta-login");
    if (opzioni.muto)
        args << QStringLiteral("--muto");
    if (!opzioni.rifiuta.isEmpty())
        args << QStringLiteral("--rifiuta") << opzioni.rifiuta;
    // What the peer says on its standard error (the expected refusals too) goes to a file of
    // its own, shown only when it failed to start.
    const QString erroriPeer = cartellaCert_.filePath(QStringLiteral("peer.log"));
    processo_.setStandardErrorFile(erroriPeer);
    processo_.start(QStringLiteral("/usr/bin/python3"), args);
    QElapsedTimer t;
    t.start();
    // Waits up to 30 seconds for one whole line, stopping early if the peer exits.
    while (!processo_.canReadLine() && processo_.state() != QProcess::NotRunning && t.elapsed() < 30000)
        processo_.waitForReadyRead(100);
    // Output that is not a number gives 0, which counts as a failed start.
    porta_ = processo_.canReadLine() ? processo_.readLine().trimmed().toInt() : 0;
    if (porta_ <= 0) {
        QFile f(erroriPeer);
        errore_ = QStringLiteral("the SMTP peer did not start: ") + (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
}

ServerSmtpProva::~ServerSmtpProva()
{
    if (processo_.state() != QProcess::NotRunning) {
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(3000)) {
            processo_.kill();
            processo_.waitForFinished(3000);
        }
    }
}

QString ServerSmtpProva::indirizzo() const { return QStringLiteral("127.0.0.1:%1").arg(porta_); }

// Each pass reads every JSON file again, in file-name order; with n = 0 it returns after the first
// pass. Files that cannot be opened are skipped, and invalid JSON gives an empty object.
QList<QJsonObject> ServerSmtpProva::messaggi(int n, int ms) const
{
    QElapsedTimer t;
    t.start();
    QList<QJsonObject> elenco;
    for (;;) {
        elenco.clear();
        const QDir d(cartella_.path());
        for (const QString& nome : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                elenco << QJsonDocument::fromJson(f.readAll()).object();
        }
        if (elenco.size() >= n || t.elapsed() > ms)
            return elenco;
        // Events are processed between passes so that the program under test in this process can
        // go on sending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

QStringList FileCheContengono(const QString& cartella, const QByteArray& testo)
{
    QStringList trovati;
    // Hidden and system files are searched too, in every subfolder; an empty text matches every
    // file.
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(testo))
            trovati << QDir(cartella).relativeFilePath(p);
    }
    return trovati;
}

} // namespace brelta::test
