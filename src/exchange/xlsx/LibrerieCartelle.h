#pragma once
// The libraries workbooks are read and written with (libzip, freexl, libxlsxwriter) are loaded
// the first time one is needed, not when the program starts (LibrerieDifferite.cpp). Every
// workbook operation asks first for the ones it needs: a library that cannot be loaded refuses
// that operation with its reason and leaves the program running.
#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace brelta::xlsx {

enum class LibreriaCartelle { Zip, Freexl, Xlsxwriter };

// Loads the libraries not loaded yet; true when all are there. Otherwise false, with
// "Libreria <nome> non disponibile: <motivo>" of the first one missing in errore.
bool LibrerieDisponibili(std::initializer_list<LibreriaCartelle> librerie, QString* errore = nullptr);

// Seam for the tests: the file the library is loaded from ("" for its own); the library is
// looked up again at the next request, so a file that does not load makes it missing.
void impostaFileLibreria(LibreriaCartelle libreria, const QByteArray& file);

} // namespace brelta::xlsx
