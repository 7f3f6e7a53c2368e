/*
 * Describes the Categoria editor and holds the widget-free logic for a category's group (rows of
 * uCatXCateg) and its excluded programmes. DescrizioneCategorie feeds ControlloreEditor and adds
 * four computed list columns, each of which loads the row's group through CaricaGruppoCategorie
 * into the shared Proc() state. MembriGruppo keeps the list the window edits and rewrites it
 * wholesale with scrivi, inside a transaction the caller holds. EsclusioniDaScrivere and
 * EsclusioneAmmessa merge the ticked boxes with stored codes that have no box, keeping the total
 * within MaxEsclusioni.
 */
#include "masterdata/Categorie.h"
#include "foundations/PassiSql.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "masterdata/ControlloreEditor.h"


namespace brelta {

namespace {

// Makes a hidden text column with a fixed list position. Callers switch visibility on for the
// fields that get a box.
CampoTabella campo(const QString& nome, int posizione, const QString& intestazione, int larghezza,
                   Allineamento allineamento = Allineamento::CentroCentro)
{
    CampoTabella c = CampoSenzaCasella(nome, TipoValore::Testo, intestazione, larghezza, allineamento);
    c.posizioneElenco = posizione;
    return c;
}

} // namespace

DescrizioneEditor DescrizioneCategorie()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("GtbCateg"), QStringLiteral("Categoria"), QStringLiteral("lla CATEGORIA"),
                           QStringLiteral("GESTIONE DELLE CATEGORIE"), 11430, 6100);

    CampoTabella codice
        = campo(QStringLiteral("CatCodice"), 0, QStringLiteral("COD"), 505, Allineamento::SinistraCentro);
    codice.visibile = true;
    codice.etichetta = QStringLiteral("Codice");
    codice.larghezzaMassima = 3;
    codice.larghezzaCasella = 525;
    codice.maiuscolo = true;
    CampoTabella descrizione = campo(QStringLiteral("CatDescrizione"), 1, QStringLiteral("DESCRIZIONE"), 1470,
                                     Allineamento::SinistraCentro);
    descrizione.visibile = true;
    descrizione.etichetta = QStringLiteral("Descrizione");
    descrizione.larghezzaMassima = 11;
    descrizione.larghezzaCasella = 1470;
    descrizione.maiuscolo = true;
    descrizione.colonna = 1;
    CampoTabella livello = campo(QStringLiteral("CatLivello"), 2, QStringLiteral("Liv"), 480);
    livello.visibile = true;
    livello.valore = TipoValore::Intero;
    livello.tipo = TipoCampo::Cifre;
    livello.etichetta = QStringLiteral("Livello");
    livello.larghezzaMassima = 2;
    livello.larghezzaCasella = 400;
    livello.maiuscolo = true;
    livello.riga = 1;
    CampoTabella escluse = campo(QStringLiteral("CatSpeAtlEscl"), 3, QStringLiteral("EX"), 360);
    escluse.valore = TipoValore::Intero;
    escluse.tipo = TipoCampo::Cifre;
    escluse.larghezzaMassima = 2;
    escluse.riga = 3;
    // List position 11 puts the official description after the four exclusion columns, which take
    // positions 7 to 10.
    CampoTabella ufficiale = campo(QStringLiteral("CatDescrUff"), 11, QStringLiteral("DESCRIZIONE UFFICIALE"), 2940,
                                   Allineamento::SinistraCentro);
    ufficiale.visibile = true;
    ufficiale.etichetta = QStringLiteral("Descrizione Ufficiale ");
    ufficiale.larghezzaMassima = 25;
    ufficiale.maiuscolo = true;
    ufficiale.riga = 2;
    ufficiale.spazioSeVuoto = true;   // the readers of the table expect one blank
    CampoTabella giovaneVecchio = campo(QStringLiteral("CatGiovaneVecchio"), 4, QStringLiteral("G/V"), 480);
    // A zero-width column; colore = true makes ControlloreEditor::coloreRiga read this field to
    // tint each listed row.
    CampoTabella colore = campo(QStringLiteral("CatColore"), 5, QString(), 0);
    colore.valore = TipoValore::Intero;
    colore.colore = true;
    CampoTabella noParallele = campo(QStringLiteral("CatNoParallele"), 6, QStringLiteral("NP"), 360);
    noParallele.valore = TipoValore::Intero;
    noParallele.testoElenco = [](const QVariant& v) { return SegnoDaValore(ValoreCampo(v), QStringLiteral("X")); };
    // This order fixes the value indexes in Categorie.h. giovaneVecchio is field 5, so its value
    // index is 6 (CampoGiovaneVecchio); the first CatNoProgr field is field 8, so its value index
    // is 9 (CampoNoProgr1).
    d.campi = {codice, descrizione, livello, escluse, ufficiale, giovaneVecchio, colore, noParallele};
    // Adds CatNoProgr1..4 at list positions 7 to 10 (6 + i). Each is stored as one blank when
    // empty.
    for (int i = 1; i <= MaxEsclusioni; ++i)
    {
        CampoTabella esclusione = campo(QStringLiteral("CatNoProgr%1").arg(i), 6 + i, QStringLiteral("Escl"), 620,
                                        Allineamento::Generale);
        esclusione.spazioSeVuoto = true;
        d.campi << esclusione;
    }
    // The first four members of each listed category's group.
    for (int k = 0; k < 4; ++k)
        d.aggiunte << ColonnaAggiunta{QStringLiteral("Cat"), 460, Allineamento::CentroCentro,
                                      [k](const ControlloreEditor& c, int r) {
                                          // Each cell reloads the group of its row's code (column
                                          // 0, trimmed) into shared state, then reads member k.
                                          // Any earlier group held in Proc() is overwritten.
                                          CaricaGruppoCategorie(c.testoCella(r, 0).trimmed());
                                          return Proc().CategorieGruppo.at(k);
                                      },
                                      0xF0F0FF};
    d.colonneColorate = {0, 1};
    d.caselle = 5;
    // The key is the typed code in box 1. Typing in a box while listing makes that box's column
    // both the sort column and the search column.
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = true;
    d.ricerca = RicercaElenco::SullaColonnaOrdine;
    d.colonnaOrdine = 1;
    // The default checks require the code and the description to be filled together.
    d.controlli = ControlliPredefiniti(d);
    d.controlloConferma = [](const ControlloreEditor& c) {
        // Young/old must be exactly "G" or "V" after trimming, case-sensitive. memorizza shows the
        // message and writes nothing otherwise.
        const QString gv = c.valore(CampoGiovaneVecchio).trimmed();
        return gv == QLatin1String("G") || gv == QLatin1String("V") ? QString() : MessaggioGiovaneVecchioCategoria;
    };
    return d;
}

// ---------------------------------------------------------------- group members

void MembriGruppo::carica(const QString& codiceGruppo)
{
    // The list is cleared first, so a failed query leaves no members. The inner join drops members
    // that are no longer in Categoria, and null columns become "" or 0.
    membri_.clear();
    ErroriPasso errori;
    for (const QVariantList& q :
         RighePasso(QStringLiteral("SELECT Categoria.CatCodice, Categoria.CatDescrizione, Categoria.CatColore "
                                   "FROM Categoria INNER JOIN uCatXCateg ON Categoria.CatCodice = uCatXCateg.uCcCategoria "
                                   "WHERE uCatXCateg.uCcCodice = ? ORDER BY uCatXCateg.uCcCategoria"),
                    {codiceGruppo.trimmed()}, errori))
        membri_ << MembroGruppo{TestoCampo(ValoreCampo(q.value(0)), QString()),
                                TestoCampo(ValoreCampo(q.value(1)), QString()),
                                NumeroCome<qint32>(ValoreCampo(q.value(2)), 0)};
}

CategoriaElenco LeggiCategoriaElenco(const QString& codice)
{
    CategoriaElenco c;
    c.codice = codice;
    c.trovata = CaricaCategoriaCorrente(codice);
    c.descrizione = c.trovata ? Proc().CategoriaCorrente.CatDescrizione : QStringLiteral("???");
    c.colore = c.trovata ? Proc().ColoreCorrente : ColoreBianco;
    return c;
}

QString MembriGruppo::messaggioLimite()
{
    return QStringLiteral("Non si possono inserire più di %1 Categorie").arg(MaxMembriGruppo);
}

MembriGruppo::Esito MembriGruppo::aggiungi(const QString& codice)
{
    // The size is checked before the lookup. With 9 members a tenth is accepted; with 10, the
    // eleventh is refused with the message.
    if (membri_.size() >= MaxMembriGruppo) {
        MsgBox(messaggioLimite());
        return Esito::Limite;
    }
    const CategoriaElenco c = LeggiCategoriaElenco(codice);
    // A duplicate is the same code (ignoring case) or, for a known category, the same description.
    if (CategoriaInElenco(membri_, c))
        return Esito::GiaPresente;
    // The code is stored as passed in, not trimmed or converted to upper case.
    membri_ << MembroGruppo{codice, c.descrizione, c.colore};
    return Esito::Aggiunto;
}

void MembriGruppo::rimuovi(int r)
{
    // An index outside the list is ignored.
    if (r >= 0 && r < membri_.size())
        membri_.removeAt(r);
}

bool MembriGruppo::scrivi(const QString& codiceGruppo, QString& errore) const
{
    const QString codice = codiceGruppo.trimmed();
    ErroriPasso errori;
    // Deletes the group's rows, then inserts every member in list order. The loop stops at the
    // first failure, leaving the rollback to the caller's transaction. An empty list just deletes
    // the group.
    bool ok = EseguiPasso(QStringLiteral("DELETE FROM uCatXCateg WHERE uCcCodice = ?"), {codice}, errori);
    for (qsizetype i = 0; ok && i < membri_.size(); ++i)
        ok = EseguiPasso(QStringLiteral("INSERT INTO uCatXCateg (uCcCodice, uCcCategoria) VALUES (?, ?)"),
                         {codice, membri_[i].codice}, errori);
    if (!ok)
        errore = PrimoErrore(errori).descrizione;
    return ok;
}

// ---------------------------------------------------------------- exclusions

namespace {

QStringList conservate(const QStringList& caselle, const QStringList& memorizzate)
{
    // Keeps stored codes that are trimmed, non-empty, have no box and are not yet listed (ignoring
    // case), in stored order. For example, boxes {"A","B"} with stored {"b"," C","c",""} give
    // {"C"}.
    QStringList l;
    for (const QString& m : memorizzate) {
        const QString t = m.trimmed();
        if (!t.isEmpty() && !caselle.contains(t, Qt::CaseInsensitive) && !l.contains(t, Qt::CaseInsensitive))
            l << t;
    }
    return l;
}

} // namespace

QStringList EsclusioniDaScrivere(const QStringList& caselle, const QSet<QString>& spuntate,
                                 const QStringList& memorizzate)
{
    QStringList r;
    // Ticked codes come first, in box order. The ticked set is matched with exact case.
    for (const QString& c : caselle)
        if (spuntate.contains(c))
            r << c;
    r << conservate(caselle, memorizzate);
    // The list is truncated to four entries, then padded with " ". For example, 3 ticked plus 2
    // kept drops the last kept code, and 1 ticked gets three blanks.
    while (r.size() > MaxEsclusioni)
        r.removeLast();
    while (r.size() < MaxEsclusioni)
        r << QStringLiteral(" ");
    return r;
}

bool EsclusioneAmmessa(const QStringList& caselle, const QSet<QString>& spuntate, const QStringList& memorizzate)
{
    int n = conservate(caselle, memorizzate).size();
    for (const QString& c : caselle)
        n += spuntate.contains(c) ? 1 : 0;
    // Asked before one more tick. For example, with 2 ticked and 1 kept (n = 3) one more is
    // allowed; at n = 4 it is refused.
    return n < MaxEsclusioni;
}

} // namespace brelta
