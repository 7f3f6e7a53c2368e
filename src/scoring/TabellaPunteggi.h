#pragma once
// The score work table wPunteggi: rebuilt for the active competition from its registrations,
// the athletes and the programme's specialties, with the stored scores brought back from the
// programme-and-season table. The rebuild is all or nothing: a failure keeps the old table.
//
// The table holds the rows of every competition that a program scores; a rebuild replaces
// only its own competition's rows. The process remembers which competition it last rebuilt
// and the mark of that rebuild; the score services refuse to write while that is not the
// active competition, or while another program has rebuilt or removed the rows since, so a
// stale or absent set can never be copied over the stored scores.
#include <QString>
#include <QtGlobal>

namespace brelta {

// Rebuilds wPunteggi for Proc().GaraAttiva with Proc().ParametriProgramma; shows each database
// error once and returns false on failure (the old table and its competition then stay).
// No active competition (code 0): nothing happens, false. Registered as the shell's
// GeneraTabPunteggi.
bool RicostruisciTabellaPunteggi();

// The competition wPunteggi was last rebuilt for in this run, 0 for none.
qint32 GaraTabellaPunteggi();
// Whether wPunteggi was rebuilt for the active competition.
bool TabellaPunteggiPronta();
// Forgets the rebuild (tests, and a closed database).
void AzzeraTabellaPunteggi();

// Several programs share one database: each rebuild writes a new mark for its competition
// (wRicostruzioni), and a program remembers the mark it last made or read.
enum class StatoTabellaPunteggi {
    Pronta,         // the rows are those this program last read
    NonPreparata,   // never rebuilt for the active competition in this run
    Ricostruita,    // another program rebuilt them since
    Mancante        // the competition's rows are gone
};
// The state of the active competition's rows; run it inside the write transaction, so that no
// other program can rebuild them between the check and the write.
struct ErroriPasso;
StatoTabellaPunteggi VerificaTabellaPunteggi(ErroriPasso& errori);
// After a write refused for a state other than Pronta (and rolled back): the rows are read
// again (adopting another program's rebuild, or rebuilding them from the stored scores when
// gone), and a message says that nothing was done. Returns whether they are ready again.
bool RicaricaTabellaPunteggi(StatoTabellaPunteggi stato);

// The mark of a work table's last rebuild for a competition ("" for none), and a new one
// written; inside the caller's transaction.
QString MarcaRicostruzione(const QString& tabella, qint32 gara, ErroriPasso& errori);
QString SegnaRicostruzione(const QString& tabella, qint32 gara, ErroriPasso& errori);

// The message of a write refused because the table is not ready.
QString TestoTabellaNonPronta();

} // namespace brelta
