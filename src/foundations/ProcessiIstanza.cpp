#include "foundations/ProcessiIstanza.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Servizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

#include <unistd.h>

namespace brelta {

namespace {

const QByteArray kRichiestaChiusura = QByteArrayLiteral("CHIUDI\n");
std::chrono::milliseconds g_attesaChiusura{5000};
QPointer<IstanzaUnica> g_istanzaProgramma;

// The tag of the box: the executable's name and " -" unless the start-up set another.
QString titoloCercato()
{
    const QString t = Proc().TitoloFinestraCercata;
    return t.isEmpty() ? Proc().NomeProgramma + QStringLiteral(" -") : t;
}

} // namespace

IstanzaUnica::IstanzaUnica(const QString& cartellaProgramma, const QString& nomeProgramma,
                           const QString& nomeServer, QObject* parent)
    : QObject(parent)
    , nomeServer_(nomeServer.isEmpty() ? NomeServerPredefinito(nomeProgramma) : nomeServer)
{
    if (!cartellaProgramma.isEmpty())
        fileBlocco_ = QDir(cartellaProgramma).filePath(nomeProgramma + QStringLiteral(".lock"));
}

IstanzaUnica::~IstanzaUnica() { rilascia(); }

QString IstanzaUnica::NomeServerPredefinito(const QString& nomeProgramma)
{
    const QString nome = QStringLiteral("brelta-") + nomeProgramma;
    // The runtime folder is the user's own (mode 0700): no other user can take the name.
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!cartella.isEmpty())
        return QDir(cartella).filePath(nome + QStringLiteral(".sock"));
    return nome + QLatin1Char('-') + QString::number(::getuid());
}

bool IstanzaUnica::rispondeServer() const
{
    QLocalSocket s;
    s.connectToServer(nomeServer_);
    if (!s.waitForConnected(500))
        return false;
    s.disconnectFromServer();
    return true;
}

bool IstanzaUnica::acquisisci()
{
    if (acquisita_)
        return true;

    if (!fileBlocco_.isEmpty()) {
        blocco_ = std::make_unique<QLockFile>(fileBlocco_);
        // Never stale by age: a copy may run for days. A lock whose process is gone is stale.
        blocco_->setStaleLockTime(0);
        if (!blocco_->tryLock(0)) {
            const bool altraCopia = blocco_->error() == QLockFile::LockFailedError;
            blocco_.reset();
            if (altraCopia)
                return false;
        }
    }

    if (rispondeServer()) {
        blocco_.reset();
        return false;
    }
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &IstanzaUnica::nuovaConnessione);
    if (!server_->listen(nomeServer_) && server_->serverError() == QAbstractSocket::AddressInUseError) {
        // Another copy may have started its server since the test above.
        if (rispondeServer()) {
            delete server_;
            server_ = nullptr;
            blocco_.reset();
            return false;
        }
        // A name left by a copy that crashed: nobody answers on it.
        QLocalServer::removeServer(nomeServer_);
        server_->listen(nomeServer_);
    }
    if (!server_->isListening()) {
        delete server_;
        server_ = nullptr;
    }
    acquisita_ = true;
    return true;
}

void IstanzaUnica::rilascia()
{
    if (server_) {
        server_->close();
        // Later: this may run inside a signal of one of the server's connections.
        server_->deleteLater();
        server_ = nullptr;
    }
    blocco_.reset();  // unlocks and removes the lock file
    acquisita_ = false;
}

bool IstanzaUnica::chiediChiusura()
{
    QLocalSocket s;
    s.connectToServer(nomeServer_);
    if (!s.waitForConnected(500))
        return false;
    s.write(kRichiestaChiusura);
    const bool scritto = s.waitForBytesWritten(500);
    s.disconnectFromServer();
    return scritto;
}

void IstanzaUnica::nuovaConnessione()
{
    while (QLocalSocket* s = server_ ? server_->nextPendingConnection() : nullptr) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            bool chiudi = false;
            while (s->canReadLine())
                chiudi = s->readLine() == kRichiestaChiusura || chiudi;
            // Last: a receiver may give the marks up, and the socket with them.
            if (chiudi)
                Q_EMIT chiusuraRichiesta();
        });
    }
}

bool VerificaIstanzaUnica(IstanzaUnica& istanza, bool silenzioso)
{
    for (;;) {
        if (istanza.acquisisci())
            return true;
        if (silenzioso || Proc().ModalitaSilenziosa) {
            istanza.chiediChiusura();
            QElapsedTimer attesa;
            attesa.start();
            while (!istanza.acquisisci() && attesa.elapsed() < g_attesaChiusura.count())
                PausaConEventi(std::chrono::milliseconds(50));
            return true;
        }
        const QString tag = titoloCercato();
        if (MsgBox(tag + QStringLiteral(" gia' in esecuzione!\n"), Pulsanti::RiprovaAnnulla, Icona::Critica,
                   QStringLiteral("CHIUSURA ") + tag)
            != Risposta::Riprova)
            return false;
    }
}

IstanzaUnica& IstanzaProgramma()
{
    if (!g_istanzaProgramma) {
        QString cartella = Proc().CartellaProgramma;
        if (cartella.isEmpty())
            cartella = CartellaProgrammaDaArgomenti(QCoreApplication::arguments());
        g_istanzaProgramma = new IstanzaUnica(cartella, Proc().NomeProgramma, QString(),
                                              QCoreApplication::instance());
    }
    return *g_istanzaProgramma;
}

bool VerificaIstanzaUnica(bool silenzioso) { return VerificaIstanzaUnica(IstanzaProgramma(), silenzioso); }

void impostaAttesaChiusura(std::chrono::milliseconds attesa) { g_attesaChiusura = attesa; }

} // namespace brelta
