#include "shell/IndirizziRete.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Vestizione.h"
#include "shell/ControlloAggiornamenti.h"

#include <QGridLayout>
#include <QHostInfo>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>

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

// ---------------------------------------------------------------------------------

CheckIP::CheckIP(QWidget* parent)
    : Modulo(parent)
{
    // Fixed, no close box; reopens where it was left, and saves its place when it closes.
    VestiModulo(this, {.nome = QStringLiteral("CheckIP"), .titolo = QStringLiteral("INDIRIZZO IP PUBBLICO"),
                       .finestra = TipoFinestra::DialogoSenzaChiusura,
                       .posizione = ModoPosizione::PosizioneSalvata, .salvaPosizione = true,
                       .tasti = TastiComuni::No});
    auto* griglia = new QGridLayout(this);

    const QString didascalie[3] = {QStringLiteral("Nome  del PC"), QStringLiteral("Indirizzo IP Locale"),
                                   QStringLiteral("Indirizzo IP Pubblico")};
    const QString nomi[3] = {QStringLiteral("lbHostName"), QStringLiteral("lbIpLocale"), QStringLiteral("lbIpPublic")};
    const QFont carattere = CarattereWindows(QStringLiteral("Courier New"), 12, true);
    QLabel* valori[3];
    for (int i = 0; i < 3; ++i) {
        auto* didascalia = new QLabel(didascalie[i], this);
        didascalia->setObjectName(QStringLiteral("Label1%1").arg(i));
        griglia->addWidget(didascalia, i, 0);
        valori[i] = new QLabel(this);
        valori[i]->setObjectName(nomi[i]);
        valori[i]->setTextFormat(Qt::PlainText);
        valori[i]->setAlignment(Qt::AlignCenter);
        valori[i]->setFrameShape(QFrame::Box);
        valori[i]->setFont(carattere);
        valori[i]->setMinimumWidth(200);
        valori[i]->setStyleSheet(QStringLiteral("background: white; color: #000080;"));
        griglia->addWidget(valori[i], i, 1);
    }
    lbHostName_ = valori[0];
    lbIpLocale_ = valori[1];
    lbIpPublic_ = valori[2];
    lbIpPublic_->setText(kInternetScollegato);

    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command1"));
    uscita->setAutoDefault(true);  // Enter presses it while it has the focus
    connect(uscita, &QPushButton::clicked, this, &QDialog::accept);
    griglia->addWidget(uscita, 3, 1, Qt::AlignRight);

    lbIpLocale_->setText(LeggiIpLocale());
    lbIpPublic_->setText(LeggiIpPubblico());
    lbHostName_->setText(Proc().NomeHostLocale.trimmed());
    setFixedSize(sizeHint());
}

} // namespace brelta
