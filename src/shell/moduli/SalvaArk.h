#pragma once
// The dialog SalvaArk that offers the save and the restore of SalvaRipristina.h.
#include "foundations/Modulo.h"
#include "shell/SalvaRipristina.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace brelta {

// ---- The dialog ----
// "SALVATAGGI ARCHIVI": plSavRest 0 saves the database file (LbFile0) onto the save file
// (LbFile1), 1 restores the save file onto the database file. One copy per opening.
class SalvaArk : public Modulo {
    Q_OBJECT
public:
    explicit SalvaArk(QWidget* parent = nullptr);

    quint8 plSavRest() const { return plSavRest_; }
    void setPlSavRest(quint8 valore) { plSavRest_ = valore; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void MostraDataSalvataggio();
    void EseguiSalvataggio();
    void ScegliFile(int indice);
    void Colora(QLabel* etichetta, const QColor& colore);
    bool Tasto(QKeyEvent* evento);  // the dialog's own keys; true when handled

    quint8 plSavRest_ = 0;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Lbdata_ = nullptr;
    QLabel* LbFile_[2] = {nullptr, nullptr};
    QPushButton* cmdM_[2] = {nullptr, nullptr};
};

} // namespace brelta
