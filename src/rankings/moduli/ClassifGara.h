#pragma once
// The competition results "RISULTATI DELLA GARA": the stored score rows of the active
// competition, filtered by category, specialty and club, in the default order or by a
// clicked column, counted "shown/total", with the note card and the export of the rows.
#include "rankings/moduli/CorniceClassifica.h"

class QComboBox;

namespace brelta {

class EsecutoreQuery;
class GrigliaDati;

class ClassifGara : public CorniceClassifica {
    Q_OBJECT
public:
    explicit ClassifGara(QWidget* parent = nullptr);
    static void Mostra(QWidget* proprietario);

    void MostraRisultatiGara();

protected:
    void Form_Load() override;
    void scegliCategoria(int i) override;
    void scegliSpecialita(int i) override;
    bool event(QEvent* e) override;

private:
    void attiva();
    void annulla();
    void mouseGiu(int pulsante, double x, double y);
    bool tastoSocieta(QKeyEvent* e);
    // The listed columns' widths as laid out (0 for hidden ones), and the same fitted to the
    // grid's width.
    QList<int> larghezzePiene() const;
    void adattaColonne();

    GrigliaDati* DataGrid1_ = nullptr;
    EsecutoreQuery* AdodcR_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    QLabel* lbHelp_ = nullptr;
    QPushButton* cmdExcel_ = nullptr;
    int indiceCategoria_ = 0;
    int indiceSpecialita_ = 0;
    QString nomeCategoria_;
    QString nomeSpecialita_;
    int colonna_ = 0;
    int pulsante_ = 0;
    int ultimaColonna_ = 0;
    int ultimoPulsante_ = 0;
    int totale_ = 0;
    int mostrate_ = 0;
    bool pronto_ = false;
    bool inAttivazione_ = false;
};

} // namespace brelta
