// The score screen's state without a widget: buttons, list query, counts, bars, help bar, clock.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/SchermoPunteggi.h"
#include "scoring/TabellaPunteggi.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Runs a list query the way the screen would. It binds each of q.valori by position and collects
// "name/specialty code" for each row in the order the SQL returns them, so tests that compare
// lists also check the query's ordering. A failed exec is reported with the SQL text and leaves
// the list empty.
QStringList nomiElenco(const QueryElenco& q)
{
    QSqlQuery r(ConnessioneCondivisa());
    r.prepare(q.sql);
    for (int i = 0; i < q.valori.size(); ++i)
        r.bindValue(i, q.valori[i]);
    EXPECT_TRUE(r.exec()) << q.sql.toStdString();
    QStringList nomi;
    while (r.next())
        nomi << r.value(QStringLiteral("WpnNominativo")).toString() + QLatin1Char('/') + r.value(QStringLiteral("WpnSpeCod")).toString();
    return nomi;
}

// Builds the list that the state would show now from its live fields on each call, so changing a
// field of s between calls changes the result.
QStringList nomiElenco(const StatoPunteggiGara& s) { return nomiElenco(s.QueryLista()); }

// g is declared before s, so the test competition exists before StatoPunteggiGara is constructed.
// SetUp then rebuilds the score work table and loads the screen state, and stops the test with the
// loader's error text if either step fails.
class Schermo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        QString errore;
        ASSERT_TRUE(s.Carica(&errore)) << errore.toStdString();
    }
    GaraProva g;
    StatoPunteggiGara s;
};

} // namespace

TEST_F(Schermo, PulsantiDellaGara)
{
    // Specialties are held in code order, with index 0 being COR. Categories carry their young/old
    // mark and their expected row count.
    ASSERT_EQ(s.NumeroSpecialita(), 4);
    EXPECT_EQ(s.Specialita[0].codice, QStringLiteral("COR"));   // by code
    EXPECT_EQ(s.Specialita[3].descrizione, QStringLiteral("Volteggio"));
    ASSERT_EQ(s.NumeroCategorie(), 2);
    EXPECT_EQ(s.Categorie[0].descrizione, QStringLiteral("ALLIEVE"));
    EXPECT_EQ(s.Categorie[1].giovaneVecchio, QStringLiteral("V"));
    EXPECT_EQ(s.Categorie[0].righeAttese, 8);
    EXPECT_EQ(s.Categorie[1].righeAttese, 6);    // no parallel bars: 8 x 3/4
    EXPECT_EQ(s.NumeroAtleti, 4);
    EXPECT_EQ(s.NomiCampi.size(), 12);
    // Selection by name: the main window orders its buttons by description.
    EXPECT_EQ(s.IndiceSpecialitaPerNome(QStringLiteral("trave")), 3);
    // Lookup by name ignores case and returns a 1-based index: "trave" finds the third specialty
    // and "Junior" the second category. A name not in the program, such as "Anelli", gives 0.
    EXPECT_EQ(s.IndiceCategoriaPerNome(QStringLiteral("Junior")), 2);
    EXPECT_EQ(s.IndiceSpecialitaPerNome(QStringLiteral("Anelli")), 0);
    // IndiceSpecialitaPrincipale turns a main-window position, counted in description order, into
    // this screen's 1-based code-order index; with the fixture's names, position 3 maps to 3.
    EXPECT_EQ(s.IndiceSpecialitaPrincipale(3), 3);
    s.Specialita[0].descrizione = QStringLiteral("Zeta");   // COR last by name
    // Renaming COR's description to "Zeta" moves it last in description order, so position 1 now
    // lands on screen index 4 and position 3 on 2. The mapping follows the descriptions as they
    // stand, with no reload.
    EXPECT_EQ(s.IndiceSpecialitaPrincipale(1), 4);
    EXPECT_EQ(s.IndiceSpecialitaPrincipale(3), 2);
}

TEST_F(Schermo, StatiDeiPulsantiCategoria)
{
    // Enabling by name ignores case: lowercase "allieve" enables ALLIEVE and leaves JUNIOR
    // disabled.
    s.ImpostaCategorieAttive(QStringLiteral("allieve"));
    EXPECT_EQ(s.Categorie[0].stato, StatoCategoria::Abilitata);
    EXPECT_EQ(s.Categorie[1].stato, StatoCategoria::Disabilitata);
    // A disabled category shows its name in mixed case with the inactive colour; once enabled, it
    // shows in capitals and bold.
    EXPECT_EQ(s.Categorie[1].didascalia(), QStringLiteral("Junior"));
    EXPECT_EQ(s.Categorie[1].colore(), ColoreCategoriaDisattiva);
    // Pressing a disabled button returns false and leaves IndiceCategoria at 0, which stands for
    // no category chosen.
    EXPECT_FALSE(s.PremiCategoria(2));           // disabled: nothing selected
    EXPECT_EQ(s.IndiceCategoria, 0);
    // Pressing an enabled button selects it, paints it with the chosen colour and copies its
    // description into CategoriaScelta.
    EXPECT_TRUE(s.PremiCategoria(1));
    EXPECT_EQ(s.Categorie[0].stato, StatoCategoria::Selezionata);
    EXPECT_EQ(s.Categorie[0].colore(), ColorePulsanteScelto);
    EXPECT_EQ(s.CategoriaScelta, QStringLiteral("ALLIEVE"));
    // Toggling enables JUNIOR, so both categories now feed the filter.
    s.CambiaAbilitazione(2);
    EXPECT_EQ(s.Categorie[1].didascalia(), QStringLiteral("JUNIOR"));
    EXPECT_TRUE(s.Categorie[1].grassetto());
    QString etichetta;
    // The filter's label joins the enabled categories' descriptions with '-'. Its values list the
    // same descriptions in button order, for binding into the list query.
    const QueryElenco f = s.FiltroCategorie(&etichetta);
    EXPECT_EQ(etichetta, QStringLiteral("ALLIEVE-JUNIOR"));
    EXPECT_EQ(f.valori, (QVariantList{QStringLiteral("ALLIEVE"), QStringLiteral("JUNIOR")}));
    // Right button on the selected one: disabled, the choice emptied, the number kept.
    s.CambiaAbilitazione(1);
    EXPECT_EQ(s.Categorie[0].stato, StatoCategoria::Disabilitata);
    EXPECT_TRUE(s.CategoriaScelta.isEmpty());
    EXPECT_EQ(s.IndiceCategoria, 1);
    // With every category disabled, the block button hides, the label reads NESSUNA and the list
    // comes back empty.
    s.ImpostaCategorieAttive(QString());
    EXPECT_FALSE(s.BloccaVisibile());
    s.FiltroCategorie(&etichetta);
    EXPECT_EQ(etichetta, QStringLiteral("NESSUNA"));
    EXPECT_TRUE(nomiElenco(s).isEmpty());
}

// The list and its done count are read through the index on category name and specialty,
// the list already in name order; one athlete's rows of the list through his card's index.
TEST_F(Schermo, ElencoLettoPerIndice)
{
    // Asks SQLite for the plan of a query with the same bound values. Column 3 of EXPLAIN QUERY
    // PLAN is the detail text, one line per step.
    const auto piano = [](const QueryElenco& q) {
        QSqlQuery r(ConnessioneCondivisa());
        r.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql);
        for (int i = 0; i < q.valori.size(); ++i)
            r.bindValue(i, q.valori[i]);
        EXPECT_TRUE(r.exec()) << q.sql.toStdString();
        QString dettagli;
        while (r.next())
            dettagli += r.value(3).toString() + QLatin1Char('\n');
        return dettagli.toStdString();
    };
    s.ImpostaCategorieAttive(QStringLiteral("ALLIEVE"));
    ASSERT_TRUE(s.PremiCategoria(1));
    ASSERT_TRUE(s.PremiSpecialita(1));
    // With ALLIEVE and the first specialty chosen, the plan must use wPunteggi_Elenco and show no
    // TEMP B-TREE step. That means the index already yields name order and no separate sort runs.
    const std::string lista = piano(s.QueryLista());
    EXPECT_NE(lista.find("USING INDEX wPunteggi_Elenco"), std::string::npos) << lista;
    EXPECT_EQ(lista.find("TEMP B-TREE"), std::string::npos) << lista;
    const std::string fatti = piano(s.QueryFatti());
    EXPECT_NE(fatti.find("USING INDEX wPunteggi_Elenco"), std::string::npos) << fatti;
    // Passing a card number switches the list query to the wPunteggi_Atleta index.
    const std::string atleta = piano(s.QueryLista(QStringLiteral("0001")));
    EXPECT_NE(atleta.find("USING INDEX wPunteggi_Atleta"), std::string::npos) << atleta;
    // It still keeps to the list's filters: of another category, nothing.
    EXPECT_EQ(nomiElenco(s.QueryLista(QStringLiteral("0001"))), QStringList{QStringLiteral("ROSSI ANNA/COR")});
    s.ImpostaCategorieAttive(QStringLiteral("JUNIOR"));
    EXPECT_TRUE(nomiElenco(s.QueryLista(QStringLiteral("0001"))).isEmpty());
}

TEST_F(Schermo, ParalleleNonDisponibili)
{
    // Adds parallel bars (code P) to the specialties and to the GAF program, then reloads so the
    // screen gains a fifth button.
    g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES ('P', 'Parallele pari', 0)"));
    g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', 'P', 0)"));
    ASSERT_TRUE(s.Carica(nullptr));
    // The positive index is required because it is used as p - 1 into Specialita below.
    const int p = s.IndiceSpecialitaPerNome(QStringLiteral("Parallele pari"));
    ASSERT_GT(p, 0);
    ASSERT_TRUE(s.PremiSpecialita(p));
    // With only JUNIOR selected, a category without parallel bars, P becomes unavailable: it gets
    // the unavailable colour and no visible key, the current specialty drops to 0, and a further
    // press is refused.
    s.ImpostaCategorieAttive(QStringLiteral("JUNIOR"));
    s.PremiCategoria(2);
    EXPECT_EQ(s.Specialita[p - 1].stato, StatoSpecialita::NonDisponibile);
    EXPECT_EQ(s.Specialita[p - 1].colore(), ColoreSpecialitaNonDisponibile);
    EXPECT_FALSE(s.Specialita[p - 1].tastoVisibile());
    EXPECT_EQ(s.IndiceSpecialita, 0);
    EXPECT_FALSE(s.PremiSpecialita(p));
    // Enabling and selecting ALLIEVE again makes P available, so availability follows the selected
    // category.
    s.CambiaAbilitazione(1);
    s.PremiCategoria(1);
    EXPECT_EQ(s.Specialita[p - 1].stato, StatoSpecialita::Disponibile);
}

TEST_F(Schermo, ElencoPerOgniFiltro)
{
    // Athlete 0001 gets 9000 on TRA before the list is read, so one ALLIEVE Trave row already has
    // a score.
    SalvaPunteggio(RichiestaPunteggio{QStringLiteral("0001"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9000, false});
    s.ImpostaCategorieAttive(QStringLiteral("ALLIEVE"));
    s.PremiCategoria(1);
    EXPECT_EQ(nomiElenco(s).size(), 8);                  // every specialty of the category
    s.PremiSpecialita(3);                                 // Trave
    EXPECT_EQ(nomiElenco(s), (QStringList{QStringLiteral("BIANCHI BEA/TRA"), QStringLiteral("ROSSI ANNA/TRA")}));
    // "RO" matches only ROSSI ANNA at the start of a name, and she is scored, so without F12 the
    // list is empty; F12 brings her back.
    s.TestoNome = QStringLiteral("RO");
    EXPECT_TRUE(nomiElenco(s).isEmpty());                // scored rows left out without F12
    s.F12 = true;
    EXPECT_EQ(nomiElenco(s), QStringList{QStringLiteral("ROSSI ANNA/TRA")});
    s.TestoNome = QStringLiteral("ANNA");
    EXPECT_TRUE(nomiElenco(s).isEmpty());                // at the start of the name
    s.F11 = true;
    EXPECT_EQ(nomiElenco(s).size(), 1);                  // anywhere in the name
    s.F11 = false;
    s.TestoNome = QStringLiteral("*ANNA");               // "*" is the wildcard
    EXPECT_EQ(nomiElenco(s).size(), 1);
    s.TestoNome = QStringLiteral("%");                   // a typed "%" is a letter
    EXPECT_TRUE(nomiElenco(s).isEmpty());
    // Like '%', a typed '_' is not treated as a wildcard, so it matches no name.
    s.TestoNome = QStringLiteral("_");
    EXPECT_TRUE(nomiElenco(s).isEmpty());
    s.TestoNome.clear();
    // The club filter keeps only that club's rows, which leaves BIANCHI BEA.
    s.Societa = QStringLiteral("VIRTUS");
    EXPECT_EQ(nomiElenco(s), QStringList{QStringLiteral("BIANCHI BEA/TRA")});
    s.Societa.clear();
    // Order by score descending: equal scores, the youngest first in a "G" category.
    s.Ordina(4, 2);
    // While only ROSSI ANNA has 9000 she leads. Once 0002 also gets 9000, the tie puts BIANCHI BEA
    // first, and the list is re-read from the database on each call.
    EXPECT_EQ(nomiElenco(s), (QStringList{QStringLiteral("ROSSI ANNA/TRA"), QStringLiteral("BIANCHI BEA/TRA")}));
    SalvaPunteggio(RichiestaPunteggio{QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9000, false});
    EXPECT_EQ(nomiElenco(s), (QStringList{QStringLiteral("BIANCHI BEA/TRA"), QStringLiteral("ROSSI ANNA/TRA")}));
    // Ordina returns false when column and direction are unchanged, telling the caller that no new
    // query is needed.
    EXPECT_FALSE(s.Ordina(4, 2));                        // the same sort again: no query
    // The other specialty column: no specialty, every row of the enabled categories.
    s.PremiSpecialita(0);
    EXPECT_EQ(nomiElenco(s).size(), 8);
    // Closed count of the selection.
    s.PremiSpecialita(3);
    // QueryFatti counts the selection's closed rows; both Trave rows now have a score, so the
    // count is 2.
    const QueryElenco f = s.QueryFatti();
    QSqlQuery r(ConnessioneCondivisa());
    r.prepare(f.sql);
    for (int i = 0; i < f.valori.size(); ++i)
        r.bindValue(i, f.valori[i]);
    ASSERT_TRUE(r.exec() && r.next());
    EXPECT_EQ(r.value(0).toInt(), 2);
}

TEST(SchermoPunteggi, RigheAtteseEBarre)
{
    // With the flag set, 60 rows over 5 specialties become 60 x 4/5 = 48; without it, all 60 are
    // expected.
    EXPECT_EQ(StatoPunteggiGara::RigheAtteseDa(60, 5, true), 48);
    EXPECT_EQ(StatoPunteggiGara::RigheAtteseDa(60, 5, false), 60);
    EXPECT_EQ(StatoPunteggiGara::RigheAtteseDa(10, 4, true), 8);   // 7,5 to the even 8
    EXPECT_EQ(StatoPunteggiGara::RigheAtteseDa(6, 4, true), 4);    // 4,5 to the even 4
    // A category with every expected row done (48 of 48) in a 1500 area gets a bar 1440 wide with
    // colour 0; at half (24 of 48) it is 690 wide with colour 0xC0.
    const BarraCategoria completa = StatoPunteggiGara::Barra(48, 1500, 48);
    EXPECT_TRUE(completa.visibile);
    EXPECT_EQ(completa.larghezza, 1440);
    EXPECT_EQ(completa.colore, 0x0);
    const BarraCategoria meta = StatoPunteggiGara::Barra(24, 1500, 48);
    EXPECT_EQ(meta.larghezza, 690);
    EXPECT_EQ(meta.colore, 0xC0);
    // No rows done, a width under 4, or nothing expected each hide the bar.
    EXPECT_FALSE(StatoPunteggiGara::Barra(0, 1500, 48).visibile);
    EXPECT_FALSE(StatoPunteggiGara::Barra(2, 1500, 48).visibile);  // 2,5 wide: below 4
    EXPECT_FALSE(StatoPunteggiGara::Barra(0, 1500, 0).visibile);   // nothing expected
}

TEST(SchermoPunteggi, CoppieDiAiuto)
{
    // Each case gives a control name, an extra text (a specialty name or code, or "selezionata")
    // and the category state, and expects the help bar's (action, description) pairs in order.
    struct Caso {
        const char* controllo;
        const char* extra;
        StatoCategoria stato;
        QList<CoppiaAiuto> coppie;
    };
    const QString c = QStringLiteral("Click");
    const QList<Caso> casi = {
        {"chkF11", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Se SPUNTATO cerca la stringa in tutto il Nome, altrimenti all'inizio")}}},
        {"chkF12", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Se SPUNTATO cerca TUTTI, altrimenti solo gli Atleti SENZA PUNTEGGIO")}}},
        {"chkNoClose", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Se spuntato non visualizza gli Atleti Chiusi")}}},
        {"chkVirgola", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Se SPUNTATO imposta la virgila dei decimali automaticamente")}}},
        {"cmdBlocca", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Blocca l'attivazione di tutte le Categorie")}}},
        {"cmdCateg1", "", StatoCategoria::Selezionata, {{QStringLiteral("Tasto destro del mouse"), QStringLiteral("DISABILITA la Categoria")}}},
        {"cmdCateg2", "", StatoCategoria::Abilitata, {{QStringLiteral("Tasto sinistro del mouse"), QStringLiteral("SELEZIONA la Categoria")},
                                                      {QStringLiteral("Tasto destro del mouse"), QStringLiteral("DISABILITA la Categoria")}}},
        {"cmdCateg3", "", StatoCategoria::Disabilitata, {{QStringLiteral("Tasto destro del mouse"), QStringLiteral("ABILITA la Categoria")}}},
        {"cmdClassif1", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Alla CLASSIFICA GENERALE della Gara")}}},
        {"cmdClassif2", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Alla CLASSIFICA di SPECIALITA' della Gara")}}},
        {"cmdExcel", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Esporta su EXCEL i Punteggi esposti a video")}}},
        {"cmdHelp", "", StatoCategoria::Abilitata, {{c, QStringLiteral("DISABILITA questi messaggi di AIUTO")}}},
        {"cmdNoPunPar", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Nasconde i Punteggi parziali")}}},
        {"cmdNoSoc", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Esclude il filtro per Società")}}},
        {"cmdSpec2", "", StatoCategoria::Abilitata, {{c, QStringLiteral("SELEZIONA la Specialità da gestire")}}},
        {"cmdSpec2", "selezionata", StatoCategoria::Abilitata, {}},
        {"cmdTime0", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Imposta l'INIZIO della GARA")}}},
        {"cmdTime1", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Imposta la FINE della GARA")}}},
        {"Command10", "", StatoCategoria::Abilitata, {{c, QStringLiteral("TERMINA la gestione dei Punteggi")}}},
        {"Command11", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Alla Gestione delle ISCRIZIONI")}}},
        {"Command12", "", StatoCategoria::Abilitata, {{c, QStringLiteral("RIPRISTINA i valori dei Punteggi all'ultima 'CONFERMA'")}}},
        {"Command13", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Memorizza i Punteggi inseriti in un file CSV")}}},
        {"DataGrid1.intestazione", "", StatoCategoria::Abilitata, {{QStringLiteral("Tasto sinistro del Mouse"), QStringLiteral("Ordina in modo CRESCENTE")},
                                                                   {QStringLiteral("Tasto destro del Mouse"), QStringLiteral("Ordina in modo DECRESCENTE")}}},
        {"DataGrid1.4", "", StatoCategoria::Abilitata, {{QStringLiteral("Doppio click"), QStringLiteral("Imposta il PUNTEGGIO")},
                                                        {QStringLiteral("Tasto destro del Mouse"), QStringLiteral("'SCHEDA' dell'Atleta")}}},
        {"DataGrid1.5", "", StatoCategoria::Abilitata, {{QStringLiteral("Doppio click"), QStringLiteral("Imposta ASSENZA/PRESENZA")},
                                                        {QStringLiteral("Tasto destro del Mouse"), QStringLiteral("'SCHEDA' dell'Atleta")}}},
        {"DataGrid1.6", "", StatoCategoria::Abilitata, {{QStringLiteral("Doppio click"), QStringLiteral("'Anagrafica' dell'Atleta")},
                                                        {QStringLiteral("Tasto destro del Mouse"), QStringLiteral("'SCHEDA' dell'Atleta")}}},
        {"DataGrid1.8", "", StatoCategoria::Abilitata, {{QStringLiteral("Doppio click"), QStringLiteral("'Anagrafica' della Società")},
                                                        {QStringLiteral("Tasto destro del Mouse"), QStringLiteral("'SCHEDA' dell'Atleta")}}},
        {"FlxGrid1", "Trave", StatoCategoria::Abilitata, {{c, QStringLiteral("Espone i punteggi parziali")},
                                                          {QStringLiteral("Doppio Click"), QStringLiteral("Modifica l'Ultimo punteggio inserito per: Trave")}}},
        {"lbClos1", "TRA", StatoCategoria::Abilitata, {{c, QStringLiteral("Modifica il PUNTEGGIO inserito per: TRA")}}},
        {"lbPunPar0", "", StatoCategoria::Abilitata, {{c, QStringLiteral("Visualizza tutti i PUNTEGGI impostati")}}},
        {"lbPunPar4", "PAR", StatoCategoria::Abilitata, {{c, QStringLiteral("Modifica il PUNTEGGIO impostato su: PAR")}}},
        {"lbUltimo3", "Trave", StatoCategoria::Abilitata, {{c, QStringLiteral("Modifica l'ultimo PUNTEGGIO inserito per: Trave")}}},
        {"Txt1", "", StatoCategoria::Abilitata, {{QStringLiteral("Tasto 'Esc'"), QStringLiteral("Pulisce il NOME")}}},
        {"Txt2", "", StatoCategoria::Abilitata, {{QStringLiteral("Tasto 'Esc'"), QStringLiteral("Torna al NOME")},
                                                 {QStringLiteral("'P'"), QStringLiteral("Pulisce il PUNTEGGIO")},
                                                 {QStringLiteral("'X'"), QStringLiteral("Imposta l'ASSENZA alla Gara")}}},
        {"lbTot", "", StatoCategoria::Abilitata, {}},
        {"pctHelp", "", StatoCategoria::Abilitata, {}},
    };
    // Category pairs depend on state: a selected category offers only disabling, an enabled one
    // selecting and disabling, a disabled one only enabling. The specialty button with
    // "selezionata" has no pairs, nor do lbTot and pctHelp. The control name is printed on
    // failure.
    for (const Caso& k : casi)
        EXPECT_EQ(CoppieAiuto(QString::fromUtf8(k.controllo), QString::fromUtf8(k.extra), k.stato), k.coppie) << k.controllo;
}

TEST(SchermoPunteggi, DisposizioneAiuto)
{
    // Each result entry holds two positions for one help pair; a single pair of widths 500 and
    // 2000 on a 12000 bar gets (2500, 3100).
    const auto una = DisposizioneAiuto({{500, 2000}}, 12000);
    ASSERT_EQ(una.size(), 1);
    EXPECT_EQ(una[0], qMakePair(2500, 3100));   // 1000 after the history button's room
    // Three pairs share the free width in equal gaps.
    const auto tre = DisposizioneAiuto({{500, 1000}, {500, 1000}, {500, 1000}}, 12000);
    // The test counts 1500 for the history button and 1600 per pair, so the free width is 12000 -
    // 1500 - 4800 = 5700 and each of three gaps is 1900. The first pair starts at 3400, and with
    // no remainder the last ends at 12000.
    const int gap = (12000 - 1500 - 3 * 1600) / 3;
    EXPECT_EQ(tre[0].first, 1500 + gap);
    EXPECT_EQ(tre[1].first, tre[0].second + 1000 + gap);
    EXPECT_EQ(tre[2].second + 1000, 12000 - (12000 - 1500 - 3 * 1600) % 3);   // ends at the bar's edge
    // A bar too narrow keeps a small gap.
    const auto stretta = DisposizioneAiuto({{500, 3000}, {500, 3000}}, 4000);
    EXPECT_EQ(stretta[1].first - (stretta[0].second + 3000), 100);
}

TEST_F(Schermo, OrologioDellaGara)
{
    // fissaAdesso pins the time the code reads, so the stored and shown times are fixed.
    g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(9, 5, 0)));
    // Opening the clock the first time writes the date and time to the ini's GARA section under
    // the day-1 keys. The title then shows start - start.
    s.ApriOrologio();
    EXPECT_EQ(LeggiIni(Proc().FileIni, QStringLiteral("GARA"), QStringLiteral("INIZIODAY1")), QStringLiteral("10/05/2026"));
    EXPECT_EQ(LeggiIni(Proc().FileIni, QStringLiteral("GARA"), QStringLiteral("INIZIOORA1")), QStringLiteral("09:05"));
    EXPECT_EQ(s.TitoloInizio(), QStringLiteral("PUNTEGGI GARA          10/05/2026  09:05   -   09:05"));
    g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(11, 47, 30)));
    // The running title shows the current time and the duration from 09:05 to 11:47:30 as 02:42,
    // with seconds dropped.
    EXPECT_EQ(s.TitoloTimer(),
              QStringLiteral("PUNTEGGI GARA          10/05/2026   11:47    inizio:  09:05   durata:  02:42"));
    // Opened again the same day: the stored start stays.
    s.ApriOrologio();
    EXPECT_EQ(s.OraInizio, QStringLiteral("09:05"));
    // Ending the competition stops the clock, stores FINEORA1 as 11:47 and puts the end time in
    // the title.
    s.ImpostaFineGara();
    EXPECT_FALSE(s.OrologioAttivo);
    EXPECT_EQ(LeggiIni(Proc().FileIni, QStringLiteral("GARA"), QStringLiteral("FINEORA1")), QStringLiteral("11:47"));
    EXPECT_EQ(s.TitoloInizio(), QStringLiteral("PUNTEGGI GARA          10/05/2026  09:05   -   11:47"));
    // The next day starts a new clock.
    g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 11), QTime(8, 0, 0)));
    // On a new date ApriOrologio ignores the stored start and takes 08:00.
    s.ApriOrologio();
    EXPECT_EQ(s.OraInizio, QStringLiteral("08:00"));
    // The day key is INIZIODAY followed by the given number.
    EXPECT_EQ(StatoPunteggiGara::ChiaveInizioGiorno(42), QStringLiteral("INIZIODAY42"));
}

TEST_F(Schermo, ProgrammaOltreLoSchermoRifiutato)
{
    // Six extra specialties bring the program to ten, one more than the nine the screen handles,
    // so Carica fails with a message naming both counts.
    for (int i = 0; i < 6; ++i) {
        g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 0)"), {QStringLiteral("X%1").arg(i), QStringLiteral("Extra %1").arg(i)});
        g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QStringLiteral("X%1").arg(i)});
    }
    QString errore;
    EXPECT_FALSE(s.Carica(&errore));
    EXPECT_EQ(errore, QStringLiteral("Il programma della gara ha 10 specialita': lo schermo dei punteggi ne gestisce al massimo 9."));
}

// The views around the list: clubs, done counts, the strip, the running totals, the history
// query and the removal of a totals row, all read from the database without a widget.
TEST_F(Schermo, VisteAttornoAllElenco)
{
    // Two scores for 0001 and an absence for 0002 go through SalvaPunteggio; each must report
    // success before the views are read.
    ASSERT_TRUE(SalvaPunteggio({QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9350}).riuscito);
    ASSERT_TRUE(SalvaPunteggio({QStringLiteral("0001"), QStringLiteral("PAR"), TipoSalvataggio::Punteggio, 8500}).riuscito);
    ASSERT_TRUE(SalvaPunteggio({QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Assente, 0}).riuscito);

    // Clubs come sorted by name, and setting CategoriaScelta to Junior returns the same two.
    EXPECT_EQ(s.SocietaGara(), (QStringList{QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
    s.CategoriaScelta = QStringLiteral("Junior");
    EXPECT_EQ(s.SocietaGara(), (QStringList{QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
    s.CategoriaScelta.clear();
    // All three saves count as done in A1, the absence included; J1 has none.
    EXPECT_EQ(s.FattiCategoria(QStringLiteral("A1")), 3);
    EXPECT_EQ(s.FattiCategoria(QStringLiteral("J1")), 0);

    // The strip has one entry per specialty in code order. Thousandths are shown with a comma and
    // trailing zeros dropped (9350 as 9,35, 8500 as 8,5), blank when missing and x when absent. A
    // done code takes its specialty's colour; an empty one takes the window background.
    const StrisciaAtleta st = s.Striscia(QStringLiteral("0001"));
    ASSERT_EQ(st.coppie.size(), 4);
    EXPECT_EQ(st.coppie[0].codice, QStringLiteral("COR"));
    EXPECT_EQ(st.coppie[0].testo, QStringLiteral("9,35"));
    EXPECT_EQ(st.coppie[1].testo, QStringLiteral("8,5"));
    EXPECT_EQ(st.coppie[2].testo.trimmed(), QString());
    EXPECT_EQ(st.coppie[0].coloreCodice, s.Specialita[0].coloreSpecialita);
    EXPECT_EQ(st.coppie[2].coloreCodice, ColoreSfondoFinestra);
    // The total adds the scores, 9350 + 8500 = 17850, shown as 17,85, from two done specialties.
    EXPECT_EQ(st.totale, QStringLiteral("17,85"));
    EXPECT_EQ(st.fatti, 2);
    EXPECT_EQ(st.societa, QStringLiteral("PRO PATRIA"));
    EXPECT_EQ(s.Striscia(QStringLiteral("0002")).coppie[2].testo, QStringLiteral("x"));

    Conteggi conteggi;
    // A1's totals rows come by name. ROSSI ANNA's row keeps 17850 in thousandths, and her class is
    // what ClasseDaFatti gives for two done with the counts this call fills.
    const QList<TotaleGriglia> totali = s.TotaliCategoria(QStringLiteral("A1"), &conteggi);
    ASSERT_EQ(totali.size(), 2);
    EXPECT_EQ(totali[0].riga.nominativo, QStringLiteral("BIANCHI BEA"));   // by name
    EXPECT_EQ(totali[1].totale.totale, 17850);
    EXPECT_EQ(totali[1].totale.fatti, 2);
    EXPECT_EQ(totali[1].classe, ClasseDaFatti(2, conteggi));

    // The history sorts only by a column of the work table, quoted; anything else sorts by time.
    EXPECT_TRUE(s.QueryStoria(QStringLiteral("wpnnominativo"), 1).sql.contains(QStringLiteral("ORDER BY \"WpnNominativo\" ASC")));
    // A lowercase known name still resolves to the real column, while a plain time column, an
    // injected text and an empty name all get the time order, newest first, with rowid breaking
    // ties.
    for (const QString& c : {QStringLiteral("WpnTime"), QStringLiteral("1; DROP TABLE wPunteggi"), QString()})
        EXPECT_TRUE(s.QueryStoria(c, 2).sql.endsWith(QStringLiteral("ORDER BY WpnTime DESC, rowid DESC"))) << c.toStdString();
    // The club filter is passed as a bound value after a leading 1, not written into the SQL text.
    s.Societa = QStringLiteral("VIRTUS");
    EXPECT_EQ(s.QueryStoria(QString(), 1).valori, (QVariantList{1, QStringLiteral("VIRTUS")}));

    // EliminaRigaTotali removes only the given card's wPuntiSing rows, leaves 0002's single row,
    // and raises no message box.
    ASSERT_TRUE(StatoPunteggiGara::EliminaRigaTotali(QStringLiteral("0001"), QStringLiteral("A1")));
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPuntiSing WHERE WptTessera = '0001'")).toInt(), 0);
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPuntiSing WHERE WptTessera = '0002'")).toInt(), 1);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Schermo, RicercaConMaiuscoleAccentate)
{
    // Two athletes with accented names are added, and the work table is rebuilt so they appear in
    // ALLIEVE. F12 lists rows whether scored or not.
    g.atleta(QStringLiteral("0005"), QStringLiteral("Nicolò Àlvaro"), QStringLiteral("A1"), 1, 40200);
    g.atleta(QStringLiteral("0006"), QStringLiteral("ÉMILE ÜBER"), QStringLiteral("A1"), 2, 40300);
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    s.ImpostaCategorieAttive(QStringLiteral("ALLIEVE"));
    s.PremiCategoria(1);
    s.F12 = true;
    const struct {
        const char* nome;
        bool ovunque;    // F11: anywhere in the name
        QStringList attesi;
    } casi[] = {
        {"NICOLÒ", false, {QStringLiteral("Nicolò Àlvaro")}},
        {"nicolò à", false, {QStringLiteral("Nicolò Àlvaro")}},
        {"émile", false, {QStringLiteral("ÉMILE ÜBER")}},
        {"über", true, {QStringLiteral("ÉMILE ÜBER")}},
        {"*ÀLVARO", false, {QStringLiteral("Nicolò Àlvaro")}},
        {"ÈMILE", false, {}},
    };
    // Matching ignores case for accented letters too, so NICOLÒ finds Nicolò and über finds ÜBER.
    // It does not ignore the accent itself: ÈMILE does not find ÉMILE.
    for (const auto& c : casi) {
        s.TestoNome = QString::fromUtf8(c.nome);
        s.F11 = c.ovunque;
        QStringList nomi;
        // The list has one row per specialty, so each name is cut before the '/' and kept once, in
        // list order.
        for (const QString& n : nomiElenco(s))
            if (!nomi.contains(n.section(QLatin1Char('/'), 0, 0)))
                nomi << n.section(QLatin1Char('/'), 0, 0);
        EXPECT_EQ(nomi, c.attesi) << c.nome;
    }
}
