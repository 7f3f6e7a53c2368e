// The support request: the page placement, and the request run from its keys on a dressed
// form (the PDF checked with pdfinfo, the mail with a real SMTP server on loopback).
#include "exchange/LimitiSendEmail.h"
#include "exchange/Registrazione.h"
#include "exchange/RichiestaAssistenza.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Modulo.h"
#include "printing/GestorePdf.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"
#include "support/PilotaDialoghi.h"
#include "support/Ripristino.h"
#include "support/ServerSmtpProva.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>

namespace brelta::test {
namespace {

const bool ripristinoPdf = registraRipristino([] { AzzeraGestorePdf(); });

TEST(PiazzaSuPagina, OrientationFitAndCentre)
{
    const QSizeF a4(11906, 16838);  // portrait drawable area, twips
    struct Caso {
        QSizeF immagine;
        bool orizzontale;
        QRectF atteso;
    };
    const Caso casi[] = {
        // Smaller than the room: its own size, centred.
        {{3000, 2000}, true, {300 + (16838 - 600 - 3000) / 2.0, 300 + (11906 - 600 - 2000) / 2.0, 3000, 2000}},
        {{2000, 3000}, false, {300 + (11906 - 600 - 2000) / 2.0, 300 + (16838 - 600 - 3000) / 2.0, 2000, 3000}},
        // A square is not taller than wide: landscape.
        {{1000, 1000}, true, {300 + (16838 - 600 - 1000) / 2.0, 300 + (11906 - 600 - 1000) / 2.0, 1000, 1000}},
        // A whole screen larger than the room: shrunk to the height room, proportions kept.
        {{19200, 14400}, true, {300 + (16238 - 11306 * 19200.0 / 14400) / 2, 300, 11306 * 19200.0 / 14400, 11306}},
        // Taller than the room: fitted to the height; still wider than the room: then to the width.
        {{40000, 60000}, false, {300 + (11306 - 40000 * 16238.0 / 60000) / 2, 300, 40000 * 16238.0 / 60000, 16238}},
        {{30000, 36000}, false, {300, 300 + (16238 - 11306 * 36000.0 / 30000) / 2, 11306, 11306 * 36000.0 / 30000}},
    };
    for (const Caso& c : casi) {
        const PiazzamentoPagina p = PiazzaSuPagina(c.immagine, a4);
        EXPECT_EQ(p.orizzontale, c.orizzontale) << c.immagine.width() << "x" << c.immagine.height();
        EXPECT_NEAR(p.rettangolo.x(), c.atteso.x(), 0.01);
        EXPECT_NEAR(p.rettangolo.y(), c.atteso.y(), 0.01);
        EXPECT_NEAR(p.rettangolo.width(), c.atteso.width(), 0.01);
        EXPECT_NEAR(p.rettangolo.height(), c.atteso.height(), 0.01);
    }
}

class FormProva : public Modulo {
public:
    explicit FormProva(QSize dimensioni)
    {
        VestiModulo(this, {.nome = QStringLiteral("FormProva"), .titolo = QStringLiteral("PROVA"),
                           .posizione = ModoPosizione::Nessuna});
        setFixedSize(dimensioni);
    }
};

struct InfoPdf {
    int pagine = 0;
    bool orizzontale = false;
};

InfoPdf leggiPdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {percorso});
    p.waitForFinished(30000);
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    InfoPdf info;
    info.pagine = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(testo).captured(1).toInt();
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(testo);
    info.orizzontale = m.captured(1).toDouble() > m.captured(2).toDouble();
    return info;
}

class RichiestaAssistenzaTest : public ::testing::Test {
protected:
    AmbienteProva amb{false};

    void SetUp() override
    {
        for (const char* c : {"Temp", "PDF"})
            QDir(amb.base()).mkpath(c);
        Proc().CartellaTemp = amb.percorso("Temp");
        Proc().CartellaPdf = amb.percorso("PDF");
        Proc().PdfAbilitato = true;
        amb.fissaAdesso(QDateTime(QDate(2026, 12, 14), QTime(17, 30, 5)));
        RegistraScambio();
    }

    // Shows the form and presses Ctrl+digit in it, as the user does.
    void premi(FormProva& f, int tasto)
    {
        f.show();
        ASSERT_TRUE(pilota::attiva(&f));
        pilota::premiNellaFinestra(&f, tasto, Qt::ControlModifier);
    }
    // Ctrl+1 on a form of the given size, and "Command11" (send) pressed on the request window
    // after prima has acted on it.
    void inviaRichiesta(QSize dimensioni, const std::function<void(QDialog*)>& prima = {})
    {
        pilota::Passi passi;
        passi.poi([prima](QDialog* d) {
            if (prima)
                prima(d);
            pilota::figlio<QPushButton>(*d, "Command11")->click();
        });
        passi.avvia();
        FormProva f(dimensioni);
        premi(f, Qt::Key_1);
        EXPECT_TRUE(passi.finiti());
    }
    QString pdf() const { return amb.percorso("PDF/Paltor.pdf"); }
};

TEST_F(RichiestaAssistenzaTest, WithoutAServerTheCaptureIsOpenedOnAPageOfItsOrientation)
{
    AvviatoreFinto avviatore;
    avviatore.programmiVietati = true;
    for (const bool alto : {false, true}) {
        avviatore.aperti.clear();
        FormProva f(alto ? QSize(300, 500) : QSize(600, 300));
        premi(f, Qt::Key_1);
        ASSERT_EQ(avviatore.aperti, QStringList({pdf()}));
        const InfoPdf info = leggiPdf(pdf());
        EXPECT_EQ(info.pagine, 1);
        EXPECT_EQ(info.orizzontale, !alto);
        EXPECT_EQ(Proc().Esito, 0);
    }
}

TEST_F(RichiestaAssistenzaTest, WholeScreenCapture)
{
    AvviatoreFinto avviatore;
    FormProva f(QSize(300, 500));
    premi(f, Qt::Key_0);
    ASSERT_EQ(avviatore.aperti, QStringList({pdf()}));
    const InfoPdf info = leggiPdf(pdf());
    EXPECT_EQ(info.pagine, 1);
    // A screen is wider than tall; a desktop that refuses it leaves the window's picture.
    const QSize schermo = QGuiApplication::primaryScreen()->size();
    const QPixmap preso = QGuiApplication::primaryScreen()->grabWindow(0);
    // On a real X server (the run under xvfb-run) the whole screen is given.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_FALSE(preso.isNull());
    EXPECT_EQ(info.orizzontale, preso.isNull() ? false : schermo.width() >= schermo.height());
}

TEST_F(RichiestaAssistenzaTest, APdfNotWrittenIsSaidAndNothingIsMailedOrOpened)
{
    AvviatoreFinto avviatore;
    avviatore.programmiVietati = true;
    ScriviImpostazione(Impostazioni::EmailServer, "127.0.0.1");
    // A file where the PDF folder should be: nothing can be written there.
    QDir(amb.percorso("PDF")).removeRecursively();
    amb.scriviFile("PDF", "occupato");
    FormProva f(QSize(300, 200));
    premi(f, Qt::Key_1);
    EXPECT_TRUE(avviatore.aperti.isEmpty());
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("non e' stato creato")) << amb.dialoghi.ultimo().testo.toStdString();
}

TEST_F(RichiestaAssistenzaTest, ASenderThatFailsShowsTheErrorAndOpensThePdf)
{
    AvviatoreFinto avviatore;
    avviatore.uscita = kSendEmailSenzaCifratura;
    amb.scriviFile("bin/SendEmail", "#!/bin/sh\n");
    ScriviImpostazione(Impostazioni::EmailServer, "smtp.example");
    ScriviImpostazione(Impostazioni::EmailMittente, "gara@club.example");
    inviaRichiesta(QSize(300, 200));
    // The box says why, on a line of its own.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "ERRORE in fase di invio della richiesta di Assistenza a MARVO\n"
                                           "il server di posta chiede la password ma non offre una connessione "
                                           "cifrata: la password non e' stata inviata");
    EXPECT_EQ(avviatore.aperti, QStringList({pdf()}));
}

TEST_F(RichiestaAssistenzaTest, APlainServerOfTheLocalNetworkTakesTheRequest)
{
    // All five mail settings filled, as the settings dialog wants them; the server offers
    // neither TLS nor a login, so the mail goes without the login.
    ServerSmtpProva server;
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    ASSERT_TRUE(QFile::link(QStringLiteral(BRELTA_SENDEMAIL), amb.percorso("bin/SendEmail")));
    ScriviImpostazione(Impostazioni::EmailServer, "127.0.0.1");
    ScriviImpostazione(Impostazioni::EmailPorta, QString::number(server.porta()));
    ScriviImpostazione(Impostazioni::EmailMittente, "gara@club.example");
    ScriviImpostazione(Impostazioni::EmailUtente, "segreteria");
    ScriviImpostazione(Impostazioni::EmailPassword, ValorePasswordMail("segreta"));
    ScriviImpostazione(Impostazioni::EmailAssistenza, "aiuto@brelta.example");
    inviaRichiesta(QSize(300, 200));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Richiesta di Assistenza a MARVO inviata correttamente");
    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].value("allegati").toArray().at(0).toObject().value("nome").toString(), "Paltor.pdf");
    EXPECT_TRUE(m[0].value("password").isNull());
}

TEST_F(RichiestaAssistenzaTest, MailsThePdfToTheSupportAddressThroughTheRealSender)
{
    ServerSmtpProva server({.tls = true, .auth = true});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    ASSERT_TRUE(QFile::link(QStringLiteral(BRELTA_SENDEMAIL), amb.percorso("bin/SendEmail")));
    // The server's own certificate, trusted through the settings.
    ScriviImpostazione(Impostazioni::EmailCertificati, server.fileCa());
    const QString password = QStringLiteral("pa|ss \"x\" ");
    ScriviImpostazione(Impostazioni::EmailServer, "127.0.0.1");
    ScriviImpostazione(Impostazioni::EmailPorta, QString::number(server.porta()));
    ScriviImpostazione(Impostazioni::EmailMittente, "gara@club.example");
    ScriviImpostazione(Impostazioni::EmailUtente, "utente@club.example");
    ScriviImpostazione(Impostazioni::EmailPassword, ValorePasswordMail(password));
    ScriviImpostazione(Impostazioni::EmailAssistenza, "aiuto@brelta.example");

    inviaRichiesta(QSize(600, 300), [](QDialog* d) {
        pilota::figlio<QPlainTextEdit>(*d, "Text1")->setPlainText("Errore al salvataggio");
    });
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Richiesta di Assistenza a MARVO inviata correttamente");

    const auto m = server.messaggi(1);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].value("mittente").toString(), "gara@club.example");
    EXPECT_EQ(m[0].value("destinatari").toArray(), QJsonArray({"aiuto@brelta.example"}));
    EXPECT_EQ(m[0].value("oggetto").toString(), "Richiesta assistenza: 14/12/2026 17:30:05");
    EXPECT_EQ(m[0].value("testo").toString().trimmed(), "In allegato la Videata con gli errori\nErrore al salvataggio");
    EXPECT_EQ(m[0].value("password").toString(), password);
    EXPECT_TRUE(m[0].value("tls").toBool());
    const QJsonArray allegati = m[0].value("allegati").toArray();
    ASSERT_EQ(allegati.size(), 1);
    EXPECT_EQ(allegati[0].toObject().value("nome").toString(), "Paltor.pdf");
    QFile scritto(pdf());
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromHex(allegati[0].toObject().value("dati").toString().toLatin1()), scritto.readAll());
    // The password is in no file of the install (the settings file keeps it protected) and
    // the sender's log is there.
    EXPECT_TRUE(FileCheContengono(amb.base(), password.toUtf8()).isEmpty());
    EXPECT_TRUE(FileCheContengono(amb.percorso("Temp"), "aiuto@brelta.example").size() == 1);
}

} // namespace
} // namespace brelta::test
