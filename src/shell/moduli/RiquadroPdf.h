#pragma once
// The frame "Gestione salvataggi in PDF" that both settings dialogs show (GesParGen and the
// printing subsystem's frmPRT): the PDF printer with its chooser and its "X", and the panel
// pctPDF with the PDF folder (a label, a box to type it in on double-click) and the printer's
// options. The dialog keeps the behaviour; this only builds the controls, named as the
// dialogs name them.
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brelta {

struct RiquadroPdf {
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdPrtPdf = nullptr;
    QLabel* lbPrtPdf = nullptr;
    QPushButton* cmdNoPrtAll = nullptr;
    QWidget* pctPDF = nullptr;        // shown only while the PDF printer is on
    QPushButton* cmdPathSave = nullptr;
    QLabel* lbPathSave = nullptr;
    QLineEdit* cartella = nullptr;    // hidden until the folder label is double-clicked
    QComboBox* cbPdfPrior = nullptr;
    QComboBox* cbTimeOut = nullptr;
    QComboBox* cbPdfLog = nullptr;
    QComboBox* cbPdfConn = nullptr;
};

// Builds the frame inside the dialog (not yet placed in a layout); the dialog filters the
// events of the folder label, the folder box and the lists. The folder box takes the name
// the dialog gives it.
RiquadroPdf CreaRiquadroPdf(QWidget* dialogo, const QString& nomeCasellaCartella);

} // namespace brelta
