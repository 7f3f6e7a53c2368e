#pragma once
// The start-up steps that come before the main window: settings file, general settings,
// folder layout and the database.
#include "shell/Parametri.h"

#include <QString>
#include <QStringList>

namespace brelta {

// Program folder and settings file: the file is created with its [LOCALE] section when missing.
void PreparaFileImpostazioni(const QString& cartellaProgramma);

// Settings, folder layout (ends the program when the data folder is missing) and database.
// Returns the items of the "&Varie" menu.
MenuVarie AvviaFondamenta(const QStringList& argomenti);

// The main window's caption.
QString TitoloPrincipale();

} // namespace brelta
