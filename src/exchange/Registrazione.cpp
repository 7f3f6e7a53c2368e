#include "exchange/Registrazione.h"

#include "exchange/moduli/GesImEx.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraScambio()
{
    RegistraForm(QString::fromLatin1(NomiForm::GesImEx), [](QWidget* proprietario) {
        GesImEx form(proprietario);
        form.exec();
    });
    InstallaInserimentiRapidiForm();
}

} // namespace brelta
