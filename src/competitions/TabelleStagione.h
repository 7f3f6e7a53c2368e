#pragma once
// The tables of a programme and season that saving a competition makes: copies of the empty
// templates, named template + suffix (programme code, "_", the season's last two digits).
#include "foundations/Archivi.h"

#include <QString>
#include <QStringList>

namespace brelta {

// The templates a programme needs, in the order the copies are made: Atleta_, Punteggi_,
// xModuliGara_, Iscrizioni_, then Penalita_ for a team programme, then Iniziali_ and
// Parziali_ for an acrobatic one.
QStringList ModelliDaCopiare(quint8 squadraSiNo, qint32 tipoGara);

// The suffix of a programme and a season year: "GAF" and 2017 give "GAF_17".
QString SuffissoGara(const QString& programma, qint32 anno);

// Makes sure the copy template + suffix exists. A failed lookup or copy is shown as a
// database error and gives false; creata tells whether this call made the copy.
bool CreaTabellaProgrammaStagione(const QString& modello, const QString& suffisso, bool* creata = nullptr);

// Makes every missing copy of the programme, in order; a failure does not stop the later
// ones. The names of the copies made.
QStringList CreaTabelleProgrammaStagione(const QString& suffisso, const RecordParametriProgramma& programma);

} // namespace brelta
