#include "shell/SalvaRipristina.h"
#include "foundations/Clessidra.h"
#include "foundations/Forme.h"
#include "foundations/Tastiera.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "foundations/Servizi.h"
#include "shell/StrutturaDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryFile>
#include <QThread>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace brelta {

namespace {

namespace fs = std::filesystem;

fs::path percorsoFs(const QString& p) { return fs::path(QFile::encodeName(p).toStdString()); }

const char* const kLatiGiornale[] = {"-wal", "-shm", "-journal"};
// The names of the program's own files beside a database: the temporary copy of a save or
// restore (".FexBase.mdb.brelta-XXXXXX") and the previous file while it is replaced
// ("FexBase.mdb.precedente", a number added when taken).
const char* const kSuffissoCopia = ".brelta-";
const char* const kSuffissoSicurezza = ".precedente";

std::function<void(const QString&)>& pausaCopia()
{
    static std::function<void(const QString&)> pausa = [](const QString&) {};
    return pausa;
}

EsitoCopiaDatabase fallito(qint32 numero, const QString& descrizione) { return {false, numero, descrizione}; }

QString descrizioneFile(int numero)
{
    switch (numero) {
    case 53: return QStringLiteral("File non trovato");
    case 57: return QStringLiteral("Errore di I/O sul dispositivo");
    case 61: return QStringLiteral("Disco pieno");
    case 70: return QStringLiteral("Permesso negato: file in uso");
    case 76: return QStringLiteral("Percorso non trovato");
    default: return QStringLiteral("Errore di accesso al percorso/file");
    }
}

EsitoCopiaDatabase erroreFile(const std::error_code& ec, const QString& percorso)
{
    const int numero = NumeroErroreFile(ec.value(), percorso);
    return fallito(numero, QStringLiteral("%1 ('%2')").arg(descrizioneFile(numero), percorso));
}

// The number shown for a failure of the database engine.
qint32 numeroSqlite(int codice)
{
    switch (codice & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErroreGenerico;
    case SQLITE_FULL: return 61;
    case SQLITE_IOERR: return 57;
    case SQLITE_CANTOPEN: return 75;
    case SQLITE_READONLY:
    case SQLITE_PERM: return ErrorePermesso;
    default: return ErroreInatteso;
    }
}

bool occupato(int codice) { return (codice & 0xff) == SQLITE_BUSY || (codice & 0xff) == SQLITE_LOCKED; }

// One SQLite connection, closed on leaving.
class Sqlite {
public:
    Sqlite(const QString& percorso, int flag)
    {
        rc_ = sqlite3_open_v2(percorso.toUtf8().constData(), &h_, flag, nullptr);
        if (h_) {
            sqlite3_extended_result_codes(h_, 1);
            sqlite3_busy_timeout(h_, 2000);
        }
    }
    ~Sqlite() { chiudi(); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void chiudi()
    {
        if (h_)
            sqlite3_close_v2(h_);
        h_ = nullptr;
    }
    bool aperta() const { return rc_ == SQLITE_OK; }
    int codice() const { return h_ ? sqlite3_extended_errcode(h_) : rc_; }
    QString messaggio() const
    {
        return h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QString::fromUtf8(sqlite3_errstr(rc_));
    }
    sqlite3* h() const { return h_; }

    // The first column of every row; false on failure.
    bool testi(const char* sql, QStringList& risultato, const QString& parametro = QString())
    {
        risultato.clear();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK)
            return false;
        if (!parametro.isNull())
            sqlite3_bind_text(st, 1, parametro.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            risultato << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* h_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The file's check, its messages naming `mostrato`.
EsitoCopiaDatabase verifica(const QString& percorso, bool tabelleEssenziali, const QString& mostrato)
{
    const QFileInfo info(percorso);
    if (!info.exists())
        return fallito(53, QStringLiteral("File non trovato ('%1')").arg(mostrato));
    const QString nonDatabase = QStringLiteral("Il file '%1' non è un DataBase valido").arg(mostrato);
    if (!info.isFile() || info.size() == 0)
        return fallito(ErroreInatteso, nonDatabase);
    Sqlite db(percorso, SQLITE_OPEN_READONLY);
    if (!db.aperta())
        return fallito(numeroSqlite(db.codice()), QStringLiteral("%1: %2").arg(nonDatabase, db.messaggio()));
    QStringList righe;
    if (!db.testi("SELECT count(*) FROM sqlite_master", righe))
        return fallito(numeroSqlite(db.codice()), QStringLiteral("%1: %2").arg(nonDatabase, db.messaggio()));
    if (!db.testi("PRAGMA integrity_check", righe))
        return fallito(numeroSqlite(db.codice()),
                       QStringLiteral("Il file '%1' è danneggiato: %2").arg(mostrato, db.messaggio()));
    if (righe.value(0) != QLatin1String("ok"))
        return fallito(ErroreInatteso, QStringLiteral("Il file '%1' è danneggiato (controllo di integrità: %2)")
                                           .arg(mostrato, righe.value(0)));
    if (tabelleEssenziali) {
        for (const QString& t : TabelleEssenziali()) {
            if (!db.testi("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", righe, t))
                return fallito(numeroSqlite(db.codice()), QStringLiteral("%1: %2").arg(nonDatabase, db.messaggio()));
            if (righe.isEmpty())
                return fallito(ErroreTabellaInesistente,
                               QStringLiteral("Il file '%1' non contiene la tabella '%2': non è un DataBase dei Dati")
                                   .arg(mostrato, t));
        }
    }
    return {true, 0, {}};
}

// The model's key columns: every table of the model with the columns of its primary key.
bool chiaviModello(const QString& modello, QList<QPair<QString, QStringList>>& chiavi)
{
    Sqlite m(modello, SQLITE_OPEN_READONLY);
    QStringList tabelle;
    if (!m.aperta() || !m.testi("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                "ORDER BY name",
                                tabelle))
        return false;
    for (const QString& t : std::as_const(tabelle)) {
        QStringList colonne;
        if (!m.testi("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", colonne, t))
            return false;
        chiavi.append({t, colonne});
    }
    return true;
}

// A file is restored only when it is a database of this program: every table it shares with
// the model has the model's key columns. Tables and columns the model added later may be
// missing (a save made before a structure update): the update brings them.
EsitoCopiaDatabase confrontaConModello(const QString& percorso, const QString& modello, const QString& mostrato)
{
    QList<QPair<QString, QStringList>> chiavi;
    if (!chiaviModello(modello, chiavi))
        return fallito(ErroreInatteso, QStringLiteral("Impossibile leggere il DataBase modello '%1'").arg(modello));
    Sqlite db(percorso, SQLITE_OPEN_READONLY);
    if (!db.aperta())
        return fallito(numeroSqlite(db.codice()), db.messaggio());
    for (const auto& [tabella, colonneChiave] : std::as_const(chiavi)) {
        QStringList presenti;
        if (!db.testi("SELECT name FROM pragma_table_info(?)", presenti, tabella))
            return fallito(numeroSqlite(db.codice()), db.messaggio());
        if (presenti.isEmpty())
            continue;  // a table the model added later
        for (const QString& c : colonneChiave)
            if (!presenti.contains(c, Qt::CaseInsensitive))
                return fallito(ErroreTabellaInesistente,
                               QStringLiteral("Il file '%1' non è un DataBase di questo programma: la tabella '%2' "
                                              "non ha la colonna '%3'")
                                   .arg(mostrato, tabella, c));
    }
    return {true, 0, {}};
}

// The model database a data database is compared with and brought up to; empty when there is none.
QString modelloDisponibile()
{
    const QString m = Proc().PercorsoDatabaseModello;
    return !m.trimmed().isEmpty() && QFileInfo(m).isFile() ? m : QString();
}

// The online backup of origine into the (empty) file copia, left in rollback-journal mode.
EsitoCopiaDatabase backup(const QString& origine, const QString& copia)
{
    const QString nonDatabase = QStringLiteral("Il file '%1' non è un DataBase valido").arg(origine);
    const QFileInfo info(origine);
    if (info.isFile() && info.size() == 0)
        return fallito(ErroreInatteso, nonDatabase);
    Sqlite src(origine, SQLITE_OPEN_READONLY);
    if (!src.aperta())
        return fallito(numeroSqlite(src.codice()), QStringLiteral("%1: %2").arg(nonDatabase, src.messaggio()));
    QStringList righe;
    if (!src.testi("SELECT count(*) FROM sqlite_master", righe))
        return fallito(numeroSqlite(src.codice()), QStringLiteral("%1: %2").arg(nonDatabase, src.messaggio()));
    Sqlite dst(copia, SQLITE_OPEN_READWRITE);
    if (!dst.aperta())
        return fallito(numeroSqlite(dst.codice()),
                       QStringLiteral("Impossibile scrivere la copia '%1': %2").arg(copia, dst.messaggio()));
    sqlite3_backup* b = sqlite3_backup_init(dst.h(), "main", src.h(), "main");
    if (!b)
        return fallito(numeroSqlite(dst.codice()), QStringLiteral("Copia non riuscita: %1").arg(dst.messaggio()));
    int rc;
    int attese = 0;
    // Another process writing the source makes the step busy for a moment: wait and go on.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_OK || (occupato(rc) && ++attese <= 100)) {
        if (rc != SQLITE_OK)
            QThread::msleep(50);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        if (occupato(rc))
            return fallito(ErroreGenerico, QStringLiteral("Il DataBase '%1' è in uso da un altro programma").arg(origine));
        return fallito(numeroSqlite(rc), QStringLiteral("Copia di '%1' non riuscita: %2")
                                             .arg(origine, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // The copy stands alone: no write-ahead log beside it.
    if (!dst.testi("PRAGMA journal_mode = DELETE", righe) || righe.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return fallito(numeroSqlite(dst.codice()), QStringLiteral("Copia di '%1' non riuscita: %2").arg(origine, dst.messaggio()));
    return {true, 0, {}};
}

// The database at percorso loses its write-ahead log: switching it to the rollback journal
// folds the log into the file. A file that is not a database has no log to keep.
// Fails only when another connection still uses the database.
EsitoCopiaDatabase liberaGiornale(const QString& percorso)
{
    Sqlite db(percorso, SQLITE_OPEN_READWRITE);
    if (!db.aperta())
        return occupato(db.codice()) ? fallito(ErroreGenerico, QStringLiteral("Il DataBase '%1' è in uso").arg(percorso))
                                     : EsitoCopiaDatabase{true, 0, {}};
    QStringList righe;
    if (db.testi("PRAGMA journal_mode = DELETE", righe)) {
        if (righe.value(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0)
            return {true, 0, {}};
        return fallito(ErroreGenerico, QStringLiteral("Il DataBase '%1' è in uso da un altro programma").arg(percorso));
    }
    if (occupato(db.codice()))
        return fallito(ErroreGenerico, QStringLiteral("Il DataBase '%1' è in uso da un altro programma").arg(percorso));
    return {true, 0, {}};
}

void sincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name beside the file that is not taken.
QString nomeLibero(const QString& base)
{
    QString nome = base;
    for (int n = 2; QFileInfo::exists(nome) || QFileInfo(nome).isSymLink(); ++n)
        nome = base + QString::number(n);
    return nome;
}

bool stessoFile(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Puts the checked copy in place of destinazione (see the header).
EsitoCopiaDatabase sostituisci(const QString& copia, const QString& destinazione, QString* sostituito)
{
    const bool delProgramma = DatabaseDelProgramma(destinazione);
    const bool eraAperto = delProgramma && Proc().DatabaseAperto;
    if (delProgramma)
        ChiudiDatabase();
    auto riapri = [&] {
        if (eraAperto)
            ApriDatabase();
    };

    std::error_code ec;
    QString sicurezza;
    QStringList spostati;  // the journal files moved beside the safety copy
    if (QFileInfo::exists(destinazione)) {
        const EsitoCopiaDatabase libero = liberaGiornale(destinazione);
        if (!libero.riuscito) {
            riapri();
            return libero;
        }
        // The previous file stays as the safety copy until the new one is known good.
        sicurezza = nomeLibero(destinazione + QLatin1String(kSuffissoSicurezza));
        fs::create_hard_link(percorsoFs(destinazione), percorsoFs(sicurezza), ec);
        if (ec) {
            ec.clear();
            fs::rename(percorsoFs(destinazione), percorsoFs(sicurezza), ec);
            if (ec) {
                riapri();
                return erroreFile(ec, destinazione);
            }
        }
        // A journal left by the previous file must never be applied to the new one.
        for (const char* lato : kLatiGiornale) {
            const QString file = destinazione + QLatin1String(lato);
            if (!QFileInfo::exists(file))
                continue;
            fs::rename(percorsoFs(file), percorsoFs(sicurezza + QLatin1String(lato)), ec);
            if (ec) {
                const EsitoCopiaDatabase e = erroreFile(ec, file);
                for (const QString& l : std::as_const(spostati))
                    fs::rename(percorsoFs(sicurezza + l), percorsoFs(destinazione + l), ec);
                if (!QFileInfo::exists(destinazione))
                    fs::rename(percorsoFs(sicurezza), percorsoFs(destinazione), ec);
                else
                    QFile::remove(sicurezza);
                riapri();
                return e;
            }
            spostati << QLatin1String(lato);
        }
    }

    // The file put in place keeps the mode and group of the one it replaces; a new file gets
    // the usual mode of new files.
    {
        struct stat prima {};
        if (!sicurezza.isEmpty() && ::stat(QFile::encodeName(sicurezza).constData(), &prima) == 0) {
            ::chmod(QFile::encodeName(copia).constData(), prima.st_mode & 07777);
            if (::chown(QFile::encodeName(copia).constData(), uid_t(-1), prima.st_gid) != 0) {
                // Not a member of that group: the file keeps the user's own.
            }
        } else {
            const mode_t maschera = ::umask(0);
            ::umask(maschera);
            ::chmod(QFile::encodeName(copia).constData(), 0666 & ~maschera);
        }
    }
    pausaCopia()(QStringLiteral("sostituzione"));
    fs::rename(percorsoFs(copia), percorsoFs(destinazione), ec);
    if (ec) {
        const EsitoCopiaDatabase e = erroreFile(ec, destinazione);
        if (!sicurezza.isEmpty()) {
            std::error_code ec2;
            for (const QString& l : std::as_const(spostati))
                fs::rename(percorsoFs(sicurezza + l), percorsoFs(destinazione + l), ec2);
            if (!QFileInfo::exists(destinazione))
                fs::rename(percorsoFs(sicurezza), percorsoFs(destinazione), ec2);
            else
                QFile::remove(sicurezza);
        }
        riapri();
        return e;
    }
    sincronizzaCartella(QFileInfo(destinazione).absolutePath());

    if (eraAperto && !ApriDatabase()) {
        // The new file does not open: the previous one goes back.
        ChiudiDatabase();
        std::error_code ec2;
        if (!sicurezza.isEmpty()) {
            fs::rename(percorsoFs(sicurezza), percorsoFs(destinazione), ec2);
            for (const QString& l : std::as_const(spostati))
                fs::rename(percorsoFs(sicurezza + l), percorsoFs(destinazione + l), ec2);
            sincronizzaCartella(QFileInfo(destinazione).absolutePath());
        }
        ApriDatabase();
        return fallito(ErroreInatteso,
                       QStringLiteral("Il DataBase copiato non si apre: è stato rimesso quello precedente"));
    }
    if (!sicurezza.isEmpty()) {
        for (const QString& l : std::as_const(spostati))
            QFile::remove(sicurezza + l);
        if (sostituito)
            *sostituito = sicurezza;
        else
            QFile::remove(sicurezza);
    }
    return {true, 0, {}};
}

} // namespace

const QStringList& TabelleEssenziali()
{
    static const QStringList tabelle{QStringLiteral("Programma"), QStringLiteral("Categoria"),
                                     QStringLiteral("Specialita"), QStringLiteral("Societa"),
                                     QStringLiteral("BaseGara"),  QStringLiteral("Colori")};
    return tabelle;
}

EsitoCopiaDatabase VerificaDatabase(const QString& percorso, bool tabelleEssenziali)
{
    return verifica(percorso, tabelleEssenziali, percorso);
}

bool DatabaseDelProgramma(const QString& percorso)
{
    return stessoFile(percorso, Proc().PercorsoDatabase) || stessoFile(percorso, Proc().StringaConnessione);
}

EsitoCopiaDatabase CopiaDatabase(const QString& origine, const QString& destinazione, bool tabelleEssenziali,
                                 QString* sostituito)
{
    if (!QFileInfo(origine).isFile())
        return fallito(53, QStringLiteral("File non trovato ('%1')").arg(origine));
    if (stessoFile(origine, destinazione))
        return fallito(75, QStringLiteral("Il file di origine e quello di destinazione coincidono ('%1')").arg(origine));
    const QFileInfo dest(destinazione);
    const QString cartella = dest.absolutePath();
    if (!QFileInfo(cartella).isDir())
        return fallito(76, QStringLiteral("Percorso non trovato ('%1')").arg(cartella));
    if (dest.exists() && !dest.isFile())
        return fallito(75, QStringLiteral("Errore di accesso al percorso/file ('%1')").arg(destinazione));

    // The copy is made beside the target, so that the final rename cannot cross file systems.
    QString copia;
    {
        QTemporaryFile tmp(cartella + QStringLiteral("/.") + dest.fileName() + QLatin1String(kSuffissoCopia) + QStringLiteral("XXXXXX"));
        tmp.setAutoRemove(false);
        if (!tmp.open())
            return fallito(75, QStringLiteral("Impossibile scrivere nella cartella '%1'").arg(cartella));
        copia = tmp.fileName();
    }
    struct Pulizia {
        QString file;
        ~Pulizia()
        {
            if (file.isEmpty())
                return;
            QFile::remove(file);
            for (const char* lato : kLatiGiornale)
                QFile::remove(file + QLatin1String(lato));
        }
    } pulizia{copia};

    EsitoCopiaDatabase e = backup(origine, copia);
    if (!e.riuscito)
        return e;
    const bool datiProgramma = tabelleEssenziali || DatabaseDelProgramma(destinazione);
    e = verifica(copia, datiProgramma, origine);
    if (!e.riuscito)
        return e;
    const QString modello = datiProgramma ? modelloDisponibile() : QString();
    if (!modello.isEmpty()) {
        e = confrontaConModello(copia, modello, origine);
        if (!e.riuscito)
            return e;
        // A save made before a structure update is brought up to the model before it goes in.
        const EsitoStruttura st = AggiornaStrutturaDatabase(modello, copia, true);
        if (!st.riuscito)
            return fallito(ErroreInatteso, QStringLiteral("Il file '%1' non si aggiorna alla struttura attuale: %2")
                                               .arg(origine, st.errore));
    }
    pausaCopia()(QStringLiteral("copia"));
    e = sostituisci(copia, destinazione, sostituito);
    if (e.riuscito)
        pulizia.file.clear();
    return e;
}

void impostaPausaCopia(std::function<void(const QString& fase)> pausa)
{
    pausaCopia() = pausa ? std::move(pausa) : [](const QString&) {};
}

QString NomeDatato(const QString& percorso, const QString& etichetta, const QDateTime& quando)
{
    const QFileInfo f(percorso);
    const QString radice = f.completeBaseName();
    const QString estensione = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    const QString dato = quando.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString medio = etichetta.isEmpty() ? dato : etichetta + QLatin1Char('_') + dato;
    return nomeLibero(f.absolutePath() + QLatin1Char('/') + radice + QLatin1Char('_') + medio + estensione);
}

QString ConservaConNomeDatato(const QString& percorso)
{
    const QFileInfo f(percorso);
    if (!f.isFile())
        return {};
    const QString nuovo = NomeDatato(percorso, QString(), f.lastModified());
    return QFile::rename(percorso, nuovo) ? nuovo : QString();
}

namespace {

const QString kEtichettaSostituito = QStringLiteral("sostituito");

// The replaced databases a restore kept in the folder ("FexBase_sostituito_<date>.mdb").
bool sostituitoDaRipristino(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^.+_sostituito_\\d{8}-\\d{6}\\d*(\\.[^.]+)?$"));
    return re.match(nome).hasMatch();
}

// A copy being written: "." name ".brelta-" and six letters or digits, with its journal's
// "-wal", "-shm" or "-journal" after it or not. Plain string work: the start-up calls this,
// and a regular expression there would load its engine for two fixed patterns.
bool copiaInCorso(QStringView nome)
{
    const auto copia = [](QStringView n) {
        const QLatin1StringView segno(kSuffissoCopia);
        if (n.size() < 2 + segno.size() + 6 || !n.startsWith(u'.') || n.contains(u'\n'))
            return false;
        for (const QChar c : n.right(6))
            if (c.unicode() > 0x7f || !c.isLetterOrNumber())
                return false;
        return n.chopped(6).endsWith(segno);
    };
    if (copia(nome))
        return true;
    for (const QLatin1StringView lato : {QLatin1StringView("-wal"), QLatin1StringView("-shm"), QLatin1StringView("-journal")})
        if (nome.endsWith(lato) && copia(nome.chopped(lato.size())))
            return true;
    return false;
}

// The file that a safety copy "name.precedente" (digits may follow) stands for; empty when
// the name is no safety copy.
QString originaleDiSicurezza(QStringView nome)
{
    const QLatin1StringView segno(kSuffissoSicurezza);
    const qsizetype i = nome.lastIndexOf(segno);
    if (i < 1 || nome.contains(u'\n'))
        return {};
    for (const QChar c : nome.sliced(i + segno.size()))
        if (!c.isDigit())
            return {};
    return nome.first(i).toString();
}

} // namespace

void RimuoviAvanziCopie(const QString& cartella)
{
    if (cartella.trimmed().isEmpty())
        return;
    const QDir dir(cartella);
    const QStringList nomi = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : nomi) {
        if (copiaInCorso(nome)) {
            QFile::remove(dir.filePath(nome));
            continue;
        }
        const QString originale = originaleDiSicurezza(nome);
        if (originale.isEmpty())
            continue;
        // A replace cut short: the previous file goes back when its place is empty.
        const QString file = dir.filePath(originale);
        std::error_code ec;
        if (QFileInfo::exists(file))
            QFile::remove(dir.filePath(nome));
        else
            fs::rename(percorsoFs(dir.filePath(nome)), percorsoFs(file), ec);
        for (const char* lato : kLatiGiornale)
            QFile::remove(dir.filePath(nome) + QLatin1String(lato));
    }
}

EsitoCopiaDatabase SalvaDatabase(const QString& database, const QString& salvataggio)
{
    const QString cartella = QFileInfo(salvataggio).absolutePath();
    RimuoviAvanziCopie(cartella);
    EsitoCopiaDatabase e = CopiaDatabase(database, salvataggio, false);
    if (!e.riuscito) {
        e.descrizione += QStringLiteral(".\nIl file di salvataggio non è stato modificato.");
        return e;
    }
    // A new save: the database a restore replaced is no longer kept.
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files, QDir::Name))
        if (sostituitoDaRipristino(nome))
            QFile::remove(dir.filePath(nome));
    return e;
}

EsitoCopiaDatabase RipristinaDatabase(const QString& salvataggio, const QString& database)
{
    QString sostituito;
    EsitoCopiaDatabase e = CopiaDatabase(salvataggio, database, true, &sostituito);
    if (!e.riuscito) {
        e.descrizione += QStringLiteral(".\nIl DataBase attuale non è stato modificato.");
        return e;
    }
    if (sostituito.isEmpty())
        return e;
    // The replaced database is kept in the save folder, under a dated name, until the next save.
    const QString cartella = Proc().CartellaSalvataggi.trimmed().isEmpty() || !QFileInfo(Proc().CartellaSalvataggi).isDir()
                                 ? QFileInfo(salvataggio).absolutePath()
                                 : Proc().CartellaSalvataggi;
    const QString conservato =
        NomeDatato(QDir(cartella).filePath(QFileInfo(database).fileName()), kEtichettaSostituito, Adesso());
    std::error_code ec;
    fs::rename(percorsoFs(sostituito), percorsoFs(conservato), ec);
    if (ec) {
        // Another file system: copied, then the safety copy goes.
        ec.clear();
        fs::copy_file(percorsoFs(sostituito), percorsoFs(conservato), ec);
        QFile::remove(sostituito);
    }
    return e;
}

} // namespace brelta
