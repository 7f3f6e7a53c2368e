#pragma once
// The program's way to the module brelta_stampanti (InterfacciaStampanti.h), loaded on first use.
// Without the module the program carries on with no platform printer: the lists are empty, there
// is no default printer, and printing on a queue says why. Only the program includes this file.
#include "foundations/ModuliDifferiti.h"
#include "stampanti/InterfacciaStampanti.h"

#include <QByteArray>

namespace brelta {

// The module the printers come from: tests name a missing one to see the program without it.
inline QByteArray& NomeModuloStampanti()
{
    static QByteArray nome("brelta_stampanti");
    return nome;
}

// The module's printers; nullptr when it cannot be loaded, errore then says why.
inline const InterfacciaStampanti* ModuloStampanti(QString* errore = nullptr)
{
    return InterfacciaModulo<InterfacciaStampanti>(NomeModuloStampanti().constData(), errore);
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
