#pragma once
// The team penalty of the team score screen: one row of Penalita_<suffix> a team, category
// and apparatus of a competition, in whole thousandths. The panel's box takes a decimal comma
// number as it is typed (the comma follows the first digit); confirming replaces the key's
// row in one transaction and raises both ranking flags, since the team ranking subtracts
// penalties. Text in, text out: no widget here.
#include "scoring/Punteggio.h"

#include <QString>
#include <optional>

namespace brelta {

// The box holds at most six characters.
inline constexpr int LunghezzaCasellaPenalita = 6;

// Whom a penalty concerns: the current athlete's club and team letter, the category and the
// apparatus of the list.
struct ChiavePenalita {
    qint32 gara = 0;
    QString societa;
    QString categoria;
    QString specialita;
    QString team;
};

// Why "&Penalità" cannot open the panel, or nullopt when it can: a category and an apparatus
// must be selected and the current athlete must be of the club chosen in the club filter.
std::optional<QString> MotivoPenalitaNonAmmessa(bool categoriaScelta, bool specialitaScelta,
                                                const QString& societaFiltro, const QString& societaAtleta);

// The box's text when the panel opens: "#0.00" above 0, empty otherwise.
QString TestoPenalita(qint64 millesimi);

// A key typed in the box: Enter is swallowed (Invio: the focus goes to "&CONFERMA"); "," or
// "." enter as "," while the text holds no comma, else they are dropped; "-" empties the box;
// digits enter within the box's length; Backspace and the copy, cut and paste keys pass;
// anything else is dropped.
RisultatoTasto TastoPenalita(const CasellaTesto& casella, QChar tasto);

// After a change: a lone "," or "." becomes "0,"; a single character gets a "," after it (so
// the first digit typed is followed by the comma); the caret then goes to the end. nullopt
// when the text stays as it is.
std::optional<QString> CambioPenalita(const QString& testo);

// The box's value: empty or blank is 0 (kept as the panel always stored it), a comma number
// of at most three decimals its thousandths; nullopt for any other text (a paste).
std::optional<qint64> LeggiPenalita(const QString& testo);
QString TestoPenalitaNonValida(const QString& testo);

// The current penalty of the key (0 when none).
qint64 PenalitaCorrente(const ChiavePenalita& chiave);

// Replaces the key's row with the value, in one transaction (delete, then insert), every value
// bound. On success both ranking flags are raised; a failure is shown once and changes nothing.
bool SalvaPenalita(const ChiavePenalita& chiave, qint64 millesimi);

} // namespace brelta
