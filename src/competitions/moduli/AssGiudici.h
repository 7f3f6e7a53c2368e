#pragma once
// The judge assignment ("Asegnazione dei GIUDICI"): the pairs of registered category and
// programme specialty of the active competition with their two judges; a double-click on a
// judge cell opens the picker Picture1 (dragged by its title, sized by its two grips), whose
// pick goes into every row the filters show; "&CONFERMA" stores and stays open.
#include "foundations/Modulo.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace brelta {

class Griglia;

class AssGiudici : public Modulo {
    Q_OBJECT
public:
    explicit AssGiudici(QWidget* parent = nullptr);

    void CaricaElenco();
    int NumeroGiudice() const { return numeroGiudice_; }
    // The picker's size in twips and its layout for that size.
    void DimensionaSelettore(int larghezza, int altezza);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastoFiltro(QKeyEvent* e);
    void apriSelettore();
    void sceltoGiudice();
    void annulla();
    void disponiSelettore();

    QLabel* lbTot_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    QComboBox* cbSpecial_ = nullptr;
    QComboBox* cbSpeCod_ = nullptr;
    Griglia* griglia_ = nullptr;
    QWidget* selettore_ = nullptr;
    QLabel* lbTit_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    Griglia* giudici_ = nullptr;
    QLabel* lbSizeX_ = nullptr;
    QLabel* lbSizeY_ = nullptr;
    QString categoria_;
    QString specialita_;
    int numeroGiudice_ = 1;
    int righeGara_ = 0;
    bool riempimento_ = false;
    bool ridimensionamento_ = false;
    qint32 larghezzaMinima_ = 10000;
    qint32 altezzaMinima_ = 4800;
};

} // namespace brelta
