#pragma once
// A second connection of its own on a test database: what a screen or a service stored, as
// another reader (or the next start of the program) sees it, apart from the program's own
// connections. A query that fails throws, so the test fails with the statement and the error.
#include "support/StampaValori.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace brelta::test {

class AmbienteProva;

class LetturaSeparata {
public:
    explicit LetturaSeparata(const QString& percorso);
    // The test install's "Dati/FexBase.mdb".
    explicit LetturaSeparata(const AmbienteProva& amb);
    ~LetturaSeparata();
    LetturaSeparata(const LetturaSeparata&) = delete;
    LetturaSeparata& operator=(const LetturaSeparata&) = delete;

    // The rows of a query with its values bound in order, every column.
    QList<QVariantList> righe(const QString& sql, const QVariantList& valori = {}) const;
    // The first column of the first row; an invalid QVariant when there is none.
    QVariant valore(const QString& sql, const QVariantList& valori = {}) const;
    // Each row as its values joined by "|" (NULL reads as "").
    QStringList testi(const QString& sql, const QVariantList& valori = {}) const;

private:
    QString nome_;
};

// The output of the sqlite3 program (another process) for a command or query ("a|b|c" rows,
// or the ".schema" text), or its error.
QStringList Sqlite3(const QString& file, const QString& sql);

} // namespace brelta::test
