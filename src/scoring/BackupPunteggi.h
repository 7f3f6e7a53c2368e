#pragma once
// The plain-text backup of the score work table, written into the temporary folder while a
// competition runs: "Punti_yyyyMMdd_HHmmss.csv", the field names, then one line per row.
#include <QDateTime>
#include <QString>

namespace brelta {

// The file name for a moment.
QString NomeFileBackupPunteggi(const QDateTime& momento);

enum class EsitoBackup {
    Scritto,   // the file is written
    Vuoto,     // the work table holds no row: no file, nothing pending any more
    Fallito    // shown to the user; the backup stays pending
};

// Writes the whole of wPunteggi (in its order) to Proc().CartellaTemp, named by Adesso().
// The path written goes to percorso.
EsitoBackup CreaCsv(QString* percorso = nullptr);

} // namespace brelta
