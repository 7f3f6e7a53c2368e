#pragma once
// The dialog AggioDB: offers the structure update of the data database, makes a save copy
// of it, runs the updater "AggioDB" of the program folder on it and waits for its end,
// asking every 20 seconds whether the program should close. The model's date goes into the
// settings ([AGGIORNAMENTI] DBBASE) only when the updater reported success.
#include "foundations/Modulo.h"
#include "shell/ProcessoAggiornatore.h"

class QLabel;
class QPushButton;
class QTimer;

namespace brelta {

class AggioDB : public Modulo {
    Q_OBJECT
public:
    explicit AggioDB(QWidget* parent = nullptr);

    // The model database's file date as a day serial.
    double plData() const { return plData_; }
    void setPlData(double valore) { plData_ = valore; }

protected:
    void Form_Load() override;

private:
    void Conferma();
    void Timer1Tick();

    double plData_ = 0;
    bool inCorso_ = false;
    QLabel* Label1_ = nullptr;
    QLabel* lbMess_ = nullptr;
    QPushButton* Command1_[2] = {nullptr, nullptr};
    QTimer* Timer1_ = nullptr;
};

} // namespace brelta
