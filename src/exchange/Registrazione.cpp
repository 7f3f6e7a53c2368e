#include "exchange/Registrazione.h"
#include "exchange/RichiestaAssistenza.h"
#include "exchange/moduli/GesImEx.h"
#include "exchange/moduli/ModulIscrExp.h"
#include "foundations/Tastiera.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraScambio()
{
    // Ctrl+0 / Ctrl+1 on every form: the support request mails the capture.
    impostaRichiestaAssistenza(InviaRichiestaAssistenza);
    RegistraForm(QString::fromLatin1(NomiForm::ModulIscrExp), [](QWidget* proprietario) {
        ModulIscrExp form(proprietario);
        form.exec();
    });
    RegistraForm(QString::fromLatin1(NomiForm::GesImEx), [](QWidget* proprietario) {
        GesImEx form(proprietario);
        form.exec();
    });
    InstallaInserimentiRapidiForm();
}

} // namespace brelta
