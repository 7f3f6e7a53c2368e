#include "foundations/PassiSql.h"
#include "foundations/Tabelle.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>

#include <sqlite3.h>

namespace brelta {

void ErroriPasso::mostra() const
{
    for (const ErroreDb& e : errori)
        MostraErroreDb(e);
}

ErroreDb PrimoErrore(const ErroriPasso& errori)
{
    if (!errori.vuoto())
        return errori.errori.first();
    const QList<ErroreDb> transazione = ErroriAdo();
    return transazione.isEmpty() ? ErroreDb{ErroreInatteso, QStringLiteral("Errore sconosciuto")} : transazione.first();
}

namespace {

// ---- Statements kept prepared on the shared connection ----
// Each text is prepared once on the connection's engine handle and kept by its text; a call
// takes its statement out of the store, runs it and puts it back reset, with its values
// cleared, so that no cursor or read lock outlives the call. The store is emptied before the
// connection closes (RilasciaComandiPreparati) and whenever the handle changes; SQLite
// prepares a kept statement again by itself after a schema change.
constexpr int MaxComandiPreparati = 128;

struct ComandiPreparati {
    sqlite3* db = nullptr;
    QHash<QString, sqlite3_stmt*> perTesto;

    void svuota()
    {
        for (sqlite3_stmt* s : std::as_const(perTesto))
            sqlite3_finalize(s);
        perTesto.clear();
    }
};

ComandiPreparati& comandi()
{
    static ComandiPreparati c;
    return c;
}

// The errors as the Qt driver words them, so that ErroreDaSql maps them alike.
ErroreDb erroreMotore(sqlite3* db, const char* contesto)
{
    return ErroreDaSql(QSqlError(QString::fromLatin1(contesto), QString::fromUtf8(sqlite3_errmsg(db)),
                                 QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db))));
}

ErroreDb erroreParametri()
{
    return ErroreDaSql(QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError));
}

// A value is bound as the Qt driver binds it: a null of any kind (a null string included) as
// NULL, numbers by their type, date-times as ISO text with milliseconds, the rest as text.
int legaValore(sqlite3_stmt* s, int indice, const QVariant& v)
{
    bool nullo = v.isNull();
    switch (v.typeId()) {
    case QMetaType::QString: nullo = nullo || static_cast<const QString*>(v.constData())->isNull(); break;
    case QMetaType::QByteArray: nullo = nullo || static_cast<const QByteArray*>(v.constData())->isNull(); break;
    case QMetaType::QDateTime: nullo = nullo || static_cast<const QDateTime*>(v.constData())->isNull(); break;
    case QMetaType::QDate: nullo = nullo || static_cast<const QDate*>(v.constData())->isNull(); break;
    case QMetaType::QTime: nullo = nullo || static_cast<const QTime*>(v.constData())->isNull(); break;
    default: break;
    }
    if (nullo)
        return sqlite3_bind_null(s, indice);
    QString testo;
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(s, indice, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(s, indice, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(s, indice, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(s, indice, v.toLongLong());
    case QMetaType::QDateTime: testo = v.toDateTime().toString(Qt::ISODateWithMs); break;
    case QMetaType::QTime: testo = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")); break;
    case QMetaType::QString: testo = *static_cast<const QString*>(v.constData()); break;
    default: testo = v.toString(); break;
    }
    return sqlite3_bind_text16(s, indice, testo.utf16(), int(testo.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// A column as the Qt driver reads it: integers as qlonglong, reals as double, text as
// QString, blobs as QByteArray, NULL as a null QString variant.
QVariant colonna(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(s, i)));
    }
    default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(s, i)));
    }
    }
}

// One statement of the store, taken for the length of one call and given back on release.
class Comando {
public:
    Comando(const QString& sql, ErroriPasso& errori) : sql_(sql), errori_(errori)
    {
        db_ = ManigliaMotore(ConnessioneCondivisa());
        if (!db_) {
            errori_.aggiungi({ErroreOggettoChiuso, QStringLiteral("Connessione al database non aperta."), 0});
            return;
        }
        ComandiPreparati& c = comandi();
        if (c.db != db_) {
            c.svuota();
            c.db = db_;
        }
        s_ = c.perTesto.take(sql);
        if (s_)
            return;
        const QByteArray testo = sql.toUtf8();
        const char* coda = nullptr;
        if (sqlite3_prepare_v3(db_, testo.constData(), int(testo.size()), SQLITE_PREPARE_PERSISTENT, &s_, &coda)
            != SQLITE_OK) {
            errori_.aggiungi(erroreMotore(db_, "Unable to execute statement"));
            chiudi();
        } else if (coda && !QByteArray(coda).trimmed().isEmpty()) {
            errori_.aggiungi(ErroreDaSql(QSqlError(QStringLiteral("Unable to execute multiple statements at a time"),
                                                   QString(), QSqlError::StatementError,
                                                   QString::number(SQLITE_MISUSE))));
            chiudi();
        } else if (!s_) {
            errori_.aggiungi(ErroreDaSql(QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("No query"),
                                                   QSqlError::ConnectionError)));
        }
    }
    ~Comando()
    {
        if (!s_)
            return;
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        ComandiPreparati& c = comandi();
        if (c.db != db_ || c.perTesto.contains(sql_)) {
            sqlite3_finalize(s_);
            return;
        }
        if (c.perTesto.size() >= MaxComandiPreparati)
            c.svuota();
        c.perTesto.insert(sql_, s_);
    }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    bool valido() const { return s_ != nullptr; }
    sqlite3_stmt* stmt() const { return s_; }

    // Binds the values (every placeholder must get one, no value may be left over) and takes
    // the first step: SQLITE_ROW or SQLITE_DONE, or 0 with the error added.
    int esegui(const ParametriSql& p)
    {
        if (!lega(p))
            return 0;
        return passo();
    }
    // The next step: SQLITE_ROW or SQLITE_DONE, or 0 with the error added.
    int passo()
    {
        const int r = sqlite3_step(s_);
        if (r == SQLITE_ROW || r == SQLITE_DONE)
            return r;
        errori_.aggiungi(erroreMotore(db_, "Unable to fetch row"));
        sqlite3_reset(s_);
        return 0;
    }
    bool lega(const ParametriSql& p)
    {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
        const int attesi = sqlite3_bind_parameter_count(s_);
        if (p.posizionali.size() + p.nominati.size() != attesi) {
            errori_.aggiungi(erroreParametri());
            return false;
        }
        for (qsizetype i = 0; i < p.posizionali.size(); ++i)
            if (!legato(legaValore(s_, int(i) + 1, p.posizionali[i])))
                return false;
        for (auto it = p.nominati.cbegin(); it != p.nominati.cend(); ++it) {
            const QString nome = it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key();
            const int indice = sqlite3_bind_parameter_index(s_, nome.toUtf8().constData());
            if (indice == 0) {
                errori_.aggiungi(erroreParametri());
                return false;
            }
            if (!legato(legaValore(s_, indice, it.value())))
                return false;
        }
        return true;
    }

private:
    bool legato(int r)
    {
        if (r == SQLITE_OK)
            return true;
        errori_.aggiungi(erroreMotore(db_, "Unable to bind parameters"));
        return false;
    }
    void chiudi()
    {
        sqlite3_finalize(s_);
        s_ = nullptr;
    }

    QString sql_;
    ErroriPasso& errori_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
};

} // namespace

void RilasciaComandiPreparati()
{
    comandi().svuota();
    comandi().db = nullptr;
}

bool EseguiPasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori, int* righe)
{
    Comando c(sql, errori);
    if (!c.valido() || !c.esegui(parametri))
        return false;
    if (righe)
        *righe = sqlite3_changes(sqlite3_db_handle(c.stmt()));
    return true;
}

bool EseguiPassoRipetuto(const QString& sql, const QList<QVariantList>& valori, ErroriPasso& errori)
{
    if (valori.isEmpty())
        return true;
    Comando c(sql, errori);
    if (!c.valido())
        return false;
    for (const QVariantList& v : valori)
        if (!c.esegui(ParametriSql(v)))
            return false;
    return true;
}

QVariant ValorePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori)
{
    Comando c(sql, errori);
    if (!c.valido() || c.esegui(parametri) != SQLITE_ROW)
        return {};
    return colonna(c.stmt(), 0);
}

QList<QVariantList> RighePasso(const QString& sql, const ParametriSql& parametri, ErroriPasso& errori)
{
    QList<QVariantList> righe;
    const qsizetype prima = errori.errori.size();
    Comando c(sql, errori);
    if (!c.valido())
        return righe;
    for (int r = c.esegui(parametri); r == SQLITE_ROW; r = c.passo()) {
        const int n = sqlite3_column_count(c.stmt());
        QVariantList riga;
        riga.reserve(n);
        for (int i = 0; i < n; ++i)
            riga << colonna(c.stmt(), i);
        righe << riga;
    }
    if (errori.errori.size() != prima)
        righe.clear();
    return righe;
}

QString TabellaStagione(const QString& modello, const QString& suffisso, ErroriPasso& errori)
{
    const QString nome = NomeTabellaProgrammaStagione(modello, suffisso);
    if (nome.isEmpty()) {
        errori.aggiungi({ErroreTabellaInesistente,
                         QStringLiteral("Nome di tabella non valido: '%1%2'.").arg(modello, suffisso), 0});
        return {};
    }
    return NomeTabellaSql(nome);
}

} // namespace brelta
