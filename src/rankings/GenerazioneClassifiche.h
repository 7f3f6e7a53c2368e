#pragma once
// The ranking build on the database: reads the scores of the active competition (of the
// season, for the regional rankings) with one ordered query each for the scores, the team
// members and the penalties, runs the engine, and writes wGaraAttiva and the ranking tables
// in one transaction:
//   kinds 0..2, individual   ClassificaGen, whole
//   kinds 0..2, teams        ClassificaGenTeam of this competition, ClassificaSpe whole
//   kinds 3..5, individual   ClassificaReg whole, ClassificaRegCl emptied
//   kinds 3..5, teams        ClassificaGenTeam of every season competition that can be built,
//                            then ClassificaReg whole
// Only a build lowers the flag it serves. A refusal writes nothing; a failure rolls back
// everything, is shown once and keeps the last good tables.
#include <QString>

namespace brelta {

// What a build reads: the score table and the ranking kind of the last launch, kept for the
// run (the score correction rebuilds with them).
struct ContestoClassifica {
    QString suffisso;       // programme-and-season suffix of the score table "Punteggi_"
    int tipo = 0;           // plIndexCl: 0 results, 1 general, 2 specialty, 4 and 5 regional
};

enum class EsitoClassifica { Generata, Rifiutata, Fallita };

// Reads Proc() (active competition, programme, flags) only here.
EsitoClassifica GeneraClassifiche(const ContestoClassifica& contesto);

} // namespace brelta
