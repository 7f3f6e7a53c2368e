#include "competitions/Registrazione.h"

#include "competitions/moduli/AssGiudici.h"
#include "competitions/moduli/AtletiGara.h"
#include "competitions/moduli/ChkGara.h"
#include "competitions/moduli/GtbGara.h"
#include "competitions/moduli/Iscrizioni.h"
#include "competitions/moduli/RegistroGara.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

namespace {

template <class Form>
void registra(const char* nome)
{
    RegistraForm(QString::fromLatin1(nome), [](QWidget* proprietario) {
        Form form(proprietario);
        form.exec();
    });
}

} // namespace

void RegistraGare()
{
    registra<ChkGara>(NomiForm::ChkGara);
    registra<AtletiGara>(NomiForm::AtletiGara);
    registra<GtbGara>(NomiForm::GtbGara);
    registra<RegistroGara>(NomiForm::RegistroGara);
    registra<Iscrizioni>(NomiForm::Iscrizioni);
    registra<AssGiudici>(NomiForm::AssGiudici);
}

} // namespace brelta
