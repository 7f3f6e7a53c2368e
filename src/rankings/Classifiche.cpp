/*
 * Builds ranking tables from score rows: one competition per athlete, per team, and per team and
 * specialty, and a season per athlete and per team across the competitions of a circuit. Each
 * builder turns its rows into Voce keys, lets raggruppa sort them stably and cut them into runs of
 * equal key, then reads each run's first row for the descriptive texts and the whole run for the
 * scores. Scores are thousandths; PunteggioClassifica decides which ones carry a value, and totals
 * drop their lowest values through sommaSenzaMinimi or SommaMigliori. The single-competition
 * totals then pass through ArrotondaCentesimi. RifiutoStagione and ElencaSpecialitaGara check the
 * rules and codes before a build.
 */
#include "rankings/Classifiche.h"
#include "foundations/Valori.h"

#include <QHash>

#include <algorithm>

namespace brelta {

namespace {

// Keys compare as the database compares text: without regard to case.
QString piega(const QString& s) { return s.toCaseFolded(); }

// Case-insensitive comparison of the texts as given, used for specialty codes and the season team
// sort, whereas piega keys are folded once and then compared exactly.
int confronta(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

bool stessoCodice(const QString& a, const QString& b) { return confronta(a, b) == 0; }

// What a score adds to a total: a score without value counts 0.
qint64 valoreContato(const RigaPunti& r) { return std::max<qint64>(0, PunteggioClassifica(r.millesimi, r.assente)); }

// The sum of the values less the `scarti` lowest.
qint64 sommaSenzaMinimi(QList<qint64> valori, int scarti)
{
    // Sorting is ascending, so the first scarti entries are the lowest: with scarti 1 the values
    // 5, 2, 9 become 2, 5, 9 and the sum is 14. A negative scarti drops nothing, and a scarti at
    // or past the size gives 0.
    std::sort(valori.begin(), valori.end());
    qint64 somma = 0;
    for (qsizetype i = std::max(0, scarti); i < valori.size(); ++i)
        somma += valori[i];
    return somma;
}

// A row with its sort keys, folded once: the group's key, a second key, a value and a last key.
struct Voce {
    // Folded group key: the rows that make one output line share it.
    QString gruppo;
    // Orders rows inside a group, and also splits groups when raggruppa is called with conSotto.
    QString sotto;
    // Compared as a number, ascending or descending as the caller asks.
    qint64 valore = 0;
    QString ultimo;
    // Points into the caller's list of rows, which must outlive the groups built from it.
    const RigaPunti* riga = nullptr;
};

// Joins the parts of a composite key so that different splits, such as "AB"+"C" and "A"+"BC", give
// different keys, as long as no part contains this character.
const QChar kSeparatore(0x1F);

using Gruppo = QList<const RigaPunti*>;

// The rows sorted by their keys (the value descending when asked), in groups of equal group
// key (and second key, when conSotto).
QList<Gruppo> raggruppa(std::vector<Voce> voci, bool valoreDiscendente, bool conSotto)
{
    // Stable, so rows equal on all four keys keep their input order. The keys are already folded,
    // so the exact QString::compare here still orders them without regard to case.
    std::stable_sort(voci.begin(), voci.end(), [valoreDiscendente](const Voce& a, const Voce& b) {
        if (int c = a.gruppo.compare(b.gruppo))
            return c < 0;
        if (int c = a.sotto.compare(b.sotto))
            return c < 0;
        if (a.valore != b.valore)
            return valoreDiscendente ? a.valore > b.valore : a.valore < b.valore;
        return a.ultimo < b.ultimo;
    });
    QList<Gruppo> gruppi;
    const Voce* precedente = nullptr;
    // A new group starts when the group key changes, or the second key with conSotto. Since
    // sorting put equal keys together, each key yields one group and no group is empty, so callers
    // may take g.first(); empty input gives an empty list.
    for (const Voce& v : voci) {
        if (!precedente || v.gruppo != precedente->gruppo || (conSotto && v.sotto != precedente->sotto))
            gruppi.append(Gruppo());
        gruppi.last().append(v.riga);
        precedente = &v;
    }
    return gruppi;
}

// Category, club and team letter: the key of a team and the build's order of teams.
QString chiaveSquadra(const RigaPunti& r)
{
    // catCod is folded but not trimmed, while the club and the team letter are trimmed first.
    return piega(r.catCod) + kSeparatore + piega(r.societa.trimmed()) + kSeparatore + piega(r.team.trimmed());
}

// A team's rows specialty by specialty, best score first, the card last.
QList<Gruppo> perSquadre(const QList<RigaPunti>& righe, bool perSpecialita)
{
    std::vector<Voce> voci;
    voci.reserve(righe.size());
    for (const RigaPunti& r : righe)
        voci.push_back(Voce{chiaveSquadra(r), piega(r.speCod), valoreContato(r), piega(r.tessera), &r});
    return raggruppa(std::move(voci), true, perSpecialita);
}

} // namespace

qint64 PunteggioClassifica(qint64 millesimi, const QString& assente)
{
    // Example: (7500, "X") and (0, "") give SenzaPunteggio, (0, "0") gives 0 and (7500, "") gives
    // 7500; a zero therefore counts only when assente is "0".
    if (assente == QLatin1String("X") || (millesimi == 0 && assente != QLatin1String("0")))
        return SenzaPunteggio;
    return millesimi;
}

// Goes through the two-decimal text of the value and back, so the total matches what is printed; a
// text that does not parse gives 0.
qint64 ArrotondaCentesimi(qint64 millesimi) { return MillesimiDa(TestoMillesimi(millesimi, 2)).value_or(0); }

std::variant<QStringList, Rifiuto> ElencaSpecialitaGara(const QStringList& codici, int proGenNumProve)
{
    // Checked first: too many specialties refuse with a message meant to be shown.
    if (codici.size() > MaxSpecialitaGara)
        return Rifiuto{QStringLiteral("La gara ha punteggi in %1 specialità: le classifiche ne gestiscono al massimo %2.\n"
                                      "Classifica non generata.")
                           .arg(codici.size())
                           .arg(MaxSpecialitaGara),
                       false};
    // No codes, or fewer codes than the tests that count, refuse with an empty text and the flag
    // true.
    if (codici.isEmpty() || codici.size() < proGenNumProve)
        return Rifiuto{QString(), true};
    return codici;
}

// ---- General rankings ----

QList<RigaClassificaGen> GeneraClassificaGen(const QList<RigaPunti>& righe, const RegoleGenerale& regole)
{
    std::vector<Voce> voci;
    voci.reserve(righe.size());
    // One group per folded card, ordered by raw thousandths ascending with the specialty code
    // breaking ties; a card in several categories still gives one line.
    for (const RigaPunti& r : righe)
        voci.push_back(Voce{piega(r.tessera), QString(), r.millesimi, piega(r.speCod), &r});
    const int n = int(std::min<qsizetype>(regole.specialita.size(), MaxSpecialitaGara));
    // Example: four specialties and proGenNumProve 3 give one discard.
    const int scarti = std::max(0, n - regole.proGenNumProve);
    QList<RigaClassificaGen> risultato;
    for (const Gruppo& g : raggruppa(std::move(voci), false, false)) {
        // The texts of the group's first row, the one with its lowest score.
        const RigaPunti& prima = *g.first();
        RigaClassificaGen c;
        c.gara = prima.gara;
        c.catCod = prima.catCod;
        c.categoria = prima.categoria;
        c.tessera = prima.tessera;
        c.nominativo = prima.nominativo;
        c.data = prima.data;
        c.giorni3 = prima.data;
        c.giorni4 = 0;
        c.societa = prima.societa.trimmed();
        QList<qint64> contati;
        qint64 obbligatorie = 0;
        qint64 migliorOpzionale = 0;
        for (int k = 0; k < n; ++k) {
            const QString& codice = regole.specialita[k];
            // Takes the first matching row, which is the one with the lower raw thousandths when a
            // card has two rows for a specialty; no row gives SenzaPunteggio.
            const auto it = std::find_if(g.cbegin(), g.cend(), [&](const RigaPunti* r) { return stessoCodice(r->speCod, codice); });
            c.spePunt[k] = it == g.cend() ? SenzaPunteggio : PunteggioClassifica((*it)->millesimi, (*it)->assente);
            const qint64 valore = std::max<qint64>(0, c.spePunt[k]);
            contati << valore;
            // When obbligatoria is not set, every specialty counts as optional.
            if (regole.obbligatoria && regole.obbligatoria(codice))
                obbligatorie += valore;
            else
                migliorOpzionale = std::max(migliorOpzionale, valore);
        }
        // Type 2 adds the mandatory specialties and the best optional one; otherwise the scarti
        // lowest are dropped. Example: scores 8000, none, 9000, 7000 with one discard count as 0,
        // 7000, 8000, 9000, so 24000 before rounding.
        const qint64 totale = regole.tipoGara == 2 ? obbligatorie + migliorOpzionale : sommaSenzaMinimi(contati, scarti);
        c.punteggio = ArrotondaCentesimi(totale);
        risultato << c;
    }
    return risultato;
}

std::pair<double, double> EtaSquadra(QList<double> date, const QString& giovaneVecchio)
{
    // "G": the youngest first, the latest birth date.
    if (giovaneVecchio == QLatin1String("G"))
        std::sort(date.begin(), date.end(), std::greater<double>());
    else
        std::sort(date.begin(), date.end());
    // Only the first four dates count. Example: 10, 40, 20, 30, 50 with "G" sort as 50, 40, 30,
    // 20, 10, giving 120/3 = 40 and 140/4 = 35. With three or fewer dates both values are the mean
    // of all of them, and no dates give 0, 0.
    const qsizetype m = std::min<qsizetype>(date.size(), 4);
    if (m == 0)
        return {0, 0};
    double somma3 = 0;
    double somma4 = 0;
    for (qsizetype i = 0; i < m; ++i) {
        if (i < 3)
            somma3 += date[i];
        somma4 += date[i];
    }
    if (m <= 3)
        return {somma3 / double(m), somma4 / double(m)};
    return {somma3 / 3.0, somma4 / 4.0};
}

QList<RigaClassificaGen> GeneraClassificaGenTeam(const QList<RigaPunti>& righe, const RegoleGenerale& regole,
                                                 const DatiSquadre& squadre)
{
    const int n = int(std::min<qsizetype>(regole.specialita.size(), MaxSpecialitaGara));
    // proGenNumProve serves twice: as the number of member scores each specialty adds, and as the
    // number of specialty totals kept.
    const int migliori = std::max(0, regole.proGenNumProve);
    const int scarti = std::max(0, n - regole.proGenNumProve);
    QList<RigaClassificaGen> risultato;
    for (const Gruppo& g : perSquadre(righe, false)) {
        const RigaPunti& prima = *g.first();
        RigaClassificaGen c;
        c.gara = prima.gara;
        c.catCod = prima.catCod;
        c.categoria = prima.categoria;
        c.tessera = prima.team.trimmed();
        c.nominativo = prima.nominativo;
        c.data = prima.data;
        c.societa = prima.societa.trimmed();
        // Without a callback the youngest members are chosen, as with "G".
        const QString gv = squadre.giovaneVecchio ? squadre.giovaneVecchio(c.catCod) : QStringLiteral("G");
        const auto [g3, g4] = EtaSquadra(squadre.membri ? squadre.membri(c.tessera, c.catCod, c.societa) : QList<double>(), gv);
        c.giorni3 = g3;
        c.giorni4 = g4;
        // Each specialty's total: its best member scores (rows come best first); every team
        // starts from zero.
        for (int k = 0; k < n; ++k) {
            qint64 somma = 0;
            int presi = 0;
            // A team's rows come specialty by specialty, best first, so the first migliori matches
            // are the best. Example: migliori 2 and members scoring 9000, 8500, 7000 give 17500.
            for (const RigaPunti* r : g)
                if (stessoCodice(r->speCod, regole.specialita[k]) && presi < migliori) {
                    somma += valoreContato(*r);
                    ++presi;
                }
            c.spePunt[k] = somma;
        }
        const QList<qint64> totali(c.spePunt.cbegin(), c.spePunt.cbegin() + n);
        // Penalties are subtracted after rounding, once for each specialty.
        qint64 totale = ArrotondaCentesimi(sommaSenzaMinimi(totali, scarti));
        if (squadre.penalita)
            for (int k = 0; k < n; ++k)
                totale -= squadre.penalita(c.tessera, c.catCod, c.societa, regole.specialita[k]);
        c.punteggio = totale;
        risultato << c;
    }
    return risultato;
}

// ---- Team specialty table ----

QList<RigaClassificaSpe> GeneraClassificaSpeTeam(const QList<RigaPunti>& righe, int proGenNumProve, int proSquadraMax)
{
    // Only recorded on the line; the member columns below are filled for MaxCoppieSquadra places
    // regardless.
    const int coppie = std::clamp(proSquadraMax, 0, MaxCoppieSquadra);
    QList<RigaClassificaSpe> risultato;
    for (const Gruppo& g : perSquadre(righe, true)) {
        const RigaPunti& prima = *g.first();
        RigaClassificaSpe c;
        c.gara = prima.gara;
        c.catCod = prima.catCod;
        c.categoria = prima.categoria;
        c.tessera = prima.team.trimmed();
        // The name column holds the specialty name of the group's first row.
        c.nominativo = prima.specialita;
        c.societa = prima.societa.trimmed();
        c.coppie = coppie;
        qint64 totale = 0;
        // Adds the best proGenNumProve members of this team and specialty, since rows come best
        // first; a score without value adds 0.
        for (qsizetype i = 0; i < g.size() && i < proGenNumProve; ++i)
            totale += valoreContato(*g[i]);
        c.punteggio = ArrotondaCentesimi(totale);
        for (int i = 0; i < MaxCoppieSquadra; ++i) {
            c.tessere[i] = i < g.size() ? g[i]->tessera : QString();
            // Unlike the total, these columns keep SenzaPunteggio for a score without value.
            c.punti[i] = i < g.size() ? PunteggioClassifica(g[i]->millesimi, g[i]->assente) : SenzaPunteggio;
        }
        risultato << c;
    }
    return risultato;
}

// ---- Season rankings ----

std::optional<Rifiuto> RifiutoStagione(const RegoleStagione& regole, const QList<GaraStagione>& gare)
{
    // Each refusal adds the closing line and the flag false; the checks run in order and the first
    // failing one is returned.
    const auto rifiuto = [](const QString& motivo) {
        return Rifiuto{motivo + QStringLiteral("\nClassifica regionale non generata."), false};
    };
    if (regole.proNumGare < 1 || regole.proNumGare > MaxGareCircuito)
        return rifiuto(QStringLiteral("Il programma prevede %1 gare nel circuito: la classifica regionale ne gestisce da 1 a %2.")
                           .arg(regole.proNumGare)
                           .arg(MaxGareCircuito));
    if (regole.proLivGenNumProve > regole.proNumGare)
        return rifiuto(QStringLiteral("Le gare valide per la classifica regionale generale (%1) sono più delle gare del circuito (%2).")
                           .arg(regole.proLivGenNumProve)
                           .arg(regole.proNumGare));
    if (regole.proLivSpeNumProve > regole.proNumGare)
        return rifiuto(QStringLiteral("Le gare valide per la classifica regionale di specialità (%1) sono più delle gare del circuito (%2).")
                           .arg(regole.proLivSpeNumProve)
                           .arg(regole.proNumGare));
    // Every pair is compared, including competitions without scores, so any duplicate number
    // refuses the season.
    for (qsizetype i = 0; i < gare.size(); ++i)
        for (qsizetype j = i + 1; j < gare.size(); ++j)
            if (gare[i].progressivo == gare[j].progressivo)
                return rifiuto(QStringLiteral("Le gare %1 e %2 del programma hanno lo stesso numero progressivo (%3).")
                                   .arg(gare[i].codice)
                                   .arg(gare[j].codice)
                                   .arg(gare[i].progressivo));
    // Only competitions with scores must fall within 1..proNumGare; GeneraClassificaReg leaves out
    // rows outside that range.
    for (const GaraStagione& g : gare)
        if (g.conPunteggi && (g.progressivo < 1 || g.progressivo > regole.proNumGare)) {
            // An empty date text leaves the " del " part out of the message.
            const QString data = TestoData(g.data1);
            return rifiuto(QStringLiteral("La gara %1%2 ha il numero progressivo %3, non compreso tra 1 e %4, il Numero"
                                          " delle Gare totali del programma: i suoi punteggi non entrerebbero nella"
                                          " classifica regionale.")
                               .arg(g.codice)
                               .arg(data.isEmpty() ? QString() : QStringLiteral(" del ") + data)
                               .arg(g.progressivo)
                               .arg(regole.proNumGare));
        }
    return std::nullopt;
}

qint64 SommaMigliori(const QList<qint64>& valori, int scarti)
{
    QList<qint64> ordinati = valori;
    // Negative values sort first, so they use up discards before any real score, and they are
    // never added. Example: -1, 5, 3 give 8 with one discard and also with none; when nothing
    // non-negative remains, the result is SenzaPunteggio rather than 0.
    std::sort(ordinati.begin(), ordinati.end());
    qint64 somma = 0;
    bool qualcuno = false;
    for (qsizetype i = std::max(0, scarti); i < ordinati.size(); ++i)
        if (ordinati[i] >= 0) {
            somma += ordinati[i];
            qualcuno = true;
        }
    return qualcuno ? somma : SenzaPunteggio;
}

QList<RigaClassificaReg> GeneraClassificaReg(const QList<RigaPunti>& righe, const RegoleStagione& regole)
{
    const int n = int(std::min<qsizetype>(regole.specialita.size(), MaxSpecialitaGara));
    // Competition numbers outside 1..gare are filtered out below, so progressivo - 1 always
    // indexes inside the arrays.
    const int gare = std::clamp(regole.proNumGare, 0, MaxGareCircuito);
    const int scartiGara = std::max(0, n - regole.proGenNumProve);
    std::vector<Voce> voci;
    voci.reserve(righe.size());
    for (const RigaPunti& r : righe)
        if (r.progressivo >= 1 && r.progressivo <= gare)
            voci.push_back(Voce{piega(r.catCod) + kSeparatore + piega(r.tessera), QString(), r.progressivo, piega(r.speCod), &r});
    QList<RigaClassificaReg> risultato;
    for (const Gruppo& g : raggruppa(std::move(voci), false, false)) {
        // The group's first row: its earliest competition, lowest specialty code.
        const RigaPunti& prima = *g.first();
        RigaClassificaReg c;
        c.catCod = prima.catCod;
        c.categoria = prima.categoria;
        c.tessera = prima.tessera;
        c.nominativo = prima.nominativo;
        c.data = prima.data;
        c.societa = prima.societa.trimmed();
        for (auto& s : c.spePunt)
            s.fill(SenzaPunteggio);
        c.punteggio.fill(SenzaPunteggio);
        for (const RigaPunti* r : g)
            for (int i = 0; i < n; ++i)
                if (stessoCodice(r->speCod, regole.specialita[i]) && c.spePunt[i][r->progressivo - 1] == SenzaPunteggio)
                    c.spePunt[i][r->progressivo - 1] = PunteggioClassifica(r->millesimi, r->assente);
        QList<qint64> totaliGara;
        for (int p = 0; p < gare; ++p) {
            QList<qint64> valori;
            for (int i = 0; i < n; ++i)
                valori << c.spePunt[i][p];
            // Each competition's total keeps the best proGenNumProve specialty scores.
            c.punteggio[p] = SommaMigliori(valori, scartiGara);
            totaliGara << c.punteggio[p];
        }
        std::array<qint64, MaxSpecialitaGara> totSpe;
        totSpe.fill(SenzaPunteggio);
        for (int i = 0; i < n; ++i)
            totSpe[i] = SommaMigliori(QList<qint64>(c.spePunt[i].cbegin(), c.spePunt[i].cbegin() + gare),
                                      gare - regole.proLivSpeNumProve);
        c.totSpe = totSpe;
        // Example: five competitions with totals 20000, 18000, 25000, 22000, 19000 and
        // proLivGenNumProve 3 drop the two lowest and give 67000; season totals are not rounded.
        c.totale = SommaMigliori(totaliGara, gare - regole.proLivGenNumProve);
        risultato << c;
    }
    return risultato;
}

QList<RigaClassificaReg> GeneraClassificaRegTeam(const QList<RigaSquadraStagione>& righe, const RegoleStagione& regole)
{
    const int n = int(std::min<qsizetype>(regole.specialita.size(), MaxSpecialitaGara));
    const int gare = std::clamp(regole.proNumGare, 0, MaxGareCircuito);
    QList<RigaSquadraStagione> ordinate = righe;
    // Ordering by category, club, team letter and competition number puts each team's rows
    // together, in competition order.
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const RigaSquadraStagione& a, const RigaSquadraStagione& b) {
        if (int c = confronta(a.riga.catCod, b.riga.catCod))
            return c < 0;
        if (int c = confronta(a.riga.societa.trimmed(), b.riga.societa.trimmed()))
            return c < 0;
        if (int c = confronta(a.riga.tessera.trimmed(), b.riga.tessera.trimmed()))
            return c < 0;
        return a.progressivo < b.progressivo;
    });
    QList<RigaClassificaReg> risultato;
    QString ultima;
    for (const RigaSquadraStagione& s : ordinate) {
        const RigaClassificaGen& r = s.riga;
        // A new line starts whenever this key differs from the previous row's key, so a team gets
        // its line even when all its rows are out of range.
        const QString chiave = piega(r.catCod) + QLatin1Char('|') + piega(r.societa.trimmed()) + QLatin1Char('|')
                               + piega(r.tessera.trimmed());
        if (risultato.isEmpty() || chiave != ultima) {
            ultima = chiave;
            RigaClassificaReg c;
            c.catCod = r.catCod;
            c.categoria = r.categoria;
            c.tessera = r.tessera.trimmed();
            c.nominativo = c.tessera + QLatin1Char(' ') + r.societa.trimmed();
            c.data = r.giorni3;
            c.societa = r.societa.trimmed();
            for (auto& v : c.spePunt)
                v.fill(SenzaPunteggio);
            c.punteggio.fill(SenzaPunteggio);
            risultato << c;
        }
        RigaClassificaReg& c = risultato.last();
        // A row with an out-of-range number still opened the team's line above, but writes nothing
        // to it.
        if (s.progressivo < 1 || s.progressivo > gare)
            continue;
        const int p = s.progressivo - 1;
        // A second row with the same competition number overwrites the first.
        c.punteggio[p] = r.punteggio;
        for (int i = 0; i < n; ++i) {
            // The competition's own specialty list maps season specialty i to its position k in
            // r.spePunt. A code the competition lacks, or a position past MaxSpecialitaGara,
            // leaves the cell at SenzaPunteggio.
            const qsizetype k = std::find_if(s.specialita.cbegin(), s.specialita.cend(),
                                             [&](const QString& codice) { return stessoCodice(codice, regole.specialita[i]); })
                                - s.specialita.cbegin();
            if (k < s.specialita.size() && k < MaxSpecialitaGara)
                c.spePunt[i][p] = r.spePunt[k];
        }
    }
    // Totals are computed only once every row is in place; totSpe is not filled for teams.
    for (RigaClassificaReg& c : risultato)
        c.totale = SommaMigliori(QList<qint64>(c.punteggio.cbegin(), c.punteggio.cbegin() + gare),
                                 gare - regole.proLivGenNumProve);
    return risultato;
}

} // namespace brelta
