#pragma once
// The update check: the maker's versions page is read, the running version compared with
// the one it offers, and the newer files it lists for this program shown. Nothing that is
// downloaded is ever run: the update opens the updater's download address in the browser.
//
// Settings, section [AGGIORNA] of the settings file:
//   SITO           the maker's site address, scheme included ("https://" unless it names
//                  one); blank = AGGIORNAMENTI
//   MARVO          another page path for a second try; blank = kPaginaVersioni
//   AGGIORNAMENTI  another site address (host and folder, "https://" unless it names a
//                  scheme) for a second try; blank = SITO
// No site is built in: the program ships for no maker's site, so with both site keys blank
// nothing is asked and the check says that no address is set (kMessaggioSenzaIndirizzo).
//   <PROGRAM>      (the executable's name in upper case) the day serial before which a check
//                  the user did not ask for stays silent

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>


namespace brelta {

inline const QString kPaginaVersioni = QStringLiteral("Aggiornamenti/Versioni.htm");
inline const QString kPercorsoAggiornatore = QStringLiteral("/Programmi/MarvoSWAgg.exe");
inline constexpr int kAttesaWebMs = 10000;
inline const QString kMessaggioSenzaIndirizzo =
    QStringLiteral("Nessun indirizzo impostato per gli aggiornamenti (chiave SITO della sezione [AGGIORNA])");

// ---- Web pages ----

// Error number of a page that could not be reached (the classic "resource not found").
inline constexpr qint32 kErroreInternetNonConnesso = qint32(0x800C0005u);
// Any other failure of the connection (secure channel, protocol).
inline constexpr qint32 kErroreConnessione = qint32(0x800C0002u);

struct LetturaWeb {
    bool riuscita = false;      // the server answered, whatever its status
    int statoHttp = 0;
    qint32 numeroErrore = 0;    // when not riuscita
    QString descrizioneErrore;  // when not riuscita, in Italian
    QString testo;              // the body: UTF-8 when valid, otherwise Windows-1252
};

// One GET, bypassing every cache, with the message loop running (user input held back)
// until the answer or the time limit. Bodies beyond 1 MiB are refused. Redirects are followed,
// never from https down to http. The read goes through the module "brelta_rete" (loaded at
// the first read): when it cannot be loaded the read fails with a connection error saying so.
LetturaWeb LeggiPaginaWeb(const QUrl& indirizzo, int attesaMassimaMs = kAttesaWebMs);

// Hands a download address to the browser: blank does nothing, an address not beginning
// with "http://" or "https://" shows "indirizzo errato".
void ScaricaConBrowser(const QString& url);

// ---- The versions page ----

// The six fields of an update entry.
struct VoceAggiornamento {
    QString data;         // day of the file offered, d/m/yyyy
    QString link;         // path on the site
    QString nome;         // file or program name (the run record's name for suffix "?")
    QString suffisso;     // "?" = program with a run record, else appended to the name
    QString descrizione;  // not shown
    QString cartella;     // folder of the installed copy; "$X\" is the program folder
};

struct PaginaVersioni {
    bool marcatore = false;           // ">MARVO<" is on the page
    QString versioneAggiornatore;     // the six characters after "MARVOSWAGG="
    bool rigaVersione = false;        // a well-formed version line was found
    QString versione;                 // its version text as found
    int numeroVersione = 0;
    QString paginaSito;               // its site page
    QList<VoceAggiornamento> voci;    // the well-formed entries, in page order
};

// Reads the page text for a program name (upper case). Searches are case-sensitive; the
// name counts only as a whole word (not preceded by a letter, digit or "_"). A version line
// that is malformed (no "</P>", no "#", a version not of three whole numbers) counts as
// missing; a malformed entry (no "</P>" of its own, fewer than six fields) is skipped.
PaginaVersioni AnalizzaPaginaVersioni(const QString& testo, const QString& programma);

// "17.04.03" -> 170403 (major × 10000 + minor × 100 + revision); nothing unless three whole numbers.
std::optional<int> NumeroVersione(const QString& testo);
// The running program's version "year.month.0.day" as three two-digit numbers: "26.12.14".
QString VersioneInUso(const QString& versioneProgramma);

// Field 6 made a local folder: "$X\" becomes the program folder and its separator, every
// "\" a "/", blanks around dropped.
QString CartellaPredefinita(const QString& cartella, const QString& cartellaProgramma);
// Day serial of the installed copy of an entry's file or program, 0 when not found.
int DataVersioneInstallata(const VoceAggiornamento& voce, const QString& cartellaPredefinita);

// ---- The check ----

enum class EsitoControllo {
    Rimandato,          // reminder day not reached: nothing shown
    SenzaIndirizzo,     // no site address is set: nothing was asked
    ErroreConnessione,  // the page could not be read
    PaginaNonTrovata,   // the page read lacks its marker (also after the second try)
    VersioneNonTrovata, // no usable version line for this program
    Aggiornato,         // the running version is the newest
    NuovaVersione,      // a newer version exists
};

// The window's outer height in twips for an outcome: 3600 for a connection error, a page
// not found or no address, 2900 without a version line, 2800 when up to date; 0 when the window's contents
// decide (a new version, with its list).
int AltezzaFinestraControllo(EsitoControllo esito);

struct RigaAggiornamento {
    QString etichetta;     // the row's caption: name fitted to 17 characters, tab, " (link)"
    QString collegamento;  // the file's download address
};

struct RisultatoControllo {
    EsitoControllo esito = EsitoControllo::ErroreConnessione;
    qint32 esitoVerifica = 0;         // 0 something to show, -1 nothing new, -2 reminder, else error
    QString programma;                // upper case
    QString didascalia;               // the window's caption
    QString versioneAttuale;          // "26.12.14"
    QString versioneNuova;            // as found on the page, "Non trovata", or ""
    QString messaggio;                // the panel's message (or the error's reason)
    QString indirizzoSito;            // the site address the page was read from
    QString paginaSito;               // the site page of the new version
    QList<RigaAggiornamento> righe;   // at most 10
};

inline constexpr int kRigheMassime = 10;

// The whole check as the update window's load runs it. informa: asked for by the user.
// versioneProgramma: the running version ("year.month.0.day").
RisultatoControllo EseguiControlloAggiornamenti(bool informa, const QString& versioneProgramma);

// The settings' site address, with its scheme and a trailing "/"; "" when none is set.
QString IndirizzoSito();
// The updater's download address on the site; "" without a site.
QString IndirizzoAggiornatore();
// Silences the check the user did not ask for until today + giorni (0: never silenced).
void ScriviPromemoria(int giorni);

// The program name in capitals, as the check shows it.
QString ProgrammaMaiuscolo();

} // namespace brelta
