#include "printing/Stampanti.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace brelta {

namespace {

SistemaStampanti*& installato()
{
    static SistemaStampanti* s = nullptr;
    return s;
}

struct Corrente {
    bool letta = false;
    bool usata = false;
    QString nome;
};

Corrente& corrente()
{
    static Corrente c;
    return c;
}

} // namespace

bool StampantePdfVirtuale(const QString& nome)
{
    return nome.trimmed().compare(QLatin1String(kNomeStampantePdf), Qt::CaseInsensitive) == 0;
}

QStringList SistemaStampanti::nomi() const { return QPrinterInfo::availablePrinterNames(); }

QString SistemaStampanti::predefinita() const { return QPrinterInfo::defaultPrinterName(); }

std::unique_ptr<QPrinter> SistemaStampanti::apri(const QString& nome) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

SistemaStampanti& sistemaStampanti()
{
    static SistemaStampanti piattaforma;
    return installato() ? *installato() : piattaforma;
}

void installaSistemaStampanti(SistemaStampanti* sistema)
{
    installato() = sistema;
    corrente() = Corrente{};
}

QStringList ElencoStampanti()
{
    QStringList nomi{QString::fromLatin1(kNomeStampantePdf)};
    for (const QString& n : sistemaStampanti().nomi())
        if (!nomi.contains(n, Qt::CaseInsensitive))
            nomi << n;
    return nomi;
}

QString StampanteCorrente()
{
    Corrente& c = corrente();
    if (!c.letta) {
        c.letta = true;
        c.nome = sistemaStampanti().predefinita();
    }
    return c.nome;
}

void ImpostaStampante(const QString& nome)
{
    if (StampanteCorrente().toUpper() == nome.toUpper())
        return;
    for (const QString& n : ElencoStampanti())
        if (n.toUpper() == nome.toUpper()) {
            corrente().nome = n;
            corrente().usata = true;
            return;
        }
}

void RimettiStampante(const QString& nome)
{
    if (StampanteCorrente() != nome)
        corrente().nome = nome;
}

bool StampanteUsata() { return corrente().usata; }

QString NomeFileSicuro(const QString& nome)
{
    QString n = nome;
    for (QChar& c : n)
        if (c.unicode() < 32 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        n = QStringLiteral("_");
    return n;
}

} // namespace brelta
