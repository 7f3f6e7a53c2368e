/*
 * Handles the correction of one stored score without a widget. FineModificaCorrezione asks the
 * confirmation questions, turns the box text and its reference into a kind of save and hands it to
 * ScriviCorrezione. ScriviCorrezione writes the row to the season table and then to wPunteggi
 * inside one Transazione. After the transaction block closes, it may rebuild the ranking.
 * DomandaTastoCorrezione gives the question for the "P" and "X" keys, and TipoCorrezione maps the
 * markers that the caller stores as the reference.
 */
#include "scoring/CorrezionePunteggio.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "scoring/SalvataggioPunteggi.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

// The comparison is exact and case-sensitive: "x" is not MarcaAssente and so maps to Punteggio.
TipoSalvataggio TipoCorrezione(const QString& marca)
{
    if (marca == MarcaZeroConfermato)
        return TipoSalvataggio::ZeroConfermato;
    if (marca == MarcaAssente)
        return TipoSalvataggio::Assente;
    if (marca == MarcaRiaperto)
        return TipoSalvataggio::Riaperto;
    return TipoSalvataggio::Punteggio;
}

namespace {

bool conferma(const DomandaPunteggio& d)
{
    // True only for a Yes; every other answer counts as a refusal.
    return MsgBox(d.testo, Pulsanti::SiNo, Icona::Domanda, d.titolo, 2) == Risposta::Si;
}

} // namespace

EsitoCorrezione FineModificaCorrezione(QString& testo, QString& riferimento, const RichiestaCorrezione& richiesta)
{
    // A reference that is "X" or "P" with the text left as it is ends here, and so does an
    // untouched score.
    if (testo.trimmed() == riferimento)
        return EsitoCorrezione::Invariata;
    // With "X" or "P" as the reference no question is asked, and the save takes the marker with 0
    // thousandths, whatever was typed; a typed "9.5" over "P" stores Riaperto.
    if (riferimento != MarcaAssente && riferimento != MarcaRiaperto) {
        const qint64 valore = ValoreCasellaPunteggio(testo);
        const RecordParametriProgramma& pr = Proc().ParametriProgramma;
        // Every programme type, BABY included, gets the step question.
        const QList<DomandaPunteggio> domande = DomandeConferma(valore, pr.ProPunteggioMin, pr.ProPunteggioMax, true);
        // First pass: zero and limit questions, in order; the first No stops everything before the
        // box is rewritten.
        for (const DomandaPunteggio& d : domande) {
            if (d.tipo == TipoDomanda::Anomalo)
                continue;
            if (!conferma(d))
                return EsitoCorrezione::Rifiutata;
            // A confirmed zero becomes the "Z" marker, so TipoCorrezione below yields
            // ZeroConfermato.
            if (d.tipo == TipoDomanda::Zero)
                riferimento = MarcaZeroConfermato;
        }
        // The step (Anomalo) questions run only after the rewrite, so the user sees the
        // two-decimal text being confirmed.
        testo = TestoMillesimi(valore, 2);
        for (const DomandaPunteggio& d : domande)
            if (d.tipo == TipoDomanda::Anomalo && !conferma(d))
                return EsitoCorrezione::Rifiutata;
    }
    const TipoSalvataggio tipo = TipoCorrezione(riferimento);
    // The box as shown: a typed score stands rounded to hundredths.
    const qint64 millesimi = tipo == TipoSalvataggio::Punteggio ? ValoreCasellaPunteggio(testo) : 0;
    return ScriviCorrezione(richiesta, tipo, millesimi) ? EsitoCorrezione::Scritta : EsitoCorrezione::Fallita;
}

bool ScriviCorrezione(const RichiestaCorrezione& richiesta, TipoSalvataggio salvataggio, qint64 millesimi)
{
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    const RichiestaPunteggio riga{richiesta.tessera, richiesta.specialita, salvataggio, millesimi, false};
    ErroriPasso errori;
    {
        // The transaction ends with this block, so the ranking rebuild below runs outside it.
        Transazione t;
        if (!t.Attiva()) {
            errori.errori = ErroriAdo();
        } else {
            const QString stagione = TabellaStagione(QStringLiteral("Punteggi_"), SuffissoProgrammaStagione(), errori);
            // The season table is written first; short-circuit evaluation skips the wPunteggi
            // write and the commit once any step fails.
            if (!stagione.isEmpty() && ScriviRigaPunteggio(gara, riga, errori, nullptr, stagione)
                && ScriviRigaPunteggio(gara, riga, errori) && !t.Conferma())
                errori.errori = ErroriAdo();
        }
        // Any collected error rolls back both writes and is shown once.
        if (!errori.vuoto()) {
            t.Annulla();
            errori.mostra();
            return false;
        }
    }
    // tipo 0 only writes; any other value also rebuilds and flags.
    if (richiesta.tipo != 0) {
        GeneraTabClassifica();
        SegnaClassificheDaRigenerare();
    }
    return true;
}

std::optional<DomandaPunteggio> DomandaTastoCorrezione(QChar tasto, const QString& testo)
{
    // The key is matched case-insensitively; "p" and "P" act alike.
    const QChar t = tasto.toUpper();
    if (t == QLatin1Char('P')) {
        // A box already at 0 or below has nothing to clear, so no question.
        if (ValoreCasellaPunteggio(testo) <= 0)
            return std::nullopt;
        return DomandaPunteggio{TipoDomanda::Zero, QStringLiteral("Confermi la Pulizia del punteggio"),
                                QStringLiteral("PULISCE IL PUNTEGGIO")};
    }
    if (t == QLatin1Char('X'))
        return DomandaPunteggio{TipoDomanda::Zero, QStringLiteral("Confermi l'ASSENZA dell'atleta"),
                                QStringLiteral("ASSENZA DELL'ATLETA")};
    return std::nullopt;
}

} // namespace brelta
