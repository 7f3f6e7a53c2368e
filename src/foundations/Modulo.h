#pragma once
// The life of a modal form: Form_Load runs when the form is shown after each opening
// (its input properties are read then), Form_Unload when it closes, only after a load.
// Forms that keep one instance for the run get a fresh load at every opening.
#include <QDialog>

namespace brelta {

class Modulo : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void done(int risultato) override;
    bool caricato() const { return caricato_; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    void showEvent(QShowEvent* evento) override;

private:
    bool caricato_ = false;
};

// The input and result properties of a form class, one set for the whole run: a form's
// inputs keep their value from one opening to the next. Stato is the form's own struct.
template <class Stato>
Stato& ProprietaModulo()
{
    static Stato stato;
    return stato;
}

} // namespace brelta
