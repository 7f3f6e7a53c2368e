#include "shell/IndirizziRete.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Vestizione.h"
#include "shell/ControlloAggiornamenti.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace brelta {

QList<SchedaRete> SchedeDiRete()
{
    QList<SchedaRete> schede;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        SchedaRete s;
        s.attiva = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        s.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& e : i.addressEntries())
            s.indirizzi.append(e.ip());
        schede.append(s);
    }
    return schede;
}

QString ScegliIpLocale(const QList<SchedaRete>& schede)
{
    for (const SchedaRete& s : schede) {
        if (!s.attiva || s.loopback)
            continue;
        for (const QHostAddress& a : s.indirizzi)
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
    }
    return {};
}

QString LeggiIpLocale()
{
    Proc().NomeHostLocale = QHostInfo::localHostName();
    return ScegliIpLocale(SchedeDiRete());
}

bool SembraIndirizzoIp(const QString& testo)
{
    if (testo.contains(QLatin1Char(':'))) {
        QHostAddress a;
        return a.setAddress(testo) && a.protocol() == QAbstractSocket::IPv6Protocol && a.scopeId().isEmpty();
    }
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 4)
        return false;
    for (const QString& p : parti) {
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

QString EstraiIp(const QString& risposta)
{
    const QString intera = risposta.trimmed();
    if (SembraIndirizzoIp(intera))
        return intera;
    const qsizetype var = risposta.indexOf(QLatin1String("var ip ="));
    if (var < 0)
        return kErroreCheckIp;
    const qsizetype apertura = risposta.indexOf(QLatin1Char('\''), var + 1);
    if (apertura < 0)
        return kErroreCheckIp;
    const qsizetype chiusura = risposta.indexOf(QLatin1Char('\''), apertura + 2);
    if (chiusura < 0)
        return kErroreCheckIp;
    const QString ip = risposta.mid(apertura + 1, chiusura - apertura - 1);
    return SembraIndirizzoIp(ip) ? ip : kErroreCheckIp;
}

QString IndirizzoPaginaIp()
{
    const QString pagina = LeggiValore(Impostazioni::RetePubblico).trimmed();
    return pagina.isEmpty() ? kPaginaIpPredefinita : pagina;
}

QString LeggiIpPubblico()
{
    Proc().TestoIpPubblico.clear();
    const LetturaWeb lettura = LeggiPaginaWeb(QUrl(IndirizzoPaginaIp()));
    // An error answer of the server (404, 500 ...) is no reply: the lookup failed.
    if (!lettura.riuscita || lettura.statoHttp < 200 || lettura.statoHttp > 299)
        return kInternetScollegato;
    Proc().TestoIpPubblico = lettura.testo;
    return EstraiIp(lettura.testo);
}

} // namespace brelta
