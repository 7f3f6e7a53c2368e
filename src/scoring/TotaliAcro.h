#pragma once
// The arithmetic of the acrobatic element panel, exact in thousandths: the net value of each
// element (start value less penalty), the N best of each group with the rows that count, the
// group totals less the team penalties and the grand total.
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta {

// Rows per group: the boxes, the stored fields and the totals hold five members a group.
inline constexpr int RigheGruppoAcro = 5;
inline constexpr int GruppiAcro = 2;
// Value boxes (start value and penalty of each row of both groups): txtAp1..txtAp20.
inline constexpr int CaselleAcro = 2 * RigheGruppoAcro * GruppiAcro;

// The value of a panel box: blank, "X" and text that is no number count 0.
qint64 ValoreCasellaAcro(const QString& testo);

// The net value of one element: start value less penalty (negative when the penalty is larger).
qint64 NettoAcro(const QString& partenza, const QString& penalita);

// The N best net values of a group. A position (1..R) is taken N times over: each time the
// largest value of 0 or more, the later row winning a tie, which then counts 0; a negative
// value never counts.
struct MiglioriAcro {
    qint64 somma = 0;
    QList<int> posizioni;   // positions taken, in order (a position can come back at 0)
};
MiglioriAcro SommaMiglioriAcro(const QList<qint64>& netti, int n);

struct TotaliAcro {
    QList<qint64> valori;            // net value of each row: group 1 then group 2, R each
    MiglioriAcro migliori[GruppiAcro];
    qint64 gruppo[GruppiAcro] = {};  // best values less the team penalty
    qint64 totale = 0;
    // Whether box 1..20 belongs to a row that counts (its pair is highlighted).
    bool evidenziata(int casella) const;
};

// caselle: the texts of boxes 1..20 (index 0 is box 1); penalitaSquadra: the two team
// penalty boxes; n: the values that count in each group (ProGenNumProve).
TotaliAcro CalcolaTotaliAcro(const QStringList& caselle, const QString& penalitaSquadra1,
                             const QString& penalitaSquadra2, int n);

// The boxes of a row: the start value box of row r (1..R) of group g (0, 1), and its penalty
// box (the next one).
inline int CasellaPartenza(int gruppo, int riga) { return 2 * RigheGruppoAcro * gruppo + 2 * riga - 1; }

// "#0.00" of a total.
QString TestoTotaleAcro(qint64 millesimi);

} // namespace brelta
