#pragma once
// The names of the registration workbooks: the templates, the workbook made for a club,
// the season's folders it is filed in, and the names a club's returned workbook may carry,
// in the order they are looked for.
#include <QString>
#include <QStringList>

namespace brelta {

// "Iscrizioni_Team.xlsx" for a team programme, "Iscrizioni_Base.xlsx" otherwise.
QString NomeModelloIscrizioni(bool squadre);

// The stem of a club's workbook: the competition code and the club code in four digits,
// joined by "_" (competition 12, club 34: "0012_0034").
QString RadiceModulo(qint32 gara, qint32 societa);
// "Iscrizioni_" & stem & ".xlsx" (the extension of the workbook as it is sent).
QString NomeModuloInviato(const QString& radice);

// The season's folders under the registrations folder: prefix and year
// (".../Iscrizioni/Inviati_2026").
QString CartellaInviati(const QString& cartellaIscrizioni, int anno);
QString CartellaDaInviare(const QString& cartellaIscrizioni, int anno);
QString CartellaRicevuti(const QString& cartellaIscrizioni, int anno);

// Where a club's returned workbook may lie, the first that exists being taken: under the
// club's short name (made safe for a file name; skipped when blank) with ".xls" and
// ".xlsx", in the registrations folder and then in the received folder; then under the
// sent name with ".xls" and ".xlsx", in the same two folders.
QStringList CandidatiModuloRicevuto(const QString& cartellaIscrizioni, int anno, const QString& sigla,
                                    const QString& radice);

} // namespace brelta
