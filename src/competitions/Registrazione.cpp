/*
 * Registers the six competition screens as modal forms, each under its NomiForm name, through
 * RegistraFormModale.
 */
#include "competitions/Registrazione.h"

#include "competitions/moduli/AssGiudici.h"
#include "competitions/moduli/AtletiGara.h"
#include "competitions/moduli/ChkGara.h"
#include "competitions/moduli/GtbGara.h"
#include "competitions/moduli/Iscrizioni.h"
#include "competitions/moduli/RegistroGara.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraGare()
{
    RegistraFormModale<ChkGara>(NomiForm::ChkGara);
    RegistraFormModale<AtletiGara>(NomiForm::AtletiGara);
    RegistraFormModale<GtbGara>(NomiForm::GtbGara);
    RegistraFormModale<RegistroGara>(NomiForm::RegistroGara);
    RegistraFormModale<Iscrizioni>(NomiForm::Iscrizioni);
    RegistraFormModale<AssGiudici>(NomiForm::AssGiudici);
}

} // namespace brelta
