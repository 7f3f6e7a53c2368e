/*
 * Rewrites workbook parts after texts are written into cells. RiscriviFoglio streams the sheet
 * with QXmlStreamReader only to find positions: it copies the original text unchanged by character
 * offset and splices in the replaced cells and the added rows and cells, so untouched markup keeps
 * its exact form. It reports the cells whose formula it dropped, so they can be given to
 * RiscriviCatena. RiscriviCatena and togliElementi instead re-emit the whole part through
 * QXmlStreamWriter with the CopiaXml helpers, leaving out the matching depth-2 elements.
 */
#include "exchange/xlsx/RiscritturaParti.h"

#include "exchange/xlsx/CopiaXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

namespace brelta::xlsx {

namespace {

// Looks the attribute up by its qualified name; a missing attribute gives an empty string.
QString attributo(const QXmlStreamReader& r, QStringView nome)
{
    return r.attributes().value(nome.toString()).toString();
}

// "1" and "true" in any case count as true; "0", "false" and an empty value do not.
bool vero(const QString& valore)
{
    return valore == u"1" || valore.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Column styles taken from the sheet's col elements, in document order; di returns the style of
// the first range that holds the column, and an empty string when none does.
struct StileColonne {
    struct Tratto {
        int da;
        int a;
        QString stile;
    };
    QList<Tratto> tratti;
    QString di(int colonna) const
    {
        for (const Tratto& t : tratti)
            if (colonna >= t.da && colonna <= t.a)
                return t.stile;
        return {};
    }
};

// In attributes a quote, newline and tab must be escaped, since attribute normalisation would
// otherwise turn whitespace into spaces; a carriage return is always written as a character
// reference because a parser would otherwise drop or convert it.
QString testoEscluso(QStringView testo, bool attributo)
{
    QString fuori;
    fuori.reserve(testo.size() + 16);
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case u'&': fuori += u"&amp;"; break;
        case u'<': fuori += u"&lt;"; break;
        case u'>': fuori += u"&gt;"; break;
        case u'\r': fuori += u"&#13;"; break;
        case u'"': fuori += attributo ? u"&quot;" : u"\""; break;
        case u'\n': fuori += attributo ? u"&#10;" : u"\n"; break;
        case u'\t': fuori += attributo ? u"&#9;" : u"\t"; break;
        default: fuori += c;
        }
    }
    return fuori;
}

// One cell holding the text as an inline string; a blank cell for an empty text.
QString cellaXml(const QString& prefisso, const Cella& cella, const QString& stile, const QString& testo)
{
    // The prefix is put before every tag name, so the new cell uses the same namespace prefix as
    // the row or sheetData that holds it.
    QString x = u'<' + prefisso + QStringLiteral("c r=\"") + RiferimentoCella(cella) + u'"';
    if (!stile.isEmpty())
        x += QStringLiteral(" s=\"") + testoEscluso(stile, true) + u'"';
    const QString valido = TestoXmlValido(testo);
    // When TestoXmlValido leaves nothing, the cell keeps only its reference and style.
    if (valido.isEmpty())
        return x + QStringLiteral("/>");
    x += QStringLiteral(" t=\"inlineStr\"><") + prefisso + QStringLiteral("is><") + prefisso + u't';
    // Leading or trailing whitespace needs xml:space="preserve", or a reader may trim it.
    if (valido.front().isSpace() || valido.back().isSpace())
        x += QStringLiteral(" xml:space=\"preserve\"");
    x += u'>' + testoEscluso(valido, false) + QStringLiteral("</") + prefisso + QStringLiteral("t></") + prefisso
         + QStringLiteral("is></") + prefisso + QStringLiteral("c>");
    return x;
}

using CelleRiga = std::map<int, QString>;

} // namespace

std::optional<FoglioRiscritto> RiscriviFoglio(const QByteArray& xml, const QMap<Cella, QString>& testi,
                                              QString* errore)
{
    const auto fallisci = [&](const QString& motivo) -> std::optional<FoglioRiscritto> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    std::map<int, CelleRiga> righe;
    // The texts are grouped by row, then column, in ordered maps, so pending rows and cells always
    // come out in ascending order; a cell outside the sheet fails before anything is read.
    for (auto it = testi.cbegin(); it != testi.cend(); ++it) {
        if (RiferimentoCella(it.key()).isEmpty())
            return fallisci(QStringLiteral("Cella fuori dal foglio"));
        righe[it.key().riga][it.key().colonna] = it.value();
    }

    // The sheet is copied as it stands; only the cells written, and the rows and cells
    // added, are spliced in. The reader stops after the last change: the rest is copied.
    const QString testo = QString::fromUtf8(xml);
    QString fuori;
    fuori.reserve(testo.size() + 256 * testi.size());
    qsizetype copiato = 0;
    // Everything before copiato is already in fuori; each call appends the untouched text up to
    // posizione.
    const auto copiaFinoA = [&](qsizetype posizione) {
        fuori += QStringView(testo).sliced(copiato, posizione - copiato);
        copiato = posizione;
    };
    // Where the tag that the reader has just read begins (a text before it may have taken
    // its "<" already, so the offset of the token before cannot tell).
    QXmlStreamReader r(testo);
    PreparaLettore(r);
    // This relies on "<" never appearing raw inside a tag, which well-formed XML guarantees.
    const auto inizioTag = [&] { return testo.lastIndexOf(u'<', r.characterOffset() - 1); };

    FoglioRiscritto esito;
    StileColonne colonne;
    int profondita = 0;
    bool inDati = false;
    QString prefissoDati;
    qint64 fineInizioDati = -1;
    int rigaPrecedente = 0;
    bool inRiga = false;
    QString prefissoRiga;
    QString stileRiga;
    qint64 fineInizioRiga = -1;
    int rigaCorrente = 0;
    int colonnaPrecedente = 0;
    CelleRiga celleRiga;

    // Emits and removes the pending rows numbered below limite, or all of them when limite is 0:
    // with rows 3 and 7 pending, a limite of 5 emits only row 3. New cells take the style of their
    // column.
    const auto righeNuove = [&](int limite) {
        QString x;
        while (!righe.empty() && (limite == 0 || righe.begin()->first < limite)) {
            const auto& [numero, celle] = *righe.begin();
            x += u'<' + prefissoDati + QStringLiteral("row r=\"") + QString::number(numero) + QStringLiteral("\">");
            for (const auto& [colonna, t] : celle)
                x += cellaXml(prefissoDati, {numero, colonna}, colonne.di(colonna), t);
            x += QStringLiteral("</") + prefissoDati + QStringLiteral("row>");
            righe.erase(righe.begin());
        }
        return x;
    };
    const auto celleNuove = [&](int limite) {
        QString x;
        while (!celleRiga.empty() && (limite == 0 || celleRiga.begin()->first < limite)) {
            const auto& [colonna, t] = *celleRiga.begin();
            // A row with customFormat set gives its style to new cells; otherwise the column's
            // style applies.
            x += cellaXml(prefissoRiga, {rigaCorrente, colonna}, stileRiga.isEmpty() ? colonne.di(colonna) : stileRiga, t);
            celleRiga.erase(celleRiga.begin());
        }
        return x;
    };
    // Content added at the end of an element: before its end tag, or, for an element
    // written as one empty tag, in the place of its "/>".
    const auto aggiungiInFondo = [&](qint64 fineInizio, const QString& prefisso, QStringView nome, const QString& x) {
        if (x.isEmpty())
            return;
        // An element written as "<row .../>" reports its end at the same offset as its start;
        // backing up 2 characters drops the "/>" so the element can be closed explicitly after the
        // new content.
        if (r.characterOffset() == fineInizio) {
            copiaFinoA(r.characterOffset() - 2);
            fuori += u'>' + x + QStringLiteral("</") + prefisso + nome.toString() + u'>';
            copiato = r.characterOffset();
        } else {
            copiaFinoA(inizioTag());
            fuori += x;
        }
    };

    while (!r.atEnd() && !(righe.empty() && !inRiga)) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondita;
            const QStringView locale = NomeLocale(r.qualifiedName());
            if (profondita == 2 && locale == u"sheetData") {
                inDati = true;
                prefissoDati = PrefissoDi(r.qualifiedName());
                fineInizioDati = r.characterOffset();
            } else if (profondita == 3 && locale == u"col") {
                const int da = attributo(r, u"min").toInt();
                const int a = attributo(r, u"max").toInt();
                const QString stile = attributo(r, u"style");
                // A range without a style or with style "0" is not recorded, so a new cell in it
                // gets no s attribute.
                if (da > 0 && a >= da && !stile.isEmpty() && stile != u"0")
                    colonne.tratti.append({da, a, stile});
            } else if (inDati && profondita == 3 && locale == u"row") {
                const QString numero = attributo(r, u"r");
                // A row without r is the one after the previous row. Rows must rise strictly,
                // which lets a pending row go in front of the first existing row numbered above
                // it: with row 2 pending and rows 1 and 5 present, row 2 is written just before
                // row 5.
                rigaCorrente = numero.isEmpty() ? rigaPrecedente + 1 : numero.toInt();
                if (rigaCorrente <= rigaPrecedente || rigaCorrente > MaxRighe)
                    return fallisci(QStringLiteral("Righe del foglio fuori ordine"));
                rigaPrecedente = rigaCorrente;
                if (!righe.empty() && righe.begin()->first < rigaCorrente) {
                    const qsizetype inizio = inizioTag();
                    copiaFinoA(inizio);
                    fuori += righeNuove(rigaCorrente);
                }
                inRiga = true;
                prefissoRiga = PrefissoDi(r.qualifiedName());
                stileRiga = vero(attributo(r, u"customFormat")) ? attributo(r, u"s") : QString();
                fineInizioRiga = r.characterOffset();
                colonnaPrecedente = 0;
                celleRiga.clear();
                // The row's pending cells move into celleRiga. A skipped row is not copied here:
                // copiato stays put, so its text is copied later with the following text.
                if (auto it = righe.find(rigaCorrente); it != righe.end()) {
                    celleRiga = std::move(it->second);
                    righe.erase(it);
                } else {
                    // A row nothing is written in: passed over whole.
                    SaltaElemento(r);
                    --profondita;
                    inRiga = false;
                }
            } else if (inRiga && profondita == 4 && locale == u"c") {
                const QString rif = attributo(r, u"r");
                // "C4" gives 3; a malformed r gives 0 and fails the order check below.
                const int colonna = rif.isEmpty() ? colonnaPrecedente + 1 : ColonnaDi(rif);
                if (colonna <= colonnaPrecedente || colonna > MaxColonne)
                    return fallisci(QStringLiteral("Celle del foglio fuori ordine"));
                colonnaPrecedente = colonna;
                const qsizetype inizio = inizioTag();
                // Pending cells to the left of this one are written just before it.
                if (!celleRiga.empty() && celleRiga.begin()->first < colonna) {
                    copiaFinoA(inizio);
                    fuori += celleNuove(colonna);
                }
                const auto it = celleRiga.find(colonna);
                if (it == celleRiga.end()) {
                    SaltaElemento(r);
                    --profondita;
                    continue;
                }
                // The cell written: its style stays, everything it held goes.
                const QString stile = attributo(r, u"s");
                const Cella cella{rigaCorrente, colonna};
                bool formula = false;
                // Reads through the cell's content to its own end tag by counting nesting, and
                // records whether it held a formula.
                for (int livello = 1; livello > 0 && !r.atEnd();) {
                    r.readNext();
                    if (r.isStartElement()) {
                        ++livello;
                        if (NomeLocale(r.qualifiedName()) == u"f") {
                            formula = true;
                            // LeggiArea needs a sheet, hence the "x!" prefix. A ref covering more
                            // than this cell makes it the head of a shared or array formula, and
                            // the sheet is refused. A formula with no ref yields no area and
                            // passes.
                            const auto area = LeggiArea(QStringLiteral("x!") + attributo(r, u"ref"));
                            if (area && (area->inizio != cella || area->fine != cella))
                                return fallisci(QStringLiteral("La cella %1 apre una formula condivisa")
                                                    .arg(RiferimentoCella(cella)));
                        }
                    } else if (r.isEndElement()) {
                        --livello;
                    }
                }
                --profondita;
                // The old cell, from its "<" to the end of its end tag, is replaced by the new
                // one.
                copiaFinoA(inizio);
                fuori += cellaXml(prefissoRiga, cella, stile, it->second);
                copiato = r.characterOffset();
                celleRiga.erase(it);
                if (formula)
                    esito.formuleTolte.append(cella);
            }
            continue;
        }
        if (r.isEndElement()) {
            // Depth is not yet decreased here, so 3 is the row's own end tag; the remaining cells
            // of the row go at its end.
            if (inRiga && profondita == 3) {
                aggiungiInFondo(fineInizioRiga, prefissoRiga, u"row", celleNuove(0));
                inRiga = false;
            } else if (inDati && profondita == 2) {
                aggiungiInFondo(fineInizioDati, prefissoDati, u"sheetData", righeNuove(0));
                inDati = false;
            }
            --profondita;
        }
    }
    if (r.hasError())
        return fallisci(QStringLiteral("Foglio illeggibile: ") + r.errorString());
    // Rows still pending mean no sheetData was found where the rows belong.
    if (!righe.empty() || inRiga)
        return fallisci(QStringLiteral("Il foglio non ha dati"));
    copiaFinoA(testo.size());
    esito.xml = fuori.toUtf8();
    return esito;
}

// An entry without i belongs to the sheet of the entry before it. Removing an entry that carried i
// would move the following entries to another sheet, so a kept entry without i gets one whenever
// its sheet differs from the last kept entry's: with (i=1 A1), (A2), (i=2 B1), dropping A1 writes
// i="1" on A2.
std::optional<QByteArray> RiscriviCatena(const QByteArray& xml, int idFoglio, const QList<Cella>& tolte,
                                         bool& vuota)
{
    QByteArray fuori;
    QXmlStreamWriter w(&fuori);
    QXmlStreamReader r(xml);
    PreparaLettore(r);
    int profondita = 0;
    int foglio = 0;          // the sheet an entry without "i" belongs to: the one before it
    int foglioScritto = -1;  // the sheet of the last entry kept
    int tenute = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondita;
            if (profondita == 2 && NomeLocale(r.qualifiedName()) == u"c") {
                const QString i = attributo(r, u"i");
                if (!i.isEmpty())
                    foglio = i.toInt();
                const auto cella = LeggiRiferimentoCella(attributo(r, u"r"));
                if (foglio == idFoglio && cella && tolte.contains(*cella)) {
                    SaltaElemento(r);
                    --profondita;
                    continue;
                }
                CopiaInizio(r, w);
                if (i.isEmpty() && foglio != foglioScritto)
                    w.writeAttribute(QStringLiteral("i"), QString::number(foglio));
                foglioScritto = foglio;
                ++tenute;
                continue;
            }
            CopiaInizio(r, w);
            continue;
        }
        if (r.isEndElement())
            --profondita;
        CopiaToken(r, w);
    }
    if (r.hasError())
        return std::nullopt;
    vuota = tenute == 0;
    return fuori;
}

namespace {

// The part without the elements at depth 2 of that name for which toglie is true.
template <class F>
std::optional<QByteArray> togliElementi(const QByteArray& xml, QStringView nome, F toglie)
{
    QByteArray fuori;
    QXmlStreamWriter w(&fuori);
    QXmlStreamReader r(xml);
    PreparaLettore(r);
    int profondita = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++profondita;
            if (profondita == 2 && NomeLocale(r.qualifiedName()) == nome && toglie(r)) {
                SaltaElemento(r);
                --profondita;
                continue;
            }
            CopiaInizio(r, w);
            continue;
        }
        if (r.isEndElement())
            --profondita;
        CopiaToken(r, w);
    }
    if (r.hasError())
        return std::nullopt;
    return fuori;
}

} // namespace

std::optional<QByteArray> TogliRelazione(const QByteArray& xml, const QString& id)
{
    return togliElementi(xml, u"Relationship", [&](const QXmlStreamReader& r) { return attributo(r, u"Id") == id; });
}

std::optional<QByteArray> TogliTipoContenuto(const QByteArray& xml, const QString& parte)
{
    // Content-type part names start with "/" and are compared without regard to case:
    // "xl/calcChain.xml" matches "/xl/calcChain.xml".
    const QString nome = u'/' + parte;
    return togliElementi(xml, u"Override", [&](const QXmlStreamReader& r) {
        return attributo(r, u"PartName").compare(nome, Qt::CaseInsensitive) == 0;
    });
}

} // namespace brelta::xlsx
