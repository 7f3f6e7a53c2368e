// The module brelta_stampanti: the platform's printers through Qt PrintSupport.
#include "foundations/ModuliDifferiti.h"
#include "stampanti/InterfacciaStampanti.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

using namespace brelta;

class StampanteQt final : public StampanteAperta {
public:
    StampanteQt() = default;
    // A printer opened on a named queue is built at high resolution, so the report engine paints
    // at the printer's full resolution.
    explicit StampanteQt(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {}

    QPagedPaintDevice& dispositivo() override { return printer_; }
    QString nome() const override { return printer_.printerName(); }
    void impostaNomeDocumento(const QString& nome) override { printer_.setDocName(nome); }
    bool intervalloPagine(int& da, int& a) const override
    {
        // Only an explicit page range counts. Every other print range, such as all pages, gives
        // false with both ends set to 0.
        const bool scelte = printer_.printRange() == QPrinter::PageRange;
        da = scelte ? printer_.fromPage() : 0;
        a = scelte ? printer_.toPage() : 0;
        return scelte;
    }
    bool dialogoStampa(const QString& titolo, QWidget* padre) override
    {
        // The dialog edits printer_ itself, so the queue and page range chosen there stay in the
        // printer, where nome() and intervalloPagine later read them.
        QPrintDialog dialogo(&printer_, padre);
        dialogo.setWindowTitle(titolo);
        return dialogo.exec() == QDialog::Accepted;
    }

private:
    QPrinter printer_;
};

class StampantiQt final : public InterfacciaStampanti {
public:
    QStringList nomi() const override { return QPrinterInfo::availablePrinterNames(); }
    QString predefinita() const override { return QPrinterInfo::defaultPrinterName(); }
    std::unique_ptr<StampanteAperta> apri(const QString& nome) const override
    {
        // QPrinterInfo gives a null info for a name that is not among the queues, and that null
        // becomes the nullptr the interface promises.
        const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
        if (info.isNull())
            return nullptr;
        return std::make_unique<StampanteQt>(info);
    }
    std::unique_ptr<StampanteAperta> apriNuova() const override { return std::make_unique<StampanteQt>(); }
};

} // namespace

extern "C" BRELTA_ENTRATA_MODULO const void* brelta_interfaccia()
{
    // The function-local static is built on the first call and then lives on. It is cast to the
    // interface type before becoming const void*, so the loader gets the address of the base the
    // program expects.
    static const StampantiQt stampanti;
    return static_cast<const InterfacciaStampanti*>(&stampanti);
}
