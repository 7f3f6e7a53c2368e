/*
 * Keeps the grid's texts, cell formats and row heights in a vector of rows, and the column widths
 * in a vector of columns. Each row has one text per column. Its format vector stays empty until a
 * non-default format is stored. Readers check indices and give an empty text, a default format or
 * -1 when out of range; writers then do nothing. Besides storage, it parses cell texts into
 * numbers and sorts a range of rows on several key columns.
 */
#include "foundations/GrigliaCelle.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <variant>

namespace brelta {

std::optional<double> NumeroDaTestoCella(const QString& testo)
{
    // Accepts only an optional sign, digits and at most one comma or point as the decimal mark.
    // For example, "-3,25" gives -3.25, while "1.000.000" fails at the second point. A lone "-" or
    // "," fails for lack of digits.
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negativo = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negativo = t[0] == QLatin1Char('-');
        ++i;
    }
    double intero = 0, frazione = 0, scala = 1;
    bool cifre = false, separatore = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            cifre = true;
            if (separatore) {
                scala /= 10;
                frazione += (ch.unicode() - '0') * scala;
            } else {
                intero = intero * 10 + (ch.unicode() - '0');
            }
        } else if ((ch == QLatin1Char(',') || ch == QLatin1Char('.')) && !separatore) {
            separatore = true;
        } else {
            return std::nullopt;
        }
    }
    if (!cifre)
        return std::nullopt;
    const double v = intero + frazione;
    return negativo ? -v : v;
}

CelleGriglia::CelleGriglia(int righe, int colonne)
{
    impostaColonne(colonne);
    impostaRighe(righe);
}

CelleGriglia::Riga CelleGriglia::rigaVuota() const
{
    Riga r;
    r.testi.resize(colonne_.size());
    return r;
}

void CelleGriglia::impostaRighe(int n)
{
    n = std::max(0, n);
    // Shrinking cuts rows from the end; growing appends empty rows with one text per current
    // column.
    if (n < righe()) {
        righe_.resize(size_t(n));
        return;
    }
    righe_.reserve(size_t(n));
    while (righe() < n)
        righe_.push_back(rigaVuota());
}

void CelleGriglia::impostaColonne(int n)
{
    n = std::max(0, n);
    ColonnaGriglia nuova;
    nuova.larghezza = larghezzaPredefinita_;
    colonne_.resize(size_t(n), nuova);
    // Every row's texts follow the new column count. A row's format vector is resized only when it
    // already exists, so rows without formats stay empty.
    for (Riga& r : righe_) {
        r.testi.resize(size_t(n));
        if (!r.formati.empty())
            r.formati.resize(size_t(n));
    }
}

const QString& CelleGriglia::testo(int r, int c) const
{
    // The static empty string gives an out-of-range read a reference that outlives the call.
    static const QString vuoto;
    return valida(r, c) ? righe_[size_t(r)].testi[size_t(c)] : vuoto;
}

void CelleGriglia::impostaTesto(int r, int c, const QString& t)
{
    if (valida(r, c))
        righe_[size_t(r)].testi[size_t(c)] = t;
}

FormatoCella CelleGriglia::formato(int r, int c) const
{
    if (!valida(r, c))
        return {};
    const Riga& riga = righe_[size_t(r)];
    return riga.formati.empty() ? FormatoCella{} : riga.formati[size_t(c)];
}

void CelleGriglia::impostaFormato(int r, int c, const FormatoCella& f)
{
    if (!valida(r, c))
        return;
    Riga& riga = righe_[size_t(r)];
    // On a row with no formats, a default format stores nothing; the first other format allocates
    // one format per column.
    if (riga.formati.empty()) {
        if (f.predefinito())
            return;
        riga.formati.resize(colonne_.size());
    }
    riga.formati[size_t(c)] = f;
}

void CelleGriglia::inserisciRiga(int indice, const QString& testiConTab)
{
    // An index out of range is clamped: -1 or lower inserts at the top, and beyond the last row
    // appends. Texts beyond the column count are dropped.
    indice = std::clamp(indice, 0, righe());
    Riga r = rigaVuota();
    const QStringList parti = testiConTab.split(QLatin1Char('\t'));
    for (int c = 0; c < parti.size() && c < colonne(); ++c)
        r.testi[size_t(c)] = parti[c];
    righe_.insert(righe_.begin() + indice, std::move(r));
}

void CelleGriglia::rimuoviRiga(int indice)
{
    if (indice >= 0 && indice < righe())
        righe_.erase(righe_.begin() + indice);
}

void CelleGriglia::svuota()
{
    for (Riga& r : righe_) {
        for (QString& t : r.testi)
            t.clear();
        r.formati.clear();
    }
}

int CelleGriglia::altezzaRiga(int r) const
{
    return r >= 0 && r < righe() ? righe_[size_t(r)].altezza : -1;
}

void CelleGriglia::impostaAltezzaRiga(int r, int twips)
{
    if (r >= 0 && r < righe())
        righe_[size_t(r)].altezza = twips;
}

void CelleGriglia::ordina(int da, int a, const QList<int>& chiavi, TipoOrdinamento tipo)
{
    // The range is clipped to the existing rows. Fewer than two rows, no sort type or no keys
    // leave the rows as they are, and so does any key column out of range.
    da = std::max(0, da);
    a = std::min(a, righe() - 1);
    if (tipo == TipoOrdinamento::Nessuno || a <= da || chiavi.isEmpty())
        return;
    for (int c : chiavi)
        if (c < 0 || c >= colonne())
            return;

    const int t = int(tipo);
    // Descending orders are the even values of TipoOrdinamento.
    const bool decrescente = t % 2 == 0;
    const bool numerico = tipo == TipoOrdinamento::NumericoCrescente || tipo == TipoOrdinamento::NumericoDecrescente;
    const bool generico = tipo == TipoOrdinamento::GenericoCrescente || tipo == TipoOrdinamento::GenericoDecrescente;
    const bool conMaiuscole = tipo == TipoOrdinamento::TestoCrescente || tipo == TipoOrdinamento::TestoDecrescente;

    // Texts compare the Italian way (accented letters beside their plain ones); with case
    // counted, a lower-case letter comes before its capital.
    QCollator collatore{QLocale(QLocale::Italian, QLocale::Italy)};
    collatore.setCaseSensitivity(conMaiuscole ? Qt::CaseSensitive : Qt::CaseInsensitive);

    // One key per row and key column, computed once: a number, or a text's sort key.
    using Chiave = std::variant<double, QCollatorSortKey>;
    const int n = a - da + 1;
    const int k = int(chiavi.size());
    std::vector<Chiave> valori;
    valori.reserve(size_t(n) * size_t(k));
    for (int r = da; r <= a; ++r) {
        for (int c : chiavi) {
            const QString& s = righe_[size_t(r)].testi[size_t(c)];
            if (numerico) {
                // A numeric sort counts a text that is not a number as 0. A generic sort keeps it
                // as text, which sorts after every number.
                valori.emplace_back(NumeroDaTestoCella(s).value_or(0.0));
            } else if (generico) {
                if (auto v = NumeroDaTestoCella(s))
                    valori.emplace_back(*v);
                else
                    valori.emplace_back(collatore.sortKey(s));
            } else {
                valori.emplace_back(collatore.sortKey(s));
            }
        }
    }
    auto confronta = [](const Chiave& x, const Chiave& y) -> int {
        if (x.index() != y.index())
            return x.index() == 0 ? -1 : 1;   // numbers before texts
        if (x.index() == 0) {
            const double dx = std::get<0>(x), dy = std::get<0>(y);
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        }
        return std::get<1>(x).compare(std::get<1>(y));
    };

    std::vector<int> ordine(static_cast<size_t>(n));
    std::iota(ordine.begin(), ordine.end(), 0);
    // Indices are sorted, and stably, so rows with equal keys keep their present order. A key
    // column decides only when all earlier ones tie. The key of row i and key column q sits at
    // i*k+q.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int i, int j) {
        for (int q = 0; q < k; ++q) {
            int esito = confronta(valori[size_t(i) * k + q], valori[size_t(j) * k + q]);
            if (esito != 0)
                return decrescente ? esito > 0 : esito < 0;
        }
        return false;
    });

    // Rows are moved out in their new order, then back into the same slots from da, so rows
    // outside the range stay untouched.
    std::vector<Riga> ordinate;
    ordinate.reserve(size_t(n));
    for (int i : ordine)
        ordinate.push_back(std::move(righe_[size_t(da + i)]));
    std::move(ordinate.begin(), ordinate.end(), righe_.begin() + da);
}

} // namespace brelta
