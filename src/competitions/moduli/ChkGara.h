#pragma once
// The chooser of the active competition ("IMPOSTAZIONE DELLA GARA"): the competitions of one
// season year; a double-click or Enter on a row makes it the active one and closes. It tells
// its opener through ImpostaSceltaGara whether a choice was made.
#include "foundations/Modulo.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace brelta {

class Griglia;

class ChkGara : public Modulo {
    Q_OBJECT
public:
    explicit ChkGara(QWidget* parent = nullptr);

    // The year listed last is kept for the run (the next opening lists it first).
    static void azzeraStato();

    void CaricaElenco();
    void ImpostaGaraScelta();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ordina(int pulsante, double x);

    QLabel* lbTot_ = nullptr;
    QComboBox* cbAnno_ = nullptr;
    QPushButton* uscita_ = nullptr;
    Griglia* griglia_ = nullptr;
    bool scelta_ = false;
    qint32 larghezzaMinima_ = 7380;
    qint32 altezzaMinima_ = 2800;
};

} // namespace brelta
