#pragma once
// Qt's own texts (the buttons of the colour chooser, the file chooser and the standard
// buttons) in Italian: the program's screens and messages are Italian, and so must be the
// dialogs that Qt builds. The translations come from the system's Qt translations folder
// (Debian package qt6-translations-l10n).
#include <QString>

namespace brelta {

// Installs Qt's Italian translations in the running application, once; true when loaded.
bool InstallaTraduzioniQt();
// The folder they are read from.
QString CartellaTraduzioniQt();

} // namespace brelta
