#include "foundations/Ini.h"
#include "foundations/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <QHash>

#include <ctime>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace brelta {

namespace {

bool eSpazio(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\v' || u == u'\f' || u == u'\r' || u == u'\n';
}

// Only ASCII blanks are dropped: other characters (a no-break space among them) are data.
QString pulisci(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && eSpazio(s[a]))
        ++a;
    while (b > a && eSpazio(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

bool stessoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool haInterruzioni(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

QStringList dividiRighe(const QString& testo)
{
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = testo[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        righe << testo.mid(inizio, i - inizio);
        if (c == QLatin1Char('\r') && i + 1 < n && testo[i + 1] == QLatin1Char('\n'))
            ++i;
        inizio = i + 1;
    }
    if (inizio < n)
        righe << testo.mid(inizio);
    return righe;
}

// What tells one state of a file on disk from another.
struct Impronta {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    off_t dimensione = 0;
    timespec modifica{};
    timespec cambio{};

    bool operator==(const Impronta& o) const
    {
        return dispositivo == o.dispositivo && inode == o.inode && dimensione == o.dimensione
               && modifica.tv_sec == o.modifica.tv_sec && modifica.tv_nsec == o.modifica.tv_nsec
               && cambio.tv_sec == o.cambio.tv_sec && cambio.tv_nsec == o.cambio.tv_nsec;
    }
};

std::optional<Impronta> improntaDi(const QString& percorso)
{
    struct stat st {};
    if (percorso.isEmpty() || ::stat(QFile::encodeName(percorso).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Impronta{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A file changed this recently may change again without its times moving.
bool cambiatoDaPoco(const Impronta& i)
{
    timespec ora{};
    ::clock_gettime(CLOCK_REALTIME, &ora);
    return ora.tv_sec - i.modifica.tv_sec < 2;
}

// The last text read of each settings file, with the state of the file it was read from.
struct CopiaIni {
    Impronta impronta;
    FileIni ini;
};

struct CopieIni {
    std::mutex mutex;
    QHash<QString, CopiaIni> copie;
    quint64 letture = 0;
};

CopieIni& copie()
{
    static CopieIni c;
    return c;
}

void dimentica(const QString& percorso)
{
    CopieIni& c = copie();
    const std::lock_guard<std::mutex> blocco(c.mutex);
    c.copie.remove(percorso);
}

} // namespace

FileIni::Voce FileIni::analizza(const QString& riga)
{
    Voce v;
    const QString t = pulisci(riga);
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype fine = t.indexOf(QLatin1Char(']'));
        if (fine > 0) {
            v.tipo = Voce::Tipo::Sezione;
            v.nome = pulisci(t.mid(1, fine - 1));
        }
        return v;
    }
    const qsizetype uguale = t.indexOf(QLatin1Char('='));
    if (uguale > 0) {
        v.tipo = Voce::Tipo::Chiave;
        v.nome = pulisci(t.left(uguale));
        v.testo = pulisci(t.mid(uguale + 1));
    }
    return v;
}

FileIni::FileIni(Codifica codifica) : codifica_(codifica) {}

FileIni::Stato FileIni::carica(const QString& percorso)
{
    righe_.clear();
    const QFileInfo info(percorso);
    if (percorso.isEmpty() || (!info.exists() && !info.isSymLink()))
        return Stato::Mancante;
    QFile f(percorso);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        return Stato::Illeggibile;
    const QByteArray byte = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Stato::Illeggibile;
    impostaTesto(codifica_ == Codifica::Utf8 ? QString::fromUtf8(byte) : TestoDaCp1252(byte));
    return Stato::Letto;
}

void FileIni::impostaTesto(const QString& testo) { righe_ = dividiRighe(testo); }

QString FileIni::testo() const
{
    QString t;
    for (const QString& r : righe_) {
        t += r;
        t += QLatin1String("\r\n");
    }
    return t;
}

QStringList FileIni::sezioni() const
{
    QStringList out;
    for (const QString& r : righe_) {
        const Voce v = analizza(r);
        if (v.tipo == Voce::Tipo::Sezione)
            out << v.nome;
    }
    return out;
}

QStringList FileIni::chiavi(const QString& sezione) const
{
    QStringList out;
    const int rs = rigaSezione(sezione);
    if (rs < 0)
        return out;
    for (int i = rs + 1; i < righe_.size(); ++i) {
        const Voce v = analizza(righe_[i]);
        if (v.tipo == Voce::Tipo::Sezione)
            break;
        if (v.tipo == Voce::Tipo::Chiave)
            out << v.nome;
    }
    return out;
}

int FileIni::rigaSezione(const QString& sezione) const
{
    const QString nome = pulisci(sezione);
    if (nome.isEmpty())
        return -1;
    for (int i = 0; i < righe_.size(); ++i) {
        const Voce v = analizza(righe_[i]);
        if (v.tipo == Voce::Tipo::Sezione && stessoNome(v.nome, nome))
            return i;
    }
    return -1;
}

int FileIni::rigaChiave(int rigaSez, const QString& chiave) const
{
    const QString nome = pulisci(chiave);
    if (rigaSez < 0 || nome.isEmpty())
        return -1;
    for (int i = rigaSez + 1; i < righe_.size(); ++i) {
        const Voce v = analizza(righe_[i]);
        if (v.tipo == Voce::Tipo::Sezione)
            break;
        if (v.tipo == Voce::Tipo::Chiave && stessoNome(v.nome, nome))
            return i;
    }
    return -1;
}

std::optional<QString> FileIni::testoChiave(const QString& sezione, const QString& chiave) const
{
    const int rk = rigaChiave(rigaSezione(sezione), chiave);
    if (rk < 0)
        return std::nullopt;
    return analizza(righe_[rk]).testo;
}

QString FileIni::valore(const QString& sezione, const QString& chiave) const
{
    const std::optional<QString> t = testoChiave(sezione, chiave);
    if (!t)
        return {};
    QString v = *t;
    // The profile functions drop one pair of matching quotes around the whole value.
    if (v.size() >= 2 && (v[0] == QLatin1Char('"') || v[0] == QLatin1Char('\'')) && v.back() == v[0])
        v = v.mid(1, v.size() - 2);
    v.truncate(kLunghezzaMassimaValore);
    const qsizetype zero = v.indexOf(QChar(0));
    if (zero >= 0)
        v.truncate(zero);
    const qsizetype barra = v.indexOf(QLatin1Char('|'));
    if (barra >= 0)
        v.truncate(barra);
    return pulisci(v);
}

bool FileIni::imposta(const QString& sezione, const QString& chiave, const QString& valore)
{
    const QString sez = pulisci(sezione);
    const QString chi = pulisci(chiave);
    if (sez.isEmpty() || chi.isEmpty() || sez.contains(QLatin1Char(']')) || chi.contains(QLatin1Char('='))
        || chi.startsWith(QLatin1Char('[')) || haInterruzioni(sez) || haInterruzioni(chi) || haInterruzioni(valore))
        return false;

    const int rs = rigaSezione(sez);
    if (rs < 0) {
        righe_ << QLatin1Char('[') + sez + QLatin1Char(']');
        righe_ << chi + QLatin1Char('=') + valore;
        return true;
    }
    const int rk = rigaChiave(rs, chi);
    if (rk >= 0) {
        righe_[rk] = analizza(righe_[rk]).nome + QLatin1Char('=') + valore;
        return true;
    }
    // A new key goes after the last line of its section that is not blank, so that the
    // blank lines separating it from the next section stay where they are.
    int dopo = rs;
    for (int i = rs + 1; i < righe_.size(); ++i) {
        if (analizza(righe_[i]).tipo == Voce::Tipo::Sezione)
            break;
        if (!pulisci(righe_[i]).isEmpty())
            dopo = i;
    }
    righe_.insert(dopo + 1, chi + QLatin1Char('=') + valore);
    return true;
}

bool FileIni::salva(const QString& percorso) const
{
    if (percorso.isEmpty())
        return false;
    // Unbuffered, so that a short write (a full disk) shows in the count written: the
    // buffered path lets it pass and the truncated file would replace the good one.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QString t = testo();
    const QByteArray byte = codifica_ == Codifica::Utf8 ? t.toUtf8() : Cp1252DaTesto(t);
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(byte) != byte.size()
        || ::fsync(f.handle()) != 0) {
        f.cancelWriting();
        return false;
    }
    // Whatever happens to the rename, the kept copy of the file is not trusted any more.
    dimentica(percorso);
    return f.commit();
}

QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave)
{
    CopieIni& c = copie();
    const std::lock_guard<std::mutex> blocco(c.mutex);
    const std::optional<Impronta> impronta = improntaDi(file);
    if (impronta) {
        const auto trovata = c.copie.constFind(file);
        if (trovata != c.copie.cend() && trovata->impronta == *impronta && !cambiatoDaPoco(*impronta))
            return trovata->ini.valore(sezione, chiave);
    }
    c.copie.remove(file);
    ++c.letture;
    FileIni ini;
    if (ini.carica(file) != FileIni::Stato::Letto)
        return {};
    // The state taken before the read: a change made while reading shows at the next read.
    if (impronta)
        c.copie.insert(file, CopiaIni{*impronta, ini});
    return ini.valore(sezione, chiave);
}

quint64 LettureIni()
{
    CopieIni& c = copie();
    const std::lock_guard<std::mutex> blocco(c.mutex);
    return c.letture;
}

bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore)
{
    FileIni ini;
    // A file that exists but cannot be read is never replaced by one holding this key alone.
    if (ini.carica(file) == FileIni::Stato::Illeggibile)
        return false;
    return ini.imposta(sezione, chiave, valore) && ini.salva(file);
}

QString NomeUtenteWindows()
{
    long dim = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(dim > 0 ? dim : 16384));
    passwd pw{};
    passwd* trovato = nullptr;
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &trovato) == 0 && trovato && trovato->pw_name)
        return QString::fromLocal8Bit(trovato->pw_name);
    QString nome = qEnvironmentVariable("USER");
    if (nome.isEmpty())
        nome = qEnvironmentVariable("LOGNAME");
    return nome;
}

namespace {
// The scramble works on the Windows-1252 codes, as the file stores them. The filler is drawn
// from "(" to "/": below "0", and neither a blank, a quote nor "|".
constexpr int kPrimoRiempitivo = '(';
constexpr int kNumeroRiempitivi = 8;
// The code at position i becomes code + i - kScarto (within the byte): printable ASCII at
// positions 1 to 12 lands on 0x96..0xFF.
constexpr int kScarto = -117;
} // namespace

QString CodificaPassword(const QString& chiaro)
{
    const QByteArray codici = Cp1252DaTesto(chiaro);
    QByteArray out;
    out.reserve(codici.size() + 1);
    out += char(kPrimoRiempitivo + QRandomGenerator::global()->bounded(kNumeroRiempitivi));
    for (qsizetype i = 0; i < codici.size(); ++i)
        out += char((static_cast<unsigned char>(codici[i]) + (i + 1) - kScarto) & 0xFF);
    return TestoDaCp1252(out);
}

QString DecodificaPassword(const QString& memorizzato)
{
    if (memorizzato.isEmpty())
        return {};
    if (memorizzato[0] >= QLatin1Char('0'))
        return memorizzato;
    const QByteArray codici = Cp1252DaTesto(memorizzato);
    QByteArray out;
    out.reserve(codici.size() - 1);
    // Position j of the stored text (the filler is position 1).
    for (qsizetype j = 2; j <= codici.size(); ++j)
        out += char((static_cast<unsigned char>(codici[j - 1]) - j + 1 + kScarto) & 0xFF);
    return TestoDaCp1252(out);
}

} // namespace brelta
