#include "exchange/Registrazione.h"
#include "exchange/RichiestaAssistenza.h"
#include "foundations/Tastiera.h"

namespace brelta {

void RegistraScambio()
{
    // Ctrl+0 / Ctrl+1 on every form: the support request mails the capture.
    impostaRichiestaAssistenza(InviaRichiestaAssistenza);
}

} // namespace brelta
