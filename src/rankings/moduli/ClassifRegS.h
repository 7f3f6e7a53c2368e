#pragma once
// The regional specialty ranking viewer "STAMPA CLASSIFICA REGIONALE DI SPECIALITA'": one
// category of the season's ClassificaReg by one specialty's season total, one column per
// competition with the one the total left out marked, the general ranking's first athletes
// left out (shown greyed with "Podio Classifica Generale"); the print, with "Solo i primi 10"
// kept in the settings it shares with the specialty ranking viewer.
#include "rankings/moduli/VisoreRegionale.h"

class QCheckBox;

namespace brelta {

class ClassifRegS : public VisoreRegionale {
    Q_OBJECT
public:
    explicit ClassifRegS(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void ImpostaGrigliaRegSpe();
    void MostraClassificaRegSpe();
    void StampaClassificaRegSpe();

protected:
    void carica() override;
    void impostaGriglia() override { ImpostaGrigliaRegSpe(); }
    void mostra() override { MostraClassificaRegSpe(); }
    void stampa() override { StampaClassificaRegSpe(); }

private:
    QCheckBox* Check1_ = nullptr;
    QCheckBox* chkTopTen_ = nullptr;
};

} // namespace brelta
