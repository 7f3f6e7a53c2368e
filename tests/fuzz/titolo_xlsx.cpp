// The heading fill on any bytes: the defined name "Titolo" is looked up and its cells set;
// a workbook without a usable name, or not a workbook at all, is refused whole.
#include "exchange/xlsx/LetturaCartella.h"
#include "exchange/xlsx/ScritturaCartella.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brelta::xlsx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    static QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("titolo.xlsx"));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(dati), qint64(dimensione));
    f.close();
    const QList<QList<std::optional<QString>>> testi{
        {std::nullopt, QStringLiteral("GAF ALLIEVE"), QStringLiteral("2.4"), QStringLiteral("12/04/2026"),
         QStringLiteral("GINNASTICA <ESTENSE> & C.")},
        {std::nullopt, QStringLiteral("SOCIETA' \u00C8"), std::nullopt, QStringLiteral("'0034'"), std::nullopt}};
    // A workbook that reads before the fill reads after it too.
    const bool leggibile = LeggiXlsxFile(percorso).has_value();
    const EsitoScrittura esito = ScriviNomeDefinito(percorso, QStringLiteral("Titolo"), testi);
    if (!esito && esito.errore.isEmpty())
        std::abort();
    QString errore;
    if (esito && leggibile && !LeggiXlsxFile(percorso, &errore)) {
        std::fprintf(stderr, "illeggibile dopo la scrittura: %s\n", qPrintable(errore));
        std::abort();
    }
    return 0;
}
