/*
 * Gives the program its file and folder helpers: existence checks through stat(), the mapping of
 * errno values to file-error numbers and their message boxes with an optional Retry, a table of
 * numbered text files, folder creation and change, copying, deletion with retries, path-text
 * helpers and desktop launching. A numbered file is opened with ApriFile or ApriFileSenzaMessaggi,
 * then read with LeggiRiga and FineFile or written with ScriviRiga, and finally closed with
 * ChiudiFile; LiberoNumeroFile gives a free number to use first. Line text is Windows-1252 on
 * disk, and written lines end in CR LF. The stat, open, mkdir, copy and unlink steps first ask the
 * hook set by impostaGuastoFile, which can make them fail with a chosen errno value. CancellaFile
 * takes its timing from impostaTempiCancellazione.
 */
#include "foundations/FileCartelle.h"
#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace brelta {

namespace {

// Returns an errno value for an operation on a path; 0, or no hook set, lets the real call go
// ahead.
std::function<int(OperazioneFile, const QString&)> g_guasto;
// Period and pause of CancellaFile, set only through impostaTempiCancellazione.
TempiCancellazione g_tempi;

int guasto(OperazioneFile op, const QString& percorso)
{
    return g_guasto ? g_guasto(op, percorso) : 0;
}

// The path in the file system's encoding, for the POSIX calls.
QByteArray nomeSistema(const QString& percorso) { return QFile::encodeName(percorso); }

// stat() of the path, or the injected failure; 0 when it succeeded, else the errno value.
int statPercorso(const QString& percorso, struct stat* st, OperazioneFile op = OperazioneFile::Ricerca)
{
    if (const int e = guasto(op, percorso))
        return e;
    return ::stat(nomeSistema(percorso).constData(), st) == 0 ? 0 : errno;
}

// The last component of the path, trailing separators ignored.
QString ultimaParte(const QString& percorso)
{
    QString p = percorso;
    // Keeps a lone "/" from being chopped to nothing; "/home/x/.gare/" becomes "/home/x/.gare",
    // whose last part is ".gare".
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int i = p.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? p : p.mid(i + 1);
}

bool nascosto(const QString& percorso)
{
    const QString nome = ultimaParte(percorso);
    // "." and ".." are folder references, not hidden names; ".gare" counts as hidden.
    return nome.startsWith(QLatin1Char('.')) && nome != QLatin1String(".") && nome != QLatin1String("..");
}

// The directory search of EsisteFile: true when the entry matches the attributes.
// *errore receives an errno value for a failure other than "not there".
bool cerca(const QString& percorso, int attributi, int* errore)
{
    *errore = 0;
    struct stat st {};
    const int e = statPercorso(percorso, &st);
    // A missing entry, or a non-folder in the middle of the path, is just "not found" and raises
    // no error box.
    if (e == ENOENT || e == ENOTDIR)
        return false;
    if (e != 0) {
        *errore = e;
        return false;
    }
    // A folder matches only when AttributoCartella is asked for.
    if (S_ISDIR(st.st_mode) && !(attributi & AttributoCartella))
        return false;
    // A dot name marks a hidden file; a folder named so (a base folder such as "~/.gare")
    // is still a folder the user chose.
    if (!S_ISDIR(st.st_mode) && nascosto(percorso) && !(attributi & AttributoNascosto))
        return false;
    return true;
}

// What the boxes call the drive: a drive letter when the path has one, otherwise the
// folder the path lies in.
QString unitaDa(const QString& percorso)
{
    // "C:\x" gives "C:"; a blank path gives two blanks, since leftJustified pads it and truncates
    // it to 2 characters.
    if (percorso.size() >= 2 && percorso.at(1) == QLatin1Char(':'))
        return percorso.left(2);
    if (percorso.trimmed().isEmpty())
        return percorso.leftJustified(2, QLatin1Char(' '), true);
    return QFileInfo(percorso).absolutePath();
}

// ---- File numbers ----
constexpr int kNumeroMassimo = 511;
// LiberoNumeroFile hands out only 1 to 255, while ApriFileSenzaMessaggi accepts any number up to
// kNumeroMassimo.
constexpr int kNumeroLiberoMassimo = 255;
constexpr qint64 kBlocco = 64 * 1024;

// One open numbered file. modo is ModoScrittura or ModoLettura, canonico is used to refuse
// conflicting opens of the same file, and esaurito, once set, stops riempi from reading again.
struct FileNumerato {
    QFile file;
    int modo = 0;
    QString canonico;
    QByteArray buffer; // bytes read and not yet handed out, from pos on
    qsizetype pos = 0;
    bool esaurito = false;
};

std::map<int, std::unique_ptr<FileNumerato>>& tabellaFile()
{
    // One table for the whole program, keyed by file number; each entry is owned by the table
    // until ChiudiFile erases it.
    static std::map<int, std::unique_ptr<FileNumerato>> t;
    return t;
}

FileNumerato* trovaFile(int numero)
{
    auto& t = tabellaFile();
    const auto it = t.find(numero);
    return it == t.end() ? nullptr : it->second.get();
}

// Reads more of the file into the buffer, dropping what was handed out; false (and the
// buffer untouched) when nothing more came.
bool riempi(FileNumerato& f)
{
    if (f.esaurito)
        return false;
    // An empty read at the end of the file and one that fails both mark the file exhausted.
    const QByteArray altro = f.file.read(kBlocco);
    if (altro.isEmpty()) {
        f.esaurito = true;
        return false;
    }
    // Drops the handed-out bytes so the buffer holds only unread data; the offsets into it then
    // shift down by the old pos, which LeggiRiga makes up for.
    f.buffer.remove(0, f.pos);
    f.pos = 0;
    f.buffer += altro;
    return true;
}

bool nomeArchivioErrato(const QString& percorso)
{
    if (percorso.trimmed().isEmpty())
        return true;
    for (const QChar c : percorso) {
        const char16_t u = c.unicode();
        // The characters ';' through '?' (; < = > ?), '[', '*' and ']' make a name invalid.
        if ((u >= u';' && u <= u'?') || u == u'[' || u == u'*' || u == u']')
            return true;
    }
    return false;
}

// A pause that keeps timers and user events running.
void attendi(std::chrono::milliseconds durata)
{
    if (durata.count() <= 0)
        return;
    // On the GUI thread a nested event loop waits, so timers and input keep being handled; other
    // threads just sleep.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QEventLoop ciclo;
        QTimer::singleShot(durata, &ciclo, &QEventLoop::quit);
        ciclo.exec();
    } else {
        QThread::msleep(static_cast<unsigned long>(durata.count()));
    }
}

bool stessaCartella(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned texts are compared
    // instead.
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

// ---------------------------------------------------------------------------

void impostaGuastoFile(std::function<int(OperazioneFile, const QString&)> g) { g_guasto = std::move(g); }
void impostaTempiCancellazione(const TempiCancellazione& tempi) { g_tempi = tempi; }

bool EsisteFile(QString& percorso, int attributi, bool mostraErrori)
{
    // Only a path in double quotes is rewritten in the caller's variable, e.g. "\"/a b/f.txt\" x"
    // becomes "/a b/f.txt x"; otherwise the text is searched as given, untrimmed.
    const QString t = percorso.trimmed();
    if (t.isEmpty())
        return false;
    // A path given in double quotes is searched, and handed back, without them.
    if (t.startsWith(QLatin1Char('"'))) {
        const int chiusa = t.indexOf(QLatin1Char('"'), 1);
        if (chiusa > 0)
            percorso = t.mid(1, chiusa - 1) + t.mid(chiusa + 1);
    }
    // Asks again for as long as the user picks Retry; a plain "not found" never reaches the box.
    for (;;) {
        int errore = 0;
        const bool trovato = cerca(percorso, attributi, &errore);
        if (errore == 0)
            return trovato;
        if (!mostraErrori)
            return false;
        if (MostraErroreFile(NumeroErroreFile(errore, percorso), percorso) != ErroreFileRiprova)
            return false;
    }
}

// Works on a copy, so the unquoting never reaches the caller's string.
bool EsisteFile(const QString& percorso, int attributi, bool mostraErrori)
{
    QString copia = percorso;
    return EsisteFile(copia, attributi, mostraErrori);
}

bool EsisteCartella(const QString& percorso)
{
    if (percorso.trimmed().isEmpty())
        return false;
    struct stat st {};
    return statPercorso(percorso, &st) == 0 && S_ISDIR(st.st_mode);
}

bool EsisteFileApi(const QString& percorso)
{
    if (percorso.trimmed().isEmpty())
        return false;
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link to a folder or to nothing still counts as a
    // file; the injected hook is not consulted here.
    if (::lstat(nomeSistema(percorso).constData(), &st) != 0)
        return false;
    return !S_ISDIR(st.st_mode);
}

int NumeroErroreFile(int codiceSistema, const QString& percorso)
{
    switch (codiceSistema) {
    case ENOENT:
        // A missing file in an existing folder gives 53, which MostraErroreFile shows no box for;
        // a missing folder gives 76, "Questo percorso non esiste.".
        return EsisteCartella(QFileInfo(percorso).absolutePath()) ? 53 : 76;
    case ENOTDIR:
        return 76;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return 75;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EIO:
        return 57;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case EILSEQ:
    case EBADF:
        return 52;
    case ENXIO:
    case ENODEV:
        return 68;
    case ENOMEDIUM:
        return 71;
    case EBUSY:
    case ETXTBSY:
        return 70;
    case EEXIST:
        return 58;
    case EMFILE:
    case ENFILE:
        return 67;
    // Every errno value not listed above is treated as 75, an access error.
    default:
        return 75;
    }
}

int MostraErroreFile(int numero, const QString& percorso)
{
    QString testo;
    bool riprova = false;
    switch (numero) {
    case 52:
    case 64:
        testo = QStringLiteral("Il nome dell'archivio non è corretto.");
        break;
    case 54:
        testo = QStringLiteral("L'archivio non si può aprire per quel tipo di accesso.");
        break;
    // 55 shows no box; the caller receives ErroreFileGiaAperto.
    case 55:
        return ErroreFileGiaAperto;
    case 57:
        testo = QStringLiteral("Errore di I/O sul DEVICE del file   ") + unitaDa(percorso);
        riprova = true;
        break;
    case 61:
        testo = QStringLiteral("Non c'è più spazio sul disco   ") + unitaDa(percorso);
        riprova = true;
        break;
    case 62:
        testo = QStringLiteral("L'archivio ha un fine-file non standard,\no è stata fatta una lettura oltre la fine.");
        break;
    case 68:
        testo = QStringLiteral("Questo device non e' utilizzabile   ") + unitaDa(percorso);
        break;
    case 71:
        testo = QStringLiteral("Il disco non è pronto   ") + unitaDa(percorso);
        riprova = true;
        break;
    case 75:
        testo = QStringLiteral("Errore di accesso al percorso/file");
        break;
    case 76:
        testo = QStringLiteral("Questo percorso non esiste.");
        riprova = true;
        break;
    // Numbers without a text here, such as 53, 58 or 70, show nothing and return
    // ErroreFileFuoriTabella.
    default:
        return ErroreFileFuoriTabella;
    }
    // For 76 the title is the path's folder part without its trailing "/"; any other box is titled
    // with the full path.
    const QString titolo = numero == 76 ? ImpostaSeparatoreFinale(CartellaDa(percorso, QStringLiteral("/")), false)
                                        : QStringLiteral("Errori su  ") + percorso;
    const Risposta r = MsgBox(testo, riprova ? Pulsanti::RiprovaAnnulla : Pulsanti::Ok, Icona::Esclamazione, titolo);
    // Only the boxes that offer Retry can give ErroreFileRiprova; an Ok box always gives
    // ErroreFileRinuncia.
    return (riprova && r == Risposta::Riprova) ? ErroreFileRiprova : ErroreFileRinuncia;
}

// ---- Text files under a file number ----

int LiberoNumeroFile()
{
    // The lowest free number from 1 to 255; 0 when all of them are taken.
    for (int n = 1; n <= kNumeroLiberoMassimo; ++n)
        if (!trovaFile(n))
            return n;
    return 0;
}

bool NumeroFileInUso(int numero) { return trovaFile(numero) != nullptr; }

int ApriFileSenzaMessaggi(const QString& percorso, int numero, int modo)
{
    // Checks run in order: the range of the number (52), the mode (54), then whether the number is
    // in use (55).
    if (numero < 1 || numero > kNumeroMassimo)
        return 52;
    if (modo != ModoScrittura && modo != ModoLettura)
        return 54;
    if (trovaFile(numero))
        return 55;
    // One file is never written under two numbers, nor read while it is being written.
    const QString canonico = QFileInfo(percorso).canonicalFilePath();
    // A file that does not exist yet has no canonical path, so it is not checked. Two readers may
    // share a file, but a writer excludes every other opening of the same file.
    if (!canonico.isEmpty())
        for (const auto& [n, f] : tabellaFile())
            if (f->canonico == canonico && (modo == ModoScrittura || f->modo == ModoScrittura))
                return 55;

    if (const int e = guasto(OperazioneFile::Apertura, percorso))
        return NumeroErroreFile(e, percorso);
    // Writing creates the file or empties an existing one, with the umask applied to 0666;
    // O_CLOEXEC keeps the descriptor out of programs launched later.
    const int flag = modo == ModoScrittura ? (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC);
    const int fd = ::open(nomeSistema(percorso).constData(), flag, 0666);
    if (fd < 0)
        return NumeroErroreFile(errno, percorso);
    struct stat st {};
    // open() succeeds on a folder for reading, so fstat turns that case into 75.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return 75;
    }
    auto f = std::make_unique<FileNumerato>();
    f->modo = modo;
    // With AutoCloseHandle the QFile owns the descriptor from here on; if the QFile cannot open,
    // the descriptor is closed by hand.
    if (!f->file.open(fd, modo == ModoScrittura ? QIODevice::WriteOnly : QIODevice::ReadOnly,
                      QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return 75;
    }
    // Computed again because a file created by O_CREAT only has a canonical path now.
    f->canonico = QFileInfo(percorso).canonicalFilePath();
    tabellaFile()[numero] = std::move(f);
    return 0;
}

int ApriFile(const QString& percorso, int numero, int modo)
{
    // A bad name gets its own "Nome errato" box and no Retry.
    if (nomeArchivioErrato(percorso)) {
        MsgBox(QStringLiteral("Il nome dell'archivio ") + percorso + QStringLiteral(" non e' corretto"), Pulsanti::Ok,
               Icona::Esclamazione, QStringLiteral("Nome errato"));
        return 0;
    }
    if (modo != ModoScrittura && modo != ModoLettura)
        return 0;
    for (;;) {
        const int errore = ApriFileSenzaMessaggi(percorso, numero, modo);
        // The number itself is returned on success, so the result doubles as a handle; 0 means
        // failure or Cancel.
        if (errore == 0)
            return numero;
        if (MostraErroreFile(errore, percorso) != ErroreFileRiprova)
            return 0;
    }
}

bool ScriviRiga(int numero, const QString& testo)
{
    FileNumerato* f = trovaFile(numero);
    if (!f || f->modo != ModoScrittura)
        return false;
    // The line is converted to Windows-1252 and CR LF is appended; a short write gives false.
    const QByteArray riga = Cp1252DaTesto(testo) + QByteArrayLiteral("\r\n");
    return f->file.write(riga) == riga.size();
}

bool LeggiRiga(int numero, QString& riga)
{
    riga.clear();
    FileNumerato* f = trovaFile(numero);
    if (!f || f->modo != ModoLettura)
        return false;
    // Scanning starts at da rather than pos, so bytes already searched before a refill are not
    // searched again.
    qsizetype da = f->pos; // bytes before this were already scanned for a line end
    for (;;) {
        const char* d = f->buffer.constData();
        const qsizetype n = f->buffer.size();
        qsizetype i = da;
        while (i < n && d[i] != '\r' && d[i] != '\n')
            ++i;
        // No line end yet, or a CR that may be the first half of CR LF: read on first.
        if (i == n || (d[i] == '\r' && i + 1 == n)) {
            // riempi moves the unread bytes to offset 0. For example, with pos 10 and 50 buffered
            // bytes and no line end, scansionati is 40; after the refill pos is 0 and the scan
            // resumes at 40.
            const qsizetype scansionati = i - f->pos;
            if (riempi(*f)) {
                da = f->pos + scansionati;
                continue;
            }
            // At the end of the file the remaining bytes form a last line without a terminator;
            // with nothing left the result is false. A final lone CR falls through and ends its
            // line.
            if (i == n) {
                if (f->pos >= n)
                    return false;
                riga = TestoDaCp1252(f->buffer.mid(f->pos));
                f->pos = n;
                return true;
            }
        }
        // CR LF, a lone CR or a lone LF each end one line: "a\r\nb\nc" gives "a", "b" and "c".
        const qsizetype salta = (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ? 2 : 1;
        riga = TestoDaCp1252(f->buffer.mid(f->pos, i - f->pos));
        f->pos = i + salta;
        return true;
    }
}

bool FineFile(int numero)
{
    FileNumerato* f = trovaFile(numero);
    if (!f || f->modo != ModoLettura)
        return true;
    // Unread buffered bytes mean "not at end"; otherwise one more read decides. An unknown number
    // or a file open for writing counts as at end.
    if (f->pos < f->buffer.size())
        return false;
    return !riempi(*f);
}

bool ChiudiFile(int numero)
{
    auto& t = tabellaFile();
    const auto it = t.find(numero);
    if (it == t.end())
        return false;
    FileNumerato& f = *it->second;
    bool ok = true;
    if (f.modo == ModoScrittura)
        ok = f.file.flush() && f.file.error() == QFileDevice::NoError;
    f.file.close();
    t.erase(it);
    return ok;
}

void ChiudiTuttiIFile()
{
    auto& t = tabellaFile();
    // ChiudiFile erases each entry, so the loop ends once the table is empty.
    while (!t.empty())
        ChiudiFile(t.begin()->first);
}

// ---- Folders ----

bool CreaCartella(const QString& cartella)
{
    QString testo = cartella;
    QString senza = ImpostaSeparatoreFinale(testo, false);
    // The root "/" would otherwise end up empty once its separator is dropped, so it is kept
    // whole.
    if (senza.isEmpty() && testo == QLatin1String("/"))
        senza = testo;
    if (senza.isEmpty())
        return false;
    if (EsisteCartella(senza))
        return true;
    if (guasto(OperazioneFile::CreazioneCartella, senza))
        return false;
    // mkdir creates only the last level; it fails when the parent is missing.
    return ::mkdir(nomeSistema(senza).constData(), 0777) == 0;
}

bool PosizionaCartella(const QString& cartella)
{
    const QString c = cartella.trimmed();
    if (c.isEmpty())
        return false;
    const QString assoluta = QDir::cleanPath(QDir::current().absoluteFilePath(c));
    // A folder that is already the current one is accepted without any creation.
    if (EsisteCartella(assoluta) && stessaCartella(assoluta, QDir::currentPath()))
        return true;
    if (!CreaCartella(c))
        return false;
    if (!QDir::setCurrent(assoluta))
        return false;
    // The canonical comparison confirms the change landed on that folder, through symbolic links
    // too.
    return stessaCartella(assoluta, QDir::currentPath());
}

bool CopiaFile(const QString& origine, const QString& destinazione, bool sovrascrivi)
{
    bool ok = false;
    // The lambda lets every early exit still reach the processEvents call below.
    [&] {
        if (guasto(OperazioneFile::Copia, origine) || guasto(OperazioneFile::Copia, destinazione))
            return;
        const QFileInfo da(origine);
        if (!da.exists() || da.isDir())
            return;
        QString verso = destinazione;
        // A destination ending in "/" means "into that folder, under the source's name".
        if (verso.endsWith(QLatin1Char('/')))
            verso += da.fileName();
        const QFileInfo a(verso);
        if (a.isDir())
            return;
        // An existing target is replaced only with sovrascrivi and only when it is writable.
        if (a.exists() && (!sovrascrivi || !a.isWritable()))
            return;
        QFile in(origine);
        if (!in.open(QIODevice::ReadOnly))
            return;
        // QSaveFile writes to a temporary file and renames it on commit, so a failed copy leaves
        // the target as it was.
        QSaveFile out(verso);
        if (!out.open(QIODevice::WriteOnly))
            return;
        for (;;) {
            const QByteArray blocco = in.read(1024 * 1024);
            if (blocco.isEmpty())
                break;
            if (out.write(blocco) != blocco.size()) {
                out.cancelWriting();
                break;
            }
        }
        // A write that the disk refused shows on the flush; commit would rename the part
        // that was written over the target regardless.
        if (in.error() != QFileDevice::NoError || !out.flush()) {
            out.cancelWriting();
            return;
        }
        if (!out.commit())
            return;
        QFile::setPermissions(verso, in.permissions());
        ok = true;
    }();
    QCoreApplication::processEvents();
    return ok;
}

bool CancellaFile(const QString& percorso, int tentativi)
{
    if (percorso.trimmed().isEmpty())
        return false;
    // A negative tentativi uses Proc().TimeoutCancellazione, and counts below 0 become 0. With 3
    // tries and a 500 ms period the limit is (3 + 1) × 500 = 2000 ms of elapsed time.
    const qint64 conta = std::max(0, tentativi < 0 ? Proc().TimeoutCancellazione : tentativi);
    const qint64 limite = (conta + 1) * g_tempi.periodo.count();
    QElapsedTimer trascorso; // monotonic: unaffected by midnight or clock changes
    trascorso.start();
    for (;;) {
        // A file already gone counts as deleted, including one removed meanwhile by another
        // process.
        if (!EsisteFileApi(percorso))
            return true;
        QCoreApplication::processEvents();
        if (!guasto(OperazioneFile::Cancellazione, percorso) && ::unlink(nomeSistema(percorso).constData()) == 0)
            return true;
        // Past the limit, the answer is simply whether the file is gone now.
        if (trascorso.elapsed() > limite)
            return !EsisteFileApi(percorso);
        attendi(g_tempi.pausa);
    }
}

// ---- Path text ----

QString TestoDopoUltimo(const QString& testo, const QString& separatore)
{
    if (separatore.isEmpty())
        return QString();
    // Uses the last occurrence: "/a/b.txt" with "/" gives "b.txt"; no separator gives an empty
    // string.
    const int i = testo.lastIndexOf(separatore);
    if (i < 0)
        return QString();
    return testo.mid(i + separatore.size()).trimmed();
}

QString NomeFileDa(const QString& percorso, const QString& separatore, bool togliEstensione)
{
    QString nome = TestoDopoUltimo(percorso, separatore);
    nome.replace(QLatin1Char('"'), QLatin1Char(' '));
    nome = nome.trimmed();
    if (togliEstensione) {
        // Cuts at the first dot, so "a.tar.gz" becomes "a".
        const int punto = nome.indexOf(QLatin1Char('.'));
        if (punto >= 0)
            nome.truncate(punto);
    }
    return nome;
}

QString CartellaDa(const QString& percorso, const QString& separatore)
{
    const QString t = percorso.trimmed();
    const int i = separatore.isEmpty() ? -1 : t.lastIndexOf(separatore);
    if (i < 0)
        return t;
    // Keeps the separator: "/a/b.txt" gives "/a/"; without one the whole trimmed text comes back.
    return t.left(i + separatore.size());
}

QString ImpostaSeparatoreFinale(QString& testo, bool aggiungi, const QString& separatore)
{
    testo = testo.trimmed();
    if (testo.isEmpty())
        return QString();
    if (separatore.isEmpty())
        return testo;
    if (aggiungi) {
        // "." and ".." are returned without a separator.
        if (testo.endsWith(separatore) || testo == QLatin1String(".") || testo == QLatin1String(".."))
            return testo;
        return testo + separatore;
    }
    // Removes only one separator: "a//" becomes "a/".
    if (testo.endsWith(separatore))
        return testo.left(testo.size() - separatore.size());
    return testo;
}

QString ImpostaSeparatoreFinale(const QString& testo, bool aggiungi, const QString& separatore)
{
    QString copia = testo;
    return ImpostaSeparatoreFinale(copia, aggiungi, separatore);
}

QString RacchiudiTraVirgolette(const QString& percorso)
{
    const QString t = percorso.trimmed();
    // Only a path holding a blank is quoted, checked on the untrimmed text, which is also what is
    // returned.
    if (t.isEmpty() || !percorso.contains(QLatin1Char(' ')))
        return percorso;
    // Quoting a quoted path again would give ""path"", which names no file on any command line.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return percorso;
    return QLatin1Char('"') + percorso + QLatin1Char('"');
}

// ---- Desktop ----

bool ApriRicercaWindows(const QString& cartella)
{
    const QString dove = cartella.trimmed().isEmpty() ? QDir::currentPath() : cartella;
    // ProgrammaRicercaFile is split like a command line, and the folder is appended as its last
    // argument; when the setting is empty, the folder is opened with its associated program.
    QStringList comando = QProcess::splitCommand(Proc().ProgrammaRicercaFile.trimmed());
    if (comando.isEmpty())
        return avviatore().apriConAssociato(dove);
    const QString programma = comando.takeFirst();
    comando << dove;
    // A nonzero result of avviaProgramma counts as launched.
    return avviatore().avviaProgramma(programma, comando) != 0;
}

QString ScegliCartella(QWidget* /*proprietario*/, const QString& iniziale, const QString& titolo)
{
    return TroncaANul(dialoghi().scegliCartella(titolo, iniziale.trimmed()));
}

QString CartellaSistemaDa(const QString& riportata)
{
    QString c = TroncaANul(riportata);
    // Trailing blanks are dropped and a single "/" is ensured: "/usr/bin" becomes "/usr/bin/".
    while (!c.isEmpty() && c.back().isSpace())
        c.chop(1);
    if (c.isEmpty())
        return QString();
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c;
}

QString CartellaSistema() { return CartellaSistemaDa(QStringLiteral("/usr/bin")); }

QString TroncaANul(const QString& testo)
{
    const int i = testo.indexOf(QChar(u'\0'));
    return i < 0 ? testo : testo.left(i);
}

QString CartellaPdfPredefinita()
{
    // Before the layout is resolved the base folder is the program folder's parent.
    QString base = Proc().CartellaBase.trimmed();
    // With no base folder set yet, the program folder's parent is used.
    if (base.isEmpty())
        base = QDir::cleanPath(Proc().CartellaProgramma + QStringLiteral("/.."));
    const QString cartella = ImpostaSeparatoreFinale(base, true) + QStringLiteral("Pdf");
    // mkpath creates every missing level; its result is not checked, and the path is returned
    // without a trailing "/".
    QDir().mkpath(cartella);
    return cartella;
}

} // namespace brelta
