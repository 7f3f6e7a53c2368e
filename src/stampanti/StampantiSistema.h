#pragma once
// The program's way to the module brelta_stampanti (InterfacciaStampanti.h), loaded on first use.
// Without the module the program carries on with no platform printer: the lists are empty, there
// is no default printer, and printing on a queue says why. Only the program includes this file.
#include "foundations/ModuliDifferiti.h"
#include "stampanti/InterfacciaStampanti.h"

namespace brelta {

inline constexpr const char* kModuloStampanti = "brelta_stampanti";

// The module's printers; nullptr when it cannot be loaded, errore then says why.
inline const InterfacciaStampanti* ModuloStampanti(QString* errore = nullptr)
{
    return InterfacciaModulo<InterfacciaStampanti>(kModuloStampanti, errore);
}

// The platform's print queues; none without the module.
inline QStringList NomiStampantiSistema()
{
    const InterfacciaStampanti* modulo = ModuloStampanti();
    return modulo ? modulo->nomi() : QStringList();
}

// The desktop's default printer; "" when there is none or no module.
inline QString StampantePredefinitaSistema()
{
    const InterfacciaStampanti* modulo = ModuloStampanti();
    return modulo ? modulo->predefinita() : QString();
}

} // namespace brelta
