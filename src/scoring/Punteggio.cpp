/*
 * Holds the score-box rules shared by the scoring panels: reading a box's text as whole
 * thousandths, the confirmation questions a value raises, the absence mark of each save kind, and
 * each box's key filter and automatic comma. TastoCasellaPunteggio works on a CasellaTesto (text,
 * caret, selection) and returns an edited copy with an outcome, leaving the widget to apply it.
 * LeggiCasellaPunteggio is the strict parser; ValoreCasellaPunteggio falls back to a lenient
 * number read for texts it refuses.
 */
#include "scoring/Punteggio.h"
#include "foundations/Valori.h"

#include <cmath>

namespace brelta {

QString StatoAssenzaDi(TipoSalvataggio tipo)
{
    // Confirmed zero and absence each have their own mark; a score and a reopened entry both store
    // a single space.
    switch (tipo) {
    case TipoSalvataggio::ZeroConfermato: return QStringLiteral("0");
    case TipoSalvataggio::Assente: return QStringLiteral("X");
    case TipoSalvataggio::Punteggio:
    case TipoSalvataggio::Riaperto: break;
    }
    return QStringLiteral(" ");
}

qint64 ValoreCasellaPunteggio(const QString& testo)
{
    if (const auto m = LeggiCasellaPunteggio(testo))
        return *m;
    // A stored score with more decimals (shown as "0,1234") is that score rounded, never a
    // zero; a number beyond what the box can hold counts as not a number.
    if (const auto n = LeggiNumero(testo); n && std::isfinite(*n) && *n >= 0 && *n < 1e6)
        return MillesimiDaReale(*n);
    return 0;
}

std::optional<qint64> LeggiCasellaPunteggio(const QString& testo)
{
    const QString t = testo.trimmed();
    // An empty or blank box is 0, not an error.
    if (t.isEmpty())
        return 0;
    if (t.size() > LunghezzaCasellaPunteggio)
        return std::nullopt;
    qint64 intere = 0, decimali = 0;
    int cifreIntere = 0, cifreDecimali = 0;
    bool virgola = false;
    // Only digits and one comma are accepted; a second comma or a dot falls into the last branch
    // and is refused.
    for (const QChar c : t) {
        if (c == QLatin1Char(',') && !virgola) {
            virgola = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (virgola) {
                if (++cifreDecimali > 3)
                    return std::nullopt;
                decimali = decimali * 10 + (c.unicode() - u'0');
            } else {
                ++cifreIntere;
                intere = intere * 10 + (c.unicode() - u'0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A text with no digit at all, such as a lone comma, is refused.
    if (cifreIntere + cifreDecimali == 0)
        return std::nullopt;
    // Decimals are scaled to thousandths: 9,35 gives 9 and 35, padded to 350, so 9350.
    for (int i = cifreDecimali; i < 3; ++i)
        decimali *= 10;
    return intere * 1000 + decimali;
}

QString TestoPunteggioNonValido(const QString& testo)
{
    return QStringLiteral("Punteggio non valido: \"%1\"").arg(testo.left(40)) + QLatin1Char('\n')
        + QStringLiteral("Scrivere solo cifre, con al massimo una virgola e tre decimali (per esempio 9,350).");
}

bool PunteggioChiuso(qint64 millesimi, const QString& assente)
{
    // The score is closed when it is positive or when the absence mark sorts after a space, as X
    // and 0 do.
    return millesimi > 0 || QString::compare(assente, QStringLiteral(" "), Qt::CaseSensitive) > 0;
}

QList<DomandaPunteggio> DomandeConferma(qint64 millesimi, int minimo, int massimo, bool chiediAnomalo)
{
    QList<DomandaPunteggio> d;
    if (millesimi == 0) {
        d << DomandaPunteggio{TipoDomanda::Zero, QStringLiteral("Confermi il punteggio di ZERO"), QStringLiteral("ZERO PUNTI")};
        return d;   // zero is a multiple of 0,05: nothing else to ask
    }
    // Bounds are in whole units and widened to qint64 before scaling. A value below the minimum
    // raises only the low question, and one above the maximum only the high question.
    if (millesimi < qint64(minimo) * 1000)
        d << DomandaPunteggio{TipoDomanda::Basso, QStringLiteral("Confermi il punteggio BASSO"), QStringLiteral("PUNTEGGIO BASSO")};
    else if (millesimi > qint64(massimo) * 1000)
        d << DomandaPunteggio{TipoDomanda::Alto, QStringLiteral("Confermi il punteggio ALTO"), QStringLiteral("PUNTEGGIO ALTO")};
    if (chiediAnomalo) {
        // Rounded to hundredths, halves away from zero, as the two-decimal text shows it.
        const qint64 assoluto = millesimi < 0 ? -millesimi : millesimi;
        // For example, 9347 becomes 935 hundredths, a multiple of 5, so no question is asked; 9362
        // becomes 936, which asks.
        const qint64 centesimi = (assoluto + 5) / 10;
        if (centesimi % 5 != 0)
            d << DomandaPunteggio{TipoDomanda::Anomalo, QStringLiteral("Confermi il punteggio anomalo"),
                                  QStringLiteral("PUNTEGGIO ANOMALO")};
    }
    return d;
}

TipoSalvataggio TipoDopoDomande(qint64 millesimi)
{
    return millesimi == 0 ? TipoSalvataggio::ZeroConfermato : TipoSalvataggio::Punteggio;
}

namespace {

// The text with the selection (or nothing) replaced by the inserted text.
CasellaTesto inserisci(const CasellaTesto& c, const QString& nuovo)
{
    CasellaTesto r = c;
    // Without a selection, the text is inserted at the caret.
    int inizio = c.cursore;
    int lunghezza = 0;
    if (c.selezione()) {
        inizio = c.selezioneInizio;
        lunghezza = c.selezioneLunghezza;
    }
    // Caret and selection are clamped to the text, so stale positions cannot reach past its end.
    inizio = qBound(0, inizio, int(c.testo.size()));
    lunghezza = qBound(0, lunghezza, int(c.testo.size()) - inizio);
    r.testo = c.testo.left(inizio) + nuovo + c.testo.mid(inizio + lunghezza);
    // The caret lands after the inserted text and the selection is dropped.
    r.cursore = inizio + int(nuovo.size());
    r.selezioneInizio = -1;
    r.selezioneLunghezza = 0;
    return r;
}

bool decimaliInEccesso(const QString& testo)
{
    const qsizetype virgola = testo.indexOf(QLatin1Char(','));
    // Counts everything after the first comma: 9,3500 has four decimals and is refused.
    return virgola >= 0 && testo.size() - virgola - 1 > 3;
}

} // namespace

RisultatoTasto TastoCasellaPunteggio(const CasellaTesto& casella, QChar tasto, TipoCasella tipo)
{
    RisultatoTasto r;
    r.casella = casella;
    const char16_t u = tasto.unicode();
    if (u == u'\r' || u == u'\n') {
        r.esito = EsitoTasto::Invio;
        return r;
    }
    // Backspace and Ctrl+C, Ctrl+V, Ctrl+X.
    if (u == 8 || u == 3 || u == 0x16 || u == 0x18) {
        r.esito = EsitoTasto::Passa;
        return r;
    }
    // A minus empties the box and resets text, caret and selection together.
    if (u == u'-') {
        r.esito = EsitoTasto::Svuotato;
        r.casella = CasellaTesto{};
        return r;
    }
    QString inserito;
    if (u == u',' || u == u'.') {
        // A second separator is dropped unless a selection may replace the existing one; the comma
        // count below still refuses two.
        if (!casella.selezione()
            && (casella.testo.contains(QLatin1Char(',')) || casella.testo.contains(QLatin1Char('.'))))
            return r;
        inserito = QStringLiteral(",");
    } else if (u >= u'0' && u <= u'9') {
        inserito = QString(tasto);
    } else {
        return r;
    }
    const CasellaTesto nuova = inserisci(casella, inserito);
    // The length limit applies only to score boxes. Every kind refuses more than three decimals or
    // a second comma, and a refused key returns the box unchanged.
    if ((tipo == TipoCasella::Punteggio && nuova.testo.size() > LunghezzaCasellaPunteggio)
        || decimaliInEccesso(nuova.testo)
        || nuova.testo.count(QLatin1Char(',')) > 1)
        return r;
    r.esito = EsitoTasto::Inserito;
    r.casella = nuova;
    return r;
}

std::optional<QString> VirgolaAutomatica(const QString& testo, int minimo)
{
    // Nothing is done on blank text or when a comma is already there.
    if (testo.trimmed().isEmpty() || testo.contains(QLatin1Char(',')))
        return std::nullopt;
    const auto v = MillesimiDa(testo);
    // Values below the minimum, in whole units, are left as typed.
    if (!v || *v < qint64(minimo) * 1000)
        return std::nullopt;
    const QString nuovo = TestoMillesimi(*v, 0) + QLatin1Char(',');
    // No change is reported as nullopt, so the caller need not rewrite the box.
    if (nuovo == testo)
        return std::nullopt;
    return nuovo;
}

std::optional<QString> VirgolaCasella(const QString& testo, TipoCasella tipo)
{
    if (testo.trimmed().isEmpty() || testo.contains(QLatin1Char(',')))
        return std::nullopt;
    const qint64 v = ValoreCasellaPunteggio(testo);
    const QString numero = TestoMillesimi(v, -1);
    QString nuovo;
    // Start values and scores get a trailing comma only above 1000 thousandths. Penalties above
    // 2000 are read as a decimal part: a typed 5 (5000) turns into "0," followed by the number,
    // while a typed 1 just gets a trailing comma.
    if (tipo == TipoCasella::ValorePartenza || tipo == TipoCasella::Punteggio) {
        if (v <= 1000)
            return std::nullopt;
        nuovo = numero + QLatin1Char(',');
    } else {
        nuovo = v > 2000 ? QStringLiteral("0,") + numero : numero + QLatin1Char(',');
    }
    if (nuovo == testo)
        return std::nullopt;
    return nuovo;
}

} // namespace brelta
