#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraPunteggi()
{
    RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); });
    RegistraFormModale<PunteggiGara>(NomiForm::PunteggiGara);
}

} // namespace brelta
