#pragma once
// The parts of a workbook that setting text cells rewrites: the sheet, and, when a cell
// that lost its formula stood in it, the calculation chain with the relationship and the
// content type that name it.
#include "exchange/xlsx/Riferimenti.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace brelta::xlsx {

struct FoglioRiscritto {
    QByteArray xml;
    QList<Cella> formuleTolte;  // the cells written whose formula was dropped
};

// The sheet's XML with each cell of testi holding its text as an inline string: the cell's
// style is kept, its formula, cached value and other content dropped; a missing cell or
// row is added in its place (with the row's or the column's style). An empty text leaves a
// blank cell. Nothing, with the reason in errore, for a sheet that cannot be read or a cell
// at the head of a formula shared with other cells (dropping it would break theirs).
std::optional<FoglioRiscritto> RiscriviFoglio(const QByteArray& xml, const QMap<Cella, QString>& testi,
                                              QString* errore = nullptr);

// The calculation chain without the entries of those cells of the sheet idFoglio; vuota
// tells that no entry is left (the chain must then go, since an empty one is not valid).
std::optional<QByteArray> RiscriviCatena(const QByteArray& xml, int idFoglio, const QList<Cella>& tolte,
                                         bool& vuota);

// The relationships without the one of that id.
std::optional<QByteArray> TogliRelazione(const QByteArray& xml, const QString& id);
// The content types without the override of that part ("xl/calcChain.xml").
std::optional<QByteArray> TogliTipoContenuto(const QByteArray& xml, const QString& parte);

} // namespace brelta::xlsx
