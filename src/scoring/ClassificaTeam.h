#pragma once
// The team standings of the team score screen, exact in whole thousandths: a team is the
// athletes of one club with one team letter in one category. After each saved score the team's
// row of wPuntiTeam is rewritten inside the save's transaction (the team screen's save plan);
// the standings grid reads the category's rows, subtracts the team penalties and colours them;
// the partial-scores strip shows one athlete's apparatus.
//
// Slots are kept in ascending apparatus code and meet the grid's columns by code, never by
// position: a team missing an apparatus shows it empty, never a neighbour's points. A slot is
// closed when every one of its rows is done (scored or marked).
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/SchermoPunteggi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta {

// Apparatus slots of a team row (wPuntiTeam): one per apparatus of the programme.
inline constexpr int MaxSlotTeam = 9;

// One score row of a team member: apparatus code, score, absence state.
struct RigaMembro {
    QString codice;
    qint64 millesimi = 0;
    QString assente;
};

// One apparatus of a team: the points that count (the N best scores above 0,300) and whether
// every row of the team on it is done.
struct SlotTeam {
    QString codice;
    qint64 punti = 0;
    bool chiuso = false;
    bool operator==(const SlotTeam& o) const
    {
        return codice == o.codice && punti == o.punti && chiuso == o.chiuso;
    }
};

// The team's slots from its members' rows, in ascending apparatus code (codes compare without
// regard to case); numeroMigliori is N. At most MaxSlotTeam slots.
QList<SlotTeam> CalcolaSlotTeam(QList<RigaMembro> righe, int numeroMigliori);

// ---- The save's team step ----
// N of a category: the programme's counted scores, one less without parallel bars.
int MiglioriCategoria(const QString& categoria, ErroriPasso& errori);
// Rewrites the row of one team in a category from the work table (delete, then insert).
bool CalcolaRigaPuntiTeam(qint32 gara, const QString& societa, const QString& team, const QString& categoria,
                          ErroriPasso& errori);
// The save plan of the team screen: its totals step rewrites the row of the team of the saved
// athlete (club and letter as the saved row holds them), in the save's transaction.
PianoSalvataggio PianoSalvataggioTeam();

// ---- The standings ----
// The penalties of a category by team and apparatus, read with one query (names and codes
// compare without regard to case).
class PenalitaCategoria {
public:
    void aggiungi(const QString& societa, const QString& team, const QString& apparato, qint64 millesimi);
    // The team's penalties by apparatus code case-folded; empty for a team without any.
    QHash<QString, qint64> squadra(const QString& societa, const QString& team) const;

private:
    QHash<QString, QHash<QString, qint64>> perSquadra_;
};
PenalitaCategoria LeggiPenalitaCategoria(qint32 gara, const QString& categoria, ErroriPasso& errori);

// Colours (0xBBGGRR) of the standings.
inline constexpr qint32 ColoreTeamChiuso = 0xB0B0FF;
inline constexpr qint32 ColoreApparatoAperto = 0xF5FFFF;
inline constexpr qint32 ColoreTotaleAperto = 0xD0F0FF;
inline constexpr qint32 ColorePenalita = 0xFFE0FF;

// One team as the standings grid shows it: one slot per apparatus of the programme, in the
// programme's order, empty where the team has none.
struct RigaClassificaTeam {
    QString categoria;
    QString societa;
    QString team;
    QList<SlotTeam> slot;
    qint64 totale = 0;     // the points of every apparatus
    qint64 penalita = 0;   // the team's penalties on the programme's apparatus
    int chiusi = 0;        // apparatus closed
    bool chiusa = false;   // every apparatus closed

    qint64 netto() const { return totale - penalita; }
    // The grid's cells: category, club, letter, one per apparatus, " TOT.", "PEN.".
    QStringList celle() const;
    // Background of each cell (ColoreSfondoFinestra: the grid's own).
    QList<qint32> colori() const;
};

// A stored team row met with the programme's apparatus and the category's penalties.
RigaClassificaTeam ComponiRigaTeam(const QString& categoria, const QString& societa, const QString& team,
                                   const QList<SlotTeam>& salvati, const QStringList& apparati,
                                   const PenalitaCategoria& penalita);

// The category's teams by club and letter, each with its penalties.
QList<RigaClassificaTeam> LeggiClassificaTeam(qint32 gara, const QString& categoria, const QStringList& apparati,
                                              ErroriPasso& errori);

// The rows the grid lists: every one, or only the teams not closed on every apparatus.
QList<RigaClassificaTeam> RigheVisibili(const QList<RigaClassificaTeam>& righe, bool nascondiChiusi);

// Whether a row is the current team (club, letter and category compare without regard to case).
bool SquadraCorrente(const RigaClassificaTeam& riga, const QString& societa, const QString& team,
                     const QString& categoria);

// The labels of the current team: the current apparatus (lbClos1, lbClos2), the closed count
// and the total less penalties (lbUltimo5, lbUltimo6) and the penalty label (lbPenalita).
struct EtichetteSquadra {
    QString codice;                 // lbClos1
    QString punti;                  // lbClos2
    qint32 coloreCodice = 0;
    qint32 colorePunti = 0;
    QString chiusi;                 // lbUltimo5
    QString netto;                  // lbUltimo6
    qint32 coloreUltimo = 0;        // lbUltimo0..4 and 6
    qint32 coloreChiusi = 0;        // lbUltimo5
    bool penalitaVisibile = false;
    QString penalita;               // lbPenalita
};
EtichetteSquadra EtichetteSquadraCorrente(const RigaClassificaTeam& riga, const QString& apparato);

// ---- The partial-scores strip ----
// Six pairs at most by apparatus code: the score, the absence mark in lower case ("x") or ""
// for none yet; the code's colour when there is a text, the window's otherwise. No total,
// count or club on the team screen. The colours are keyed by the code case-folded.
QList<CoppiaStriscia> CoppieStrisciaTeam(QList<RigaMembro> righe, const QHash<QString, qint32>& coloriApparati);
// The athlete's rows (of one category when given) read and laid out as above.
StrisciaAtleta StrisciaTeam(qint32 gara, const QString& tessera, const QString& categoria,
                            const QHash<QString, qint32>& coloriApparati, ErroriPasso& errori);

} // namespace brelta
