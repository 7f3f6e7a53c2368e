#pragma once
// The registration workbook of one club: the template copied into the registrations
// folder, its heading area "Titolo" filled with the competition and the club, the workbook
// mailed to the club's addresses through the mail window, and filed under the season's
// folder of the mailed workbooks or of those still to send.
#include "exchange/InvioMail.h"

#include <QString>
#include <functional>

namespace brelta {

// Shows the mail window with those inputs, modally, and gives back its outcome (the shared
// result cell): 0 sent, anything else not sent.
using InvioMail = std::function<int(const IngressiInviaMail&)>;

// One club's generation, as the dispatch screen hands it over.
struct RichiestaModulo {
    bool generazioneAbilitata = false;  // false when the template was missing at the last check
    QString modello;                    // the template's path
    QString cartellaIscrizioni;         // where the workbook is made
    QString cartellaInviati;            // where it is filed once mailed
    QString cartellaDaInviare;          // where it is filed otherwise
    QString radice;                     // "0012_0034"
    // The competition as the screen's header shows it.
    QString programma;                  // programme name
    QString progressivo;                // "2.4": progressive number and number of competitions
    QString data;                       // first day, "dd/mm/yyyy"
    QString societaOrganizzatrice;
    int anno = 0;                       // season year
    int progressivoGara = 0;
    int numeroGare = 0;
    // The club's row of the list.
    QString codiceSocieta;              // the "COD." cell
    QString nomeSocieta;                // the "SOCIETA'" cell
};

inline constexpr const char* EsitoModuloInviato = "SI";
inline constexpr const char* EsitoModuloNonInviato = "NO";
inline constexpr const char* EsitoModuloErrore = "ERR";

// The mail text of the competition ("~" ends a line).
QString TestoMailModulo(const RichiestaModulo& r);
// The club's addresses 1 to 3, trimmed, the non-empty ones joined by ";".
QString DestinatariSocieta(const QString& email1, const QString& email2, const QString& email3);

// Makes, mails and files the club's workbook: "SI" mailed (the mail window sent it), "NO"
// not mailed (no template, no copy, no heading, unknown club, or no address: the workbook
// then lies in the registrations folder or, without an address, in the still-to-send
// folder), "ERR" the mail was not sent (the workbook is filed as still to send). The mail
// settings come from the settings file; Proc().Esito is 0 afterwards.
QString GeneraModulo(const RichiestaModulo& richiesta, const InvioMail& invia);

} // namespace brelta
