/*
 * Turns the season rows of ClassificaReg into the regional viewers' grid listings and print rows,
 * with no widget involved. LeggiClassificaReg loads RigaRegionale records. The listing builders
 * pass them through voci to OrdinaClassifica, which returns places plus indices back into the same
 * list. Each builder fills cells and backgrounds at positions that must match ColonneRegionaleG or
 * ColonneRegionaleS: six fixed columns, then n specialty totals, G competition totals and G*n
 * specialty scores. The print writers read those grid texts back and refill zClassificaReg inside
 * one transaction.
 */
#include "rankings/ElencoRegionale.h"
#include "foundations/Database.h"
#include "foundations/Valori.h"
#include "rankings/OrdineClassifica.h"

#include <algorithm>
#include <functional>

namespace brelta {

namespace {

// Trims and case-folds, so category and specialty-code comparisons ignore surrounding spaces and
// letter case.
QString piega(const QString& s) { return s.trimmed().toCaseFolded(); }

// A NULL column becomes an empty string.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// An empty value counts as 0.
qint64 valore(const QVariant& v) { return v.isNull() ? 0 : MillesimiDaReale(v.toDouble()); }

// Caps the specialty count at MaxSpecialitaGara, so loops over codici, punti, totSpe and spe stay
// inside their arrays even before RifiutoRegionale has been checked.
int numSpe(const RegoleRegionale& r) { return int(std::min<qsizetype>(r.specialita.size(), MaxSpecialitaGara)); }
// A negative count gives 0 competitions and a large one is cut to MaxGareCircuito; either way the
// per-competition arrays are never overrun.
int numGare(const RegoleRegionale& r) { return std::clamp(r.numGare, 0, MaxGareCircuito); }

// The index of the lowest value, the first of equal ones; values from 9999 up are never marked.
int minimo(const QList<qint64>& valori)
{
    // Only values strictly below the current bound replace it. For {5000, 3000, 3000} the result
    // is index 1, and an empty list gives -1.
    qint64 basso = 9999000;
    int indice = -1;
    for (int i = 0; i < valori.size(); ++i)
        if (valori[i] < basso) {
            basso = valori[i];
            indice = i;
        }
    return indice;
}

// Builds the entry OrdinaClassifica ranks: identity, total, date and, for each of the first numSpe
// specialties, its code and specialty total. The remaining fields start at 0 or empty.
VoceClassifica voce(const RigaRegionale& r, const RegoleRegionale& regole)
{
    VoceClassifica v{r.categoria, r.tessera, r.societa, r.nominativo, r.totale, r.data, 0, {}, {}};
    for (int s = 0; s < numSpe(regole); ++s) {
        v.codici[s] = regole.specialita[s];
        v.punti[s] = r.totSpe[s];
    }
    return v;
}

// Keeps the input order, so each PostoClassifica::riga returned by OrdinaClassifica indexes
// straight back into righe.
QList<VoceClassifica> voci(const QList<RigaRegionale>& righe, const RegoleRegionale& regole)
{
    QList<VoceClassifica> v;
    v.reserve(righe.size());
    for (const RigaRegionale& r : righe)
        v << voce(r, regole);
    return v;
}

// Counts the rows of one category using the folded comparison; an empty category counts every row.
// The listings store the result in ElencoReg::lette.
int contaCategoria(const QList<RigaRegionale>& righe, const QString& categoria)
{
    return int(std::count_if(righe.begin(), righe.end(), [&](const RigaRegionale& r) {
        return categoria.isEmpty() || piega(r.categoria) == piega(categoria);
    }));
}

// The five leading cells every listing shares: place text, card, club, name and the formatted
// date. The score cells start at index 5.
QStringList anagrafica(const QString& posto, const RigaRegionale& r)
{
    return {posto, r.tessera, r.societa, r.nominativo, TestoData(r.data)};
}

// Both bounds are inclusive, so colora(riga, 1, 4, c) colours columns 1, 2, 3 and 4.
void colora(RigaElencoReg& riga, int da, int a, qint32 colore)
{
    for (int c = da; c <= a; ++c)
        riga.sfondi[c] = colore;
}

// The specialty cells of each competition in its colour, the lowest of each marked.
void marcaSpecialitaGare(RigaElencoReg& riga, const RigaRegionale& r, int n, int g, int scarti)
{
    // Competition p's specialty block starts at 6 + n + g + p*n. With n = 3 and g = 2, competition
    // 0 uses cells 11..13 and competition 1 uses cells 14..16. CelleGara index 0 is skipped. When
    // scarti > 0, the lowest specialty score of that competition overwrites its competition colour
    // with Scarto.
    for (int p = 0; p < g; ++p) {
        const int prima = 6 + n + g + p * n;
        colora(riga, prima, prima + n - 1, ColoriReg::CelleGara[p + 1]);
        if (scarti > 0) {
            QList<qint64> v;
            for (int s = 0; s < n; ++s)
                v << r.spe[s][p];
            if (int i = minimo(v); i >= 0)
                riga.sfondi[prima + i] = ColoriReg::Scarto;
        }
    }
}

// Applies to every row, separators included, so the ranking column stays coloured and bold through
// category breaks.
void colonnaTotale(ElencoReg& elenco, int colonna)
{
    for (RigaElencoReg& r : elenco.righe) {
        r.sfondi[colonna] = ColoriReg::Totale;
        r.grassetto << colonna;
    }
}

// specialita is 1-based. Outside 1..numSpe the specialty code is left empty. livSpeAtlEscl is
// passed on as the number of general-ranking leaders to leave out.
CriteriClassifica criteriSpecialita(const RegoleRegionale& regole, const QString& categoria,
                                    const QString& giovaneVecchio, int specialita)
{
    CriteriClassifica c;
    c.lista = ListaClassifica::RegionaleSpecialita;
    c.squadre = regole.squadre;
    c.tipoGara = regole.tipoGara;
    c.categoria = categoria;
    c.giovaneVecchio = giovaneVecchio;
    c.specialita = specialita >= 1 && specialita <= numSpe(regole) ? regole.specialita[specialita - 1] : QString();
    c.esclusi = regole.livSpeAtlEscl;
    return c;
}

// One category's rows in the order of a specialty's ranking, the general ranking's first
// athletes left out (listed without a place with mostraEsclusi); celle adds the score cells
// and colours after the athlete's own.
ElencoReg elencoSpecialita(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                           const CriteriClassifica& criteri, bool mostraEsclusi,
                           const std::function<void(RigaElencoReg&, const RigaRegionale&)>& celle)
{
    // Rows that OrdinaClassifica returns without a place count as excluded. They are skipped
    // unless mostraEsclusi is set, and otherwise kept with an empty place cell. The celle callback
    // appends its cells after the five athlete cells.
    ElencoReg elenco;
    elenco.lette = contaCategoria(righe, criteri.categoria);
    for (const PostoClassifica& p : OrdinaClassifica(voci(righe, regole), criteri)) {
        const bool escluso = !p.posto.has_value();
        if (escluso && !mostraEsclusi)
            continue;
        const RigaRegionale& r = righe[p.riga];
        RigaElencoReg riga;
        riga.escluso = escluso;
        riga.celle = anagrafica(escluso ? QString() : QString::number(*p.posto), r);
        celle(riga, r);
        elenco.righe << riga;
    }
    return elenco;
}

// The delete and the inserts share one transaction, and any failing step returns false before
// Conferma is reached. With no rows only the delete runs, so the table is simply emptied.
bool scriviStampa(const QString& sql, const QList<QVariantList>& valori, ErroriPasso& errori)
{
    Transazione t;
    if (!t.Attiva())
        return false;
    if (!EseguiPasso(QStringLiteral("DELETE FROM zClassificaReg"), {}, errori)
        || (!valori.isEmpty() && !EseguiPassoRipetuto(sql, valori, errori)))
        return false;
    return t.Conferma();
}

// Builds quanti comma-separated placeholders, for example 3 gives "?, ?, ?". Callers pass at least
// 8.
QString segni(int quanti) { return QStringLiteral("?") + QStringLiteral(", ?").repeated(quanti - 1); }

// A missing cell reads as an empty string, so short grid rows never index past their end.
QString cella(const QStringList& c, int i) { return i < c.size() ? c[i] : QString(); }

} // namespace

// Joins the competition's programme to its specialties through uSpeXProgr, ordered by specialty
// code. The colour column is read as an integer.
QList<PulsanteStriscia> SpecialitaProgrammaGara(qint32 gara)
{
    ErroriPasso errori;
    const auto righe = RighePasso(
        QStringLiteral("SELECT Specialita.SpeCodice, Specialita.SpeDescrizione, Specialita.SpeColore"
                       " FROM BaseGara INNER JOIN uSpeXProgr ON BaseGara.BasProgramma = uSpeXProgr.Programma"
                       " INNER JOIN Specialita ON uSpeXProgr.Specialita = Specialita.SpeCodice"
                       " WHERE BaseGara.BasCodice = ? ORDER BY Specialita.SpeCodice"),
        {gara}, errori);
    QList<PulsanteStriscia> pulsanti;
    for (const QVariantList& r : righe) {
        PulsanteStriscia p;
        p.codice = testo(r[0]);
        p.descrizione = testo(r[1]);
        p.colore = r[2].toInt();
        pulsanti << p;
    }
    return pulsanti;
}

// The specialty check runs first. The competition count must lie in 1..MaxGareCircuito, so a
// programme with 0 competitions is refused as well.
std::optional<QString> RifiutoRegionale(const RegoleRegionale& r)
{
    if (r.specialita.size() > MaxSpecialitaGara)
        return QStringLiteral("Il programma ha più di %1 specialità: la classifica regionale non può mostrarle.")
            .arg(MaxSpecialitaGara);
    if (r.numGare < 1 || r.numGare > MaxGareCircuito)
        return QStringLiteral("La classifica regionale vale per un circuito da 1 a %1 gare: il programma ne ha %2.")
            .arg(MaxGareCircuito)
            .arg(r.numGare);
    return std::nullopt;
}

// Example with numGare 4 and livGenNumProve 3: the general view leaves out 1, or 0 when
// livSpeNumProve is 0. The specialty view with livSpeNumProve 2 leaves out 2. std::max keeps the
// result from going negative when the count exceeds the competitions.
int ScartiRegionale(const RegoleRegionale& r, bool vistaGenerale)
{
    if (vistaGenerale)
        return r.livSpeNumProve == 0 ? 0 : std::max(0, r.numGare - r.livGenNumProve);
    return std::max(0, r.numGare - r.livSpeNumProve);
}

// Selects every column up to the maximum counts whatever the programme holds, so positions are
// fixed. Six identity and total columns come first, then MaxGareCircuito competition scores, then
// one block per slot: code, specialty total and MaxGareCircuito scores. ORDER BY rowid keeps build
// order.
QList<RigaRegionale> LeggiClassificaReg(const QString& programma, int anno, const QStringList& specialita,
                                        ErroriPasso& errori)
{
    QString colonne = QStringLiteral("ClrCategoria, ClrTessera, ClrSocieta, ClrNominativo, ClrData, ClrTotale");
    for (int p = 1; p <= MaxGareCircuito; ++p)
        colonne += QStringLiteral(", ClrPunteggio_%1").arg(p);
    for (int k = 1; k <= MaxSpecialitaGara; ++k) {
        colonne += QStringLiteral(", ClrSpeCod%1, ClrTotSpe%1").arg(k);
        for (int p = 1; p <= MaxGareCircuito; ++p)
            colonne += QStringLiteral(", ClrSpePunt%1_%2").arg(k).arg(p);
    }
    const auto righe = RighePasso(QStringLiteral("SELECT ") + colonne
                                      + QStringLiteral(" FROM ClassificaReg WHERE ClrProgramma = ? AND ClrAnno = ?"
                                                       " ORDER BY rowid"),
                                  {programma, anno}, errori);
    const int n = int(std::min<qsizetype>(specialita.size(), MaxSpecialitaGara));
    // Slot k's code sits at primaSpe + k*passo. For instance, with 4 competitions slot 0's code is
    // column 10 and slot 1's code is column 16.
    constexpr int primaSpe = 6 + MaxGareCircuito;
    constexpr int passo = 2 + MaxGareCircuito;
    QList<RigaRegionale> lette;
    lette.reserve(righe.size());
    for (const QVariantList& v : righe) {
        RigaRegionale r;
        r.categoria = testo(v[0]);
        r.tessera = testo(v[1]);
        r.societa = testo(v[2]);
        r.nominativo = testo(v[3]);
        r.data = v[4].toDouble();
        r.totale = valore(v[5]);
        for (int p = 0; p < MaxGareCircuito; ++p)
            r.gara[p] = valore(v[6 + p]);
        // Every slot starts as SenzaPunteggio, so a button without a matching code, and every slot
        // beyond n, keeps "no score".
        for (int s = 0; s < MaxSpecialitaGara; ++s) {
            r.totSpe[s] = SenzaPunteggio;
            r.spe[s].fill(SenzaPunteggio);
        }
        // Each button's values from the columns that carry its code.
        for (int s = 0; s < n; ++s)
            for (int k = 0; k < MaxSpecialitaGara; ++k) {
                const int base = primaSpe + k * passo;
                const QString codice = testo(v[base]);
                // Blank codes are skipped. The first slot whose folded code matches wins, so the
                // table's slot order need not follow the buttons' order.
                if (codice.trimmed().isEmpty() || piega(codice) != piega(specialita[s]))
                    continue;
                r.totSpe[s] = valore(v[base + 1]);
                for (int p = 0; p < MaxGareCircuito; ++p)
                    r.spe[s][p] = valore(v[base + 2 + p]);
                break;
            }
        lette << r;
    }
    return lette;
}

// Yields 6 + n + g + g*n columns, the same count the listings fill. The general view hides the
// specialty totals and the specialty view hides TOTALE and the competition totals, using blank
// titles and zero width. The team labels apply when squadre is set or tipoGara is 1.
QList<ColonnaReg> ColonneRegionaleG(const RegoleRegionale& regole, bool generale, bool tutti)
{
    const int n = numSpe(regole);
    const int g = numGare(regole);
    const bool squadra = regole.squadre || regole.tipoGara == 1;
    QList<ColonnaReg> c;
    c << ColonnaReg{QStringLiteral("PRG"), 460};
    c << (regole.squadre ? ColonnaReg{QStringLiteral("TEAM"), 560, -1, -1, ColonnaReg::Centro}
                         : ColonnaReg{QStringLiteral("TESSERA"), 940, -1, -1, ColonnaReg::Centro});
    c << ColonnaReg{QStringLiteral("SOCIETA'"), 3600};
    c << ColonnaReg{squadra ? QStringLiteral("SQUADRA") : QStringLiteral("GINNASTA"), 3600, -1, -1, ColonnaReg::Sinistra};
    c << ColonnaReg{squadra ? QStringLiteral("ETA' MEDIA") : QStringLiteral("NASCITA"), 1200, -1, -1, ColonnaReg::Centro};
    c << ColonnaReg{generale ? QStringLiteral("TOTALE") : QStringLiteral(" "), generale ? 960 : 0,
                    ColoriReg::IntestazioneTotale, ColoriReg::TestoIntestazione, ColonnaReg::Centro};
    for (int s = 0; s < n; ++s)
        c << ColonnaReg{generale ? QStringLiteral(" ") : regole.specialita[s], generale ? 0 : 800,
                        ColoriReg::IntestazioneGare, ColoriReg::TestoIntestazione, ColonnaReg::Centro};
    for (int p = 1; p <= g; ++p)
        c << ColonnaReg{generale ? QStringLiteral("TOT.%1").arg(p) : QStringLiteral(" "), generale ? 840 : 0,
                        ColoriReg::IntestazioneGare, ColoriReg::TestoIntestazione, ColonnaReg::Centro};
    // The score block is hidden only in the general view without tuttiPunteggi; hidden columns
    // also lose their competition header colour.
    const bool mostrate = !generale || tutti;
    for (int p = 1; p <= g; ++p)
        for (int s = 0; s < n; ++s)
            c << ColonnaReg{mostrate ? regole.specialita[s] : QStringLiteral(" "), mostrate ? 800 : 0,
                            mostrate ? ColoriReg::Gara[p] : -1, -1, ColonnaReg::Centro};
    return c;
}

// Gives 6 + g columns, matching ElencoRegionaleSpecialita's row: five athlete cells, the specialty
// total at index 5 and competition scores at 6..5+g.
QList<ColonnaReg> ColonneRegionaleS(const RegoleRegionale& regole)
{
    const bool squadra = regole.squadre || regole.tipoGara == 1;
    QList<ColonnaReg> c;
    c << ColonnaReg{QStringLiteral("PRG"), 460};
    c << (regole.squadre ? ColonnaReg{QStringLiteral("TEAM"), 560, -1, -1, ColonnaReg::Centro}
                         : ColonnaReg{QStringLiteral("TESSERA"), 940, -1, -1, ColonnaReg::Centro});
    c << ColonnaReg{QStringLiteral("SOCIETA'"), 3600, -1, -1, ColonnaReg::Sinistra};
    c << ColonnaReg{squadra ? QStringLiteral("SQUADRA") : QStringLiteral("GINNASTA"), 3600};
    c << ColonnaReg{squadra ? QStringLiteral("ETA' MEDIA") : QStringLiteral("NASCITA"), 1200, -1, -1, ColonnaReg::Centro};
    c << ColonnaReg{QStringLiteral("TOTALE"), 960, ColoriReg::IntestazioneTotale, ColoriReg::TestoIntestazione,
                    ColonnaReg::Centro};
    for (int p = 1; p <= numGare(regole); ++p)
        c << ColonnaReg{QStringLiteral("Gara %1").arg(p), 800, ColoriReg::Gara[p], -1, ColonnaReg::Centro};
    return c;
}

// Scores are in thousandths, so 9500 becomes "9,50" from TestoMillesimi. The comma sits at index
// 1, so one "0" is prepended, giving "09,50". Text without a comma is returned unchanged.
QString TestoPunteggioReg(qint64 m)
{
    if (m < 0)
        return QStringLiteral("  -  ");
    if (m == 0)
        return QStringLiteral(" 0,0 ");
    QString t = TestoMillesimi(m, 2);
    const qsizetype virgola = t.indexOf(u',');
    if (virgola >= 0 && virgola < 2)
        t.prepend(QString(2 - virgola, u'0'));
    return t;
}

// Ranks all rows with ListaClassifica::Regional. When no category is chosen, a separator row goes
// in before each change of folded category in ranked order. A separator has six wide dash cells,
// the fifth naming the category, then nine-dash cells up to colonne.
ElencoReg ElencoRegionaleGenerale(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                  const QString& categoria, const QString& giovaneVecchio, bool tutti)
{
    const int n = numSpe(regole);
    const int g = numGare(regole);
    const int colonne = 6 + n + g + g * n;
    const int scarti = ScartiRegionale(regole, true);
    CriteriClassifica criteri;
    criteri.lista = ListaClassifica::Regionale;
    criteri.squadre = regole.squadre;
    criteri.tipoGara = regole.tipoGara;
    criteri.categoria = categoria;
    criteri.giovaneVecchio = giovaneVecchio;
    criteri.giovaneVecchioCategorie = regole.giovaneVecchioCategorie;

    ElencoReg elenco;
    elenco.lette = contaCategoria(righe, categoria);
    QString ultima;
    bool prima = true;
    for (const PostoClassifica& p : OrdinaClassifica(voci(righe, regole), criteri)) {
        const RigaRegionale& r = righe[p.riga];
        if (prima || piega(r.categoria) != piega(ultima)) {
            prima = false;
            ultima = r.categoria;
            if (categoria.isEmpty()) {
                RigaElencoReg sep;
                sep.separatore = true;
                sep.celle << QString(6, u'-') << QString(12, u'-') << QString(40, u'-')
                          << QString(12, u'-') + u' ' + r.categoria + u' ' + QString(25, u'-') << QString(12, u'-')
                          << QString(12, u'-');
                for (int i = 0; i < g * (n + 1) + 1 && sep.celle.size() < colonne; ++i)
                    sep.celle << QString(9, u'-');
                colora(sep, 1, colonne - 1, ColoriReg::Separatore);
                for (int c = 1; c < colonne; ++c)
                    sep.grassetto << c;
                elenco.righe << sep;
            }
        }
        // A row without a place shows 0.
        const int posto = p.posto.value_or(0);
        RigaElencoReg riga;
        riga.celle = anagrafica(QString::number(posto), r);
        riga.celle << TestoPunteggioReg(r.totale);
        // The specialty-total cells stay blank here, since their columns have zero width in the
        // general view.
        for (int s = 0; s < n; ++s)
            riga.celle << QStringLiteral(" ");
        QList<qint64> totali;
        for (int q = 0; q < g; ++q) {
            riga.celle << TestoPunteggioReg(r.gara[q]);
            totali << r.gara[q];
            riga.sfondi[6 + n + q] = ColoriReg::CelleGara[q + 1];
        }
        for (int q = 0; q < g; ++q)
            for (int s = 0; s < n; ++s)
                riga.celle << (tutti ? TestoPunteggioReg(r.spe[s][q]) : QStringLiteral(" "));
        // Marks only the single lowest competition total, and only when there are more
        // competitions than livGenNumProve counts.
        if (g > regole.livGenNumProve)
            if (int i = minimo(totali); i >= 0)
                riga.sfondi[6 + n + i] = ColoriReg::Scarto;
        // Specialty cells are coloured and marked only when they are shown, using the general-view
        // discard count.
        if (tutti)
            marcaSpecialitaGare(riga, r, n, g, scarti);
        // The first livSpeAtlEscl places get the card, club, name and date cells, columns 1..4, in
        // Primi.
        if (regole.livSpeAtlEscl > 0 && posto <= regole.livSpeAtlEscl)
            colora(riga, 1, 4, ColoriReg::Primi);
        elenco.righe << riga;
    }
    // Column 5 is TOTALE, the value ranked here.
    colonnaTotale(elenco, 5);
    return elenco;
}

// An empty category gives an empty listing. Each row holds a blank at 5, n specialty totals at
// 6..5+n, blank competition totals, then the score block. Greying runs before marcaSpecialitaGare,
// so an excluded row's score blocks still carry competition colours.
ElencoReg ElencoRegionaleVistaSpecialita(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                         const QString& categoria, const QString& giovaneVecchio, int specialita,
                                         bool mostraEsclusi)
{
    if (categoria.trimmed().isEmpty())
        return {};
    const int n = numSpe(regole);
    const int g = numGare(regole);
    const int colonne = 6 + n + g + g * n;
    const int scarti = ScartiRegionale(regole, false);
    ElencoReg elenco = elencoSpecialita(
        righe, regole, criteriSpecialita(regole, categoria, giovaneVecchio, specialita), mostraEsclusi,
        [&](RigaElencoReg& riga, const RigaRegionale& r) {
            riga.celle << QStringLiteral(" ");
            for (int s = 0; s < n; ++s)
                riga.celle << TestoPunteggioReg(r.totSpe[s]);
            for (int q = 0; q < g; ++q)
                riga.celle << QStringLiteral(" ");
            for (int q = 0; q < g; ++q)
                for (int s = 0; s < n; ++s)
                    riga.celle << TestoPunteggioReg(r.spe[s][q]);
            if (riga.escluso)
                colora(riga, 1, colonne - 1, ColoriReg::Escluso);
            marcaSpecialitaGare(riga, r, n, g, scarti);
        });
    // The ranked column: specialty 2 highlights column 7, its total. Out-of-range values fall back
    // to column 5.
    colonnaTotale(elenco, 5 + (specialita >= 1 && specialita <= n ? specialita : 0));
    return elenco;
}

// An empty category or a specialty outside 1..n returns an empty listing. k is the 0-based index
// into totSpe and spe.
ElencoReg ElencoRegionaleSpecialita(const QList<RigaRegionale>& righe, const RegoleRegionale& regole,
                                    const QString& categoria, const QString& giovaneVecchio, int specialita,
                                    bool mostraEsclusi)
{
    const int n = numSpe(regole);
    if (categoria.trimmed().isEmpty() || specialita < 1 || specialita > n)
        return {};
    const int g = numGare(regole);
    const int k = specialita - 1;
    const int scarti = ScartiRegionale(regole, false);
    ElencoReg elenco = elencoSpecialita(
        righe, regole, criteriSpecialita(regole, categoria, giovaneVecchio, specialita), mostraEsclusi,
        [&](RigaElencoReg& riga, const RigaRegionale& r) {
            riga.celle << TestoPunteggioReg(r.totSpe[k]);
            QList<qint64> gare;
            for (int q = 0; q < g; ++q) {
                riga.celle << TestoPunteggioReg(r.spe[k][q]);
                gare << r.spe[k][q];
            }
            // The loop below recolours cells from 6 on, so an excluded row stays grey only in
            // columns 1..5.
            if (riga.escluso)
                colora(riga, 1, 5 + g, ColoriReg::Escluso);
            // Marks at most one competition, the lowest score of this specialty, whenever any is
            // left out.
            const int marcata = scarti >= 1 ? minimo(gare) : -1;
            for (int q = 0; q < g; ++q)
                riga.sfondi[6 + q] = q == marcata ? ColoriReg::Scarto : ColoriReg::CelleGara[q + 1];
        });
    colonnaTotale(elenco, 5);
    return elenco;
}

// ---- Prints ----

bool ScriviStampaRegionale(const QList<BloccoStampaReg>& blocchi, const RegoleRegionale& regole, ErroriPasso& errori)
{
    // Grid cell 5 is the total. Competition total p (1-based) is cell 5+n+p, and specialty s of
    // competition p is cell 5+n+g+(p-1)*n+s, matching ColonneRegionaleG. The specialty-total cells
    // are not written; the codes are stored instead.
    const int n = numSpe(regole);
    const int g = numGare(regole);
    QString sql = QStringLiteral("INSERT INTO zClassificaReg (ClrProgr, ClrCategoria, ClrTessera, ClrSocieta,"
                                 " ClrNominativo, ClrData, ClrTotale");
    for (int s = 1; s <= n; ++s)
        sql += QStringLiteral(", ClrSpeCod%1").arg(s);
    for (int p = 1; p <= g; ++p)
        sql += QStringLiteral(", ClrTotGara%1").arg(p);
    for (int p = 1; p <= g; ++p)
        for (int s = 1; s <= n; ++s)
            sql += QStringLiteral(", ClrSpePunt%1_%2").arg(s).arg(p);
    sql += QStringLiteral(") VALUES (") + segni(7 + n + g + g * n) + u')';

    QList<QVariantList> valori;
    for (const BloccoStampaReg& b : blocchi)
        for (const QStringList& c : b.righe) {
            const QString nome = cella(c, 3).trimmed();
            // ClrCategoria receives the block's print text. When tipoGara is 1, ClrTessera gets
            // the first letter of the name instead of the card cell. A place that does not parse
            // becomes 0.
            QVariantList v{cella(c, 0).trimmed().toInt(), b.testoStampa,
                           regole.tipoGara == 1 ? nome.left(1) : cella(c, 1).trimmed(), cella(c, 2).trimmed(), nome,
                           cella(c, 4).trimmed(), cella(c, 5)};
            for (int s = 0; s < n; ++s)
                v << regole.specialita[s];
            for (int p = 1; p <= g; ++p)
                v << cella(c, 5 + n + p);
            for (int p = 1; p <= g; ++p)
                for (int s = 1; s <= n; ++s)
                    v << cella(c, 5 + n + g + (p - 1) * n + s);
            valori << v;
        }
    return scriviStampa(sql, valori, errori);
}

// Writes 8 + g values per row: the place, clamped to at least 0, the block text, four athlete
// cells, the total at cell 5, the specialty caption, then competition p from cell 5+p. soloPrimi
// keeps at most the first ten rows.
bool ScriviStampaRegionaleSpecialita(const BloccoStampaReg& blocco, const RegoleRegionale& regole,
                                     const QString& specialita, bool soloPrimi, ErroriPasso& errori)
{
    const int g = numGare(regole);
    QString sql = QStringLiteral("INSERT INTO zClassificaReg (ClrProgr, ClrCategoria, ClrTessera, ClrSocieta,"
                                 " ClrNominativo, ClrData, ClrTotale, ClrSpecialita");
    for (int p = 1; p <= g; ++p)
        sql += QStringLiteral(", ClrTotGara%1").arg(p);
    sql += QStringLiteral(") VALUES (") + segni(8 + g) + u')';
    const qsizetype quante = soloPrimi ? std::min<qsizetype>(10, blocco.righe.size()) : blocco.righe.size();
    QList<QVariantList> valori;
    for (qsizetype i = 0; i < quante; ++i) {
        const QStringList& c = blocco.righe[i];
        QVariantList v{std::max(0, cella(c, 0).trimmed().toInt()), blocco.testoStampa, cella(c, 1).trimmed(),
                       cella(c, 2).trimmed(), cella(c, 3).trimmed(), cella(c, 4).trimmed(), cella(c, 5), specialita};
        for (int p = 1; p <= g; ++p)
            v << cella(c, 5 + p);
        valori << v;
    }
    return scriviStampa(sql, valori, errori);
}

// MASC wins whatever numGare is. Otherwise 3 or more competitions use the general template, and
// fewer choose between the CupI and Team templates by ProCodice.
QString ModelloClassificaReg(int numGare, const QString& proCodice)
{
    if (proCodice == QLatin1String("MASC"))
        return QStringLiteral("ClassifRegMasc.rep");
    if (numGare >= 3)
        return QStringLiteral("ClassifReg.rep");
    return proCodice == QLatin1String("CUPI") ? QStringLiteral("ClassifRegCupI.rep") : QStringLiteral("ClassifRegTeam.rep");
}

// The gara number is zero-padded to at least four digits; a wider number is written in full.
QString NomePdfClassificaReg(const QString& categoria, qint32 gara)
{
    if (!categoria.isEmpty())
        return categoria + QStringLiteral("_Regionale");
    return QStringLiteral("ClassificaRegionale_") + QStringLiteral("%1").arg(gara, 4, 10, QLatin1Char('0'));
}

// Neither part is trimmed, so an empty category gives a name that starts with "_Reg_".
QString NomePdfClassificaRegSpe(const QString& categoria, const QString& codice)
{
    return categoria + QStringLiteral("_Reg_") + codice;
}

} // namespace brelta
