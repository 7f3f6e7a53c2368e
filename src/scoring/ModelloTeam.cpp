/*
 * Holds the state and queries of the team score screen. Carica resets the sort, search and
 * counters, then loads the buttons, the wPunteggi field names and the athlete count. QueryLista
 * and QueryFatti build their SQL through the shared filtri helper, binding one value per
 * placeholder. AggiornaElenco runs the done count and then the list on the caller's
 * EsecutoreQuery, stopping at the first failure. It records that failure in letturaFallita_, which
 * ContaAtleti checks. CambioNome and the entry-box handlers set the search flags that
 * AggiornaElenco reads.
 */
#include "scoring/ModelloTeam.h"
#include "competitions/FiltriTesto.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"
#include "scoring/SalvataggioPunteggi.h"

#include <QSqlRecord>

namespace brelta {

namespace {

// Appends the clause and its bound value together, so placeholders and values stay in the same
// order.
void aggiungi(QueryElenco& q, const QString& sql, const QVariant& valore)
{
    q.sql += sql;
    q.valori << valore;
}

// A blank or all-space selection counts as no choice.
bool scelta(const QString& s) { return !s.trimmed().isEmpty(); }

} // namespace

// ---- Load ----

bool StatoPunteggiTeam::Carica(QString* errore)
{
    ColonnaOrdine = ColonneTeam::Nominativo;
    DirezioneOrdine = 1;
    // With the previous direction at 0 the first header click never matches in Ordina, because a
    // click's direction is always 1 or 2.
    ColonnaOrdinePrecedente = 0;
    DirezioneOrdinePrecedente = 0;
    CasellaAttiva = 0;
    RicercaDigitata = false;
    RicercaDaLettera = false;
    TestoRicerca.clear();
    RigheElenco = 0;
    CategoriaPrimaRiga.clear();
    SpecialitaPrimaRiga.clear();
    CsvDaSalvare = false;
    letturaFallita_ = false;   // a failure of an earlier opening holds back no count of this one
    // The buttons load first; their result is returned only at the end, and the rest of the load
    // runs even when it is false.
    const bool caricati = CaricaPulsanti(errore);
    // Every category button starts enabled on this screen.
    for (PulsanteCategoria& c : Categorie)
        c.stato = StatoCategoria::Abilitata;
    SenzaParallele = false;   // until a category is chosen
    CaricaCampi();
    // It runs after letturaFallita_ is cleared above, so this count always reads.
    ContaAtleti();
    AggiornaConteggi();
    return caricati;
}

void StatoPunteggiTeam::CaricaCampi()
{
    NomiCampi.clear();
    // The fields come in table order; ColonnaOrdine indexes this list.
    const QSqlRecord r = ConnessioneCondivisa().record(QStringLiteral("wPunteggi"));
    for (int i = 0; i < r.count(); ++i)
        NomiCampi << r.fieldName(i);
}

void StatoPunteggiTeam::ContaAtleti()
{
    if (letturaFallita_)
        return;
    ErroriPasso e;
    const QVariant n = ValorePasso(QStringLiteral("SELECT count(DISTINCT WpnTessera) FROM wPunteggi WHERE WpnGara = ?"),
                                   ParametriSql(QVariantList{Proc().GaraAttiva.BasCodice}), e);
    // On a read error NumeroAtleti keeps its previous value.
    if (e.vuoto())
        NumeroAtleti = n.toInt();
}

// ---- Buttons ----

std::optional<QStringList> StatoPunteggiTeam::ScegliCategoria(int i)
{
    // The entry is cleared even when the button turns out disabled.
    PulisciInserimento();
    if (!PremiCategoria(i))
        return std::nullopt;
    AggiornaConteggi();
    return CaricaSocieta();
}

bool StatoPunteggiTeam::ScegliSpecialita(int i)
{
    // Unlike a category click, a disabled specialty leaves the entry as it is.
    if (!PremiSpecialita(i))
        return false;
    PulisciInserimento();
    return true;
}

void StatoPunteggiTeam::Blocca()
{
    for (PulsanteCategoria& c : Categorie)
        c.stato = StatoCategoria::Disabilitata;
}

// ---- Clubs ----

QStringList StatoPunteggiTeam::CaricaSocieta()
{
    Societa.clear();
    // The "((" opened here is closed by the ")" before ORDER BY; with category "A": "WHERE
    // ((WpnGara = ?) AND (WpnCategoria = ?)) ORDER BY WpnSocieta".
    QueryElenco q{QStringLiteral("SELECT DISTINCT WpnSocieta FROM wPunteggi WHERE ((WpnGara = ?)"),
                  {Proc().GaraAttiva.BasCodice}};
    if (scelta(CategoriaScelta))
        aggiungi(q, QStringLiteral(" AND (WpnCategoria = ?)"), CategoriaScelta);
    q.sql += QStringLiteral(") ORDER BY WpnSocieta");
    ErroriPasso e;
    QStringList voci{QStringLiteral(" ")};
    for (const QVariantList& r : RighePasso(q.sql, ParametriSql(q.valori), e))
        if (!r.value(0).isNull())
            voci << r.value(0).toString();
    // Errors are shown, and the list is returned anyway with at least its blank item.
    e.mostra();
    return voci;
}

int StatoPunteggiTeam::IndiceSocieta(const QStringList& voci, const QString& testo)
{
    return int(voci.indexOf(testo));
}

// ---- List ----

namespace {

// The category, specialty and club clauses, and the name's between them when asked.
void filtri(const StatoPunteggiTeam& s, QueryElenco& q, bool conNome)
{
    // The clause order is category, specialty, name, club; each value is bound in the same order.
    if (scelta(s.CategoriaScelta))
        aggiungi(q, QStringLiteral(" AND (WpnCategoria = ?)"), s.CategoriaScelta);
    if (scelta(s.SpecialitaScelta))
        aggiungi(q, QStringLiteral(" AND (WpnSpecialita = ?)"), s.SpecialitaScelta);
    if (conNome && !s.TestoRicerca.isEmpty()) {
        // The name as typed, blanks included.
        aggiungi(q, QStringLiteral(" AND (WpnNominativo LIKE ?") + QString::fromLatin1(EscapeLike) + QLatin1Char(')'),
                 s.F11 ? ModelloContiene(s.TestoRicerca, SpaziRicerca::Tenuti)
                       : ModelloIniziaCon(s.TestoRicerca, SpaziRicerca::Tenuti));
        // Looking for the next athlete: only the rows without a score, unless F12 says otherwise.
        if (!s.F12)
            q.sql += QStringLiteral(" AND (WpnPunteggio=0)");
    }
    // The club clause is added whatever conNome is.
    if (scelta(s.Societa))
        aggiungi(q, QStringLiteral(" AND (WpnSocieta = ?)"), s.Societa);
}

} // namespace

std::optional<QueryElenco> StatoPunteggiTeam::QueryLista() const
{
    // The sort field is a name read from the table: letters, digits and "_" only.
    const QString campo = NomiCampi.value(ColonnaOrdine);
    // The field name goes into the SQL text itself rather than as a bound value, so it must pass
    // this check first.
    if (!NomeTabellaValido(campo))
        return std::nullopt;
    QueryElenco q{QStringLiteral("SELECT * FROM wPunteggi WHERE ((WpnGara = ?)"), {Proc().GaraAttiva.BasCodice}};
    filtri(*this, q, true);
    // DirezioneOrdine 1 is ascending; any other value is descending.
    const QString verso = DirezioneOrdine == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    q.sql += QStringLiteral(") ORDER BY ") + campo + verso;
    // Equal scores: the youngest first (latest birth date) in "G" categories, the oldest
    // otherwise; the category is the one chosen last, even when deselected since.
    const bool giovani = IndiceCategoria > 0 && IndiceCategoria <= NumeroCategorie()
        && Categorie[IndiceCategoria - 1].giovaneVecchio == QStringLiteral("G");
    const QString data = QStringLiteral(", WpnData") + (giovani ? QStringLiteral(" DESC") : QString());
    // Tie keys by sort field: team then club, club then team, score then absent with the same
    // direction and the date. Example: WpnPunteggio DESC in a "G" category gives "ORDER BY
    // WpnPunteggio DESC, WpnAssente DESC, WpnData DESC, rowid".
    if (campo.compare(QStringLiteral("WpnTeam"), Qt::CaseInsensitive) == 0)
        q.sql += QStringLiteral(", WpnSocieta");
    else if (campo.compare(QStringLiteral("WpnSocieta"), Qt::CaseInsensitive) == 0)
        q.sql += QStringLiteral(", WpnTeam");
    else if (campo.compare(QStringLiteral("WpnPunteggio"), Qt::CaseInsensitive) == 0)
        q.sql += QStringLiteral(", WpnAssente") + verso + data;
    else if (campo.compare(QStringLiteral("WpnAssente"), Qt::CaseInsensitive) == 0)
        q.sql += QStringLiteral(", WpnPunteggio") + verso + data;
    // rowid last fixes the order of rows equal on every other key.
    q.sql += QStringLiteral(", rowid");
    return q;
}

QueryElenco StatoPunteggiTeam::QueryFatti() const
{
    QueryElenco q{QStringLiteral("SELECT count(*) FROM wPunteggi WHERE ((WpnGara = ?)"), {Proc().GaraAttiva.BasCodice}};
    // Without the name filter the F12 "WpnPunteggio=0" clause is never added here either.
    filtri(*this, q, false);
    // A row counts as done with a score above 0 or an absence mark above a blank; the final ")"
    // closes the WHERE group.
    q.sql += QStringLiteral(" AND (WpnPunteggio > 0 OR WpnAssente > ' '))");
    return q;
}

bool StatoPunteggiTeam::Ordina(int colonna, int pulsante)
{
    // A column outside the field list is ignored.
    if (colonna < 0 || colonna >= NomiCampi.size())
        return false;
    // Left button (1) is ascending, any other button descending (2).
    const int direzione = pulsante == 1 ? 1 : 2;
    if (colonna == ColonnaOrdinePrecedente && direzione == DirezioneOrdinePrecedente)
        return false;
    // Current and previous are set together, so repeating the same click is ignored next time.
    ColonnaOrdine = ColonnaOrdinePrecedente = colonna;
    DirezioneOrdine = DirezioneOrdinePrecedente = direzione;
    return true;
}

EsitoElenco StatoPunteggiTeam::AggiornaElenco(EsecutoreQuery& elenco)
{
    EsitoElenco r;
    r.etichettaCategoria = scelta(CategoriaScelta) ? CategoriaScelta : QStringLiteral("TUTTE");
    PercorsoImmagine.clear();
    if (scelta(SpecialitaScelta)) {
        r.etichettaSpecialita = SpecialitaScelta;
        r.trattino = QStringLiteral("-");
        // The path is the image folder with a trailing separator, then the specialty, then
        // "Rv.gif" or "Tr.gif"; specialty "S1" not reversed gives "S1Tr.gif". PercorsoImmagine
        // keeps the path even when the file is missing.
        PercorsoImmagine = ImpostaSeparatoreFinale(Proc().CartellaImmagini, true) + SpecialitaScelta
            + (ImmagineRovesciata ? QStringLiteral("Rv.gif") : QStringLiteral("Tr.gif"));
        if (EsisteFile(PercorsoImmagine, 0, true))
            r.percorsoImmagine = PercorsoImmagine;
    }
    // The category or specialty column is shown only when that filter is not set.
    r.colonnaCategoria = !scelta(CategoriaScelta);
    r.colonnaSpecialita = !scelta(SpecialitaScelta);

    const std::optional<QueryElenco> lista = QueryLista();
    // It is filled before any query with the previous row count, so every early return still
    // carries a total.
    r.totale = QStringLiteral("%1/%2").arg(RigheElenco).arg(NumeroAtleti);
    if (!lista)
        return r;   // no field list: no query, the list stays hidden
    r.eseguito = true;

    // The done count follows every filter but the name. A database that cannot be read now
    // is told once: the list is then not read (it would wait for the same lock again), and
    // the list's rows and counts stay as they were.
    ErroriPasso e;
    const QueryElenco fatti = QueryFatti();
    const QVariant n = ValorePasso(fatti.sql, ParametriSql(fatti.valori), e);
    // ContaAtleti reads this flag to skip its own read after a failure.
    letturaFallita_ = !e.vuoto();
    if (letturaFallita_) {
        e.mostra();
        r.letturaFallita = true;
        return r;
    }
    r.fatti = n.toInt();

    elenco.setConnectionString(Proc().StringaConnessione);
    elenco.setRecordSource(lista->sql, ParametriSql(lista->valori));
    if (!elenco.Refresh()) {
        // A failed list read leaves RigheElenco and the first-row codes as they were.
        letturaFallita_ = r.letturaFallita = true;
        if (!elenco.Errori().isEmpty())
            MostraErroreDb(elenco.Errori().first());
        return r;
    }
    const Recordset& rs = elenco.Recordset();
    RigheElenco = rs.RecordCount();
    if (RigheElenco > 0) {
        // The first row's category and specialty codes are kept for the screen.
        CategoriaPrimaRiga = rs.Righe().first().value(rs.IndiceCampo(QStringLiteral("WpnCatCod"))).toString();
        SpecialitaPrimaRiga = rs.Righe().first().value(rs.IndiceCampo(QStringLiteral("WpnSpeCod"))).toString();
    }
    r.totale = QStringLiteral("%1/%2").arg(RigheElenco).arg(NumeroAtleti);
    if (RigheElenco == 0)
        return r;   // the list stays hidden, the entry boxes as they are

    r.elencoVisibile = true;
    // An entry is allowed only with both a category and a specialty chosen.
    SelezioneCompleta = InserimentoConsentito = scelta(CategoriaScelta) && scelta(SpecialitaScelta);
    r.colore = SelezioneCompleta ? ColoreSfondoFinestra : ColoreElencoSenzaSelezione;
    // The all-done check is skipped during a typed search. When every row is done, F12 is ticked
    // so that scored rows still appear.
    if (!RicercaDigitata && TuttiInseriti(rs)) {
        r.spuntaF12 = true;
        F12 = true;
        r.colore = ColoreElencoTuttiFatti;
    }
    r.nomeVisibile = SelezioneCompleta;
    // One row found while the name is typed: the search itself fills the entry.
    const bool rigaTrovata = RigheElenco == 1 && CasellaAttiva == 1;
    r.nascondiPunteggio = !rigaTrovata;
    r.fuocoAlNome = !rigaTrovata && r.nomeVisibile;
    return r;
}

EsitoRicerca StatoPunteggiTeam::CambioNome(const QString& testo, EsecutoreQuery& elenco)
{
    EsitoRicerca r;
    // The flag is set before the refresh, so a typed search never triggers the all-done F12 tick.
    RicercaDigitata = true;
    TestoRicerca = testo;
    r.elenco = AggiornaElenco(elenco);
    // A hidden list or a failed read returns with righe still 0.
    if (!r.elenco.elencoVisibile)
        return r;
    const Recordset& rs = elenco.Recordset();
    r.righe = rs.RecordCount();
    if (r.righe != 1)
        return r;
    r.elenco.colore = ColoreElencoUnaRiga;
    const QVariantList& v = rs.Righe().first();
    const auto campo = [&](const char* nome) { return v.value(rs.IndiceCampo(QString::fromLatin1(nome))); };
    // A null score gives an empty text rather than a formatted zero.
    const qint64 punti = MillesimiDaReale(campo("WpnPunteggio").toDouble());
    r.riga = RigaTrovata{TestoData(campo("WpnData").toDouble()), campo("WpnTessera").toString(),
                         campo("WpnSocieta").toString(),     campo("WpnSpeCod").toString(),
                         campo("WpnTeam").toString(),        campo("WpnNominativo").toString(),
                         campo("WpnPunteggio").isNull() ? QString() : TestoMillesimi(punti, -1)};
    return r;
}

void StatoPunteggiTeam::PulisciInserimento() { TestoRicerca.clear(); }

std::optional<QChar> StatoPunteggiTeam::AvviaRicerca(QChar tasto)
{
    const QChar c = tasto.toUpper();
    // Upper-casing first, so "b" starts a search as "B"; digits and other keys give nullopt.
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        return std::nullopt;
    RicercaDaLettera = true;
    RicercaDigitata = true;
    // A letter search also finds rows that already have a score.
    F12 = true;
    return c;
}

// ---- Entry boxes ----

EsitoFuoco StatoPunteggiTeam::EntraInCasella(int casella)
{
    EventiSospesi = false;
    // Entering a box ends the typed-search state.
    RicercaDigitata = false;
    CasellaAttiva = casella;
    EsitoFuoco r;
    r.aiuto = CoppieAiuto(casella == 1 ? QStringLiteral("Txt1") : QStringLiteral("Txt2"));
    // The caret goes after the first character only in the name box of a letter-started search;
    // otherwise the whole text is selected.
    r.cursoreDopoPrima = casella == 1 && RicercaDaLettera;
    r.selezionaTutto = !r.cursoreDopoPrima;
    return r;
}

bool StatoPunteggiTeam::SpostaCursoreSuCasella(int casella, int cursoreY, int bordoElencoY)
{
    return !(casella == 1 && cursoreY < bordoElencoY);
}

bool StatoPunteggiTeam::EsceDaCasella(int casella)
{
    // Either box clears the active box and both search flags; only leaving the score box also
    // clears the name.
    CasellaAttiva = 0;
    RicercaDaLettera = false;
    RicercaDigitata = false;
    if (casella != 2)
        return false;
    PulisciInserimento();
    return true;
}

ControlloInvio StatoPunteggiTeam::ControllaInvio(const QString& testo)
{
    ControlloInvio r;
    r.testo = testo;
    const std::optional<qint64> letto = LeggiCasellaPunteggio(testo);
    // Text that does not read as a score is refused before any question.
    if (!letto) {
        r.valido = false;
        return r;
    }
    // The box is rewritten "#0.00" and what it then shows is what is checked and stored; a
    // blank box does not read as a number and keeps its text, so after the zero it gets the
    // step question too.
    const bool vuota = testo.trimmed().isEmpty();
    if (!vuota) {
        r.testo = TestoMillesimi(*letto, 2);
        // The value is re-read from the rewritten text, so what is stored is what the box shows.
        r.millesimi = MillesimiDa(r.testo).value_or(0);
    }
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    // Step questions are held back for after the rewrite; the others keep their order.
    for (const DomandaPunteggio& d : DomandeConferma(r.millesimi, pr.ProPunteggioMin, pr.ProPunteggioMax, true)) {
        if (d.tipo == TipoDomanda::Anomalo)
            r.anomalo = d;
        else
            r.domande << d;
    }
    // A blank box stays at 0 thousandths and always gets the step question.
    if (vuota)
        r.anomalo = DomandaPunteggio{TipoDomanda::Anomalo, QStringLiteral("Confermi il punteggio anomalo"),
                                     QStringLiteral("PUNTEGGIO ANOMALO")};
    r.tipo = TipoDopoDomande(r.millesimi);
    return r;
}

RisultatoTasto StatoPunteggiTeam::TastoPunteggio(const CasellaTesto& casella, QChar tasto)
{
    return TastoCasellaPunteggio(casella, tasto, TipoCasella::Punteggio);
}

std::optional<QString> StatoPunteggiTeam::VirgolaDopoCambio(const QString& testo) const
{
    if (!Virgola)
        return std::nullopt;
    // The automatic comma works from the programme's minimum score, and only while chkVirgola is
    // ticked.
    return VirgolaAutomatica(testo, Proc().ParametriProgramma.ProPunteggioMin);
}

// ---- Counts ----

void StatoPunteggiTeam::AggiornaConteggi()
{
    // The counts depend on the number of specialties, the programme's number of trials and
    // SenzaParallele, which Carica sets to false.
    const Conteggi c = brelta::AggiornaConteggi(NumeroSpecialita(), Proc().ParametriProgramma.ProGenNumProve, SenzaParallele);
    NumeroAttesi = c.NumeroAttesi;
    NumeroMigliori = c.NumeroMigliori;
    SogliaMancanti = c.SogliaMancanti;
}

} // namespace brelta
