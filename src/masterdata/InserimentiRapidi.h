#pragma once
// The descriptions of the two quick inserts that the master-table import opens for a club or
// a category the database lacks: one new row per opening, no list.
#include "masterdata/DescrizioneEditor.h"

namespace brelta {

// Societa: the name given by the caller (disabled), address, postcode, town, province,
// contact and first e-mail; the database numbers the club.
DescrizioneEditor DescrizioneInsSocieta();
// Categoria: the code given by the caller (disabled), the description, the young/old letter
// and the colour.
DescrizioneEditor DescrizioneInsCateg();

// The young/old choice of a category: "G" younger wins a tie, "V" older.
inline constexpr const char* MessaggioGiovaneVecchio = "Indicare se vince la più Giovane o la più Vecchia";

} // namespace brelta
