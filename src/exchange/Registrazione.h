#pragma once
// Makes the exchange with the clubs (mail, registration workbooks, text files) reachable
// from the shell; main calls it once, before the main window is built.

namespace brelta {

void RegistraScambio();

} // namespace brelta
