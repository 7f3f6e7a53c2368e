#pragma once
// The ";"-separated text exports of what a screen shows: a grid, the records behind a data
// grid, and a regional ranking grid under its heading lines. The files are Windows-1252 with
// CR LF after every line, the last one included; every value is followed by ";". They are
// written for the user's spreadsheet program, which they are opened with afterwards; the
// program never reads them back.
//
// A value holding ";", a double quote, CR or LF is written between double quotes with its
// inner double quotes doubled, so that a reader never shifts the columns of its line; every
// other value is written as it stands.
//
// A file is written whole or not at all: the lines go to a temporary file in the target's
// folder, which then takes the target's name. A failure shows the file-error box of its
// number and the file is not opened; an existing file of that name is then left as it was.
#include <QString>
#include <QStringList>

namespace brelta {

class EsecutoreQuery;
class Griglia;

// The values of the regional ranking's heading lines: those of the active competition and of
// the loaded programme, and the specialty's name for a specialty ranking.
struct IntestazioneRegionale {
    QString ProCodice;              // code of the loaded programme (first part of the file name)
    qint32 BasAnno = 0;             // season year
    QString ProDescrizione;         // programme name as the active competition carries it
    double BasData1 = 0;            // first day (day serial)
    double BasData2 = 0;            // last day (day serial)
    int NumSpecialita = 0;          // specialties of the loaded programme
    QString DescrizioneSpecialita;  // name of the specialty of a specialty ranking
};

// The text shown when there is nothing to export.
inline const QString TestoNessunDato = QStringLiteral("NESSUN DATO DA ESPORTARE");

// One value as it goes into a line (without its separator): between double quotes, inner
// double quotes doubled, when it holds the separator, a double quote, CR or LF; otherwise
// unchanged.
QString ValoreCsv(const QString& valore, QChar separatore = QLatin1Char(';'));

// The lines of a grid: every row from row 0 (fixed rows included); in each row the cells of
// the columns wider than 1 twip, each without CR and LF, trimmed, as ValoreCsv, then ";".
QStringList RigheGrigliaCsv(const Griglia& griglia);

// Writes the lines (Windows-1252, CR LF after each) to the path, whole or not at all.
// 0 when written, else the file-error number (70: the file is in use). Shows nothing.
int ScriviFileCsv(const QString& percorso, const QStringList& righe);

// ScriviFileCsv with the boxes: a file in use asks "EXCEL IN ESECUZIONE" (Retry, Cancel),
// any other failure shows its file-error box (Retry where the box offers it). True when the
// file was written.
bool ScriviEsportazioneCsv(const QString& percorso, const QStringList& righe);

// Exports the visible cells of a grid to "Grd_" + name + ".csv" in Proc().CartellaTemp and
// opens the file with its associated program. A grid of two rows whose cell (1, 0) is empty
// shows TestoNessunDato and writes nothing. The grid's current cell ends on its last cell.
// Returns the path written, "" when nothing was written.
QString EsportaGrigliaCsv(Griglia& griglia, const QString& nome);

// Exports the records of a query runner (the one that feeds a data grid) to name + ".csv" in
// Proc().CartellaTemp: a line of the field names, then one line per record; a text field as
// TestoCampo with an empty default (one blank for Null or blank), any other field as NumeroDa
// of kind 0 written as text (decimal comma; Null and non-numbers 0). A blank name becomes
// the runner's object name, in the caller's variable too. An empty result writes nothing
// (TestoNessunDato only with avvisaSeVuoto). The file is opened only with apriDopo. The
// recordset ends past its last record. Returns the path written, "" when nothing was written.
QString EsportaRecordsetCsv(EsecutoreQuery& dati, QString& nome, bool avvisaSeVuoto, bool apriDopo);
QString EsportaRecordsetCsv(EsecutoreQuery& dati, const QString& nome, bool avvisaSeVuoto, bool apriDopo);

// Exports a regional ranking grid under three heading lines to ProCodice + "_Reg_" + category
// + ".csv" (specialty empty: the general ranking) or ProCodice + "_RegSpe_" + category + "_" +
// specialty + ".csv", in Proc().CartellaPdf when Proc().NomeStampante equals
// Proc().StampantePdf, else in Proc().CartellaTemp; then opens it with its associated program.
// The same empty-grid rule as EsportaGrigliaCsv. Returns the path written, "" when none.
QString EsportaClassificaRegionale(Griglia& griglia, const QString& categoria, const QString& specialita,
                                   const IntestazioneRegionale& intestazione);
// The same with the heading of the active competition and the loaded programme; the specialty
// is its code (empty for the general ranking).
QString EsportaClassificaRegionale(Griglia& griglia, const QString& categoria, const QString& specialita);
// The heading values of the active competition, the loaded programme and a specialty code.
IntestazioneRegionale IntestazioneRegionaleAttiva(const QString& specialita);

} // namespace brelta
