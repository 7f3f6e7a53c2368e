#pragma once
// The competition register ("Registro GARA"): every registered athlete of the active
// competition once for each specialty of its programme, filtered by category and specialty;
// "&GENERA" fills the report tables and prints, "&STAMPANTE" opens the printer settings.
#include "foundations/Modulo.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace brelta {

class EsecutoreQuery;
class GrigliaDati;

class RegistroGara : public Modulo {
    Q_OBJECT
public:
    explicit RegistroGara(QWidget* parent = nullptr);

    void FiltraRegistro();
    void Genera();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool tastoCombo(QKeyEvent* e);

    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbSpecial_ = nullptr;
    QLabel* lbTot_ = nullptr;
    GrigliaDati* griglia_ = nullptr;
    EsecutoreQuery* adodcR_ = nullptr;
    QPushButton* stampante_ = nullptr;
    int righeCaricate_ = 0;
    bool caricamento_ = false;
    qint32 larghezzaMinima_ = 9750;
    qint32 altezzaMinima_ = 4800;
};

} // namespace brelta
