#pragma once
// The structure updater: brings a data database up to the structure of the model database.
// The program "AggioDB" runs it on its command line; tests call it directly.
//
// What it does, all in one transaction (a failure leaves the data database as it was):
// - a table of the model missing from the data is created from the model's own CREATE TABLE;
// - a column of the model missing from a table is added with the model's definition (type,
//   default, collation, checks). When it cannot simply be appended (a key or unique column,
//   a required column without default, or a column that belongs before others to keep the
//   model's column order) the table is rebuilt: a new table from the model's text plus the
//   data's own extra columns, every row copied by column name (row ids and the AUTOINCREMENT
//   counter kept), the old table dropped and the new one renamed, its indexes and triggers
//   made again;
// - an index (and a view or trigger) of the model missing from the data is created;
// - with the copies option, the programme-and-season copies of the template tables (names
//   ending in "_") get the same: template + programme code + "_" + two-digit season, their
//   indexes named copy + "_" + the template index's name without the template's name.
// Nothing is ever dropped: no table, column, index or row of the data database goes away,
// except the older rows of one key in a dispatch table (xModuliGara_ and its copies) that
// holds several from before its unique index came: the newest row of each key stays.
#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// Exit statuses of the program "AggioDB".
constexpr int AggioDBRiuscito = 0;
constexpr int AggioDBFallito = 1;        // the update failed; the data database is unchanged
constexpr int AggioDBArgomentiErrati = 2; // the command line could not be read

struct ArgomentiAggiornatore {
    QString modello;             // path of the model database
    QString dati;                // path of the data database
    bool copieStagione = false;  // option "S": the programme-and-season copies too
};

// The command line after the program's name, in either form:
// - the single text "model|data|S|" (as the program hands it; paths unquoted, blanks kept;
//   when a shell split it at blanks the pieces are joined again with one blank);
// - separate arguments: model, data and optionally the options ("S").
// Options are letters, case aside; "S" is the only one known. nullopt (with the reason) when
// either path is missing.
std::optional<ArgomentiAggiornatore> LeggiArgomentiAggiornatore(const QStringList& argomenti,
                                                                QString* errore = nullptr);

// The argument list that starts the updater on the model and the data database: one argument
// "model|data|S|".
QStringList ArgomentiPerAggiornatore(const QString& modello, const QString& dati);

struct EsitoStruttura {
    bool riuscito = false;
    QString errore;         // why it failed, in Italian
    QStringList modifiche;  // what was changed, one line each (empty: already up to date)
};

// Brings the data database up to the model's structure (see above). Neither file is created;
// the model is only read. A file that is no database, a damaged data database, or any failing
// statement ends the update with nothing changed.
EsitoStruttura AggiornaStrutturaDatabase(const QString& modello, const QString& dati, bool copieStagione = true);

// ---- The table text ----
// A CREATE TABLE text split into its parts.
struct DefinizioneTabella {
    struct Colonna {
        QString nome;
        QString testo;  // the whole definition, name included, comments removed
    };
    QString nome;
    QList<Colonna> colonne;
    QStringList vincoli;  // the table constraints (PRIMARY KEY (...), UNIQUE, CHECK, FOREIGN KEY)
    QString coda;         // what follows the closing parenthesis ("WITHOUT ROWID", "STRICT")
};
// false when the text is not a CREATE TABLE with a column list.
bool AnalizzaCreateTable(const QString& sql, DefinizioneTabella& definizione);

} // namespace brelta
