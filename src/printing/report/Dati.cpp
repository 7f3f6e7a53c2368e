/*
 * Reads a report template's data sets from a SQLite file, opened read-only, into in-memory tables.
 * leggi matches each set's table and columns against the schema ignoring case and checks every
 * field the template uses. It then runs one SELECT per set: the first set returns all rows, the
 * others only their first. Failures are thrown as ErroreDati inside leggi and come back from
 * LeggiDati as text with no data.
 */
#include "printing/report/Dati.h"
#include "foundations/Database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace brelta::report {

// posizioni is keyed by the lower-case name, so lookup ignores case. A missing column gives -1.
int TabellaDati::indice(const QString& colonna) const { return posizioni.value(colonna.toLower(), -1); }

int DatiReport::tabellaDi(const QString& nome) const
{
    // An empty table name means the first data set, or -1 when there are none.
    if (nome.isEmpty())
        return tabelle.isEmpty() ? -1 : 0;
    for (int i = 0; i < tabelle.size(); ++i)
        if (tabelle[i].tabella.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

struct ErroreDati {
    QString testo;
};

// The table's name and columns as the schema spells them; nothing when there is no such table.
std::optional<QPair<QString, QStringList>> schemaTabella(QSqlDatabase& db, const QString& tabella)
{
    // An invalid name is rejected before any query, and the caller reports it as a missing table.
    if (!NomeTabellaValido(tabella))
        return std::nullopt;
    QSqlQuery q(db);
    // With the bound value and NOCASE, "clienti" finds "Clienti", and the name comes back spelled
    // as the schema has it.
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    q.addBindValue(tabella);
    if (!q.exec() || !q.next())
        return std::nullopt;
    const QString nome = q.value(0).toString();
    QSqlQuery colonne(db);
    if (!colonne.exec(QStringLiteral("PRAGMA table_info(") + IdentificatoreSql(nome) + QLatin1Char(')')))
        return std::nullopt;
    QStringList c;
    while (colonne.next())
        c << colonne.value(1).toString();
    return qMakePair(nome, c);
}

QString colonnaDelloSchema(const QStringList& schema, const QString& nome)
{
    for (const QString& c : schema)
        if (c.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

DatiReport leggi(QSqlDatabase& db, const ModelloReport& m)
{
    DatiReport dati;
    QList<QStringList> ordini;
    for (const Dataset& ds : m.dati) {
        const auto schema = schemaTabella(db, ds.tabella);
        if (!schema)
            throw ErroreDati{QStringLiteral("La tabella '%1' non esiste").arg(ds.tabella)};
        TabellaDati t;
        t.tabella = schema->first;
        // An empty column list takes every column of the table.
        const QStringList nomi = ds.colonne.isEmpty() ? schema->second : ds.colonne;
        for (const QString& n : nomi) {
            const QString c = colonnaDelloSchema(schema->second, n);
            if (c.isEmpty())
                throw ErroreDati{QStringLiteral("La colonna '%1' della tabella '%2' non esiste").arg(n, t.tabella)};
            // A column named twice, even in different case, is kept once. Its position in colonne
            // is also its position in each row, because the SELECT lists colonne in order.
            if (!t.posizioni.contains(c.toLower())) {
                t.posizioni.insert(c.toLower(), t.colonne.size());
                t.colonne << c;
            }
        }
        QStringList ordine;
        for (const QString& voce : ds.ordine) {
            QString nome = voce.trimmed();
            bool discendente = false;
            // "data desc" becomes column "data", descending; "data ASC" becomes "data", ascending.
            // Any other text is looked up whole.
            if (nome.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
                discendente = true;
                nome.chop(5);
            } else if (nome.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
                nome.chop(4);
            }
            const QString c = colonnaDelloSchema(schema->second, nome.trimmed());
            if (c.isEmpty())
                throw ErroreDati{QStringLiteral("La colonna '%1' della tabella '%2' non esiste").arg(nome.trimmed(), t.tabella)};
            ordine << IdentificatoreSql(c) + (discendente ? QStringLiteral(" DESC") : QString());
        }
        if (ordine.isEmpty())
            ordine << QStringLiteral("rowid");
        ordini << ordine;
        dati.tabelle << t;
    }
    // Every field the template reads must be one of its data sets' columns.
    for (const auto& [tabella, campo] : CampiUsati(m)) {
        const int i = dati.tabellaDi(tabella);
        if (i < 0)
            throw ErroreDati{QStringLiteral("La tabella '%1' non e' tra i dati del modulo").arg(tabella)};
        if (dati.tabelle[i].indice(campo) < 0)
            throw ErroreDati{QStringLiteral("La colonna '%1' della tabella '%2' non esiste")
                                 .arg(campo, dati.tabelle[i].tabella)};
    }
    // Queries run only after every set and field has been checked, so an error returns before any
    // rows are read.
    for (int i = 0; i < dati.tabelle.size(); ++i) {
        TabellaDati& t = dati.tabelle[i];
        QStringList colonne;
        for (const QString& c : std::as_const(t.colonne))
            colonne << IdentificatoreSql(c);
        QString sql = QStringLiteral("SELECT ") + colonne.join(QLatin1String(", ")) + QStringLiteral(" FROM ")
                      + IdentificatoreSql(t.tabella) + QStringLiteral(" ORDER BY ") + ordini[i].join(QLatin1String(", "));
        if (i > 0)
            sql += QStringLiteral(" LIMIT 1");  // a header set: its first row is all that prints
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw ErroreDati{QStringLiteral("Lettura della tabella '%1' non riuscita: %2").arg(t.tabella, q.lastError().text())};
        const int n = t.colonne.size();
        // Values are stored in colonne order, so TabellaDati::indice(campo) indexes each row
        // directly.
        while (q.next()) {
            QVariantList riga;
            riga.reserve(n);
            for (int c = 0; c < n; ++c)
                riga << q.value(c);
            t.righe << riga;
        }
    }
    return dati;
}

} // namespace

LetturaDati LeggiDati(const ModelloReport& m, const QString& percorsoDatabase)
{
    if (!QFileInfo(percorsoDatabase).isFile())
        return {std::nullopt, QStringLiteral("Archivio inesistente: ") + percorsoDatabase};
    const QString nome = QString::fromLatin1(kConnessioneReport);
    LetturaDati esito;
    {
        // An existing connection with this name is reused. It is closed and pointed at this file
        // before opening.
        QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.close();
        db.setDatabaseName(percorsoDatabase);
        // Read-only, and a locked database is waited on for up to 2000 milliseconds.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open())
            return {std::nullopt, QStringLiteral("Apertura dell'archivio non riuscita: ") + db.lastError().text()};
        try {
            esito.dati = leggi(db, m);
        } catch (const ErroreDati& e) {
            esito.errore = e.testo;
        }
        // The braces end the QSqlDatabase handle's life before removeDatabase. Qt expects no
        // handle to be in use when the connection is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return esito;
}

} // namespace brelta::report
