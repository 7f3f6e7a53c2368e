#pragma once
// The life of a modal form: Form_Load runs when the form is shown after each opening
// (its input properties are read then), Form_Unload when it closes, only after a load.
// Forms that keep one instance for the run get a fresh load at every opening.
// A form dressed with VestiModulo (Vestizione.h) is placed before its Form_Load and, when
// it saves its placement, saved after its Form_Unload.
#include "foundations/Vestizione.h"

#include <QDialog>

namespace brelta {

class Modulo : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void done(int risultato) override;
    bool caricato() const { return caricato_; }
    // The placement at load and the save at unload; set by VestiModulo.
    void impostaPosizionamento(ModoPosizione modo, bool salva);
    ModoPosizione modoPosizione() const { return modo_; }
    bool salvaPosizione() const { return salva_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    void showEvent(QShowEvent* evento) override;

private:
    bool caricato_ = false;
    ModoPosizione modo_ = ModoPosizione::Nessuna;
    bool salva_ = false;
};

// Registers a function that puts one form class's kept properties back to their start.
void RegistraAzzeramentoProprieta(void (*azzera)());
// Puts every form class's kept properties back to their start (tests, between cases).
void AzzeraProprietaModuli();

// The input and result properties of a form class, one set for the whole run: a form's
// inputs keep their value from one opening to the next. Stato is the form's own struct.
template <class Stato>
Stato& ProprietaModulo()
{
    static Stato stato;
    static const bool registrato = (RegistraAzzeramentoProprieta([] { ProprietaModulo<Stato>() = Stato{}; }), true);
    (void)registrato;
    return stato;
}

} // namespace brelta
