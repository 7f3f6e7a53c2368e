// The mail window: its command line (a table of inputs) and the window driven by control name.
#include "exchange/InvioMail.h"
#include "exchange/LimitiSendEmail.h"
#include "exchange/moduli/InviaMail.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"
#include "support/PilotaDialoghi.h"
#include "support/Ripristino.h"
#include "support/ServerSmtpProva.h"
#include "foundations/Processi.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace brelta::test {
namespace {

// Keeping the registration's result in a namespace-scope const makes the call at static
// initialisation, before any test body; the lambda puts the sender's wait limit back to 0 ms, a
// value the timeout tests raise to 400 ms and 1500 ms.
const bool ripristinoLimite = registraRipristino([] { InviaMail::impostaLimiteAttesa(std::chrono::milliseconds(0)); });

// Builds the sender's command line straight from an inputs record, with no window, so each option
// can be checked on its own.
class RigaComandoTest : public ::testing::Test {
protected:
    AmbienteProva amb{false};

    // A complete set of inputs that each case then changes in one field. The two recipients stay
    // one string joined by ';', and the port is text, not a number.
    IngressiInviaMail base() const
    {
        IngressiInviaMail in;
        in.plMailFrom = "gara@club.example";
        in.pLMailTo = "uno@club.example;due@club.example";
        in.plMailSubject = "Oggetto";
        in.plMailTesto = "Testo";
        in.plSMTPServer = "smtp.example";
        in.plSMTPPorta = "587";
        return in;
    }
    // The log path is fixed, so every argument list these tests get ends with "-l /tmp/_log.txt -v
    // -q". The second parameter is the text typed in free-text mode, empty by default.
    RigaComandoMail riga(const IngressiInviaMail& in, const QString& libero = {}) const
    {
        return RigaComandoInvio(in, libero, amb.programma(), "/tmp/_log.txt");
    }
};

// The server and port come out joined as one argument, "smtp.example:587". The password never
// appears among the arguments: "-xp" is followed by "-", and the password is handed over as
// standard input.
TEST_F(RigaComandoTest, FullInputsGiveEveryOptionInOrderAndThePasswordOnlyOnStandardInput)
{
    IngressiInviaMail in = base();
    // The surrounding spaces are expected to reach "-cc" unchanged, unlike the certificate path,
    // which is trimmed.
    in.pLMailCc = " cc@club.example ";
    in.pLMailBcc = "bcc@club.example";
    in.plSMTPUser = "utente";
    // Spaces, a pipe and quotes must reach standard input byte for byte, with no trimming or
    // quoting.
    in.plSMTPPasswd = " pa|ss \"x\" ";
    // The attachment is given two bytes because a missing file or an empty one is left out of the
    // command line.
    amb.scriviFile("Iscrizioni/modulo.xlsx", "PK");
    in.plMailFile = amb.percorso("Iscrizioni/modulo.xlsx");
    const RigaComandoMail r = riga(in);
    EXPECT_EQ(r.programma, amb.programma() + "/SendEmail");
    EXPECT_EQ(r.argomenti, QStringList({"-f", "gara@club.example", "-t", "uno@club.example;due@club.example", "-cc",
                                        " cc@club.example ", "-bcc", "bcc@club.example", "-u", "Oggetto", "-m", "Testo",
                                        "-a", amb.percorso("Iscrizioni/modulo.xlsx"), "-s", "smtp.example:587", "-xu",
                                        "utente", "-xp", "-", "-l", "/tmp/_log.txt", "-v", "-q"}));
    EXPECT_EQ(r.ingresso, QByteArray(" pa|ss \"x\" "));
    EXPECT_TRUE(r.avviabile);
}

TEST_F(RigaComandoTest, TheCertificateFileOfTheSettingsGoesBeforeTheLog)
{
    // The certificate path " /etc/ca.pem " is trimmed and placed just before the log options, so
    // it lands in the last six arguments.
    const QStringList con = RigaComandoInvio(base(), {}, amb.programma(), "/tmp/_log.txt", " /etc/ca.pem ").argomenti;
    EXPECT_EQ(con.mid(con.size() - 6), QStringList({"-cafile", "/etc/ca.pem", "-l", "/tmp/_log.txt", "-v", "-q"}));
    // A certificate path of spaces only counts as no certificate.
    EXPECT_FALSE(RigaComandoInvio(base(), {}, amb.programma(), "/tmp/_log.txt", "  ").argomenti.contains("-cafile"));
}

// Each case changes one input and names the run of consecutive arguments it expects, plus the
// options that must be absent.
TEST_F(RigaComandoTest, EachInputBlankOrSet)
{
    // An existing but empty file, for the case where an empty attachment is dropped.
    amb.scriviFile("vuoto.pdf", "");
    amb.scriviFile("con spazio/videata.pdf", "%PDF");
    struct Caso {
        const char* nome;
        std::function<void(IngressiInviaMail&)> cambia;
        QString libero;
        QStringList presenti;   // consecutive arguments expected
        QStringList assenti;    // options left out
    };
    // The attachment path is wrapped in double quotes; the expected argument is the same path
    // without them, space included.
    const QString quotato = "\"" + amb.percorso("con spazio/videata.pdf") + "\"";
    // The cases are worked examples. "~" becomes the two characters backslash and n. Typed text "
    // ciao\r\nmondo\n " is trimmed, its line breaks are turned into the same two characters, and
    // it is appended to the body, giving "Testo\nciao\nmondo". A blank port falls back to 25.
    const std::vector<Caso> casi = {
        {"blank recipients still give -t", [](auto& in) { in.pLMailTo = "  "; }, {}, {"-t", "  "}, {}},
        {"blank cc and bcc left out", [](auto& in) { in.pLMailCc = " "; in.pLMailBcc = ""; }, {}, {}, {"-cc", "-bcc"}},
        {"blank subject left out", [](auto& in) { in.plMailSubject = "   "; }, {}, {}, {"-u"}},
        {"~ in the subject", [](auto& in) { in.plMailSubject = "Uno~Due"; }, {}, {"-u", "Uno\\nDue"}, {}},
        {"~ in the body", [](auto& in) { in.plMailTesto = "Riga~Altra"; }, {}, {"-m", "Riga\\nAltra"}, {}},
        {"typed text over two lines", [](auto&) {}, "  ciao\r\nmondo\n ", {"-m", "Testo\\nciao\\nmondo"}, {}},
        {"blank typed text keeps the body", [](auto&) {}, " \n ", {"-m", "Testo"}, {}},
        {"blank body left out", [](auto& in) { in.plMailTesto = ""; }, {}, {}, {"-m"}},
        {"missing attachment left out", [this](auto& in) { in.plMailFile = amb.percorso("manca.pdf"); }, {}, {}, {"-a"}},
        {"empty attachment left out", [this](auto& in) { in.plMailFile = amb.percorso("vuoto.pdf"); }, {}, {}, {"-a"}},
        {"quoted attachment without quotes", [&](auto& in) { in.plMailFile = quotato; }, {},
         {"-a", amb.percorso("con spazio/videata.pdf")}, {}},
        {"blank port is 25", [](auto& in) { in.plSMTPPorta = " "; }, {}, {"-s", "smtp.example:25"}, {}},
        {"blank server leaves out -s and the port", [](auto& in) { in.plSMTPServer = " "; }, {}, {}, {"-s"}},
        {"blank user and password left out", [](auto&) {}, {}, {}, {"-xu", "-xp"}},
        {"blank sender takes the user", [](auto& in) { in.plMailFrom = " "; in.plSMTPUser = "io@club.example"; }, {},
         {"-f", "io@club.example"}, {}},
    };
    for (const Caso& c : casi) {
        IngressiInviaMail in = base();
        c.cambia(in);
        const QStringList a = riga(in, c.libero).argomenti;
        // With no expected run, i is 0 and mid(0, 0) is an empty list, so the run check passes at
        // once and only the absent options and the log tail are tested.
        const int i = c.presenti.isEmpty() ? 0 : a.indexOf(c.presenti.first());
        EXPECT_GE(i, 0) << c.nome;
        if (i >= 0)
            EXPECT_EQ(a.mid(i, c.presenti.size()), c.presenti) << c.nome;
        for (const QString& o : c.assenti)
            EXPECT_FALSE(a.contains(o)) << c.nome << " " << o.toStdString();
        // Whatever the case changes, the log options must stay the last four arguments.
        EXPECT_EQ(a.mid(a.size() - 4), QStringList({"-l", "/tmp/_log.txt", "-v", "-q"})) << c.nome;
    }
}

// A blank server, or a blank sender with no account to stand in for it, makes the line not
// startable.
TEST_F(RigaComandoTest, NothingStartsWithoutServerOrSender)
{
    IngressiInviaMail in = base();
    in.plSMTPServer = "";
    EXPECT_FALSE(riga(in).avviabile);
    in = base();
    in.plMailFrom = " ";
    in.plSMTPUser = "";
    EXPECT_FALSE(riga(in).avviabile);
    // Even a line that cannot start is still built, with "-f" followed by an empty value at the
    // front.
    EXPECT_EQ(riga(in).argomenti.mid(0, 2), QStringList({"-f", ""}));
}

// The log name keeps month, day, minute and second and drops the hour. For 3 April at 10:07:05 it
// is "_04030705.txt", and 15:07:05 on the same day gives the same name.
TEST(PercorsoLogMail, MonthDayMinuteSecondWithoutTheHour)
{
    EXPECT_EQ(PercorsoLogMail("/t", QDateTime(QDate(2026, 4, 3), QTime(10, 7, 5))), "/t/_04030705.txt");
    EXPECT_EQ(PercorsoLogMail("/t", QDateTime(QDate(2026, 4, 3), QTime(10, 7, 5))),
              PercorsoLogMail("/t", QDateTime(QDate(2026, 4, 3), QTime(15, 7, 5))));
}

// Drives the whole window through the shared inputs returned by IngressiMail(), with a fake
// starter in place of the real process.
class InviaMailForm : public ::testing::Test {
protected:
    AmbienteProva amb{false};
    // The fake records each start in avvii. The tests set its exit status, pid and behaviour
    // between calls to MostraInviaMail, and that state carries across the calls within one test.
    AvviatoreFinto avviatore;

    void SetUp() override
    {
        QDir(amb.base()).mkpath("Temp");
        // The log file is built in this temp folder; the first test checks its full path there.
        Proc().CartellaTemp = amb.percorso("Temp");
        // The sender program must exist under bin, or the window reports it as missing without
        // starting anything.
        amb.scriviFile("bin/SendEmail", "#!/bin/sh\n");
        // A fixed clock makes the log name predictable: "_04030705.txt".
        amb.fissaAdesso(QDateTime(QDate(2026, 4, 3), QTime(10, 7, 5)));
        // These inputs are global state, read by MostraInviaMail on each call. The password's
        // trailing space must survive onto standard input.
        IngressiInviaMail& in = IngressiMail();
        in.plMailFrom = "gara@club.example";
        in.pLMailTo = "uno@club.example";
        in.plMailSubject = "Modulo";
        in.plMailTesto = "Testo";
        in.plSMTPServer = "smtp.example";
        in.plSMTPUser = "utente";
        in.plSMTPPasswd = "segreto ";
        in.plNote = "Società Uno";
    }
};

TEST_F(InviaMailForm, AutomaticModeSendsAtOnceAndClosesWithTheSenderOutcome)
{
    // The sender took the mail: Esito 0; the password went on standard input only.
    avviatore.giriInEsecuzione = 2;
    // With no exit status set yet, the fake's default run counts as a taken mail.
    EXPECT_EQ(MostraInviaMail(), InvioEseguito);
    ASSERT_EQ(avviatore.avvii.size(), 1);
    EXPECT_EQ(avviatore.avvii[0].programma, amb.programma() + "/SendEmail");
    EXPECT_EQ(avviatore.avvii[0].ingresso, QByteArray("segreto "));
    EXPECT_FALSE(avviatore.avvii[0].argomenti.join(' ').contains("segreto"));
    // The log argument is the temp folder plus the name derived from the fixed clock.
    EXPECT_TRUE(avviatore.avvii[0].argomenti.contains(amb.percorso("Temp/_04030705.txt")));
    // The window keeps the pid of the last start, which is later used to end a sender that runs
    // too long.
    EXPECT_EQ(InviaMail::pidInvio(), avviatore.pid);

    // It refused the mail (non-zero exit): Esito 9, never 0.
    avviatore.uscita = 1;
    // Any non-zero exit status is a failure.
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    // It could not start.
    avviatore.pid = 0;
    // A pid of 0 means the start failed, which is also a failure rather than a separate outcome.
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
}

TEST_F(InviaMailForm, AFailedSendSaysWhyInOneLine)
{
    // The sender's exit status, read back as the caller's line.
    const std::pair<int, QString> casi[] = {
        {kSendEmailNonInviato, "il server di posta non ha accettato il messaggio"},
        {kSendEmailArgomentiErrati, "indirizzi, server o allegato non validi"},
        {kSendEmailSenzaCifratura, "il server di posta chiede la password ma non offre una connessione cifrata: "
                                   "la password non e' stata inviata"},
        {kSendEmailDestinatarioRifiutato, "il server di posta ha rifiutato un destinatario"},
        {kSendEmailServerIrraggiungibile, "il server di posta non e' raggiungibile (nome o porta errati?)"},
        {kSendEmailServerMuto, "il server di posta non risponde"},
        {kSendEmailLoginRifiutato, "il server di posta ha rifiutato account e password"},
        {kSendEmailMittenteRifiutato, "il server di posta ha rifiutato il mittente"},
        {kSendEmailTlsFallito, "la connessione cifrata con il server di posta non e' riuscita (certificato non riconosciuto?)"},
    };
    // Each exit status of the sender maps to its own one-line reason, read back from the shared
    // results.
    for (const auto& [stato, motivo] : casi) {
        avviatore.uscita = stato;
        EXPECT_EQ(MostraInviaMail(), InvioFallito) << stato;
        EXPECT_EQ(RisultatiMail().pgMotivo, motivo) << stato;
    }
    avviatore.uscita = kSendEmailInviato;
    EXPECT_EQ(MostraInviaMail(), InvioEseguito);
    // A successful send leaves the reason empty, so the reason from the earlier failure does not
    // linger.
    EXPECT_EQ(RisultatiMail().pgMotivo, "");
    // The window's own reasons: the sender ended abnormally, never started, or not startable.
    avviatore.uscita = std::nullopt;
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    // No exit status at all, meaning the sender ended abnormally, gets the window's own
    // interruption reason.
    EXPECT_EQ(RisultatiMail().pgMotivo, MotivoInterrotto);
    avviatore.pid = 0;
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    EXPECT_EQ(RisultatiMail().pgMotivo, MotivoAvvioFallito);
    // A blank server is reported before any start, with its own reason.
    IngressiMail().plSMTPServer = " ";
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    EXPECT_EQ(RisultatiMail().pgMotivo, MotivoMancaServer);
}

TEST_F(InviaMailForm, ASenderPastTheLimitIsEndedByItsIdAndCountsAsFailed)
{
    avviatore.nonTermina = true;
    // The fake never ends, so after 400 ms the window ends it by its recorded pid. This counts as
    // the server not answering.
    InviaMail::impostaLimiteAttesa(std::chrono::milliseconds(400));
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    EXPECT_EQ(avviatore.terminati, QList<qint64>({avviatore.pid}));
    EXPECT_EQ(RisultatiMail().pgMotivo, MotivoServerMuto);
}

TEST_F(InviaMailForm, NoSenderProgramNoServerOrNoSenderAddressStartNothing)
{
    avviatore.programmiVietati = true;
    // Without the program file, the outcome is InvioProgrammaMancante rather than a plain failure.
    QFile::remove(amb.percorso("bin/SendEmail"));
    EXPECT_EQ(MostraInviaMail(), InvioProgrammaMancante);
    amb.scriviFile("bin/SendEmail", "#!/bin/sh\n");
    IngressiMail().plSMTPServer = "  ";
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    IngressiMail().plSMTPServer = "smtp.example";
    IngressiMail().plMailFrom = "";
    IngressiMail().plSMTPUser = "";
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
}

TEST_F(InviaMailForm, FreeTextModeSendsTheTypedTextOnInvia)
{
    IngressiMail().plFreeText = true;
    // The quoted path of a file that does not exist; the window title shows it quoted as given.
    IngressiMail().plMailFile = "\"" + amb.percorso("Temp/Paltor.pdf") + "\"";
    pilota::Passi passi;
    QString titolo, messaggio;
    // The step runs once the modal dialog is showing. It reads the window's labels, types two
    // lines and presses INVIA.
    passi.poi([&](QDialog* d) {
        titolo = d->windowTitle();
        messaggio = pilota::figlio<QLabel>(*d, "lbMess")->text();
        EXPECT_TRUE(pilota::figlio<QPlainTextEdit>(*d, "Text1")->isVisible());
        EXPECT_EQ(pilota::figlio<QPushButton>(*d, "Command11")->text(), "&INVIA");
        EXPECT_EQ(pilota::figlio<QPushButton>(*d, "Command10")->text(), "&USCITA");
        pilota::figlio<QPlainTextEdit>(*d, "Text1")->setPlainText("Il programma\nsi ferma");
        pilota::figlio<QPushButton>(*d, "Command11")->click();
    });
    // The steps are started before MostraInviaMail because the dialog blocks that call until it is
    // closed.
    passi.avvia();
    EXPECT_EQ(MostraInviaMail(), InvioEseguito);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(titolo, "INVIO FILE  " + IngressiMail().plMailFile);
    EXPECT_EQ(messaggio, "RICHIESTA DI ASSISTENZA A MARVO sas");
    ASSERT_EQ(avviatore.avvii.size(), 1);
    const QStringList a = avviatore.avvii[0].argomenti;
    // The typed lines are appended to the configured body, with line breaks written as
    // backslash-n.
    EXPECT_EQ(a.at(a.indexOf("-m") + 1), "Testo\\nIl programma\\nsi ferma");
}

TEST_F(InviaMailForm, FreeTextModeLeftByUscitaOrTheCloseBoxKeepsEsito2)
{
    avviatore.programmiVietati = true;
    IngressiMail().plFreeText = true;
    // One pass presses USCITA, the other closes the window. Both must give InvioAnnullato and
    // start nothing.
    for (const bool chiusura : {false, true}) {
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
            if (chiusura)
                d->close();
            else
                pilota::figlio<QPushButton>(*d, "Command10")->click();
        });
        passi.avvia();
        EXPECT_EQ(MostraInviaMail(), InvioAnnullato);
        EXPECT_TRUE(passi.finiti());
    }
    EXPECT_TRUE(avviatore.avvii.isEmpty());
}

// The real sender, started by the real starter, against a real server on loopback: what the
// dispatch relies on is that a mail the server did not take is never Esito 0.
class InviaMailReale : public ::testing::Test {
protected:
    AmbienteProva amb{false};

    void SetUp() override
    {
        QDir(amb.base()).mkpath("Temp");
        Proc().CartellaTemp = amb.percorso("Temp");
        // The real sender program, whose path is fixed at build time, is linked in as the program
        // the window looks for.
        ASSERT_TRUE(QFile::link(QStringLiteral(BRELTA_SENDEMAIL), amb.percorso("bin/SendEmail")));
        // Leading zip bytes keep the attachment non-empty, so it goes on the command line.
        amb.scriviFile("Iscrizioni/Modulo Uno.xlsx", "PK\x03\x04 dati");
        IngressiInviaMail& in = IngressiMail();
        in.plMailFrom = "gara@club.example";
        in.plMailSubject = "Modulo per le Iscizioni alla gara";
        // "~" in the body must arrive at the server as a real line break.
        in.plMailTesto = "Gara~Seconda riga";
        in.plMailFile = amb.percorso("Iscrizioni/Modulo Uno.xlsx");
        in.plSMTPServer = "127.0.0.1";
    }
};

TEST_F(InviaMailReale, TakenRefusedOrUnansweredMail)
{
    // This server refuses the recipient "ignoto" and takes everything else.
    ServerSmtpProva server({.rifiuta = QStringLiteral("ignoto")});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    IngressiInviaMail& in = IngressiMail();
    in.plSMTPPorta = QString::number(server.porta());
    in.pLMailTo = "uno@club.example";
    EXPECT_EQ(MostraInviaMail(), InvioEseguito);
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].value("testo").toString().trimmed(), "Gara\nSeconda riga");
    // The attachment arrives under its file name, space included, without the folder.
    EXPECT_EQ(m[0].value("allegati").toArray().at(0).toObject().value("nome").toString(), "Modulo Uno.xlsx");

    // One refused recipient out of two makes the whole send a failure.
    in.pLMailTo = "uno@club.example;ignoto@club.example";
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    // The server still holds only the first mail; the refused one was not stored.
    EXPECT_EQ(server.messaggi(0, 0).size(), 1);

    // A server that never answers: the window ends its sender past its limit.
    QTcpServer muto;
    // Accepts connections on a free loopback port but never answers.
    ASSERT_TRUE(muto.listen(QHostAddress::LocalHost, 0));
    in.plSMTPPorta = QString::number(muto.serverPort());
    InviaMail::impostaLimiteAttesa(std::chrono::milliseconds(1500));
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    // The sender ended for running past the limit must no longer be running.
    EXPECT_FALSE(EsisteProcesso(QString(), InviaMail::pidInvio()));
}

TEST_F(InviaMailReale, APlainLocalServerTakesTheMailOfAnAccountThatIsNotAnAddress)
{
    // The account of the settings, with no sender of its own: the mail goes from the account
    // to a server of the local network that asks for no login, without the password.
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    IngressiInviaMail& in = IngressiMail();
    // With no sender, the account name "segreteria", which is not an address, is used as the
    // sender.
    in.plMailFrom = "";
    in.plSMTPUser = "segreteria";
    in.plSMTPPasswd = "segreta";
    in.plSMTPPorta = QString::number(server.porta());
    in.pLMailTo = "uno@club.example";
    EXPECT_EQ(MostraInviaMail(), InvioEseguito) << RisultatiMail().pgMotivo.toStdString();
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].value("mittente").toString(), "segreteria");
    // The password is set, yet it is not sent to a server that asks for no login.
    EXPECT_TRUE(m[0].value("password").isNull());

    // A server asking for the login without TLS gets nothing, and the window says why.
    ServerSmtpProva chiede({.auth = true});
    ASSERT_TRUE(chiede.avviato()) << chiede.errore().toStdString();
    in.plSMTPPorta = QString::number(chiede.porta());
    EXPECT_EQ(MostraInviaMail(), InvioFallito);
    // The reason is the same text as the sender's own exit status for a server that asks for the
    // password without encryption.
    EXPECT_EQ(RisultatiMail().pgMotivo, MotivoUscitaSendEmail(kSendEmailSenzaCifratura));
    EXPECT_TRUE(chiede.messaggi(0, 0).isEmpty());
}

} // namespace
} // namespace brelta::test
