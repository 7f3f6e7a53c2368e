#pragma once
// Parts of the program that bring heavy libraries with them (Qt Network, Qt PrintSupport) are
// built as modules of our own, loaded the first time they are needed, so that the program starts
// without those libraries. A module links only Qt and exports one entry point,
// brelta_interfaccia (marked BRELTA_ENTRATA_MODULO), which returns its interface: an abstract
// class declared in a header the program and the module share. The module never links the
// program's own libraries.
#include <QByteArray>
#include <QString>

// The one exported symbol of a module:
//   extern "C" BRELTA_ENTRATA_MODULO const void* brelta_interfaccia();
#define BRELTA_ENTRATA_MODULO __attribute__((visibility("default")))

namespace brelta {

// The interface of the module `modulo` (the file "<modulo>.so"), looked for beside the program's
// executable, then in the build's program folder; loaded once and kept until the process ends.
// nullptr when the module cannot be loaded: errore, when given, then says why in Italian.
const void* InterfacciaModulo(const char* modulo, QString* errore = nullptr);

// Tests: wherever `modulo` is asked for, `sostituto` is loaded instead (a missing one shows the
// program without the module); "" gives the module back.
void impostaSostitutoModulo(const char* modulo, const QByteArray& sostituto);

template <typename Interfaccia>
const Interfaccia* InterfacciaModulo(const char* modulo, QString* errore = nullptr)
{
    return static_cast<const Interfaccia*>(InterfacciaModulo(modulo, errore));
}

} // namespace brelta
