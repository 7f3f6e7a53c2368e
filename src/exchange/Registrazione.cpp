#include "exchange/Registrazione.h"
#include "exchange/RichiestaAssistenza.h"
#include "exchange/moduli/GesImEx.h"
#include "exchange/moduli/ModulIscrExp.h"
#include "exchange/moduli/ModulIscrImp.h"
#include "foundations/Tastiera.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraScambio()
{
    // Ctrl+0 / Ctrl+1 on every form: the support request mails the capture.
    impostaRichiestaAssistenza(InviaRichiestaAssistenza);
    RegistraFormModale<ModulIscrExp>(NomiForm::ModulIscrExp);
    RegistraFormModale<ModulIscrImp>(NomiForm::ModulIscrImp);
    RegistraFormModale<GesImEx>(NomiForm::GesImEx);
    InstallaInserimentiRapidiForm();
}

} // namespace brelta
