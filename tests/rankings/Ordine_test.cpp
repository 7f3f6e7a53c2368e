// The order and places the viewers list: general rankings with the age tie-break and BABY,
// team rankings, the specialty rankings with the general ranking's first athletes left out
// (and the exclusion lowered in small categories), the team specialty list's running numbers.
#include "rankings/OrdineClassifica.h"

#include <gtest/gtest.h>

using namespace brelta;

namespace {

VoceClassifica voce(const QString& cat, const QString& tessera, qint64 totale, double data,
                    const QList<qint64>& punti = {}, const QString& societa = QString())
{
    VoceClassifica v;
    v.categoria = cat;
    v.tessera = tessera;
    v.societa = societa;
    v.totale = totale;
    v.data = data;
    const QStringList codici = {"COR", "PAR", "TRA"};
    for (int k = 0; k < 3; ++k) {
        v.codici[k] = codici[k];
        v.punti[k] = k < punti.size() ? punti[k] : SenzaPunteggio;
    }
    return v;
}

// "tessera:posto" of each listed row, "-" for no place.
QStringList elenco(const QList<VoceClassifica>& righe, const CriteriClassifica& c)
{
    QStringList l;
    for (const PostoClassifica& p : OrdinaClassifica(righe, c))
        l << righe[p.riga].tessera + QLatin1Char(':') + (p.posto ? QString::number(*p.posto) : QStringLiteral("-"));
    return l;
}

} // namespace

TEST(Ordine, GeneralRankingByCategoryTotalAndAge)
{
    // Read in an order of their own: equal rows still come in card order.
    const QList<VoceClassifica> righe = {
        voce("JUNIOR", "J2", 30000, 39000), voce("ALLIEVE", "A3", 25000, 40000), voce("ALLIEVE", "A2", 30000, 41000),
        voce("ALLIEVE", "A1", 30000, 40000),  voce("JUNIOR", "J1", 30000, 39000), voce("ALLIEVE", "A4", 500, 40000),
    };
    struct Caso {
        const char* nome;
        QString categoria, gv;
        qint32 tipo;
        QStringList atteso;
    };
    const QList<Caso> casi = {
        // All categories: each category breaks its ties in its own direction (ALLIEVE "G"
        // below, JUNIOR unnamed and so "G" too); places restart.
        {"all", "", "", 0, {"A2:1", "A1:2", "A3:3", "A4:4", "J1:1", "J2:2"}},
        {"G category: the younger first", "allieve", "G", 0, {"A2:1", "A1:2", "A3:3", "A4:4"}},
        {"V category: the older first", "ALLIEVE", "V", 0, {"A1:1", "A2:2", "A3:3", "A4:4"}},
        // Equal totals and dates: different places, in card order.
        {"ties never share a place", "JUNIOR", "G", 0, {"J1:1", "J2:2"}},
        // BABY: the lowest total first, totals of 1 or less not listed.
        {"BABY", "ALLIEVE", "V", 3, {"A3:1", "A1:2", "A2:3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CriteriClassifica cr;
        cr.categoria = c.categoria;
        cr.giovaneVecchio = c.gv;
        cr.tipoGara = c.tipo;
        cr.giovaneVecchioCategorie = {{ChiaveCategoria("Allieve"), "G"}};
        EXPECT_EQ(elenco(righe, cr), c.atteso);
        cr.lista = ListaClassifica::Regionale;
        if (c.tipo == 0)
            EXPECT_EQ(elenco(righe, cr), c.atteso);
    }
}

TEST(Ordine, EveryCategoryListedTakesItsOwnAgeDirection)
{
    // Equal totals in two categories; teams also tie on ClgGiorni3 and part on ClgGiorni4.
    QList<VoceClassifica> righe = {voce("GIOVANI", "G1", 30000, 40000), voce("GIOVANI", "G2", 30000, 41000),
                                   voce("VECCHI", "V1", 30000, 41000), voce("VECCHI", "V2", 30000, 40000)};
    righe[0].data4 = 39000;
    righe[1].data4 = 39500;
    righe[2].data4 = 39500;
    righe[3].data4 = 39000;
    struct Caso {
        const char* nome;
        ListaClassifica lista;
        bool squadre;
        bool stessaData3;
    };
    for (const Caso& c : {Caso{"general", ListaClassifica::Generale, false, false},
                          Caso{"regional", ListaClassifica::Regionale, false, false},
                          Caso{"teams on ClgGiorni4", ListaClassifica::Generale, true, true}}) {
        SCOPED_TRACE(c.nome);
        QList<VoceClassifica> r = righe;
        if (c.stessaData3)
            for (VoceClassifica& v : r)
                v.data = 40000;
        CriteriClassifica cr;
        cr.lista = c.lista;
        cr.squadre = c.squadre;
        cr.giovaneVecchioCategorie = {{ChiaveCategoria("GIOVANI"), "G"}, {ChiaveCategoria("vecchi"), "V"}};
        const QStringList tutte = elenco(r, cr);
        // Each category as its own button lists it.
        QStringList perCategoria;
        for (const char* categoria : {"GIOVANI", "VECCHI"}) {
            cr.categoria = categoria;
            cr.giovaneVecchio = cr.giovaneVecchioCategorie.value(ChiaveCategoria(categoria));
            perCategoria += elenco(r, cr);
        }
        EXPECT_EQ(tutte, (QStringList{"G2:1", "G1:2", "V2:1", "V1:2"}));
        EXPECT_EQ(perCategoria, tutte);
    }
}

TEST(Ordine, TeamRankingOnMeanAgesThenClubAndLetter)
{
    QList<VoceClassifica> righe = {voce("C1", "B", 30000, 40000, {}, "ZETA"), voce("C1", "A", 30000, 40000, {}, "ZETA"),
                                   voce("C1", "A", 30000, 40000, {}, "ALFA"), voce("C1", "C", 30000, 40000, {}, "BETA")};
    for (int i = 0; i < 3; ++i)
        righe[i].data4 = 39500;
    righe[3].data4 = 39000;
    CriteriClassifica c;
    c.squadre = true;
    c.tipoGara = 3;   // BABY plays no part for teams
    c.categoria = "C1";
    c.giovaneVecchio = "G";
    const QList<PostoClassifica> p = OrdinaClassifica(righe, c);
    QStringList l;
    for (const PostoClassifica& x : p)
        l << righe[x.riga].societa + righe[x.riga].tessera + QString::number(*x.posto);
    // Equal on ClgGiorni3: ClgGiorni4 (the younger first), then club and team letter.
    EXPECT_EQ(l, (QStringList{"ALFAA1", "ZETAA2", "ZETAB3", "BETAC4"}));
}

TEST(Ordine, SpecialtyRankingLeavesOutTheGeneralRankingsFirst)
{
    // Seven athletes: totals 7..1, specialty COR scores rising.
    QList<VoceClassifica> righe;
    for (int i = 1; i <= 7; ++i)
        righe << voce("C1", QStringLiteral("T%1").arg(i), 8000 - i * 1000, 40000, {i * 1000});
    CriteriClassifica c;
    c.lista = ListaClassifica::Specialita;
    c.categoria = "C1";
    c.giovaneVecchio = "G";
    c.specialita = "COR";
    c.esclusi = 3;
    EXPECT_EQ(elenco(righe, c), (QStringList{"T7:1", "T6:2", "T5:3", "T4:4", "T3:-", "T2:-", "T1:-"}));
    // A category of five: only two left out; of three: nobody.
    EXPECT_EQ(elenco(righe.mid(0, 5), c), (QStringList{"T5:1", "T4:2", "T3:3", "T2:-", "T1:-"}));
    EXPECT_EQ(elenco(righe.mid(0, 3), c), (QStringList{"T3:1", "T2:2", "T1:3"}));
    for (const auto& [esclusi, atleti, effettivi] :
         {std::tuple{3, 7, 3}, {3, 5, 2}, {3, 3, 0}, {3, 2, 0}, {0, 9, 0}, {2, 4, 1}, {2, 5, 2}})
        EXPECT_EQ(EsclusiEffettivi(esclusi, atleti), effettivi) << esclusi << " " << atleti;

    // A tie on the total at the boundary: the birth date decides, exactly `esclusi` left out.
    QList<VoceClassifica> pari = {voce("C1", "P1", 9000, 40000, {5000}), voce("C1", "P2", 9000, 41000, {6000}),
                                  voce("C1", "P3", 8000, 40000, {7000}), voce("C1", "P4", 7000, 40000, {8000})};
    c.esclusi = 1;
    EXPECT_EQ(elenco(pari, c), (QStringList{"P4:1", "P3:2", "P2:-", "P1:3"}));
    c.giovaneVecchio = "V";
    EXPECT_EQ(elenco(pari, c), (QStringList{"P4:1", "P3:2", "P2:3", "P1:-"}));
    // No score (-0,01) after every real one; a specialty found by code, not by position.
    pari[0].punti[0] = SenzaPunteggio;
    c.esclusi = 0;
    for (VoceClassifica& v : pari)
        std::swap(v.codici[0], v.codici[1]), std::swap(v.punti[0], v.punti[1]);
    EXPECT_EQ(elenco(pari, c), (QStringList{"P4:1", "P3:2", "P2:3", "P1:4"}));
    // No category chosen, or a specialty the rows do not have: nothing to list.
    c.specialita = "XXX";
    EXPECT_TRUE(elenco(pari, c).isEmpty());
    c.specialita = "COR";
    c.categoria.clear();
    EXPECT_TRUE(elenco(pari, c).isEmpty());
}

TEST(Ordine, RegionalSpecialtyRanksOnTheSeasonSpecialtyTotal)
{
    QList<RigaClassificaReg> regionali(4);
    for (int i = 0; i < 4; ++i) {
        regionali[i].categoria = "C1";
        regionali[i].tessera = QStringLiteral("R%1").arg(i + 1);
        regionali[i].totale = 40000 - i * 1000;
        regionali[i].data = 40000;
        std::array<qint64, MaxSpecialitaGara> tot{};
        tot.fill(SenzaPunteggio);
        tot[1] = 1000 * (i + 1);
        regionali[i].totSpe = tot;
    }
    QList<VoceClassifica> righe;
    for (const RigaClassificaReg& r : regionali)
        righe << VoceDa(r, {"COR", "PAR"});
    CriteriClassifica c;
    c.lista = ListaClassifica::RegionaleSpecialita;
    c.categoria = "C1";
    c.specialita = "PAR";
    c.esclusi = 2;
    EXPECT_EQ(elenco(righe, c), (QStringList{"R4:1", "R3:2", "R2:3", "R1:-"}));
    // The general view's specialty view with no specialty: by the regional total.
    c.specialita.clear();
    EXPECT_EQ(elenco(righe, c), (QStringList{"R1:-", "R2:1", "R3:2", "R4:3"}));
}

TEST(Ordine, TeamSpecialtyListIsNumberedInListOrder)
{
    QList<VoceClassifica> righe;
    for (const auto& [cat, soc, team, spe] : {std::tuple{"C2", "ALFA", "A", "Trave"}, {"C1", "BETA", "A", "Volteggio"},
                                              {"C1", "ALFA", "B", "Trave"}, {"C1", "ALFA", "A", "Volteggio"},
                                              {"C1", "ALFA", "A", "Trave"}}) {
        VoceClassifica v = voce(cat, team, 0, 0, {}, soc);
        v.nominativo = spe;
        righe << v;
    }
    CriteriClassifica c;
    c.lista = ListaClassifica::SpecialitaSquadre;
    QStringList l;
    for (const PostoClassifica& p : OrdinaClassifica(righe, c))
        l << QString::number(*p.posto) + righe[p.riga].categoria + righe[p.riga].societa + righe[p.riga].tessera
                 + righe[p.riga].nominativo.left(1);
    EXPECT_EQ(l, (QStringList{"1C1ALFAAT", "2C1ALFAAV", "3C1ALFABT", "4C1BETAAV", "5C2ALFAAT"}));
    c.specialita = "trave";
    c.categoria = "C1";
    EXPECT_EQ(OrdinaClassifica(righe, c).size(), 2);
}
