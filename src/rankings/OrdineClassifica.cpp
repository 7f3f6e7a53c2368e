/*
 * Turns ranking rows from any ranking table into a viewer's listing order: each list kind filters
 * the rows, stable-sorts their indices on its own keys and numbers them. General and regional
 * lists number places per category, and the team specialty list numbers in plain list order.
 * Specialty lists first rank by total to mark the athletes left out, then sort by the chosen
 * specialty's points and give places only to the others. Rows are never changed: results point to
 * them by index.
 */
#include "rankings/OrdineClassifica.h"

#include <algorithm>

namespace brelta {

namespace {

// Every text key compares case-insensitively, so "abc" and "ABC" tie and fall through to the next
// key.
int confronta(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

// The last keys, the build's order: the card, or the club and the team letter.
int confrontaCostruzione(const VoceClassifica& a, const VoceClassifica& b, bool squadre)
{
    if (squadre)
        if (int c = confronta(a.societa, b.societa))
            return c;
    return confronta(a.tessera, b.tessera);
}

// -1, 0, 1 for two values in the given direction.
template <class T>
int verso(T a, T b, bool discendente)
{
    if (a == b)
        return 0;
    // The order is ascending unless discendente is set. For example, verso(5, 9, true) gives 1, so
    // the higher value comes first.
    return (a < b) != discendente ? -1 : 1;
}

// An empty category keeps every row, and otherwise rows match case-insensitively. Indices come
// back in row order, which the stable sorts then preserve on full ties.
QList<int> filtra(const QList<VoceClassifica>& righe, const QString& categoria)
{
    QList<int> indici;
    for (int i = 0; i < righe.size(); ++i)
        if (categoria.isEmpty() || confronta(righe[i].categoria, categoria) == 0)
            indici << i;
    return indici;
}

// Places 1, 2, 3 restarting at each category.
QList<PostoClassifica> numeraPerCategoria(const QList<VoceClassifica>& righe, const QList<int>& ordine)
{
    QList<PostoClassifica> risultato;
    int posto = 0;
    QString categoria;
    for (int i : ordine) {
        // A change of category restarts the count at 1, so the given order must already keep each
        // category together.
        if (risultato.isEmpty() || confronta(righe[i].categoria, categoria) != 0) {
            categoria = righe[i].categoria;
            posto = 0;
        }
        risultato << PostoClassifica{i, ++posto};
    }
    return risultato;
}

} // namespace

VoceClassifica VoceDa(const RigaClassificaGen& riga, const QStringList& specialita, bool squadre)
{
    VoceClassifica v{riga.categoria, riga.tessera, riga.societa, riga.nominativo, riga.punteggio, riga.data, 0, {}, {}};
    // A team ranks on its mean ages.
    if (squadre) {
        v.data = riga.giorni3;
        v.data4 = riga.giorni4;
    }
    // Only as many slots as both the code list and MaxSpecialitaGara allow are filled. Later slots
    // keep empty codes and zero points.
    for (int k = 0; k < MaxSpecialitaGara && k < specialita.size(); ++k) {
        v.codici[k] = specialita[k];
        v.punti[k] = riga.spePunt[k];
    }
    return v;
}

VoceClassifica VoceDa(const RigaClassificaSpe& riga)
{
    return VoceClassifica{riga.categoria, riga.tessera, riga.societa, riga.nominativo, riga.punteggio, 0, 0, {}, {}};
}

VoceClassifica VoceDa(const RigaClassificaReg& riga, const QStringList& specialita)
{
    VoceClassifica v{riga.categoria, riga.tessera, riga.societa, riga.nominativo, riga.totale, riga.data, 0, {}, {}};
    for (int k = 0; k < MaxSpecialitaGara && k < specialita.size(); ++k) {
        v.codici[k] = specialita[k];
        // A row without totSpe gets SenzaPunteggio in every named slot.
        v.punti[k] = riga.totSpe ? (*riga.totSpe)[k] : SenzaPunteggio;
    }
    return v;
}

int EsclusiEffettivi(int esclusi, int atleti)
{
    // With esclusi 2: 5 athletes leave out 2; 4 athletes leave out 1 (4 < 5, so 4 − 3); 3 or fewer
    // leave out none.
    if (esclusi <= 0 || atleti < 3)
        return 0;
    return atleti < esclusi + 3 ? atleti - 3 : esclusi;
}

QList<PostoClassifica> OrdinaClassifica(const QList<VoceClassifica>& righe, const CriteriClassifica& c)
{
    // The age tie-break: the younger first (later date) in a "G" category, else the older;
    // with all categories listed each category takes its own direction.
    const bool giovaniPrima = !c.categoria.isEmpty() && c.giovaneVecchio == QLatin1String("G");
    const auto giovaniPrimaIn = [&](const QString& categoria) {
        if (!c.categoria.isEmpty())
            return giovaniPrima;
        return c.giovaneVecchioCategorie.value(ChiaveCategoria(categoria), QStringLiteral("G")) == QLatin1String("G");
    };

    switch (c.lista) {
    case ListaClassifica::Generale:
    case ListaClassifica::Regionale: {
        // BABY applies only to individual general lists. It keeps only totals above 1000 and sorts
        // totals ascending, since the total's direction is !baby.
        const bool baby = c.lista == ListaClassifica::Generale && !c.squadre && c.tipoGara == 3;
        // In a team general list, a tie on the first mean age is broken by the second.
        const bool due = c.lista == ListaClassifica::Generale && c.squadre;
        QList<int> indici;
        // Each row's direction, looked up once: rows compared on their dates share a category.
        QList<bool> giovani(righe.size(), false);
        for (int i : filtra(righe, c.categoria))
            if (!baby || righe[i].totale > 1000) {
                indici << i;
                giovani[i] = giovaniPrimaIn(righe[i].categoria);
            }
        std::stable_sort(indici.begin(), indici.end(), [&](int ia, int ib) {
            const VoceClassifica& a = righe[ia];
            const VoceClassifica& b = righe[ib];
            // Category comes first so each category forms one block for numeraPerCategoria. Then
            // come the total, the date in the row's own category direction, and finally the build
            // keys.
            if (int r = confronta(a.categoria, b.categoria))
                return r < 0;
            if (int r = verso(a.totale, b.totale, !baby))
                return r < 0;
            if (int r = verso(a.data, b.data, giovani[ia]))
                return r < 0;
            if (due)
                if (int r = verso(a.data4, b.data4, giovani[ia]))
                    return r < 0;
            return confrontaCostruzione(a, b, c.squadre) < 0;
        });
        return numeraPerCategoria(righe, indici);
    }
    case ListaClassifica::SpecialitaSquadre: {
        QList<int> indici;
        for (int i : filtra(righe, c.categoria))
            if (c.specialita.isEmpty() || confronta(righe[i].nominativo, c.specialita) == 0)
                indici << i;
        std::stable_sort(indici.begin(), indici.end(), [&](int ia, int ib) {
            const VoceClassifica& a = righe[ia];
            const VoceClassifica& b = righe[ib];
            // Team specialty rows sort on text only (category, club, card, then name), and no
            // score takes part.
            for (int r : {confronta(a.categoria, b.categoria), confronta(a.societa, b.societa),
                          confronta(a.tessera, b.tessera), confronta(a.nominativo, b.nominativo)})
                if (r)
                    return r < 0;
            return false;
        });
        // Running numbers in list order.
        QList<PostoClassifica> risultato;
        for (int i : indici)
            risultato << PostoClassifica{i, int(risultato.size()) + 1};
        return risultato;
    }
    case ListaClassifica::Specialita:
    case ListaClassifica::RegionaleSpecialita: {
        // A specialty listing over all categories is empty.
        if (c.categoria.isEmpty())
            return {};
        int k = -1;
        if (!c.specialita.isEmpty()) {
            // The specialty's slot is read from the first row's codes only; if several slots
            // match, the last one is used.
            const VoceClassifica* primo = righe.isEmpty() ? nullptr : &righe.first();
            for (int j = 0; primo && j < MaxSpecialitaGara; ++j)
                if (!primo->codici[j].isEmpty() && confronta(primo->codici[j], c.specialita) == 0)
                    k = j;
            // A chosen code that the first row does not hold, or an empty row list, gives an empty
            // listing.
            if (k < 0)
                return {};
        }
        const bool squadre = c.squadre;
        QList<int> indici = filtra(righe, c.categoria);
        // Left out: the category's first athletes by total (highest first for every kind of
        // programme), never so many that fewer than three stay ranked.
        QList<int> perTotale = indici;
        std::stable_sort(perTotale.begin(), perTotale.end(), [&](int ia, int ib) {
            const VoceClassifica& a = righe[ia];
            const VoceClassifica& b = righe[ib];
            if (int r = verso(a.totale, b.totale, true))
                return r < 0;
            if (int r = verso(a.data, b.data, giovaniPrima))
                return r < 0;
            return confrontaCostruzione(a, b, squadre) < 0;
        });
        // For example, esclusi 2 in a category of 4 leaves out only the top athlete by total.
        const int esclusi = EsclusiEffettivi(c.esclusi, int(perTotale.size()));
        QList<bool> escluso(righe.size(), false);
        for (int j = 0; j < esclusi; ++j)
            escluso[perTotale[j]] = true;
        std::stable_sort(indici.begin(), indici.end(), [&](int ia, int ib) {
            const VoceClassifica& a = righe[ia];
            const VoceClassifica& b = righe[ib];
            // With no specialty chosen, k is -1 and the total orders the list. Left-out rows keep
            // their sorted position among the others.
            if (int r = verso(k < 0 ? a.totale : a.punti[k], k < 0 ? b.totale : b.punti[k], true))
                return r < 0;
            if (int r = verso(a.data, b.data, giovaniPrima))
                return r < 0;
            return confrontaCostruzione(a, b, squadre) < 0;
        });
        QList<PostoClassifica> risultato;
        int posto = 0;
        for (int i : indici)
            risultato << PostoClassifica{i, escluso[i] ? std::nullopt : std::optional<int>(++posto)};
        return risultato;
    }
    }
    // Reached only for a ListaClassifica value outside the cases above.
    return {};
}

} // namespace brelta
