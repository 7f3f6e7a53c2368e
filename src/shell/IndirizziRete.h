#pragma once
// The network addresses box: this computer's name, its local IPv4 address and the public
// address under which it reaches the internet.
//
// Setting: [RETE] IPPUBBLICO, the public-address lookup page. No page is built in: the program
// ships for no lookup service, so with the key blank nothing is asked and the box says so
// (kIpNonImpostato). The page's answer is either the bare address or a text holding
// var ip = '<address>'.

#include <QList>
#include <QString>
#include <QStringList>


namespace brelta {

inline const QString kInternetScollegato = QStringLiteral("INTERNET SCOLLEGATO");
inline const QString kErroreCheckIp = QStringLiteral("ERRORE CHECK IP");
inline const QString kIpNonImpostato = QStringLiteral("PAGINA DI RICERCA NON IMPOSTATA");

// One network adapter as the local-address choice sees it.
struct SchedaRete {
    bool attiva = false;    // up and running
    bool loopback = false;
    QStringList indirizzi;  // IPv4 dotted, IPv6 as inet_ntop writes it (no scope)
};

// The adapters of this computer, in the system's order.
QList<SchedaRete> SchedeDiRete();
// The first IPv4 address, not a loopback one, of an active adapter that is not the loopback;
// "" when there is none.
QString ScegliIpLocale(const QList<SchedaRete>& schede);
// The local address; also stores the host name in Proc().NomeHostLocale.
QString LeggiIpLocale();

// A dotted IPv4 address (four numbers 0..255) or an IPv6 address.
bool SembraIndirizzoIp(const QString& testo);
// The address of a lookup answer: the whole answer when it is an address, else the text
// between the apostrophes after "var ip ="; kErroreCheckIp when neither is an address.
QString EstraiIp(const QString& risposta);

// The lookup page's address from the settings; "" when none is set.
QString IndirizzoPaginaIp();
// The public address, kInternetScollegato when the page cannot be reached, kErroreCheckIp
// when its answer holds no address, kIpNonImpostato (nothing asked) when no page is set.
// The answer is kept in Proc().TestoIpPubblico.
QString LeggiIpPubblico();

} // namespace brelta
