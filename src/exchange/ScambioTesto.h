#pragma once
// The three runs of the table exchange, with no widget: the export of a table to a delimited
// text file, the import of a master table and the import of the athletes of the active
// programme and season; and the athletes' card generation and club and category lookups.
//
// A run works on the offered tables only (TabellaOfferta). Imports add and change rows, never
// delete; each row is stored as its line is read, in batches of rows committed together
// (ScrittureALotti.h): a crash loses at most the open batch, which importing the same file
// again restores. A line counts as added or changed only when its row was stored: a row the
// database refuses, or a line with a value its field cannot take, stores nothing and is
// counted as discarded, and the other rows of its batch stay. The file is read a record at a
// time (LettoreScambio): a record longer than its bound is discarded unkept, and one message
// says how many were. Lookups go by the database's text comparison (NOCASE: letter case aside
// for A-Z only; an accented capital differs from its small letter).
#include <QString>
#include <QStringList>

#include <functional>

namespace brelta {

// What the screen gives a run.
struct ImpostazioniScambio {
    QString modo;            // "E" export, anything else import
    QString tabella;         // the text of the table list
    QString file;            // the file's path
    QString separatore;      // the separator code ";", "|", "T" ("" none chosen)
    int righeTesta = 0;      // header lines skipped on import
    QStringList mappatura;   // the mapping rows in order
};

// The counts of an import.
struct EsitoScambio {
    int aggiunti = 0;
    int modificati = 0;
    int scartati = 0;        // lines that stored nothing: a refused row, a value its field cannot take,
                             // a record past the bound
    int senzaTessera = 0;    // athletes stored with a generated card
    int societaNuove = 0;
    int categorieNuove = 0;
    bool interrotta = false; // the athletes' import was stopped
    bool eseguita = false;   // false when a check ended the run before any line was read
};

// The quick inserts that the athletes' import opens for a missing club or category:
// societa gives the new club's code (0: none stored), categoria whether the category was
// stored. The program installs the dialogs; without them nothing is inserted.
struct InserimentiRapidiScambio {
    std::function<qint32(const QString& nome)> societa;
    std::function<bool(const QString& codice)> categoria;
};
void installaInserimentiRapidi(InserimentiRapidiScambio inserimenti);

// The answers Yes to the club and category questions, kept for the rest of the program's
// life; puts both back to No (tests).
void AzzeraRisposteMantenute();

// Writes every record of the table (key order), one line each, no header line; the file is
// replaced whole or not at all (a failure shows its file-error box). A character that
// Windows-1252 cannot hold is written as "?", and then the one message says how many values
// changed. True when the file was written.
bool EsportaTabella(const ImpostazioniScambio& s);
// The master-table import; shows its messages and its summary.
EsitoScambio ImportaTabella(const ImpostazioniScambio& s);
// The athletes' import into "Atleta_" + the programme-and-season suffix; shows its messages,
// questions and summary.
EsitoScambio ImportaAtleti(const ImpostazioniScambio& s);
// Chooses the run by mode and table, as "&ESEGUI" does.
void EseguiScambio(const ImpostazioniScambio& s);

// The summaries, byte for byte; the discarded line only when not 0.
QString RiepilogoTabella(const EsitoScambio& e);
QString RiepilogoAtleti(const EsitoScambio& e);

// The field names of a table in table order; primoNumerato tells whether the first is a
// whole number (a numbered key). Empty when the table cannot be read.
QStringList CampiTabellaScambio(const QString& tabella, bool* primoNumerato = nullptr);

// A new card for an athlete's name through NuovaTessera: "" when the table already holds an
// athlete of that name, or when the card would not fit the card field (the message of that
// is shown once a run: see ImportaAtleti).
QString GeneraTessera(const QString& tabellaAtleti, const QString& nome);

} // namespace brelta
