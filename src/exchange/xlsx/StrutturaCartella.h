#pragma once
// How an .xlsx workbook is put together: its workbook part, its sheets with the parts that
// hold them, its defined names, and its calculation chain; read from the package's
// relationships, never from fixed part names.
#include "exchange/xlsx/Riferimenti.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace brelta::xlsx {

class ArchivioZip;

// The structure parts (the workbook part, the relationships) are small: a workbook's is a
// few KB. Larger ones, or ones that list more sheets, names or relationships than these,
// are refused before they can fill the memory.
inline constexpr qint64 MassimoParteStruttura = 4LL * 1024 * 1024;
inline constexpr int MassimoVociStruttura = 65536;

struct FoglioCartella {
    QString nome;           // as the workbook names it
    int idFoglio = 0;       // sheetId, which the calculation chain uses
    QString parte;          // the zip entry of its XML ("xl/worksheets/sheet1.xml")
};

struct NomeDefinito {
    QString nome;
    int foglioLocale = -1;  // position of the sheet it belongs to; -1 for the whole workbook
    QString testo;          // what it stands for ("'Foglio1'!$A$1:$E$2")
};

struct StrutturaCartella {
    QString parteCartella;          // "xl/workbook.xml"
    QString parteRelazioni;         // "xl/_rels/workbook.xml.rels"
    QList<FoglioCartella> fogli;    // in the workbook's order
    QList<NomeDefinito> nomi;
    QString parteCatena;            // the calculation chain's entry; "" when there is none
    QString idRelazioneCatena;      // its relationship id in parteRelazioni
    QString parteStringhe;          // the shared strings' entry; "" when there is none
    QString parteStili;             // the styles' entry; "" when there is none
    bool sistema1904 = false;       // dates count from 1/1/1904

    // The sheet of that name, without regard to case as the office programs compare them.
    const FoglioCartella* foglio(const QString& nome) const;
    // The area of a defined name: a name of the whole workbook first, then one of a sheet.
    std::optional<Area> area(const QString& nome) const;
};

// Reads the structure; nothing, with the reason in errore, for a package that is not a
// workbook.
std::optional<StrutturaCartella> LeggiStruttura(ArchivioZip& zip, QString* errore = nullptr);

// The entry a relationship's target names, from the part that holds the relationship
// ("xl/workbook.xml" and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml").
QString RisolviDestinazione(const QString& parteOrigine, const QString& destinazione);

} // namespace brelta::xlsx
