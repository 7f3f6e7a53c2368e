/*
 * Dumps the score work table to a timestamped CSV. It reads wPunteggi in rowid order on a query
 * runner of its own and shows any database errors. It returns Vuoto, writing no file, when the
 * table has no row, and otherwise hands the rows to the CSV export.
 */
#include "scoring/BackupPunteggi.h"
#include "foundations/Database.h"
#include "foundations/Esportazioni.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"

namespace brelta {

QString NomeFileBackupPunteggi(const QDateTime& momento)
{
    return QStringLiteral("Punti_") + momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".csv");
}

EsitoBackup CreaCsv(QString* percorso)
{
    // A runner of its own on its own connection: the shared ones keep what they hold.
    EsecutoreQuery dati(QStringLiteral("BackupPunteggi"));
    dati.setConnectionString(Proc().StringaConnessione);
    dati.setRecordSource(QStringLiteral("SELECT * FROM wPunteggi ORDER BY rowid"));
    // On failure every database error gathered by the runner is shown before Fallito is returned.
    if (!dati.Refresh()) {
        for (const ErroreDb& e : dati.Errori())
            MostraErroreDb(e);
        return EsitoBackup::Fallito;
    }
    if (dati.Recordset().RecordCount() < 1)
        return EsitoBackup::Vuoto;
    QString nome = NomeFileBackupPunteggi(Adesso());
    nome.chop(4);   // the export adds ".csv"
    const QString scritto = EsportaRecordsetCsv(dati, nome, false, false);
    dati.Chiudi();
    // An empty path from the export means nothing was written; percorso is then left as the caller
    // set it.
    if (scritto.isEmpty())
        return EsitoBackup::Fallito;
    if (percorso)
        *percorso = scritto;
    return EsitoBackup::Scritto;
}

} // namespace brelta
