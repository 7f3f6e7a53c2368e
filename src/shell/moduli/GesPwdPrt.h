#pragma once
// The dialog that asks or changes one password of the settings section [PASSWD] on behalf
// of its caller. It stores nothing: the caller reads pgNewPwd.
//
//   mode     pgNewPwd
//   request  "OK" the right password was typed; "#" otherwise (third wrong entry, or the
//            dialog closed in any other way)
//   change   "!" nothing changed ("&ABBANDONA", closed, or third wrong old password);
//            otherwise the new password in its stored form: "" removes the password, else
//            its hash, ready to be written under the key
#include "shell/moduli/GesPasWd.h"

namespace brelta {

class GesPwdPrt : public FinestraPassword {
    Q_OBJECT
public:
    explicit GesPwdPrt(QWidget* parent = nullptr);

    // Input properties keep their value from one opening to the next.
    static void plChiediPwd(bool richiesta);
    static void plFunzione(const QString& chiave);
    static QString pgNewPwd();
    // Back to the values of a fresh run (tests).
    static void azzeraProprieta();

    bool modoRichiesta() const { return flusso_.richiestaAttiva(); }
    void reject() override;

protected:
    void casellaZeroLasciata(const QString& testo) override;
    void conferma() override;
    void abbandona() override;
    bool invioOvunque() const override { return false; }

private:
    void esegui(EsitoPassword esito);

    FlussoPasswordSezione flusso_;
};

} // namespace brelta
