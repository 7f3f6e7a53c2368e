/*
 * Checks a web page of versions for a newer release of this program and for newer entries of
 * related files, and reports the outcome as a RisultatoControllo for the dialog.
 * EseguiControlloAggiornamenti reads the site from the settings, fetches the page through
 * LeggiPaginaWeb and the network module, parses it with AnalizzaPaginaVersioni, and compares the
 * versions by NumeroVersione. For each update entry it compares the page date with the installed
 * date found by DataVersioneInstallata, which looks in the registry or at a file. ScriviPromemoria
 * and the reminder check at the start share one settings key, named after the upper-cased program
 * name.
 */
#include "shell/ControlloAggiornamenti.h"
#include "foundations/Clessidra.h"
#include "foundations/Configurazione.h"
#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/ModuliDifferiti.h"
#include "foundations/Processi.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "foundations/Vestizione.h"
#include "rete/InterfacciaRete.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QUrlQuery>

#include <cmath>

namespace brelta {

namespace {

// Largest response body accepted, 1 MiB; it is passed to the network module, and a body over it is
// reported as too long.
constexpr qint64 kMassimoRisposta = 1 << 20;

const QString kSezione = QString::fromLatin1(Impostazioni::SezioneAggiorna);
const QString kFinePar = QStringLiteral("</P>");

QString TestoDaRisposta(const QByteArray& byte)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString testo = utf8(byte);
    // Any invalid UTF-8 sequence makes the whole body be decoded again as CP1252 instead.
    return utf8.hasError() ? TestoDaCp1252(byte) : testo;
}

bool CarattereDiParola(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The first occurrence of chiave at or after da that is not the tail of a longer word.
qsizetype CercaParola(const QString& testo, const QString& chiave, qsizetype da)
{
    // The search resumes one character after a rejected match, so overlapping occurrences are
    // still tried.
    for (qsizetype i = testo.indexOf(chiave, da); i >= 0; i = testo.indexOf(chiave, i + 1))
        if (i == 0 || !CarattereDiParola(testo.at(i - 1)))
            return i;
    return -1;
}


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
    // The value is hundredths of a second since midnight, so two reads a moment apart get
    // different addresses.
    q.addQueryItem(QStringLiteral("cb"), QString::number(Adesso().time().msecsSinceStartOfDay() / 10));
    url.setQuery(q);
    return LeggiPaginaWeb(url);
}

int GiornoDi(const QString& data)
{
    const std::optional<double> d = LeggiData(data);
    // The whole-day part of the serial; 0 when the text is not a date.
    return d ? int(std::floor(*d)) : 0;
}

QString SenzaSeparatoreFinale(QString cartella)
{
    // Both slash kinds are removed, any number of them.
    while (cartella.endsWith(QLatin1Char('/')) || cartella.endsWith(QLatin1Char('\\')))
        cartella.chop(1);
    return cartella;
}

} // namespace

QString ProgrammaMaiuscolo() { return Proc().NomeProgramma.trimmed().toUpper(); }


// ---------------------------------------------------------------------------------
// Web pages

LetturaWeb LeggiPaginaWeb(const QUrl& indirizzo, int attesaMassimaMs)
{
    LetturaWeb r;
    const QString schema = indirizzo.scheme().toLower();
    // Only absolute http or https addresses with a host reach the network.
    if (!indirizzo.isValid() || indirizzo.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https"))) {
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Indirizzo non valido: ") + indirizzo.toString();
        return r;
    }

    QString errore;
    // Without the network module's interface, the error text it returns is appended to the
    // message.
    const auto* rete = InterfacciaModulo<InterfacciaRete>(kModuloRete, &errore);
    if (!rete) {
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Lettura delle pagine web non disponibile. ") + errore;
        return r;
    }
    RispostaRete risposta = rete->leggi(indirizzo, attesaMassimaMs, kMassimoRisposta);
    // Only a response sets riuscita; an HTTP error status is still a response, and statoHttp
    // carries it.
    switch (risposta.esito) {
    case EsitoRete::Risposta:
        r.riuscita = true;
        r.statoHttp = risposta.statoHttp;
        r.testo = TestoDaRisposta(risposta.corpo);
        break;
    case EsitoRete::TroppoGrande:
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Risposta troppo lunga");
        break;
    case EsitoRete::NonConnesso:
        r.numeroErrore = kErroreInternetNonConnesso;
        r.descrizioneErrore = QStringLiteral("INTERNET non connesso");
        break;
    case EsitoRete::Connessione:
        r.numeroErrore = kErroreConnessione;
        r.descrizioneErrore = QStringLiteral("Connessione non riuscita: ") + risposta.errore;
        break;
    }
    return r;
}

void ScaricaConBrowser(const QString& url)
{
    if (url.trimmed().isEmpty())
        return;
    // Unlike NormalizzaSito, this scheme test is case-sensitive.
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
    // Exactly three dot-separated parts, each of one to four digits; example "1.2.3" gives
    // (1*100+2)*100+3 = 10203.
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
    // Each part is padded to at least two digits, e.g. "1.2.3" becomes "01.02.03"; a longer part
    // is kept whole.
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
    // Without a program name only the marker and the updater version are read.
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
            // The version line is accepted only when it has a page field and a valid three-part
            // version; otherwise rigaVersione stays false.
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
        // A key with no "</P>" after it ends the scan, since no later key can have one either.
        if (fine < 0)
            break;
        // An entry without a "</P>" of its own would swallow the next one.
        const qsizetype prossima = CercaParola(testo, chiaveVoce, inizio);
        if (prossima >= 0 && prossima < fine)
            continue;
        const QStringList campi = testo.mid(inizio, fine - inizio).split(QLatin1Char('#'));
        // Entries with fewer than six fields are dropped; extra fields are ignored.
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
    // Example: "$X\Dati" with program folder "/prog/" gives "/prog/Dati".
    c.replace(QLatin1String("$X/"), SenzaSeparatoreFinale(cartellaProgramma) + QLatin1Char('/'));
    return c.trimmed();
}

int DataVersioneInstallata(const VoceAggiornamento& voce, const QString& cartellaPredefinita)
{
    const QString& nome = voce.nome;
    const QString suffisso = voce.suffisso.trimmed();
    // A suffix of only "?" asks for the registry, and the "?" is then dropped from the file name,
    // so the file checked is "/" plus the name.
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
    // No folder from the registry or the default means nothing installed, day 0.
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
        // When no date comes out of the version, the file's change date is used below.
        if (giorno > 0)
            return giorno;
    }

    const QFileInfo installato(cartella + relativo);
    if (!installato.exists())
        return 0;
    // Day serial of the file's last change; 0 when the file is missing.
    return int(SerialeDaData(installato.lastModified().date()));
}

// ---------------------------------------------------------------------------------
// The check

QString IndirizzoSito()
{
    // The control site wins over the general site; the general one is also the fallback for the
    // second read below.
    QString sito = LeggiIni(Proc().FileIni, kSezione, chiaveDi(Impostazioni::AggiornaSitoControllo)).trimmed();
    if (sito.isEmpty())
        sito = LeggiIni(Proc().FileIni, kSezione, chiaveDi(Impostazioni::AggiornaSito)).trimmed();
    return sito.isEmpty() ? QString() : NormalizzaSito(sito);
}

QString IndirizzoAggiornatore()
{
    const QString sito = IndirizzoSito();
    return sito.isEmpty() ? QString() : QUrl(sito).resolved(QUrl(kPercorsoAggiornatore)).toString();
}

void ScriviPromemoria(int giorni)
{
    // Stores today's day serial plus giorni; the silent check is postponed while that stored day
    // is later than today, e.g. today 45000 and giorni 7 postpone it until day 45007.
    ScriviIni(Proc().FileIni, kSezione, ProgrammaMaiuscolo(), QString::number(qint64(SerialeDaData(Oggi())) + giorni));
}

RisultatoControllo EseguiControlloAggiornamenti(bool informa, const QString& versioneProgramma)
{
    RisultatoControllo r;
    r.programma = ProgrammaMaiuscolo();
    const QString& ini = Proc().FileIni;

    // Only the silent check looks at the reminder; a check asked for by the user always runs.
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
    // A version in use that does not parse counts as 0, so any valid page version is newer.
    const int attuale = NumeroVersione(r.versioneAttuale).value_or(0);

    auto erroreConnessione = [&r](const LetturaWeb& l) {
        r.esito = EsitoControllo::ErroreConnessione;
        r.didascalia = QStringLiteral(" ERRORE IN CONNESSIONE");
        r.messaggio = l.descrizioneErrore;
        r.esitoVerifica = l.numeroErrore;
        return r;
    };

    QString sito = IndirizzoSito();
    if (sito.isEmpty()) {
        r.esito = EsitoControllo::SenzaIndirizzo;
        r.didascalia = QStringLiteral(" INDIRIZZO NON IMPOSTATO");
        r.messaggio = kMessaggioSenzaIndirizzo;
        r.esitoVerifica = -1;
        return r;
    }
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
        // The second read happens only when the page or site would differ from the first one.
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

    // Equal numbers mean up to date.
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
        // Rows are kept for entries newer than the installed copy, or dated today and installed
        // today.
        if (giorno > installato || (giorno == oggi && giorno == installato)) {
            // The name is padded or cut to 17 characters so the links line up after the tab.
            const QString etichetta = (voce.nome + suffisso).leftJustified(17, QLatin1Char(' '), true);
            r.righe.append({etichetta + QStringLiteral("\t (") + voce.link + QLatin1Char(')'), sito + voce.link});
        }
    }
    return r;
}

int AltezzaFinestraControllo(EsitoControllo esito)
{
    switch (esito) {
    case EsitoControllo::SenzaIndirizzo:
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
    // Outcomes with 0 get no fixed height from this function.
    return 0;
}

} // namespace brelta
