#pragma once
// Makes this subsystem's forms and services reachable from the shell; main calls it once,
// before the main window is built.

namespace brelta {

void RegistraAnagrafiche();

} // namespace brelta
