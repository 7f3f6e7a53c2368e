/*
 * Holds the state and queries of the scores screen, with no widget. SelezionePunteggi keeps the
 * category and specialty buttons, their states and the current codes. StatoPunteggiGara reads
 * those to build the list, the done counts, the totals grid, the athlete strip and the history
 * queries. Carica resets the sort and search, reads the field names, loads the buttons and counts
 * athletes, and must run before the rest. A button press changes the indexes and codes that
 * QueryLista and QueryFatti filter by; a category without parallels turns off the specialty coded
 * "P". OrologioGara keeps the start and end times in the ini file, DecisioneBackup handles the
 * copy, CSV and restore questions, and CoppieAiuto and DisposizioneAiuto fill the help bar.
 */
#include "scoring/SchermoPunteggi.h"
#include "competitions/FiltriTesto.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"
#include "foundations/PassiSql.h"
#include "scoring/Punteggio.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

#include <QSqlRecord>
#include <cmath>

namespace brelta {

namespace {

// The fields of the score row in table order: the list's columns.
const QStringList& campiRiga()
{
    // A column's index is its position here: ColonnaOrdine indexes this list, with 3 for
    // WpnNominativo, 4 for WpnPunteggio and 5 for WpnAssente.
    static const QStringList c = {
        QStringLiteral("WpnGara"),     QStringLiteral("WpnCategoria"), QStringLiteral("WpnSpecialita"),
        QStringLiteral("WpnNominativo"), QStringLiteral("WpnPunteggio"), QStringLiteral("WpnAssente"),
        QStringLiteral("WpnData"),     QStringLiteral("WpnTessera"),   QStringLiteral("WpnSocieta"),
        QStringLiteral("WpnCatCod"),   QStringLiteral("WpnSpeCod"),    QStringLiteral("WpnTeam")};
    return c;
}

// NULL becomes an empty QString.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The first character stays as it is and the rest changes case: for example, "Junior" gives
// "JUNIOR" with maiuscolo and "Junior" without.
QString primaLetteraPoi(const QString& s, bool maiuscolo)
{
    if (s.isEmpty())
        return s;
    return s.left(1) + (maiuscolo ? s.mid(1).toUpper() : s.mid(1).toLower());
}

// Hours and minutes only, the form in which the clock writes start and end to the ini file.
QString oraDi(const QDateTime& t) { return t.toString(QStringLiteral("hh:mm")); }

} // namespace

// ---- Buttons ----

QString PulsanteCategoria::didascalia() const
{
    // A disabled category shows lower case after its first letter; an enabled or selected one
    // shows upper case.
    return primaLetteraPoi(descrizione, stato != StatoCategoria::Disabilitata);
}

qint32 PulsanteCategoria::colore() const
{
    // Selezionata leaves the switch and takes the chosen colour below.
    switch (stato) {
    case StatoCategoria::Disabilitata: return ColoreCategoriaDisattiva;
    case StatoCategoria::Abilitata: return ColorePulsanteAttivo;
    case StatoCategoria::Selezionata: break;
    }
    return ColorePulsanteScelto;
}

qint32 PulsanteSpecialita::colore() const
{
    // NonDisponibile leaves the switch and takes the unavailable colour below.
    switch (stato) {
    case StatoSpecialita::Disponibile: return ColorePulsanteAttivo;
    case StatoSpecialita::Selezionata: return ColorePulsanteScelto;
    case StatoSpecialita::NonDisponibile: break;
    }
    return ColoreSpecialitaNonDisponibile;
}

// ---- Load ----

bool StatoPunteggiGara::Carica(QString* errore)
{
    // The default sort is column 3 (WpnNominativo) ascending. The used column and direction are
    // set to 0, and Ordina only ever stores a direction of 1 or 2, so its first call always counts
    // as a change.
    TestoNome.clear();
    ColonnaOrdine = 3;
    VersoOrdine = 1;
    ColonnaOrdineUsata = 0;
    VersoOrdineUsato = 0;
    RigheElenco = 0;
    CsvDaSalvare = false;
    letturaFallita_ = false;   // a failure of an earlier opening holds back no count of this one
    // The fixed list stands in for the field names until the connection reports the wPunteggi
    // record; a record that comes back empty keeps the fixed list.
    NomiCampi = campiRiga();
    const QSqlRecord r = ConnessioneCondivisa().record(QStringLiteral("wPunteggi"));
    if (!r.isEmpty()) {
        NomiCampi.clear();
        for (int i = 0; i < r.count(); ++i)
            NomiCampi << r.fieldName(i);
    }
    // A programme refused for too many buttons stops here, before the athlete count.
    if (!CaricaPulsanti(errore))
        return false;
    ContaAtleti();
    return true;
}

bool SelezionePunteggi::CaricaPulsanti(QString* errore)
{
    // Every list and choice is cleared before reading, so a failed load leaves no earlier
    // selection behind.
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    Specialita.clear();
    Categorie.clear();
    IndiceCategoria = 0;
    IndiceSpecialita = 0;
    Societa.clear();
    CodCategoriaCorrente.clear();
    CodSpecialitaCorrente.clear();

    ErroriPasso e;
    const ParametriSql g(QVariantMap{{QStringLiteral("gara"), gara}});
    // The specialties of the competition's programme, ordered by code; a nonzero Obbligatoria
    // marks a mandatory specialty.
    const auto spe = RighePasso(QStringLiteral(
        "SELECT s.SpeDescrizione, s.SpeColore, s.SpeCodice, u.Obbligatoria FROM BaseGara AS b"
        " INNER JOIN uSpeXProgr AS u ON b.BasProgramma = u.Programma"
        " INNER JOIN Specialita AS s ON u.Specialita = s.SpeCodice"
        " WHERE b.BasCodice = :gara ORDER BY s.SpeCodice"), g, e);
    // When there are too many, nothing is loaded, and the reason goes to *errore if a pointer was
    // given.
    if (spe.size() > MaxSpecialitaSchermo) {
        if (errore)
            *errore = QStringLiteral("Il programma della gara ha %1 specialita': lo schermo dei punteggi"
                                     " ne gestisce al massimo %2.").arg(spe.size()).arg(MaxSpecialitaSchermo);
        return false;
    }
    for (const QVariantList& x : spe)
        Specialita << PulsanteSpecialita{testo(x.value(0)), testo(x.value(2)), x.value(1).toInt(),
                                         x.value(3).toInt() != 0, StatoSpecialita::Disponibile};

    // Categories come from the season's athlete and registration tables. When either name comes
    // back empty, no category is read and the load still succeeds.
    const QString s = SuffissoProgrammaStagione();
    const QString atl = TabellaStagione(QStringLiteral("Atleta_"), s, e);
    const QString reg = TabellaStagione(QStringLiteral("Iscrizioni_"), s, e);
    QList<QVariantList> cat;
    if (!atl.isEmpty() && !reg.isEmpty())
        cat = RighePasso(QStringLiteral("SELECT DISTINCT c.CatDescrizione, c.CatGiovaneVecchio, c.CatCodice,"
                                        " c.CatNoParallele FROM %1 AS a INNER JOIN %2 AS r ON a.AtlCodice = r.GarTessera"
                                        " INNER JOIN Categoria AS c ON a.AtlCategoria = c.CatCodice"
                                        " WHERE r.GarCodice = :gara ORDER BY c.CatDescrizione, c.CatCodice")
                             .arg(atl, reg),
                         g, e);
    if (cat.size() > MaxCategorieSchermo) {
        if (errore)
            *errore = QStringLiteral("La gara ha %1 categorie: lo schermo dei punteggi ne gestisce al massimo %2.")
                          .arg(cat.size()).arg(MaxCategorieSchermo);
        // The specialties are cleared too, so a refused load leaves no half-filled buttons.
        Specialita.clear();
        return false;
    }
    for (const QVariantList& x : cat) {
        PulsanteCategoria c;
        c.descrizione = testo(x.value(0));
        const QString gv = testo(x.value(1)).trimmed();
        // A blank age flag counts as "G", which gives the youngest-first tie order in QueryLista.
        c.giovaneVecchio = gv.isEmpty() ? QStringLiteral("G") : gv;
        c.codice = testo(x.value(2));
        c.senzaParallele = x.value(3).toInt() != 0;
        // The category's rows in wPunteggi; RigheAtteseDa turns them into the rows expected to be
        // done, as used by Barra.
        const int righe = ValorePasso(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = :gara AND WpnCatCod = :cat"),
                                      ParametriSql(QVariantMap{{QStringLiteral("gara"), gara},
                                                               {QStringLiteral("cat"), c.codice}}),
                                      e).toInt();
        c.righeAttese = RigheAtteseDa(righe, NumeroSpecialita(), c.senzaParallele);
        Categorie << c;
    }
    // After a load, SenzaParallele follows the last category in the list, and false when there is
    // none; PremiCategoria sets it again on the next press.
    SenzaParallele = Categorie.isEmpty() ? false : Categorie.last().senzaParallele;
    return true;
}

void StatoPunteggiGara::ContaAtleti()
{
    // While the last ContaFatti read failed, the count is not read again and NumeroAtleti keeps
    // its value.
    if (letturaFallita_)
        return;
    ErroriPasso e;
    NumeroAtleti = ValorePasso(QStringLiteral("SELECT count(DISTINCT WpnTessera) FROM wPunteggi WHERE WpnGara = :gara"),
                               ParametriSql(QVariantMap{{QStringLiteral("gara"), Proc().GaraAttiva.BasCodice}}), e)
                       .toInt();
}

int SelezionePunteggi::IndiceSpecialitaPerNome(const QString& nome) const
{
    // Buttons are matched by description, in button order, through IndicePerNome.
    QStringList didascalie;
    for (const PulsanteSpecialita& s : Specialita)
        didascalie << s.descrizione;
    return IndicePerNome(didascalie, nome);
}

int SelezionePunteggi::IndiceSpecialitaPrincipale(int i) const
{
    // Out of range gives 0; otherwise the specialty's 1-based rank among all of them in
    // description order.
    if (i < 1 || i > NumeroSpecialita())
        return 0;
    const PulsanteSpecialita& s = Specialita[i - 1];
    int prima = 0;
    for (const PulsanteSpecialita& altra : Specialita) {
        const int c = altra.descrizione.compare(s.descrizione, Qt::CaseInsensitive);
        // Descriptions are compared without case, and codes break ties. For example, with "Trave",
        // "Corpo libero" and "Volteggio", Trave has one before it and ranks 2.
        if (c < 0 || (c == 0 && altra.codice.compare(s.codice, Qt::CaseInsensitive) < 0))
            ++prima;
    }
    return prima + 1;
}

int SelezionePunteggi::IndiceCategoriaPerNome(const QString& nome) const
{
    QStringList didascalie;
    for (const PulsanteCategoria& c : Categorie)
        didascalie << c.descrizione;
    return IndicePerNome(didascalie, nome);
}

// ---- Categories ----

void SelezionePunteggi::ImpostaCategorieAttive(const QString& nome)
{
    // Only categories whose description matches nome without case are enabled; an empty name
    // disables every one, and a selected button loses its selected state too.
    for (PulsanteCategoria& c : Categorie)
        c.stato = !nome.isEmpty() && c.descrizione.compare(nome, Qt::CaseInsensitive) == 0 ? StatoCategoria::Abilitata
                                                                                             : StatoCategoria::Disabilitata;
}

bool SelezionePunteggi::PremiCategoria(int i)
{
    // 0 means no category; 1 to N is a button, and a disabled button refuses the press.
    if (i < 0 || i > NumeroCategorie())
        return false;
    if (i > 0 && Categorie[i - 1].stato == StatoCategoria::Disabilitata)
        return false;
    IndiceCategoria = i;
    CodCategoriaCorrente.clear();
    // At most one button is Selezionata: the previous one goes back to Abilitata before the new
    // one is marked.
    for (PulsanteCategoria& c : Categorie)
        if (c.stato == StatoCategoria::Selezionata)
            c.stato = StatoCategoria::Abilitata;
    // With no category chosen, the specialty coded "P" is available again.
    SenzaParallele = false;
    if (i > 0) {
        PulsanteCategoria& c = Categorie[i - 1];
        c.stato = StatoCategoria::Selezionata;
        CategoriaScelta = c.didascalia();
        SenzaParallele = c.senzaParallele;
        CodCategoriaCorrente = c.codice;
    } else {
        CategoriaScelta.clear();
    }
    // The company filter is cleared because the companies offered depend on the category (see
    // SocietaGara); the "P" button then follows the new SenzaParallele.
    Societa.clear();
    AggiornaParallele();
    return true;
}

void SelezionePunteggi::CambiaAbilitazione(int i)
{
    // Toggles between Disabilitata and Abilitata, so a selected button becomes Disabilitata and
    // loses its caption; IndiceCategoria and CodCategoriaCorrente stay as they were.
    if (i < 1 || i > NumeroCategorie())
        return;
    PulsanteCategoria& c = Categorie[i - 1];
    if (c.stato == StatoCategoria::Selezionata)
        CategoriaScelta.clear();
    c.stato = c.stato == StatoCategoria::Disabilitata ? StatoCategoria::Abilitata : StatoCategoria::Disabilitata;
}

bool SelezionePunteggi::BloccaVisibile() const
{
    // True as soon as one category is not disabled.
    for (const PulsanteCategoria& c : Categorie)
        if (c.stato != StatoCategoria::Disabilitata)
            return true;
    return false;
}

QStringList SelezionePunteggi::CategorieAttive() const
{
    // One entry per button in button order, empty for a disabled one, so each position still
    // matches its button.
    QStringList a;
    for (const PulsanteCategoria& c : Categorie)
        a << (c.stato != StatoCategoria::Disabilitata ? c.didascalia() : QString());
    return a;
}

QueryElenco StatoPunteggiGara::FiltroCategorie(QString* etichetta, bool soloFiltro) const
{
    QueryElenco q;
    QStringList nomi;
    for (const QString& n : CategorieAttive())
        if (!n.trimmed().isEmpty())
            nomi << n.trimmed();
    // With no active category, " AND 0" keeps every row out, and the label reads "NESSUNA".
    if (nomi.isEmpty()) {
        if (etichetta)
            *etichetta = QStringLiteral("NESSUNA");
        q.sql = QStringLiteral(" AND 0");   // no category: no row
        return q;
    }
    if (etichetta)
        *etichetta = nomi.join(QLatin1Char('-'));
    QStringList segni;
    for (const QString& n : nomi) {
        // One ? per name, with the values in the same order, so the list can be appended to a
        // query with positional parameters.
        segni << QStringLiteral("?");
        q.valori << n;
    }
    // In SQLite, the unary + keeps the planner from using an index on WpnCategoria, so a query for
    // one card can go by the card's index.
    q.sql = (soloFiltro ? QStringLiteral(" AND +WpnCategoria IN (") : QStringLiteral(" AND WpnCategoria IN ("))
            + segni.join(QStringLiteral(", ")) + QLatin1Char(')');
    return q;
}

// ---- Specialties ----

bool SelezionePunteggi::PremiSpecialita(int i)
{
    // 0 clears the choice; 1 to N is a button, refused when abilitato() is false.
    if (i < 0 || i > NumeroSpecialita())
        return false;
    if (i > 0 && !Specialita[i - 1].abilitato())
        return false;
    IndiceSpecialita = i;
    // At most one button is Selezionata; the previous one returns to Disponibile.
    for (PulsanteSpecialita& s : Specialita)
        if (s.stato == StatoSpecialita::Selezionata)
            s.stato = StatoSpecialita::Disponibile;
    if (i > 0) {
        Specialita[i - 1].stato = StatoSpecialita::Selezionata;
        SpecialitaScelta = Specialita[i - 1].descrizione;
        CodSpecialitaCorrente = Specialita[i - 1].codice;
    } else {
        SpecialitaScelta.clear();
        CodSpecialitaCorrente.clear();
    }
    return true;
}

void SelezionePunteggi::AggiornaParallele()
{
    // Only the button coded "P" (compared without case) is touched; every other specialty is
    // skipped.
    for (int i = 0; i < Specialita.size(); ++i) {
        PulsanteSpecialita& s = Specialita[i];
        if (s.codice.compare(QStringLiteral("P"), Qt::CaseInsensitive) != 0)
            continue;
        // Without parallels, the button becomes unavailable, and if it was chosen, the index and
        // caption are cleared.
        if (SenzaParallele) {
            s.stato = StatoSpecialita::NonDisponibile;
            if (IndiceSpecialita == i + 1) {
                IndiceSpecialita = 0;
                SpecialitaScelta.clear();
            }
        } else if (s.stato == StatoSpecialita::NonDisponibile) {
            s.stato = StatoSpecialita::Disponibile;
        }
    }
}

// ---- List ----

QString StatoPunteggiGara::NomeCampoOrdine() const
{
    // An out-of-range column falls back to WpnNominativo.
    return campiRiga().value(ColonnaOrdine, QStringLiteral("WpnNominativo"));
}

bool StatoPunteggiGara::Ordina(int colonna, int verso)
{
    // Columns outside the list are refused, and the sort is unchanged.
    if (colonna < 0 || colonna >= campiRiga().size())
        return false;
    ColonnaOrdine = colonna;
    // Any direction other than 1 is taken as descending (2).
    VersoOrdine = verso == 1 ? 1 : 2;
    // false means no change since the last sort, so the caller can skip a requery: for example,
    // Ordina(4, 1) twice gives true, then false.
    if (ColonnaOrdine == ColonnaOrdineUsata && VersoOrdine == VersoOrdineUsato)
        return false;
    ColonnaOrdineUsata = ColonnaOrdine;
    VersoOrdineUsato = VersoOrdine;
    return true;
}

namespace {

// SQL text and values are appended together, so the ? marks and their values keep the same order.
void aggiungi(QueryElenco& q, const QueryElenco& parte)
{
    q.sql += parte.sql;
    q.valori += parte.valori;
}

} // namespace

QueryElenco StatoPunteggiGara::QueryLista(const QString& tessera) const
{
    // The bracket opened here closes just before ORDER BY, so every filter added below sits inside
    // the one WHERE group.
    QueryElenco q{QStringLiteral("SELECT * FROM wPunteggi WHERE (WpnGara = ?"), {Proc().GaraAttiva.BasCodice}};
    // One athlete's rows are found by his card's index.
    aggiungi(q, FiltroCategorie(nullptr, !tessera.isEmpty()));
    // The specialty filter applies only while a specialty button is chosen.
    if (!CodSpecialitaCorrente.isEmpty() && IndiceSpecialita > 0)
        aggiungi(q, {QStringLiteral(" AND WpnSpeCod = ?"), {CodSpecialitaCorrente}});
    if (!TestoNome.isEmpty()) {
        // The text as typed, blanks included.
        aggiungi(q, {QStringLiteral(" AND WpnNominativo LIKE ?") + QLatin1String(EscapeLike),
                     {F11 ? ModelloContiene(TestoNome, SpaziRicerca::Tenuti) : ModelloIniziaCon(TestoNome, SpaziRicerca::Tenuti)}});
        // With F12 unchecked, a name search shows only rows still at score 0.
        if (!F12)
            q.sql += QStringLiteral(" AND WpnPunteggio = 0");
    }
    // The company filter applies only when Societa is not blank.
    if (!Societa.trimmed().isEmpty())
        aggiungi(q, {QStringLiteral(" AND WpnSocieta = ?"), {Societa}});
    if (!tessera.isEmpty())
        aggiungi(q, {QStringLiteral(" AND WpnTessera = ?"), {tessera}});
    const QString verso = VersoOrdine == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    q.sql += QStringLiteral(") ORDER BY ") + NomeCampoOrdine() + verso;
    // For score and state columns, the other of the two and then WpnData break ties. With no
    // category chosen, giovani is false and the date sorts ascending.
    if (ColonnaOrdine == 4 || ColonnaOrdine == 5) {
        // Equal scores: the youngest first in "G" categories, the oldest first otherwise.
        const bool giovani = IndiceCategoria > 0 && Categorie.value(IndiceCategoria - 1).giovaneVecchio == QStringLiteral("G");
        q.sql += (ColonnaOrdine == 4 ? QStringLiteral(", WpnAssente") : QStringLiteral(", WpnPunteggio")) + verso
            + QStringLiteral(", WpnData") + (giovani ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // rowid last makes the order total, so rows with equal values keep their place between
    // requeries.
    q.sql += QStringLiteral(", rowid");
    return q;
}

QStringList StatoPunteggiGara::SocietaGara() const
{
    // The join keeps only companies whose description is in Societa. The filter compares
    // WpnCategoria with the caption of the chosen button.
    QString sql = QStringLiteral("SELECT DISTINCT w.WpnSocieta FROM wPunteggi AS w INNER JOIN Societa AS s"
                                 " ON w.WpnSocieta = s.SocDescrizione WHERE w.WpnGara = ?");
    QVariantList valori{Proc().GaraAttiva.BasCodice};
    if (!CategoriaScelta.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND w.WpnCategoria = ?");
        valori << CategoriaScelta;
    }
    sql += QStringLiteral(" ORDER BY w.WpnSocieta");
    ErroriPasso e;
    QStringList societa;
    for (const QVariantList& r : RighePasso(sql, ParametriSql(valori), e))
        societa << r.value(0).toString();
    // Read errors are shown here, and the list holds whatever was read.
    e.mostra();
    return societa;
}

int StatoPunteggiGara::FattiCategoria(const QString& codiceCategoria) const
{
    ErroriPasso e;
    // Done means a score above 0 or a state above " ", the same rule as PunteggioChiuso and
    // TuttiInseriti.
    const int fatti = ValorePasso(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = ? AND WpnCatCod = ?"
                                                 " AND (WpnPunteggio > 0 OR WpnAssente > ' ')"),
                                  ParametriSql(QVariantList{Proc().GaraAttiva.BasCodice, codiceCategoria}), e)
                          .toInt();
    e.mostra();
    return fatti;
}

int StatoPunteggiGara::ContaFatti() const
{
    ErroriPasso e;
    const QueryElenco q = QueryFatti();
    const int fatti = ValorePasso(q.sql, ParametriSql(q.valori), e).toInt();
    // The flag records whether this read failed; ContaAtleti checks it and skips its own read
    // after a failure.
    letturaFallita_ = !e.vuoto();
    e.mostra();
    return fatti;
}

QList<TotaleGriglia> StatoPunteggiGara::totali(const QString& codiceCategoria, const QString& tessera,
                                                Conteggi* conteggi, ErroriPasso& e) const
{
    bool senzaParallele = false;
    // The category is found by code, and the last match wins; an unknown code counts as having
    // parallels.
    for (const PulsanteCategoria& c : Categorie)
        if (c.codice == codiceCategoria)
            senzaParallele = c.senzaParallele;
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    // The counts depend on the number of specialties, the programme's number of tests and the
    // category's parallels; the same counts feed every row's total and class.
    const Conteggi n = AggiornaConteggi(NumeroSpecialita(), pr.ProGenNumProve, senzaParallele);
    if (conteggi)
        *conteggi = n;
    QList<TotaleGriglia> totali;
    // Each stored running-total row becomes a total through CalcolaTotale, and its class comes
    // from how many slots are done against the counts.
    for (const RigaTotali& r : LeggiRigheTotali(Proc().GaraAttiva.BasCodice, codiceCategoria, NumeroSpecialita(), e, tessera)) {
        const TotaleAtleta t = CalcolaTotale(r.slot, n, pr.ProTipoGara, SpecialitaObbligatoria);
        totali << TotaleGriglia{r, t, ClasseDaFatti(t.fatti, n)};
    }
    return totali;
}

QList<TotaleGriglia> StatoPunteggiGara::TotaliCategoria(const QString& codiceCategoria, Conteggi* conteggi) const
{
    ErroriPasso e;
    // The category's grid shows its read errors and returns what was read.
    const QList<TotaleGriglia> t = totali(codiceCategoria, QString(), conteggi, e);
    e.mostra();
    return t;
}

std::optional<QList<TotaleGriglia>> StatoPunteggiGara::TotaliAtleta(const QString& codiceCategoria, const QString& tessera,
                                                                    Conteggi* conteggi) const
{
    // Unlike TotaliCategoria, errors are not shown here; any error gives nullopt, so the caller
    // can tell a failed read from an empty one.
    ErroriPasso e;
    QList<TotaleGriglia> t = totali(codiceCategoria, tessera, conteggi, e);
    if (!e.vuoto())
        return std::nullopt;
    return t;
}

std::optional<StatoPunteggiGara::PostoTotali> StatoPunteggiGara::PostoNeiTotali(const RigaTotali& riga)
{
    // A row without a name or card has no place.
    if (riga.nominativo.isEmpty() || riga.tessera.isEmpty())
        return std::nullopt;
    // Compared by SQLite under the columns' own collation, as the grid's ORDER BY sorts
    // (NULL first); the row itself must be the only one of its name and card.
    ErroriPasso e;
    const QList<QVariantList> r = RighePasso(
        QStringLiteral("SELECT count(*),"
                       " coalesce(sum(WptNominativo IS NULL OR WptNominativo < ?"
                       " OR (WptNominativo = ? AND (WptTessera IS NULL OR WptTessera < ?))), 0),"
                       " coalesce(sum(WptNominativo = ? AND WptTessera = ?), 0)"
                       " FROM wPuntiSing WHERE WptGara = ? AND WptCatCod = ?"),
        ParametriSql(QVariantList{riga.nominativo, riga.nominativo, riga.tessera, riga.nominativo, riga.tessera,
                                  Proc().GaraAttiva.BasCodice, riga.categoria}),
        e);
    // The third column counts exact matches, and anything but 1 gives no place. The place is built
    // from the count of rows before the given one and the total: for example, rows (Bianchi,10),
    // (Rossi,5) and (Rossi,7) give (Rossi,7) two rows before it out of three.
    if (!e.vuoto() || r.size() != 1 || r.first().value(2).toInt() != 1)
        return std::nullopt;
    return PostoTotali{r.first().value(1).toInt(), r.first().value(0).toInt()};
}

StrisciaAtleta StatoPunteggiGara::Striscia(const QString& tessera) const
{
    ErroriPasso e;
    // Rows come by specialty code, so the strip's pairs follow code order; errors are shown, and
    // the strip is still built from what was read.
    const QList<QVariantList> righe =
        RighePasso(QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente, WpnSocieta, WpnCatCod FROM wPunteggi"
                                  " WHERE WpnGara = ? AND WpnTessera = ? ORDER BY WpnSpeCod"),
                   ParametriSql(QVariantList{Proc().GaraAttiva.BasCodice, tessera}), e);
    e.mostra();
    StrisciaAtleta striscia;
    QList<SlotPunti> slot;
    bool senzaParallele = false;
    for (const QVariantList& r : righe) {
        const QString codice = r.value(0).toString();
        const qint64 m = MillesimiDaReale(r.value(1).toDouble());
        slot << SlotPunti{codice, m, PunteggioChiuso(m, r.value(2).toString())};
        // Company and category come from each row in turn, so the last row's values are the ones
        // kept.
        striscia.societa = r.value(3).toString();
        for (const PulsanteCategoria& c : Categorie)
            if (c.codice == r.value(4).toString())
                senzaParallele = c.senzaParallele;
        // The pairs by specialty code, six at most.
        if (striscia.coppie.size() < CoppieStriscia) {
            // A nonzero score shows as text; otherwise the state shows in lower case, so "X"
            // becomes "x" and a blank state leaves the pair blank.
            CoppiaStriscia coppia{codice, m != 0 ? TestoMillesimi(m, -1) : r.value(2).toString().toLower(),
                                  ColoreSfondoFinestra};
            const int indice = IndiceSpecialitaPerNome(DescrizioneSpecialita(codice));
            // The specialty's colour applies only to a non-blank pair whose description matches a
            // button.
            if (!coppia.testo.trimmed().isEmpty() && indice > 0)
                coppia.coloreCodice = Specialita[indice - 1].coloreSpecialita;
            striscia.coppie << coppia;
        }
    }
    const RecordParametriProgramma& pr = Proc().ParametriProgramma;
    const Conteggi conteggi = AggiornaConteggi(NumeroSpecialita(), pr.ProGenNumProve, senzaParallele);
    // The rows came by code; OrdinaSlot puts them in slot order before CalcolaTotale, as the
    // totals grid receives them.
    OrdinaSlot(slot);
    const TotaleAtleta t = CalcolaTotale(slot, conteggi, pr.ProTipoGara, SpecialitaObbligatoria);
    striscia.totale = TestoTotale(t.totale);
    striscia.fatti = t.fatti;
    striscia.colore = ColoreStrisciaTotale(ClasseDaFatti(t.fatti, conteggi));
    return striscia;
}

QueryElenco QueryStoriaPunteggi(const QStringList& nomiCampi, const QString& societa, const QString& colonna, int verso)
{
    QueryElenco q{QStringLiteral("SELECT * FROM wPunteggiStory WHERE (WpnGara = ?"), {Proc().GaraAttiva.BasCodice}};
    if (!societa.trimmed().isEmpty())
        aggiungi(q, {QStringLiteral(" AND WpnSocieta = ?"), {societa}});
    q.sql += QLatin1Char(')');
    // Only a column of the work table sorts, by its name as the table spells it.
    QString campo;
    // The column must match a table field without case. WpnTime is excluded because it is always
    // appended as the tiebreak; the name is written as the table spells it, in double quotes.
    for (const QString& n : nomiCampi)
        if (n.compare(colonna.trimmed(), Qt::CaseInsensitive) == 0 && n.compare(QStringLiteral("WpnTime"), Qt::CaseInsensitive) != 0)
            campo = n;
    // For example, " wpnpunteggio" with verso 2 sorts by "WpnPunteggio" DESC, then newest first;
    // an unknown column gives newest first only.
    if (!campo.isEmpty())
        q.sql += QStringLiteral(" ORDER BY \"") + campo + (verso == 1 ? QStringLiteral("\" ASC") : QStringLiteral("\" DESC"))
            + QStringLiteral(", WpnTime DESC, rowid DESC");
    else
        q.sql += QStringLiteral(" ORDER BY WpnTime DESC, rowid DESC");
    return q;
}

QueryElenco StatoPunteggiGara::QueryStoria(const QString& colonna, int verso) const
{
    // The field names are those Carica read, so this needs Carica first.
    return QueryStoriaPunteggi(NomiCampi, Societa, colonna, verso);
}

QueryElenco StatoPunteggiGara::QueryStoriaDopo(qint64 dopo, qint64 fino) const
{
    // Only log rows in the rowid window (dopo, fino]: dopo 40 and fino 45 give rows 41 to 45,
    // newest first.
    QueryElenco q{QStringLiteral("SELECT * FROM wPunteggiStory WHERE (WpnGara = ? AND rowid > ? AND rowid <= ?"),
                  {Proc().GaraAttiva.BasCodice, dopo, fino}};
    if (!Societa.trimmed().isEmpty())
        aggiungi(q, {QStringLiteral(" AND WpnSocieta = ?"), {Societa}});
    q.sql += QStringLiteral(") ORDER BY WpnTime DESC, rowid DESC");
    return q;
}

bool StatoPunteggiGara::EliminaRigaTotali(const QString& tessera, const QString& codiceCategoria)
{
    // Removes the card's running-total row for one category through the shared table helper.
    return EseguiSqlSuTabella(QStringLiteral("wPuntiSing"),
                              QStringLiteral("DELETE FROM wPuntiSing WHERE WptGara = ? AND WptTessera = ? AND WptCatCod = ?"),
                              {Proc().GaraAttiva.BasCodice, tessera, codiceCategoria});
}

QueryElenco StatoPunteggiGara::QueryFatti() const
{
    // The list's category, specialty and company filters, without the name search and card, plus
    // the done rule; the closing bracket ends the WHERE group.
    QueryElenco q{QStringLiteral("SELECT count(*) FROM wPunteggi WHERE (WpnGara = ?"), {Proc().GaraAttiva.BasCodice}};
    aggiungi(q, FiltroCategorie(nullptr));
    if (!CodSpecialitaCorrente.isEmpty() && IndiceSpecialita > 0)
        aggiungi(q, {QStringLiteral(" AND WpnSpeCod = ?"), {CodSpecialitaCorrente}});
    if (!Societa.trimmed().isEmpty())
        aggiungi(q, {QStringLiteral(" AND WpnSocieta = ?"), {Societa}});
    q.sql += QStringLiteral(" AND (WpnPunteggio > 0 OR WpnAssente > ' '))");
    return q;
}

// ---- Counts and bars ----

Conteggi StatoPunteggiGara::ConteggiCorrenti() const
{
    // Counts for the current selection, using the SenzaParallele last set by a load or a category
    // press.
    return AggiornaConteggi(NumeroSpecialita(), Proc().ParametriProgramma.ProGenNumProve, SenzaParallele);
}

int SelezionePunteggi::RigheAtteseDa(int righe, int numeroSpecialita, bool senzaParallele)
{
    // Without parallels, one specialty per athlete is not expected. For example, 50 rows with 5
    // specialties give 50*4/5 = 40, and 7 rows with 4 specialties give 5.25, rounded to 5.
    if (!senzaParallele || numeroSpecialita <= 0)
        return righe;
    return int(std::nearbyint(double(righe) * (numeroSpecialita - 1) / numeroSpecialita));
}

BarraCategoria StatoPunteggiGara::Barra(int fatti, int larghezzaPulsante, int righeAttese)
{
    BarraCategoria b;
    if (righeAttese <= 0)
        return b;   // nothing expected: no bar, and no division by zero
    // For example, 20 done of 40 with a 1200-wide button gives 600 - 60 = 540; a width under 4
    // hides the bar.
    b.larghezza = int(std::nearbyint(double(fatti) * larghezzaPulsante / righeAttese - 60));
    b.visibile = b.larghezza >= 4;
    // The colour is 0x0 only when the done count equals the expected rows exactly.
    b.colore = fatti == righeAttese ? 0x0 : 0xC0;
    return b;
}

// ---- Clock ----

namespace {

// One ini key per competition: the prefix followed by the competition code.
QString chiaveOrologio(const char* prefisso, qint32 gara) { return QLatin1String(prefisso) + QString::number(gara); }

QString leggiOrologio(const QString& chiave)
{
    // A missing key reads as an empty string.
    return TestoCampo(LeggiIni(Proc().FileIni, QLatin1String(Impostazioni::SezioneGara), chiave), QString());
}

void scriviOrologio(const QString& chiave, const QString& valore)
{
    ScriviIni(Proc().FileIni, QLatin1String(Impostazioni::SezioneGara), chiave, valore);
}

} // namespace

QString OrologioGara::ChiaveInizioGiorno(qint32 gara) { return chiaveOrologio(Impostazioni::PrefissoInizioGiorno, gara); }
QString OrologioGara::ChiaveInizioOra(qint32 gara) { return chiaveOrologio(Impostazioni::PrefissoInizioOra, gara); }
QString OrologioGara::ChiaveFineGiorno(qint32 gara) { return chiaveOrologio(Impostazioni::PrefissoFineGiorno, gara); }
QString OrologioGara::ChiaveFineOra(qint32 gara) { return chiaveOrologio(Impostazioni::PrefissoFineOra, gara); }

void OrologioGara::ApriOrologio()
{
    // The day is today's date. A start stored for another day is replaced by now; a start from
    // today is kept, so reopening the screen keeps the day's start time.
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    GiornoGara = Adesso().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The end time is cleared on every opening, so the title shows the running time until
    // ImpostaFineGara.
    OraFine.clear();
    const QString giorno = leggiOrologio(ChiaveInizioGiorno(gara));
    OraInizio = leggiOrologio(ChiaveInizioOra(gara));
    if (giorno != GiornoGara)
        ImpostaInizioGara();
    OrologioAttivo = true;
}

void OrologioGara::ImpostaInizioGara()
{
    // GiornoGara is written as it stands, so ApriOrologio must have set it first.
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    OraInizio = oraDi(Adesso());
    OraFine.clear();
    scriviOrologio(ChiaveInizioGiorno(gara), GiornoGara);
    scriviOrologio(ChiaveInizioOra(gara), OraInizio);
}

void OrologioGara::ImpostaFineGara()
{
    const qint32 gara = Proc().GaraAttiva.BasCodice;
    // The end time is written under the same day; OrologioAttivo false stops the running title.
    OraFine = oraDi(Adesso());
    scriviOrologio(ChiaveFineGiorno(gara), GiornoGara);
    scriviOrologio(ChiaveFineOra(gara), OraFine);
    OrologioAttivo = false;
}

QString OrologioGara::TitoloInizio() const
{
    // Until an end time is set, the current time shows in its place.
    return QStringLiteral("PUNTEGGI GARA") + QString(10, QLatin1Char(' ')) + GiornoGara + QStringLiteral("  ")
        + OraInizio + QStringLiteral("   -   ") + (OraFine.isEmpty() ? oraDi(Adesso()) : OraFine);
}

QString OrologioGara::TitoloTimer() const
{
    const QDateTime adesso = Adesso();
    QString durata;
    // A start that does not parse leaves the duration empty.
    const QDateTime inizio = QDateTime::fromString(GiornoGara + QLatin1Char(' ') + OraInizio.trimmed(),
                                                   QStringLiteral("dd/MM/yyyy hh:mm"));
    if (inizio.isValid()) {
        // A start later than now counts as 0 minutes. Hours wrap at 24: for example, a start at
        // 09:15 and now 11:40 give 145 minutes, shown as "02:25", and 1500 minutes show as
        // "01:00".
        const qint64 minuti = qMax<qint64>(0, inizio.secsTo(adesso) / 60);
        durata = QStringLiteral("%1:%2").arg((minuti / 60) % 24, 2, 10, QLatin1Char('0')).arg(minuti % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("PUNTEGGI GARA") + QString(10, QLatin1Char(' ')) + GiornoGara + QStringLiteral("   ")
        + oraDi(adesso) + QStringLiteral("    inizio:  ") + OraInizio + QStringLiteral("   durata:  ") + durata;
}

// ---- Backup ----

EsitoBackup DecisioneBackup::SalvaCsv()
{
    // Any result other than Fallito clears the pending-CSV flag.
    const EsitoBackup esito = CreaCsv();
    if (esito != EsitoBackup::Fallito)
        CsvDaSalvare = false;
    return esito;
}

std::optional<EsitoBackup> DecisioneBackup::CopiaESalvaCsv()
{
    // When the copy fails, no CSV is attempted, and nullopt tells the caller it never started.
    if (!CopiaPunteggi())
        return std::nullopt;
    return SalvaCsv();
}

std::optional<bool> DecisioneBackup::RipristinaPunteggi()
{
    // nullopt when not confirmed, false when the rebuild fails, and true after the ranking flags
    // are raised and the pending CSV is dropped.
    if (MsgBox(QStringLiteral("Confermi il ripristino dei Punteggi all'ultima Conferma"), Pulsanti::SiNo, Icona::Domanda,
               QStringLiteral("RIPRISTINO PUNTEGGIO"), 2)
        != Risposta::Si)
        return std::nullopt;
    if (!RicostruisciTabellaPunteggi())
        return false;
    SegnaClassificheDaRigenerare();
    CsvDaSalvare = false;
    return true;
}

bool DecisioneBackup::UscitaConsentita()
{
    // With no CSV pending, exit is allowed at once.
    if (!CsvDaSalvare)
        return true;
    const Risposta r = MsgBox(QStringLiteral("Sono stati inseriti dei Punteggi, ma non è stato creato il CSV\n"
                                             "Vuoi eseguire la CREAZIONE"),
                              Pulsanti::SiNoAnnulla, Icona::Domanda, QStringLiteral("SALVA PUNTEGGIO IN CSV"), 1);
    // Annulla keeps the screen open. No allows exit without a CSV, and Yes allows it only when the
    // CSV did not fail.
    if (r == Risposta::Annulla)
        return false;
    return r != Risposta::Si || SalvaCsv() != EsitoBackup::Fallito;
}

// ---- Help bar ----

QList<CoppiaAiuto> CoppieAiuto(const QString& controllo, const QString& extra, StatoCategoria statoCategoria)
{
    using L = QList<CoppiaAiuto>;
    const QString click = QStringLiteral("Click");
    const QString destro = QStringLiteral("Tasto destro del mouse");
    const QString destroM = QStringLiteral("Tasto destro del Mouse");
    // Controls are matched by name prefix, and the first match wins, so the order of these tests
    // matters.
    if (controllo.startsWith(QStringLiteral("cmdCateg"))) {
        switch (statoCategoria) {
        case StatoCategoria::Selezionata: return L{{destro, QStringLiteral("DISABILITA la Categoria")}};
        case StatoCategoria::Abilitata:
            return L{{QStringLiteral("Tasto sinistro del mouse"), QStringLiteral("SELEZIONA la Categoria")},
                     {destro, QStringLiteral("DISABILITA la Categoria")}};
        case StatoCategoria::Disabilitata: break;
        }
        return L{{destro, QStringLiteral("ABILITA la Categoria")}};
    }
    // "txtApSq" boxes are left out here and reach the end of the function, which gives an empty
    // list.
    if (controllo.startsWith(QStringLiteral("txtAp")) && !controllo.startsWith(QStringLiteral("txtApSq"))) {
        // The element panel's value boxes: Up leads back along the row and the rows above.
        const int i = controllo.mid(5).toInt();
        const QString su = i == 1       ? QStringLiteral("Ai Valori di Partenza")
                           : i % 2 == 1 ? QStringLiteral("Alla Penalità precedente")
                                        : QStringLiteral("Al Valore di Partenza");
        return L{{QStringLiteral("'Esc'"), QStringLiteral("Esce senza modicare i Totali")},
                 {QStringLiteral("'-'"), QStringLiteral("Pulisce il valore")},
                 {QStringLiteral("'Freccia Su'"), su}};
    }
    if (controllo.startsWith(QStringLiteral("cmdSpec")))
        return extra == QStringLiteral("selezionata") ? L{} : L{{click, QStringLiteral("SELEZIONA la Specialità da gestire")}};
    if (controllo.startsWith(QStringLiteral("lbPunPar"))) {
        // Only "lbPunPar0" shows all scores; every other number edits the score named by extra.
        if (controllo == QStringLiteral("lbPunPar0"))
            return L{{click, QStringLiteral("Visualizza tutti i PUNTEGGI impostati")}};
        return L{{click, QStringLiteral("Modifica il PUNTEGGIO impostato su: ") + extra}};
    }
    if (controllo.startsWith(QStringLiteral("lbUltimo")))
        return L{{click, QStringLiteral("Modifica l'ultimo PUNTEGGIO inserito per: ") + extra}};
    if (controllo.startsWith(QStringLiteral("lbClos")))
        return L{{click, QStringLiteral("Modifica il PUNTEGGIO inserito per: ") + extra}};
    // The header is tested before the "DataGrid1." prefix, whose number would read as 0.
    if (controllo == QStringLiteral("DataGrid1.intestazione"))
        return L{{QStringLiteral("Tasto sinistro del Mouse"), QStringLiteral("Ordina in modo CRESCENTE")},
                 {destroM, QStringLiteral("Ordina in modo DECRESCENTE")}};
    if (controllo.startsWith(QStringLiteral("DataGrid1."))) {
        // The number after "DataGrid1." is the grid column: 3 and 4 score, 5 state, 6 and 7
        // athlete, 8 company.
        const int colonna = controllo.mid(10).toInt();
        QString d;
        if (colonna == 3 || colonna == 4)
            d = QStringLiteral("Imposta il PUNTEGGIO");
        else if (colonna == 5)
            d = QStringLiteral("Imposta ASSENZA/PRESENZA");
        else if (colonna == 6 || colonna == 7)
            d = QStringLiteral("'Anagrafica' dell'Atleta");
        else if (colonna == 8)
            d = QStringLiteral("'Anagrafica' della Società");
        else
            d = extra;   // the description shown last stays
        return L{{QStringLiteral("Doppio click"), d}, {destroM, QStringLiteral("'SCHEDA' dell'Atleta")}};
    }
    static const QList<QPair<QString, QString>> fissi = {
        {QStringLiteral("chkF11"), QStringLiteral("Se SPUNTATO cerca la stringa in tutto il Nome, altrimenti all'inizio")},
        {QStringLiteral("chkF12"), QStringLiteral("Se SPUNTATO cerca TUTTI, altrimenti solo gli Atleti SENZA PUNTEGGIO")},
        {QStringLiteral("chkNoClose"), QStringLiteral("Se spuntato non visualizza gli Atleti Chiusi")},
        {QStringLiteral("chkVirgola"), QStringLiteral("Se SPUNTATO imposta la virgila dei decimali automaticamente")},
        {QStringLiteral("cmdBlocca"), QStringLiteral("Blocca l'attivazione di tutte le Categorie")},
        {QStringLiteral("cmdClassif1"), QStringLiteral("Alla CLASSIFICA GENERALE della Gara")},
        {QStringLiteral("cmdClassif2"), QStringLiteral("Alla CLASSIFICA di SPECIALITA' della Gara")},
        {QStringLiteral("cmdExcel"), QStringLiteral("Esporta su EXCEL i Punteggi esposti a video")},
        {QStringLiteral("cmdHelp"), QStringLiteral("DISABILITA questi messaggi di AIUTO")},
        {QStringLiteral("cmdNoPunPar"), QStringLiteral("Nasconde i Punteggi parziali")},
        {QStringLiteral("cmdNoSoc"), QStringLiteral("Esclude il filtro per Società")},
        {QStringLiteral("cmdTime0"), QStringLiteral("Imposta l'INIZIO della GARA")},
        {QStringLiteral("cmdTime1"), QStringLiteral("Imposta la FINE della GARA")},
        {QStringLiteral("Command10"), QStringLiteral("TERMINA la gestione dei Punteggi")},
        {QStringLiteral("Command11"), QStringLiteral("Alla Gestione delle ISCRIZIONI")},
        {QStringLiteral("Command12"), QStringLiteral("RIPRISTINA i valori dei Punteggi all'ultima 'CONFERMA'")},
        {QStringLiteral("Command13"), QStringLiteral("Memorizza i Punteggi inseriti in un file CSV")},
    };
    // Fixed controls match by exact name only and take a single Click pair.
    for (const auto& [nome, descrizione] : fissi)
        if (controllo == nome)
            return L{{click, descrizione}};
    if (controllo == QStringLiteral("FlxGrid1"))
        return L{{click, QStringLiteral("Espone i punteggi parziali")},
                 {QStringLiteral("Doppio Click"), QStringLiteral("Modifica l'Ultimo punteggio inserito per: ") + extra}};
    if (controllo == QStringLiteral("Txt1"))
        return L{{QStringLiteral("Tasto 'Esc'"), QStringLiteral("Pulisce il NOME")}};
    if (controllo == QStringLiteral("Txt2"))
        return L{{QStringLiteral("Tasto 'Esc'"), QStringLiteral("Torna al NOME")},
                 {QStringLiteral("'P'"), QStringLiteral("Pulisce il PUNTEGGIO")},
                 {QStringLiteral("'X'"), QStringLiteral("Imposta l'ASSENZA alla Gara")}};
    // Any other control gets no help pairs.
    return {};
}

QList<QPair<int, int>> DisposizioneAiuto(const QList<QPair<int, int>>& larghezze, int larghezzaBarra, MisureAiuto misure)
{
    constexpr int Spazio = 100;     // between a key and its description
    QList<QPair<int, int>> pos;
    if (larghezze.isEmpty())
        return pos;
    // Free space is the bar width, less the reduction and each pair's key, description and
    // spacing.
    int libero = larghezzaBarra - misure.riduzione;
    for (const auto& [k, d] : larghezze)
        libero -= k + d + Spazio;
    const int n = int(larghezze.size());
    // A single pair sits 1000 in; otherwise the free space is shared, at least Spazio each. For
    // example, bar 5000, reduction 200 and pairs (300,1000) and (200,800) leave 2300, a gap of
    // 1150: keys at 1150 and 3700, descriptions at 1550 and 4000 from a start of 0.
    const int gap = n == 1 ? 1000 : qMax(Spazio, libero / n);
    int x = misure.inizio;
    for (const auto& [k, d] : larghezze) {
        const int tasto = x + gap;
        const int descrizione = tasto + k + Spazio;
        pos << qMakePair(tasto, descrizione);
        x = descrizione + d;
    }
    return pos;
}

} // namespace brelta
