/*
 * Opens the workbook archive, reads its structure and writes texts into one sheet.
 * ScriviTestiFoglio takes cells directly, while ScriviNomeDefinito first maps a grid of texts onto
 * a defined name's area. Both end in scrivi, which rewrites the sheet part, keeps the calculation
 * chain consistent with the formulas dropped, and then calls salva. Every failure returns an
 * EsitoScrittura with its reason before salva is reached.
 */
#include "exchange/xlsx/ScritturaCartella.h"

#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/RiscritturaParti.h"
#include "exchange/xlsx/StrutturaCartella.h"

namespace brelta::xlsx {

namespace {

EsitoScrittura errore(const QString& testo)
{
    return {false, testo};
}

EsitoScrittura scrivi(ArchivioZip& zip, const StrutturaCartella& s, const QString& nomeFoglio,
                      const QMap<Cella, QString>& testi)
{
    const FoglioCartella* foglio = s.foglio(nomeFoglio);
    // A sheet whose relationship id matched no part has an empty part name and is refused the same
    // way as a missing sheet.
    if (!foglio || foglio->parte.isEmpty())
        return errore(QStringLiteral("Foglio '%1' inesistente").arg(nomeFoglio));
    const auto xml = zip.leggi(foglio->parte);
    if (!xml)
        return errore(QStringLiteral("Foglio '%1' illeggibile").arg(nomeFoglio));
    QString motivo;
    const auto riscritto = RiscriviFoglio(*xml, testi, &motivo);
    if (!riscritto)
        return errore(motivo);
    if (!zip.scrivi(foglio->parte, riscritto->xml))
        return errore(zip.errore());

    // The chain must not name a cell that no longer holds a formula.
    if (!riscritto->formuleTolte.isEmpty() && !s.parteCatena.isEmpty() && zip.contiene(s.parteCatena)) {
        const auto catena = zip.leggi(s.parteCatena);
        bool vuota = false;
        const auto nuova = catena ? RiscriviCatena(*catena, foglio->idFoglio, riscritto->formuleTolte, vuota)
                                  : std::nullopt;
        if (!nuova)
            return errore(QStringLiteral("Catena di calcolo illeggibile"));
        // A chain with entries left is written back. An empty one is deleted, together with its
        // relationship and its content-type override, so nothing names a part that no longer
        // exists.
        if (!vuota) {
            if (!zip.scrivi(s.parteCatena, *nuova))
                return errore(zip.errore());
        } else {
            const QString tipi = QStringLiteral("[Content_Types].xml");
            const auto relazioni = zip.leggi(s.parteRelazioni);
            const auto contenuti = zip.leggi(tipi);
            const auto nuoveRelazioni = relazioni ? TogliRelazione(*relazioni, s.idRelazioneCatena) : std::nullopt;
            const auto nuoviContenuti = contenuti ? TogliTipoContenuto(*contenuti, s.parteCatena) : std::nullopt;
            if (!nuoveRelazioni || !nuoviContenuti)
                return errore(QStringLiteral("Catena di calcolo illeggibile"));
            if (!zip.elimina(s.parteCatena) || !zip.scrivi(s.parteRelazioni, *nuoveRelazioni)
                || !zip.scrivi(tipi, *nuoviContenuti))
                return errore(zip.errore());
        }
    }
    if (!zip.salva())
        return errore(QStringLiteral("Scrittura della cartella di lavoro non riuscita: ") + zip.errore());
    return {true, {}};
}

// On success s holds the structure; on failure motivo says why.
bool apri(ArchivioZip& zip, const QString& percorso, std::optional<StrutturaCartella>& s, QString& motivo)
{
    if (!zip.apri(percorso, false)) {
        motivo = QStringLiteral("Cartella di lavoro illeggibile: ") + zip.errore();
        return false;
    }
    s = LeggiStruttura(zip, &motivo);
    return s.has_value();
}

} // namespace

EsitoScrittura ScriviTestiFoglio(const QString& percorso, const QString& foglio, const QMap<Cella, QString>& testi)
{
    ArchivioZip zip;
    std::optional<StrutturaCartella> s;
    QString motivo;
    if (!apri(zip, percorso, s, motivo))
        return errore(motivo);
    return scrivi(zip, *s, foglio, testi);
}

EsitoScrittura ScriviNomeDefinito(const QString& percorso, const QString& nome,
                                  const QList<QList<std::optional<QString>>>& testi)
{
    ArchivioZip zip;
    std::optional<StrutturaCartella> s;
    QString motivo;
    if (!apri(zip, percorso, s, motivo))
        return errore(motivo);
    const auto area = s->area(nome);
    if (!area)
        return errore(QStringLiteral("La cartella di lavoro non ha l'area '%1'").arg(nome));
    QMap<Cella, QString> celle;
    // Rows of testi may differ in length. The size check applies only to cells that carry a text,
    // so empty optionals past the area's edge are ignored: for a 2 by 2 area, a value at
    // testi[0][2] is refused, while an empty optional there is not.
    for (int r = 0; r < testi.size(); ++r) {
        for (int c = 0; c < testi[r].size(); ++c) {
            if (!testi[r][c])
                continue;
            if (r >= area->righe() || c >= area->colonne())
                return errore(QStringLiteral("L'area '%1' è più piccola dei valori da scrivere").arg(nome));
            // The area's top-left at row 3, column 2 with r = 1 and c = 0 gives the cell at row 4,
            // column 2.
            celle.insert({area->inizio.riga + r, area->inizio.colonna + c}, *testi[r][c]);
        }
    }
    return scrivi(zip, *s, area->foglio, celle);
}

} // namespace brelta::xlsx
