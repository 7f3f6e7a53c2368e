// The legacy .xls reader on any bytes behind the compound-file signature: freexl runs in
// its child process, so a file it cannot take is a refusal with a reason.
#include "exchange/xlsx/LetturaCartella.h"

#include <cstdint>
#include <cstdlib>

using namespace brelta::xlsx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    static const QByteArray firma("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    if (!byte.startsWith(firma))
        byte.prepend(firma);
    QString errore;
    const auto letta = LeggiCartellaDati(byte, &errore);
    if (!letta && errore.isEmpty())
        std::abort();
    if (letta)
        for (const FoglioLetto& f : letta->fogli)
            for (const VoceCella& v : f.celle)
                if (v.cella.tipo == TipoCella::Data && v.cella.testo.size() < 10)
                    std::abort();
    return 0;
}
