/*
 * Builds and reads team standings in whole thousandths. On a save, the plan's totals step finds
 * the saved athlete's club and letter, deletes that team's wPuntiTeam row and inserts a fresh one
 * whose slots come from CalcolaSlotTeam over the members' wPunteggi rows. For display,
 * LeggiClassificaTeam reads the category's stored rows and ComponiRigaTeam matches their slots to
 * the programme's apparatus by code, adding the penalties read once per category into
 * PenalitaCategoria. The row type then yields grid cells and colours, EtichetteSquadraCorrente the
 * current team's labels, and the strip functions lay out one athlete's apparatus.
 */
#include "scoring/ClassificaTeam.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Valori.h"
#include "scoring/Punteggio.h"
#include "scoring/Totali.h"

#include <algorithm>

namespace brelta {

namespace {

// A null column becomes the empty string rather than a "null" text.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A null score counts as zero thousandths.
qint64 millesimi(const QVariant& v) { return v.isNull() ? 0 : MillesimiDaReale(v.toDouble()); }

bool stessoCodice(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Rows by apparatus code, best score first within it.
void ordinaRighe(QList<RigaMembro>& righe)
{
    // The sort is stable, so rows with equal code and score keep the order the query gave them
    // (rowid last).
    std::stable_sort(righe.begin(), righe.end(), [](const RigaMembro& a, const RigaMembro& b) {
        const int c = QString::compare(a.codice, b.codice, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return a.millesimi > b.millesimi;
    });
}

QList<RigaMembro> righeMembri(const QList<QVariantList>& dati)
{
    QList<RigaMembro> righe;
    for (const QVariantList& r : dati)
        righe << RigaMembro{testo(r.value(0)), millesimi(r.value(1)), testo(r.value(2))};
    return righe;
}

} // namespace

QList<SlotTeam> CalcolaSlotTeam(QList<RigaMembro> righe, int numeroMigliori)
{
    ordinaRighe(righe);
    QList<SlotTeam> slot;
    int rango = 0;
    int fatti = 0;
    int righeSlot = 0;
    // Rows arrive grouped by code with the best score first, so a rank within the group picks the
    // N best. Example with N 2 and scores 9.000, 8.000, 7.000 on one code: ranks 1 and 2 count,
    // giving 17.000, and the third is left out.
    for (const RigaMembro& r : std::as_const(righe)) {
        if (slot.isEmpty() || !stessoCodice(slot.last().codice, r.codice)) {
            // A new code when MaxSlotTeam slots already exist ends the walk: that code and every
            // later one are dropped.
            if (slot.size() == MaxSlotTeam)
                break;
            slot << SlotTeam{r.codice, 0, false};
            rango = fatti = righeSlot = 0;
        }
        ++rango;
        ++righeSlot;
        if (PunteggioChiuso(r.millesimi, r.assente))
            ++fatti;
        // A score not above the threshold still takes its rank, though it adds nothing.
        if (r.millesimi > SogliaPunteggioValido && rango <= numeroMigliori)
            slot.last().punti += r.millesimi;
        // Recomputed on every row, so it holds the state of all the rows seen for the slot: with
        // three rows and two done it stays false.
        slot.last().chiuso = fatti == righeSlot;
    }
    return slot;
}

int MiglioriCategoria(const QString& categoria, ErroriPasso& errori)
{
    const QVariant senza = ValorePasso(QStringLiteral("SELECT CatNoParallele FROM Categoria WHERE CatCodice = ?"),
                                       ParametriSql(QVariantList{categoria}), errori);
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    // A category with no row gives an invalid value, whose toInt is 0, so the parallel-bars flag
    // then counts as off.
    return AggiornaConteggi(pr.NumSpecialita, pr.ProGenNumProve, senza.toInt() != 0).NumeroMigliori;
}

bool CalcolaRigaPuntiTeam(qint32 gara, const QString& societa, const QString& team, const QString& categoria,
                          ErroriPasso& errori)
{
    const ParametriSql chiave(QVariantList{gara, societa, team, categoria});
    // IFNULL on the stored side lets a null club or letter match the empty string the caller
    // passes.
    if (!EseguiPasso(QStringLiteral("DELETE FROM wPuntiTeam WHERE WptGara = ? AND IFNULL(WptSocieta, '') = ?"
                                    " AND IFNULL(WptTeam, '') = ? AND WptCatCod = ?"),
                     chiave, errori))
        return false;
    const int migliori = MiglioriCategoria(categoria, errori);
    const QList<SlotTeam> slot = CalcolaSlotTeam(
        righeMembri(RighePasso(QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi"
                                              " WHERE WpnGara = ? AND IFNULL(WpnSocieta, '') = ? AND IFNULL(WpnTeam, '') = ?"
                                              " AND WpnCatCod = ? ORDER BY WpnSpeCod, WpnPunteggio DESC, rowid"),
                               chiave, errori)),
        migliori);
    // An error in the delete, in the count lookup or in the read stops the step here, before any
    // insert.
    if (!errori.vuoto())
        return false;
    // The team's slots; those after them stay empty.
    const QString campi = QStringLiteral("WptGara, WptSocieta, WptTeam, WptCatCod") + CampiSlot(int(slot.size()));
    QString valori = QStringLiteral("?, ?, ?, ?");
    QVariantList p{gara, societa, team, categoria};
    for (const SlotTeam& s : slot) {
        valori += QStringLiteral(", ?, ?, ?");
        // Points are stored as a real converted from thousandths; the closed flag as 1 or 0.
        p << s.codice << RealeDaMillesimi(s.punti) << (s.chiuso ? 1 : 0);
    }
    return EseguiPasso(QStringLiteral("INSERT INTO wPuntiTeam (") + campi + QStringLiteral(") VALUES (") + valori
                           + QLatin1Char(')'),
                       ParametriSql(p), errori);
}

PianoSalvataggio PianoSalvataggioTeam()
{
    PianoSalvataggio piano;
    piano.totali = [](qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori) {
        // The team of the saved athlete as its row holds it.
        const QList<QVariantList> riga = RighePasso(
            QStringLiteral("SELECT IFNULL(WpnSocieta, ''), IFNULL(WpnTeam, '') FROM wPunteggi"
                           " WHERE WpnGara = ? AND WpnTessera = ? AND WpnCatCod = ? ORDER BY rowid LIMIT 1"),
            ParametriSql(QVariantList{gara, tessera, categoria}), errori);
        // An athlete with no row leaves nothing to rewrite; the step succeeds unless the read
        // itself failed.
        if (riga.isEmpty())
            return errori.vuoto();
        return CalcolaRigaPuntiTeam(gara, testo(riga.first().value(0)), testo(riga.first().value(1)), categoria, errori);
    };
    return piano;
}

namespace {

QString chiaveSquadra(const QString& societa, const QString& team)
{
    // The 0x1f separator keeps ("AB", "C") and ("A", "BC") apart, and case folding makes names
    // match whatever their case.
    return societa.toCaseFolded() + QChar(0x1f) + team.toCaseFolded();
}

} // namespace

void PenalitaCategoria::aggiungi(const QString& societa, const QString& team, const QString& apparato, qint64 millesimi)
{
    // Missing entries are created at zero, so several penalties of one team on one apparatus add
    // up.
    perSquadra_[chiaveSquadra(societa, team)][apparato.toCaseFolded()] += millesimi;
}

QHash<QString, qint64> PenalitaCategoria::squadra(const QString& societa, const QString& team) const
{
    return perSquadra_.value(chiaveSquadra(societa, team));
}

PenalitaCategoria LeggiPenalitaCategoria(qint32 gara, const QString& categoria, ErroriPasso& errori)
{
    PenalitaCategoria penalita;
    const QString suffisso = SuffissoProgrammaStagione();
    const QString nome = QStringLiteral("Penalita_") + suffisso;
    // A programme without its penalties table has no penalty.
    if (!ValorePasso(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                     ParametriSql(QVariantList{nome}), errori)
             .isValid())
        return penalita;
    const QString tabella = TabellaStagione(QStringLiteral("Penalita_"), suffisso, errori);
    // An empty table name means the season table could not be resolved; the category then has no
    // penalty.
    if (tabella.isEmpty())
        return penalita;
    const QList<QVariantList> righe = RighePasso(
        QStringLiteral("SELECT HpnSocieta, HpnTeam, HpnSpeCod, HpnPenalita FROM ") + tabella
            + QStringLiteral(" WHERE HpnGara = ? AND HpnCatCod = ? ORDER BY rowid"),
        ParametriSql(QVariantList{gara, categoria}), errori);
    for (const QVariantList& r : righe)
        penalita.aggiungi(testo(r.value(0)), testo(r.value(1)), testo(r.value(2)), millesimi(r.value(3)));
    return penalita;
}

RigaClassificaTeam ComponiRigaTeam(const QString& categoria, const QString& societa, const QString& team,
                                   const QList<SlotTeam>& salvati, const QStringList& apparati,
                                   const PenalitaCategoria& penalita)
{
    // Initialised in field order: category, club, letter, no slots, then zero total, penalty and
    // closed count, not closed.
    RigaClassificaTeam r{categoria, societa, team, {}, 0, 0, 0, false};
    const QHash<QString, qint64> penalitaSquadra = penalita.squadra(societa, team);
    r.slot.reserve(apparati.size());
    // One slot per programme apparatus in the programme's order, filled from the saved slot with
    // the same code. With apparatus A, B, C and saved slots A and C, B shows 0 and open, never C's
    // points.
    for (const QString& codice : apparati) {
        SlotTeam s{codice, 0, false};
        for (const SlotTeam& salvato : salvati)
            if (!salvato.codice.isEmpty() && stessoCodice(salvato.codice, codice)) {
                s.punti = salvato.punti;
                s.chiuso = salvato.chiuso;
                break;
            }
        r.slot << s;
        r.totale += s.punti;
        // Only penalties on the programme's apparatus count; codes outside it are ignored.
        if (!penalitaSquadra.isEmpty())
            r.penalita += penalitaSquadra.value(codice.toCaseFolded());
        r.chiusi += s.chiuso ? 1 : 0;
    }
    // Example: three apparatus all closed gives 3 of 3 and a closed row; an empty apparatus list
    // gives 0 of 0, which also counts as closed.
    r.chiusa = r.chiusi == apparati.size();
    return r;
}

QList<RigaClassificaTeam> LeggiClassificaTeam(qint32 gara, const QString& categoria, const QStringList& apparati,
                                              ErroriPasso& errori)
{
    // A team has rows only on the programme's apparatus: its slots are at most as many.
    const int numeroSlot = qBound(0, int(apparati.size()), MaxSlotTeam);
    const QList<QVariantList> dati = RighePasso(
        QStringLiteral("SELECT WptSocieta, WptTeam") + CampiSlot(numeroSlot)
            + QStringLiteral(" FROM wPuntiTeam WHERE WptGara = ? AND WptCatCod = ? ORDER BY WptSocieta, WptTeam, rowid"),
        ParametriSql(QVariantList{gara, categoria}), errori);
    // The penalties are read once for the whole category and shared by every team row.
    const PenalitaCategoria penalita = LeggiPenalitaCategoria(gara, categoria, errori);
    QList<RigaClassificaTeam> righe;
    for (const QVariantList& d : dati) {
        QList<SlotTeam> salvati;
        salvati.reserve(numeroSlot);
        for (int i = 0; i < numeroSlot; ++i)
            salvati << SlotTeam{testo(d.value(2 + 3 * i)), millesimi(d.value(3 + 3 * i)), d.value(4 + 3 * i).toInt() == 1};
        righe << ComponiRigaTeam(categoria, testo(d.value(0)), testo(d.value(1)), salvati, apparati, penalita);
    }
    return righe;
}

QStringList RigaClassificaTeam::celle() const
{
    QStringList c{categoria, societa, team};
    for (const SlotTeam& s : slot)
        c << (s.punti > 0 ? TestoTotale(s.punti) : QString());
    c << TestoTotale(netto()) << (penalita > 0 ? TestoTotale(penalita) : QString());
    return c;
}

QList<qint32> RigaClassificaTeam::colori() const
{
    // Category, club and letter keep the grid's own background.
    QList<qint32> c(3, ColoreSfondoFinestra);
    for (const SlotTeam& s : slot)
        c << (s.chiuso ? ColoreTeamChiuso : ColoreApparatoAperto);
    c << (chiusa ? ColoreTeamChiuso : ColoreTotaleAperto) << (penalita > 0 ? ColorePenalita : ColoreSfondoFinestra);
    return c;
}

QList<RigaClassificaTeam> RigheVisibili(const QList<RigaClassificaTeam>& righe, bool nascondiChiusi)
{
    QList<RigaClassificaTeam> visibili;
    for (const RigaClassificaTeam& r : righe)
        if (!nascondiChiusi || !r.chiusa)
            visibili << r;
    return visibili;
}

bool SquadraCorrente(const RigaClassificaTeam& riga, const QString& societa, const QString& team,
                     const QString& categoria)
{
    return stessoCodice(riga.societa, societa) && stessoCodice(riga.team, team) && stessoCodice(riga.categoria, categoria);
}

EtichetteSquadra EtichetteSquadraCorrente(const RigaClassificaTeam& riga, const QString& apparato)
{
    EtichetteSquadra e;
    // These defaults stand when the apparatus is none of the team's slots: the code and points
    // texts then stay empty.
    e.coloreCodice = 0xFEEFE8;
    e.colorePunti = ColoreSfondoFinestra;
    for (const SlotTeam& s : riga.slot) {
        if (!stessoCodice(s.codice, apparato))
            continue;
        e.codice = s.codice;
        // Non-zero points are shown as thousandths; zero shows "0" once the slot is closed, and
        // nothing while it is open.
        e.punti = s.punti != 0 ? TestoMillesimi(s.punti, -1) : s.chiuso ? QStringLiteral("0") : QString();
        e.coloreCodice = s.chiuso ? ColoreTeamChiuso : 0xFEEFE8;
        e.colorePunti = s.chiuso ? 0xD0D0FF : ColoreSfondoFinestra;
    }
    e.chiusi = QString::number(riga.chiusi);
    e.netto = TestoTotale(riga.netto());
    e.penalitaVisibile = riga.penalita > 0;
    e.penalita = e.penalitaVisibile ? QStringLiteral(" ") + TestoTotale(riga.penalita) : QString();
    e.coloreUltimo = riga.chiusa ? 0xD0D0FF : ColoreSfondoFinestra;
    e.coloreChiusi = riga.chiusa ? ColoreTeamChiuso : 0xFEEFE8;
    return e;
}

QList<CoppiaStriscia> CoppieStrisciaTeam(QList<RigaMembro> righe, const QHash<QString, qint32>& coloriApparati)
{
    // Sorted by code only, stable, so rows of one code keep the read order.
    std::stable_sort(righe.begin(), righe.end(), [](const RigaMembro& a, const RigaMembro& b) {
        return QString::compare(a.codice, b.codice, Qt::CaseInsensitive) < 0;
    });
    QList<CoppiaStriscia> coppie;
    for (const RigaMembro& r : std::as_const(righe)) {
        // Rows beyond CoppieStriscia pairs are not shown.
        if (coppie.size() == CoppieStriscia)
            break;
        // The text is the score when non-zero, otherwise the absence mark in lower case; the
        // apparatus colour applies only when that text is not blank.
        CoppiaStriscia c{r.codice, r.millesimi != 0 ? TestoMillesimi(r.millesimi, -1) : r.assente.toLower(),
                         ColoreSfondoFinestra};
        if (!c.testo.trimmed().isEmpty())
            c.coloreCodice = coloriApparati.value(r.codice.toCaseFolded(), ColoreSfondoFinestra);
        coppie << c;
    }
    return coppie;
}

StrisciaAtleta StrisciaTeam(qint32 gara, const QString& tessera, const QString& categoria,
                            const QHash<QString, qint32>& coloriApparati, ErroriPasso& errori)
{
    QString sql = QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnGara = ? AND WpnTessera = ?");
    QVariantList p{gara, tessera};
    // With no category given, the athlete's rows in every category of the competition are read.
    if (!categoria.isEmpty()) {
        sql += QStringLiteral(" AND WpnCatCod = ?");
        p << categoria;
    }
    StrisciaAtleta s;
    s.coppie = CoppieStrisciaTeam(righeMembri(RighePasso(sql + QStringLiteral(" ORDER BY WpnSpeCod, rowid"), ParametriSql(p), errori)),
                                  coloriApparati);
    return s;
}

} // namespace brelta
