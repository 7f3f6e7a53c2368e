// The shell's own seams, put back after each test of this binary.
#include "shell/moduli/AggioDB.h"
#include "shell/moduli/GesParGen.h"
#include "shell/moduli/GesAppl.h"
#include "shell/InfoAiuto.h"
#include "shell/Password.h"
#include "support/Ripristino.h"

namespace {

const bool registrato = brelta::test::registraRipristino([] {
    using namespace brelta;
    impostaProcessoAggiornatore({});
    impostaTempiAggioDB({});
    ripristinaAzioniInformazioni();
    impostaIterazioniPassword(0);
    GesParGen::impostaSceltaStampante({});
    GesParGen::impostaDriverPdf(nullptr);
    GesAppl::impostaVociMenu({});
});

} // namespace
