/*
 * Turns a category's programme counts and an athlete's specialty slots into what the totals
 * displays share. Callers build Conteggi once per category, sort each athlete's slots with
 * OrdinaSlot, then total them with CalcolaTotale, whose result feeds the grid text and, through
 * ClasseDaFatti, the three colour functions.
 */
#include "scoring/Totali.h"
#include "foundations/Archivi.h"
#include "scoring/Punteggio.h"
#include "foundations/Valori.h"

#include <algorithm>

namespace brelta {

Conteggi AggiornaConteggi(int numeroSpecialita, int proGenNumProve, bool senzaParallele)
{
    Conteggi c;
    // Only expected and counted scores drop by one: 6 specialties and 4 trials without parallel
    // bars give 5 expected, 3 counted and a threshold still at 5.
    c.NumeroAttesi = numeroSpecialita - (senzaParallele ? 1 : 0);
    c.NumeroMigliori = proGenNumProve - (senzaParallele ? 1 : 0);
    c.SogliaMancanti = numeroSpecialita - 1;
    return c;
}

void OrdinaSlot(QList<SlotPunti>& slot)
{
    std::stable_sort(slot.begin(), slot.end(), [](const SlotPunti& a, const SlotPunti& b) {
        if (a.millesimi != b.millesimi)
            return a.millesimi > b.millesimi;
        return QString::compare(a.codice, b.codice, Qt::CaseInsensitive) < 0;
    });
}

TotaleAtleta CalcolaTotale(const QList<SlotPunti>& slot, const Conteggi& conteggi, qint32 tipoGara,
                           const std::function<bool(const QString&)>& obbligatoria)
{
    TotaleAtleta t;
    qint64 migliorFacoltativo = 0;
    for (const SlotPunti& s : slot) {
        // The count rises before the score is judged, so outside START a score counts only among
        // the first NumeroMigliori closed slots: with 3 counted and four closed slots, the fourth
        // is left out.
        if (s.chiuso)
            ++t.fatti;
        if (s.millesimi <= SogliaPunteggioValido) {
            t.bassi += s.millesimi;
        } else if (tipoGara == TipoGaraStart) {
            if (obbligatoria && obbligatoria(s.codice))
                t.totale += s.millesimi;
            else
                migliorFacoltativo = std::max(migliorFacoltativo, s.millesimi);
        } else if (t.fatti <= conteggi.NumeroMigliori) {
            t.totale += s.millesimi;
        }
    }
    // At most one optional score is added; none above the threshold adds 0, and a null
    // obbligatoria makes every specialty optional.
    t.totale += migliorFacoltativo;
    return t;
}

QString TestoTotale(qint64 millesimi) { return TestoMillesimi(millesimi, 2); }

QString TestoTotaleGriglia(const TotaleAtleta& t)
{
    if (t.totale > 0)
        return TestoTotale(t.totale);
    return t.bassi == 0 ? QStringLiteral("   X") : QString();
}

ClasseFatti ClasseDaFatti(int fatti, const Conteggi& c)
{
    // Completo is tested first, so with threshold 5 and 5 expected, 5 done is Completo, 4
    // Penultimo, 3 or fewer Iniziale.
    if (fatti == c.NumeroAttesi)
        return ClasseFatti::Completo;
    if (fatti < c.SogliaMancanti)
        return fatti == c.SogliaMancanti - 1 ? ClasseFatti::Penultimo : ClasseFatti::Iniziale;
    return ClasseFatti::Avanzato;
}

qint32 ColoreGrigliaTotali(ClasseFatti classe)
{
    switch (classe) {
    case ClasseFatti::Completo: return 0xD0D0FF;
    case ClasseFatti::Avanzato: return 0xD0FFD0;
    case ClasseFatti::Penultimo: return 0xC0FFFF;
    case ClasseFatti::Iniziale: break;
    }
    return 0xFCFCFC;
}

ColoriUltimo ColoriUltimaRiga(ClasseFatti classe)
{
    switch (classe) {
    case ClasseFatti::Completo: return {0xD0D0FF, 0xD0D0FF, 0xD0D0FF};
    case ClasseFatti::Avanzato: return {0xD0FFD0, 0xD0FFD0, 0xD0FFD0};
    case ClasseFatti::Penultimo:
    case ClasseFatti::Iniziale: break;
    }
    return {0xFFFFFF, 0xFEEFE8, ColoreSfondoFinestra};
}

qint32 ColoreStrisciaTotale(ClasseFatti classe)
{
    switch (classe) {
    case ClasseFatti::Completo: return 0xD0D0FF;
    case ClasseFatti::Avanzato: return 0xD0FFD0;
    case ClasseFatti::Penultimo:
    case ClasseFatti::Iniziale: break;
    }
    return 0xF5FFFF;
}

} // namespace brelta
