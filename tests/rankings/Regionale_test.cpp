// The regional ranking viewers without a widget: the season's rows found by specialty code,
// both grid layouts, the listings (places, separators, marks, exclusions, texts, colours), the
// zClassificaReg print rows, the templates and the document names.
#include "GaraClassifiche.h"
#include "rankings/ElencoRegionale.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

const QStringList tre{QStringLiteral("COR"), QStringLiteral("PAR"), QStringLiteral("TRA")};

RegoleRegionale regole(int gare = 2, int livGen = 1, int livSpe = 1, int escl = 0)
{
    RegoleRegionale r;
    r.specialita = tre;
    r.numGare = gare;
    r.livGenNumProve = livGen;
    r.livSpeNumProve = livSpe;
    r.livSpeAtlEscl = escl;
    return r;
}

// An athlete of category cat with a regional total and the two competitions' totals; the
// specialty scores of competition p are base + p, base + 2p, base + 3p thousandths over the
// three specialties, and the specialty totals follow the regional total.
RigaRegionale atleta(const QString& cat, const QString& tessera, qint64 totale, double data,
                     std::array<qint64, 2> gare = {0, 0})
{
    RigaRegionale r;
    r.categoria = cat;
    r.tessera = tessera;
    r.societa = QStringLiteral("PRO PATRIA");
    r.nominativo = QStringLiteral("ATLETA ") + tessera;
    r.data = data;
    r.totale = totale;
    r.gara = {gare[0], gare[1], SenzaPunteggio, SenzaPunteggio};
    for (int s = 0; s < MaxSpecialitaGara; ++s) {
        r.totSpe[s] = totale / 3;
        for (int p = 0; p < MaxGareCircuito; ++p)
            r.spe[s][p] = SenzaPunteggio;
    }
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 3; ++s)
            r.spe[s][p] = 9000 + (s + 1) * 100 * (p + 1);
    return r;
}

QStringList colonna(const ElencoReg& e, int c)
{
    QStringList v;
    for (const RigaElencoReg& r : e.righe)
        v << (c < r.celle.size() ? r.celle[c] : QStringLiteral("<none>"));
    return v;
}

} // namespace

TEST(Regionale, ScoreTexts)
{
    const std::pair<qint64, const char*> casi[] = {
        {SenzaPunteggio, "  -  "}, {-1, "  -  "}, {0, " 0,0 "}, {9500, "09,50"}, {5, "00,01"}, {12345, "12,35"},
        {123450, "123,45"}};
    for (const auto& [m, t] : casi)
        EXPECT_EQ(TestoPunteggioReg(m), QString::fromUtf8(t)) << m;
}

TEST(Regionale, LayoutsForEveryCircuitAndProgramme)
{
    for (int g = 1; g <= 4; ++g)
        for (int n = 0; n <= 9; ++n) {
            RegoleRegionale r = regole(g);
            r.specialita.clear();
            for (int s = 1; s <= n; ++s)
                r.specialita << QStringLiteral("S%1").arg(s);
            for (bool generale : {true, false})
                for (bool tutti : {true, false}) {
                    const auto c = ColonneRegionaleG(r, generale, tutti);
                    ASSERT_EQ(c.size(), 6 + n + g + g * n) << g << n;
                    // The last competition's last specialty column.
                    if (n > 0) {
                        const bool mostrata = !generale || tutti;
                        EXPECT_EQ(c.last().larghezza, mostrata ? 800 : 0);
                        EXPECT_EQ(c.last().titolo, mostrata ? QStringLiteral("S%1").arg(n) : QStringLiteral(" "));
                        EXPECT_EQ(c.last().sfondo, mostrata ? ColoriReg::Gara[g] : -1);
                    }
                    if (generale)
                        EXPECT_EQ(c[5 + n + g].titolo, QStringLiteral("TOT.%1").arg(g));
                }
            EXPECT_EQ(ColonneRegionaleS(r).size(), g + 6);
            EXPECT_EQ(ColonneRegionaleS(r).last().titolo, QStringLiteral("Gara %1").arg(g));
        }
    RegoleRegionale r = regole();
    auto c = ColonneRegionaleG(r, true, true);
    EXPECT_EQ(c[1].titolo, "TESSERA");
    EXPECT_EQ(c[1].larghezza, 940);
    EXPECT_EQ(c[3].titolo, "GINNASTA");
    EXPECT_EQ(c[5].titolo, "TOTALE");
    EXPECT_EQ(c[5].sfondo, ColoriReg::IntestazioneTotale);
    EXPECT_EQ(c[6].larghezza, 0);
    r.tipoGara = 1;
    c = ColonneRegionaleG(r, false, false);
    EXPECT_EQ(c[1].titolo, "TESSERA");
    EXPECT_EQ(c[3].titolo, "SQUADRA");
    EXPECT_EQ(c[4].titolo, "ETA' MEDIA");
    EXPECT_EQ(c[5].larghezza, 0);
    EXPECT_EQ(c[6].titolo, "COR");
    r.squadre = true;
    EXPECT_EQ(ColonneRegionaleS(r)[1].titolo, "TEAM");
    EXPECT_EQ(ColonneRegionaleS(r)[1].larghezza, 560);
}

TEST(Regionale, ProgrammesBeyondTheGridsAreRefusedAndCountsStayAtZero)
{
    RegoleRegionale r = regole(4);
    EXPECT_FALSE(RifiutoRegionale(r));
    r.numGare = 5;
    EXPECT_TRUE(RifiutoRegionale(r));
    r.numGare = 0;
    EXPECT_TRUE(RifiutoRegionale(r));
    r = regole();
    for (int s = 4; s <= 10; ++s)
        r.specialita << QStringLiteral("S%1").arg(s);
    EXPECT_TRUE(RifiutoRegionale(r));
    // Counts: G - ProLivGenNumProve in the general view (0 without a specialty ranking),
    // G - ProLivSpeNumProve otherwise, never below 0.
    EXPECT_EQ(ScartiRegionale(regole(3, 2, 1), true), 1);
    EXPECT_EQ(ScartiRegionale(regole(3, 2, 0), true), 0);
    EXPECT_EQ(ScartiRegionale(regole(3, 2, 1), false), 2);
    EXPECT_EQ(ScartiRegionale(regole(2, 4, 5), true), 0);
    EXPECT_EQ(ScartiRegionale(regole(2, 4, 5), false), 0);
}

TEST(Regionale, GeneralViewOfAllCategories)
{
    // Ties on the total take ascending dates in every category when none is chosen.
    const QList<RigaRegionale> righe{atleta("JUNIOR", "J1", 30000, 40000, {15000, 15000}),
                                     atleta("ALLIEVE", "A1", 20000, 41000, {SenzaPunteggio, 20000}),
                                     atleta("ALLIEVE", "A2", 20000, 40500, {12000, 8000}),
                                     atleta("ALLIEVE", "A3", 25000, 40000, {0, 25000})};
    RegoleRegionale r = regole(2, 1, 1, 2);
    r.giovaneVecchioCategorie = {{ChiaveCategoria("ALLIEVE"), "V"}};   // the older first on a tie
    const ElencoReg e = ElencoRegionaleGenerale(righe, r, {}, {}, true);
    EXPECT_EQ(e.lette, 4);
    ASSERT_EQ(e.righe.size(), 6);
    EXPECT_EQ(colonna(e, 0), (QStringList{"------", "1", "2", "3", "------", "1"}));
    EXPECT_EQ(colonna(e, 1), (QStringList{"------------", "A3", "A2", "A1", "------------", "J1"}));
    const RigaElencoReg& sep = e.righe[0];
    EXPECT_TRUE(sep.separatore);
    EXPECT_EQ(sep.celle[3], QString(12, u'-') + " ALLIEVE " + QString(25, u'-'));
    EXPECT_EQ(sep.celle.size(), 6 + 2 * 4 + 1);
    EXPECT_EQ(sep.sfondi.value(1), ColoriReg::Separatore);
    EXPECT_EQ(sep.sfondi.value(5), ColoriReg::Totale);   // the ranking column wins
    // Cells: total, n blanks, the competition totals, the specialty scores by competition.
    const RigaElencoReg& a3 = e.righe[1];
    EXPECT_EQ(a3.celle.mid(4),
              (QStringList{"06/07/2009", "25,00", " ", " ", " ", " 0,0 ", "25,00", "09,10", "09,20", "09,30", "09,20",
                           "09,40", "09,60"}));
    // The lowest competition total (G 2 > ProLivGenNumProve 1), the lowest specialty of each
    // competition (one competition left out), the first two athletes, the total column bold.
    EXPECT_EQ(a3.sfondi.value(9), ColoriReg::Scarto);
    EXPECT_EQ(a3.sfondi.value(10), ColoriReg::CelleGara[2]);
    EXPECT_EQ(a3.sfondi.value(11), ColoriReg::Scarto);
    EXPECT_EQ(a3.sfondi.value(12), ColoriReg::CelleGara[1]);
    EXPECT_EQ(a3.sfondi.value(14), ColoriReg::Scarto);
    EXPECT_EQ(a3.sfondi.value(15), ColoriReg::CelleGara[2]);
    EXPECT_EQ(a3.sfondi.value(1), ColoriReg::Primi);
    EXPECT_TRUE(a3.grassetto.contains(5));
    EXPECT_EQ(e.righe[2].sfondi.value(1), ColoriReg::Primi);
    EXPECT_FALSE(e.righe[3].sfondi.contains(1));
    // No score is below every other: the absent competition is the one marked.
    EXPECT_EQ(e.righe[3].celle[9], "  -  ");
    EXPECT_EQ(e.righe[3].sfondi.value(9), ColoriReg::Scarto);
    // Equal lowest totals: the first competition.
    EXPECT_EQ(e.righe[5].sfondi.value(9), ColoriReg::Scarto);
    EXPECT_EQ(e.righe[5].sfondi.value(10), ColoriReg::CelleGara[2]);
}

TEST(Regionale, GeneralViewOfOneCategoryAndItsSwitches)
{
    const QList<RigaRegionale> righe{atleta("ALLIEVE", "OLD", 20000, 40000, {10000, 10000}),
                                     atleta("ALLIEVE", "YOUNG", 20000, 41000, {10000, 10000}),
                                     atleta("JUNIOR", "J1", 30000, 40000)};
    // "G": the younger first on a tie; "V": the older.
    EXPECT_EQ(colonna(ElencoRegionaleGenerale(righe, regole(), "allieve", "G", true), 1),
              (QStringList{"YOUNG", "OLD"}));
    EXPECT_EQ(colonna(ElencoRegionaleGenerale(righe, regole(), "ALLIEVE", "V", true), 1), (QStringList{"OLD", "YOUNG"}));
    // Check2 off: blank specialty cells, no specialty mark.
    ElencoReg e = ElencoRegionaleGenerale(righe, regole(), "ALLIEVE", "G", false);
    EXPECT_EQ(e.lette, 2);
    EXPECT_EQ(e.righe[0].celle.mid(11), (QStringList(6, " ")));
    EXPECT_FALSE(e.righe[0].sfondi.contains(11));
    // Every competition counts: no total marked; no regional specialty ranking: no specialty mark.
    e = ElencoRegionaleGenerale(righe, regole(2, 2, 0), "ALLIEVE", "G", true);
    EXPECT_EQ(e.righe[0].sfondi.value(9), ColoriReg::CelleGara[1]);
    EXPECT_EQ(e.righe[0].sfondi.value(11), ColoriReg::CelleGara[1]);
    // Fewer athletes than ProLivSpeAtlEscl: all of them get the top mark.
    e = ElencoRegionaleGenerale(righe, regole(2, 1, 1, 5), "ALLIEVE", "G", true);
    EXPECT_EQ(e.righe[1].sfondi.value(4), ColoriReg::Primi);
    EXPECT_TRUE(ElencoRegionaleGenerale(righe, regole(), "NESSUNA", "G", true).righe.isEmpty());
}

TEST(Regionale, SpecialtyViewsLeaveOutTheGeneralRankingsFirst)
{
    // Five athletes: T1 leads the regional total, T5 the second specialty.
    QList<RigaRegionale> righe;
    for (int i = 1; i <= 5; ++i) {
        RigaRegionale a = atleta("ALLIEVE", QStringLiteral("T%1").arg(i), 60000 - i * 1000, 40000 + i);
        a.totSpe[1] = 10000 + i * 100;
        a.spe[1] = {5000 + i, 4000, SenzaPunteggio, SenzaPunteggio};
        righe << a;
    }
    const RegoleRegionale r = regole(2, 1, 1, 2);
    // The general viewer's specialty view by PAR: T1 and T2 left out, the rest by PAR's total.
    ElencoReg e = ElencoRegionaleVistaSpecialita(righe, r, "ALLIEVE", "V", 2, false);
    EXPECT_EQ(e.lette, 5);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T5", "T4", "T3"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(e.righe[0].celle.mid(5, 4), (QStringList{" ", "18,33", "10,50", "18,33"}));
    EXPECT_TRUE(e.righe[0].grassetto.contains(7));
    EXPECT_EQ(e.righe[0].sfondi.value(7), ColoriReg::Totale);
    // Podio: the left-out athletes greyed and without a place among the others.
    e = ElencoRegionaleVistaSpecialita(righe, r, "ALLIEVE", "V", 2, true);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T5", "T4", "T3", "T2", "T1"}));
    EXPECT_EQ(colonna(e, 0), (QStringList{"1", "2", "3", "", ""}));
    EXPECT_TRUE(e.righe[3].escluso);
    EXPECT_EQ(e.righe[3].sfondi.value(1), ColoriReg::Escluso);
    // No specialty chosen: the regional total's order, column 5 bold.
    e = ElencoRegionaleVistaSpecialita(righe, r, "ALLIEVE", "V", 0, true);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T1", "T2", "T3", "T4", "T5"}));
    EXPECT_TRUE(e.righe[0].grassetto.contains(5));
    EXPECT_TRUE(ElencoRegionaleVistaSpecialita(righe, r, "", "V", 2, true).righe.isEmpty());

    // The regional specialty viewer: specialty PAR, one column per competition; the second
    // competition is the one PAR's total left out.
    e = ElencoRegionaleSpecialita(righe, r, "ALLIEVE", "V", 2, true);
    EXPECT_EQ(colonna(e, 1), (QStringList{"T5", "T4", "T3", "T2", "T1"}));
    EXPECT_EQ(e.righe[0].celle, (QStringList{"1", "T5", "PRO PATRIA", "ATLETA T5", "11/07/2009", "10,50", "05,01",
                                             "04,00"}));
    EXPECT_EQ(e.righe[0].sfondi.value(6), ColoriReg::CelleGara[1]);
    EXPECT_EQ(e.righe[0].sfondi.value(7), ColoriReg::Scarto);
    EXPECT_EQ(e.righe[4].sfondi.value(1), ColoriReg::Escluso);
    EXPECT_EQ(e.righe[4].sfondi.value(7), ColoriReg::Scarto);
    // Every competition counts: none marked.
    e = ElencoRegionaleSpecialita(righe, regole(2, 1, 2, 2), "ALLIEVE", "V", 2, false);
    EXPECT_EQ(e.righe[0].sfondi.value(7), ColoriReg::CelleGara[2]);
    // Four athletes leave out only one of two; three leave out none.
    righe.removeLast();
    EXPECT_EQ(colonna(ElencoRegionaleSpecialita(righe, r, "ALLIEVE", "V", 2, false), 1),
              (QStringList{"T4", "T3", "T2"}));
    righe.removeLast();
    EXPECT_EQ(ElencoRegionaleSpecialita(righe, r, "ALLIEVE", "V", 2, false).righe.size(), 3);
    EXPECT_TRUE(ElencoRegionaleSpecialita(righe, r, "ALLIEVE", "V", 0, false).righe.isEmpty());
}

TEST(Regionale, SeasonRowsAreReadByTheirSpecialtyCodes)
{
    GaraClassifiche g;
    // Two rows of the active season whose columns name the specialties in different orders
    // (a competition that covered fewer of them), and a row of another season.
    auto scrivi = [&](const QString& tessera, int anno, QStringList codici, QList<double> tot) {
        QString colonne = "ClrCategoria, ClrTessera, ClrNominativo, ClrData, ClrSocieta, ClrTotale, ClrProgramma,"
                          " ClrAnno, ClrPunteggio_1";
        QVariantList v{"ALLIEVE", tessera, "ATLETA", 40000, "PRO PATRIA", 30.5, "GAF", anno, 15.25};
        for (int k = 0; k < codici.size(); ++k) {
            colonne += QStringLiteral(", ClrSpeCod%1, ClrTotSpe%1, ClrSpePunt%1_1").arg(k + 1);
            v << codici[k] << tot[k] << tot[k] / 2;
        }
        g.db->esegui("INSERT INTO ClassificaReg (" + colonne + ") VALUES (?" + QString(", ?").repeated(v.size() - 1)
                         + ")",
                     v);
    };
    scrivi("T1", 2026, {"COR", "PAR", "TRA"}, {10, 11, 12});
    scrivi("T2", 2026, {"PAR", "TRA"}, {21, 22});
    scrivi("T3", 2025, {"COR"}, {5});
    g.db->esegui("UPDATE ClassificaReg SET ClrTotSpe2 = NULL WHERE ClrTessera = 'T2'");
    ErroriPasso errori;
    const auto righe = LeggiClassificaReg("GAF", 2026, tre, errori);
    ASSERT_TRUE(errori.vuoto());
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].totSpe[2], 12000);
    EXPECT_EQ(righe[0].spe[1][0], 5500);
    EXPECT_EQ(righe[1].totSpe[0], SenzaPunteggio);   // no COR column
    EXPECT_EQ(righe[1].totSpe[1], 21000);
    EXPECT_EQ(righe[1].spe[1][0], 10500);
    EXPECT_EQ(righe[1].totSpe[2], 0);                // empty value
    EXPECT_EQ(righe[1].totale, 30500);
    EXPECT_EQ(righe[1].gara[0], 15250);
    const ElencoReg e = ElencoRegionaleVistaSpecialita(righe, regole(1), "ALLIEVE", "G", 0, false);
    EXPECT_EQ(e.righe[1].celle.mid(6, 3), (QStringList{"  -  ", "21,00", " 0,0 "}));
}

TEST(Regionale, PrintRowsTemplatesAndNames)
{
    GaraClassifiche g;
    RegoleRegionale r = regole();
    r.specialita = QStringList{"COR", "PAR"};
    const QList<RigaRegionale> righe{atleta("ALLIEVE", "A1", 20000, 40000, {12000, 8000}),
                                     atleta("JUNIOR", "J1", 30000, 40000, {15000, SenzaPunteggio})};
    auto blocco = [&](const QString& cat, const QString& stampa, bool tutti) {
        BloccoStampaReg b{stampa, {}};
        for (const RigaElencoReg& x : ElencoRegionaleGenerale(righe, r, cat, "G", tutti).righe)
            b.righe << x.celle;
        return b;
    };
    ErroriPasso errori;
    // All categories in button order, each with its print text and places from 1.
    ASSERT_TRUE(ScriviStampaRegionale({blocco("JUNIOR", "Junior uff.", true), blocco("ALLIEVE", "ALLIEVE", true)}, r,
                                      errori));
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrCategoria, ClrTessera, ClrData, ClrTotale, ClrSpeCod1, ClrSpeCod2,"
                      " ClrTotGara1, ClrTotGara2, ClrSpePunt1_1, ClrSpePunt2_1, ClrSpePunt1_2, ClrSpePunt2_2"
                      " FROM zClassificaReg ORDER BY rowid"),
              (QStringList{"1|Junior uff.|J1|06/07/2009|30,00|COR|PAR|15,00|  -  |09,10|09,20|09,20|09,40",
                           "1|ALLIEVE|A1|06/07/2009|20,00|COR|PAR|12,00|08,00|09,10|09,20|09,20|09,40"}));
    // Check2 off: blanks; ProTipoGara 1: the first character of the name; a quote prints.
    r.tipoGara = 1;
    BloccoStampaReg b = blocco("ALLIEVE", "ALL \"A\"", false);
    ASSERT_TRUE(ScriviStampaRegionale({b}, r, errori));
    EXPECT_EQ(g.testi("SELECT ClrCategoria, ClrTessera, ClrSpePunt1_1, ClrSpePunt2_2 FROM zClassificaReg"),
              QStringList{"ALL \"A\"|A| | "});
    // The specialty print: the first ten grid rows with "Solo i primi 10", a left-out row at 0.
    BloccoStampaReg s{"ALLIEVE", {}};
    for (int i = 1; i <= 12; ++i)
        s.righe << QStringList{i == 1 ? "" : QString::number(i - 1), "T", "S", "N", "01/01/2010", "10,00", "05,00",
                               "  -  "};
    ASSERT_TRUE(ScriviStampaRegionaleSpecialita(s, r, "Specialità PAR", true, errori));
    EXPECT_EQ(g.testi("SELECT count(*), min(ClrProgr), max(ClrProgr) FROM zClassificaReg"), QStringList{"10|0|9"});
    EXPECT_EQ(g.testi("SELECT ClrSpecialita, ClrTotale, ClrTotGara1, ClrTotGara2 FROM zClassificaReg LIMIT 1"),
              QStringList{"Specialità PAR|10,00|05,00|  -  "});
    ASSERT_TRUE(ScriviStampaRegionaleSpecialita(s, r, "PAR", false, errori));
    EXPECT_EQ(g.testi("SELECT count(*) FROM zClassificaReg"), QStringList{"12"});

    // Templates by ProNumGare and ProCodice, compared exactly.
    const std::tuple<int, const char*, const char*> modelli[] = {
        {2, "GAF", "ClassifRegTeam.rep"}, {2, "CUPI", "ClassifRegCupI.rep"}, {2, "cupi", "ClassifRegTeam.rep"},
        {3, "CUPI", "ClassifReg.rep"},    {4, "GAF", "ClassifReg.rep"},      {2, "MASC", "ClassifRegMasc.rep"},
        {4, "MASC", "ClassifRegMasc.rep"}, {3, "MASC ", "ClassifReg.rep"}};
    for (const auto& [gare, codice, modello] : modelli)
        EXPECT_EQ(ModelloClassificaReg(gare, codice), modello) << gare << codice;
    EXPECT_EQ(NomePdfClassificaReg("JUNIOR", 42), "JUNIOR_Regionale");
    EXPECT_EQ(NomePdfClassificaReg("", 42), "ClassificaRegionale_0042");
    EXPECT_EQ(NomePdfClassificaRegSpe("JUNIOR", "PAR"), "JUNIOR_Reg_PAR");
}
