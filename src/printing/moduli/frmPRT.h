#pragma once
// The printer settings dialog frmPRT ("GESTIONE DELLE STAMPANTI"): the printer the print
// run switches to, the print type, the preview layout and zoom, the report engine, and our
// PDF printer with its folder and options. "&CONFERMA" checks every choice and only then
// stores them all (settings file and process-wide values); "&USCITA" stores nothing more.
// Modeless from the main menu, modal from the printing screens' "&STAMPANTE".
#include "shell/moduli/RiquadroPdf.h"
#include "foundations/Modulo.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace brelta {

class frmPRT : public Modulo {
    Q_OBJECT
public:
    explicit frmPRT(QWidget* parent = nullptr);

    // Where it opens, in twips; both 0: its usual placement.
    static void setPlTopForm(int twips);
    static void setPlLeftForm(int twips);
    // Modal, as the printing screens' "&STAMPANTE" opens it.
    static void Mostra(QWidget* proprietario);
    // Modeless, one window, as the main menu opens it.
    static void MostraNonModale(QWidget* proprietario);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastiPropri(QKeyEvent* evento);
    void scegliStampante();
    void modificaStampante();
    void generatorePdf();
    void nessunaStampantePdf();
    void scegliCartellaPdf();
    void digitaCartellaPdf();
    void cartellaDigitataLasciata();
    void conferma();

    QLineEdit* Text1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* cmbGesPrt_ = nullptr;
    QComboBox* cmbZoom_ = nullptr;
    QRadioButton* Option1_[8] = {};
    RiquadroPdf pdf_;
    bool cartellaInControllo_ = false;
};

} // namespace brelta
