/*
 * Checks whether a team penalty may be edited, shapes the penalty box's text, reads it as
 * thousandths and stores it. The box uses the score box's key filter. CambioPenalita then adds the
 * comma after the first character, and LeggiPenalita turns the text into thousandths.
 * SalvaPenalita replaces the key's Penalita_ row inside one transaction and afterwards marks the
 * rankings for rebuilding.
 */
#include "scoring/PenalitaTeam.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

std::optional<QString> MotivoPenalitaNonAmmessa(bool categoriaScelta, bool specialitaScelta,
                                                const QString& societaFiltro, const QString& societaAtleta)
{
    if (!categoriaScelta || !specialitaScelta)
        return QStringLiteral("Selezionare la Categoria e la Specialità a cui assegnare la Penalità");
    // Case and surrounding spaces are ignored; an athlete with a blank club is always refused.
    if (societaAtleta.trimmed().isEmpty()
        || QString::compare(societaFiltro.trimmed(), societaAtleta.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Selezionare un'atleta della Società ") + societaFiltro.trimmed()
            + QStringLiteral(": la Penalità va alla sua Squadra");
    return std::nullopt;
}

// A zero or negative penalty shows an empty box.
QString TestoPenalita(qint64 millesimi) { return millesimi > 0 ? TestoMillesimi(millesimi, 2) : QString(); }

RisultatoTasto TastoPenalita(const CasellaTesto& casella, QChar tasto)
{
    // The score box's filter: the same separator, emptying and length rules.
    return TastoCasellaPunteggio(casella, tasto, TipoCasella::Punteggio);
}

std::optional<QString> CambioPenalita(const QString& testo)
{
    // A lone separator becomes "0,". A single first digit such as 3 becomes "3,", so the comma
    // always follows the first digit.
    if (testo == QStringLiteral(",") || testo == QStringLiteral("."))
        return QStringLiteral("0,");
    if (testo.size() == 1)
        return testo + QLatin1Char(',');
    return std::nullopt;
}

std::optional<qint64> LeggiPenalita(const QString& testo) { return LeggiCasellaPunteggio(testo); }

QString TestoPenalitaNonValida(const QString& testo)
{
    // Only the first 40 characters of the text are quoted in the message.
    return QStringLiteral("Penalità non valida: \"%1\"").arg(testo.left(40)) + QLatin1Char('\n')
        + QStringLiteral("Scrivere solo cifre, con al massimo una virgola e tre decimali (per esempio 0,500).");
}

qint64 PenalitaCorrente(const ChiavePenalita& chiave)
{
    return PenalitaSquadra(chiave.gara, chiave.societa, chiave.categoria, chiave.specialita, chiave.team);
}

bool SalvaPenalita(const ChiavePenalita& chiave, qint64 millesimi)
{
    ErroriPasso errori;
    {
        // Delete and insert share one transaction, so a failure rolls back to the previous row.
        Transazione t;
        if (!t.Attiva()) {
            MostraErroreDb(PrimoErrore(errori));
            return false;
        }
        const QString tabella = TabellaStagione(QStringLiteral("Penalita_"), SuffissoProgrammaStagione(), errori);
        const QVariantList valori{chiave.gara, chiave.societa, chiave.categoria, chiave.specialita, chiave.team};
        // Each step runs only if the previous one succeeded. A failed commit adds no step error of
        // its own, so the driver's errors are taken instead.
        if (!tabella.isEmpty()
            && EseguiPasso(QStringLiteral("DELETE FROM ") + tabella
                               + QStringLiteral(" WHERE HpnGara = ? AND HpnSocieta = ? AND HpnCatCod = ? AND HpnSpeCod = ?"
                                                " AND HpnTeam = ?"),
                           ParametriSql(valori), errori)
            && EseguiPasso(QStringLiteral("INSERT INTO ") + tabella
                               + QStringLiteral(" (HpnGara, HpnSocieta, HpnCatCod, HpnSpeCod, HpnTeam, HpnPenalita)"
                                                " VALUES (?, ?, ?, ?, ?, ?)"),
                           ParametriSql(valori + QVariantList{RealeDaMillesimi(millesimi)}), errori)
            && !t.Conferma())
            errori.errori = ErroriAdo();
        // Any collected error rolls back the transaction and is shown as a single message.
        if (!errori.vuoto()) {
            t.Annulla();
            MostraErroreDb(PrimoErrore(errori));   // one box, whatever failed
            return false;
        }
    }
    // The team ranking subtracts penalties: it is out of date now.
    SegnaClassificheDaRigenerare();
    return true;
}

} // namespace brelta
