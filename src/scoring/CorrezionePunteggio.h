#pragma once
// The correction of one stored score from a ranking grid, with no widget: the end of the
// edit (the questions of a typed score, for every programme type, and the markers of the
// "P" and "X" keys) and the write of both score tables in one transaction, followed by the
// ranking rebuild and the flags. No log row is written and no running total rebuilt.
#include "scoring/Punteggio.h"

#include <QString>

namespace brelta {

// The markers that replace the reference text once a choice is confirmed.
inline const QString MarcaZeroConfermato = QStringLiteral("Z");
inline const QString MarcaAssente = QStringLiteral("X");
inline const QString MarcaRiaperto = QStringLiteral("P");

// The kind of save of a marker: "Z" a confirmed zero, "X" absent, "P" open again as if never
// entered; anything else a typed score.
TipoSalvataggio TipoCorrezione(const QString& marca);

// The score row to correct: matched by the active competition, specialty code and card
// (an acrobatic entry's key); the category is no part of the match.
struct RichiestaCorrezione {
    QString specialita;
    QString tessera;
    int tipo = 1;   // plTipo: 0 writes only; any other value also rebuilds and raises the flags
};

enum class EsitoCorrezione {
    Invariata,   // the text is the reference: nothing written, the dialog closes
    Rifiutata,   // No to a question: nothing written, the focus goes back to the box
    Scritta,     // written: the dialog closes
    Fallita      // the write failed (shown once): nothing written, the dialog stays open
};

// The end of the edit. testo is the box's text (rewritten "#0.00" once the limit questions
// pass), riferimento the reference text or a marker ("Z" once the zero is confirmed).
EsitoCorrezione FineModificaCorrezione(QString& testo, QString& riferimento, const RichiestaCorrezione& richiesta);

// Writes Punteggi_<suffix>, then wPunteggi, in one transaction; a failure writes neither
// and is shown once. After a write with tipo other than 0: the ranking rebuild, then both
// flags, also when no row matched.
bool ScriviCorrezione(const RichiestaCorrezione& richiesta, TipoSalvataggio salvataggio, qint64 millesimi);

// The questions of the "P" and "X" keys; "P" asks only when the box's value is above 0.
std::optional<DomandaPunteggio> DomandaTastoCorrezione(QChar tasto, const QString& testo);

} // namespace brelta
