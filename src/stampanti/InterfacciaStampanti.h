#pragma once
// The platform's printers, as the module brelta_stampanti gives them (src/stampanti/): the only
// part of the program that links Qt PrintSupport, loaded the first time a printer is needed.
// Shared by the program and the module, so it holds declarations only.
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace brelta {

// A printer opened on a print queue: the device the report engine paints on (a job starts at
// the painter's begin and is sent at its end) and what the print path reads and sets. The
// copies and the resolution (high, set when it is opened) stay inside the printer.
class StampanteAperta {
public:
    virtual ~StampanteAperta() = default;
    virtual QPagedPaintDevice& dispositivo() = 0;
    // The queue it prints on: after the print dialog, the one chosen there.
    virtual QString nome() const = 0;
    // The document's name as the queue lists it.
    virtual void impostaNomeDocumento(const QString& nome) = 0;
    // The pages chosen in the print dialog (1-based); false, and both 0, for every page.
    virtual bool intervalloPagine(int& da, int& a) const = 0;
    // The platform's print dialog on this printer, titled; true when the user confirms.
    virtual bool dialogoStampa(const QString& titolo, QWidget* padre) = 0;
};

class InterfacciaStampanti {
public:
    virtual ~InterfacciaStampanti() = default;
    virtual QStringList nomi() const = 0;          // the print queues, in the platform's order
    virtual QString predefinita() const = 0;       // the desktop's default queue, "" when none
    // A printer on the named queue; nullptr when no queue has that name.
    virtual std::unique_ptr<StampanteAperta> apri(const QString& nome) const = 0;
    // A printer on no queue of our choosing (the platform's default one, if any), for the
    // print dialog to choose on.
    virtual std::unique_ptr<StampanteAperta> apriNuova() const = 0;
};

} // namespace brelta
