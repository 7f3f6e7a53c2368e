#pragma once
// The folder layout of the active data location, and the orderly program end.
#include <QString>
#include <functional>

namespace brelta {

// The desktop's default printer, asked when the settings name no printer. It comes from the
// printers' module (loaded the first time it is asked), which the foundations do not reach:
// the shell installs the way to it before the start-up. Until then, or with {}, there is no
// default printer (""), as without the module.
void impostaStampantePredefinita(std::function<QString()> predefinita);

// Resolves the base folder and every data sub-folder from the settings file into Proc(),
// creates missing sub-folders, and ends the program when the data folder is missing. With no
// printer in the settings the printer is the system's default one; stampantePredefinita false
// leaves it empty, for a start-up that looks it up once its window shows (the lookup loads the
// system's print support).
void CaricaConfigurazione(bool stampantePredefinita = true);

// The first environment ([PATH], [PATH1] .. [PATH9]) whose base folder exists: 0..9, -1 for none.
// When one is found it becomes the active one ([BASE] POSIZ).
int CercaAmbienteValido();

// Where the zip program should be: the first archiver found on the search path, "" when none.
QString CercaProgrammaZip();

// Closes the database and every open file, writes the run record and ends the process.
[[noreturn]] void TerminaProgramma();

// The output kind from [STAMPA] TIPO: "P", "D" or "V" by its first character (exact case), else "V".
QString TipoStampaDa(const QString& valore);

// The number text of an environment: "" for 0, the digit for 1..9.
QString TestoAmbiente(int n);

} // namespace brelta
