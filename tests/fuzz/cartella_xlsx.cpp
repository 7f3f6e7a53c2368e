// The .xlsx reader and the error-cell writer on any bytes: a workbook that reads is given
// an error text in its first sheet, which must then read back as written; anything else is
// refused with a reason, never a crash.
#include "exchange/xlsx/LetturaCartella.h"
#include "exchange/xlsx/ScritturaCartella.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace brelta::xlsx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    static QTemporaryDir cartella;
    const QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    QString errore;
    const auto letta = LeggiXlsx(byte, &errore);
    if (!letta) {
        if (errore.isEmpty())
            std::abort();
        return 0;
    }
    if (letta->fogli.isEmpty())
        return 0;
    const QString percorso = cartella.filePath(QStringLiteral("prova.xlsx"));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(byte) != byte.size())
        return 0;
    f.close();
    const QString foglio = letta->fogli.first().nome;
    const QString testo = QStringLiteral("CATEGORIA ERRATA - ");
    if (ScriviTestiFoglio(percorso, foglio, {{Cella{6, 6}, testo}, {Cella{1, 1}, QString()}})) {
        const auto riletta = LeggiXlsxFile(percorso, &errore);
        if (!riletta || riletta->fogli.isEmpty())
            std::abort();
        const FoglioLetto* f2 = riletta->foglio(foglio);
        if (f2 && f2->cella(6, 6).testo != testo)
            std::abort();
    }
    return 0;
}
