#pragma once
// The judge assignment of the active competition with no widget: the work rows of wRegistroGiud
// (the registered categories crossed with the programme's specialties, stored judges brought
// back), the list query, the pick into the filtered rows and the store.
#include "foundations/Database.h"

#include <QString>

namespace brelta {

// Rebuilds the competition's work rows in one transaction: one row per category with a
// registration and per specialty of the programme, with the judges stored for that pair and
// their names. False (error shown) when it failed; the work rows are then as they were.
bool CostruisciRegistroGiudici(qint32 gara, const QString& suffisso);

// The competition's work rows of the category and specialty codes ("" none), by category
// name then specialty name.
QString QueryElencoGiudici(qint32 gara, const QString& categoria, const QString& specialita, ParametriSql& parametri);
int ContaRegistroGiudici(qint32 gara);
// The judges for the picker, in the table's order.
QString QueryGiudici();

// Puts the judge into slot 1 or 2 of every work row of the competition that passes the filters.
bool AssegnaGiudice(qint32 gara, int numeroGiudice, qint32 codice, const QString& nome, const QString& categoria,
                    const QString& specialita);

// Replaces the competition's stored assignment with its work rows, in one transaction.
bool ConfermaGiudici(qint32 gara);

} // namespace brelta
