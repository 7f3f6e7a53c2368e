/*
 * Holds the PDF-printer test, its refusal message and the option lists of the settings dialogs;
 * each list's order matches the stored numbers.
 */
#include "shell/ParametriPdf.h"

namespace brelta {

bool StampanteGeneraPdf(const QString& nome)
{
    // Example: " PDFCreator 2" gives "PDFCREATOR" and passes.
    return nome.trimmed().left(10).toUpper() == QLatin1String("PDFCREATOR");
}

QString TestoStampantePdfNonValida()
{
    return QStringLiteral("LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO\nPDFCreator");
}

QStringList VociPriorita()
{
    return {QStringLiteral("bassa"), QStringLiteral("media"), QStringLiteral("alta"), QStringLiteral("real time")};
}

QStringList VociTimeout()
{
    return {QStringLiteral(" 5 sec."), QStringLiteral("10 sec."), QStringLiteral("15 sec."), QStringLiteral("20 sec.")};
}

QStringList VociSiNo() { return {QStringLiteral("NO"), QStringLiteral("SI")}; }

} // namespace brelta
