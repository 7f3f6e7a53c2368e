/*
 * Finds this computer's local IPv4 address and its public address. SchedeDiRete groups the
 * system's interface-address list by adapter index. ScegliIpLocale picks the first usable IPv4
 * text from those adapters, and LeggiIpLocale joins the two while storing the host name in Proc().
 * LeggiIpPubblico fetches the page named in the settings and keeps the raw answer in
 * Proc().TestoIpPubblico. It then hands the answer to EstraiIp, which uses SembraIndirizzoIp to
 * accept either a bare address or the quoted value after "var ip =".
 */
#include "shell/IndirizziRete.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Vestizione.h"
#include "shell/ControlloAggiornamenti.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <map>

namespace brelta {

QList<SchedaRete> SchedeDiRete()
{
    // getifaddrs lists one entry per address (and one per adapter for its link layer):
    // gathered by adapter, in the system's order of the adapters' indexes.
    ifaddrs* elenco = nullptr;
    // On failure there is nothing to free and the caller gets an empty list, which ScegliIpLocale
    // turns into "".
    if (::getifaddrs(&elenco) != 0)
        return {};
    // An ordered map puts the several entries of one adapter into one SchedaRete, and iterating it
    // later yields the adapters by ascending index.
    std::map<unsigned, SchedaRete> perIndice;
    for (const ifaddrs* i = elenco; i; i = i->ifa_next) {
        const unsigned indice = ::if_nametoindex(i->ifa_name);
        SchedaRete& s = perIndice[indice];
        s.attiva = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        s.loopback = i->ifa_flags & IFF_LOOPBACK;
        // An entry without an address still records the adapter's flags, so an adapter with no
        // address shows up with an empty list.
        if (!i->ifa_addr)
            continue;
        char testo[INET6_ADDRSTRLEN] = {};
        if (i->ifa_addr->sa_family == AF_INET)
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, testo, sizeof testo);
        else if (i->ifa_addr->sa_family == AF_INET6)
            ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr, testo, sizeof testo);
        // Families other than IPv4 and IPv6, such as the link layer, leave the buffer zeroed and
        // add nothing.
        if (testo[0])
            s.indirizzi.append(QString::fromLatin1(testo));
    }
    ::freeifaddrs(elenco);
    QList<SchedaRete> schede;
    for (auto& [indice, scheda] : perIndice)
        schede.append(std::move(scheda));
    return schede;
}

QString ScegliIpLocale(const QList<SchedaRete>& schede)
{
    for (const SchedaRete& s : schede) {
        if (!s.attiva || s.loopback)
            continue;
        for (const QString& a : s.indirizzi)
            if (!a.contains(QLatin1Char(':')) && !a.startsWith(QLatin1String("127.")))
                return a;
    }
    return {};
}

QString LeggiIpLocale()
{
    Proc().NomeHostLocale = QSysInfo::machineHostName();
    return ScegliIpLocale(SchedeDiRete());
}

bool SembraIndirizzoIp(const QString& testo)
{
    if (testo.contains(QLatin1Char(':'))) {
        // The system's reading of an IPv6 text; a scope ("%eth0") is no public address.
        in6_addr a;
        return ::inet_pton(AF_INET6, testo.toLatin1().constData(), &a) == 1;
    }
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 4)
        return false;
    for (const QString& p : parti) {
        // Each part must be one to three digits before toInt runs. So "01" passes, "256" fails
        // against 255, and "1.2.3" fails for having three parts.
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
    return LeggiValore(Impostazioni::RetePubblico).trimmed();
}

QString LeggiIpPubblico()
{
    // Cleared first, so a missing page or a failed read leaves no stale answer behind.
    Proc().TestoIpPubblico.clear();
    const QString pagina = IndirizzoPaginaIp();
    if (pagina.isEmpty())
        return kIpNonImpostato;
    const LetturaWeb lettura = LeggiPaginaWeb(QUrl(pagina));
    // An error answer of the server (404, 500 ...) is no reply: the lookup failed.
    if (!lettura.riuscita || lettura.statoHttp < 200 || lettura.statoHttp > 299)
        return kInternetScollegato;
    Proc().TestoIpPubblico = lettura.testo;
    return EstraiIp(lettura.testo);
}

} // namespace brelta
