#pragma once
// What both regional viewers do to their grid: the header row from a column layout, the rows
// of a listing with their colours and bold cells, the header sort (column 0 as numbers, the
// rest as case-sensitive text) and the programme's values the listings read.
#include "rankings/ElencoRegionale.h"

namespace brelta {

class Griglia;

// The active programme's values with the given specialty codes.
RegoleRegionale RegoleRegionaliAttive(const QStringList& specialita);
// The season's rows of the active programme.
QList<RigaRegionale> RigheRegionaliAttive(const QStringList& specialita);

void ImpostaIntestazioneReg(Griglia& griglia, const QList<ColonnaReg>& colonne);
// Fills the grid below the header; shows it only when the listing has rows.
void RiempiElencoReg(Griglia& griglia, const ElencoReg& elenco);
// The header sort by the mouse button (1 ascending, else descending).
void OrdinaColonnaReg(Griglia& griglia, int colonna, int pulsante);

} // namespace brelta
