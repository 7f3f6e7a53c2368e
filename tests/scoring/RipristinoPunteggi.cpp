// The entry points that the score tests register (the work-table and ranking builds, the
// forms), put back after each test of this binary.
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Ripristino.h"

namespace {

const bool registrato = brelta::test::registraRipristino([] {
    brelta::AzzeraTabellaPunteggi();
    brelta::AzzeraRegistroForm();
});

} // namespace
