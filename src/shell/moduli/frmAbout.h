#pragma once
// The about box frmAbout (menu "Su &Brelta"): fixed texts and a few outside actions.
#include "foundations/Modulo.h"
#include "shell/InfoAiuto.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace brelta {

class frmAbout : public Modulo {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastoProprio(QKeyEvent* e);
    QPushButton* cmdSysInfo_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* label1_ = nullptr;
};

// One row of the keyboard help.
// Opens the box modally.
void MostraInformazioni(QWidget* proprietario);

} // namespace brelta
