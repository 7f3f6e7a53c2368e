/*
 * Tests the lookups that load programme, athlete, club, category, specialty and group rows into
 * the shared process state returned by Proc(), and the lists that fill combo boxes. Each test
 * starts from a fresh AmbienteProva and test database and fills only the rows it needs through the
 * fixture's insert helpers. Tests check that found rows land field by field, that a failed lookup
 * clears the record or colour it writes, that codes or conditions carrying SQL text find nothing
 * and leave the tables as they were, and that no dialog is ever raised.
 */
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;

namespace {

// amb is declared before db, so it is built first and handed to db, and db is destroyed before it;
// swapping the two members would give db an unbuilt environment.
class Archivi : public ::testing::Test {
protected:
    AmbienteProva amb;
    DatabaseProva db{amb};

    // The other programme columns get fixed values, among them ProPunteggioMax 20 and
    // ProGenNumProve 3, which the first test reads back.
    void programma(const QString& codice, const QString& descrizione, int livello, int tipo = 0)
    {
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProNumGare, ProSquadraMax,"
                  " ProPunteggioMin, ProPunteggioMax, ProLivello, ProTipoGara, ProSquadraSiNo, ProEslcusiva)"
                  " VALUES (?, ?, 3, 4, 6, 0, 20, ?, ?, 1, 1)",
                  {codice, descrizione, livello, tipo});
    }
    // A QVariant colour lets a test store a number or, in principle, a null.
    void categoria(const QString& codice, const QString& descrizione, int livello, const QVariant& colore = 0)
    {
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio, CatColore,"
                  " CatNoParallele) VALUES (?, ?, ?, 'G', ?, 1)",
                  {codice, descrizione, livello, colore});
    }
    void specialita(const QString& codice, const QString& descrizione, const QVariant& colore)
    {
        // Positional insert: code, description, colour, in the table's column order.
        db.esegui("INSERT INTO Specialita VALUES (?, ?, ?)", {codice, descrizione, colore});
    }
    // Loads GAF so the programme code is set, and with season 2017 the lookups use the tables
    // suffixed GAF_17.
    void attivaGaraGaf17()
    {
        programma("GAF", "Artistica F", 1);
        ASSERT_TRUE(CaricaParametriProgramma("GAF"));
        Proc().GaraAttiva.BasAnno = 2017;
    }
};

} // namespace

TEST_F(Archivi, ProgrammeKeepsTwentyCategoriesByLevelAndCodeAndTwelveSpecialtiesInStoredOrder)
{
    programma("GAF", "Artistica F", 1, TipoGaraStart);
    // 300 does not fit in a byte, so reading it back as 300 shows the field is not narrowed.
    db.esegui("UPDATE Programma SET ProSquadraMin = 300 WHERE ProCodice = 'GAF'");  // more than a byte holds
    // 21 categories: levels descending as inserted, so the order comes from the query.
    for (int i = 21; i >= 1; --i) {
        const QString c = QString("C%1").arg(i, 2, 10, QChar('0'));
        categoria(c, "Cat " + c, (i + 1) / 2);
        db.esegui("INSERT INTO uCatXProgr VALUES ('GAF', ?, ?, ?)", {c, i, i + 1});
    }
    // 13 specialties in an order that is neither alphabetical nor reversed.
    const QStringList spe = {"TR", "CL", "VO", "PA", "AN", "SB", "FU", "CE", "NA", "PC", "MI", "ZZ", "AA"};
    for (int i = 0; i < spe.size(); ++i)
        db.esegui("INSERT INTO uSpeXProgr VALUES ('GAF', ?, ?)", {spe[i], i % 2});
    // A row of another programme must not be picked up.
    db.esegui("INSERT INTO uSpeXProgr VALUES ('ALT', 'XX', 1)");

    ASSERT_TRUE(CaricaParametriProgramma("gaf"));   // codes compare without regard to case
    const auto& pp = Proc().ParametriProgramma;
    EXPECT_EQ(pp.ProCodice, "GAF");
    EXPECT_EQ(pp.ProDescrizione, "Artistica F");
    EXPECT_EQ(pp.ProGenNumProve, 3);
    EXPECT_EQ(pp.ProPunteggioMax, 20);
    EXPECT_EQ(pp.ProTipoGara, TipoGaraStart);
    EXPECT_EQ(pp.ProSquadraMin, 300);   // held at its column's width
    EXPECT_EQ(pp.ProSquadraSiNo, 1);

    // 21 categories exist; only the first 20 in that order are kept.
    ASSERT_EQ(pp.NumCategorie, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(pp.Categoria[i], QString("C%1").arg(i + 1, 2, 10, QChar('0'))) << i;
        EXPECT_EQ(pp.AnniMin[i], i + 1);
        EXPECT_EQ(pp.AnniMax[i], i + 2);
    }
    ASSERT_EQ(pp.NumSpecialita, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pp.Specialita[i], spe[i]) << i;
    EXPECT_TRUE(SpecialitaObbligatoria("CL"));
    EXPECT_FALSE(SpecialitaObbligatoria("TR"));
    EXPECT_FALSE(SpecialitaObbligatoria("cl"));   // exact comparison
    EXPECT_FALSE(SpecialitaObbligatoria("AA"));   // the 13th was not kept
}

TEST_F(Archivi, MissingProgrammeLeavesTheRecordCleared)
{
    programma("GAF", "Artistica F", 1);
    categoria("A1", "Allieve", 1);
    db.esegui("INSERT INTO uCatXProgr VALUES ('GAF', 'A1', 8, 9)");
    db.esegui("INSERT INTO uSpeXProgr VALUES ('GAF', 'TR', 1)");
    ASSERT_TRUE(CaricaParametriProgramma("GAF"));

    // A failed load after a successful one clears every field, the arrays included.
    EXPECT_FALSE(CaricaParametriProgramma("NON"));
    const auto& pp = Proc().ParametriProgramma;
    EXPECT_TRUE(pp.ProCodice.isEmpty());
    EXPECT_TRUE(pp.ProDescrizione.isEmpty());
    EXPECT_EQ(pp.ProGenNumProve, 0);
    EXPECT_EQ(pp.ProTipoGara, 0);
    EXPECT_EQ(pp.NumCategorie, 0);
    EXPECT_EQ(pp.NumSpecialita, 0);
    EXPECT_TRUE(pp.Categoria[0].isEmpty());
    EXPECT_EQ(pp.AnniMin[0], 0);
    EXPECT_TRUE(pp.Specialita[0].isEmpty());
    EXPECT_FALSE(CaricaParametriProgramma(""));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Archivi, SuffixOfProgrammeAndSeason)
{
    // With no programme or season loaded, the suffix is "_0".
    EXPECT_EQ(SuffissoProgrammaStagione(), "_0");
    Proc().ParametriProgramma.ProCodice = "GAF";
    Proc().GaraAttiva.BasAnno = 2017;
    // The season is cut to two digits with a leading zero, so 2005 gives "05".
    EXPECT_EQ(SuffissoProgrammaStagione(), "GAF_17");
    Proc().GaraAttiva.BasAnno = 2005;
    EXPECT_EQ(SuffissoProgrammaStagione(), "GAF_05");
}

TEST_F(Archivi, AthleteFromTheTableOfProgrammeAndSeason)
{
    attivaGaraGaf17();
    // A preset code shows that a lookup finding nothing clears the record.
    Proc().AtletaCorrente.AtlCodice = "vecchio";
    // Table not created yet: nothing found, nothing shown.
    EXPECT_EQ(CaricaAtletaCorrente("123"), "");
    EXPECT_TRUE(Proc().AtletaCorrente.AtlCodice.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    db.creaTabellaProgrammaStagione("Atleta_", "GAF_17");
    db.esegui("INSERT INTO Atleta_GAF_17 (AtlCodice, AtlDescrizione, AtlNome, AtlCategoria, AtlSocieta, AtlData)"
              " VALUES ('zz12', 'ROSSI ANNA', NULL, 'A1', 7, 40000)");
    // The code matches regardless of case, while the record keeps the stored "zz12".
    EXPECT_EQ(CaricaAtletaCorrente("ZZ12"), "ROSSI ANNA");
    const auto& a = Proc().AtletaCorrente;
    EXPECT_EQ(a.AtlCodice, "zz12");
    EXPECT_EQ(a.AtlNome, " ");   // a null text reads as one blank
    EXPECT_EQ(a.AtlCategoria, "A1");
    EXPECT_EQ(a.AtlSocieta, 7);
    EXPECT_EQ(a.AtlData, 40000);

    // A code carrying quotes and an OR is taken as a literal value: nothing matches and the record
    // is cleared, its club back to 0.
    EXPECT_EQ(CaricaAtletaCorrente("zz12\" OR \"1\"=\"1"), "");
    EXPECT_EQ(Proc().AtletaCorrente.AtlSocieta, 0);

    // A programme code that cannot name a table finds nothing.
    Proc().ParametriProgramma.ProCodice = "G;x";
    EXPECT_EQ(CaricaAtletaCorrente("zz12"), "");
}

TEST_F(Archivi, ClubLookups)
{
    db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione, SocEmail1, SocSigla) VALUES (12, 'Ginnastica D''Arco', 'a@b.it', 'GDA')");
    ASSERT_TRUE(CaricaSocietaCorrente(12));
    EXPECT_EQ(Proc().SocietaCorrente.SocCodice, 12);
    EXPECT_EQ(Proc().SocietaCorrente.SocDescrizione, "Ginnastica D'Arco");
    EXPECT_EQ(Proc().SocietaCorrente.SocEmail1, "a@b.it");
    // A null column reads as one blank, as for athletes.
    EXPECT_EQ(Proc().SocietaCorrente.SocIndirizzo, " ");
    EXPECT_EQ(Proc().SocietaCorrente.SocSigla, "GDA");
    // A club code with no row returns false and clears the description.
    EXPECT_FALSE(CaricaSocietaCorrente(13));
    EXPECT_TRUE(Proc().SocietaCorrente.SocDescrizione.isEmpty());

    EXPECT_EQ(DescrizioneSocieta("12"), "Ginnastica D'Arco");
    EXPECT_EQ(DescrizioneSocieta(12), "Ginnastica D'Arco");
    EXPECT_EQ(DescrizioneSocieta(""), "");
    EXPECT_EQ(DescrizioneSocieta("abc"), "");
    // Only numeric texts are looked up; empty, letters or text with SQL all give an empty
    // description.
    EXPECT_EQ(DescrizioneSocieta("0 OR 1=1"), "");
}

TEST_F(Archivi, CategoryAndSpecialtyColours)
{
    categoria("A1", "Allieve", 2, 0x00FF00);
    db.esegui("UPDATE Categoria SET CatNoProgr1 = 'GAM' WHERE CatCodice = 'A1'");
    specialita("TR", "Trave", QVariant());
    specialita("CL", "Corpo Libero", 0x0000FF);

    // The colour is preset so a failed lookup can be seen to reset it to ColoreBianco.
    Proc().ColoreCorrente = 123;
    EXPECT_FALSE(CaricaCategoriaCorrente("ZZ"));
    EXPECT_EQ(Proc().ColoreCorrente, ColoreBianco);
    EXPECT_TRUE(Proc().CategoriaCorrente.CatCodice.isEmpty());

    ASSERT_TRUE(CaricaCategoriaCorrente("a1"));
    const auto& c = Proc().CategoriaCorrente;
    EXPECT_EQ(c.CatCodice, "a1");   // the code as passed
    EXPECT_EQ(c.CatDescrizione, "Allieve");
    EXPECT_EQ(c.CatLivello, 2);
    EXPECT_EQ(c.CatGiovaneVecchio, "G");
    EXPECT_EQ(c.CatNoParallele, 1);
    EXPECT_EQ(c.CatNoProgr1, "GAM");
    // The unset CatNoProgr2 reads as one blank.
    EXPECT_EQ(c.CatNoProgr2, " ");
    EXPECT_EQ(Proc().ColoreCorrente, 0x00FF00);

    EXPECT_EQ(DescrizioneSpecialita("CL"), "Corpo Libero");
    EXPECT_EQ(Proc().ColoreCorrente, 0x0000FF);
    EXPECT_EQ(DescrizioneSpecialita("TR"), "Trave");
    EXPECT_EQ(Proc().ColoreCorrente, ColoreNero);   // null colour
    EXPECT_EQ(DescrizioneSpecialita("XX"), "");
    EXPECT_EQ(Proc().ColoreCorrente, ColoreBianco);
}

TEST_F(Archivi, CategoryGroups)
{
    // Eleven members are inserted from M11 down to M01.
    for (int i = 11; i >= 1; --i)
        db.esegui("INSERT INTO uCatXCateg VALUES ('GR', ?)", {QString("M%1").arg(i, 2, 10, QChar('0'))});
    db.esegui("INSERT INTO uCatXCateg VALUES ('G2', 'M01')");
    Proc().CategorieGruppo[0] = "vecchio";

    // At most ten are kept, in ascending code order, so M11 is left out.
    EXPECT_EQ(CaricaGruppoCategorie("GR"), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Proc().CategorieGruppo[i], QString("M%1").arg(i + 1, 2, 10, QChar('0')));
    // An unknown group returns 0 and clears the slots.
    EXPECT_EQ(CaricaGruppoCategorie("NESSUNO"), 0);
    EXPECT_TRUE(Proc().CategorieGruppo[0].isEmpty());

    EXPECT_EQ(GruppoCategoria("M05"), "GR");
    EXPECT_EQ(GruppoCategoria("M01"), "GR");   // the first stored row
    EXPECT_EQ(GruppoCategoria("A1"), "");
}

TEST_F(Archivi, TeamPenaltyWithApostropheInTheClubName)
{
    attivaGaraGaf17();
    EXPECT_EQ(PenalitaSquadra(5, "Ginnastica D'Arco", "A1", "TR", "A"), 0);   // no table yet

    db.creaTabellaProgrammaStagione("Penalita_", "GAF_17");
    db.esegui("INSERT INTO Penalita_GAF_17 VALUES (5, 'Ginnastica D''Arco', 'A1', 'TR', 'A', 1.5)");
    db.esegui("INSERT INTO Penalita_GAF_17 VALUES (5, 'Altra', 'A1', 'TR', 'A', 0.3)");
    db.esegui("INSERT INTO Penalita_GAF_17 VALUES (5, 'Altra', 'A1', 'TR', 'B', 0.35)");
    // Whole thousandths, exact: 0,3 is 300 and 0,35 is 350, never 299 or 349.
    EXPECT_EQ(PenalitaSquadra(5, "Ginnastica D'Arco", "A1", "TR", "A"), 1500);
    EXPECT_EQ(PenalitaSquadra(5, "Altra", "A1", "TR", "A"), 300);
    EXPECT_EQ(PenalitaSquadra(5, "ALTRA", "a1", "tr", "b"), 350);
    EXPECT_EQ(PenalitaSquadra(5, "Ginnastica D'Arco", "A1", "TR", "B"), 0);
    // The first argument also has to match; 6 finds nothing.
    EXPECT_EQ(PenalitaSquadra(6, "Ginnastica D'Arco", "A1", "TR", "A"), 0);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Archivi, DescriptionByCodeServesOnlyMasterTables)
{
    programma("GAF", "Artistica F", 1);
    categoria("A1", "Allieve", 1);
    EXPECT_EQ(DescrizioneDaCodice("GAF", "Programma"), "Artistica F");
    EXPECT_EQ(DescrizioneDaCodice("a1", "categoria"), "Allieve");
    EXPECT_EQ(DescrizioneDaCodice("ZZ", "Categoria"), "");
    // A table outside the served set gives an empty description.
    EXPECT_EQ(DescrizioneDaCodice("1", "Colori"), "");
    EXPECT_EQ(DescrizioneDaCodice("1", "Categoria; DROP TABLE Categoria"), "");
    // The injected statement did not run: the single Categoria row is still there.
    EXPECT_EQ(db.valore("SELECT count(*) FROM Categoria").toInt(), 1);
}

TEST_F(Archivi, ProgrammeListWithLevelCondition)
{
    programma("ZET", "Zeta", 2);
    programma("ALF", "Alfa", 0);
    programma("BET", "Beta", 1);

    // Preset lists show that a successful call replaces their contents.
    QStringList codici{"x"}, descrizioni{"y"};
    // A trailing space after the comparison is accepted; results are ordered by code.
    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, "> 0 "), 2);
    EXPECT_EQ(codici, QStringList({"BET", "ZET"}));
    EXPECT_EQ(descrizioni, QStringList({"Beta", "Zeta"}));

    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, ""), 3);
    EXPECT_EQ(codici, QStringList({"ALF", "BET", "ZET"}));
    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, "<>1"), 2);
    EXPECT_EQ(codici, QStringList({"ALF", "ZET"}));

    // Nothing found, or a condition that is not a plain comparison: 0, lists untouched.
    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, ">= 5"), 0);
    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, "> 0 OR 1=1"), 0);
    EXPECT_EQ(ElencaProgrammi(codici, descrizioni, "> x"), 0);
    EXPECT_EQ(codici, QStringList({"ALF", "ZET"}));
}

TEST_F(Archivi, ComboPairsAndSelectedCode)
{
    // A club with a null description lists as one blank.
    db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (7, 'Zeta'), (12, 'alfa'), (3, NULL)");

    const ElencoCodici e = ElencoTabella("societa", true);
    // Ordering ignores case, so "alfa" precedes "Zeta". The flag adds a leading blank entry with
    // an empty code.
    EXPECT_EQ(e.descrizioni, QStringList({"", " ", "alfa", "Zeta"}));
    EXPECT_EQ(e.codici, QStringList({"", "3", "12", "7"}));
    // A table outside the allowed set yields only the blank entry.
    EXPECT_EQ(ElencoTabella("Colori", true).codici, QStringList({""}));
    // A table text with extra SQL, without the flag, yields no entries at all.
    EXPECT_TRUE(ElencoTabella("Societa ORDER BY 1; --", false).codici.isEmpty());

    QComboBox nomi, codici;
    CaricaComboTabella(&nomi, &codici, "Societa", true);
    ASSERT_EQ(nomi.count(), 4);
    // Each name carries as its data its index in the codes list.
    EXPECT_EQ(nomi.itemData(2).toInt(), 2);
    EXPECT_EQ(nomi.currentIndex(), -1);

    // Nothing selected.
    EXPECT_EQ(CodiceSelezionato(&nomi, &codici, false), ValoreCampo(""));
    // With nothing selected and the numeric flag, the result is the number 0.
    ValoreCampo n = CodiceSelezionato(&nomi, &codici, true);
    EXPECT_TRUE(n.isNumero());
    EXPECT_EQ(n.reale(), 0);

    nomi.setCurrentIndex(IndiceInCombo("Zeta", &nomi));
    EXPECT_EQ(CodiceSelezionato(&nomi, &codici, false).testo(), "7");
    EXPECT_EQ(CodiceSelezionato(&nomi, &codici, true).reale(), 7);
    nomi.setCurrentIndex(0);   // the blank entry
    EXPECT_EQ(CodiceSelezionato(&nomi, &codici, true).reale(), 0);

    // A code that is not a number gives 0 with the flag.
    EXPECT_EQ(CodiceSelezionato(QStringList{"", "A1"}, 1, false).testo(), "A1");
    EXPECT_EQ(CodiceSelezionato(QStringList{"", "A1"}, 1, true).reale(), 0);

    EXPECT_EQ(IndiceInCombo("zeta", &nomi), -1);   // case-sensitive
    // With duplicate texts, the first index is returned.
    EXPECT_EQ(IndiceInCombo("alfa", QStringList{"x", "alfa", "alfa"}), 1);
}

TEST_F(Archivi, CategoriesOfAProgrammeOrAll)
{
    categoria("B2", "Bravo", 2);
    categoria("A1", "Zulu", 1);
    categoria("C3", "Alfa", 3);
    db.esegui("INSERT INTO uCatXProgr VALUES ('GAF', 'B2', 0, 0), ('GAF', 'A1', 0, 0)");

    QComboBox nomi, codici;
    CaricaComboCategorie(&nomi, &codici, "GAF", false);
    ASSERT_EQ(codici.count(), 2);
    // Categories of a programme are ordered by level, so A1 (level 1) comes before B2.
    EXPECT_EQ(codici.itemText(0), "A1");   // by level
    EXPECT_EQ(nomi.itemText(1), "Bravo");

    // A blank programme code lists every category, sorted by description after the leading blank.
    const ElencoCodici tutte = ElencoCategorie("  ", true);
    EXPECT_EQ(tutte.descrizioni, QStringList({"", "Alfa", "Bravo", "Zulu"}));   // by description
}

TEST_F(Archivi, ClosedDatabaseFindsNothingAndShowsNothing)
{
    programma("GAF", "Artistica F", 1);
    categoria("A1", "Allieve", 1);
    // After the database is closed, every lookup fails quietly, and the colour is still reset.
    ChiudiDatabase();

    EXPECT_FALSE(CaricaParametriProgramma("GAF"));
    EXPECT_FALSE(CaricaCategoriaCorrente("A1"));
    EXPECT_EQ(Proc().ColoreCorrente, ColoreBianco);
    EXPECT_EQ(DescrizioneDaCodice("A1", "Categoria"), "");
    QStringList c, d;
    EXPECT_EQ(ElencaProgrammi(c, d, ""), 0);
    EXPECT_EQ(ElencoTabella("Categoria", true).codici, QStringList({""}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}
