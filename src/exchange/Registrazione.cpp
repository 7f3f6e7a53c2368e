#include "exchange/Registrazione.h"

#include "exchange/moduli/ModulIscrExp.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraScambio()
{
    RegistraForm(QString::fromLatin1(NomiForm::ModulIscrExp), [](QWidget* proprietario) {
        ModulIscrExp form(proprietario);
        form.exec();
    });
}

} // namespace brelta
