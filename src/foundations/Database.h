#pragma once
// Access to the data database "FexBase.mdb" (an SQLite file) through Qt SQL:
// - one shared connection, opened once at start-up and closed at the program end, on which
//   the action queries run (EseguiSql, EseguiSqlSuTabella) and the shared recordset opens;
// - the three process-wide query runners Adodc1, Adodc2 and Adodc3 (and any a screen makes
//   of its own), each on a connection of its own made from the connection string;
// - the database errors, shown one box each as "Error number: N" CR description.
//
// Values always go into SQL through bound parameters. A busy or locked database is waited
// for briefly (busy timeout) before it counts as refused with the generic failure code.
#include <functional>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

struct sqlite3;

namespace brelta {

// ---- Error numbers ----
// The numbers are the classic data-access ones, so that messages and the callers' tests
// keep their meaning. Signed 32-bit: 0x80004005 shows as -2147467259.
constexpr qint32 ErroreGenerico = qint32(0x80004005u);        // busy or locked database, file not found
constexpr qint32 ErroreNelComando = qint32(0x80040E14u);      // syntax error, no such column, more than one statement
constexpr qint32 ErroreTabellaInesistente = qint32(0x80040E37u); // no such table, invalid table name
constexpr qint32 ErroreVincolo = qint32(0x80040E2Fu);         // duplicate key, missing required value, broken reference
constexpr qint32 ErroreValoreNonValido = qint32(0x80040E57u); // value refused by a field's rule (e.g. text too long)
constexpr qint32 ErroreTipoDati = qint32(0x80040E07u);        // data type mismatch
constexpr qint32 ErroreParametri = qint32(0x80040E10u);       // parameters missing or in excess
constexpr qint32 ErrorePermesso = qint32(0x80040E09u);        // read-only file or no permission
constexpr qint32 ErroreOggettoChiuso = qint32(0x800A0E78u);   // the connection is not open
constexpr qint32 ErroreInatteso = qint32(0x8000FFFFu);        // damaged file, input/output, anything else

struct ErroreDb {
    qint32 numero = 0;
    QString descrizione;
    int codiceSqlite = 0;   // the engine's extended result code; 0 when the engine gave none
};

// The error number of a failure reported by the SQLite driver (see the table in Database.cpp).
qint32 NumeroErroreDb(const QSqlError& errore);
// The failure as one error of the list: number and description.
ErroreDb ErroreDaSql(const QSqlError& errore);
// Whether the action-query routines show an error: the generic failure code (busy or locked)
// and refusals by the keys (duplicate, missing required value) pass silently; the callers
// learn of them from the result.
bool ErroreDaMostrare(qint32 numero);
// "Error number: " number CR description.
QString TestoErroreDb(const ErroreDb& errore);
// One box: OK alone, no icon, the application's title.
void MostraErroreDb(const ErroreDb& errore);

// ---- Bound parameters ----
// Either positional values for "?" in order, or named values for ":nome" (the key may be
// given with or without the colon); not both in one statement.
struct ParametriSql {
    QVariantList posizionali;
    QVariantMap nominati;

    ParametriSql() = default;
    ParametriSql(std::initializer_list<QVariant> valori) : posizionali(valori) {}
    ParametriSql(const QVariantList& valori) : posizionali(valori) {}
    ParametriSql(const QVariantMap& valori) : nominati(valori) {}
    bool vuoti() const { return posizionali.isEmpty() && nominati.isEmpty(); }
};

// ---- Table names ----
// A table name built from codes: letters, digits and underscore only.
bool NomeTabellaValido(const QString& tabella);
// The name quoted as an SQL identifier; call only with a name that NomeTabellaValido accepts.
QString IdentificatoreSql(const QString& tabella);

// ---- Recordset ----
// The result of one query, held in memory: the row count is always known and moving about
// never touches the database again. Read-only: changes go through EseguiSql.
// Eof/Bof stand for ADO's EOF/BOF, whose names the C library takes as a macro.
class Recordset {
public:
    static constexpr int PosizioneSconosciuta = -1;  // closed or empty
    static constexpr int PosizioneBof = -2;
    static constexpr int PosizioneEof = -3;

    explicit Recordset(const QString& connessione = QString());

    // The named connection the recordset reads from.
    void ImpostaConnessione(const QString& connessione);
    QString Connessione() const { return connessione_; }

    // Runs a query and holds its rows; on failure the recordset stays closed.
    bool Open(const QString& sql, const ParametriSql& parametri = {});
    // Opens a whole table in the order of its key.
    bool OpenTable(const QString& tabella);
    // Runs the source again; the position goes back to the first row.
    bool Requery();
    void Close();
    bool IsOpen() const { return aperto_; }
    QString Source() const { return sorgente_; }
    const ParametriSql& Parametri() const { return parametri_; }
    // The errors of the last Open, OpenTable or Requery (empty after a success).
    const QList<ErroreDb>& Errori() const { return errori_; }

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const { return righe_.size(); }
    // 1-based row number, or one of the positions above.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int posizione);   // 1..RecordCount, others are ignored

    int NumeroCampi() const { return campi_.size(); }
    QStringList NomiCampi() const { return campi_; }
    QString NomeCampo(int indice) const;
    int IndiceCampo(const QString& nome) const;  // case-insensitive; -1 when missing
    // The current row's value; an invalid QVariant when no row is current or the field is missing.
    // A NULL field is a QVariant whose isNull() is true.
    QVariant Campo(const QString& nome) const;
    QVariant Campo(int indice) const;
    const QList<QVariantList>& Righe() const { return righe_; }

private:
    bool esegui();
    void fallito(const ErroreDb& e);

    QString connessione_;
    QString sorgente_;
    ParametriSql parametri_;
    bool aperto_ = false;
    QStringList campi_;
    QList<QVariantList> righe_;
    int posizione_ = 0;   // 0-based; -1 before the first row, RecordCount() after the last
    QList<ErroreDb> errori_;
};

// ---- Query runners ----
// A hidden data control: a connection string, a record source (SQL text with its bound
// parameters) and, after Refresh, the result on a connection of its own.
class EsecutoreQuery : public QObject {
    Q_OBJECT
public:
    explicit EsecutoreQuery(const QString& nome, const QString& caption = QString(), QObject* parent = nullptr);
    ~EsecutoreQuery() override;

    QString Caption() const { return caption_; }
    QString ConnectionString() const { return stringaConnessione_; }
    // A different connection string closes the connection held; the next Refresh opens the new one.
    void setConnectionString(const QString& stringa);
    QString RecordSource() const { return sorgente_; }
    const ParametriSql& Parametri() const { return parametri_; }
    void setRecordSource(const QString& sql, const ParametriSql& parametri = {});

    // Runs the record source and replaces the result held. Shows nothing: on failure it
    // returns false, holds no result and keeps the errors.
    bool Refresh();
    brelta::Recordset& Recordset() { return rs_; }
    const QList<ErroreDb>& Errori() const { return errori_; }
    QString UltimoErrore() const;   // the description of the last failure's first error

    // Closes the result and the connection.
    void Chiudi();
    QString NomeConnessione() const { return nomeConnessione_; }

private:
    QString caption_;
    QString nomeConnessione_;
    QString stringaConnessione_;
    QString sorgente_;
    ParametriSql parametri_;
    brelta::Recordset rs_;
    QList<ErroreDb> errori_;
};

// The main window's three query runners, for the whole run (captions "Adodc1Sql",
// "Adodc2Dyn" and "Adodc3").
EsecutoreQuery& Adodc1();
EsecutoreQuery& Adodc2();
EsecutoreQuery& Adodc3();

// ---- Journal mode ----
// SQLite's write-ahead log needs every user of the database on one host: on a network file
// system (NFS, SMB/CIFS and the like) the database keeps the rollback journal, on a local
// disk it uses the write-ahead log. The file system's type number as statfs gives it:
bool FileSystemDiRete(qint64 tipo);
// Whether the folder holding the file lies on a network file system.
bool SuFileSystemDiRete(const QString& percorso);
// Test seam: decides for SuFileSystemDiRete; an empty function puts the real test back.
void impostaRilevaFileSystemRete(std::function<bool(const QString&)> rileva);
// "WAL" or "DELETE" for a database at that path.
QString ModoGiornale(const QString& percorso);

// ---- The shared connection ----
// The data folder with one final "/" and "FexBase.mdb".
QString CostruisciStringaConnessione(const QString& cartellaDati);

// Whether the process may create and write files in the folder (a test seam decides when set).
bool CartellaScrivibile(const QString& cartella);
void impostaVerificaScrittura(std::function<bool(const QString&)> verifica);
// The database was opened read-only because its folder cannot be written.
bool DatabaseSolaLettura();

// Opens the shared connection on Proc().StringaConnessione (never creating the file),
// checks that it is a database and sets its journal (ModoGiornale). On failure shows every
// error, generic code included; sets Proc().DatabaseAperto. A folder that cannot be written
// opens the database read-only, with a message naming the folder. Every connection gets the
// case-folding LIKE (ConfrontoTesto.h). Before each write the shared connection checks that
// its file is still the data folder's (device and inode): when it was replaced or removed,
// nothing is written, the error says so and the data folder's file is opened again.
bool ApriDatabase();
// Closes the shared recordset and connection and the three query runners; harmless when
// nothing is open.
void ChiudiDatabase();

QString NomeConnessioneCondivisa();
// The engine's own handle of an open Qt SQL connection on SQLite; null otherwise.
sqlite3* ManigliaMotore(const QSqlDatabase& db);
// The shared connection (invalid when it was never opened).
QSqlDatabase ConnessioneCondivisa();
// The same shared connection under the name the screens use for it.
inline QSqlDatabase ConnessioneAdo() { return ConnessioneCondivisa(); }
// The shared recordset on the shared connection.
Recordset& RecordsetAdo();

// Runs one statement on the shared connection, then requeries the shared recordset when it
// is open. Errors are shown except the silent ones (ErroreDaMostrare). Returns whether the
// statement ran. While the database is not open: nothing, false.
bool EseguiSql(const QString& sql, const ParametriSql& parametri = {});
// The same after checking that the named table can be read; a table that cannot be read
// shows its errors (the silent ones excepted) and the statement still runs.
bool EseguiSqlSuTabella(const QString& tabella, const QString& sql, const ParametriSql& parametri = {});
// Rows changed by the last statement that EseguiSql or EseguiSqlSuTabella ran.
int RigheInteressate();
// Opens RecordsetAdo on a whole table. A locked database asks "TABELLA BLOCCATA" with
// Retry and Cancel as long as the user retries; other failures show their errors.
// While the database is not open: false, no message.
bool ApriRecordset(const QString& tabella);
// Shows the errors of the last operation on the shared connection (the silent ones excepted);
// returns whether there were any.
bool MostraErroriAdo();
// The errors of the last operation on the shared connection.
QList<ErroreDb> ErroriAdo();

// Sets the record source of query runner n (1, 2 or 3) and refreshes it; returns whether
// the refresh succeeded. Any other n does nothing and returns false.
bool AggiornaControlloDati(const QString& sql, int n);
bool AggiornaControlloDati(const QString& sql, const ParametriSql& parametri, int n);

// ---- Transactions ----
// All-or-nothing writes on the shared connection: begun on construction (a savepoint when
// another is already active), rolled back on destruction unless confirmed.
class Transazione {
public:
    Transazione();
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    // Whether it began; when it did not (database not open, or busy) the errors are in ErroriAdo().
    bool Attiva() const { return attiva_; }
    bool Conferma();
    void Annulla();

private:
    bool attiva_ = false;
    int livello_ = 0;
    int generazione_ = 0;
};

} // namespace brelta
