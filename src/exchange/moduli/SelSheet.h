#pragma once
// The worksheet chooser of the workbook import ("SELEZIONE DEL FOGLIO"): the club and the
// file shown, the workbook's sheets (Proc().NomiFogli) in a list that takes only its items;
// "&CONFERMA" gives the chosen sheet, "&ABBANDONA" (or closing) gives "".
#include "foundations/Modulo.h"

class QComboBox;
class QLabel;

namespace brelta {

class SelSheet : public Modulo {
    Q_OBJECT
public:
    explicit SelSheet(QWidget* parent = nullptr);

    static void setPlSocieta(const QString& societa);
    static void setPlFile(const QString& file);
    static QString pgNameSheet();

    // Shows the chooser modally with those inputs; the chosen sheet, "" for none.
    static QString Scegli(const QString& societa, const QString& file, QWidget* parent = nullptr);

protected:
    void Form_Load() override;

private:
    QLabel* societa_ = nullptr;
    QLabel* file_ = nullptr;
    QComboBox* cbSheet_ = nullptr;
};

} // namespace brelta
