#include "masterdata/Registrazione.h"
#include "masterdata/moduli/BlocchiAtl.h"
#include "masterdata/moduli/GtbCateg.h"
#include "masterdata/moduli/GtbGiudici.h"
#include "masterdata/moduli/GtbProgram.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "masterdata/moduli/GtbSpecial.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

namespace {

template <class Form>
void registra(const char* nome)
{
    RegistraForm(QString::fromLatin1(nome), [](QWidget* proprietario) {
        Form f(proprietario);
        f.exec();
    });
}

} // namespace

void RegistraAnagrafiche()
{
    registra<GtbSpecial>(NomiForm::GtbSpecial);
    registra<GtbSocieta>(NomiForm::GtbSocieta);
    registra<GtbGiudici>(NomiForm::GtbGiudici);
    registra<GtbProgram>(NomiForm::GtbProgram);
    registra<GtbCateg>(NomiForm::GtbCateg);
    registra<BlocchiAtl>(NomiForm::BlocchiAtl);
}

} // namespace brelta
