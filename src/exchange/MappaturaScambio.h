#pragma once
// The column mapping of the table exchange, as pure functions: the offered tables (a closed
// list), the field names as the screen shows them, the possible fields of a table, the
// editing of the mapping list and the column list of a run.
//
// A field is shown without its three-letter prefix ("CatDescrizione" as "Descrizione"); the
// athletes' card and name as "Tessera" and "Cognome". A run finds a shown name's field again
// as the table's first three letters followed by the name ("Tessera" and "Cognome" standing
// for "Codice" and "Descrizione").
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta {

// The mapping row of a column that is not exchanged (with its leading blank).
inline const QString NonGestire = QStringLiteral(" - non gestire -");
inline const QString CampoTessera = QStringLiteral("Tessera");
inline const QString CampoCognome = QStringLiteral("Cognome");
inline const QString ModelloAtleti = QStringLiteral("Atleta_");

// The table list of the screen, in order: an empty item, "Atleta_" + suffisso, "Categoria",
// "Giudice", "Livello", "Societa", "Specialita".
QStringList TabelleOfferte(const QString& suffisso);
// The table's own spelling when the name is one of the offered tables with this suffix
// (letter case aside); "" for any other name: no other table is opened or written.
QString TabellaOfferta(const QString& nome, const QString& suffisso);
// Whether the offered table is the athletes' one.
bool TabellaAtleti(const QString& tabella);

// A field as shown: "Tessera" for AtlCodice, "Cognome" for AtlDescrizione, otherwise the
// name without its first three characters.
QString CampoMostrato(const QString& campo);
// The field name a shown name stands for in the table: prefix + the name, "Tessera" and
// "Cognome" giving "Codice" and "Descrizione".
QString CampoDaMostrato(const QString& tabella, const QString& mostrato);

// The possible fields of a table (its field names in table order) for the mode ("I" import,
// anything else export): on import a numbered first field (primoNumerato) is left out; every
// list ends with NonGestire.
QStringList CampiPossibili(const QStringList& campi, bool primoNumerato, const QString& modo);

// ---- The mapping list: the rows of the grid below its header, never fewer than one ----
// A cleared list is one blank row.
QStringList MappaturaVuota();
// Appends the field unless a row holds exactly that text (NonGestire is appended anyway);
// then a blank first row (the row of a cleared list) is removed.
void AggiungiCampo(QStringList& mappatura, const QString& campo);
// The fields of ">>": every possible field but the closing NonGestire, in order.
void AggiungiTuttiICampi(QStringList& mappatura, const QStringList& possibili);
// Takes a row out (a right-button drag begins); the list keeps one blank row when emptied.
// Returns the row's text ("" for a row out of range, which changes nothing).
QString TogliCampo(QStringList& mappatura, int riga);
// Puts a text back at a row (a drop): the rows from there move down; a row past the end
// appends, a row before the first puts it first. A list that is only the blank row of an
// emptied list takes the text in its place.
void InserisciCampo(QStringList& mappatura, int riga, const QString& testo);
// The Delete key: removes the row; the only row leaves one blank row.
void EliminaCampo(QStringList& mappatura, int riga);
// Whether the list carries a column: its first row, trimmed, is not empty.
bool MappaturaCompleta(const QStringList& mappatura);

// The column list of a run: for each mapping row the index of the table field it carries, or
// -1 for an unmanaged column and for a row that names no field (the column keeps its place:
// empty on export, not stored on import).
QList<int> ColonneScambio(const QStringList& mappatura, const QString& tabella, const QStringList& campi);

} // namespace brelta
