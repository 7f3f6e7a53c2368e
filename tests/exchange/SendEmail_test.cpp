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

// The result of one run: codice stays -1 unless the process exits normally, millisecondi is the
// time from feeding standard input to the end of the process, and log is the log file's text.
struct Esecuzione {
    int codice = -1;
    qint64 millisecondi = 0;
    QString log;
};

class SendEmailTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder for the log and the attachments, and QTemporaryDir
    // removes it with the fixture.
    QTemporaryDir cartella;

    QString percorsoLog() const { return cartella.filePath(QStringLiteral("_log.txt")); }

    // Starts the program named by BRELTA_SENDEMAIL with the given arguments and sends ingresso on
    // standard input. It waits up to 60 seconds for the run to end and returns its status, its
    // time and its log.
    Esecuzione esegui(QStringList argomenti, const QByteArray& ingresso = {})
    {
        // Each run's own log (the sender appends).
        QFile::remove(percorsoLog());
        // These are added after the caller's arguments, so every run writes its log to the
        // fixture's folder.
        argomenti << QStringLiteral("-l") << percorsoLog() << QStringLiteral("-v") << QStringLiteral("-q");
        QProcess p;
        p.start(QStringLiteral(BRELTA_SENDEMAIL), argomenti);
        EXPECT_TRUE(p.waitForStarted(10000));
        p.write(ingresso);
        // Closing the channel ends standard input, so a password given with "-xp -" is read as
        // exactly the bytes of ingresso.
        p.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(p.waitForFinished(60000));
        Esecuzione e;
        e.millisecondi = t.elapsed();
        // A crash reports -1 instead of whatever exitCode would hold after an abnormal end.
        e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        QFile f(percorsoLog());
        // If the program wrote no log, log stays empty, and every contains check on it fails.
        if (f.open(QIODevice::ReadOnly))
            e.log = QString::fromUtf8(f.readAll());
        return e;
    }

    // Writes dati to a file named nome in the temporary folder and returns its full path; QFile
    // closes and flushes the file when f goes out of scope.
    QString allegato(const QString& nome, const QByteArray& dati)
    {
        QFile f(cartella.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    }
};

// The server reports an attachment's bytes as hex text under "dati", and this decodes them back
// for a byte-exact comparison.
QByteArray bytesDi(const QJsonObject& allegato) { return QByteArray::fromHex(allegato.value("dati").toString().toLatin1()); }

TEST_F(SendEmailTest, SendsSubjectBodyAndAttachmentAsTheServerReadsThem)
{
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    QByteArray dati("%PDF-1.4\n");
    // The PDF header is followed by every byte value from 0 to 255, so a transfer encoding that
    // changes control or high bytes fails the comparison.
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
    // The "; "-separated list given to -t arrives as two recipients, in the order given.
    EXPECT_EQ(m[0].value("destinatari").toArray(), QJsonArray({"uno@club.example", "due@club.example"}));
    EXPECT_EQ(m[0].value("oggetto").toString(), "Iscrizioni è già aperta Bcc: spia@altro.example");
    // The body is trimmed, because a line break can be added to its end on the way.
    EXPECT_EQ(m[0].value("testo").toString().trimmed(), "Prima riga à\nSeconda riga");
    const QJsonArray allegati = m[0].value("allegati").toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati[0].toObject().value("nome").toString(), "Modulo società.pdf");
    EXPECT_EQ(bytesDi(allegati[0].toObject()), dati);
    // The log says what was sent, to whom, and what the server answered.
    EXPECT_TRUE(e.log.contains("uno@club.example; due@club.example"));
    // Each recipient gets its own RCPT TO command in the log.
    EXPECT_TRUE(e.log.contains("RCPT TO:<due@club.example>"));
    EXPECT_TRUE(e.log.contains("< 250"));
    EXPECT_TRUE(e.log.contains("Esito: messaggio inviato"));
    // The subject's line breaks are written escaped: they start no line of the log.
    EXPECT_TRUE(e.log.contains("Oggetto: Iscrizioni\\nè già aperta\\x0D\\x0ABcc: spia@altro.example")) << e.log.toStdString();
    for (const QString& riga : e.log.split('\n'))
        EXPECT_FALSE(riga.startsWith("Bcc:")) << riga.toStdString();
}

// The header lines of every part of a message, as the server received them.
QList<QPair<QString, QString>> intestazioniParte(const QJsonObject& messaggio, int parte)
{
    QList<QPair<QString, QString>> elenco;
    // Each header comes as a two-element array of name and value, and parte indexes the message's
    // "parti" array.
    for (const QJsonValue& h : messaggio.value("parti").toArray().at(parte).toObject().value("intestazioni").toArray())
        elenco.append({h.toArray().at(0).toString(), h.toArray().at(1).toString()});
    return elenco;
}

TEST_F(SendEmailTest, AnAttachmentNameOpensNoHeaderAndDecodesBack)
{
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    // The name has 104 characters, or 204 bytes in UTF-8. It checks that a long non-ASCII name
    // keeps every header line under the limit checked below and still decodes to the same name.
    const QString lungo = QString(100, QChar(0xE8)) + QStringLiteral(".pdf");
    struct Caso {
        QString file;      // the name on disk
        QString atteso;    // the name the reader decodes
    };
    // CR and LF are dropped from an attachment name without a space in their place, unlike in the
    // subject. Quotes, backslashes and non-ASCII letters come back unchanged.
    const Caso casi[] = {
        {QStringLiteral("Modulo\r\nBcc: spia@altro.example\r\nContent-Type: text_html.pdf"),
         QStringLiteral("ModuloBcc: spia@altro.exampleContent-Type: text_html.pdf")},
        {QStringLiteral("Iscrizioni\nX-Falso: 1\n\nCorpo.pdf"), QStringLiteral("IscrizioniX-Falso: 1Corpo.pdf")},
        {QStringLiteral("Modulo società \"A\" \\ B.pdf"), QStringLiteral("Modulo società \"A\" \\ B.pdf")},
        {QStringLiteral("Modulo Uno.pdf"), QStringLiteral("Modulo Uno.pdf")},
        {lungo, lungo},
    };
    int inviati = 0;
    for (const Caso& c : casi) {
        // The file's content includes its name, so each case sends different bytes.
        const QByteArray dati = "%PDF-1.4 " + c.file.toUtf8();
        const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                     QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Modulo"),
                                     QStringLiteral("-a"), allegato(c.file, dati), QStringLiteral("-s"), server.indirizzo()});
        ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
        // The same server keeps the earlier messages, so the expected count grows with each case,
        // and the newest message is the last one.
        const auto m = server.messaggi(++inviati);
        ASSERT_EQ(m.size(), inviati);
        const QJsonObject& messaggio = m.last();
        const QJsonArray allegati = messaggio.value("allegati").toArray();
        ASSERT_EQ(allegati.size(), 1) << c.atteso.toStdString();
        EXPECT_EQ(allegati[0].toObject().value("nome").toString(), c.atteso);
        EXPECT_EQ(allegati[0].toObject().value("tipo").toString(), "application/pdf") << c.atteso.toStdString();
        EXPECT_EQ(bytesDi(allegati[0].toObject()), dati);
        // The message, its text and its attachment: no header but the ones the sender writes.
        const QStringList ammesse{"date", "from", "to", "subject", "message-id", "mime-version", "content-type",
                                  "content-disposition", "content-transfer-encoding"};
        const int parti = int(messaggio.value("parti").toArray().size());
        EXPECT_EQ(parti, 3);
        for (int p = 0; p < parti; ++p) {
            int tipi = 0;
            for (const auto& [nome, valore] : intestazioniParte(messaggio, p)) {
                EXPECT_TRUE(ammesse.contains(nome.toLower())) << nome.toStdString() << ": " << valore.toStdString();
                // Exactly one Content-Type per part, checked below, would catch a second one
                // smuggled in through a name.
                tipi += nome.compare("Content-Type", Qt::CaseInsensitive) == 0;
                // RFC 5322: no line over 998 characters.
                for (const QString& riga : valore.split("\r\n"))
                    EXPECT_LE(riga.size(), 900);
            }
            EXPECT_EQ(tipi, 1) << "part " << p;
        }
        // A name must not open a line of the log either, just as it must not open a header.
        for (const QString& riga : e.log.split('\n'))
            EXPECT_FALSE(riga.startsWith("Bcc:") || riga.startsWith("X-Falso") || riga.startsWith("Content-Type"))
                << riga.toStdString();
    }
}

TEST_F(SendEmailTest, LogsInWithThePasswordFromStandardInputAndWritesItNowhere)
{
    // The server offers TLS and asks for a login.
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
    // The fixture's folder, which holds the log and any attachments, is searched for the
    // password's bytes.
    EXPECT_TRUE(FileCheContengono(cartella.path(), password.toUtf8()).isEmpty());
}

TEST_F(SendEmailTest, ALoginIsNeverSentToAServerWithoutTls)
{
    // The server asks for a login but offers no TLS.
    ServerSmtpProva server({.auth = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-s"), server.indirizzo(),
                                 QStringLiteral("-xu"), QStringLiteral("utente@club.example"), QStringLiteral("-xp"),
                                 QStringLiteral("-")},
                                QByteArray("segreta"));
    EXPECT_EQ(e.codice, kSendEmailSenzaCifratura);
    EXPECT_TRUE(e.log.contains("le credenziali non sono state inviate")) << e.log.toStdString();
    // In the log ">" marks what was sent and "<" marks what was received, so no AUTH command went
    // out.
    EXPECT_FALSE(e.log.contains("> AUTH"));
    EXPECT_TRUE(server.messaggi(0, 0).isEmpty());
}

TEST_F(SendEmailTest, APlainServerThatAsksForNoLoginTakesTheMailWithoutIt)
{
    // A server of the local network: no TLS, no AUTH. The account set in the settings is not
    // needed there, and its password goes nowhere.
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QByteArray password("segreta-lan");
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Modulo"),
                                 QStringLiteral("-s"), server.indirizzo(), QStringLiteral("-xu"), QStringLiteral("utente"),
                                 QStringLiteral("-xp"), QStringLiteral("-")},
                                password);
    ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_FALSE(m[0].value("tls").toBool());
    // Null values mean the server recorded no login at all, although -xu and a password were
    // given.
    EXPECT_TRUE(m[0].value("utente").isNull());
    EXPECT_TRUE(m[0].value("password").isNull());
    EXPECT_TRUE(e.log.contains("invio senza credenziali")) << e.log.toStdString();
    EXPECT_FALSE(e.log.contains("> AUTH"));
    EXPECT_TRUE(FileCheContengono(cartella.path(), password).isEmpty());
}

TEST_F(SendEmailTest, ASenderThatIsNotAnAddressIsLeftToTheServer)
{
    // An account whose login is not an address sends from it; only what could open a header
    // or a command is refused here.
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("segreteria"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Modulo"),
                                 QStringLiteral("-s"), server.indirizzo()});
    ASSERT_EQ(e.codice, kSendEmailInviato) << e.log.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    // A sender without an "@" passes to MAIL FROM as written.
    EXPECT_EQ(m[0].value("mittente").toString(), "segreteria");
    EXPECT_TRUE(e.log.contains("MAIL FROM:<segreteria>")) << e.log.toStdString();
}

TEST_F(SendEmailTest, EachFailureEndsWithTheStatusOfItsReason)
{
    // One server refuses the recipient "ignoto", one has TLS but refuses the login, and one has
    // TLS whose certificate is trusted only with its authority file.
    ServerSmtpProva rifiuta({.rifiuta = QStringLiteral("ignoto")});
    ServerSmtpProva loginRifiutato({.tls = true, .rifiutaLogin = true});
    ServerSmtpProva cifrato({.tls = true});
    for (const ServerSmtpProva* s : {&rifiuta, &loginRifiutato, &cifrato})
        ASSERT_TRUE(s->avviato()) << s->errore().toStdString();
    // A port where nobody listens.
    QTcpServer chiuso;
    // Port 0 lets the system pick a free port, and closing the server right after leaves an
    // address where nobody listens.
    ASSERT_TRUE(chiuso.listen(QHostAddress::LocalHost, 0));
    const QString nessuno = QStringLiteral("127.0.0.1:%1").arg(chiuso.serverPort());
    chiuso.close();
    struct Caso {
        const char* nome;
        QStringList argomenti;
        int stato;
    };
    // The login is added only to the two TLS cases, but every case sends "segreta" on standard
    // input.
    const QStringList login{QStringLiteral("-xu"), QStringLiteral("utente"), QStringLiteral("-xp"), QStringLiteral("-")};
    const Caso casi[] = {
        {"recipient refused", {QStringLiteral("-t"), QStringLiteral("uno@club.example;ignoto@club.example"),
                               QStringLiteral("-s"), rifiuta.indirizzo()}, kSendEmailDestinatarioRifiutato},
        {"nobody listening", {QStringLiteral("-t"), QStringLiteral("uno@club.example"), QStringLiteral("-s"), nessuno},
         kSendEmailServerIrraggiungibile},
        {"login refused", QStringList{QStringLiteral("-t"), QStringLiteral("uno@club.example"), QStringLiteral("-s"),
                                      loginRifiutato.indirizzo(), QStringLiteral("-cafile"), loginRifiutato.fileCa()} + login,
         kSendEmailLoginRifiutato},
        {"certificate not trusted", QStringList{QStringLiteral("-t"), QStringLiteral("uno@club.example"),
                                                QStringLiteral("-s"), cifrato.indirizzo()} + login,
         kSendEmailTlsFallito},
    };
    for (const Caso& c : casi) {
        const Esecuzione e = esegui(QStringList{QStringLiteral("-f"), QStringLiteral("gara@club.example")} + c.argomenti,
                                    "segreta");
        EXPECT_EQ(e.codice, c.stato) << c.nome << "\n" << e.log.toStdString();
        EXPECT_TRUE(e.log.contains("NON inviato")) << c.nome;
    }
    // No server stored a message, so a failure in the middle of a send leaves nothing half
    // delivered.
    for (const ServerSmtpProva* s : {&rifiuta, &loginRifiutato, &cifrato})
        EXPECT_TRUE(s->messaggi(0, 0).isEmpty());
}

TEST_F(SendEmailTest, SwitchesToTlsWhenTheServerOffersItAndChecksTheCertificate)
{
    ServerSmtpProva server({.tls = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    const QStringList argomenti{QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                QStringLiteral("uno@club.example"), QStringLiteral("-u"), QStringLiteral("Sicura"),
                                QStringLiteral("-s"), server.indirizzo()};
    // Without the certificate's authority the server is not trusted, and nothing is sent.
    EXPECT_EQ(esegui(argomenti).codice, kSendEmailTlsFallito);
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
    EXPECT_EQ(e.codice, kSendEmailDestinatarioRifiutato);
    EXPECT_TRUE(e.log.contains("Destinatario rifiutato: ignoto@club.example")) << e.log.toStdString();
    // One refused recipient stops the whole message, including the copy for the recipient that was
    // accepted.
    EXPECT_TRUE(server.messaggi(0, 0).isEmpty());
}

TEST_F(SendEmailTest, AServerThatNeverAnswersEndsAtTheLimit)
{
    // The connection is taken; nobody ever greets.
    ServerSmtpProva muto({.muto = true});
    ASSERT_TRUE(muto.avviato()) << muto.errore().toStdString();
    const Esecuzione e = esegui({QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                                 QStringLiteral("uno@club.example"), QStringLiteral("-s"), muto.indirizzo(),
                                 QStringLiteral("-timeout"), QStringLiteral("2")});
    EXPECT_EQ(e.codice, kSendEmailServerMuto);
    // The 2-second limit must end the run well inside 20 seconds, far below the 60 seconds that
    // esegui waits, so a run that ignored the limit fails even if it ends in the end.
    EXPECT_LT(e.millisecondi, 20000);
    EXPECT_TRUE(e.log.contains("NON inviato")) << e.log.toStdString();
}

TEST_F(SendEmailTest, RefusesAddressesThatCouldInjectAHeaderOrACommand)
{
    // Each address holds a CR LF followed by a command, a bare LF followed by a header, a stray
    // angle bracket, or a space.
    const QStringList cattivi{QStringLiteral("a@b.example\r\nRCPT TO:<x@y.example>"), QStringLiteral("a@b.example\nX: y"),
                              QStringLiteral("a@b.example>"), QStringLiteral("<a@b.example"), QStringLiteral("a b@c.example")};
    for (const QString& opzione : {QStringLiteral("-f"), QStringLiteral("-t"), QStringLiteral("-cc"), QStringLiteral("-bcc")})
        for (const QString& indirizzo : cattivi) {
            QStringList a{QStringLiteral("-f"), QStringLiteral("gara@club.example"), QStringLiteral("-t"),
                          QStringLiteral("uno@club.example"), QStringLiteral("-s"), QStringLiteral("127.0.0.1:1")};
            // The bad address is added after valid -f and -t values, and it must be refused
            // through whichever option carries it.
            a << opzione << indirizzo;
            EXPECT_EQ(esegui(a).codice, kSendEmailArgomentiErrati) << opzione.toStdString() << " " << indirizzo.toStdString();
        }
}

} // namespace
} // namespace brelta::test
