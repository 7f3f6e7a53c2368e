/*
 * Connects the printing subsystem to the rest of the program. RegistraStampa installs the progress
 * window for long prints and registers the frmPRT form under its name. It also gives the general
 * settings dialog a printer chooser that opens SelPrint beside its owner, and a PDF driver whose
 * every call goes to the shared GestorePdf() control.
 */
#include "printing/Registrazione.h"
#include "printing/GestorePdf.h"
#include "printing/moduli/FinestraAvanzamento.h"
#include "printing/moduli/SelPrint.h"
#include "printing/moduli/frmPRT.h"
#include "shell/moduli/GesParGen.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

namespace {

// The general settings dialog drives our PDF printer through the control shared with the
// print run.
class DriverGestorePdf : public DriverPdf {
public:
    // The result is whether GestorePdf reports itself ready after the open call, not a result of
    // the open call itself.
    bool apri() override
    {
        GestorePdf().ApriClsPdfCreator();
        return GestorePdf().PdfCreatorPronto();
    }
    QString cartellaAutomatica() const override { return GestorePdf().pClsPdfOPT().cartellaAutomatica; }
    int priorita() const override { return GestorePdf().pClsPdfOPT().priorita; }
    // Priority and the "a4" paper format are set before the options are applied and saved, so the
    // saved options hold both.
    void applicaOpzioni(int priorita) override
    {
        GestorePdf().pClsPdfOPT().priorita = priorita;
        GestorePdf().pClsPdfOPT().formatoCarta = QStringLiteral("a4");
        GestorePdf().ApplicaOpzioni();
        GestorePdf().SalvaOpzioni();
    }
    void chiudi() override { GestorePdf().ChiudiClsPdfCreator(); }
};

} // namespace

void RegistraStampa()
{
    InstallaFinestraAvanzamento();
    RegistraForm(QString::fromLatin1(NomiForm::frmPRT), [](QWidget* proprietario) { frmPRT::MostraNonModale(proprietario); });
    GesParGen::impostaSceltaStampante([](QWidget* proprietario, const QString& titolo, const QString&) {
        return SelPrint::ScegliAccanto(proprietario, titolo);
    });
    // Static, so the pointer handed to GesParGen stays valid for the whole run; calling
    // RegistraStampa again hands over the same object.
    static DriverGestorePdf driver;
    GesParGen::impostaDriverPdf(&driver);
}

} // namespace brelta
