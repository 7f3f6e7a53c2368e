#pragma once
// LibreOffice headless (libreoffice-calc-nogui) as a test peer: converts files in one run,
// with a profile of its own in a temporary folder.
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta::test {

struct ConversioneLibreOffice {
    bool ok = false;        // the run ended in time with exit code 0
    QString registro;       // what it printed
};

// The path of soffice, "" when LibreOffice is not installed.
QString ProgrammaLibreOffice();

// Runs "soffice --headless --convert-to formato --outdir cartellaUscita file..." (with the
// optional input filter) and waits for it, at most three minutes.
ConversioneLibreOffice ConvertiConLibreOffice(const QStringList& file, const QString& formato,
                                              const QString& cartellaUscita, const QString& filtroIngresso = {});

// The column formats of a CSV import that read the first n columns as text ("1/2/2/2/..."),
// so that no value is reformatted by the reader's locale.
QString ColonneComeTesto(int colonne = 20);

// Cells of a tab-separated UTF-8 text with double-quoted fields (LibreOffice's "csv" output
// with the tab separator); trailing empty cells dropped.
QList<QStringList> LeggiTabellaTsv(const QString& testo);

} // namespace brelta::test
