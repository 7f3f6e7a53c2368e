/*
 * Builds the names of the registration workbooks and their season folders from string rules alone,
 * with no disk access. A workbook's stem joins two zero-padded codes. A season folder adds a
 * prefix and the year to the registrations folder. The candidate list for a returned workbook
 * comes out in the order a caller should test it.
 */
#include "exchange/NomiModuli.h"

#include "foundations/FileCartelle.h"
#include "printing/Stampanti.h"

namespace brelta {

namespace {

QString quattroCifre(qint32 n)
{
    // Width 4 with '0' fill is a minimum, not a cap: 12 gives "0012", while 12345 stays "12345".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString cartellaAnno(const QString& cartellaIscrizioni, const char* prefisso, int anno)
{
    // The final separator is forced onto the folder first, so the prefix always begins a new path
    // component.
    return ImpostaSeparatoreFinale(cartellaIscrizioni, true) + QLatin1String(prefisso) + QString::number(anno);
}

} // namespace

QString NomeModelloIscrizioni(bool squadre)
{
    return squadre ? QStringLiteral("Iscrizioni_Team.xlsx") : QStringLiteral("Iscrizioni_Base.xlsx");
}

QString RadiceModulo(qint32 gara, qint32 societa)
{
    return quattroCifre(gara) + u'_' + quattroCifre(societa);
}

QString NomeModuloInviato(const QString& radice)
{
    return QStringLiteral("Iscrizioni_") + radice + QStringLiteral(".xlsx");
}

QString CartellaInviati(const QString& cartellaIscrizioni, int anno)
{
    return cartellaAnno(cartellaIscrizioni, "Inviati_", anno);
}

QString CartellaDaInviare(const QString& cartellaIscrizioni, int anno)
{
    return cartellaAnno(cartellaIscrizioni, "DaInviare_", anno);
}

QString CartellaRicevuti(const QString& cartellaIscrizioni, int anno)
{
    return cartellaAnno(cartellaIscrizioni, "Ricevuti_", anno);
}

QStringList CandidatiModuloRicevuto(const QString& cartellaIscrizioni, int anno, const QString& sigla,
                                    const QString& radice)
{
    // Both folders carry a trailing separator, so a file name can be appended to them directly.
    const QStringList cartelle{ImpostaSeparatoreFinale(cartellaIscrizioni, true),
                               ImpostaSeparatoreFinale(CartellaRicevuti(cartellaIscrizioni, anno), true)};
    QStringList nomi;
    if (!sigla.trimmed().isEmpty())
        nomi << NomeFileSicuro(sigla.trimmed());
    // This is the sent name without its extension; both extensions are added in the loop below.
    nomi << QStringLiteral("Iscrizioni_") + radice;
    QStringList candidati;
    // The name is the outer loop, so every folder and extension of the short name comes before any
    // sent name. Sigla "ABC" with stem "0012_0034" gives eight paths, starting with ABC.xls and
    // ABC.xlsx in the registrations folder; a blank sigla gives four.
    for (const QString& nome : nomi)
        for (const QString& cartella : cartelle)
            for (const char* estensione : {".xls", ".xlsx"})
                candidati << cartella + nome + QLatin1String(estensione);
    return candidati;
}

} // namespace brelta
