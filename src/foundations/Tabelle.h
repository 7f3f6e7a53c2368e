#pragma once
// The tables of one programme and season: copies of the template tables (names ending in "_")
// named template + programme code + "_" + the season's last two digits ("Atleta_GAF_17").
// A copy is made from the template's own CREATE TABLE text, so it keeps the template's keys,
// checks, NOCASE collations and indexes; a copy is never dropped.
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace brelta {

// The seven templates, in the order a competition's copies are made.
const QStringList& ModelliProgrammaStagione();

// The template's own spelling when nome is one of the templates (case aside), else empty.
QString ModelloProgrammaStagione(const QString& nome);

// A suffix that may become part of a table name: ASCII letters, digits and "_" only, not empty.
bool SuffissoValido(const QString& suffisso);

// modello + suffisso for a known template and a valid suffix; empty otherwise.
QString NomeTabellaProgrammaStagione(const QString& modello, const QString& suffisso);

// A table name as an SQL identifier between double quotes (inner quotes doubled).
QString NomeTabellaSql(const QString& nome);

// Whether the database holds a table of that name (names compare without regard to case).
bool EsisteTabella(QSqlDatabase& db, const QString& nome);

// Creates the copy modello + suffisso of a template, empty, with the template's indexes under
// the copy's name. All or nothing: false, with the reason in errore when given, for an unknown
// template, a bad suffix, a missing template, a copy that already exists (left untouched) or a
// database error.
bool CreaCopiaTabella(QSqlDatabase& db, const QString& modello, const QString& suffisso,
                      QString* errore = nullptr);

// SQL names as they stand in a CREATE statement: a character of a bare name, and one name
// ("x", [x], `x` or a bare word) read at pos, which ends past it.
bool CarattereNomeSql(QChar c);
bool LeggiNomeSql(const QString& sql, qsizetype& pos, QString& nome);

} // namespace brelta
