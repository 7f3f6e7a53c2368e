/*
 * Runs a form's load and unload hooks around QDialog's show and close, and keeps a list of reset
 * functions that the kept form properties register on first use.
 */
#include "foundations/Modulo.h"

#include "foundations/Forme.h"

#include <vector>

namespace brelta {

namespace {
std::vector<void (*)()>& azzeramenti()
{
    static std::vector<void (*)()> elenco;
    return elenco;
}
} // namespace

void RegistraAzzeramentoProprieta(void (*azzera)()) { azzeramenti().push_back(azzera); }

void AzzeraProprietaModuli()
{
    for (auto azzera : azzeramenti())
        azzera();
}

void Modulo::impostaPosizionamento(ModoPosizione modo, bool salva)
{
    modo_ = modo;
    salva_ = salva;
}

void Modulo::showEvent(QShowEvent* evento)
{
    // caricato_ turns the first show after each opening into a load, placement first and then
    // Form_Load; later shows of the same opening only show.
    if (!caricato_) {
        caricato_ = true;
        switch (modo_) {
        case ModoPosizione::Cascata:
            RipristinaPosizioneForm(this, false);
            break;
        case ModoPosizione::PosizioneSalvata:
            RipristinaPosizioneForm(this, true);
            break;
        case ModoPosizione::SottoRiferimento:
            RipristinaPosizioneForm(this, false, true);
            break;
        case ModoPosizione::Centrata:
            CentraForm(this);
            break;
        case ModoPosizione::Nessuna:
            break;
        }
        Form_Load();
    }
    QDialog::showEvent(evento);
}

void Modulo::done(int risultato)
{
    if (caricato_) {
        Form_Unload();
        if (salva_)
            SalvaPosizioneForm(this);
        // Clearing the flag lets the next show of a kept instance load again.
        caricato_ = false;
    }
    QDialog::done(risultato);
}

} // namespace brelta
