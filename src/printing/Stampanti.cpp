/*
 * Keeps the program's printer list and its current printer. sistemaStampanti() returns an
 * installed replacement, or else a static platform object that forwards to the printers module.
 * ElencoStampanti() puts the PDF printer first and adds each platform queue not already listed,
 * ignoring case. The current printer lives in one static record, read lazily from the platform
 * default; installing a replacement resets that record.
 */
#include "printing/Stampanti.h"

#include "stampanti/StampantiSistema.h"

namespace brelta {

namespace {

SistemaStampanti*& installato()
{
    static SistemaStampanti* s = nullptr;
    return s;
}

// letta marks the default as already read; usata is set only by a switch in ImpostaStampante that
// finds the name.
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

QStringList SistemaStampanti::nomi() const { return NomiStampantiSistema(); }

QString SistemaStampanti::predefinita() const { return StampantePredefinitaSistema(); }

std::unique_ptr<StampanteAperta> SistemaStampanti::apri(const QString& nome) const
{
    // Without the printers module there is no printer, so callers report
    // TestoStampanteNonDisponibile.
    const InterfacciaStampanti* modulo = ModuloStampanti();
    return modulo ? modulo->apri(nome) : nullptr;
}

std::unique_ptr<StampanteAperta> SistemaStampanti::apriNuova() const
{
    const InterfacciaStampanti* modulo = ModuloStampanti();
    return modulo ? modulo->apriNuova() : nullptr;
}

QString SistemaStampanti::errore() const
{
    QString errore;
    // The reason arrives only through ModuloStampanti's out parameter; "" when the module is
    // reachable.
    ModuloStampanti(&errore);
    return errore;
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
    // Example: platform queues "pdfcreator" and "HP" give "PDFCreator", "HP".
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
    // A name that already matches returns early and leaves usata as it was. A name found in the
    // list is stored with the list's spelling.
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
    // Case-sensitive, so a restore brings back the exact spelling, or "" for no printer.
    if (StampanteCorrente() != nome)
        corrente().nome = nome;
}

QString TestoStampanteNonDisponibile(const QString& nome)
{
    const QString perche = sistemaStampanti().errore();
    return QStringLiteral("STAMPANTE NON DISPONIBILE\n") + nome
           + (perche.isEmpty() ? QString() : QStringLiteral("\nLe stampanti del sistema non sono utilizzabili.\n") + perche);
}

bool StampanteUsata() { return corrente().usata; }

QString NomeFileSicuro(const QString& nome)
{
    QString n = nome;
    // Example: "A/B:C" becomes "A_B_C"; characters below 32 are replaced the same way.
    for (QChar& c : n)
        if (c.unicode() < 32 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (n == QLatin1String(".") || n == QLatin1String(".."))
        n = QStringLiteral("_");
    return n;
}

} // namespace brelta
