#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraPunteggi()
{
    RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); });
}

} // namespace brelta
