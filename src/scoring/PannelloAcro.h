#pragma once
// The element panel of acrobatic programmes with no widget: the entry it is open on, the
// texts of its boxes (txtAp1..txtAp20, then the two team penalties), the start values offered,
// and every rule of its boxes, text in, text out: the key filter and automatic comma by box
// kind, "X" (not performed), the start value completed from the row, the list or the rows
// above, a new start value kept for the season, where Enter, Down and Up lead, the step
// question. The confirmation stores the element values and the entry's score in one save.
#include "scoring/Punteggio.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TotaliAcro.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// The team penalty boxes txtApSq1 and txtApSq2 among the panel's boxes.
inline constexpr int CasellaSquadra1 = CaselleAcro + 1;
inline constexpr int CasellaSquadra2 = CaselleAcro + 2;
inline constexpr int CasellePannello = CasellaSquadra2;
// Focus targets besides a box: the next or the previous control of the panel.
inline constexpr int ControlloSuccessivo = -1;
inline constexpr int ControlloPrecedente = -2;

// The kind of box 1..22: odd value boxes take start values, even ones penalties.
TipoCasella TipoCasellaAcro(int casella);

// The key of an acrobatic team entry: club code, "_", team letter, "_", category code.
struct ChiaveSquadra {
    QString societa;
    QString team;
    QString categoria;
};
// Exactly three parts, the club a whole number; nullopt otherwise.
std::optional<ChiaveSquadra> DividiChiaveSquadra(const QString& chiave);

// "00.00" of a start value, as the list shows it ("09,50").
QString TestoValoreIniziale(qint64 millesimi);

class PannelloAcro {
public:
    // Reads the start values of the season, category and specialty, the team's members and
    // the saved element values of the entry. Refused with a message (false) for a key not of
    // three parts and for a team of more than five members.
    bool Apri(qint32 gara, qint32 anno, const QString& chiave, const QString& specialita, int numeroProve);

    // ---- State ----
    const QString& chiave() const { return chiave_; }
    const QString& specialita() const { return specialita_; }
    bool ParzialiNuovi() const { return parzialiNuovi_; }   // no saved row when opened
    int MembriSquadra() const { return membri_; }
    const QStringList& ValoriIniziali() const { return valoriIniziali_; }   // the list, sorted as text
    int indiceValoreScelto() const { return scelto_; }
    void scegliValore(int indice) { scelto_ = indice; }
    QString testo(int casella) const;
    void impostaTesto(int casella, const QString& testo);
    // Rows beyond the members are hidden; the team penalties always show.
    bool visibile(int casella) const;

    // ---- Typing ----
    RisultatoTasto Tasto(int casella, const CasellaTesto& testo, QChar carattere) const;
    std::optional<QString> Virgola(int casella, const QString& testo) const;
    // "X": the row's start value "X", its penalty " ".
    void NonEseguito(int casella);
    // The step question of Enter and Down on a value box, when the value in hundredths ends
    // in neither 0 nor 5.
    std::optional<DomandaPunteggio> DomandaInvio(int casella) const;
    // Where Enter or Down leads (after the question); Up leads to ControlloPrecedente.
    int DopoInvio(int casella) const;
    // Leaving a box: a penalty is rewritten "#0.00" and completes its row's start value (or
    // marks it "X" when not above 0); a start value is completed; a team penalty is
    // rewritten. A box holding "X" stays.
    void Uscita(int casella);
    // The start value of the row of box i (odd): when its penalty is above 0, its own value,
    // else the one chosen in the list, else the nearest earlier start value above 0; shown
    // "#0.00" and kept for the season.
    void CompletaValorePartenza(int casella);
    // Adds a start value to the list and to Iniziali_ unless the list holds it as a number.
    void AggiungiValoreIniziale(qint64 millesimi);
    // "&PULISCI": every box empty.
    void Pulisci();

    // ---- Totals and saving ----
    TotaliAcro Totali() const;
    // The step that writes the element values to Parziali_ (insert or update by the entry's
    // key, decided when it runs), for the save's plan.
    PassoAggiuntivo PassoParziali() const;
    // "CONFERMA": the grand total stored as the entry's score (never an absence), with the
    // element values as an extra step, in one save. False when nothing was stored (shown once).
    RichiestaPunteggio richiestaConferma() const;
    PianoSalvataggio pianoConferma() const;
    bool Conferma();
    // After a confirmation stored by the screen's own save.
    void confermato() { parzialiNuovi_ = false; }

private:
    qint32 gara_ = 0;
    qint32 anno_ = 0;
    QString chiave_;
    QString specialita_;
    ChiaveSquadra squadra_;
    int numeroProve_ = 0;
    bool parzialiNuovi_ = true;
    int membri_ = 0;
    QStringList valoriIniziali_;
    int scelto_ = -1;
    QString caselle_[CasellePannello + 1];
};

} // namespace brelta
