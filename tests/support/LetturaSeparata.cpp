/*
 * Reads a test database through a QSQLITE connection of its own, registered under a name unique to
 * each object so it shares nothing with other readers or the program's connections. The
 * constructor opens it, righe runs each query and the other readers reduce its rows, and the
 * destructor closes and unregisters it. Sqlite3 instead runs the sqlite3 command-line program as a
 * separate process.
 */
#include "support/LetturaSeparata.h"
#include "support/Ambiente.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <stdexcept>

namespace brelta::test {

LetturaSeparata::LetturaSeparata(const QString& percorso)
    : nome_(QStringLiteral("lettura_") + QUuid::createUuid().toString(QUuid::Id128))
{
    // The connection's unique name keeps several readers on one file apart.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
    db.setDatabaseName(percorso);
    if (!db.open())
        throw std::runtime_error("separate connection did not open");
}

LetturaSeparata::LetturaSeparata(const AmbienteProva& amb)
    : LetturaSeparata(amb.dati() + QStringLiteral("/FexBase.mdb"))
{
}

LetturaSeparata::~LetturaSeparata()
{
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome_);
}

QList<QVariantList> LetturaSeparata::righe(const QString& sql, const QVariantList& valori) const
{
    // false: the connection is used as it is, never opened again here.
    QSqlQuery q(QSqlDatabase::database(nome_, false));
    if (!q.prepare(sql))
        throw std::runtime_error(("read refused: " + sql + " -- " + q.lastError().text()).toStdString());
    for (int i = 0; i < valori.size(); ++i)
        q.bindValue(i, valori[i]);
    if (!q.exec())
        throw std::runtime_error(("read failed: " + sql + " -- " + q.lastError().text()).toStdString());
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList riga;
        // Every column of each row is kept, in the query's order.
        for (int i = 0; i < q.record().count(); ++i)
            riga << q.value(i);
        r << riga;
    }
    return r;
}

QVariant LetturaSeparata::valore(const QString& sql, const QVariantList& valori) const
{
    const auto r = righe(sql, valori);
    // value(0) on a row with no columns is also an invalid QVariant.
    return r.isEmpty() ? QVariant() : r.first().value(0);
}

QStringList LetturaSeparata::testi(const QString& sql, const QVariantList& valori) const
{
    QStringList r;
    for (const QVariantList& riga : righe(sql, valori)) {
        QStringList campi;
        for (const QVariant& v : riga)
            campi << v.toString();
        // A NULL reads as an empty string, so a row a, NULL, c becomes "a||c".
        r << campi.join(QLatin1Char('|'));
    }
    return r;
}

QStringList Sqlite3(const QString& file, const QString& sql)
{
    QProcess p;
    // The statement goes as one argument; -bail stops at the first error.
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), file, sql});
    if (!p.waitForFinished(30000))
        return {QStringLiteral("sqlite3 did not finish")};
    // Error text follows the output, and empty lines are dropped.
    const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace brelta::test
