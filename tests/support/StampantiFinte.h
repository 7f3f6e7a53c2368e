#pragma once
// A scripted printer list for the print tests: named queues that write <queue>.pdf into a
// folder, the desktop's default printer, and the queues printed on in order. Installed while
// it lives. For the test binaries that link the printing subsystem.
#include "printing/Stampanti.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

namespace brelta::test {

struct StampantiFinte : SistemaStampanti {
    QStringList code{QStringLiteral("Ufficio"), QStringLiteral("Laser Piano 2")};
    QString predefinitaDesktop = QStringLiteral("Ufficio");
    QString cartella;                  // where each queue writes <queue>.pdf
    mutable QStringList aperte;        // the queues printed on, in order

    StampantiFinte() { installaSistemaStampanti(this); }
    ~StampantiFinte() override { installaSistemaStampanti(nullptr); }
    QStringList nomi() const override { return code; }
    QString predefinita() const override { return predefinitaDesktop; }
    std::unique_ptr<QPrinter> apri(const QString& nome) const override
    {
        if (!code.contains(nome))
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(cartella + QLatin1Char('/') + nome + QStringLiteral(".pdf"));
        aperte << nome;
        return p;
    }
};

} // namespace brelta::test
