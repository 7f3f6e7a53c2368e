#pragma once
// The competition register with no widget: the list query (one row per registered athlete and
// specialty of the programme), its filters, the template and PDF names, and the fill of the
// report tables wGaraAttiva, wGaraRegistro and wGaraRegisAcro in one transaction.
#include "foundations/Archivi.h"
#include "foundations/Database.h"

#include <QString>
#include <QStringList>

namespace brelta {

struct FiltroRegistro {
    qint32 gara = 0;
    QString suffisso;
    bool squadre = false;     // a team programme: ordered by team before the name
    QString categoria;        // category name; "" every category
    QString specialita;       // specialty name; "" every specialty
};

// The register's rows: CATEGORIA, SPECIALITA, SOCIETA, NOMINATIVO, CatCodice, SpeCodice,
// GarTeam. Athletes without a category or club in the master tables stay out. "" when the
// suffix cannot name a table.
QString QueryRegistro(const FiltroRegistro& filtro, ParametriSql& parametri);

// The categories with registrations, by name, and the programme's specialties, by name.
QStringList CategorieRegistro(qint32 gara, const QString& suffisso);
QStringList SpecialitaRegistro(qint32 gara);

// The template: "RegistroAcrobat.rep" for an acrobatic programme, else "RegistroGaraTeam.rep"
// for a team programme, else "RegistroGara.rep".
QString ModelloRegistro(quint8 squadraSiNo, qint32 tipoGara);
// "RegistroGara_" + programme code + progressive number, no separator.
QString NomePdfRegistro(const QString& programma, int progressivo);
// "(" progressive "/" competitions ")".
QString TestoProgressivo(int progressivo, int numeroGare);

// The one row of the report header wGaraAttiva, for a table just emptied: the competition's
// eight header columns and, when given (the rankings), the codes of its specialties in
// GatSpeCod 1 to 9. Returns the statement; its values go to parametri.
QString InsertGaraAttiva(const RecordGaraAttiva& gara, const QStringList& specialita, ParametriSql& parametri);

// Rewrites the report tables from the active competition and the list as filtered, in one
// transaction; the judge fields hold the names of judges 1 and 2 stored for the competition,
// category and specialty ("" when none). The acrobatic table only for acrobatic programmes.
// False (error shown, tables as they were) on failure.
bool RiempiTabelleRegistro(const FiltroRegistro& filtro, const RecordGaraAttiva& gara, qint32 tipoGara);

} // namespace brelta
