#pragma once
// A scripted printer list for the print tests: named queues that write <queue>.pdf into a
// folder, the desktop's default printer, and the queues printed on in order. Installed while
// it lives. For the test binaries that link the printing subsystem.
#include "printing/Stampanti.h"
#include "stampanti/StampantiSistema.h"

#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <memory>

namespace brelta::test {

// A queue that writes its jobs as a PDF file; the print dialog is the tests' own seam.
class StampanteFinta final : public StampanteAperta {
public:
    StampanteFinta(const QString& coda, const QString& file) : coda_(coda), writer_(file) { writer_.setResolution(1200); }
    QPagedPaintDevice& dispositivo() override { return writer_; }
    QString nome() const override { return coda_; }
    void impostaNomeDocumento(const QString& nome) override { writer_.setTitle(nome); }
    bool intervalloPagine(int& da, int& a) const override
    {
        da = a = 0;
        return false;
    }
    bool dialogoStampa(const QString&, QWidget*) override { return false; }

private:
    QString coda_;
    QPdfWriter writer_;
};

struct StampantiFinte : SistemaStampanti {
    QStringList code{QStringLiteral("Ufficio"), QStringLiteral("Laser Piano 2")};
    QString predefinitaDesktop = QStringLiteral("Ufficio");
    QString cartella;                  // where each queue writes <queue>.pdf
    mutable QStringList aperte;        // the queues printed on, in order

    StampantiFinte() { installaSistemaStampanti(this); }
    ~StampantiFinte() override { installaSistemaStampanti(nullptr); }
    QStringList nomi() const override { return code; }
    QString predefinita() const override { return predefinitaDesktop; }
    std::unique_ptr<StampanteAperta> apri(const QString& nome) const override
    {
        if (!code.contains(nome))
            return nullptr;
        aperte << nome;
        return std::make_unique<StampanteFinta>(nome, cartella + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
    }
    std::unique_ptr<StampanteAperta> apriNuova() const override
    {
        return std::make_unique<StampanteFinta>(QString(), cartella + QStringLiteral("/Nuova.pdf"));
    }
    QString errore() const override { return QString(); }
};

// While it lives the printers come from a module that does not exist, as in an install that lacks
// brelta_stampanti: no platform printer, the PDF printer alone. The platform's list is installed.
struct ModuloStampantiAssente {
    ModuloStampantiAssente()
    {
        impostaSostitutoModulo(kModuloStampanti, "brelta_stampanti_assente");
        installaSistemaStampanti(nullptr);
    }
    ~ModuloStampantiAssente()
    {
        impostaSostitutoModulo(kModuloStampanti, QByteArray());
        installaSistemaStampanti(nullptr);
    }
};

} // namespace brelta::test
