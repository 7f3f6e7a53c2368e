/*
 * Connects the ranking module to the shell by registering the launch and password forms, the
 * rebuild service for the score correction, the availability check, and one opener per viewer.
 * Each opener only calls that viewer's static Mostra with the owner window. A viewer left out here
 * makes its kind unavailable through VisoreDisponibile.
 */
#include "rankings/Registrazione.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/moduli/ClassifGara.h"
#include "rankings/moduli/ClassifGen.h"
#include "rankings/moduli/ClassifRegG.h"
#include "rankings/moduli/ClassifRegS.h"
#include "rankings/moduli/ClassifSpe.h"
#include "rankings/moduli/ClassifSpeTeam.h"
#include "rankings/moduli/PwdPrint.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraClassifiche()
{
    RegistraForm(QString::fromLatin1(NomiForm::PwdPrint), [](QWidget* proprietario) { PwdPrint::Mostra(proprietario); });
    RegistraForm(QString::fromLatin1(NomiForm::LanciaClassifica),
                 [](QWidget* proprietario) { LanciaClassifica(proprietario); });
    // The score correction rebuilds the ranking on show with the last launch's table and kind.
    RegistraGeneraTabClassifica([] { GeneraTabClassificaLancio(); });
    // This is registered as a function, so the team flag is read again at every query rather than
    // once here.
    RegistraClassificaDisponibile(VisoreDisponibile);
    RegistraVisoreClassifica(VisoreClassifica::Risultati, [](QWidget* proprietario) { ClassifGara::Mostra(proprietario); });
    RegistraVisoreClassifica(VisoreClassifica::Generale, [](QWidget* proprietario) { ClassifGen::Mostra(proprietario); });
    RegistraVisoreClassifica(VisoreClassifica::RegionaleGenerale,
                             [](QWidget* proprietario) { ClassifRegG::Mostra(proprietario); });
    RegistraVisoreClassifica(VisoreClassifica::RegionaleSpecialita,
                             [](QWidget* proprietario) { ClassifRegS::Mostra(proprietario); });
    RegistraVisoreClassifica(VisoreClassifica::Specialita, [](QWidget* proprietario) { ClassifSpe::Mostra(proprietario); });
    RegistraVisoreClassifica(VisoreClassifica::SpecialitaSquadre,
                             [](QWidget* proprietario) { ClassifSpeTeam::Mostra(proprietario); });
}

} // namespace brelta
