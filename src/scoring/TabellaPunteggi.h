#pragma once
// The score work table wPunteggi: rebuilt for the active competition from its registrations,
// the athletes and the programme's specialties, with the stored scores brought back from the
// programme-and-season table. The rebuild is all or nothing: a failure keeps the old table.
//
// The table remembers which competition it was last rebuilt for in this run; the score
// services refuse to write while that is not the active competition, so a stale table can
// never be copied over the stored scores.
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

// The message of a write refused because the table is not ready.
QString TestoTabellaNonPronta();

} // namespace brelta
