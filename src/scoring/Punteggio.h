#pragma once
// One score as the score box takes it: the value in whole thousandths ("9,35" is 9350), the
// questions that Enter asks before a save, the box's key filter and its automatic comma, and
// the kind of save. Text in, text out: no widget here.
#include <QList>
#include <QString>
#include <optional>

namespace brelta {

// A score above this (0,300) counts in the running totals.
inline constexpr qint64 SogliaPunteggioValido = 300;
// The score box holds at most six characters.
inline constexpr int LunghezzaCasellaPunteggio = 6;

// What a save stores in the row: a typed score with state " ", a confirmed zero ("0"), an
// absence ("X"), or the row open again (score 0, state " ": presence, the clear key).
enum class TipoSalvataggio { Punteggio, ZeroConfermato, Assente, Riaperto };

// The state a kind of save writes into WpnAssente.
QString StatoAssenzaDi(TipoSalvataggio tipo);

// The value of the score box: empty, blank or not a number counts as 0 (and so leads to the
// zero question); a number of more than three decimals is rounded to thousandths.
qint64 ValoreCasellaPunteggio(const QString& testo);

// The score box's text read strictly, whatever put it there (typing, a paste, a program):
// digits with at most one decimal comma and three decimals, within the box's six characters
// (so never above 999.999 points). Empty or blank is 0. nullopt: the text is refused, and
// no arithmetic may run on it.
std::optional<qint64> LeggiCasellaPunteggio(const QString& testo);
// The message of a refused score text.
QString TestoPunteggioNonValido(const QString& testo);

// A row is closed when its score is above 0 or its state is above " " ("X" or "0").
bool PunteggioChiuso(qint64 millesimi, const QString& assente);

// ---- The questions of Enter ----
enum class TipoDomanda { Zero, Basso, Alto, Anomalo };

struct DomandaPunteggio {
    TipoDomanda tipo;
    QString testo;
    QString titolo;
};

// The questions to ask, in order, each Yes/No with No as the default; the first No ends the
// entry without a save. A zero asks only the zero question; a score below the minimum skips
// the maximum; both limits (whole points) pass; the "anomalo" question comes when the score
// rounded to hundredths is no multiple of 0,05 and chiediAnomalo is set (the individual screen
// leaves it out for BABY programmes).
QList<DomandaPunteggio> DomandeConferma(qint64 millesimi, int minimo, int massimo, bool chiediAnomalo);

// The kind of save once every question was answered Yes.
TipoSalvataggio TipoDopoDomande(qint64 millesimi);

// ---- The score box ----
// Its text, caret and selection (start -1 or length 0: nothing selected).
struct CasellaTesto {
    QString testo;
    int cursore = 0;
    int selezioneInizio = -1;
    int selezioneLunghezza = 0;
    bool selezione() const { return selezioneInizio >= 0 && selezioneLunghezza > 0; }
};

enum class EsitoTasto {
    Inserito,   // the box takes the new text and caret
    Scartato,   // the key is dropped
    Svuotato,   // "-": the box is emptied, with no change handling
    Invio,      // Enter: dropped from the text, handled as a confirmation
    Passa       // Backspace and the copy, cut and paste keys: the box's own handling
};

struct RisultatoTasto {
    EsitoTasto esito = EsitoTasto::Scartato;
    CasellaTesto casella;
};

// The kinds of decimal box: the score box, and the element panel's start value, penalty
// and team penalty boxes.
enum class TipoCasella { Punteggio, ValorePartenza, Penalita, PenalitaSquadra };

// The key filter: "," and "." become "," (one separator at most), "-" empties, digits pass
// while the text stays within three decimals (and six characters in the score box), every
// other character is dropped.
RisultatoTasto TastoCasellaPunteggio(const CasellaTesto& casella, QChar tasto,
                                     TipoCasella tipo = TipoCasella::Punteggio);

// The automatic comma, after a change: when the value is at least the minimum and the text
// holds no comma, the whole number followed by "," (the caret then goes to the end);
// nullopt when the text stays as it is. An empty box stays empty.
std::optional<QString> VirgolaAutomatica(const QString& testo, int minimo);

// The automatic comma of the element panel's boxes, by kind, when the text is not empty and
// holds no comma: a start value above 1 becomes "v," ("1" stays, so that "10" can follow);
// a penalty above 2 becomes "0,v" ("3" gives "0,3"), otherwise "v," ("0" gives "0,").
std::optional<QString> VirgolaCasella(const QString& testo, TipoCasella tipo);

} // namespace brelta
