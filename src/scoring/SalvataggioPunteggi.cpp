/*
 * Builds and runs the SQL steps behind one score save, then chains them in SalvaPunteggio inside
 * one Transazione. The order is: the row update in wPunteggi, the other specialties when
 * tuttaLaGara is set, the log row, the plan's totals and extra steps, the block copy into the
 * season table, and the commit. tabellaPronta guards before the transaction opens and
 * tabellaIntatta guards inside it. Every step shares the named parameters gara, spe and tes from
 * parametriRiga, and pushes its errors into one ErroriPasso, which decides rollback. CopiaPunteggi
 * runs only the copy under the same guards. The remaining functions read wPunteggi and wPuntiSing
 * back for the totals grid and build the absence questions.
 */
#include "scoring/SalvataggioPunteggi.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

namespace {

// Both INSERT ... SELECT statements use this list on each side, so column N of the source feeds
// column N of the target; a column added to one score table must be added here, in the same place
// for both.
const QString kCampi = QStringLiteral(
    "WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData, "
    "WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam");

// The key of one score row; it expects the three names that parametriRiga binds.
const QString kRiga = QStringLiteral(" WHERE WpnGara = :gara AND WpnSpeCod = :spe AND WpnTessera = :tes");

ParametriSql parametriRiga(qint32 gara, const QString& specialita, const QString& tessera)
{
    return ParametriSql(QVariantMap{{QStringLiteral("gara"), gara},
                                    {QStringLiteral("spe"), specialita},
                                    {QStringLiteral("tes"), tessera}});
}

// NULL becomes an empty QString rather than the variant's own text conversion.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A NULL score counts as 0; any other value goes through MillesimiDaReale, so the real stored in
// the table comes back as whole thousandths.
qint64 millesimi(const QVariant& v) { return v.isNull() ? 0 : MillesimiDaReale(v.toDouble()); }

// Refuses a write while the work table does not belong to the active competition.
bool tabellaPronta()
{
    // Called before any transaction opens, so a refusal shows its message without a rollback.
    if (TabellaPunteggiPronta())
        return true;
    MsgBox(TestoTabellaNonPronta(), Pulsanti::Ok, Icona::Esclamazione);
    return false;
}

// Inside the write transaction: the competition's rows are still those this program read.
// Otherwise nothing is written: the transaction is rolled back, the rows are read again and
// the user is told.
bool tabellaIntatta(Transazione& t)
{
    // Runs after Transazione::Attiva, so the check sees the same rows the write will change.
    ErroriPasso errori;
    const StatoTabellaPunteggi stato = VerificaTabellaPunteggi(errori);
    if (stato == StatoTabellaPunteggi::Pronta)
        return true;
    // Rolled back before any message or reload, so nothing of this save is pending while the user
    // sees the dialog or the rows are read again.
    t.Annulla();
    if (!errori.vuoto())
        errori.mostra();
    else if (stato == StatoTabellaPunteggi::NonPreparata)
        MsgBox(TestoTabellaNonPronta(), Pulsanti::Ok, Icona::Esclamazione);
    else
        RicaricaTabellaPunteggi(stato);
    return false;
}

} // namespace

bool ScriviRigaPunteggio(qint32 gara, const RichiestaPunteggio& richiesta, ErroriPasso& errori, int* righe,
                         const QString& tabella)
{
    // Only a typed score writes its thousandths: ZeroConfermato, Assente and Riaperto all store 0,
    // and only the state from StatoAssenzaDi tells them apart (for example Assente gives 0 with
    // "X").
    const qint64 valore = richiesta.tipo == TipoSalvataggio::Punteggio ? richiesta.millesimi : 0;
    ParametriSql p = parametriRiga(gara, richiesta.specialita, richiesta.tessera);
    p.nominati.insert(QStringLiteral("pun"), RealeDaMillesimi(valore));
    p.nominati.insert(QStringLiteral("ass"), StatoAssenzaDi(richiesta.tipo));
    // tabella is spliced into the SQL text as given, not bound. When righe is passed, it receives
    // the number of changed rows, and SalvaPunteggio reads 0 as "no row with this key".
    return EseguiPasso(QStringLiteral("UPDATE ") + tabella
                           + QStringLiteral(" SET WpnPunteggio = :pun, WpnAssente = :ass") + kRiga,
                       p, errori, righe);
}

bool SegnaAltreSpecialita(qint32 gara, const RichiestaPunteggio& richiesta, ErroriPasso& errori)
{
    // The row's own specialty is excluded by WpnSpeCod <> :spe because ScriviRigaPunteggio has
    // already written it; a score save or a confirmed zero touches nothing else and succeeds at
    // once.
    QString sql;
    if (richiesta.tipo == TipoSalvataggio::Assente)
        sql = QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = 0, WpnAssente = 'X'"
                             " WHERE WpnGara = :gara AND WpnTessera = :tes AND WpnSpeCod <> :spe");
    else if (richiesta.tipo == TipoSalvataggio::Riaperto)
        // Presence reopens only what the absence closed: scores entered elsewhere stay.
        sql = QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = 0, WpnAssente = ' '"
                             " WHERE WpnGara = :gara AND WpnTessera = :tes AND WpnSpeCod <> :spe"
                             " AND WpnAssente = 'X'");
    else
        return true;
    return EseguiPasso(sql, parametriRiga(gara, richiesta.specialita, richiesta.tessera), errori);
}

bool RegistraStoriaPunteggio(qint32 gara, const QString& specialita, const QString& tessera, double ora,
                             ErroriPasso& errori)
{
    // The update runs first in the same transaction, so the SELECT copies the row as it now
    // stands; WpnTime gets the caller's day serial, and ORDER BY rowid keeps table order if the
    // key matches more than one row.
    ParametriSql p = parametriRiga(gara, specialita, tessera);
    p.nominati.insert(QStringLiteral("ora"), ora);
    return EseguiPasso(QStringLiteral("INSERT INTO wPunteggiStory (") + kCampi + QStringLiteral(", WpnTime) SELECT ")
                           + kCampi + QStringLiteral(", :ora FROM wPunteggi") + kRiga
                           + QStringLiteral(" ORDER BY rowid"),
                       p, errori);
}

QList<SlotPunti> SlotAtleta(qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori)
{
    // With categoria empty, every row of the card in the competition is read, whatever its
    // category.
    QString sql = QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi"
                                 " WHERE WpnGara = :gara AND WpnTessera = :tes");
    QVariantMap p{{QStringLiteral("gara"), gara}, {QStringLiteral("tes"), tessera}};
    if (!categoria.isEmpty()) {
        sql += QStringLiteral(" AND WpnCatCod = :cat");
        p.insert(QStringLiteral("cat"), categoria);
    }
    // The SQL order is best score first, then code; OrdinaSlot below still decides the final order
    // of the list.
    sql += QStringLiteral(" ORDER BY WpnPunteggio DESC, WpnSpeCod");
    QList<SlotPunti> slot;
    for (const QVariantList& r : RighePasso(sql, ParametriSql(p), errori)) {
        // The closed flag follows PunteggioChiuso: 0 with "X" or "0" is closed, and 0 with a blank
        // state is still open.
        const qint64 m = millesimi(r.value(1));
        slot << SlotPunti{testo(r.value(0)), m, PunteggioChiuso(m, testo(r.value(2)))};
    }
    OrdinaSlot(slot);
    return slot;
}

bool CalcolaRigaPunti(qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori)
{
    // The same three values key the delete, the name lookup and the slot read, so the rebuilt row
    // replaces exactly the one it removes.
    const QVariantMap chiave{{QStringLiteral("gara"), gara},
                             {QStringLiteral("tes"), tessera},
                             {QStringLiteral("cat"), categoria}};
    // Delete, then insert: within the caller's transaction the row is replaced whole, and a
    // failure leaves the delete to the caller's rollback.
    if (!EseguiPasso(QStringLiteral("DELETE FROM wPuntiSing WHERE WptGara = :gara AND WptTessera = :tes"
                                    " AND WptCatCod = :cat"),
                     ParametriSql(chiave), errori))
        return false;
    // The name comes from the first row in table order; with no row the name is empty.
    const QList<QVariantList> nomi = RighePasso(
        QStringLiteral("SELECT WpnNominativo FROM wPunteggi WHERE WpnGara = :gara AND WpnTessera = :tes"
                       " AND WpnCatCod = :cat ORDER BY rowid LIMIT 1"),
        ParametriSql(chiave), errori);
    const QList<SlotPunti> slot = SlotAtleta(gara, tessera, categoria, errori);
    // An error in either read stops before the insert.
    if (!errori.vuoto())
        return false;
    QString campi = QStringLiteral("WptGara, WptNominativo, WptCatCod, WptTessera");
    QString valori = QStringLiteral(":gara, :nome, :cat, :tes");
    QVariantMap p = chiave;
    p.insert(QStringLiteral("nome"), nomi.isEmpty() ? QString() : testo(nomi.first().value(0)).trimmed());
    // CampiSlot gives the column names in the same slot order as the :c, :p and :k values added
    // below, so both lists stay aligned.
    campi += CampiSlot(MaxSlotPunti);
    for (int i = 1; i <= MaxSlotPunti; ++i) {
        // Slots past the athlete's rows are filled with a default SlotPunti. For example, two rows
        // fill slots 1 and 2, and every later slot up to MaxSlotPunti is default.
        const SlotPunti s = i <= slot.size() ? slot[i - 1] : SlotPunti{};
        const QString n = QString::number(i);
        // Each %1 in the pattern takes n, so slot 3 adds ", :c3, :p3, :k3".
        valori += QStringLiteral(", :c%1, :p%1, :k%1").arg(n);
        p.insert(QStringLiteral("c") + n, s.codice);
        p.insert(QStringLiteral("p") + n, RealeDaMillesimi(s.millesimi));
        // The close flag is stored as 1 or 0; LeggiRigheTotali reads back only 1 as closed.
        p.insert(QStringLiteral("k") + n, s.chiuso ? 1 : 0);
    }
    return EseguiPasso(QStringLiteral("INSERT INTO wPuntiSing (") + campi + QStringLiteral(") VALUES (") + valori
                           + QLatin1Char(')'),
                       ParametriSql(p), errori);
}

bool CopiaBloccoPunteggi(qint32 gara, const QString& suffisso, ErroriPasso& errori)
{
    // The season table of the programme; an empty name ends the copy with false.
    const QString tabella = TabellaStagione(QStringLiteral("Punteggi_"), suffisso, errori);
    if (tabella.isEmpty())
        return false;
    const ParametriSql g(QVariantMap{{QStringLiteral("gara"), gara}});
    // An absent set is never copied over stored scores.
    const QVariant lavoro = ValorePasso(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = :gara"), g, errori);
    const QVariant salvati = ValorePasso(QStringLiteral("SELECT count(*) FROM ") + tabella + QStringLiteral(" WHERE WpnGara = :gara"),
                                         g, errori);
    if (!errori.vuoto())
        return false;
    // For example, 0 work rows against 40 stored refuses the copy with an error; 0 against 0 goes
    // on, and the delete and insert change nothing.
    if (lavoro.toLongLong() == 0 && salvati.toLongLong() > 0) {
        errori.aggiungi(ErroreDb{ErroreInatteso,
                                 QStringLiteral("La tabella di lavoro non ha righe per la gara %1: i punteggi salvati"
                                                " non sono stati sostituiti.")
                                     .arg(gara)});
        return false;
    }
    // The && skips the insert when the delete fails; the delete alone is then undone by the
    // caller's rollback.
    return EseguiPasso(QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE WpnGara = :gara"), g, errori)
        && EseguiPasso(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" (") + kCampi
                           + QStringLiteral(") SELECT ") + kCampi
                           + QStringLiteral(" FROM wPunteggi WHERE WpnGara = :gara ORDER BY rowid"),
                       g, errori);
}

// Each exit before the scope closes returns an EsitoSalvataggio with riuscito false and no name or
// category.
EsitoSalvataggio SalvaPunteggio(const RichiestaPunteggio& richiesta, const PianoSalvataggio& piano)
{
    EsitoSalvataggio esito;
    if (!tabellaPronta())
        return esito;
    // The active competition is read once, so every step of this save works on the same gara.
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    ErroriPasso errori;
    {
        // The scope closes the transaction before SegnaClassificheDaRigenerare runs, so the flags
        // are raised only after the commit.
        Transazione t;
        if (!t.Attiva()) {
            errori.errori = ErroriAdo();
            errori.mostra();
            return esito;
        }
        if (!tabellaIntatta(t))
            return esito;
        int righe = 0;
        // A write that fails falls through with its errors to the common rollback below. A write
        // that succeeds but changes 0 rows means no row matched the key, so it is rolled back here
        // with its own message.
        if (ScriviRigaPunteggio(gara, richiesta, errori, &righe) && righe == 0) {
            t.Annulla();
            MsgBox(QStringLiteral("Nessuna riga della specialita' %1 per la tessera %2:").arg(richiesta.specialita,
                                                                                               richiesta.tessera)
                       + QLatin1Char('\n') + QStringLiteral("il punteggio non e' stato salvato."),
                   Pulsanti::Ok, Icona::Esclamazione);
            return esito;
        }
        QList<QVariantList> riga;
        // The other specialties are marked only when tuttaLaGara is set; the name and category are
        // then read back from the saved row, and the category is the one the totals step receives.
        if (errori.vuoto() && (!richiesta.tuttaLaGara || SegnaAltreSpecialita(gara, richiesta, errori)))
            riga = RighePasso(QStringLiteral("SELECT WpnNominativo, WpnCatCod FROM wPunteggi") + kRiga
                                  + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                              parametriRiga(gara, richiesta.specialita, richiesta.tessera), errori);
        if (errori.vuoto() && !riga.isEmpty()) {
            esito.nominativo = testo(riga.first().value(0));
            esito.categoria = testo(riga.first().value(1));
            // The log row takes the current time as a day serial. The totals step runs only when
            // the plan has one, so senzaTotali skips it.
            bool ok = RegistraStoriaPunteggio(gara, richiesta.specialita, richiesta.tessera, SerialeDaData(Adesso()),
                                              errori)
                && (!piano.totali || piano.totali(gara, richiesta.tessera, esito.categoria, errori));
            // Once ok is false, the && skips every later step.
            for (const PassoAggiuntivo& passo : piano.passi)
                ok = ok && passo(gara, errori);
            // A step that fails without saying why still fails the save.
            if (!ok && errori.vuoto())
                errori.aggiungi(ErroreDb{0, QStringLiteral("Il punteggio non e' stato salvato."), 0});
            // The block copy runs only after every step succeeded, and the commit only after the
            // copy; a failed commit takes the ADO errors, so the rollback below follows.
            if (ok && CopiaBloccoPunteggi(gara, SuffissoProgrammaStagione(), errori) && !t.Conferma())
                errori.errori = ErroriAdo();
        }
        // One rollback and one display for any failure, wherever it happened, and a default
        // result, so the caller keeps its entry.
        if (!errori.vuoto()) {
            t.Annulla();
            errori.mostra();
            return EsitoSalvataggio{};
        }
    }
    SegnaClassificheDaRigenerare();
    esito.riuscito = true;
    return esito;
}

bool CopiaPunteggi()
{
    // Same guards as SalvaPunteggio. When tabellaIntatta refuses, it has already rolled back and
    // informed the user, so the function only returns.
    if (!tabellaPronta())
        return false;
    ErroriPasso errori;
    {
        Transazione t;
        if (!t.Attiva())
            errori.errori = ErroriAdo();
        else if (!tabellaIntatta(t))
            return false;
        else if (CopiaBloccoPunteggi(Proc().GaraAttiva.BasCodice, SuffissoProgrammaStagione(), errori) && !t.Conferma())
            errori.errori = ErroriAdo();
        if (!errori.vuoto()) {
            t.Annulla();
            errori.mostra();
            return false;
        }
    }
    SegnaClassificheDaRigenerare();
    return true;
}

QList<RigaTotali> LeggiRigheTotali(qint32 gara, const QString& categoria, int numeroSlot, ErroriPasso& errori,
                                   const QString& tessera)
{
    QList<RigaTotali> righe;
    // Clamped to 0..MaxSlotPunti: for example, -1 reads only the three fixed columns, and a value
    // above the maximum reads MaxSlotPunti slots.
    const int n = qBound(0, numeroSlot, MaxSlotPunti);
    QString sql = QStringLiteral("SELECT WptNominativo, WptCatCod, WptTessera") + CampiSlot(n)
        + QStringLiteral(" FROM wPuntiSing WHERE WptGara = :gara AND WptCatCod = :cat");
    QVariantMap p{{QStringLiteral("gara"), gara}, {QStringLiteral("cat"), categoria}};
    if (!tessera.isEmpty()) {
        sql += QStringLiteral(" AND WptTessera = :tes");
        p.insert(QStringLiteral("tes"), tessera);
    }
    const QList<QVariantList> dati =
        RighePasso(sql + QStringLiteral(" ORDER BY WptNominativo, WptTessera"), ParametriSql(p), errori);
    for (const QVariantList& d : dati) {
        RigaTotali r{testo(d.value(0)), testo(d.value(1)), testo(d.value(2)), {}};
        // Slot i's three columns start at 3 + 3*i: slot 0 at 3, 4 and 5, slot 1 at 6, 7 and 8. A
        // slot is closed only when its flag reads 1.
        for (int i = 0; i < n; ++i)
            r.slot << SlotPunti{testo(d.value(3 + 3 * i)), millesimi(d.value(4 + 3 * i)),
                                d.value(5 + 3 * i).toInt() == 1};
        righe << r;
    }
    return righe;
}

DomandeAssenza DomandeAssenzaDi(const QString& stato, bool haPunteggio, const QString& nome)
{
    // Only "X" leads to presence and Riaperto; any other state, blank or "0", leads to the absence
    // questions.
    if (stato == QStringLiteral("X"))
        return {QStringLiteral("Confermi la PRESENZA dell'atleta\n") + nome,
                QStringLiteral("Confermi la PRESENZA per tutta la Gara"), TipoSalvataggio::Riaperto};
    // The + binds tighter than ?:, so the name follows only the question for an athlete with no
    // score.
    return {haPunteggio ? QStringLiteral("Atleta con gia' il punteggio\nConfermi la sua assenza azzerando il punteggio")
                        : QStringLiteral("Confermi l'ASSENZA dell'atleta\n") + nome,
            QStringLiteral("Confermi l'ASSENZA per tutta la Gara"), TipoSalvataggio::Assente};
}

QString CampiSlot(int n)
{
    // n of 0 or less gives an empty string. n = 2 gives ", WptSpeCod1, WptPunti1, WptClose1,
    // WptSpeCod2, WptPunti2, WptClose2".
    QString campi;
    for (int i = 1; i <= n; ++i)
        campi += QStringLiteral(", WptSpeCod%1, WptPunti%1, WptClose%1").arg(i);
    return campi;
}

bool TuttiInseriti(const Recordset& elenco)
{
    const int punteggio = elenco.IndiceCampo(QStringLiteral("WpnPunteggio"));
    const int assente = elenco.IndiceCampo(QStringLiteral("WpnAssente"));
    // Without either column no row can be judged, so only an empty list counts as done.
    if (punteggio < 0 || assente < 0)
        return elenco.Righe().isEmpty();
    for (const QVariantList& r : elenco.Righe()) {
        const qint64 m = millesimi(r.value(punteggio));
        // A row is open when its score is 0 and its state is blank after trimming; the first open
        // row ends the scan with false.
        if (m == 0 && testo(r.value(assente)).trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace brelta
