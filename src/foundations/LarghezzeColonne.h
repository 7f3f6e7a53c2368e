#pragma once
// The column widths that the user set on a grid, kept per grid in the table wLayOutCol:
// one row per grid name (field Griglia), then Col00, Col01, ... one whole number per grid
// column (twips), Null when never stored. The table may hold fewer than a hundred Col fields:
// nothing goes past its last one.
//
// The column list maps grid columns to fields: the two-digit pair at position i names the
// Col field of grid column i ("0305": column 0 <-> Col03, column 1 <-> Col05). A blank list
// stands for "00".."99" joined, and is handed back filled in.
//
// Both routines ignore every failure (missing table, failed query, missing field): the
// widths and the stored row stay as they were, and no message is shown.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace brelta {

class Griglia;

// Applies the stored widths (at least 80 twips; a Null field leaves its column alone).
// With conteggio 0 it handles as many columns as the list names, and gives back that count;
// below 99 it handles columns 0..conteggio, from 99 on every column of the grid.
void CaricaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int& conteggio,
                            QSqlDatabase db);
void CaricaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int& conteggio);

// Stores the current widths (at least 80 twips; a hidden column of width 0 keeps what its
// field held), adding the grid's row when it has none. conteggio above 0 handles columns
// 0..conteggio, otherwise every column of the grid.
void SalvaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int conteggio,
                           QSqlDatabase db);
void SalvaLarghezzeColonne(Griglia& griglia, const QString& nome, QString& elencoColonne, int conteggio);

// The database that the routines without one use: the shared connection unless another
// provider is installed (an empty function puts the default back).
void impostaDatabaseLarghezze(std::function<QSqlDatabase()> fornitore);
QSqlDatabase databaseLarghezze();

} // namespace brelta
