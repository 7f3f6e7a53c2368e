/*
 * Tests the network address helpers and the public-address box. EstraiIp takes one IPv4 or IPv6
 * address out of a lookup page's reply, or gives the failure text. ScegliIpLocale picks the local
 * address from a list of SchedaRete records, and SchedeDiRete reads those records from the system.
 * CheckIP shows the host name, the local address and the public address. The box test serves
 * fixture pages from a local HTTP server and writes RETE/IPPUBBLICO before each CheckIP is built,
 * so every box looks up the page just written.
 */
#include "shell/moduli/CheckIP.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "shell/ServerHttpProva.h"
#include "support/Ambiente.h"
#include "support/Disposizione.h"

#include <QHostInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::ServerHttpProva;
using brelta::test::ProblemiDisposizione;

// Accepted replies are a bare address, one padded with blanks and CR/LF, and a lower-case "var ip
// = '...'" assignment, even inside a script tag. Rejected replies include markup inside the
// quotes, an octet of 256, three octets, an unclosed or empty quote, an upper-case assignment,
// five parts and a scoped IPv6 address.
TEST(IndirizziRete, LookupAnswerGivesAnAddressOrTheFailureText)
{
    struct Caso {
        const char* risposta;
        const char* ip;
    };
    const Caso casi[] = {
        {"93.45.1.2", "93.45.1.2"},
        {"  93.45.1.2\r\n", "93.45.1.2"},
        {"<script>var ip = '93.45.1.2';</script>", "93.45.1.2"},
        {"2001:db8::7", "2001:db8::7"},
        {"var ip = '2001:db8::7';", "2001:db8::7"},
        {"", "ERRORE CHECK IP"},
        {"<html><b>non disponibile</b></html>", "ERRORE CHECK IP"},
        {"var ip = '<b>93.45.1.2</b>';", "ERRORE CHECK IP"},
        {"var ip = '93.45.1.256';", "ERRORE CHECK IP"},
        {"var ip = '93.45.1';", "ERRORE CHECK IP"},
        {"var ip = '93.45.1.2", "ERRORE CHECK IP"},
        {"var ip = ''", "ERRORE CHECK IP"},
        {"VAR IP = '93.45.1.2'", "ERRORE CHECK IP"},
        {"1.2.3.4.5", "ERRORE CHECK IP"},
        {"fe80::1%eth0", "ERRORE CHECK IP"},
    };
    // The raw reply is streamed so that a failing row can be found.
    for (const Caso& c : casi)
        EXPECT_EQ(EstraiIp(QString::fromUtf8(c.risposta)), QString::fromUtf8(c.ip)) << c.risposta;
}

TEST(IndirizziRete, LocalAddressIsTheFirstIpv4OfAnActiveAdapterOutsideTheLoopback)
{
    const QString lo = QStringLiteral("127.0.0.1");
    const QString v6 = QStringLiteral("fe80::1");
    const QString a = QStringLiteral("192.168.1.10");
    const QString b = QStringLiteral("10.0.0.5");
    struct Caso {
        const char* nome;
        QList<SchedaRete> schede;
        const char* ip;
    };
    const Caso casi[] = {
        {"no adapters", {}, ""},
        {"loopback only", {{true, true, {lo}}}, ""},
        {"first active one", {{true, true, {lo}}, {true, false, {v6, a}}, {true, false, {b}}}, "192.168.1.10"},
        {"adapter down", {{false, false, {a}}, {true, false, {b}}}, "10.0.0.5"},
        {"IPv6 only", {{true, false, {v6}}}, ""},
        {"loopback address on an adapter", {{true, false, {lo, b}}}, "10.0.0.5"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ScegliIpLocale(c.schede), QString::fromUtf8(c.ip)) << c.nome;
}

// The expected list is built straight from QNetworkInterface. The adapters must match in count,
// order and flags, and each adapter must have the same set of addresses.
TEST(IndirizziRete, AdaptersAreTheOnesQtNetworkLists)
{
    // Read from the system directly, as Qt Network reads them: same adapters, order, state and addresses.
    QList<SchedaRete> attese;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        SchedaRete s;
        // An adapter counts as active only when it is both up and running.
        s.attiva = i.flags().testFlag(QNetworkInterface::IsUp) && i.flags().testFlag(QNetworkInterface::IsRunning);
        s.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            QHostAddress ip = e.ip();
            // Clearing the scope id drops the "%interface" suffix from link-local IPv6 addresses,
            // so the text compares equal to what SchedeDiRete reports.
            ip.setScopeId(QString());
            s.indirizzi.append(ip.toString());
        }
        attese.append(s);
    }
    const QList<SchedaRete> schede = SchedeDiRete();
    ASSERT_EQ(schede.size(), attese.size());
    ASSERT_FALSE(schede.isEmpty());  // the loopback at least
    for (qsizetype i = 0; i < schede.size(); ++i) {
        EXPECT_EQ(schede[i].attiva, attese[i].attiva) << i;
        EXPECT_EQ(schede[i].loopback, attese[i].loopback) << i;
        QStringList trovati = schede[i].indirizzi;
        QStringList previsti = attese[i].indirizzi;
        // Both lists are sorted because only the adapter order is checked, not the order of the
        // addresses within one adapter.
        trovati.sort();
        previsti.sort();
        EXPECT_EQ(trovati, previsti) << i;
    }
    // NomeHostLocale is cleared first, so the check after the call shows that LeggiIpLocale fills
    // it with the local host name.
    Proc().NomeHostLocale.clear();
    EXPECT_EQ(LeggiIpLocale(), ScegliIpLocale(schede));
    EXPECT_EQ(Proc().NomeHostLocale, QHostInfo::localHostName());
}

TEST(IndirizziRete, BoxShowsHostLocalAndPublicAddressFromTheLookupPage)
{
    AmbienteProva amb;
    ServerHttpProva server(QStringLiteral(BRELTA_FIXTURES "/aggiornamenti/ip"));
    ASSERT_TRUE(server.pronto());
    // No server listens on the free port, so a lookup there fails the way it does with no
    // connection.
    const QString spento = QStringLiteral("http://127.0.0.1:%1/ip.php?.txt").arg(test::PortaLibera());

    struct Caso {
        QString pagina;
        const char* pubblico;
    };
    // The HTML page answers but holds no address, so the box shows the failure text. A 404 and the
    // closed port both count as no connection.
    const Caso casi[] = {
        {server.indirizzo("ip.php?.txt"), "93.45.1.2"},
        {server.indirizzo("var.php"), "93.45.1.2"},
        {server.indirizzo("html.php"), "ERRORE CHECK IP"},
        {server.indirizzo("mancante.php"), "INTERNET SCOLLEGATO"},  // 404: a failed lookup, not a reply
        {spento, "INTERNET SCOLLEGATO"},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(ScriviIni(Proc().FileIni, "RETE", "IPPUBBLICO", c.pagina));
        CheckIP box;
        EXPECT_EQ(box.windowTitle(), "INDIRIZZO IP PUBBLICO");
        EXPECT_EQ(box.findChild<QLabel*>("lbIpPublic")->text(), QString::fromUtf8(c.pubblico)) << c.pagina.toStdString();
        EXPECT_EQ(box.findChild<QLabel*>("lbHostName")->text(), QHostInfo::localHostName());
        EXPECT_EQ(box.findChild<QLabel*>("lbIpLocale")->text(), ScegliIpLocale(SchedeDiRete()));
    }
    // The setting last written in the loop is the closed-port URL, and IndirizzoPaginaIp gives it
    // back unchanged.
    EXPECT_EQ(IndirizzoPaginaIp(), spento);

    // No lookup page is built in: with none set nothing is asked, and the box says so.
    ASSERT_TRUE(ScriviIni(Proc().FileIni, "RETE", "IPPUBBLICO", ""));
    EXPECT_EQ(IndirizzoPaginaIp(), "");
    CheckIP box;
    EXPECT_EQ(box.findChild<QLabel*>("lbIpPublic")->text(), "PAGINA DI RICERCA NON IMPOSTATA");
    // With no page set, TestoIpPubblico stays empty, so no public address is recorded.
    EXPECT_EQ(Proc().TestoIpPubblico, "");
    // The box is shown at its own size before the layout is checked.
    test::MostraAllaDimensione(box);
    EXPECT_TRUE(ProblemiDisposizione(box).isEmpty()) << ProblemiDisposizione(box).join('\n').toStdString();
}
