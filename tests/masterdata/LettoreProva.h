#pragma once
// A second connection of its own on a test database: what a screen stored, read apart from
// the program's connections.
#include "support/Ambiente.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failures of this binary.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace brelta::test {

class Lettore {
public:
    explicit Lettore(const AmbienteProva& amb)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lettore_prova"));
        db_.setDatabaseName(amb.percorso(QStringLiteral("Dati/FexBase.mdb")));
        db_.open();
    }
    ~Lettore()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lettore_prova"));
    }
    Lettore(const Lettore&) = delete;
    Lettore& operator=(const Lettore&) = delete;

    // Each row as its values joined by "|" (NULL reads as "").
    QStringList righe(const QString& sql)
    {
        QStringList r;
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList campi;
            for (int i = 0; i < q.record().count(); ++i)
                campi << q.value(i).toString();
            r << campi.join(QLatin1Char('|'));
        }
        return r;
    }

private:
    QSqlDatabase db_;
};

} // namespace brelta::test
