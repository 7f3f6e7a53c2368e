#include "foundations/Database.h"
#include "foundations/ConfrontoTesto.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace brelta {

namespace {
std::function<bool(const QString&)>& rilevaRete()
{
    static std::function<bool(const QString&)> rileva;
    return rileva;
}
} // namespace

bool FileSystemDiRete(qint64 tipo)
{
    switch (static_cast<quint32>(tipo)) {
    case 0x6969u:      // NFS
    case 0x517Bu:      // SMB
    case 0xFF534D42u:  // CIFS
    case 0xFE534D42u:  // SMB2/3
    case 0x01021997u:  // 9P
    case 0x5346414Fu:  // AFS
    case 0x6B414653u:  // kAFS
    case 0x00C36400u:  // Ceph
    case 0x73757245u:  // Coda
    case 0x564Cu:      // NCP
    case 0x7461636Fu:  // OCFS2
    case 0x01161970u:  // GFS2
    case 0x65735546u:  // FUSE (sshfs, GlusterFS and other mounted shares)
        return true;
    default:
        return false;
    }
}

bool SuFileSystemDiRete(const QString& percorso)
{
    if (rilevaRete())
        return rilevaRete()(percorso);
    struct statfs s {};
    const QString cartella = QFileInfo(percorso).absolutePath();
    if (::statfs(QFile::encodeName(cartella).constData(), &s) != 0)
        return false;
    return FileSystemDiRete(static_cast<qint64>(s.f_type));
}

void impostaRilevaFileSystemRete(std::function<bool(const QString&)> rileva) { rilevaRete() = std::move(rileva); }

QString ModoGiornale(const QString& percorso)
{
    return SuFileSystemDiRete(percorso) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
}

namespace {

// How long a statement waits for a busy database before it counts as refused.
constexpr int AttesaOccupatoMs = 1000;

const QString kConnessioneCondivisa = QStringLiteral("brelta_condivisa");

// State of the shared connection.
QList<ErroreDb> g_errori;      // errors of the last operation on it
int g_righe = 0;               // rows changed by the last action query
int g_transazioni = 0;         // depth of the open transactions
int g_generazione = 0;         // changes at every opening and closing

ErroreDb erroreConnessioneChiusa()
{
    return {ErroreOggettoChiuso, QStringLiteral("Connessione al database non aperta."), 0};
}

// The errors of an operation on the shared connection become its error list.
void notaErrori(const QString& connessione, const QList<ErroreDb>& errori)
{
    if (connessione == kConnessioneCondivisa)
        g_errori = errori;
}

void mostraErrori(const QList<ErroreDb>& errori)
{
    for (const ErroreDb& e : errori)
        if (ErroreDaMostrare(e.numero))
            MostraErroreDb(e);
}

bool connessioneAperta(const QString& nome)
{
    if (!QSqlDatabase::contains(nome))
        return false;
    return QSqlDatabase::database(nome, false).isOpen();
}

void chiudiConnessione(const QString& nome)
{
    if (!QSqlDatabase::contains(nome))
        return;
    // The engine closes only a connection without live statements.
    if (nome == kConnessioneCondivisa)
        RilasciaComandiPreparati();
    {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// "file://" URI that opens an existing file read-write and never creates it; in a folder
// that cannot be written, read-only (immutable when no write-ahead log lies beside it, since
// none can be made there and SQLite could not read the file otherwise).
QString uriDi(const QString& percorso, bool solaLettura)
{
    const QString assoluto = QFileInfo(percorso).absoluteFilePath();
    QString modo = QStringLiteral("?mode=rw");
    if (solaLettura)
        modo = QFileInfo::exists(assoluto + QStringLiteral("-wal")) ? QStringLiteral("?mode=ro")
                                                                    : QStringLiteral("?mode=ro&immutable=1");
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(assoluto, "/")) + modo;
}

std::function<bool(const QString&)>& verificaScrittura()
{
    static std::function<bool(const QString&)> verifica;
    return verifica;
}

// The file the shared connection opened, by device and inode: a restore made elsewhere
// renames another file over the path, and a deleted file stays open unseen.
struct IdentitaFile {
    QString percorso;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool valida = false;
};
IdentitaFile g_identita;
bool g_solaLettura = false;
bool g_fileRimosso = false;   // the shared connection was closed because its file went

IdentitaFile identitaDi(const QString& percorso)
{
    IdentitaFile id;
    id.percorso = percorso;
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) == 0) {
        id.dispositivo = st.st_dev;
        id.inode = st.st_ino;
        id.valida = true;
    }
    return id;
}

bool lega(QSqlQuery& q, const QString& sql, const ParametriSql& p)
{
    if (!q.prepare(sql))
        return false;
    for (qsizetype i = 0; i < p.posizionali.size(); ++i)
        q.bindValue(int(i), p.posizionali[i]);
    for (auto it = p.nominati.cbegin(); it != p.nominati.cend(); ++it) {
        const QString nome = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
        q.bindValue(nome, it.value());
    }
    return true;
}

// Opens a named connection on the database file. The file must exist and be a database;
// the journal becomes write-ahead (a database that cannot switch now keeps its journal).
bool apriConnessione(const QString& nome, const QString& percorso, QList<ErroreDb>& errori)
{
    chiudiConnessione(nome);
    errori.clear();
    const QFileInfo info(percorso);
    if (percorso.isEmpty() || !info.exists()) {
        errori << ErroreDb{ErroreGenerico, QStringLiteral("Impossibile trovare il file '%1'.").arg(percorso), SQLITE_CANTOPEN};
        return false;
    }
    const QString formatoIgnoto = QStringLiteral("Formato di database '%1' non riconosciuto.").arg(percorso);
    if (info.isFile() && info.size() == 0) {
        // SQLite would take an empty file for an empty database and every table would be missing.
        errori << ErroreDb{ErroreInatteso, formatoIgnoto, SQLITE_NOTADB};
        return false;
    }
    bool ok = false;
    {
        const bool solaLettura = !CartellaScrivibile(info.absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(uriDi(percorso, solaLettura));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(AttesaOccupatoMs)
                             + (solaLettura ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        ok = db.open();
        if (ok && !RegistraConfrontoTesto(ManigliaMotore(db))) {
            errori << ErroreDb{ErroreInatteso, QStringLiteral("Impossibile preparare il confronto dei testi."), 0};
            ok = false;
        }
        if (nome == kConnessioneCondivisa) {
            g_solaLettura = solaLettura;
            g_identita = identitaDi(percorso);
        }
        if (!ok) {
            ErroreDb e = ErroreDaSql(db.lastError());
            e.descrizione = QStringLiteral("Impossibile aprire il file '%1': %2").arg(percorso, e.descrizione);
            errori << e;
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                ErroreDb e = ErroreDaSql(q.lastError());
                const int primario = e.codiceSqlite & 0xff;
                if (primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT)
                    e.descrizione = formatoIgnoto;
                errori << e;
                ok = false;
            }
            q.finish();
            if (ok && !solaLettura) {
                q.exec(QStringLiteral("PRAGMA journal_mode=") + ModoGiornale(percorso));
                q.finish();
            }
        }
        if (!ok)
            db.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(nome);
    return ok;
}

bool fileAncoraNostro();
bool scrive(const QString& sql);

// Runs one statement on the shared connection; its errors become the shared error list. A
// write outside a transaction, or the begin of one, first checks that the file is still the
// data folder's.
bool eseguiCondivisa(const QString& sql, const ParametriSql& parametri)
{
    if (g_transazioni == 0 && scrive(sql) && !fileAncoraNostro()) {
        g_righe = 0;
        return false;
    }
    QList<ErroreDb> errori;
    int righe = 0;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnessioneCondivisa, false);
        if (!db.isValid() || !db.isOpen()) {
            errori << erroreConnessioneChiusa();
        } else {
            QSqlQuery q(db);
            if (!lega(q, sql, parametri) || !q.exec())
                errori << ErroreDaSql(q.lastError());
            else
                righe = q.numRowsAffected();
            q.finish();
        }
    }
    g_errori = errori;
    g_righe = righe;
    return errori.isEmpty();
}

// Whether a table can be read on the shared connection.
bool tabellaLeggibile(const QString& tabella)
{
    if (!NomeTabellaValido(tabella)) {
        g_errori = {ErroreDb{ErroreTabellaInesistente, QStringLiteral("Nome di tabella non valido: '%1'.").arg(tabella), 0}};
        return false;
    }
    return eseguiCondivisa(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(IdentificatoreSql(tabella)), {});
}

QString quotaIdentificatore(const QString& nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace

sqlite3* ManigliaMotore(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

// ---- Errors ----

// The engine's result codes and the numbers shown:
//   busy, locked, cannot open the file            0x80004005 generic failure (silent in action queries)
//   no such table                                 0x80040E37
//   other SQL errors (syntax, no such column),
//   more than one statement in one text           0x80040E14
//   unique, primary key, not null, foreign key    0x80040E2F (silent in action queries)
//   check constraint, trigger refusal             0x80040E57
//   data type mismatch                            0x80040E07
//   parameter index out of range, or parameters
//   missing or in excess (no engine code)         0x80040E10
//   read-only database, no permission             0x80040E09
//   not a database, damaged, i/o, anything else   0x8000FFFF
qint32 NumeroErroreDb(const QSqlError& errore)
{
    if (errore.type() == QSqlError::NoError)
        return 0;
    bool ok = false;
    const int codice = errore.nativeErrorCode().toInt(&ok);
    if (!ok)
        return errore.type() == QSqlError::StatementError ? ErroreParametri : ErroreInatteso;
    switch (codice & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
        return ErroreGenerico;
    case SQLITE_ERROR:
        return errore.databaseText().startsWith(QLatin1String("no such table")) ? ErroreTabellaInesistente
                                                                                 : ErroreNelComando;
    case SQLITE_MISUSE:
        return ErroreNelComando;
    case SQLITE_CONSTRAINT:
        return (codice == SQLITE_CONSTRAINT_CHECK || codice == SQLITE_CONSTRAINT_TRIGGER) ? ErroreValoreNonValido
                                                                                         : ErroreVincolo;
    case SQLITE_MISMATCH:
        return ErroreTipoDati;
    case SQLITE_RANGE:
        return ErroreParametri;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
        return ErrorePermesso;
    default:
        return ErroreInatteso;
    }
}

ErroreDb ErroreDaSql(const QSqlError& errore)
{
    ErroreDb e;
    e.numero = NumeroErroreDb(errore);
    e.codiceSqlite = errore.nativeErrorCode().toInt();
    const int primario = e.codiceSqlite & 0xff;
    if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED) {
        e.descrizione = QStringLiteral("Il database è bloccato da un altro utente o programma.");
        return e;
    }
    QString testo = errore.databaseText().trimmed();
    if (testo.isEmpty() || testo == QLatin1String("not an error"))
        testo = errore.driverText().trimmed();
    e.descrizione = testo;
    return e;
}

bool ErroreDaMostrare(qint32 numero) { return numero != ErroreGenerico && numero != ErroreVincolo; }

QString TestoErroreDb(const ErroreDb& errore)
{
    return QStringLiteral("Error number: ") + QString::number(errore.numero) + QLatin1Char('\r') + errore.descrizione;
}

void MostraErroreDb(const ErroreDb& errore) { MsgBox(TestoErroreDb(errore)); }

// ---- Table names ----

bool NomeTabellaValido(const QString& tabella)
{
    static const QRegularExpression modello(QStringLiteral("^[A-Za-z0-9_]+$"));
    return modello.match(tabella).hasMatch();
}

QString IdentificatoreSql(const QString& tabella) { return quotaIdentificatore(tabella); }

// ---- Recordset ----

Recordset::Recordset(const QString& connessione) : connessione_(connessione) {}

void Recordset::ImpostaConnessione(const QString& connessione)
{
    Close();
    connessione_ = connessione;
}

void Recordset::fallito(const ErroreDb& e)
{
    Close();
    errori_ = {e};
    notaErrori(connessione_, errori_);
}

bool Recordset::Open(const QString& sql, const ParametriSql& parametri)
{
    Close();
    sorgente_ = sql;
    parametri_ = parametri;
    return esegui();
}

bool Recordset::OpenTable(const QString& tabella)
{
    Close();
    errori_.clear();
    if (!NomeTabellaValido(tabella)) {
        fallito({ErroreTabellaInesistente, QStringLiteral("Nome di tabella non valido: '%1'.").arg(tabella), 0});
        return false;
    }
    // The rows come in the order of the table's key, as a table opened whole gives them.
    QStringList chiave;
    {
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        if (!db.isValid() || !db.isOpen()) {
            fallito(erroreConnessioneChiusa());
            return false;
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!lega(q, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {tabella})
            || !q.exec()) {
            fallito(ErroreDaSql(q.lastError()));
            return false;
        }
        while (q.next())
            chiave << quotaIdentificatore(q.value(0).toString());
    }
    QString sql = QStringLiteral("SELECT * FROM ") + IdentificatoreSql(tabella);
    if (!chiave.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + chiave.join(QStringLiteral(", "));
    return Open(sql);
}

bool Recordset::Requery()
{
    if (sorgente_.isEmpty()) {
        fallito(erroreConnessioneChiusa());
        return false;
    }
    return esegui();
}

bool Recordset::esegui()
{
    aperto_ = false;
    campi_.clear();
    righe_.clear();
    posizione_ = 0;
    errori_.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        if (!db.isValid() || !db.isOpen()) {
            errori_ << erroreConnessioneChiusa();
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!lega(q, sorgente_, parametri_) || !q.exec()) {
                errori_ << ErroreDaSql(q.lastError());
            } else {
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    campi_ << rec.fieldName(i);
                while (q.next()) {
                    QVariantList riga;
                    riga.reserve(campi_.size());
                    for (int i = 0; i < campi_.size(); ++i)
                        riga << q.value(i);
                    righe_ << riga;
                }
                if (q.lastError().isValid())
                    errori_ << ErroreDaSql(q.lastError());
            }
            q.finish();
        }
    }
    notaErrori(connessione_, errori_);
    if (!errori_.isEmpty()) {
        campi_.clear();
        righe_.clear();
        return false;
    }
    aperto_ = true;
    return true;
}

void Recordset::Close()
{
    aperto_ = false;
    campi_.clear();
    righe_.clear();
    posizione_ = 0;
}

bool Recordset::Eof() const { return !aperto_ || righe_.isEmpty() || posizione_ >= righe_.size(); }
bool Recordset::Bof() const { return !aperto_ || righe_.isEmpty() || posizione_ < 0; }

void Recordset::MoveFirst()
{
    if (aperto_)
        posizione_ = 0;
}

void Recordset::MoveNext()
{
    if (aperto_ && posizione_ < righe_.size())
        ++posizione_;
}

void Recordset::MovePrevious()
{
    if (aperto_ && posizione_ >= 0)
        --posizione_;
}

void Recordset::MoveLast()
{
    if (aperto_)
        posizione_ = righe_.isEmpty() ? 0 : int(righe_.size()) - 1;
}

int Recordset::AbsolutePosition() const
{
    if (!aperto_ || righe_.isEmpty())
        return PosizioneSconosciuta;
    if (posizione_ < 0)
        return PosizioneBof;
    if (posizione_ >= righe_.size())
        return PosizioneEof;
    return posizione_ + 1;
}

void Recordset::SetAbsolutePosition(int posizione)
{
    if (aperto_ && posizione >= 1 && posizione <= righe_.size())
        posizione_ = posizione - 1;
}

QString Recordset::NomeCampo(int indice) const
{
    return (indice >= 0 && indice < campi_.size()) ? campi_[indice] : QString();
}

int Recordset::IndiceCampo(const QString& nome) const
{
    for (int i = 0; i < campi_.size(); ++i)
        if (campi_[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::Campo(const QString& nome) const { return Campo(IndiceCampo(nome)); }

QVariant Recordset::Campo(int indice) const
{
    if (Bof() || Eof() || indice < 0 || indice >= campi_.size())
        return {};
    return righe_[posizione_].value(indice);
}

// ---- Query runners ----

namespace {
int g_esecutori = 0;
}

EsecutoreQuery::EsecutoreQuery(const QString& nome, const QString& caption, QObject* parent)
    : QObject(parent), caption_(caption)
{
    setObjectName(nome);
    nomeConnessione_ = QStringLiteral("brelta_%1_%2").arg(nome).arg(++g_esecutori);
    rs_.ImpostaConnessione(nomeConnessione_);
}

EsecutoreQuery::~EsecutoreQuery() { Chiudi(); }

void EsecutoreQuery::setConnectionString(const QString& stringa)
{
    if (stringa == stringaConnessione_)
        return;
    Chiudi();
    stringaConnessione_ = stringa;
}

void EsecutoreQuery::setRecordSource(const QString& sql, const ParametriSql& parametri)
{
    sorgente_ = sql;
    parametri_ = parametri;
}

bool EsecutoreQuery::Refresh()
{
    rs_.Close();
    errori_.clear();
    if (!connessioneAperta(nomeConnessione_) && !apriConnessione(nomeConnessione_, stringaConnessione_, errori_))
        return false;
    if (!rs_.Open(sorgente_, parametri_)) {
        errori_ = rs_.Errori();
        return false;
    }
    return true;
}

QString EsecutoreQuery::UltimoErrore() const
{
    return errori_.isEmpty() ? QString() : errori_.first().descrizione;
}

void EsecutoreQuery::Chiudi()
{
    rs_.Close();
    chiudiConnessione(nomeConnessione_);
}

// Made once and never destroyed: their connections must not outlive the SQL module's own
// globals at the process exit; ChiudiDatabase closes them.
EsecutoreQuery& Adodc1()
{
    static auto* e = new EsecutoreQuery(QStringLiteral("Adodc1"), QStringLiteral("Adodc1Sql"));
    return *e;
}

EsecutoreQuery& Adodc2()
{
    static auto* e = new EsecutoreQuery(QStringLiteral("Adodc2"), QStringLiteral("Adodc2Dyn"));
    return *e;
}

EsecutoreQuery& Adodc3()
{
    static auto* e = new EsecutoreQuery(QStringLiteral("Adodc3"), QStringLiteral("Adodc3"));
    return *e;
}

bool AggiornaControlloDati(const QString& sql, int n) { return AggiornaControlloDati(sql, {}, n); }

bool AggiornaControlloDati(const QString& sql, const ParametriSql& parametri, int n)
{
    EsecutoreQuery* e = nullptr;
    switch (n) {
    case 1: e = &Adodc1(); break;
    case 2: e = &Adodc2(); break;
    case 3: e = &Adodc3(); break;
    default: return false;
    }
    e->setRecordSource(sql, parametri);
    return e->Refresh();
}

// ---- The shared connection ----

QString CostruisciStringaConnessione(const QString& cartellaDati)
{
    QString c = cartellaDati;
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c + QStringLiteral("FexBase.mdb");
}

QString NomeConnessioneCondivisa() { return kConnessioneCondivisa; }

QSqlDatabase ConnessioneCondivisa() { return QSqlDatabase::database(kConnessioneCondivisa, false); }

Recordset& RecordsetAdo()
{
    static Recordset rs(kConnessioneCondivisa);
    return rs;
}

bool CartellaScrivibile(const QString& cartella)
{
    if (verificaScrittura())
        return verificaScrittura()(cartella);
    return ::access(QFile::encodeName(cartella).constData(), W_OK) == 0;
}

void impostaVerificaScrittura(std::function<bool(const QString&)> verifica) { verificaScrittura() = std::move(verifica); }

bool DatabaseSolaLettura() { return Proc().DatabaseAperto && g_solaLettura; }

namespace {

// Before a write on the shared connection outside a transaction (or the outer one's begin):
// the open file must still be the data folder's file. When it is not, nothing is written, the
// error says why, and the data folder's file is opened in its place.
bool fileAncoraNostro()
{
    if (!g_identita.valida)
        return true;
    const IdentitaFile ora = identitaDi(g_identita.percorso);
    if (ora.valida && ora.dispositivo == g_identita.dispositivo && ora.inode == g_identita.inode)
        return true;
    const QString percorso = g_identita.percorso;
    const ErroreDb e{ErroreInatteso,
                     QStringLiteral("Il database '%1' e' stato sostituito o rimosso mentre il programma era aperto:"
                                    " nulla e' stato salvato.")
                             .arg(percorso)
                         + (ora.valida ? QStringLiteral(" Il programma ha riaperto il database della cartella dati:"
                                                        " ripetere l'operazione.")
                                       : QStringLiteral(" Il database della cartella dati non esiste piu'.")),
                     0};
    RecordsetAdo().Close();
    Adodc1().Chiudi();
    Adodc2().Chiudi();
    Adodc3().Chiudi();
    QList<ErroreDb> errori;
    ++g_generazione;
    g_transazioni = 0;
    if (!ora.valida || !apriConnessione(kConnessioneCondivisa, percorso, errori)) {
        chiudiConnessione(kConnessioneCondivisa);
        g_identita = IdentitaFile{};
        g_fileRimosso = true;
        Proc().DatabaseAperto = false;
    }
    g_errori = {e};
    return false;
}

// Whether a statement writes (or begins a write).
bool scrive(const QString& sql)
{
    static const QRegularExpression primaParola(QStringLiteral("^\\s*(\\w+)"));
    const QString p = primaParola.match(sql).captured(1).toUpper();
    return p == QLatin1String("INSERT") || p == QLatin1String("UPDATE") || p == QLatin1String("DELETE")
        || p == QLatin1String("REPLACE") || p == QLatin1String("CREATE") || p == QLatin1String("DROP")
        || p == QLatin1String("ALTER") || p == QLatin1String("BEGIN") || p == QLatin1String("WITH");
}

} // namespace

bool ApriDatabase()
{
    g_fileRimosso = false;
    RecordsetAdo().Close();
    g_transazioni = 0;
    ++g_generazione;
    g_righe = 0;
    Proc().DatabaseAperto = true;
    QList<ErroreDb> errori;
    if (!apriConnessione(kConnessioneCondivisa, Proc().StringaConnessione, errori)) {
        g_errori = errori;
        for (const ErroreDb& e : errori)
            MostraErroreDb(e);   // the generic code too: the opening shows every error
        Proc().DatabaseAperto = false;
        return false;
    }
    g_errori.clear();
    if (g_solaLettura)
        MsgBox(QStringLiteral("La cartella dei dati '%1' non puo' essere scritta:")
                       .arg(QFileInfo(Proc().StringaConnessione).absolutePath())
                   + QLatin1Char('\n')
                   + QStringLiteral("il database e' aperto in sola lettura e nessuna modifica potra' essere salvata."),
               Pulsanti::Ok, Icona::Esclamazione);
    return true;
}

void ChiudiDatabase()
{
    RecordsetAdo().Close();
    Adodc1().Chiudi();
    Adodc2().Chiudi();
    Adodc3().Chiudi();
    chiudiConnessione(kConnessioneCondivisa);   // an open transaction is rolled back
    g_fileRimosso = false;
    g_transazioni = 0;
    ++g_generazione;
    g_errori.clear();
    g_righe = 0;
    Proc().DatabaseAperto = false;
}

bool EseguiSql(const QString& sql, const ParametriSql& parametri)
{
    if (!Proc().DatabaseAperto)
        return false;
    const bool ok = eseguiCondivisa(sql, parametri);
    const QList<ErroreDb> errori = g_errori;
    const int righe = g_righe;
    if (!ok)
        MostraErroriAdo();
    // A screen that holds the shared recordset open sees the change.
    if (RecordsetAdo().IsOpen() && !RecordsetAdo().Requery())
        MostraErroriAdo();
    else
        g_errori = errori;
    g_righe = righe;
    return ok;
}

bool EseguiSqlSuTabella(const QString& tabella, const QString& sql, const ParametriSql& parametri)
{
    if (!Proc().DatabaseAperto)
        return false;
    if (!tabellaLeggibile(tabella))
        mostraErrori(g_errori);
    const bool ok = eseguiCondivisa(sql, parametri);
    if (!ok)
        mostraErrori(g_errori);
    return ok;
}

int RigheInteressate() { return g_righe; }

bool ApriRecordset(const QString& tabella)
{
    if (!Proc().DatabaseAperto)
        return false;
    Recordset& rs = RecordsetAdo();
    for (;;) {
        if (rs.OpenTable(tabella))
            return true;
        const QList<ErroreDb> errori = rs.Errori();
        if (!errori.isEmpty() && errori.first().numero == ErroreGenerico) {
            if (MsgBox(errori.first().descrizione, Pulsanti::RiprovaAnnulla, Icona::Critica,
                       QStringLiteral("TABELLA BLOCCATA"), 1)
                == Risposta::Riprova)
                continue;
            return false;
        }
        MostraErroriAdo();
        return false;
    }
}

bool MostraErroriAdo()
{
    if (g_errori.isEmpty())
        return false;
    // Without a connection only the error of the file removed under the program is shown.
    if (!QSqlDatabase::contains(kConnessioneCondivisa) && !g_fileRimosso)
        return false;
    mostraErrori(g_errori);
    return true;
}

QList<ErroreDb> ErroriAdo() { return g_errori; }

// ---- Transactions ----

namespace {
QString nomeSavepoint(int livello) { return QStringLiteral("brelta_%1").arg(livello); }
}

Transazione::Transazione()
{
    if (!Proc().DatabaseAperto) {
        g_errori = {erroreConnessioneChiusa()};
        return;
    }
    // The outer one takes the write lock at once, so that it cannot fail half-way for a
    // writer that came in between.
    const int livello = g_transazioni + 1;
    const QString sql = livello == 1 ? QStringLiteral("BEGIN IMMEDIATE")
                                     : QStringLiteral("SAVEPOINT ") + nomeSavepoint(livello);
    if (eseguiCondivisa(sql, {})) {
        attiva_ = true;
        livello_ = livello;
        generazione_ = g_generazione;
        g_transazioni = livello;
    }
}

Transazione::~Transazione() { Annulla(); }

bool Transazione::Conferma()
{
    if (!attiva_ || generazione_ != g_generazione) {
        attiva_ = false;
        return false;
    }
    const QString sql = livello_ == 1 ? QStringLiteral("COMMIT")
                                      : QStringLiteral("RELEASE SAVEPOINT ") + nomeSavepoint(livello_);
    if (!eseguiCondivisa(sql, {})) {
        Annulla();
        return false;
    }
    attiva_ = false;
    g_transazioni = livello_ - 1;
    return true;
}

void Transazione::Annulla()
{
    if (!attiva_)
        return;
    attiva_ = false;
    if (generazione_ != g_generazione)
        return;   // the connection was closed meanwhile, which rolled it back
    // The errors that made the caller give up stay readable.
    const QList<ErroreDb> errori = g_errori;
    if (livello_ == 1) {
        eseguiCondivisa(QStringLiteral("ROLLBACK"), {});
    } else {
        eseguiCondivisa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nomeSavepoint(livello_), {});
        eseguiCondivisa(QStringLiteral("RELEASE SAVEPOINT ") + nomeSavepoint(livello_), {});
    }
    g_errori = errori;
    g_transazioni = livello_ - 1;
}

} // namespace brelta
