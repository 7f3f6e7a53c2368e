#pragma once
// The score correction dialog AggPunti, opened modally from a ranking grid on one score cell:
// a new score typed (with the questions of the score screens, for every programme type), "P"
// to clear it, "X" for an absence; F2 or Esc, and an unchanged edit, close it with nothing
// written. A written correction goes to both score tables at once, then (plTipo other than 0)
// the ranking on show is rebuilt and both ranking flags are raised.
#include "foundations/Modulo.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace brelta {

class AggPunti : public Modulo {
    Q_OBJECT
public:
    explicit AggPunti(QWidget* parent = nullptr);

    // Inputs, kept from one opening to the next.
    static void setPlTipo(int tipo);
    static void setPlPosX(int twips);
    static void setPlPosY(int twips);
    static void setPlSpeCod(const QString& codice);
    static void setPlNome(const QString& nome);
    static void setPlTessera(const QString& tessera);
    static void setPlSocieta(const QString& societa);
    static void setPlPunti(qint64 millesimi);   // the current score, 0 when the cell shows none
    // Whether the last opening wrote a correction.
    static bool pgCorretto();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastiPropri(QKeyEvent* evento);
    void fineModifica();

    QLabel* lbNome_ = nullptr;
    QLineEdit* TxtP_ = nullptr;
    QLabel* lbCod_ = nullptr;
    QLabel* lbSoc_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    bool inFineModifica_ = false;
};

} // namespace brelta
