#pragma once
// Save and restore of the data database (the dialog that offers them is moduli/SalvaArk.h).
//
// A database file is never copied byte by byte while it may be open: the copy is made with
// SQLite's online backup into a temporary file beside the target, checked (integrity check,
// and for a restore the tables every data database holds), and only then put in place by an
// atomic rename. When the target is the program's own database, every connection is closed
// around the swap, the previous file is kept until the database opens again, and is put back
// when it does not. A failure leaves the target exactly as it was.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QKeyEvent;

namespace brelta {

struct EsitoCopiaDatabase {
    bool riuscito = false;
    qint32 numero = 0;     // file-error number (53, 61, 75, 76 ...) or database error number
    QString descrizione;   // Italian, for the user
};

// The tables every data database holds: a file without them is not restored.
const QStringList& TabelleEssenziali();

// Whether the file is a sound database: it opens as SQLite, passes the integrity check and,
// with tabelleEssenziali, holds every table of TabelleEssenziali(). Only reads the file.
EsitoCopiaDatabase VerificaDatabase(const QString& percorso, bool tabelleEssenziali);

// Whether the path names the database the program works on (Proc().PercorsoDatabase, or the
// file of the shared connection).
bool DatabaseDelProgramma(const QString& percorso);

// Copies the database origine onto destinazione as described above. With tabelleEssenziali
// (always when destinazione is the program's database) the copy must hold the core tables
// and, when the model database (Proc().PercorsoDatabaseModello) is there, be a database of
// this program: every table it shares with the model has the model's key columns. Such a copy
// is brought up to the model's structure before it goes in. The file put in place keeps the
// mode and group of the file it replaces. With sostituito, the replaced file is kept and its
// path given back (empty when there was none); otherwise it goes.
EsitoCopiaDatabase CopiaDatabase(const QString& origine, const QString& destinazione, bool tabelleEssenziali,
                                 QString* sostituito = nullptr);

// Save: the database onto the save file; leftovers of an interrupted copy in the save folder
// go first, and after the save the databases a restore replaced. Restore: the save file onto
// the database, which must be a sound data database of this program; the replaced database is
// kept in the save folder as "FexBase_sostituito_<yyyyMMdd-HHmmss>.mdb" until the next save.
// On failure the description ends by saying what stayed unchanged.
EsitoCopiaDatabase SalvaDatabase(const QString& database, const QString& salvataggio);
EsitoCopiaDatabase RipristinaDatabase(const QString& salvataggio, const QString& database);

// Removes what an interrupted save or restore left in the folder, and only files of the
// program's own naming: the temporary copies (".FexBase.mdb.brelta-XXXXXX" and their journals)
// go; a previous file kept during a replace ("FexBase.mdb.precedente") goes when its file is
// in place, and goes back in place when it is not. The start-up calls it on the data and save
// folders.
void RimuoviAvanziCopie(const QString& cartella);

// "<folder>/<name>_[<label>_]<yyyyMMdd-HHmmss>.<ext>" beside the file, a number added when taken.
QString NomeDatato(const QString& percorso, const QString& etichetta, const QDateTime& quando);
// Renames an existing file to its dated name (its own last-modified time); the new path, or
// empty when there was no file or the rename failed.
QString ConservaConNomeDatato(const QString& percorso);

// Test seam: called with "copia" once the checked copy is ready and with "sostituzione" just
// before it replaces the target (a test stops a child process there). Empty: nothing.
void impostaPausaCopia(std::function<void(const QString& fase)> pausa);

} // namespace brelta
