#pragma once
// What the specialty ranking viewers show and print, without a widget: the individual ranking
// of one category in one specialty read from ClassificaGen (places from the ranking order,
// the general ranking's first athletes left out or greyed), the team specialty list read from
// ClassificaSpe, their texts and colours, and the print table of the individual ranking.
// Every value reaches SQL bound; the print table is filled in one transaction.
#include "rankings/ElencoClassifiche.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace brelta {

struct ErroriPasso;

// ---- Individual specialty ranking ----

inline constexpr qint32 ColoreEsclusoSpe = 0xB0B0B0;   // a left-out row, columns 1 to 5
inline constexpr qint32 ColorePuntiSpe = 0xE0E0FF;     // the score cell of a ranked row, bold

// A grid row: place ("" when left out), card, club, name, birth date, score.
struct RigaElencoSpe {
    QStringList celle;
    bool escluso = false;
};

struct ElencoSpe {
    QList<RigaElencoSpe> righe;
    int atleti = 0;                 // the category's rows, the left-out ones included
};

struct RegoleElencoSpe {
    QString categoria;              // the chosen category's description
    QString giovaneVecchio;         // its CatGiovaneVecchio
    QString specialita;             // the chosen specialty's code
    int esclusi = 0;                // ProSpeAtlEscl
    bool podio = false;             // "Podio Classifica Generale": list the left-out rows too
};

// Score text: "  -  " for none, " 0,0 " for a confirmed zero, else "09,50" (two integer
// digits at least).
QString TestoPunteggioSpe(qint64 millesimi);
// The rows of the category ordered on the chosen specialty's score, found by its code in each
// row; the left-out athletes listed (greyed, no place) only with podio.
ElencoSpe ElencoClassificaSpe(const QList<RigaLetta>& righe, const RegoleElencoSpe& regole);

// Empties zClassificaSpe and writes the grid rows given (the first ten only with topTen), in
// their order, under the category's print text and the specialty's description; a row
// without a place prints place 0. One transaction; false (the table as it was) on failure.
bool ScriviStampaClassificaSpe(const QList<QStringList>& righe, bool topTen, const QString& testoCategoria,
                               const QString& specialita, ErroriPasso& errori);
inline const QString ModelloClassificaSpe = QStringLiteral("ClassificaSpe.rep");
// The document name: the category's description, "_", the specialty's.
QString NomePdfClassificaSpe(const QString& categoria, const QString& specialita);

// ---- Team specialty list ----

struct FiltroSpeTeam {
    qint32 gara = 0;
    QString categoria;              // "" all
    QString specialita;             // the specialty's description; "" all
    int coppie = 0;                 // ProSquadraMax (at most MaxCoppieSquadra)
};

// The team's total text "07,50"; a member's score text: "  -  " for no score of a member
// (nothing for an empty place), "0" for zero, else "9,40".
QString TestoTotaleSpeTeam(qint64 millesimi);
QString TestoMembroSpeTeam(qint64 millesimi, const QString& tessera);

// The grid rows (5 + 2 x coppie cells: number, team, club, specialty, total, then card and
// score text per member place), ordered by category, club, team and specialty and numbered in
// that order.
QList<QStringList> ElencoClassificaSpeTeam(const FiltroSpeTeam& filtro, ErroriPasso& errori);
// The rows as ClassificaSpe holds them, for the same filter, in list order.
QList<RigaClassificaSpe> LeggiClassificaSpe(const FiltroSpeTeam& filtro, ErroriPasso& errori);

// ---- Print of the team list ----

// A member's score text as printed: "  -" for no score, " 0,0" for zero, else "9,40".
QString TestoStampaMembroSpeTeam(qint64 millesimi);
// Empties zClassificaSpeTeam and writes the competition's rows of the filter ordered by
// category code, specialty, club and team: each row under its own category's print label
// (etichetta of its description), the total as "07,50", per member place the member's name
// (from one query on the season's athletes; "" for a card not among them) and score text,
// both "" for an empty place. One transaction; false (the table as it was) on failure.
bool ScriviStampaSpeTeam(const FiltroSpeTeam& filtro, const QString& suffisso,
                         const std::function<QString(const QString& categoria)>& etichetta, ErroriPasso& errori);
inline const QString ModelloElencoTeam = QStringLiteral("ElencoTeam.rep");
// "ElencoTeam" + progressive, then "_" + category and "_" + specialty when chosen, blanks "_".
QString NomePdfElencoTeam(int progressivo, const QString& categoria, const QString& specialita);

} // namespace brelta
