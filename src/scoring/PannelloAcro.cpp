/*
 * Keeps the acrobatic element panel as plain state, with no widget. Apri loads three things: the
 * start values offered for the season, category and specialty, the count of the team's members,
 * and any saved element row. Only after that does it overwrite the panel's fields. The box texts
 * in caselle_ (indices 1..CasellePannello, index 0 unused) are then edited through the key, comma,
 * exit and not-performed rules, which pair each odd start-value box with the even penalty box
 * after it. Totali reads the same texts, and Conferma builds a score request plus a Parziali_ step
 * from them and saves both together.
 */
#include "scoring/PannelloAcro.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"

#include <limits>

namespace brelta {

namespace {

// A null column reads as 0, so an unset field in a saved row behaves like an empty box.
qint64 millesimi(const QVariant& v) { return v.isNull() ? 0 : MillesimiDaReale(v.toDouble()); }

// The fields of Parziali_ after the key, in table order.
QStringList campiParziali()
{
    // Field order matches box order: field k holds box k+1, so the element boxes come first and
    // the two team penalties last. Both Apri and PassoParziali rely on this.
    QStringList c;
    for (int n = 1; n <= CaselleAcro; ++n)
        c << QStringLiteral("WpaPunt%1").arg(n, 2, 10, QLatin1Char('0'));
    c << QStringLiteral("WpaPenSc01") << QStringLiteral("WpaPenSc02");
    return c;
}

} // namespace

TipoCasella TipoCasellaAcro(int casella)
{
    // Anything outside the element boxes, including 0 and negatives, is treated as a team penalty.
    if (casella > CaselleAcro || casella < 1)
        return TipoCasella::PenalitaSquadra;
    // Boxes pair into rows (1 and 2, 3 and 4, and so on), the odd box holding the start value.
    return casella % 2 == 1 ? TipoCasella::ValorePartenza : TipoCasella::Penalita;
}

std::optional<ChiaveSquadra> DividiChiaveSquadra(const QString& chiave)
{
    const QStringList parti = chiave.split(QLatin1Char('_'));
    // The middle part, the team letter, may be empty: "12__J" splits into club 12, an empty team
    // and category J. Two or four parts are refused.
    if (parti.size() != 3 || parti[0].isEmpty() || parti[2].isEmpty())
        return std::nullopt;
    return ChiaveSquadra{parti[0], parti[1], parti[2]};
}

QString TestoValoreIniziale(qint64 millesimi)
{
    const QString t = TestoMillesimi(millesimi, 2);
    // Pads a single integer digit so the list sorts by value as text: 9,50 becomes 09,50 and sorts
    // before 10,00.
    return t.indexOf(QLatin1Char(',')) == 1 ? QLatin1Char('0') + t : t;
}

bool PannelloAcro::Apri(qint32 gara, qint32 anno, const QString& chiave, const QString& specialita, int numeroProve)
{
    const auto squadra = DividiChiaveSquadra(chiave);
    if (!squadra) {
        MsgBox(QStringLiteral("La chiave della squadra \"%1\" non e' valida:").arg(chiave) + QLatin1Char('\n')
                   + QStringLiteral("deve essere Societa'_Squadra_Categoria."),
               Pulsanti::Ok, Icona::Esclamazione);
        return false;
    }
    // All lookups share one error collector and are checked in batches, so the first batch reports
    // every missing table at once.
    ErroriPasso errori;
    const QString suffisso = SuffissoProgrammaStagione();
    const QString iniziali = TabellaStagione(QStringLiteral("Iniziali_"), suffisso, errori);
    const QString parziali = TabellaStagione(QStringLiteral("Parziali_"), suffisso, errori);
    const QString atleti = TabellaStagione(QStringLiteral("Atleta_"), suffisso, errori);
    const QString iscrizioni = TabellaStagione(QStringLiteral("Iscrizioni_"), suffisso, errori);
    if (!errori.vuoto()) {
        errori.mostra();
        return false;
    }
    const QVariantMap chiaveRiga{{QStringLiteral("gara"), gara},
                                 {QStringLiteral("spe"), specialita},
                                 {QStringLiteral("tes"), chiave}};
    const QList<QVariantList> valori = RighePasso(
        QStringLiteral("SELECT WpiValore FROM ") + iniziali
            + QStringLiteral(" WHERE WpiAnno = :anno AND WpiCodCat = :cat AND WpiCodSpec = :spe ORDER BY WpiValore"),
        ParametriSql(QVariantMap{{QStringLiteral("anno"), anno},
                                 {QStringLiteral("cat"), squadra->categoria},
                                 {QStringLiteral("spe"), specialita}}),
        errori);
    // Counts the entered athletes of this club, team letter and category. A null team is compared
    // as empty, so an entry with no letter matches an empty middle key part.
    const QVariant membri = ValorePasso(
        QStringLiteral("SELECT count(*) FROM ") + atleti + QStringLiteral(" a JOIN ") + iscrizioni
            + QStringLiteral(" r ON a.AtlCodice = r.GarTessera WHERE r.GarCodice = :gara"
                             " AND coalesce(r.GarTeam, '') = :team AND a.AtlCategoria = :cat AND a.AtlSocieta = :soc"),
        ParametriSql(QVariantMap{{QStringLiteral("gara"), gara},
                                 {QStringLiteral("team"), squadra->team},
                                 {QStringLiteral("cat"), squadra->categoria},
                                 {QStringLiteral("soc"), squadra->societa}}),
        errori);
    // At most one saved row is read, the earliest by rowid, with its columns in campiParziali
    // order.
    const QList<QVariantList> salvati = RighePasso(
        QStringLiteral("SELECT ") + campiParziali().join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + parziali
            + QStringLiteral(" WHERE WpaGara = :gara AND WpaSpeCod = :spe AND WpaTessera = :tes ORDER BY rowid LIMIT 1"),
        ParametriSql(chiaveRiga), errori);
    if (!errori.vuoto()) {
        errori.mostra();
        return false;
    }
    // The team size is checked only after every query succeeded and before any field is assigned,
    // so a refused open leaves the panel's previous state untouched.
    if (membri.toInt() > RigheGruppoAcro) {
        MsgBox(QStringLiteral("La squadra %1 ha %2 componenti:").arg(chiave).arg(membri.toInt()) + QLatin1Char('\n')
                   + QStringLiteral("i valori degli elementi si gestiscono per al massimo %1 componenti.").arg(RigheGruppoAcro),
               Pulsanti::Ok, Icona::Esclamazione);
        return false;
    }

    gara_ = gara;
    anno_ = anno;
    chiave_ = chiave;
    specialita_ = specialita;
    squadra_ = *squadra;
    numeroProve_ = numeroProve;
    membri_ = membri.toInt();
    parzialiNuovi_ = salvati.isEmpty();
    valoriIniziali_.clear();
    // Only positive start values are offered; zero or null rows are skipped.
    for (const QVariantList& r : valori)
        if (const qint64 m = millesimi(r.value(0)); m > 0)
            valoriIniziali_ << TestoValoreIniziale(m);
    valoriIniziali_.sort();
    // The last entry of the sorted list is chosen by default, which thanks to the padding is the
    // highest value. It is -1 when the list is empty.
    scelto_ = int(valoriIniziali_.size()) - 1;
    for (int i = 1; i <= CasellePannello; ++i)
        caselle_[i] = QStringLiteral(" ");
    if (!salvati.isEmpty()) {
        // Zero values reopen blank: an "X" is not kept.
        for (int i = 1; i <= CasellePannello; ++i)
            if (const qint64 m = millesimi(salvati.first().value(i - 1)); m > 0)
                caselle_[i] = TestoMillesimi(m, 2);
    }
    return true;
}

QString PannelloAcro::testo(int casella) const
{
    // Out-of-range boxes read as an empty string, and impostaTesto ignores them too, so index 0 is
    // never touched.
    return casella >= 1 && casella <= CasellePannello ? caselle_[casella] : QString();
}

void PannelloAcro::impostaTesto(int casella, const QString& t)
{
    if (casella >= 1 && casella <= CasellePannello)
        caselle_[casella] = t;
}

bool PannelloAcro::visibile(int casella) const
{
    if (casella > CaselleAcro)
        return casella <= CasellePannello;
    if (casella < 1)
        return false;
    // Rows restart in each group of 2*RigheGruppoAcro boxes. With RigheGruppoAcro of 5, box 13
    // gives (12 % 10) / 2 + 1 = 2, the second row of its group, shown only when the team has at
    // least two members.
    const int riga = ((casella - 1) % (2 * RigheGruppoAcro)) / 2 + 1;
    return riga <= membri_;
}

RisultatoTasto PannelloAcro::Tasto(int casella, const CasellaTesto& t, QChar carattere) const
{
    return TastoCasellaPunteggio(t, carattere, TipoCasellaAcro(casella));
}

std::optional<QString> PannelloAcro::Virgola(int casella, const QString& t) const
{
    return VirgolaCasella(t, TipoCasellaAcro(casella));
}

void PannelloAcro::NonEseguito(int casella)
{
    if (casella < 1 || casella > CaselleAcro)
        return;
    // Either box of the row marks the whole row: box 4 sets box 3 to X and box 4 to a space.
    const int partenza = casella % 2 == 1 ? casella : casella - 1;
    caselle_[partenza] = QStringLiteral("X");
    caselle_[partenza + 1] = QStringLiteral(" ");
}

std::optional<DomandaPunteggio> PannelloAcro::DomandaInvio(int casella) const
{
    if (casella < 1 || casella > CaselleAcro)
        return std::nullopt;
    // A minimum of 0 and a maximum of the largest int in whole units keep the low and high
    // questions out of the way for non-negative values. Only the Anomalo question is passed on. A
    // zero value gets none, since DomandeConferma then asks only about zero.
    for (const DomandaPunteggio& d :
         DomandeConferma(ValoreCasellaAcro(caselle_[casella]), 0, std::numeric_limits<int>::max() / 1000, true))
        if (d.tipo == TipoDomanda::Anomalo)
            return d;
    return std::nullopt;
}

int PannelloAcro::DopoInvio(int casella) const
{
    // Start-value boxes hand Enter on to the next control; only penalty boxes move within the
    // panel.
    if (casella < 1 || casella > CaselleAcro || casella % 2 == 1)
        return ControlloSuccessivo;
    // The last penalty of the first group jumps to the first team penalty, and the last element
    // penalty jumps to the second.
    if (casella == 2 * RigheGruppoAcro)
        return CasellaSquadra1;
    if (casella == CaselleAcro)
        return CasellaSquadra2;
    // Otherwise the focus goes to the penalty of the next row (4 leads to 6), unless that row is
    // hidden for a smaller team.
    return visibile(casella + 2) ? casella + 2 : ControlloSuccessivo;
}

void PannelloAcro::Uscita(int casella)
{
    if (casella < 1 || casella > CasellePannello)
        return;
    if (casella > CaselleAcro) {
        // Team penalties are only reformatted to two decimals.
        caselle_[casella] = TestoMillesimi(ValoreCasellaAcro(caselle_[casella]), 2);
        return;
    }
    // A row marked not performed keeps its X in either box.
    if (caselle_[casella].trimmed().compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0)
        return;
    if (casella % 2 == 1) {
        CompletaValorePartenza(casella);
        return;
    }
    // Leaving a penalty decides the row: a penalty above 0 completes the start value, and any
    // other turns the start value into X.
    const qint64 penalita = ValoreCasellaAcro(caselle_[casella]);
    caselle_[casella] = TestoMillesimi(penalita, 2);
    if (penalita > 0)
        CompletaValorePartenza(casella - 1);
    else
        caselle_[casella - 1] = QStringLiteral("X");
}

void PannelloAcro::CompletaValorePartenza(int casella)
{
    // Only start-value boxes followed by their penalty box are completed.
    if (casella < 1 || casella >= CaselleAcro || casella % 2 == 0)
        return;
    // Without a positive penalty, the start value is left as typed.
    if (ValoreCasellaAcro(caselle_[casella + 1]) <= 0)
        return;
    qint64 valore = ValoreCasellaAcro(caselle_[casella]);
    // Fallback order: the typed value, then the chosen list entry, then the nearest row above with
    // a positive start value, stepping back two boxes at a time.
    if (valore == 0)
        valore = ValoreCasellaAcro(valoriIniziali_.value(scelto_));
    for (int j = casella - 2; valore == 0 && j >= 1; j -= 2)
        valore = qMax<qint64>(0, ValoreCasellaAcro(caselle_[j]));
    caselle_[casella] = TestoMillesimi(valore, 2);
    // The completed value also joins the season's list unless the list already holds it.
    AggiungiValoreIniziale(valore);
}

void PannelloAcro::AggiungiValoreIniziale(qint64 valore)
{
    // Values are compared as numbers, so 09,50 and 9,5 count as the same value.
    for (const QString& v : valoriIniziali_)
        if (ValoreCasellaAcro(v) == valore)
            return;
    // The chosen entry is remembered by text and found again after sorting, since the new entry
    // may shift its index.
    const QString scelto = valoriIniziali_.value(scelto_);
    valoriIniziali_ << TestoValoreIniziale(valore);
    valoriIniziali_.sort();
    scelto_ = scelto.isEmpty() ? -1 : int(valoriIniziali_.indexOf(scelto));
    ErroriPasso errori;
    const QString tabella = TabellaStagione(QStringLiteral("Iniziali_"), SuffissoProgrammaStagione(), errori);
    // The list is updated even when the table name cannot be resolved; only the database insert is
    // skipped.
    if (!tabella.isEmpty())
        EseguiPasso(QStringLiteral("INSERT INTO ") + tabella
                        + QStringLiteral(" (WpiAnno, WpiCodCat, WpiCodSpec, WpiValore) VALUES (:anno, :cat, :spe, :val)"),
                    ParametriSql(QVariantMap{{QStringLiteral("anno"), anno_},
                                             {QStringLiteral("cat"), squadra_.categoria},
                                             {QStringLiteral("spe"), specialita_},
                                             {QStringLiteral("val"), RealeDaMillesimi(valore)}}),
                    errori);
    errori.mostra();
}

void PannelloAcro::Pulisci()
{
    for (int i = 1; i <= CasellePannello; ++i)
        caselle_[i].clear();
}

TotaliAcro PannelloAcro::Totali() const
{
    QStringList valori;
    // Element boxes are passed in order; the two team penalties and the number of trials go
    // separately.
    for (int i = 1; i <= CaselleAcro; ++i)
        valori << caselle_[i];
    return CalcolaTotaliAcro(valori, caselle_[CasellaSquadra1], caselle_[CasellaSquadra2], numeroProve_);
}

PassoAggiuntivo PannelloAcro::PassoParziali() const
{
    QVariantList valori;
    // Values are captured when the plan is built, so later edits to the boxes do not reach the
    // step.
    for (int i = 1; i <= CasellePannello; ++i)
        valori << RealeDaMillesimi(ValoreCasellaAcro(caselle_[i]));
    // The competition comes from the save running the step, not from gara_.
    return [valori, chiave = chiave_, specialita = specialita_](qint32 gara, ErroriPasso& errori) {
        const QString tabella = TabellaStagione(QStringLiteral("Parziali_"), SuffissoProgrammaStagione(), errori);
        if (tabella.isEmpty())
            return false;
        QVariantMap p{{QStringLiteral("gara"), gara}, {QStringLiteral("spe"), specialita}, {QStringLiteral("tes"), chiave}};
        const QString dove = QStringLiteral(" WHERE WpaGara = :gara AND WpaSpeCod = :spe AND WpaTessera = :tes");
        // Insert or update is decided when the step runs inside the save, not when the plan is
        // built.
        const QVariant esistenti = ValorePasso(QStringLiteral("SELECT count(*) FROM ") + tabella + dove, ParametriSql(p), errori);
        if (!errori.vuoto())
            return false;
        const QStringList campi = campiParziali();
        QStringList nomi;
        QStringList assegnazioni;
        // Parameters v1..vN pair each field with the captured value at the same index.
        for (int i = 0; i < campi.size(); ++i) {
            const QString nome = QStringLiteral("v%1").arg(i + 1);
            p.insert(nome, valori.value(i));
            nomi << QLatin1Char(':') + nome;
            assegnazioni << campi[i] + QStringLiteral(" = :") + nome;
        }
        // One row per competition, entry and specialty: an existing row is updated.
        if (esistenti.toInt() > 0)
            return EseguiPasso(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET ")
                                   + assegnazioni.join(QStringLiteral(", ")) + dove,
                               ParametriSql(p), errori);
        return EseguiPasso(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (WpaGara, WpaTessera, WpaSpeCod, ")
                               + campi.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:gara, :tes, :spe, ")
                               + nomi.join(QStringLiteral(", ")) + QLatin1Char(')'),
                           ParametriSql(p), errori);
    };
}

RichiestaPunteggio PannelloAcro::richiestaConferma() const
{
    // The save kind is explicit: the total is a score, whatever the boxes hold.
    return RichiestaPunteggio{chiave_, specialita_, TipoSalvataggio::Punteggio, Totali().totale, false};
}

PianoSalvataggio PannelloAcro::pianoConferma() const
{
    PianoSalvataggio piano;
    piano.passi << PassoParziali();
    return piano;
}

bool PannelloAcro::Conferma()
{
    // Only a successful save clears parzialiNuovi_; a failed one leaves the panel as it was.
    const bool riuscito = SalvaPunteggio(richiestaConferma(), pianoConferma()).riuscito;
    if (riuscito)
        confermato();
    return riuscito;
}

} // namespace brelta
