#pragma once
// The progress window of a long print: shown from the tenth page on, with the page being
// printed and a cancel button that stops the print with nothing written.
namespace brelta {

// Installs it as the report engine's print progress.
void InstallaFinestraAvanzamento();

} // namespace brelta
