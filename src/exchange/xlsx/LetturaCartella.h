#pragma once
// Reading a workbook: its sheets in order and the typed value of every cell, from an .xlsx
// (parsed from its XML, never run: formulas give their stored result, macros and external
// links are ignored) or a legacy .xls (through freexl, in a child process so that a file
// that breaks the library is a refused file). The format is told by the first bytes, not
// by the name.
#include "exchange/xlsx/Riferimenti.h"
#include "foundations/Valori.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace brelta::xlsx {

enum class TipoCella { Vuota, Testo, Numero, Data, Booleano, Errore };

struct CellaLetta {
    TipoCella tipo = TipoCella::Vuota;
    // What the import reads: the text as written; numbers with the decimal comma and up to
    // 15 significant digits; dates "dd/mm/yyyy" (with " hh:mm:ss" when they carry a time);
    // booleans "True" or "False"; errors as the sheet shows them ("#N/D", "#VALUE!").
    QString testo;
    // Numbers; dates as day serials (days since 30/12/1899); booleans -1 or 0.
    double numero = 0;

    // The cell as a field value: empty is null, a date a date, a number a double.
    ValoreCampo valore() const;
};

struct VoceCella {
    quint64 chiave = 0;     // row and column, in that order
    CellaLetta cella;
    int riga() const { return int(chiave >> 16); }
    int colonna() const { return int(chiave & 0xFFFF); }
};

struct FoglioLetto {
    QString nome;
    std::vector<VoceCella> celle;   // by row, then column, once completa() has run
    int ultimaRiga = 0;
    int ultimaColonna = 0;

    // The cell (rows and columns from 1); an empty one when nothing stands there.
    const CellaLetta& cella(int riga, int colonna) const;
    // Adds a cell; the sheet is in order again after completa() (a cell given twice keeps
    // its last value).
    void imposta(int riga, int colonna, CellaLetta c);
    void completa();

private:
    bool inOrdine_ = true;
};

enum class FormatoCartella { Xlsx, Xls };

struct CartellaLetta {
    FormatoCartella formato = FormatoCartella::Xlsx;
    bool sistema1904 = false;
    QList<FoglioLetto> fogli;   // in the workbook's order

    QStringList nomiFogli() const;
    // The sheet of exactly that name (letter case included), nullptr when none.
    const FoglioLetto* foglio(const QString& nome) const;
};

// Limits a workbook must keep to be read at all (an .xls the cells and characters). A
// registration workbook of 10,000 rows saved by LibreOffice inflates to under 4 MB and holds
// 50,000 cells; past any limit the workbook is refused as unreadable as soon as the limit is
// passed, so that a hostile file costs little time and memory whatever it holds.
inline constexpr qint64 MassimoEspanso = 16LL * 1024 * 1024;   // bytes inflated, all parts together
inline constexpr qint64 MassimoCelle = 400'000;                // cells holding a value
inline constexpr qint64 MassimoStringhe = 200'000;             // shared strings
inline constexpr qint64 MassimoCaratteri = 8'000'000;          // characters of all texts and values
inline constexpr qint64 MassimoTratto = 1024 * 1024;           // bytes of a part without a "<"

// The format of the first bytes: a zip archive is .xlsx, an OLE2 compound file .xls.
std::optional<FormatoCartella> FormatoDa(const QByteArray& inizio);

// The format of the file's first bytes; nothing for a file that cannot be read or is no workbook.
std::optional<FormatoCartella> FormatoFile(const QString& percorso);

// Reads the workbook; nothing, with the reason in errore (Italian), when it cannot.
std::optional<CartellaLetta> LeggiCartella(const QString& percorso, QString* errore = nullptr);
std::optional<CartellaLetta> LeggiCartellaDati(const QByteArray& dati, QString* errore = nullptr);

// The two formats apart (the bytes must be of that format).
std::optional<CartellaLetta> LeggiXlsx(const QByteArray& dati, QString* errore = nullptr);
std::optional<CartellaLetta> LeggiXlsxFile(const QString& percorso, QString* errore = nullptr);
std::optional<CartellaLetta> LeggiXls(const QString& percorso, QString* errore = nullptr);

// Whether a number format code shows a date or time ("dd/mm/yyyy", "[$-410]d mmm yy",
// "h:mm"), and whether a built-in format number does.
bool FormatoData(const QString& codice);
bool FormatoDataPredefinito(int numero);

// The day serial of a workbook's stored date number: the 1904 system moved to ours, and
// the 1900 system's serials before 1/3/1900 (one apart, for its phantom 29/2/1900) mended.
double SerialeDaNumeroCartella(double numero, bool sistema1904);

// The text a cell of that kind and value reads as (see CellaLetta::testo).
QString TestoNumeroCella(double numero);
QString TestoDataCella(double seriale);

} // namespace brelta::xlsx
