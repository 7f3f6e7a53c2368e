#pragma once
// The database of a benchmark: a copy of the model in cartella/Dati, opened as the program
// opens it (data folder, connection string, the three query runners, the shared connection).
#include "foundations/Database.h"
#include "foundations/Globali.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace brelta::bench {

// Whether the database opened.
inline bool ApriDatabaseBench(const QString& cartella)
{
    QDir().mkpath(cartella + QStringLiteral("/Dati"));
    QFile::copy(QStringLiteral(BRELTA_MODEL_DB), cartella + QStringLiteral("/Dati/FexBase.mdb"));
    QFile(cartella + QStringLiteral("/Dati/FexBase.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Proc().CartellaDati = cartella + QStringLiteral("/Dati");
    Proc().StringaConnessione = CostruisciStringaConnessione(Proc().CartellaDati);
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    return ApriDatabase();
}

// One statement with its values bound in order, on the shared connection.
inline void EseguiBench(const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery q(ConnessioneCondivisa());
    q.prepare(sql);
    for (const QVariant& v : valori)
        q.addBindValue(v);
    q.exec();
}

} // namespace brelta::bench
