#pragma once
// Writing text into the cells of an existing .xlsx workbook, in place: only the sheet
// that holds the cells is rewritten (and the calculation chain when a formula was dropped);
// every other entry keeps its bytes. The workbook on disk is the old one or the new one,
// never half of one (see ArchivioZip::salva).
#include "exchange/xlsx/Riferimenti.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace brelta::xlsx {

struct EsitoScrittura {
    bool ok = false;
    QString errore;     // why nothing was written
    explicit operator bool() const { return ok; }
};

// Sets the texts of cells of the named sheet (the name compared without regard to case).
EsitoScrittura ScriviTestiFoglio(const QString& percorso, const QString& foglio, const QMap<Cella, QString>& testi);

// Sets texts inside the area of a defined name: testi[r][c] is the cell r rows below and
// c columns right of the area's top-left cell; an empty optional leaves the cell as it is.
// A name that is missing, stands for no single area, or is smaller than the texts is
// refused and nothing is written.
EsitoScrittura ScriviNomeDefinito(const QString& percorso, const QString& nome,
                                  const QList<QList<std::optional<QString>>>& testi);

} // namespace brelta::xlsx
