// The acrobatic element panel without a screen: the arithmetic of the best values, the box
// rules text in and text out, the opening from the season's tables, and the confirmation
// stored in one save (read back through a separate connection).
#include "GaraProva.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "scoring/PannelloAcro.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/TotaliAcro.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(TotaliAcro, MiglioriDelGruppo)
{
    struct Caso {
        const char* nome;
        QList<qint64> netti;
        int n;
        qint64 somma;
        QList<int> posizioni;
    };
    const Caso casi[] = {
        {"tre migliori", {9200, 8500, 8900, 7100, 0}, 3, 26600, {1, 3, 2}},
        {"a pari merito vince la riga dopo", {9000, 8000, 9000, 0, 0}, 1, 9000, {3}},
        {"un negativo non conta mai", {-300, 5000, 0, 0, 0}, 2, 5000, {2, 5}},
        {"N oltre i componenti", {9000, 8000, 0, 0, 0}, 7, 17000, {1, 2, 5, 5, 5, 5, 5}},
        {"N = 0", {9000, 8000, 0, 0, 0}, 0, 0, {}},
        {"solo negativi", {-100, -200}, 2, 0, {}},
    };
    for (const Caso& c : casi) {
        const MiglioriAcro m = SommaMiglioriAcro(c.netti, c.n);
        EXPECT_EQ(m.somma, c.somma) << c.nome;
        EXPECT_EQ(m.posizioni, c.posizioni) << c.nome;
    }
}

TEST(TotaliAcro, GruppiPenalitaDiSquadraETotale)
{
    QStringList caselle(CaselleAcro, q(" "));
    // Group 1: 10 - 0,8; 9 - 0,5; 9,4 - 0,5; 8 - 0,9 (four members), team penalty 0,5.
    const char* gruppo1[] = {"10,00", "0,80", "9,00", "0,50", "9,40", "0,50", "8,00", "0,90"};
    for (int i = 0; i < 8; ++i)
        caselle[i] = q(gruppo1[i]);
    // Group 2: a row not performed, a penalty above its start value, one good row.
    caselle[10] = q("X");
    caselle[12] = q("10");
    caselle[13] = q("10,3");
    caselle[14] = q("9,5");
    caselle[15] = q("0,2");
    const TotaliAcro t = CalcolaTotaliAcro(caselle, q("0,50"), q(""), 3);
    EXPECT_EQ(t.valori.mid(0, 5), (QList<qint64>{9200, 8500, 8900, 7100, 0}));
    EXPECT_EQ(t.valori.mid(5, 5), (QList<qint64>{0, -300, 9300, 0, 0}));
    EXPECT_EQ(t.migliori[0].somma, 26600);
    EXPECT_EQ(t.gruppo[0], 26100);
    EXPECT_EQ(TestoTotaleAcro(t.gruppo[0]), q("26,10"));
    EXPECT_EQ(t.gruppo[1], 9300);
    EXPECT_EQ(TestoTotaleAcro(t.totale), q("35,40"));
    // Rows 1 to 3 of group 1 count; row 4 does not; the negative row never.
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(t.evidenziata(i)) << i;
    EXPECT_FALSE(t.evidenziata(7));
    EXPECT_FALSE(t.evidenziata(8));
    EXPECT_FALSE(t.evidenziata(13));
    EXPECT_TRUE(t.evidenziata(15));
    EXPECT_TRUE(t.evidenziata(16));
}

TEST(CaselleAcro, TastiEVirgolaPerTipo)
{
    struct Caso {
        TipoCasella tipo;
        const char* testo;
        const char* atteso;   // nullptr: unchanged
    };
    const Caso casi[] = {
        {TipoCasella::ValorePartenza, "1", nullptr},   {TipoCasella::ValorePartenza, "10", "10,"},
        {TipoCasella::ValorePartenza, "9", "9,"},      {TipoCasella::ValorePartenza, "9,", nullptr},
        {TipoCasella::Penalita, "0", "0,"},            {TipoCasella::Penalita, "5", "0,5"},
        {TipoCasella::Penalita, "1", "1,"},            {TipoCasella::Penalita, "2", "2,"},
        {TipoCasella::Penalita, "3", "0,3"},           {TipoCasella::PenalitaSquadra, "4", "0,4"},
        {TipoCasella::PenalitaSquadra, "0,4", nullptr}, {TipoCasella::Penalita, "", nullptr},
    };
    for (const Caso& c : casi) {
        const auto r = VirgolaCasella(q(c.testo), c.tipo);
        if (c.atteso)
            EXPECT_EQ(r.value_or(q("(nessuno)")), q(c.atteso)) << c.testo;
        else
            EXPECT_FALSE(r.has_value()) << c.testo;
    }
    // Typing 0 then 4 in an empty penalty box: the comma follows the 0.
    CasellaTesto c;
    RisultatoTasto r = TastoCasellaPunteggio(c, QChar(u'0'), TipoCasella::Penalita);
    ASSERT_EQ(r.esito, EsitoTasto::Inserito);
    c = CasellaTesto{*VirgolaCasella(r.casella.testo, TipoCasella::Penalita), 2};
    r = TastoCasellaPunteggio(c, QChar(u'4'), TipoCasella::Penalita);
    EXPECT_EQ(r.casella.testo, q("0,4"));
    // The panel's boxes keep the comma rule and the three decimals, not the score box's length.
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("0,4"), 3}, QChar(u'.'), TipoCasella::Penalita).esito, EsitoTasto::Scartato);
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("0,4"), 3, 0, 3}, QChar(u'.'), TipoCasella::Penalita).casella.testo, q(","));
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("0,125"), 5}, QChar(u'1'), TipoCasella::Penalita).esito, EsitoTasto::Scartato);
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("123456"), 6}, QChar(u'7'), TipoCasella::Punteggio).esito, EsitoTasto::Scartato);
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("123456"), 6}, QChar(u'7'), TipoCasella::ValorePartenza).esito, EsitoTasto::Inserito);
    EXPECT_EQ(TastoCasellaPunteggio(CasellaTesto{q("9,5"), 3}, QChar(u'-'), TipoCasella::Penalita).esito, EsitoTasto::Svuotato);
}

namespace {

// An acrobatic competition whose work table is built; the three-member entry of club 1.
class Pannello : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        Proc().ClassificheDaRigenerare = {false, false};
    }
    void iniziale(int anno, const char* categoria, const char* specialita, double valore) const
    {
        g.db->esegui(q("INSERT INTO Iniziali_GAF_26 VALUES (?, ?, ?, ?)"), {anno, q(categoria), q(specialita), valore});
    }
    int righeIniziali() const { return g.lettura().valore(q("SELECT count(*) FROM Iniziali_GAF_26")).toInt(); }
    GaraProva g{TipoGaraAcrobat};
    const QString chiave = q("1_A_A1");
};

} // namespace

TEST_F(Pannello, AperturaRigheValoriIniziEParzialiSalvati)
{
    iniziale(2026, "A1", "COR", 10.0);
    iniziale(2026, "A1", "COR", 9.5);
    iniziale(2026, "A1", "COR", 0);      // never listed
    iniziale(2026, "J1", "COR", 8.0);    // another category
    iniziale(2025, "A1", "COR", 7.0);    // another season
    g.db->esegui(q("INSERT INTO Parziali_GAF_26 (WpaGara, WpaTessera, WpaSpeCod, WpaPunt01, WpaPunt02, WpaPunt03,"
                   " WpaPunt04, WpaPenSc01) VALUES (1, '1_A_A1', 'COR', 9.5, 0.3, 0, 0.4, 0.25)"));
    PannelloAcro p;
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
    EXPECT_FALSE(p.ParzialiNuovi());
    EXPECT_EQ(p.MembriSquadra(), 3);
    EXPECT_EQ(p.ValoriIniziali(), (QStringList{q("09,50"), q("10,00")}));
    EXPECT_EQ(p.indiceValoreScelto(), 1);
    // Five rows a group, shown by members.
    for (int i = 1; i <= CaselleAcro; ++i)
        EXPECT_EQ(p.visibile(i), (i - 1) % 10 < 6) << i;
    EXPECT_TRUE(p.visibile(CasellaSquadra1));
    // Saved values above 0 come back "#0.00"; zeros reopen blank.
    EXPECT_EQ(p.testo(1), q("9,50"));
    EXPECT_EQ(p.testo(2), q("0,30"));
    EXPECT_EQ(p.testo(3), q(" "));
    EXPECT_EQ(p.testo(4), q("0,40"));
    EXPECT_EQ(p.testo(CasellaSquadra1), q("0,25"));
    EXPECT_EQ(p.testo(CasellaSquadra2), q(" "));

    // Another specialty: nothing saved, no start values.
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("TRA"), 3));
    EXPECT_TRUE(p.ParzialiNuovi());
    EXPECT_TRUE(p.ValoriIniziali().isEmpty());
    EXPECT_EQ(p.indiceValoreScelto(), -1);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Pannello, AperturaRifiutata)
{
    PannelloAcro p;
    for (const char* k : {"1_A", "1_A_A1_X", "_A_A1"}) {
        g.amb.dialoghi.messaggi.clear();
        EXPECT_FALSE(p.Apri(1, 2026, q(k), q("COR"), 3)) << k;
        EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1) << k;
    }
    // Six members: more than the panel's five rows.
    for (const char* t : {"T7", "T8", "T9"})
        g.atleta(q(t), q(t), q("A1"), 1, 40000, 1, q("A"));
    g.amb.dialoghi.messaggi.clear();
    EXPECT_FALSE(p.Apri(1, 2026, chiave, q("COR"), 3));
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(q("6 componenti")));
    // A team of one, its key and its letter holding quotes.
    g.atleta(q("Q'1"), q("APICE"), q("J1"), 2, 40000, 1, q("'"));
    g.amb.dialoghi.messaggi.clear();
    EXPECT_TRUE(p.Apri(1, 2026, q("2_'_J1"), q("COR"), 3));
    EXPECT_EQ(p.MembriSquadra(), 1);
}

TEST_F(Pannello, ValoreDiPartenzaCompletatoEAggiunto)
{
    iniziale(2026, "A1", "COR", 10.0);
    PannelloAcro p;
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
    // A penalty of 0,3 with an empty start value: the value chosen in the list, not added again.
    p.impostaTesto(2, q("0,3"));
    p.Uscita(2);
    EXPECT_EQ(p.testo(2), q("0,30"));
    EXPECT_EQ(p.testo(1), q("10,00"));
    EXPECT_EQ(righeIniziali(), 1);
    // Nothing chosen in the list: the nearest start value above, across "X" rows.
    p.scegliValore(-1);
    p.NonEseguito(4);
    EXPECT_EQ(p.testo(3), q("X"));
    EXPECT_EQ(p.testo(4), q(" "));
    p.impostaTesto(12, q("0,5"));
    p.Uscita(12);
    EXPECT_EQ(p.testo(11), q("10,00"));
    // A typed start value is kept for the season once, compared as a number.
    p.impostaTesto(5, q("9,5"));
    p.impostaTesto(6, q("0,1"));
    p.Uscita(6);
    EXPECT_EQ(p.testo(5), q("9,50"));
    EXPECT_EQ(p.ValoriIniziali(), (QStringList{q("09,50"), q("10,00")}));
    p.impostaTesto(13, q("9,500"));
    p.impostaTesto(14, q("0,2"));
    p.Uscita(13);
    EXPECT_EQ(p.testo(13), q("9,50"));
    EXPECT_EQ(g.lettura().righe(q("SELECT WpiAnno, WpiCodCat, WpiCodSpec, WpiValore FROM Iniziali_GAF_26 ORDER BY rowid")),
              (QList<QVariantList>{{2026, q("A1"), q("COR"), 10.0}, {2026, q("A1"), q("COR"), 9.5}}));
    // A penalty left at 0 marks the row not performed; a box holding "X" stays.
    p.impostaTesto(16, q("0"));
    p.Uscita(16);
    EXPECT_EQ(p.testo(15), q("X"));
    EXPECT_EQ(p.testo(16), q("0,00"));
    p.Uscita(15);
    EXPECT_EQ(p.testo(15), q("X"));

    // No list and no start value above: 0,00, and 0 kept.
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("TRA"), 3));
    p.impostaTesto(2, q("0,4"));
    p.Uscita(2);
    EXPECT_EQ(p.testo(1), q("0,00"));
    EXPECT_EQ(p.ValoriIniziali(), QStringList{q("00,00")});
    EXPECT_EQ(righeIniziali(), 3);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Pannello, InvioDomandaEFuoco)
{
    PannelloAcro p;
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
    p.impostaTesto(2, q("0,33"));
    ASSERT_TRUE(p.DomandaInvio(2).has_value());
    EXPECT_EQ(p.DomandaInvio(2)->titolo, q("PUNTEGGIO ANOMALO"));
    p.impostaTesto(2, q("0,35"));
    EXPECT_FALSE(p.DomandaInvio(2).has_value());
    p.impostaTesto(1, q("X"));
    EXPECT_FALSE(p.DomandaInvio(1).has_value());
    // Down the penalty column to the last member, then on; group ends lead to the team penalty.
    const QList<std::pair<int, int>> casi{{1, ControlloSuccessivo}, {2, 4}, {4, 6}, {6, ControlloSuccessivo},
                                          {12, 14}, {16, ControlloSuccessivo}, {10, CasellaSquadra1},
                                          {20, CasellaSquadra2}, {CasellaSquadra1, ControlloSuccessivo}};
    for (const auto& [da, a] : casi)
        EXPECT_EQ(p.DopoInvio(da), a) << da;
}

TEST_F(Pannello, ConfermaSalvaParzialiEPunteggio)
{
    PannelloAcro p;
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
    p.impostaTesto(1, q("10,00"));
    p.impostaTesto(2, q("0,80"));
    p.impostaTesto(3, q("X"));
    p.impostaTesto(11, q("9,00"));
    p.impostaTesto(12, q("0,50"));
    p.impostaTesto(CasellaSquadra2, q("0,30"));
    EXPECT_EQ(TestoTotaleAcro(p.Totali().totale), q("17,40"));
    ASSERT_TRUE(p.Conferma());
    auto l = g.lettura();
    const QString parziali = q("SELECT WpaPunt01, WpaPunt02, WpaPunt03, WpaPunt11, WpaPunt12, WpaPunt20, WpaPenSc01,"
                               " WpaPenSc02 FROM Parziali_GAF_26 WHERE WpaGara = 1 AND WpaTessera = ? AND WpaSpeCod = 'COR'");
    EXPECT_EQ(l.righe(parziali, {chiave}), (QList<QVariantList>{{10.0, 0.8, 0.0, 9.0, 0.5, 0.0, 0.0, 0.3}}));
    EXPECT_EQ(l.righe(q("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"), {chiave}),
              (QList<QVariantList>{{17.4, q(" ")}}));
    EXPECT_EQ(l.valore(q("SELECT WpnPunteggio FROM Punteggi_GAF_26 WHERE WpnGara = 1 AND WpnTessera = ? AND WpnSpeCod = 'COR'"),
                       {chiave}).toDouble(), 17.4);
    EXPECT_EQ(l.valore(q("SELECT count(*) FROM wPunteggiStory")).toInt(), 1);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    EXPECT_FALSE(p.ParzialiNuovi());

    // Confirmed again after reopening: the one row is updated.
    ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
    EXPECT_EQ(p.testo(3), q(" "));
    p.impostaTesto(2, q("0,20"));
    ASSERT_TRUE(p.Conferma());
    EXPECT_EQ(l.valore(q("SELECT count(*) FROM Parziali_GAF_26")).toInt(), 1);
    EXPECT_EQ(l.valore(q("SELECT WpaPunt02 FROM Parziali_GAF_26")).toDouble(), 0.2);
    EXPECT_EQ(l.valore(q("SELECT WpnPunteggio FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"), {chiave}).toDouble(), 18.0);
    // A total of 0,00 is stored open, with no question.
    p.Pulisci();
    ASSERT_TRUE(p.Conferma());
    EXPECT_EQ(l.righe(q("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"), {chiave}),
              (QList<QVariantList>{{0.0, q(" ")}}));
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Pannello, ConfermaFallitaNonLasciaNulla)
{
    auto l = g.lettura();
    const QString tutto = q("SELECT * FROM %1 ORDER BY rowid");
    const QStringList tabelle{q("wPunteggi"), q("wPunteggiStory"), q("wPuntiSing"), q("Punteggi_GAF_26"), q("Parziali_GAF_26")};
    QList<QList<QVariantList>> prima;
    for (const QString& t : tabelle)
        prima << l.righe(tutto.arg(t));
    for (const char* tabella : {"Parziali_GAF_26", "Punteggi_GAF_26"}) {
        g.db->esegui(q("CREATE TRIGGER rifiuta BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END").arg(q(tabella)));
        PannelloAcro p;
        ASSERT_TRUE(p.Apri(1, 2026, chiave, q("COR"), 3));
        p.impostaTesto(1, q("9,00"));
        g.amb.dialoghi.messaggi.clear();
        EXPECT_FALSE(p.Conferma()) << tabella;
        EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1) << tabella;
        EXPECT_TRUE(p.ParzialiNuovi());
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
        for (int i = 0; i < tabelle.size(); ++i)
            EXPECT_EQ(l.righe(tutto.arg(tabelle[i])), prima[i]) << tabelle[i].toStdString() << " " << tabella;
        g.db->esegui(q("DROP TRIGGER rifiuta"));
    }
}
