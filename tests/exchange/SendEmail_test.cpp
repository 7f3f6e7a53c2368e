// The mail sender bin/SendEmail against a real SMTP server on loopback.
#include "exchange/LimitiSendEmail.h"
#include "support/ServerSmtpProva.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brelta::test {
namespace {

struct Esecuzione {
    int codice = -1;
    qint64 millisecondi = 0;
    QString log;
};

class SendEmailTest : public ::testing::Test {
protected:
    QTemporaryDir cartella;

    QString percorsoLog() const { return cartella.filePath(QStringLiteral("_log.txt")); }

    Esecuzione esegui(QStringList argomenti, const QByteArray& ingresso = {})
    {
        argomenti << QStringLiteral("-l") << percorsoLog() << QStringLiteral("-v") << QStringLiteral("-q");
        QProcess p;
        p.start(QStringLiteral(BRELTA_SENDEMAIL), argomenti);
        EXPECT_TRUE(p.waitForStarted(10000));
        p.write(ingresso);
        p.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(p.waitForFinished(60000));
        Esecuzione e;
        e.millisecondi = t.elapsed();
        e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QFile f(percorsoLog());
        if (f.open(QIODevice::ReadOnly))
            e.log = QString::fromUtf8(f.readAll());
        return e;
    }

    QString allegato(const QString& nome, const QByteArray& dati)
    {
        QFile f(cartella.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    }
};

QByteArray bytesDi(const QJsonObject& allegato) { return QByteArray::fromHex(allegato.value("dati").toString().toLatin1()); }

TEST_F(SendEmailTest, SendsSubjectBodyAndAttachmentAsTheServerReadsThem)
{
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    QByteArray dati("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        dati.append(char(i));
    const QString pdf = allegato(QStringLiteral("Modulo società.pdf"), dati);
    // A line break in the subject must not open a header of its own.
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example; due@club.example"), QStringLiteral("-u"),
                                 QStringLiteral("Iscrizioni\\nè già aperta\r\nBcc: spia@altro.example"), QStringLiteral("-m"),
                                 QStringLiteral("Prima riga à\\nSeconda riga"), QStringLiteral("-a"), pdf,
                                 QStringLiteral("-s"), server.indirizzo()});
    ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].value("mittente").toString(), "gara@club.example");
    EXPECT_EQ(m[0].value("destinatari").toArray(), QJsonArray({"uno@club.example", "due@club.example"}));
    EXPECT_EQ(m[0].value("oggetto").toString(), "Iscrizioni è già aperta Bcc: spia@altro.example");
    EXPECT_EQ(m[0].value("testo").toString().trimmed(), "Prima riga à\nSeconda riga");
    const QJsonArray allegati = m[0].value("allegati").toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati[0].toObject().value("nome").toString(), "Modulo società.pdf");
    EXPECT_EQ(bytesDi(allegati[0].toObject()), dati);
    // The log says what was sent, to whom, and what the server answered.
    EXPECT_TRUE(e.log.contains("uno@club.example; due@club.example"));
    EXPECT_TRUE(e.log.contains("RCPT TO:<due@club.example>"));
    EXPECT_TRUE(e.log.contains("< 250"));
    EXPECT_TRUE(e.log.contains("Esito: messaggio inviato"));
}

TEST_F(SendEmailTest, LogsInWithThePasswordFromStandardInputAndWritesItNowhere)
{
    ServerSmtpProva server({.tls = true, .auth = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QString password = QStringLiteral("pa|ss \"x\" è ");
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Prova"),
                                 QStringLiteral("-s"), server.indirizzo(), QStringLiteral("-xu"), QStringLiteral("utente@club.example"),
                                 QStringLiteral("-xp"), QStringLiteral("-"), QStringLiteral("-cafile"), server.fileCa()},
                                password.toUtf8());
    ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].value("tls").toBool());
    EXPECT_EQ(m[0].value("utente").toString(), "utente@club.example");
    EXPECT_EQ(m[0].value("password").toString(), password);
    EXPECT_TRUE(e.log.contains("AUTH (credenziali omesse)"));
    EXPECT_TRUE(FileCheContengono(cartella.path(), password.toUtf8()).isEmpty());
}

TEST_F(SendEmailTest, ALoginIsNeverSentToAServerWithoutTls)
{
    ServerSmtpProva server({.auth = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-s"), server.indirizzo(),
                                 QStringLiteral("-xu"), QStringLiteral("utente@club.example"), QStringLiteral("-xp"),
                                 QStringLiteral("-")},
                                QByteArray("segreta"));
    EXPECT_EQ(e.codice, kSendEmailNonInviato);
    EXPECT_TRUE(e.log.contains("le credenziali non sono state inviate")) << e.log.toStdString();
    EXPECT_FALSE(e.log.contains("> AUTH"));
    EXPECT_TRUE(server.messaggi(0, 0).isEmpty());
}

TEST_F(SendEmailTest, SwitchesToTlsWhenTheServerOffersItAndChecksTheCertificate)
{
    ServerSmtpProva server({.tls = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QStringList argomenti{QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Sicura"),
                                QStringLiteral("-s"), server.indirizzo()};
    // Without the certificate's authority the server is not trusted, and nothing is sent.
    EXPECT_EQ(esegui(argomenti).codice, kSendEmailNonInviato);
    EXPECT_TRUE(server.messaggi(0, 0).isEmpty());
    const Esecuzione e = esegui(argomenti + QStringList{QStringLiteral("-cafile"), server.fileCa()});
    ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].value("tls").toBool());
    EXPECT_TRUE(e.log.contains("> STARTTLS"));
}

TEST_F(SendEmailTest, ARefusedRecipientFailsTheSendAndIsNamedInTheLog)
{
    ServerSmtpProva server({.rifiuta = QStringLiteral("ignoto")});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example;ignoto@club.example"), QStringLiteral("-u"),
                                 QStringLiteral("Prova"), QStringLiteral("-s"), server.indirizzo()});
    EXPECT_EQ(e.codice, kSendEmailNonInviato);
    EXPECT_TRUE(e.log.contains("Destinatario rifiutato: ignoto@club.example")) << e.log.toStdString();
    EXPECT_TRUE(server.messaggi(0, 0).isEmpty());
}

TEST_F(SendEmailTest, AServerThatNeverAnswersEndsAtTheLimit)
{
    // The kernel completes the connection; nobody ever greets.
    QTcpServer muto;
    ASSERT_TRUE(muto.listen(QHostAddress::LocalHost, 0));
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-s"),
                                 QStringLiteral("127.0.0.1:%1").arg(muto.serverPort()), QStringLiteral("-timeout"),
                                 QStringLiteral("2")});
    EXPECT_EQ(e.codice, kSendEmailNonInviato);
    EXPECT_LT(e.millisecondi, 20000);
    EXPECT_TRUE(e.log.contains("NON inviato")) << e.log.toStdString();
}

TEST_F(SendEmailTest, RefusesAddressesThatCouldInjectAHeaderOrACommand)
{
    const QStringList cattivi{QStringLiteral("a@b.example\r\nRCPT TO:<x@y.example>"), QStringLiteral("a@b.example\nX: y"),
                              QStringLiteral("a@b.example>"), QStringLiteral("<a@b.example"), QStringLiteral("a b@c.example")};
    for (const QString& opzione : {QStringLiteral("-f"), QStringLiteral("-t"), QStringLiteral("-cc"), QStringLiteral("-bcc")})
        for (const QString& indirizzo : cattivi) {
            QStringList a{QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                          QStringLiteral("uno@club.example"), QStringLiteral("-s"), QStringLiteral("127.0.0.1:1")};
            a << opzione << indirizzo;
            EXPECT_EQ(esegui(a).codice, kSendEmailArgomentiErrati) << opzione.toStdString() << " " << indirizzo.toStdString();
        }
}

} // namespace
} // namespace brelta::test
