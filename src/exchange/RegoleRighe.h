#pragma once
// The rules by which a row of a returned registration workbook is read and checked, with no
// database and no workbook: the sheet name pattern, the header row, the cell forms, the
// birth date, the START and BABY categories, the category position, the age against the
// category, and the counting of teams.
#include "foundations/Archivi.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace brelta {

// A column layout of the returned workbooks (table xImpIscrizioni): column numbers from 1,
// 0 when the layout has no such column.
struct ParametroImportazione {
    QString IxCodice = QStringLiteral("INDIVIDUALE");
    QString IxFoglio = QStringLiteral("MODULO INDIVIDUALI");
    int IxPrimaRiga = 5;
    int IxColErr = 6;
    int IxSquadra = 1;
    int IxTessera = 2;
    int IxSocieta = 0;
    int IxNome = 3;
    int IxCategoria = 4;
    int IxDataNasc = 5;
    int IxLivello = 0;
};

// The sheet name a layout asks for: every "*" a blank, then trimmed ("*" alone gives "",
// which names no sheet).
QString ModelloFoglio(const QString& ixFoglio);

// The row before the first data row: the first row 1..primaRiga whose card cell, upper-cased,
// contains "TESSERA"; primaRiga - 1 when none does.
int RigaPrimaDeiDati(const std::function<QString(int riga)>& cellaTessera, int primaRiga);

// The empty names met in a row end the data at this count.
inline constexpr int NomiVuotiFineDati = 3;

// The cell forms.
QString NomeDaCella(const QString& cella);                 // trimmed, upper-cased
QString SquadraDaCella(const QString& cella, bool colonna); // " " without a column; blank gives "A"
QString TesseraDaCella(const QString& cella);               // see the rules in the .cpp
QString CategoriaDaCella(const QString& cella);             // trimmed, upper-cased

// The birth date of a row: the text read as a date (a two-digit year expanded as the athletes
// screen does), plausible when its year plus 3 is less than the current year; nothing
// otherwise (the row's date is wrong).
std::optional<QDate> DataNascitaDaTesto(const QString& testo, int annoCorrente);

// The seven category codes of "BABY" rows.
bool CategoriaBaby(const QString& categoria);
// The age code of a START row: "0".."9", then "A" for 10, "B" for 11 ...
QString CodiceEta(int eta);
// The category of a START row before the grouping: level text, category and age code (none
// for the category "S" or a wrong date).
QString CategoriaStart(const QString& livello, const QString& categoria, std::optional<int> eta);

// The position 1..categories of the programme's category of exactly that code, 0 when none.
int PosizioneCategoria(const RecordParametriProgramma& p, const QString& categoria);

// The age against the category at position p (1-based).
enum class EsitoEta {
    Buona,                  // within the category
    OltreMassima,           // "ETA' OLTRE LA CATEGORIA"
    TroppoGiovane,          // the first category, too young for it
    PiuGiovaneInferiore,    // too young for the category below too
    Superiore,              // old enough for the category below: the operator confirms
};
EsitoEta DecisioneEta(int eta, int p, const RecordParametriProgramma& programma);

// The counting of the team of consecutive rows with the same team letter and category.
struct StatoSquadra {
    QString squadra;        // "" before the first row
    QString categoria;
    QString nome;
    int conta = 0;
};
enum class EsitoSquadra { Ok, Meno, Oltre };
// One row: a change of team or category first checks the previous team against the minimum
// (Meno: the state is left as it was); then the row counts, and past the maximum (only when
// the programme sets one, and the layout has a team column) the team is Oltre.
EsitoSquadra ContaSquadra(StatoSquadra& stato, const QString& squadra, const QString& categoria, const QString& nome,
                          int minimo, int massimo, bool colonnaSquadra);
// The last team of the sheet against the minimum.
bool UltimaSquadraSottoMinimo(const StatoSquadra& stato, int minimo);

} // namespace brelta
