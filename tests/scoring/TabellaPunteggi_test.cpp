// The rebuild of the score work table, read back through a separate connection.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "scoring/TabellaPunteggi.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(TabellaPunteggi, RigheDelleIscrizioniPerSpecialita)
{
    GaraProva g;
    // A registration without athlete, and an athlete of an unknown club, give no rows.
    g.db->esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (1, '9999', '')"));
    g.atleta(QStringLiteral("0005"), QStringLiteral("SENZA SOCIETA"), QStringLiteral("A1"), 77, 40000);
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    EXPECT_TRUE(TabellaPunteggiPronta());
    const auto r = g.righeTabella();
    ASSERT_EQ(r.size(), 16);   // four athletes, four specialties
    // Category, name, card, specialty code order; every score 0 and " ".
    EXPECT_EQ(r[0][3].toString(), QStringLiteral("BIANCHI BEA"));
    EXPECT_EQ(r[0][10].toString(), QStringLiteral("COR"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("Corpo libero"));
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("ALLIEVE"));
    EXPECT_EQ(r[0][8].toString(), QStringLiteral("VIRTUS"));
    EXPECT_EQ(r[0][6].toDouble(), 40100.0);
    for (const auto& x : r) {
        EXPECT_EQ(x[0].toInt(), 1);
        EXPECT_EQ(x[4].toDouble(), 0.0);
        EXPECT_EQ(x[5].toString(), QStringLiteral(" "));
    }
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST(TabellaPunteggi, PunteggiSalvatiTornanoEDueRicostruzioniUguali)
{
    GaraProva g;
    g.punteggioSalvato(1, QStringLiteral("0001"), QStringLiteral("TRA"), 9.35);
    g.punteggioSalvato(1, QStringLiteral("0002"), QStringLiteral("COR"), 0, QStringLiteral("X"));
    g.punteggioSalvato(1, QStringLiteral("0003"), QStringLiteral("VOL"), 0, QStringLiteral("0"));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const auto prima = g.righeTabella();
    const QString q = QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = ?");
    auto l = g.lettura();
    EXPECT_EQ(l.righe(q, {QStringLiteral("0001"), QStringLiteral("TRA")}).value(0), (QVariantList{9.35, QStringLiteral(" ")}));
    EXPECT_EQ(l.righe(q, {QStringLiteral("0002"), QStringLiteral("COR")}).value(0), (QVariantList{0.0, QStringLiteral("X")}));
    EXPECT_EQ(l.righe(q, {QStringLiteral("0003"), QStringLiteral("VOL")}).value(0), (QVariantList{0.0, QStringLiteral("0")}));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    EXPECT_EQ(g.righeTabella(), prima);
}

TEST(TabellaPunteggi, PunteggioSopravviveACambiDiNome)
{
    GaraProva g;
    g.punteggioSalvato(1, QStringLiteral("0001"), QStringLiteral("TRA"), 9.5);
    g.db->esegui(QStringLiteral("UPDATE Specialita SET SpeDescrizione = 'Trave bassa' WHERE SpeCodice = 'TRA'"));
    g.db->esegui(QStringLiteral("UPDATE Categoria SET CatDescrizione = 'ALLIEVE 1' WHERE CatCodice = 'A1'"));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const auto r = g.lettura().righe(QStringLiteral(
        "SELECT WpnPunteggio, WpnSpecialita, WpnCategoria FROM wPunteggi WHERE WpnTessera = '0001' AND WpnSpeCod = 'TRA'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], (QVariantList{9.5, QStringLiteral("Trave bassa"), QStringLiteral("ALLIEVE 1")}));
}

TEST(TabellaPunteggi, RicostruzioneFallitaTieneLaVecchiaTabella)
{
    GaraProva g;
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const auto prima = g.righeTabella();
    g.db->esegui(QStringLiteral(
        "CREATE TRIGGER rifiuta BEFORE INSERT ON wPunteggi BEGIN SELECT RAISE(ABORT, 'riempimento rifiutato'); END"));
    EXPECT_FALSE(RicostruisciTabellaPunteggi());
    EXPECT_EQ(g.righeTabella(), prima);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);   // shown once
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.startsWith(QStringLiteral("Error number: ")));
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(QStringLiteral("riempimento rifiutato")));
    // The old table still belongs to the active competition.
    EXPECT_TRUE(TabellaPunteggiPronta());

    // Another competition becomes active and its rebuild fails: no write may go on the old table.
    Proc().GaraAttiva.BasCodice = 2;
    EXPECT_FALSE(RicostruisciTabellaPunteggi());
    EXPECT_FALSE(TabellaPunteggiPronta());
}

TEST(TabellaPunteggi, AcrobatUnaRigaPerSquadraConDataMedia)
{
    GaraProva g(TipoGaraAcrobat);
    g.db->esegui(QStringLiteral("DELETE FROM Iscrizioni_GAF_26"));
    // Club 1 team A in A1 ("G": the three youngest) with four members, one without a date.
    g.atleta(QStringLiteral("T1"), QStringLiteral("UNO"), QStringLiteral("A1"), 1, 40000, 1, QStringLiteral("A"));
    g.atleta(QStringLiteral("T2"), QStringLiteral("DUE"), QStringLiteral("A1"), 1, 40300, 1, QStringLiteral("A"));
    g.atleta(QStringLiteral("T3"), QStringLiteral("TRE"), QStringLiteral("A1"), 1, 40600, 1, QStringLiteral("A"));
    g.atleta(QStringLiteral("T4"), QStringLiteral("QUATTRO"), QStringLiteral("A1"), 1, 0, 1, QStringLiteral("A"));
    // Club 2 team B: members in two categories give two team rows; J1 is "V": the oldest, a missing date first.
    g.atleta(QStringLiteral("T5"), QStringLiteral("CINQUE"), QStringLiteral("J1"), 2, 39000, 1, QStringLiteral("B"));
    g.atleta(QStringLiteral("T6"), QStringLiteral("SEI"), QStringLiteral("J1"), 2, 0, 1, QStringLiteral("B"));
    g.atleta(QStringLiteral("T7"), QStringLiteral("SETTE"), QStringLiteral("A1"), 2, 40500, 1, QStringLiteral("B"));
    // Registrations without a team letter still make one entry, whose members are found.
    g.atleta(QStringLiteral("T8"), QStringLiteral("OTTO"), QStringLiteral("J1"), 1, 39500, 1, QString());
    g.punteggioSalvato(1, QStringLiteral("T1"), QStringLiteral("COR"), 0);   // not a team key: ignored
    g.db->esegui(QStringLiteral("INSERT INTO Punteggi_GAF_26 (WpnGara, WpnTessera, WpnSpeCod, WpnPunteggio, WpnAssente)"
                                " VALUES (1, '1_A_A1', 'TRA', 17.4, ' ')"));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const auto r = g.lettura().righe(QStringLiteral(
        "SELECT WpnTessera, WpnNominativo, WpnData, WpnCatCod, WpnTeam, count(*), sum(WpnPunteggio) FROM wPunteggi"
        " GROUP BY WpnTessera ORDER BY WpnTessera"));
    ASSERT_EQ(r.size(), 4);
    // "_" sorts before letters once case is folded.
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("1__J1"));
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 39500.0);
    EXPECT_EQ(r[1][0].toString(), QStringLiteral("1_A_A1"));
    EXPECT_EQ(r[1][1].toString(), QStringLiteral("A PRO PATRIA"));
    EXPECT_DOUBLE_EQ(r[1][2].toDouble(), (40600.0 + 40300.0 + 40000.0) / 3);
    EXPECT_EQ(r[1][5].toInt(), 4);
    EXPECT_DOUBLE_EQ(r[1][6].toDouble(), 17.4);
    EXPECT_EQ(r[2][0].toString(), QStringLiteral("2_B_A1"));
    EXPECT_DOUBLE_EQ(r[2][2].toDouble(), 40500.0);
    EXPECT_EQ(r[3][0].toString(), QStringLiteral("2_B_J1"));
    EXPECT_DOUBLE_EQ(r[3][2].toDouble(), 39000.0 / 2);
}
