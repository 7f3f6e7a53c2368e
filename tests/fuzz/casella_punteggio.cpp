// The score box's text on any input: what a paste can put there. The strict reader accepts
// only digits with one decimal comma and three decimals within the box, and the value it gives
// round-trips through the score text; the key filter, the automatic comma and the questions
// of Enter run on the same text without overflow.
#include "foundations/Valori.h"
#include "scoring/Punteggio.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace brelta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    if (dimensione > 256)
        return 0;
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(dimensione));

    if (const auto v = LeggiCasellaPunteggio(testo)) {
        if (*v < 0 || *v > 999999000)
            std::abort();
        if (!testo.trimmed().isEmpty() && MillesimiDa(TestoMillesimi(*v, 3)) != v)
            std::abort();
        if (ValoreCasellaPunteggio(testo) != *v)
            std::abort();
        (void)DomandeConferma(*v, 5, 10, true);
        (void)TipoDopoDomande(*v);
    } else {
        (void)ValoreCasellaPunteggio(testo);
    }
    const int minimo = dimensione > 0 ? dati[0] % 20 : 0;
    (void)VirgolaAutomatica(testo, minimo);

    // The same characters typed one by one: the box never holds more than it may.
    CasellaTesto casella;
    for (const QChar c : testo) {
        const RisultatoTasto r = TastoCasellaPunteggio(casella, c);
        if (r.esito == EsitoTasto::Inserito || r.esito == EsitoTasto::Svuotato)
            casella = r.casella;
        // A lone comma is the only typed text that holds no score.
        if (casella.testo.size() > LunghezzaCasellaPunteggio
            || (!LeggiCasellaPunteggio(casella.testo) && casella.testo != QStringLiteral(",")))
            std::abort();
        if (auto nuovo = VirgolaAutomatica(casella.testo, minimo)) {
            // The box keeps at most its six characters, as setText on it does.
            casella.testo = nuovo->left(LunghezzaCasellaPunteggio);
            casella.cursore = int(casella.testo.size());
        }
    }
    return 0;
}
