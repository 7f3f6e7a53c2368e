#include "shell/ControlloAggiornamenti.h"
#include "foundations/Clessidra.h"
#include "foundations/Configurazione.h"
#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace brelta {

namespace {

constexpr qint64 kMassimoRisposta = 1 << 20;

const QString kSezione = QString::fromLatin1(Impostazioni::SezioneAggiorna);
const QString kFinePar = QStringLiteral("</P>");

QString TestoDaRisposta(const QByteArray& byte)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString testo = utf8(byte);
    return utf8.hasError() ? TestoDaCp1252(byte) : testo;
}

bool CarattereDiParola(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The first occurrence of chiave at or after da that is not the tail of a longer word.
qsizetype CercaParola(const QString& testo, const QString& chiave, qsizetype da)
{
    for (qsizetype i = testo.indexOf(chiave, da); i >= 0; i = testo.indexOf(chiave, i + 1))
        if (i == 0 || !CarattereDiParola(testo.at(i - 1)))
            return i;
    return -1;
}

QString ProgrammaMaiuscolo() { return Proc().NomeProgramma.trimmed().toUpper(); }

// Host and folder of a site: "https://" unless a scheme is given, and a trailing "/".
QString NormalizzaSito(const QString& sito)
{
    QString s = sito.trimmed();
    if (!s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        s.prepend(QLatin1String("https://"));
    if (!s.endsWith(QLatin1Char('/')))
        s.append(QLatin1Char('/'));
    return s;
}

// The versions page with a changing "cb" value, so that no cache on the way can answer.
LetturaWeb LeggiVersioni(const QString& sito, const QString& pagina)
{
    QUrl url(sito + pagina);
    QUrlQuery q(url);
    q.addQueryItem(QStringLiteral("cb"), QString::number(Adesso().time().msecsSinceStartOfDay() / 10));
    url.setQuery(q);
    return LeggiPaginaWeb(url);
}

int GiornoDi(const QString& data)
{
    const std::optional<double> d = LeggiData(data);
    return d ? int(std::floor(*d)) : 0;
}

QString SenzaSeparatoreFinale(QString cartella)
{
    while (cartella.endsWith(QLatin1Char('/')) || cartella.endsWith(QLatin1Char('\\')))
        cartella.chop(1);
    return cartella;
}

QLabel* Etichetta(const QString& nome, const QString& testo, QWidget* genitore)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    return l;
}


void Colora(QLabel* l, const char* colore, bool sottolineato = false)
{
    l->setStyleSheet(QStringLiteral("color: %1;%2").arg(QLatin1String(colore),
                                                       sottolineato ? QStringLiteral(" text-decoration: underline;") : QString()));
}

const char* const kBlu = "#000080";
const char* const kRosso = "#ff0000";
const char* const kVerde = "#00c000";

bool g_agInforma = true;

} // namespace

// ---------------------------------------------------------------------------------
// Web pages

LetturaWeb LeggiPaginaWeb(const QUrl& indirizzo, int attesaMassimaMs)
{
    LetturaWeb r;
    const QString schema = indirizzo.scheme().toLower();
    if (!indirizzo.isValid() || indirizzo.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Indirizzo non valido: ") + indirizzo.toString();
        return r;
    }

    QNetworkAccessManager rete;
    QNetworkRequest richiesta(indirizzo);
    richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    richiesta.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    richiesta.setRawHeader("Cache-Control", "no-cache");
    richiesta.setRawHeader("Pragma", "no-cache");
    QNetworkReply* risposta = rete.get(richiesta);

    bool scaduto = false;
    bool troppoGrande = false;
    QEventLoop ciclo;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, risposta, [&] {
        scaduto = true;
        risposta->abort();
    });
    QObject::connect(risposta, &QNetworkReply::downloadProgress, risposta, [&](qint64 ricevuti, qint64) {
        if (ricevuti > kMassimoRisposta) {
            troppoGrande = true;
            risposta->abort();
        }
    });
    QObject::connect(risposta, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
    timer.start(attesaMassimaMs);
    if (!risposta->isFinished())
        ciclo.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (troppoGrande) {
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Risposta troppo lunga");
    } else if (!scaduto && stato.isValid()) {
        r.riuscita = true;
        r.statoHttp = stato.toInt();
        r.testo = TestoDaRisposta(risposta->readAll());
    } else {
        switch (scaduto ? QNetworkReply::TimeoutError : risposta->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
            r.numeroErrore = kErroreInternetNonConnesso;
            r.descrizioneErrore = QStringLiteral("INTERNET non connesso");
            break;
        default:
            r.numeroErrore = kErroreConnessione;
            r.descrizioneErrore = QStringLiteral("Connessione non riuscita: ") + risposta->errorString();
            break;
        }
    }
    delete risposta;
    return r;
}

void ScaricaConBrowser(const QString& url)
{
    if (url.trimmed().isEmpty())
        return;
    if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://"))) {
        MsgBox(QStringLiteral("indirizzo errato"));
        return;
    }
    avviatore().apriConAssociato(url);
}

// ---------------------------------------------------------------------------------
// The versions page

std::optional<int> NumeroVersione(const QString& testo)
{
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 3)
        return std::nullopt;
    int n = 0;
    for (const QString& parte : parti) {
        const QString p = parte.trimmed();
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        n = n * 100 + p.toInt();
    }
    return n;
}

QString VersioneInUso(const QString& versioneProgramma)
{
    const QStringList parti = VersioneRecord(versioneProgramma).split(QLatin1Char('.'));
    QStringList due;
    for (const QString& p : parti)
        due << p.rightJustified(2, QLatin1Char('0'));
    return due.join(QLatin1Char('.'));
}

PaginaVersioni AnalizzaPaginaVersioni(const QString& testo, const QString& programma)
{
    PaginaVersioni p;
    p.marcatore = testo.contains(QLatin1String(">MARVO<"));
    const qsizetype agg = testo.indexOf(QLatin1String("MARVOSWAGG="));
    if (agg >= 0)
        p.versioneAggiornatore = testo.mid(agg + 11, 6);
    if (programma.isEmpty())
        return p;

    // The version line: NAME=version#page</P>
    const QString chiaveVersione = programma + QLatin1Char('=');
    const qsizetype v = CercaParola(testo, chiaveVersione, 0);
    if (v >= 0) {
        const qsizetype inizio = v + chiaveVersione.size();
        const qsizetype fine = testo.indexOf(kFinePar, inizio);
        if (fine >= 0) {
            const QStringList campi = testo.mid(inizio, fine - inizio).split(QLatin1Char('#'));
            const std::optional<int> numero = NumeroVersione(campi.at(0));
            if (campi.size() >= 2 && numero) {
                p.rigaVersione = true;
                p.versione = campi.at(0);
                p.numeroVersione = *numero;
                p.paginaSito = campi.at(1).trimmed();
            }
        }
    }

    // The update entries: NAME:date#link#name#suffix#description#folder</P>
    const QString chiaveVoce = programma + QLatin1Char(':');
    for (qsizetype i = CercaParola(testo, chiaveVoce, 0); i >= 0; i = CercaParola(testo, chiaveVoce, i + 1)) {
        const qsizetype inizio = i + chiaveVoce.size();
        const qsizetype fine = testo.indexOf(kFinePar, inizio);
        if (fine < 0)
            break;
        // An entry without a "</P>" of its own would swallow the next one.
        const qsizetype prossima = CercaParola(testo, chiaveVoce, inizio);
        if (prossima >= 0 && prossima < fine)
            continue;
        const QStringList campi = testo.mid(inizio, fine - inizio).split(QLatin1Char('#'));
        if (campi.size() < 6)
            continue;
        p.voci.append({campi[0], campi[1], campi[2], campi[3], campi[4], campi[5]});
    }
    return p;
}

QString CartellaPredefinita(const QString& cartella, const QString& cartellaProgramma)
{
    QString c = cartella;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    c.replace(QLatin1String("$X/"), SenzaSeparatoreFinale(cartellaProgramma) + QLatin1Char('/'));
    return c.trimmed();
}

int DataVersioneInstallata(const VoceAggiornamento& voce, const QString& cartellaPredefinita)
{
    const QString& nome = voce.nome;
    const QString suffisso = voce.suffisso.trimmed();
    const bool conRecord = suffisso == QLatin1String("?");
    QString relativo;
    if (!suffisso.isEmpty()) {
        relativo = QLatin1Char('/') + nome + suffisso;
        relativo.remove(QLatin1Char('?'));
    }

    QString cartella;
    if (conRecord) {
        LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, nome + QStringLiteral("\\Setting"),
                      QStringLiteral("ExePath"), cartella);
        cartella = cartella.trimmed();
    }
    if (cartella.isEmpty())
        cartella = cartellaPredefinita.trimmed();
    cartella = SenzaSeparatoreFinale(cartella);
    if (cartella.isEmpty())
        return 0;

    if (conRecord) {
        // "17.4.3" is the program of 3 April 2017.
        QString versione;
        LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, nome + QStringLiteral("\\Setting"),
                      QStringLiteral("ExeVersion"), versione);
        QString data;
        if (!versione.isEmpty()) {
            const QStringList parti = versione.split(QLatin1Char('.'));
            if (parti.size() == 3)
                data = parti[2] + QLatin1Char('/') + parti[1] + QLatin1Char('/') + parti[0];
        } else {
            // The version of the program itself, yymmdd.
            const QString aammgg = VersioneFile(cartella + relativo);
            if (aammgg.size() == 6)
                data = aammgg.mid(4, 2) + QLatin1Char('/') + aammgg.mid(2, 2) + QLatin1Char('/') + aammgg.left(2);
        }
        const int giorno = GiornoDi(data);
        if (giorno > 0)
            return giorno;
    }

    const QFileInfo installato(cartella + relativo);
    if (!installato.exists())
        return 0;
    return int(SerialeDaData(installato.lastModified().date()));
}

// ---------------------------------------------------------------------------------
// The check

QString IndirizzoSito()
{
    const QString sito = LeggiIni(Proc().FileIni, kSezione, chiaveDi(Impostazioni::AggiornaSitoControllo)).trimmed();
    return NormalizzaSito(sito.isEmpty() ? kSitoPredefinito : sito);
}

QString IndirizzoAggiornatore()
{
    return QUrl(IndirizzoSito()).resolved(QUrl(kPercorsoAggiornatore)).toString();
}

void ScriviPromemoria(int giorni)
{
    ScriviIni(Proc().FileIni, kSezione, ProgrammaMaiuscolo(), QString::number(qint64(SerialeDaData(Oggi())) + giorni));
}

RisultatoControllo EseguiControlloAggiornamenti(bool informa, const QString& versioneProgramma)
{
    RisultatoControllo r;
    r.programma = ProgrammaMaiuscolo();
    const QString& ini = Proc().FileIni;

    if (!informa) {
        const qint32 giorno = NumeroCome<qint32>(ValoreCampo(LeggiIni(ini, kSezione, r.programma)), 0);
        if (giorno > 0 && giorno > SerialeDaData(Oggi())) {
            r.esito = EsitoControllo::Rimandato;
            r.esitoVerifica = -2;
            return r;
        }
    }

    r.didascalia = QStringLiteral("NUOVA VERSIONE");
    r.versioneAttuale = VersioneInUso(versioneProgramma);
    const int attuale = NumeroVersione(r.versioneAttuale).value_or(0);

    auto erroreConnessione = [&r](const LetturaWeb& l) {
        r.esito = EsitoControllo::ErroreConnessione;
        r.didascalia = QStringLiteral(" ERRORE IN CONNESSIONE");
        r.messaggio = l.descrizioneErrore;
        r.esitoVerifica = l.numeroErrore;
        return r;
    };

    QString sito = IndirizzoSito();
    LetturaWeb lettura = LeggiVersioni(sito, kPaginaVersioni);
    if (!lettura.riuscita)
        return erroreConnessione(lettura);
    PaginaVersioni pagina = AnalizzaPaginaVersioni(lettura.testo, r.programma);

    if (!pagina.marcatore) {
        QString altraPagina = LeggiIni(ini, kSezione, chiaveDi(Impostazioni::AggiornaPagina)).trimmed();
        if (altraPagina.isEmpty())
            altraPagina = kPaginaVersioni;
        const QString altroSito = LeggiIni(ini, kSezione, chiaveDi(Impostazioni::AggiornaSito)).trimmed();
        const QString sitoSecondo = altroSito.isEmpty() ? sito : NormalizzaSito(altroSito);
        if (altraPagina != kPaginaVersioni || sitoSecondo != sito) {
            sito = sitoSecondo;
            lettura = LeggiVersioni(sito, altraPagina);
            if (!lettura.riuscita)
                return erroreConnessione(lettura);
            pagina = AnalizzaPaginaVersioni(lettura.testo, r.programma);
        }
        if (!pagina.marcatore) {
            r.esito = EsitoControllo::PaginaNonTrovata;
            r.didascalia = QStringLiteral(" ERRORE IN AGGIORNAMENTO");
            r.messaggio = QStringLiteral("Non trovato il file con nuove Versioni");
            r.esitoVerifica = 0;
            return r;
        }
    }
    r.indirizzoSito = sito;

    if (!pagina.rigaVersione) {
        r.esito = EsitoControllo::VersioneNonTrovata;
        r.paginaSito = r.programma + QStringLiteral(".htm");
        r.versioneNuova = QStringLiteral("Non trovata");
        r.messaggio = QStringLiteral("Errore in estrazione nuova versione");
        r.esitoVerifica = -1;
        return r;
    }
    r.versioneNuova = pagina.versione;
    r.paginaSito = pagina.paginaSito;

    if (pagina.numeroVersione <= attuale) {
        r.esito = EsitoControllo::Aggiornato;
        r.didascalia = QStringLiteral(" IL PROGRAMMA E' AGGIORNATO");
        r.messaggio = QStringLiteral("La versione in uso è la più aggiornata");
        r.esitoVerifica = -1;
        return r;
    }

    r.esito = EsitoControllo::NuovaVersione;
    r.didascalia = QStringLiteral(" DISPONIBILE NUOVO AGGIORNAMENTO");
    r.messaggio = QStringLiteral(" Esiste una nuova versione del programma");
    r.esitoVerifica = 0;
    const int oggi = int(SerialeDaData(Oggi()));
    for (const VoceAggiornamento& voce : pagina.voci) {
        if (r.righe.size() >= kRigheMassime)
            break;
        const int giorno = GiornoDi(voce.data);
        const QString suffisso = voce.suffisso.trimmed() == QLatin1String("?") ? QString() : voce.suffisso;
        const int installato = DataVersioneInstallata(voce, CartellaPredefinita(voce.cartella, Proc().CartellaProgramma));
        if (giorno > installato || (giorno == oggi && giorno == installato)) {
            const QString etichetta = (voce.nome + suffisso).leftJustified(17, QLatin1Char(' '), true);
            r.righe.append({etichetta + QStringLiteral("\t (") + voce.link + QLatin1Char(')'), sito + voce.link});
        }
    }
    return r;
}

// ---------------------------------------------------------------------------------
// The window

void Aggiorna::setAgInforma(bool informa) { g_agInforma = informa; }
bool Aggiorna::agInforma() { return g_agInforma; }

Aggiorna::Aggiorna(QWidget* parent)
    : Modulo(parent)
{
    // Fixed; placed by the window system; F2 closes (keyPressEvent).
    VestiModulo(this, {.nome = QStringLiteral("Aggiorna"), .titolo = QStringLiteral("NUOVA VERSIONE"), .posizione = ModoPosizione::Nessuna,
                       .tasti = TastiComuni::No});
    auto* principale = new QVBoxLayout(this);

    lbExe_ = Etichetta(QStringLiteral("lbExe"), QString(), this);
    const QFont grassetto = CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true);
    lbExe_->setFont(grassetto);
    lbExe_->setAlignment(Qt::AlignCenter);
    principale->addWidget(lbExe_);

    const QString descrizioni[2] = {QStringLiteral("      Versione attuale in uso:"),
                                    QStringLiteral("      Versione aggiornata     :")};
    for (int i = 0; i < 2; ++i) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(Etichetta(QStringLiteral("lbDescr%1").arg(i), descrizioni[i], this));
        lbVersione_[i] = Etichetta(QStringLiteral("lbVersion%1").arg(i), QString(), this);
        lbVersione_[i]->setFont(grassetto);
        riga->addWidget(lbVersione_[i], 1);
        principale->addLayout(riga);
    }

    for (int i = 0; i < 4; ++i) {
        pannello_[i] = new QFrame(this);
        pannello_[i]->setObjectName(QStringLiteral("Picture1%1").arg(i));
        pannello_[i]->setFrameShape(QFrame::StyledPanel);
        pannello_[i]->installEventFilter(this);
    }

    // Up to date, or no version line.
    {
        auto* l = new QVBoxLayout(pannello_[1]);
        lbMess0_ = Etichetta(QStringLiteral("lbMess0"), QString(), pannello_[1]);
        l->addWidget(lbMess0_);
        auto* uscita = PulsanteStandard(pannello_[1], Pulsante::Uscita, QStringLiteral("cmdOK0"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        l->addWidget(uscita, 0, Qt::AlignRight);
    }
    // Connection error, or page not found.
    {
        auto* l = new QVBoxLayout(pannello_[2]);
        auto* titolo = Etichetta(QStringLiteral("lbMess3"), QStringLiteral("Impossibile verificare nuovi aggiornamenti"),
                                 pannello_[2]);
        Colora(titolo, kRosso, true);
        l->addWidget(titolo);
        lbMessErr_ = Etichetta(QStringLiteral("lbMessErr"), QString(), pannello_[2]);
        lbMessErr_->setWordWrap(true);
        Colora(lbMessErr_, kRosso);
        l->addWidget(lbMessErr_);
        auto* uscita = PulsanteStandard(pannello_[2], Pulsante::Uscita, QStringLiteral("cmdOK1"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        l->addWidget(uscita, 0, Qt::AlignRight);
    }
    // A newer version: the list of updates, the reminder and the buttons.
    {
        auto* l = new QVBoxLayout(pannello_[0]);
        l->addWidget(Etichetta(QStringLiteral("lbMess1"), QStringLiteral(" Esiste una nuova versione del programma"),
                               pannello_[0]));

        pannello_[3]->setParent(pannello_[0]);
        auto* lista = new QVBoxLayout(pannello_[3]);
        auto* intestazione = Etichetta(QStringLiteral("Label1"), QStringLiteral("Elenco aggiornamenti disponibili"),
                                       pannello_[3]);
        intestazione->installEventFilter(this);
        lista->addWidget(intestazione);
        cmdAggiorna_[1] = PulsanteColorato(pannello_[3], QStringLiteral("cmdAggiorna1"), QStringLiteral("&AGGIORNA"));
        cmdAggiorna_[1]->installEventFilter(this);
        connect(cmdAggiorna_[1], &QPushButton::clicked, this, &Aggiorna::avviaAggiornamento);
        lista->addWidget(cmdAggiorna_[1], 0, Qt::AlignRight);
        l->addWidget(pannello_[3]);

        pctRicorda_ = new QFrame(pannello_[0]);
        pctRicorda_->setObjectName(QStringLiteral("pctRicorda"));
        auto* ricorda = new QHBoxLayout(pctRicorda_);
        auto* testi = new QVBoxLayout;
        testi->addWidget(Etichetta(QStringLiteral("Label20"), QStringLiteral("Non aggiornare ora, ma ricordami di "),
                                   pctRicorda_));
        auto* giorni = new QHBoxLayout;
        giorni->addWidget(Etichetta(QStringLiteral("Label21"), QStringLiteral("aggiornare tra"), pctRicorda_));
        cmbNum_ = new QComboBox(pctRicorda_);
        cmbNum_->setObjectName(QStringLiteral("cmbNum"));
        for (int n = 0; n <= 15; ++n)
            cmbNum_->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        giorni->addWidget(cmbNum_);
        giorni->addWidget(Etichetta(QStringLiteral("Label22"), QStringLiteral("giorni"), pctRicorda_));
        testi->addLayout(giorni);
        ricorda->addLayout(testi);
        cmdRicorda_ = PulsanteColorato(pctRicorda_, QStringLiteral("cmdRicorda"), QStringLiteral("&RICORDAMI AD OGNI AVVIO"));
        ricorda->addWidget(cmdRicorda_);
        connect(cmbNum_, &QComboBox::currentIndexChanged, this, [this](int n) {
            cmdRicorda_->setText(n == 0 ? QStringLiteral("&RICORDAMI AD OGNI AVVIO")
                                        : QStringLiteral("&RICORDAMI FRA  %1  GIORNI").arg(n));
        });
        connect(cmdRicorda_, &QPushButton::clicked, this, [this] {
            ScriviPromemoria(cmbNum_->currentIndex());
            chiudi();
        });
        l->addWidget(pctRicorda_);

        auto* pulsanti = new QHBoxLayout;
        cmdAggiorna_[0] = PulsanteColorato(pannello_[0], QStringLiteral("cmdAggiorna0"), QStringLiteral("&VAI AL SITO"));
        cmdAggiorna_[0]->installEventFilter(this);
        connect(cmdAggiorna_[0], &QPushButton::clicked, this, &Aggiorna::vaiAlSito);
        pulsanti->addWidget(cmdAggiorna_[0]);
        pulsanti->addStretch(1);
        auto* uscita = PulsanteStandard(pannello_[0], Pulsante::Uscita, QStringLiteral("cmdOK2"));
        connect(uscita, &QPushButton::clicked, this, &Aggiorna::chiudi);
        pulsanti->addWidget(uscita);
        l->addLayout(pulsanti);
    }

    for (int i : {0, 1, 2}) {
        pannello_[i]->hide();
        principale->addWidget(pannello_[i]);
    }
    cmdAggiorna_[1]->hide();
    pctRicorda_->hide();
}

void Aggiorna::carica() { carica(VersioneProgramma()); }

void Aggiorna::carica(const QString& versioneProgramma)
{
    MostraClessidra();
    risultato_ = EseguiControlloAggiornamenti(g_agInforma, versioneProgramma);
    NascondiClessidra();
    Proc().EsitoVerifica = risultato_.esitoVerifica;
    if (risultato_.esito != EsitoControllo::Rimandato)
        costruisciPannelli();
}

void Aggiorna::costruisciPannelli()
{
    const RisultatoControllo& r = risultato_;
    setWindowTitle(r.didascalia);
    lbExe_->setText(r.programma);
    lbVersione_[0]->setText(r.versioneAttuale);
    lbVersione_[1]->setText(r.versioneNuova);

    switch (r.esito) {
    case EsitoControllo::Rimandato:
        break;
    case EsitoControllo::ErroreConnessione:
    case EsitoControllo::PaginaNonTrovata:
        lbMessErr_->setText(r.messaggio);
        pannello_[2]->show();
        break;
    case EsitoControllo::VersioneNonTrovata:
    case EsitoControllo::Aggiornato:
        lbMess0_->setText(r.messaggio);
        Colora(lbMess0_, r.esito == EsitoControllo::Aggiornato ? kVerde : kRosso);
        pannello_[1]->show();
        break;
    case EsitoControllo::NuovaVersione: {
        auto* lista = static_cast<QVBoxLayout*>(pannello_[3]->layout());
        const QFont fisso = CarattereWindows(QStringLiteral("Courier New"));
        for (int n = 0; n < r.righe.size(); ++n) {
            QLabel* riga = Etichetta(QStringLiteral("lbAgg%1").arg(n + 1), r.righe[n].etichetta, pannello_[3]);
            riga->setFont(fisso);
            riga->setCursor(Qt::PointingHandCursor);
            riga->installEventFilter(this);
            lista->insertWidget(1 + n, riga);
            righe_.append(riga);
        }
        coloraRighe(nullptr);
        pannello_[3]->setVisible(!righe_.isEmpty());
        cmdAggiorna_[1]->setVisible(!righe_.isEmpty());
        pctRicorda_->setVisible(!g_agInforma);
        pannello_[0]->show();
        break;
    }
    }
    adjustSize();
    // The window's outer height of each outcome; the new-version window takes the height
    // its list and reminder need.
    const int altezza = AltezzaFinestraControllo(r.esito);
    if (altezza > 0) {
        const int cornice = frameGeometry().height() - height();
        setFixedHeight(std::max(minimumSizeHint().height(), PixelDaTwips(altezza) - cornice));
    }
}

int AltezzaFinestraControllo(EsitoControllo esito)
{
    switch (esito) {
    case EsitoControllo::ErroreConnessione:
    case EsitoControllo::PaginaNonTrovata:
        return 3600;
    case EsitoControllo::VersioneNonTrovata:
        return 2900;
    case EsitoControllo::Aggiornato:
        return 2800;
    case EsitoControllo::Rimandato:
    case EsitoControllo::NuovaVersione:
        break;
    }
    return 0;
}

void Aggiorna::coloraRighe(QLabel* evidenziata)
{
    for (QLabel* riga : std::as_const(righe_))
        Colora(riga, riga == evidenziata ? kRosso : kBlu);
}

bool Aggiorna::eventFilter(QObject* o, QEvent* e)
{
    auto* riga = qobject_cast<QLabel*>(o);
    const qsizetype n = riga ? righe_.indexOf(riga) : -1;
    if (e->type() == QEvent::Enter) {
        coloraRighe(n >= 0 ? riga : nullptr);
    } else if (e->type() == QEvent::MouseButtonDblClick && n >= 0) {
        coloraRighe(nullptr);
        ScaricaConBrowser(risultato_.righe.at(n).collegamento);
        return true;
    }
    return Modulo::eventFilter(o, e);
}

void Aggiorna::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        chiudi();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Aggiorna::chiudi() { done(QDialog::Accepted); }

void Aggiorna::avviaAggiornamento()
{
    // The updater is never downloaded and started here: the browser fetches it and the user
    // runs it once this program has ended.
    const QString indirizzo = IndirizzoAggiornatore();
    if (!avviatore().apriConAssociato(indirizzo)) {
        MsgBox(QStringLiteral("Impossibile aprire l'indirizzo:") + QLatin1Char('\n') + indirizzo);
        return;
    }
    TerminaProgramma();
}

void Aggiorna::vaiAlSito() { avviatore().apriConAssociato(IndirizzoSito() + risultato_.paginaSito); }

qint32 VerificaAggiornamenti(bool informa)
{
    QPointer<QWidget> attiva = QApplication::activeWindow();
    const QString didascalia = attiva ? attiva->windowTitle() : QString();
    if (attiva)
        attiva->setWindowTitle(QStringLiteral("Ricerca aggiornamenti di  '") + ProgrammaMaiuscolo()
                               + QStringLiteral("'  in corso ..."));

    Aggiorna::setAgInforma(informa);
    Aggiorna finestra(attiva);
    finestra.carica();
    const qint32 esito = finestra.esitoVerifica();
    if (esito == 0 || (esito != -2 && informa))
        finestra.exec();

    if (attiva)
        attiva->setWindowTitle(didascalia);
    return esito;
}

} // namespace brelta
