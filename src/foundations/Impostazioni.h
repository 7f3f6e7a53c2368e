#pragma once
// The catalogue of the settings file: every section and key the program reads or writes,
// with its default, and the table of the data folders of a data location. Code names a key
// from here (Impostazioni::EmailServer), never as a literal.
//
// Also the form in which a value that must read back exactly (the mail password) is stored:
// the settings file's rules cut a value at "|", trim it, strip quotes and keep only
// Windows-1252 characters, so such a value is written as "{b64}" followed by the base64 of
// its UTF-8 bytes (which the settings-file editor never shows in clear). A value without that
// mark (written by hand or by an older version) reads as it stands.
#include "foundations/Globali.h"

#include <QString>

#include <array>

namespace brelta {

struct ChiaveIni {
    const char* sezione;
    const char* chiave;
    const char* predefinito = "";  // what a missing or blank value means
};

namespace Impostazioni {
// Installation and operator
inline constexpr ChiaveIni LocaleDrive{"LOCALE", "DRIVE"};
inline constexpr ChiaveIni LocalePath{"LOCALE", "PATH"};
inline constexpr ChiaveIni BaseOperatore{"BASE", "OPERATORE", "marvo"};
inline constexpr ChiaveIni BasePosizione{"BASE", "POSIZ"};
// Data locations: the section is "PATH" followed by the location's number ("" or "1".."9").
inline constexpr const char* SezionePercorsi = "PATH";
inline constexpr const char* ChiaveBaseAmbiente = "FILE";
// Printing
inline constexpr ChiaveIni StampaStampante{"STAMPA", "STAMPANTE"};
inline constexpr ChiaveIni StampaTipo{"STAMPA", "TIPO", "V"};
inline constexpr ChiaveIni StampaAnteprima{"STAMPA", "PREVIEW"};
inline constexpr ChiaveIni StampaZoom{"STAMPA", "ZOOM"};
inline constexpr ChiaveIni PdfStampante{"PRTPDF", "PRINTER"};
inline constexpr ChiaveIni PdfTimeout{"PRTPDF", "TIMEOUT"};
inline constexpr ChiaveIni PdfLog{"PRTPDF", "LOGPDF"};
inline constexpr ChiaveIni PdfVerificaConnessione{"PRTPDF", "CHKCNT"};
inline constexpr ChiaveIni PdfGestoreStampe{"PRTPDF", "GesStampe"};
inline constexpr ChiaveIni PdfCartella{"PRTPDF", "AUTOSAVE"};
inline constexpr const char* SezionePassword = "PASSWD";  // one key a password
inline constexpr ChiaveIni PasswordStampa{"PASSWD", "PRINT"};
inline constexpr ChiaveIni PasswordGenerale{"PASSWD", "GENERALE"};
// Mail
inline constexpr ChiaveIni EmailServer{"EMAIL", "SERVER"};
inline constexpr ChiaveIni EmailUtente{"EMAIL", "UTENTE"};
inline constexpr ChiaveIni EmailPassword{"EMAIL", "PASSWD"};  // stored protected (see above)
inline constexpr ChiaveIni EmailPorta{"EMAIL", "NPORTA"};
inline constexpr ChiaveIni EmailMittente{"EMAIL", "IDFROM"};
inline constexpr ChiaveIni EmailZip{"EMAIL", "WINZIP"};
inline constexpr ChiaveIni EmailAssistenza{"EMAIL", "ASSISTENZA"};
// A file of certificate authorities the mail server's certificate is checked against, beside
// the system's (a server with a certificate of its own); blank: the system's only.
inline constexpr ChiaveIni EmailCertificati{"EMAIL", "CAFILE"};
// Outside programs and timings
inline constexpr ChiaveIni VariTimeout{"VARI", "TIMEOUT", "3"};
inline constexpr ChiaveIni VariCalcolatrice{"VARI", "CALCOLATRICE"};
inline constexpr ChiaveIni VariRicercaFile{"VARI", "RICERCA"};
inline constexpr ChiaveIni VariInfoSistema{"VARI", "INFOSISTEMA"};
inline constexpr ChiaveIni VariCodiceAmbienti{"VARI", "CODICEAMBIENTI"};  // guards adding a data location
// The user programs: "NomeVarie" and "Varie" followed by 1..11.
inline constexpr const char* SezioneApplicativi = "APPLICATIVI";
inline constexpr const char* PrefissoNomeVarie = "NomeVarie";
inline constexpr const char* PrefissoVarie = "Varie";
// Updates
inline constexpr ChiaveIni AggiornamentiDataModello{"AGGIORNAMENTI", "DBBASE"};
inline constexpr const char* SezioneAggiorna = "AGGIORNA";
inline constexpr ChiaveIni AggiornaPagina{"AGGIORNA", "MARVO"};
inline constexpr ChiaveIni AggiornaSito{"AGGIORNA", "AGGIORNAMENTI"};
inline constexpr ChiaveIni AggiornaSitoControllo{"AGGIORNA", "SITO"};
// Under SezioneAggiorna, each program's name (upper case) keeps the day of its next check.
inline constexpr ChiaveIni RetePubblico{"RETE", "IPPUBBLICO"};
// Colours of the main window
inline constexpr const char* SezioneColori = "ColoreBk";
// Competition, help, athletes, registrations, rankings
inline constexpr ChiaveIni GaraReverse{"GARA", "REVERSE"};
inline constexpr ChiaveIni GaraVirgola{"GARA", "VIRGOLA"};
inline constexpr const char* SezioneGara = "GARA";
// The competition clock of the score screens, in SezioneGara: each key followed by the
// competition's code.
inline constexpr const char* PrefissoInizioGiorno = "INIZIODAY";
inline constexpr const char* PrefissoInizioOra = "INIZIOORA";
inline constexpr const char* PrefissoFineGiorno = "FINEDAY";
inline constexpr const char* PrefissoFineOra = "FINEORA";
inline constexpr ChiaveIni HelpAttivo{"HELP", "Attivo"};  // "0" or blank: the help bar is on
// The widths of a score screen's grid beside the list, in the screen's own section.
inline constexpr const char* GrigliaPunteggi = "FLXGRID1";
inline constexpr ChiaveIni AtletiPrefissoTessera{"ATLETI", "TESSERAFIX", "zz"};
inline constexpr ChiaveIni AtletiContatoreTessera{"ATLETI", "TESSERAPRG"};
inline constexpr ChiaveIni IscrizioniParametro{"ISCRIZIONI", "PARAMETRO", "INDIVIDUALE"};
inline constexpr ChiaveIni TopTenAbilitato{"TOPTEN", "Abilitato"};
// A form's own section (its name): placement and column widths.
inline constexpr const char* FormStato = "WSTATE";
inline constexpr const char* FormLarghezza = "DIMX";
inline constexpr const char* FormAltezza = "DIMY";
inline constexpr const char* FormSinistra = "POSX";
inline constexpr const char* FormAlto = "POSY";
} // namespace Impostazioni

QString sezioneDi(const ChiaveIni& c);
QString chiaveDi(const ChiaveIni& c);
// The value in the settings file Proc().FileIni (read by the file's rules); the key's
// default when missing or blank.
QString LeggiImpostazione(const ChiaveIni& c);
void ScriviImpostazione(const ChiaveIni& c, const QString& valore);
// The value as the file holds it (read by the file's rules), without the default.
QString LeggiValore(const ChiaveIni& c);

// ---- The folders of a data location ----
// One row a folder: its key in the location's section, its sub-folder of the base folder
// (the default), the caption the folder-positions box shows, and the process-wide value.
struct CartellaAmbiente {
    const char* chiave;         // "SAVE", "MODULI" ...
    const char* sottocartella;  // "Save", "Moduli" ...
    const char* didascalia;     // "Salvataggi" ...
    QString ValoriProcesso::*valore;
    bool nuovoAmbiente;         // written by the data-locations dialog for a new location
};
// The data folder first (always the base folder's "Dati", no key of its own), then the
// sub-folders in the order the screens show them. The base folder itself is the key "FILE".
const std::array<CartellaAmbiente, 8>& TabellaCartelle();
const CartellaAmbiente& CartellaDaChiave(const char* chiave);

// ---- Values that must read back exactly ----
inline constexpr const char* kMarcaProtetto = "{b64}";
QString CodificaValoreProtetto(const QString& testo);     // "" stays ""
QString DecodificaValoreProtetto(const QString& memorizzato);
// The mail password as typed, and its write.
QString LeggiPasswordMail();
QString ValorePasswordMail(const QString& password);  // what the file holds for it

} // namespace brelta
