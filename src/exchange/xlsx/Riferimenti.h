#pragma once
// Cell references of a workbook: "B12" for row 12, column 2 (rows and columns count from
// 1), and the area a defined name stands for ("'MODULO INDIVIDUALI'!$A$1:$E$2").
#include <QString>
#include <optional>

namespace brelta::xlsx {

inline constexpr int MaxRighe = 1048576;
inline constexpr int MaxColonne = 16384;

struct Cella {
    int riga = 0;
    int colonna = 0;
    friend bool operator==(const Cella&, const Cella&) = default;
    friend auto operator<=>(const Cella& a, const Cella& b)
    {
        return a.riga != b.riga ? a.riga <=> b.riga : a.colonna <=> b.colonna;
    }
};

// "A" for 1, "Z" for 26, "AA" for 27; "" outside 1..MaxColonne.
QString LettereColonna(int colonna);
// "B12"; "" for a cell outside the sheet.
QString RiferimentoCella(const Cella& c);
// The cell of "B12" or "$B$12" (letters in either case); nothing for anything else.
std::optional<Cella> LeggiRiferimentoCella(QStringView testo);
// The column of the letters leading a reference ("B12" gives 2), 0 when there are none.
int ColonnaDi(QStringView riferimento);

struct Area {
    QString foglio;     // the sheet's name, unquoted
    Cella inizio;       // top-left
    Cella fine;         // bottom-right
    int righe() const { return fine.riga - inizio.riga + 1; }
    int colonne() const { return fine.colonna - inizio.colonna + 1; }
};

// The one area a defined name's text stands for: a sheet (quoted when it must be, with ''
// for an apostrophe), "!" and a cell or a range of cells. Nothing for a name standing for
// something else (a constant, a formula, several areas, a deleted sheet "#REF!").
std::optional<Area> LeggiArea(QStringView testo);

} // namespace brelta::xlsx
