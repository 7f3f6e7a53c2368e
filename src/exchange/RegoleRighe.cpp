/*
 * Pure functions that apply the row rules of a returned workbook, called by the importer for each
 * cell and each row. Only ContaSquadra keeps state, in a StatoSquadra that the caller carries
 * across the rows of a sheet. After the last row the caller checks that state once more with
 * UltimaSquadraSottoMinimo.
 */
#include "exchange/RegoleRighe.h"

#include "competitions/Atleti.h"
#include "foundations/Valori.h"

namespace brelta {

QString ModelloFoglio(const QString& ixFoglio)
{
    QString t = ixFoglio;
    // "MODULO*" becomes "MODULO", and "*" alone becomes "".
    t.replace(u'*', u' ');
    return t.trimmed();
}

int RigaPrimaDeiDati(const std::function<QString(int riga)>& cellaTessera, int primaRiga)
{
    // Rows 1 to primaRiga are scanned inclusive. With primaRiga 5 and "Tessera" in row 3 the
    // result is 3; with no match it is 4. With primaRiga 0 or less the loop never runs.
    for (int riga = 1; riga <= primaRiga; ++riga)
        if (cellaTessera(riga).toUpper().contains(u"TESSERA"))
            return riga;
    return primaRiga - 1;
}

QString NomeDaCella(const QString& cella)
{
    return cella.trimmed().toUpper();
}

QString SquadraDaCella(const QString& cella, bool colonna)
{
    // Without a team column every row shares the team " ", so they all count as one group.
    if (!colonna)
        return QStringLiteral(" ");
    const QString t = cella.trimmed();
    return t.isEmpty() ? QStringLiteral("A") : t;
}

// Trimmed; the left double quotation mark removed wherever it stands; upper-cased unless it
// begins with "ZZ" in any case (generated cards keep their prefix); a leading "AT" cut off
// with at most one "0" after it.
QString TesseraDaCella(const QString& cella)
{
    QString t = cella.trimmed();
    t.remove(QChar(0x201C));
    // "zz12" keeps its case, while "at0012" is upper-cased, loses "AT" and then one "0", giving
    // "012".
    if (t.left(2).toUpper() != u"ZZ")
        t = t.toUpper();
    if (t.startsWith(u"AT")) {
        t.remove(0, 2);
        if (t.startsWith(u'0'))
            t.remove(0, 1);
    }
    return t;
}

QString CategoriaDaCella(const QString& cella)
{
    return cella.trimmed().toUpper();
}

std::optional<QDate> DataNascitaDaTesto(const QString& testo, int annoCorrente)
{
    const auto seriale = LeggiData(testo);
    if (!seriale)
        return std::nullopt;
    QDate data = DataDaSeriale(*seriale).date();
    // A year of one or two digits is a birth year as the athletes screen expands it.
    const QString anno = testo.trimmed().section(u' ', 0, 0).section(u'/', 2, 2);
    if (anno.size() <= 2) {
        const int espanso = AnnoNascitaEspanso(anno.toInt(), QDate(annoCorrente, 1, 1));
        data = QDate(espanso, data.month(), data.day());
    }
    // The rebuilt date can be invalid (29 February in an expanded year), and it is rejected here.
    // With current year Y, a year of Y-3 or later is refused and Y-4 passes.
    if (!data.isValid() || data.year() + 3 >= annoCorrente)
        return std::nullopt;
    return data;
}

bool CategoriaBaby(const QString& categoria)
{
    static const QStringList codici{QStringLiteral("BF"),   QStringLiteral("BM"),    QStringLiteral("0BF"),
                                    QStringLiteral("0BM"),  QStringLiteral("BABY"),  QStringLiteral("BABYF"),
                                    QStringLiteral("BABYM")};
    // The match is exact and case-sensitive, so callers must pass the upper-cased category.
    return codici.contains(categoria);
}

QString CodiceEta(int eta)
{
    if (eta < 0)
        return {};
    if (eta <= 9)
        return QString(QChar(u'0' + eta));
    // 10 + 55 = 65 gives "A" and 35 gives "Z"; past 0xD7FF the result is empty rather than a
    // surrogate code unit.
    return eta + 55 <= 0xD7FF ? QString(QChar(char16_t(eta + 55))) : QString();
}

QString CategoriaStart(const QString& livello, const QString& categoria, std::optional<int> eta)
{
    // Level "L", category "M" and age 12 give "LMC"; category "S" or no age appends no code.
    const QString codice = categoria == u"S" || !eta ? QString() : CodiceEta(*eta);
    return livello + categoria + codice;
}

int PosizioneCategoria(const RecordParametriProgramma& p, const QString& categoria)
{
    // The scan is capped at MaxCategorieProgramma even when NumCategorie is larger, keeping the
    // array index in range.
    for (int i = 0; i < p.NumCategorie && i < MaxCategorieProgramma; ++i)
        if (p.Categoria[size_t(i)] == categoria)
            return i + 1;
    return 0;
}

EsitoEta DecisioneEta(int eta, int p, const RecordParametriProgramma& programma)
{
    const auto minimo = [&](int posizione) -> int {
        return posizione >= 1 && posizione <= MaxCategorieProgramma ? programma.AnniMin[size_t(posizione - 1)] : 0;
    };
    // A position out of range gives a maximum of 0, so any positive age becomes OltreMassima.
    const int massimo = p >= 1 && p <= MaxCategorieProgramma ? programma.AnniMax[size_t(p - 1)] : 0;
    if (eta > massimo)
        return EsitoEta::OltreMassima;
    if (eta >= minimo(p))
        return EsitoEta::Buona;
    if (p == 1)
        return EsitoEta::TroppoGiovane;
    // The category below is the first one with a lower minimum age, looking at most two back.
    int q = p - 1;
    if (minimo(q) == minimo(p))
        --q;
    if (minimo(q) == minimo(p))
        --q;
    return eta < minimo(q) ? EsitoEta::PiuGiovaneInferiore : EsitoEta::Superiore;
}

EsitoSquadra ContaSquadra(StatoSquadra& stato, const QString& squadra, const QString& categoria, const QString& nome,
                          int minimo, int massimo, bool colonnaSquadra)
{
    if (squadra != stato.squadra || categoria != stato.categoria) {
        // Returning before the state changes means the caller sees Meno and the previous team
        // stays open.
        if (!stato.squadra.isEmpty() && stato.conta < minimo)
            return EsitoSquadra::Meno;
        stato.squadra = squadra;
        stato.categoria = categoria;
        stato.nome = nome;
        stato.conta = 0;
    }
    ++stato.conta;
    // A maximum of 0 means no limit.
    if (massimo > 0 && colonnaSquadra && stato.conta > massimo)
        return EsitoSquadra::Oltre;
    return EsitoSquadra::Ok;
}

bool UltimaSquadraSottoMinimo(const StatoSquadra& stato, int minimo)
{
    // conta > 0 keeps a state that never counted a row from being reported.
    return !stato.squadra.isEmpty() && stato.conta > 0 && stato.conta < minimo;
}

} // namespace brelta
