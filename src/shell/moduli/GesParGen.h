#pragma once
// The general settings dialog GesParGen: the print password (changed only through GesPwdPrt),
// the PDF printer with its options and the folder of the PDF files, the outgoing mail account
// and the zip program. "&CONFERMA" checks, updates the process-wide values and writes the
// settings file in one go; "&USCITA" writes nothing.
#include "shell/moduli/RiquadroPdf.h"
#include "foundations/Modulo.h"
#include <QStringList>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brelta {

// Chooses a printer: its name, "" when cancelled.
using SceltaStampante = std::function<QString(QWidget* proprietario, const QString& titolo, const QString& attuale)>;
// The PDF printer first, then the printers of the system.
QStringList StampantiDisponibili();
// The chooser used until the printing subsystem gives its own: an input box listing the
// printers, through the message seam.
QString SceltaStampantePredefinita(QWidget* proprietario, const QString& titolo, const QString& attuale);

// The PDF printer's own options, as the dialog uses them.
class DriverPdf {
public:
    virtual ~DriverPdf() = default;
    // Starts the printer; true when it is ready. A failure is reported by the driver itself,
    // which then clears StampantePdf and PdfAbilitato for the rest of the run.
    virtual bool apri() { return true; }
    virtual QString cartellaAutomatica() const { return {}; }  // its auto-save folder
    virtual int priorita() const;                              // its process priority, 0..3
    // Sets the priority, the paper format "a4" and the fixed option switches, and saves them.
    virtual void applicaOpzioni(int priorita) {}
    virtual void chiudi() {}
};

class GesParGen : public Modulo {
    Q_OBJECT
public:
    explicit GesParGen(QWidget* parent = nullptr);

    // The printer chooser of "&Generatore PDF"; an empty function puts the default back.
    static void impostaSceltaStampante(SceltaStampante scelta);
    // The PDF printer driver (not owned); nullptr puts the default back.
    static void impostaDriverPdf(DriverPdf* driver);

    QLineEdit* txt(int i) const { return txt_[i]; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void modificaPassword();
    void generatorePdf();
    void nessunaStampantePdf();
    void scegliCartellaPdf();
    void digitaCartellaPdf();
    void cartellaDigitataLasciata();
    void scegliZip();
    void conferma();
    void mostraPannelloPdf(bool visibile);
    void mascheraPasswordStampa();
    void commutaPasswordMail();
    bool tastiPropri(QKeyEvent* evento);

    QLineEdit* txt_[7] = {};
    RiquadroPdf pdf_;
    QLabel* lbPathZip_ = nullptr;
    QPushButton* cmdPathZip_ = nullptr;
    QString passwordStampa_;          // stored form: "" none, else its hash
    bool passwordMailDigitata_ = true; // the mail password box holds what the user typed
    bool cartellaInControllo_ = false;
};

} // namespace brelta
