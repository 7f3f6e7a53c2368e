#pragma once
// The ranking launcher: remembers the score table and the kind of the launch for the run,
// rebuilds the ranking when its flag is raised (the competition flag for kinds 1 and 2, the
// season flag for 4 and 5, never for kind 0) and opens the kind's viewer from its own table
// of openers, which the viewers fill when they are registered. A kind without a viewer is
// not available: its menu item and ranking button stay disabled.
#include "rankings/GenerazioneClassifiche.h"

#include <functional>
#include <optional>

class QWidget;

namespace brelta {

enum class VisoreClassifica {
    Risultati,            // kind 0: ClassifGara
    Generale,             // kind 1: ClassifGen
    Specialita,           // kind 2 without teams: ClassifSpe
    SpecialitaSquadre,    // kind 2 in team programmes: ClassifSpeTeam
    RegionaleGenerale,    // kind 4: ClassifRegG
    RegionaleSpecialita,  // kind 5: ClassifRegS
};

// The viewer of a kind (kind 2 by the team flag); none for kind 3 and unknown kinds.
std::optional<VisoreClassifica> VisoreDelTipo(int tipo, bool squadre);

// Sets the opener of a viewer (shows it modally, owned by the given window); an empty
// function removes it.
using ApriVisore = std::function<void(QWidget* proprietario)>;
void RegistraVisoreClassifica(VisoreClassifica visore, ApriVisore apri);
// Removes every opener and forgets the last launch (tests).
void AzzeraVisoriClassifica();

// Whether the kind has a viewer, for the active programme's team flag.
bool VisoreDisponibile(int tipo);

// The score table and kind of the last launch; the score correction rebuilds with them.
ContestoClassifica& ContestoLancio();

// Launches the ranking of Ingressi().PwdPrint.plIndexCl.
void LanciaClassifica(QWidget* proprietario);

// The build that the score correction calls: with the last launch's table and kind (the
// active programme and season and the general ranking when nothing was launched yet).
EsitoClassifica GeneraTabClassificaLancio();

} // namespace brelta
