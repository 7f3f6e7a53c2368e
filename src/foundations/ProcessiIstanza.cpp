#include "foundations/ProcessiIstanza.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Servizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace brelta {

namespace {

const QByteArray kRichiestaChiusura = QByteArrayLiteral("CHIUDI\n");
// A client's wait for the server: a live copy answers at once.
constexpr int kAttesaServerMs = 500;
// Longer than any request: a connection sending more without a line end is dropped.
constexpr qsizetype kRigaMassima = 64;
std::chrono::milliseconds g_attesaChiusura{5000};
QPointer<IstanzaUnica> g_istanzaProgramma;

// The tag of the box: the executable's name and " -" unless the start-up set another.
QString titoloCercato()
{
    const QString t = Proc().TitoloFinestraCercata;
    return t.isEmpty() ? Proc().NomeProgramma + QStringLiteral(" -") : t;
}

// The socket file of a server name: a path as it is, a bare name in the temporary folder.
QByteArray fileServer(const QString& nome)
{
    return QFile::encodeName(QDir::isAbsolutePath(nome) ? nome : QDir(QDir::tempPath()).filePath(nome));
}

bool indirizzoServer(const QByteArray& file, sockaddr_un& indirizzo)
{
    std::memset(&indirizzo, 0, sizeof indirizzo);
    indirizzo.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof indirizzo.sun_path)
        return false;
    std::memcpy(indirizzo.sun_path, file.constData(), size_t(file.size()));
    return true;
}

bool stessoInode(const QByteArray& percorso, dev_t dev, ino_t ino)
{
    struct stat nominato {};
    return ::lstat(percorso.constData(), &nominato) == 0 && nominato.st_dev == dev && nominato.st_ino == ino;
}

// Whether the path still names the file open on fd (another copy may have removed or
// replaced it meanwhile).
bool stessoFile(int fd, const QByteArray& percorso)
{
    struct stat aperto {};
    return ::fstat(fd, &aperto) == 0 && stessoInode(percorso, aperto.st_dev, aperto.st_ino);
}

// A connection to the server at file, within kAttesaServerMs; -1 when nobody answers.
int connettiServer(const QByteArray& file)
{
    sockaddr_un indirizzo;
    if (!indirizzoServer(file, indirizzo))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    QElapsedTimer attesa;
    attesa.start();
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0)
            return fd;
        // EAGAIN: the server's queue is full for the moment.
        if ((errno != EAGAIN && errno != EINTR) || attesa.elapsed() >= kAttesaServerMs)
            break;
        ::usleep(10000);
    }
    ::close(fd);
    return -1;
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
    const int fd = connettiServer(fileServer(nomeServer_));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

IstanzaUnica::Esito IstanzaUnica::bloccaFile()
{
    const QByteArray percorso = QFile::encodeName(fileBlocco_);
    // A few rounds: the file may be removed by the copy that held it between our open and
    // our lock; the lock then sits on a file nobody else will find.
    for (int giro = 0; giro < 5; ++giro) {
        // Never through a link planted in the folder. A file we may only read can still be locked.
        int fd = ::open(percorso.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0)
            fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return Esito::Impossibile;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool altraCopia = errno == EWOULDBLOCK;
            ::close(fd);
            return altraCopia ? Esito::AltraCopia : Esito::Impossibile;
        }
        struct stat aperto {};
        if (::fstat(fd, &aperto) == 0 && stessoInode(percorso, aperto.st_dev, aperto.st_ino)) {
            // The pid, for whoever looks at the file; nothing depends on it. A file left by a
            // copy that died is emptied first. The usual new file is not: on ext4 a file emptied
            // and written again is flushed to disk when closed, which the program's end would
            // wait for.
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            if (aperto.st_size == 0 || ::ftruncate(fd, 0) == 0) {
                const ssize_t scritto = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
                Q_UNUSED(scritto);
            }
            fdBlocco_ = fd;
            return Esito::Preso;
        }
        ::close(fd);
    }
    return Esito::Impossibile;
}

IstanzaUnica::Esito IstanzaUnica::apriServer()
{
    const QByteArray file = fileServer(nomeServer_);
    sockaddr_un indirizzo;
    if (!indirizzoServer(file, indirizzo))
        return Esito::Impossibile;
    if (rispondeServer())
        return Esito::AltraCopia;

    // Two copies starting together from different folders take turns on the socket's folder,
    // so that neither removes the name the other has just made.
    const QByteArray cartella = QFile::encodeName(QFileInfo(QFile::decodeName(file)).path());
    const int fdCartella = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella >= 0) {
        QElapsedTimer attesa;
        attesa.start();
        while (::flock(fdCartella, LOCK_EX | LOCK_NB) != 0 && attesa.elapsed() < 1000)
            ::usleep(10000);
    }
    const auto fineTurno = qScopeGuard([fdCartella] {
        if (fdCartella >= 0)
            ::close(fdCartella);  // also unlocks
    });

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Esito::Impossibile;
    // Linux gives the socket file the socket's own mode: owner only from its first instant.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    auto lega = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0; };
    bool legato = lega();
    if (!legato && errno == EADDRINUSE) {
        // Another copy may have started its server since the test above; otherwise the name
        // was left by a copy that crashed: nobody answers on it.
        if (rispondeServer()) {
            ::close(fd);
            return Esito::AltraCopia;
        }
        ::unlink(file.constData());
        legato = lega();
    }
    if (!legato || ::chmod(file.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        if (legato)
            ::unlink(file.constData());
        ::close(fd);
        return Esito::Impossibile;
    }
    struct stat legatoA {};
    ::lstat(file.constData(), &legatoA);
    fdServer_ = fd;
    percorsoServer_ = file;
    dispositivoServer_ = legatoA.st_dev;
    inodeServer_ = legatoA.st_ino;
    notificaServer_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(notificaServer_, &QSocketNotifier::activated, this, &IstanzaUnica::nuovaConnessione);
    return Esito::Preso;
}

bool IstanzaUnica::acquisisci()
{
    if (acquisita_)
        return true;
    // A lock file that cannot be made (a read-only program folder) does not stop the program.
    if (!fileBlocco_.isEmpty() && bloccaFile() == Esito::AltraCopia)
        return false;
    if (apriServer() == Esito::AltraCopia) {
        rilascia();
        return false;
    }
    acquisita_ = true;
    return true;
}

void IstanzaUnica::rilascia()
{
    while (!connessioni_.empty())
        chiudiConnessione(connessioni_.begin()->first);
    if (fdServer_ >= 0) {
        // Later: this may run inside the notifier's own signal.
        notificaServer_->setEnabled(false);
        notificaServer_->deleteLater();
        notificaServer_ = nullptr;
        // Only the file this copy made: a later copy may have replaced a name it found dead.
        if (stessoInode(percorsoServer_, dispositivoServer_, inodeServer_))
            ::unlink(percorsoServer_.constData());
        ::close(fdServer_);
        fdServer_ = -1;
    }
    if (fdBlocco_ >= 0) {
        // Removed while still locked, and only when it is still our file.
        const QByteArray percorso = QFile::encodeName(fileBlocco_);
        if (stessoFile(fdBlocco_, percorso))
            ::unlink(percorso.constData());
        ::close(fdBlocco_);
        fdBlocco_ = -1;
    }
    acquisita_ = false;
}

bool IstanzaUnica::chiediChiusura()
{
    const int fd = connettiServer(fileServer(nomeServer_));
    if (fd < 0)
        return false;
    qsizetype scritti = 0;
    QElapsedTimer attesa;
    attesa.start();
    while (scritti < kRichiestaChiusura.size() && attesa.elapsed() < kAttesaServerMs) {
        const ssize_t n = ::send(fd, kRichiestaChiusura.constData() + scritti,
                                 size_t(kRichiestaChiusura.size() - scritti), MSG_NOSIGNAL);
        if (n > 0) {
            scritti += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
        } else {
            break;
        }
    }
    ::close(fd);
    return scritti == kRichiestaChiusura.size();
}

void IstanzaUnica::nuovaConnessione()
{
    for (;;) {
        const int fd = ::accept4(fdServer_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        Connessione& c = connessioni_[fd];
        c.notifica = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(c.notifica, &QSocketNotifier::activated, this, [this, fd] { leggiConnessione(fd); });
    }
}

void IstanzaUnica::leggiConnessione(int fd)
{
    const auto it = connessioni_.find(fd);
    if (it == connessioni_.end())
        return;
    QByteArray& letto = it->second.letto;
    bool finita = false;
    bool chiudi = false;
    char blocco[256];
    for (;;) {
        const ssize_t n = ::read(fd, blocco, sizeof blocco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            finita = n == 0 || errno != EAGAIN;
            break;
        }
        letto.append(blocco, n);
        for (qsizetype fine = letto.indexOf('\n'); fine >= 0; fine = letto.indexOf('\n')) {
            chiudi = letto.left(fine + 1) == kRichiestaChiusura || chiudi;
            letto.remove(0, fine + 1);
        }
        // Checked at each piece read: a client streaming without line ends is dropped at
        // once, its bytes never gathered.
        if (letto.size() > kRigaMassima) {
            finita = true;
            break;
        }
    }
    if (finita)
        chiudiConnessione(fd);
    // Last: a receiver may give the marks up, and the connection with them.
    if (chiudi)
        Q_EMIT chiusuraRichiesta();
}

void IstanzaUnica::chiudiConnessione(int fd)
{
    const auto it = connessioni_.find(fd);
    if (it == connessioni_.end())
        return;
    // Later: this may run inside the notifier's own signal.
    it->second.notifica->setEnabled(false);
    it->second.notifica->deleteLater();
    ::close(fd);
    connessioni_.erase(it);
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
