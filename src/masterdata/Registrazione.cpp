/*
 * Registers the six master-data form classes, each as a modal form under its NomiForm name, so the
 * shell can open them by that name.
 */
#include "masterdata/Registrazione.h"
#include "masterdata/moduli/BlocchiAtl.h"
#include "masterdata/moduli/GtbCateg.h"
#include "masterdata/moduli/GtbGiudici.h"
#include "masterdata/moduli/GtbProgram.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "masterdata/moduli/GtbSpecial.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraAnagrafiche()
{
    RegistraFormModale<GtbSpecial>(NomiForm::GtbSpecial);
    RegistraFormModale<GtbSocieta>(NomiForm::GtbSocieta);
    RegistraFormModale<GtbGiudici>(NomiForm::GtbGiudici);
    RegistraFormModale<GtbProgram>(NomiForm::GtbProgram);
    RegistraFormModale<GtbCateg>(NomiForm::GtbCateg);
    RegistraFormModale<BlocchiAtl>(NomiForm::BlocchiAtl);
}

} // namespace brelta
