#pragma once
// The descriptions of the master-table editors of specialties, clubs and judges, and the
// rules that are theirs alone (club checks, the judges' club filter). No widget here.
#include "masterdata/DescrizioneEditor.h"

namespace brelta {

// Specialita: typed code of 3, name of 25, colour; listed by name.
DescrizioneEditor DescrizioneSpecialita();
// Societa: code numbered by the database, every filled box searches, "0000" codes.
DescrizioneEditor DescrizioneSocieta();
// Giudice: found by exact name, the database's code tells equal names apart, a club code.
DescrizioneEditor DescrizioneGiudici();

// The name of the judges' club filter (ControlloreEditor::impostaFiltro).
inline constexpr const char* FiltroSocietaGiudici = "societa";

} // namespace brelta
