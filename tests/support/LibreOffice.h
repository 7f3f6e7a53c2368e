#pragma once
// LibreOffice headless as a real spreadsheet program in the tests: it reads the files the
// program writes and writes files the program reads.
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta::test {

// The column formats of a CSV import that read the first n columns as text ("1/2/2/2/..."),
// so that no value is reformatted by the reader's locale.
QString ColonneComeTesto(int colonne = 20);

// Converts the files in one LibreOffice run: each is read with the import filter options
// (--infilter, e.g. "CSV:59,34,1,1," + ColonneComeTesto()) and written to the output folder
// with the --convert-to text (e.g. "csv:Text - txt - csv (StarCalc):9,34,76,1"). False, with
// a failure recorded, when LibreOffice is missing or does not finish; the log goes to registro.
bool ConvertiConLibreOffice(const QStringList& file, const QString& filtroIngresso, const QString& conversione,
                            const QString& cartellaUscita, QString* registro = nullptr);

// Cells of a tab-separated UTF-8 text with double-quoted fields; trailing empty cells dropped.
QList<QStringList> LeggiTabellaTsv(const QString& testo);

} // namespace brelta::test
