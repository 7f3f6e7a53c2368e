/*
 * Produces card numbers from a prefix and a counter kept in the settings file. Each candidate is
 * checked against an athlete table until one is found that nobody holds.
 */
#include "competitions/Tessere.h"

#include "competitions/Atleti.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"

namespace brelta {

QString TesseraGenerata(const QString& prefisso, qint64 numero)
{
    // The width of 4 is a minimum: "zz" with 7 gives "zz0007", and with 12345 gives "zz12345".
    return prefisso + QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

QString NuovaTessera(const QString& tabellaAtleti)
{
    const QString file = Proc().FileIni;
    const QString sezione = QString::fromLatin1(SezioneAtleti);
    QString prefisso = LeggiIni(file, sezione, QString::fromLatin1(ChiavePrefissoTessera));
    if (prefisso.isEmpty()) {
        prefisso = QString::fromLatin1(PrefissoTesseraPredefinito);
        ScriviIni(file, sezione, QString::fromLatin1(ChiavePrefissoTessera), prefisso);
    }
    bool numerico = false;
    qint64 contatore = LeggiIni(file, sezione, QString::fromLatin1(ChiaveContatoreTessera)).toLongLong(&numerico);
    // A missing, non-numeric or negative counter restarts from zero, so the first card uses number
    // 1.
    if (!numerico || contatore < 0)
        contatore = 0;
    QString tessera;
    for (;;) {
        tessera = TesseraGenerata(prefisso, ++contatore);
        // The counter stays advanced even when the athlete is then abandoned.
        ScriviIni(file, sezione, QString::fromLatin1(ChiaveContatoreTessera), QString::number(contatore));
        if (tabellaAtleti.isEmpty())
            break;
        // An empty optional means the lookup failed; a null name means nobody holds the card; any
        // other value moves on to the next number.
        const std::optional<QString> titolare = NomeTitolareTessera(tabellaAtleti, tessera);
        if (!titolare)
            return QString();
        if (titolare->isNull())
            break;
    }
    return tessera;
}

} // namespace brelta
