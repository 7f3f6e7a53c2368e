#include "foundations/Modulo.h"

namespace brelta {

void Modulo::showEvent(QShowEvent* evento)
{
    if (!caricato_) {
        caricato_ = true;
        Form_Load();
    }
    QDialog::showEvent(evento);
}

void Modulo::done(int risultato)
{
    if (caricato_) {
        Form_Unload();
        caricato_ = false;
    }
    QDialog::done(risultato);
}

} // namespace brelta
