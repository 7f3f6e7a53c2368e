#pragma once
// The specialty ranking viewer "STAMPA CLASSIFICA DI SPECIALITA'" of programmes without teams:
// ClassificaGen of the active competition for one category in one specialty, the general
// ranking's first athletes left out (greyed on request), the first ten printed on request;
// header sort, note card, tooltip and score correction on the score, export, printer
// settings and the print.
#include "rankings/ElencoSpecialita.h"
#include "rankings/moduli/CorniceClassifica.h"

class QCheckBox;

namespace brelta {

class Griglia;

class ClassifSpe : public CorniceClassifica {
    Q_OBJECT
public:
    explicit ClassifSpe(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void MostraClassificaSpe();
    void StampaClassificaSpe();

protected:
    void Form_Load() override;
    void scegliCategoria(int i) override;
    void scegliSpecialita(int i) override;

private:
    void comando(int i);
    void mouseGiu(int pulsante, double x, double y);
    void mouseMosso(double x, double y);
    void correggi();

    Griglia* FlxGrid1_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QCheckBox* chkTopTen_ = nullptr;
    std::array<QPushButton*, 4> Command1_{};
    QPushButton* cmdExcel_ = nullptr;
    bool caricamento_ = false;
    int esclusi_ = 0;
    QString testoStampa_;
    QString speCod_;                // the code of the specialty shown
};

} // namespace brelta
