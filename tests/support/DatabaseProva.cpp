/*
 * Opens the test database the way start-up does and runs fixture SQL on the shared connection,
 * throwing std::runtime_error with the statement and the database's message when a statement is
 * refused or fails. ApriDatabaseDellaCartella fills Proc() with the data folder and connection
 * string, points the three query runners at it and only then calls ApriDatabase; the other openers
 * set further Proc() paths first and end in it. DatabaseProva ties one open to its lifetime and
 * calls ChiudiDatabase when destroyed.
 */
#include "support/DatabaseProva.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Tabelle.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace brelta::test {

namespace {

// Preparing before binding tells a statement the database refuses apart from one that fails when
// run; values bind by position, valori[0] to the first placeholder. The query comes back executed,
// before its first row.
QSqlQuery preparata(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q(ConnessioneCondivisa());
    if (!q.prepare(sql))
        throw std::runtime_error(("fixture SQL refused: " + sql + " -- " + q.lastError().text()).toStdString());
    for (int i = 0; i < valori.size(); ++i)
        q.bindValue(i, valori[i]);
    if (!q.exec())
        throw std::runtime_error(("fixture SQL failed: " + sql + " -- " + q.lastError().text()).toStdString());
    return q;
}

} // namespace

bool ApriDatabaseDellaCartella(const QString& dati)
{
    // Proc() must hold the folder and the string before the runners and ApriDatabase read them.
    Proc().CartellaDati = dati;
    Proc().StringaConnessione = CostruisciStringaConnessione(dati);
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    return ApriDatabase();
}

bool ApriDatabaseProva(const AmbienteProva& amb) { return ApriDatabaseDellaCartella(amb.dati()); }

bool ApriDatabaseConSalvataggi(const AmbienteProva& amb)
{
    ValoriProcesso& p = Proc();
    // These paths are set before the open so they are already in place for it; mkpath also
    // succeeds when the folder exists.
    p.CartellaSalvataggi = amb.percorso(QStringLiteral("Save"));
    QDir().mkpath(p.CartellaSalvataggi);
    p.PercorsoDatabase = amb.dati() + QStringLiteral("/FexBase.mdb");
    p.PercorsoDatabaseModello = amb.percorso(QStringLiteral("Dati0/FexBase0.mdb"));
    return ApriDatabaseProva(amb);
}

DatabaseProva::DatabaseProva(const AmbienteProva& amb)
{
    if (!ApriDatabaseProva(amb))
        throw std::runtime_error("the test database did not open");
}

DatabaseProva::~DatabaseProva() { ChiudiDatabase(); }

void DatabaseProva::esegui(const QString& sql, const QVariantList& valori) const { preparata(sql, valori); }

QVariant DatabaseProva::valore(const QString& sql, const QVariantList& valori) const
{
    QSqlQuery q = preparata(sql, valori);
    // next() moves to the first row; a query with no rows gives an invalid QVariant.
    return q.next() ? q.value(0) : QVariant();
}

void DatabaseProva::creaTabellaProgrammaStagione(const QString& modello, const QString& suffisso) const
{
    QSqlDatabase db = ConnessioneCondivisa();
    QString errore;
    // The message names the table as modello followed by suffisso, e.g. "Atleta_" and "GAF_17"
    // give "Atleta_GAF_17".
    if (!CreaCopiaTabella(db, modello, suffisso, &errore))
        throw std::runtime_error(("cannot create " + modello + suffisso + ": " + errore).toStdString());
}

} // namespace brelta::test
