#pragma once
// The printer picker SelPrint: one option button a printer (our PDF printer and the
// platform's), the caller's caption and place. A click on a printer answers at once;
// "&CONFERMA" (or the close box) answers the preselected printer, "&ANNULLA" "". The
// picker changes no setting and no printer.
#include "foundations/Modulo.h"

#include <QList>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace brelta {

class SelPrint : public Modulo {
    Q_OBJECT
public:
    explicit SelPrint(QWidget* parent = nullptr);

    // Inputs and result, kept for the run: an opening that does not set one finds the
    // value the previous opening left.
    static void setPlPrinter(const QString& nome);
    static void setPlTopForm(int twips);
    static void setPlLeftForm(int twips);
    static void setPlTitolo(const QString& titolo);
    static QString pgPrinter();
    // Opens the picker modally at top/left (twips) with the caption, preselecting the
    // printer it returned last (the program's current printer the first time and after
    // "&ANNULLA"); its answer.
    static QString Scegli(QWidget* proprietario, const QString& titolo, int top, int left);
    // The picker as a settings dialog's PDF printer button opens it: at the dialog's top,
    // 4100 twips right of its left.
    static QString ScegliAccanto(QWidget* proprietario, const QString& titolo);

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void scelta(int indice);
    void disponi();

    QGroupBox* Frame1_ = nullptr;
    QList<QRadioButton*> Option1_;
    QPushButton* Command1_[2] = {};
    bool caricamento_ = false;
    int fondoElenco_ = 0;  // pixels
};

} // namespace brelta
