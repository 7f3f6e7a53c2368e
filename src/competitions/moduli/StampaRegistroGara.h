#pragma once
// The register's print run on the printing subsystem: the preview and print dialogs it needs.
#include <QString>

namespace brelta {

// Sets the request (template and PDF name) and runs the print with the real preview and print
// dialog; a template that cannot be found is reported by the run itself.
void StampaRegistroGara(const QString& modello, const QString& nomePdf);

} // namespace brelta
