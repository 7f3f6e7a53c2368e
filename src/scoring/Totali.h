#pragma once
// The arithmetic of the running totals, shared by the totals grid, the last-entry labels and
// the partial-scores strip: the counts a category expects, the slots of an athlete (best
// score first), the total that counts, its text and the colour class of the done count.
// Exact: scores are whole thousandths.
#include <QList>
#include <QString>
#include <functional>

namespace brelta {

// Specialty slots of a running-totals row (wPuntiSing): one per specialty of the programme.
inline constexpr int MaxSlotPunti = 9;

// The counts of the selected category.
struct Conteggi {
    int NumeroAttesi = 0;     // scores expected per athlete
    int NumeroMigliori = 0;   // scores that count (outside START)
    int SogliaMancanti = 0;   // specialties less one, in every category
    bool operator==(const Conteggi&) const = default;
};

// Expected and counted scores are one less in a category without parallel bars.
Conteggi AggiornaConteggi(int numeroSpecialita, int proGenNumProve, bool senzaParallele);

// One specialty of an athlete: code, score, closed.
struct SlotPunti {
    QString codice;
    qint64 millesimi = 0;
    bool chiuso = false;
};

// The slots in the order that counts: best score first (ties by specialty code).
void OrdinaSlot(QList<SlotPunti>& slot);

struct TotaleAtleta {
    int fatti = 0;          // closed specialties
    qint64 totale = 0;      // the total that counts
    qint64 bassi = 0;       // sum of the scores of 0,300 or less (they never count)
};

// The total of slots already in best-first order: scores of 0,300 or less never count; in
// START programmes the compulsory specialties plus the best optional one; otherwise the
// scores while the done count (this slot included) is at most NumeroMigliori.
TotaleAtleta CalcolaTotale(const QList<SlotPunti>& slot, const Conteggi& conteggi, qint32 tipoGara,
                           const std::function<bool(const QString&)>& obbligatoria);

// The grid's text: "#0.00" above 0, "   X" when the athlete has no score at all, else empty.
QString TestoTotaleGriglia(const TotaleAtleta& t);
// "#0.00" always (labels and strip).
QString TestoTotale(qint64 millesimi);

// Where an athlete stands by his done count.
enum class ClasseFatti {
    Completo,        // every expected specialty done
    Avanzato,        // at least SogliaMancanti done (one missing), not complete
    Penultimo,       // SogliaMancanti - 1 done (two missing)
    Iniziale         // fewer
};
ClasseFatti ClasseDaFatti(int fatti, const Conteggi& conteggi);

// Colours (0xBBGGRR). ColoreSfondoFinestra stands for the window background.
inline constexpr qint32 ColoreSfondoFinestra = -1;
// "Q" and " TOT." cells of the totals grid.
qint32 ColoreGrigliaTotali(ClasseFatti classe);
// The last-entry labels lbUltimo(0..6), lbClos(1) and lbClos(2).
struct ColoriUltimo {
    qint32 etichette;
    qint32 codice;
    qint32 punteggio;
};
ColoriUltimo ColoriUltimaRiga(ClasseFatti classe);
// The total and done count of the partial-scores strip.
qint32 ColoreStrisciaTotale(ClasseFatti classe);

} // namespace brelta
