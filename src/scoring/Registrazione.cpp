/*
 * Registers the scoring subsystem with the shell: a scores-tab generator that runs
 * RicostruisciTabellaPunteggi, and the two score dialogs as modal forms under their NomiForm
 * names.
 */
#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"
#include "scoring/moduli/PunteggiTeam.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraPunteggi()
{
    RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); });
    RegistraFormModale<PunteggiGara>(NomiForm::PunteggiGara);
    RegistraFormModale<PunteggiTeam>(NomiForm::PunteggiTeam);
}

} // namespace brelta
