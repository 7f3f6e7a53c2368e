#pragma once
// Makes the rankings' forms and services reachable from the shell; main calls it once,
// before the main window is built.

namespace brelta {

void RegistraClassifiche();

} // namespace brelta
