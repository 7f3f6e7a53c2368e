// A module as the program's own are made: one exported entry point returning its interface.
#include "foundations/ModuliDifferiti.h"
#include "moduli/ModuloProva.h"

namespace {
class Risposta final : public ModuloProva {
public:
    int risposta() const override { return 42; }
};
} // namespace

extern "C" BRELTA_ENTRATA_MODULO const void* brelta_interfaccia()
{
    static const Risposta r;
    return static_cast<const ModuloProva*>(&r);
}
