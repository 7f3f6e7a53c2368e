#pragma once
// The regional general ranking viewer "STAMPA CLASSIFICA GENERALE REGIONALE": the season's
// ClassificaReg of the active programme in the general view (by regional total, every
// competition's total and, with "Visualizza tutti i punteggi ", each specialty's score) or in
// the specialty view (one category by a specialty's season total, the general ranking's first
// athletes left out, shown greyed with "Podio Classifica Generale"); the print of the general
// view for the chosen category or every category.
#include "rankings/moduli/VisoreRegionale.h"

class QCheckBox;

namespace brelta {

class ClassifRegG : public VisoreRegionale {
    Q_OBJECT
public:
    explicit ClassifRegG(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void ImpostaGrigliaReg();
    void MostraVistaReg();
    void StampaClassificaReg();

protected:
    void carica() override;
    void impostaGriglia() override { ImpostaGrigliaReg(); }
    void mostra() override { MostraVistaReg(); }
    void stampa() override { StampaClassificaReg(); }
    QString codiceEsportazione() const override;

private:
    QCheckBox* Check1_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    QPushButton* cmdCosa_ = nullptr;
    bool vistaGenerale_ = true;
};

} // namespace brelta
