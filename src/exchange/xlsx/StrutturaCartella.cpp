/*
 * Reads a workbook package's layout. The root relationships locate the workbook part; the
 * workbook's relationships map ids to part names and pick out the calculation chain, shared
 * strings and styles; the workbook XML then lists the sheets, mapped to their parts by
 * relationship id, and the defined names. Every target is resolved against the folder of the part
 * that names it. Part sizes are bounded by MassimoParteStruttura and entry counts by
 * MassimoVociStruttura.
 */
#include "exchange/xlsx/StrutturaCartella.h"

#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/CopiaXml.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

namespace brelta::xlsx {

namespace {

struct Relazione {
    QString id;
    QString tipo;
    QString destinazione;
    bool esterna = false;
};

QString cartellaDi(const QString& parte)
{
    // "xl/workbook.xml" gives "xl/"; a name without "/" gives an empty folder.
    const qsizetype i = parte.lastIndexOf(u'/');
    return i < 0 ? QString() : parte.first(i + 1);
}

QString relazioniDi(const QString& parte)
{
    const qsizetype i = parte.lastIndexOf(u'/');
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; for "a.xml", i is -1 and the result is
    // "_rels/a.xml.rels".
    return cartellaDi(parte) + QStringLiteral("_rels/") + parte.sliced(i + 1) + QStringLiteral(".rels");
}

std::optional<QList<Relazione>> leggiRelazioni(ArchivioZip& zip, const QString& parte)
{
    const auto dati = zip.leggi(parte, MassimoParteStruttura);
    if (!dati)
        return std::nullopt;
    QList<Relazione> elenco;
    QXmlStreamReader r(*dati);
    PreparaLettore(r);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && NomeLocale(r.qualifiedName()) == u"Relationship") {
            // Past MassimoVociStruttura relationships, the whole list is refused rather than cut
            // short.
            if (elenco.size() >= MassimoVociStruttura)
                return std::nullopt;
            elenco.append({AttributoLocale(r, u"Id"), AttributoLocale(r, u"Type"), AttributoLocale(r, u"Target"),
                           AttributoLocale(r, u"TargetMode").compare(u"External", Qt::CaseInsensitive) == 0});
        }
    }
    if (r.hasError())
        return std::nullopt;
    return elenco;
}

bool tipoE(const QString& tipo, QStringView finale)
{
    // Only the last segment of the type URI is compared, so any URI ending in "/calcChain", for
    // example, matches.
    return tipo.endsWith(u'/' + finale.toString());
}

} // namespace

QString RisolviDestinazione(const QString& parteOrigine, const QString& destinazione)
{
    // A leading "/" starts from the package root; anything else is relative to the source part's
    // folder. Empty and "." segments are dropped, and ".." removes the segment before it but is
    // ignored at the root: ("xl/workbook.xml", "../x/../y.xml") gives "y.xml".
    QString percorso = destinazione.startsWith(u'/') ? destinazione.sliced(1) : cartellaDi(parteOrigine) + destinazione;
    QStringList pezzi;
    for (const QString& pezzo : percorso.split(u'/')) {
        if (pezzo.isEmpty() || pezzo == u".")
            continue;
        if (pezzo == u"..") {
            if (!pezzi.isEmpty())
                pezzi.removeLast();
            continue;
        }
        pezzi.append(pezzo);
    }
    return pezzi.join(u'/');
}

const FoglioCartella* StrutturaCartella::foglio(const QString& nome) const
{
    // The first sheet whose name matches, ignoring case, is returned.
    for (const FoglioCartella& f : fogli)
        if (f.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

std::optional<Area> StrutturaCartella::area(const QString& nome) const
{
    const NomeDefinito* trovato = nullptr;
    // A workbook-wide name (no localSheetId) wins; otherwise the first sheet-local name with that
    // name is used.
    for (const NomeDefinito& n : nomi) {
        if (n.nome.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (n.foglioLocale < 0) {
            trovato = &n;
            break;
        }
        if (!trovato)
            trovato = &n;
    }
    if (!trovato)
        return std::nullopt;
    return LeggiArea(trovato->testo);
}

std::optional<StrutturaCartella> LeggiStruttura(ArchivioZip& zip, QString* errore)
{
    const auto fallisci = [&](const QString& motivo) -> std::optional<StrutturaCartella> {
        if (errore)
            *errore = motivo;
        return std::nullopt;
    };
    StrutturaCartella s;
    // The workbook part is the package's office document.
    if (const auto radice = leggiRelazioni(zip, QStringLiteral("_rels/.rels"))) {
        // The loop does not stop at a match, so the last internal officeDocument relationship
        // wins.
        for (const Relazione& rel : *radice)
            if (tipoE(rel.tipo, u"officeDocument") && !rel.esterna)
                s.parteCartella = RisolviDestinazione(QString(), rel.destinazione);
    }
    // The usual location is used when the root relationships are missing or name no workbook.
    if (s.parteCartella.isEmpty())
        s.parteCartella = QStringLiteral("xl/workbook.xml");
    const auto cartella = zip.leggi(s.parteCartella, MassimoParteStruttura);
    if (!cartella) {
        // Distinguishes a workbook part that is present but unreadable from one that is absent.
        if (zip.contiene(s.parteCartella))
            return fallisci(QStringLiteral("Cartella di lavoro illeggibile: ") + zip.errore());
        return fallisci(QStringLiteral("Il file non contiene una cartella di lavoro"));
    }
    s.parteRelazioni = relazioniDi(s.parteCartella);
    const auto relazioni = leggiRelazioni(zip, s.parteRelazioni);
    if (!relazioni)
        return fallisci(QStringLiteral("Relazioni della cartella di lavoro illeggibili"));
    QHash<QString, QString> destinazioni;
    for (const Relazione& rel : *relazioni) {
        if (rel.esterna)
            continue;
        // Every internal relationship is kept by id, so later sheets can find their parts; a
        // repeated id keeps the last target.
        destinazioni.insert(rel.id, RisolviDestinazione(s.parteCartella, rel.destinazione));
        if (tipoE(rel.tipo, u"calcChain")) {
            s.parteCatena = RisolviDestinazione(s.parteCartella, rel.destinazione);
            s.idRelazioneCatena = rel.id;
        } else if (tipoE(rel.tipo, u"sharedStrings")) {
            s.parteStringhe = RisolviDestinazione(s.parteCartella, rel.destinazione);
        } else if (tipoE(rel.tipo, u"styles")) {
            s.parteStili = RisolviDestinazione(s.parteCartella, rel.destinazione);
        }
    }

    QXmlStreamReader r(*cartella);
    PreparaLettore(r);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView locale = NomeLocale(r.qualifiedName());
        // Sheets and names count together against the one limit.
        if ((locale == u"sheet" || locale == u"definedName") && s.fogli.size() + s.nomi.size() >= MassimoVociStruttura)
            return fallisci(QStringLiteral("Cartella di lavoro illeggibile: troppi fogli o nomi"));
        if (locale == u"workbookPr") {
            const QString v = AttributoLocale(r, u"date1904");
            s.sistema1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (locale == u"sheet") {
            FoglioCartella f;
            f.nome = AttributoLocale(r, u"name");
            // A missing or non-numeric sheetId gives 0.
            f.idFoglio = AttributoLocale(r, u"sheetId").toInt();
            // The relationship id is the attribute "id" of the relationships' namespace,
            // whatever its prefix: the only prefixed "id" on a sheet element.
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.qualifiedName().contains(u':') && NomeLocale(a.qualifiedName()) == u"id"
                    && !a.qualifiedName().startsWith(u"xmlns"))
                    f.parte = destinazioni.value(a.value().toString());
            s.fogli.append(f);
        } else if (locale == u"definedName") {
            NomeDefinito n;
            n.nome = AttributoLocale(r, u"name");
            const QString locale = AttributoLocale(r, u"localSheetId");
            // -1 marks a name that holds for the whole workbook.
            n.foglioLocale = locale.isEmpty() ? -1 : locale.toInt();
            // Reads the name's text and leaves the reader on the element's end tag.
            n.testo = r.readElementText(QXmlStreamReader::IncludeChildElements);
            s.nomi.append(n);
        }
    }
    if (r.hasError())
        return fallisci(QStringLiteral("Cartella di lavoro illeggibile: ") + r.errorString());
    return s;
}

} // namespace brelta::xlsx
