#pragma once
// The print-password dialog "CLASSIFICHE": asks PasswordStampa before a ranking opens. The
// right password (blanks around it do not count, letter case does) closes it and launches
// the ranking; the third wrong one closes it silently; "&USCITA" closes it and costs no
// attempt. The attempts count in the shared cell Esito, which the caller sets to 1.
#include "foundations/Modulo.h"
#include "shell/Password.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class PwdPrint : public Modulo {
    Q_OBJECT
public:
    explicit PwdPrint(QWidget* parent = nullptr);

    // Shows the dialog modally and, after the right password, launches the ranking of
    // Ingressi().PwdPrint.plIndexCl.
    static void Mostra(QWidget* proprietario);

    // Whether the right password was typed.
    bool passwordGiusta() const { return giusta_; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void controlla(const QString& testo);

    QLabel* lbAnno_ = nullptr;
    QLabel* lbProgramma_ = nullptr;
    QLabel* lbProgr_ = nullptr;
    QLabel* lbData_ = nullptr;
    QLabel* lbSocieta_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* TxtPwd_ = nullptr;
    QLabel* lbTent_ = nullptr;
    QPushButton* cmPrint_ = nullptr;
    TentativiPassword tentativi_;
    bool giusta_ = false;
};

} // namespace brelta
