#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

void RegistraPunteggi()
{
    RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); });
    RegistraForm(QString::fromLatin1(NomiForm::PunteggiGara), [](QWidget* proprietario) {
        PunteggiGara f(proprietario);
        f.exec();
    });
}

} // namespace brelta
