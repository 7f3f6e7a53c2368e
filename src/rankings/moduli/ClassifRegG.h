#pragma once
// The regional general ranking viewer "STAMPA CLASSIFICA GENERALE REGIONALE": the season's
// ClassificaReg of the active programme in the general view (by regional total, every
// competition's total and, with "Visualizza tutti i punteggi ", each specialty's score) or in
// the specialty view (one category by a specialty's season total, the general ranking's first
// athletes left out); header sort, note card, export, printer settings and the print.
#include "rankings/ElencoRegionale.h"
#include "rankings/moduli/CorniceClassifica.h"

#include <array>

class QCheckBox;

namespace brelta {

class Griglia;

class ClassifRegG : public CorniceClassifica {
    Q_OBJECT
public:
    explicit ClassifRegG(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void ImpostaGrigliaReg();
    void MostraVistaReg();
    void StampaClassificaReg();

protected:
    void Form_Load() override;
    void scegliCategoria(int i) override;
    void scegliSpecialita(int i) override;

private:
    void comando(int i);
    void mouseGiu(int pulsante, double x);
    QStringList codici() const;

    Griglia* FlxGrid1_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    QPushButton* cmdCosa_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    QPushButton* cmdExcel_ = nullptr;
    RegoleRegionale regole_;
    bool vistaGenerale_ = true;
    bool caricamento_ = false;
    bool valido_ = false;
    QString testoStampa_;
};

} // namespace brelta
