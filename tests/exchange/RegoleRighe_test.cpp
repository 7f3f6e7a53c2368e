// The rules of a returned workbook's rows, as tables of cases.
#include "exchange/RegoleRighe.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace brelta;

namespace {

// The cases show each asterisk in a sheet's name read as a blank and the result trimmed, so a name
// of only an asterisk comes back empty.
TEST(RegoleRighe, ModelloDelFoglio)
{
    EXPECT_EQ(ModelloFoglio("MODULO INDIVIDUALI*"), "MODULO INDIVIDUALI");
    EXPECT_EQ(ModelloFoglio("*"), "");
    EXPECT_EQ(ModelloFoglio(" MODULO*SQUADRE "), "MODULO SQUADRE");
}

TEST(RegoleRighe, RigaDiIntestazione)
{
    // Builds a cell reader over a map of row to text; a row not in the map reads as one blank, as
    // an empty cell would.
    const auto con = [](QMap<int, QString> celle) { return [celle](int r) { return celle.value(r, " "); }; };
    EXPECT_EQ(RigaPrimaDeiDati(con({{3, "n. Tessera"}}), 5), 3);      // data from row 4
    EXPECT_EQ(RigaPrimaDeiDati(con({}), 5), 4);                        // data from row 5
    EXPECT_EQ(RigaPrimaDeiDati(con({{6, "TESSERA"}}), 5), 4);          // below the first data row: not looked at
    // The header text is matched without regard to case, and the first matching row from the top
    // wins; with no match the answer is the row just above the first data row (5 gives 4).
    EXPECT_EQ(RigaPrimaDeiDati(con({{1, "tessera"}, {2, "TESSERA"}}), 5), 1);
}

// Each case pairs what a club typed in the card cell with the card the import keeps, e.g.
// "AT01234" gives "1234" and "ab123" gives "AB123".
TEST(RegoleRighe, FormeDelleCelle)
{
    const struct {
        const char* cella;
        const char* tessera;
    } tessere[] = {
        {"AT01234", "1234"}, {"AT12345", "12345"}, {"zz0007", "zz0007"}, {"ab123", "AB123"},
        {" at001 ", "01"},   {"\u201C123\u201C", "123"}, {"Zz12", "Zz12"}, {"", ""}, {"A T1", "A T1"},
    };
    for (const auto& t : tessere)
        EXPECT_EQ(TesseraDaCella(QString::fromUtf8(t.cella)), QString::fromUtf8(t.tessera)) << t.cella;
    // Names are trimmed and uppercased; a blank cell gives an empty name.
    EXPECT_EQ(NomeDaCella("  rossi anna "), "ROSSI ANNA");
    EXPECT_EQ(NomeDaCella(" "), "");
    // With a team column a blank team becomes "A"; without one the team is always one blank,
    // whatever the cell holds.
    EXPECT_EQ(SquadraDaCella(" b ", true), "b");
    EXPECT_EQ(SquadraDaCella(" ", true), "A");
    EXPECT_EQ(SquadraDaCella("B", false), " ");
    EXPECT_EQ(CategoriaDaCella(" a1 "), "A1");
}

// With 2026 as the season, 2022 still passes and 2023 fails, so the year must lie at least four
// years back; impossible days, ISO text and bare serial numbers fail, while a trailing time is
// accepted.
TEST(RegoleRighe, DataDiNascita)
{
    const int anno = 2026;
    const struct {
        const char* testo;
        bool buona;
    } casi[] = {
        {"15/03/2010", true}, {"15/03/2026", false}, {"01/01/2024", false}, {"31/12/2023", false},
        {"01/01/2022", true}, {"31/02/2010", false}, {"2010-03-15", false}, {" ", false},
        {"1/2/10", true},     {"15/03/2010 10:30:00", true}, {"40252", false}, {"1/2/27", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(DataNascitaDaTesto(QString::fromUtf8(c.testo), anno).has_value(), c.buona) << c.testo;
    EXPECT_EQ(DataNascitaDaTesto("1/2/10", anno), QDate(2010, 2, 1));
    // Two digits past the current year's are the last century, as in the athletes screen.
    EXPECT_EQ(DataNascitaDaTesto("1/2/27", anno), QDate(1927, 2, 1));
    // The leap day of a two-digit 1996 is kept, so the century is settled before the date is
    // checked.
    EXPECT_EQ(DataNascitaDaTesto("29/02/96", anno), QDate(1996, 2, 29));
}

// Only the listed uppercase forms count as baby categories; "baby" in lower case does not.
TEST(RegoleRighe, CategorieStartEBaby)
{
    for (const char* c : {"BF", "BM", "0BF", "0BM", "BABY", "BABYF", "BABYM"})
        EXPECT_TRUE(CategoriaBaby(c)) << c;
    for (const char* c : {"", "B", "baby", "BABYX", "A1"})
        EXPECT_FALSE(CategoriaBaby(c)) << c;
    const struct {
        int eta;
        const char* codice;
    } eta[] = {{0, "0"}, {9, "9"}, {10, "A"}, {11, "B"}, {12, "C"}, {35, "Z"}};
    // Ages up to 9 are their own digit and from 10 on a letter, 10 being "A" and 35 "Z".
    for (const auto& e : eta)
        EXPECT_EQ(CodiceEta(e.eta), e.codice) << e.eta;
    // The age letter is added only for "J": 12 gives "C", so "L1JC"; "S" and an unknown age add
    // none.
    EXPECT_EQ(CategoriaStart("L1", "J", 12), "L1JC");
    EXPECT_EQ(CategoriaStart("L1", "S", 12), "L1S");
    EXPECT_EQ(CategoriaStart(" ", "J", std::nullopt), " J");
}

// Fills the programme's category arrays in the given order at NumCategorie, so the first category
// sits at index 0.
RecordParametriProgramma programma(std::initializer_list<std::tuple<const char*, int, int>> categorie)
{
    RecordParametriProgramma p;
    for (const auto& [codice, minimo, massimo] : categorie) {
        p.Categoria[p.NumCategorie] = codice;
        p.AnniMin[p.NumCategorie] = quint8(minimo);
        p.AnniMax[p.NumCategorie] = quint8(massimo);
        ++p.NumCategorie;
    }
    return p;
}

TEST(RegoleRighe, PosizioneEdEta)
{
    const auto p = programma({{"A1", 8, 9}, {"A2", 8, 10}, {"J1", 11, 12}, {"J2", 11, 13}, {"J3", 11, 14}, {"S1", 15, 99}});
    // Positions count from 1 and need the exact case; an unknown code gives 0.
    EXPECT_EQ(PosizioneCategoria(p, "A1"), 1);
    EXPECT_EQ(PosizioneCategoria(p, "J2"), 4);
    EXPECT_EQ(PosizioneCategoria(p, "j2"), 0);
    EXPECT_EQ(PosizioneCategoria(p, "X"), 0);
    // An age out of range is compared with the minimum of the nearest earlier category whose
    // minimum is lower, skipping those that share it: Superiore when the age reaches it,
    // PiuGiovaneInferiore when it does not.
    const struct {
        int eta;
        int p;
        EsitoEta esito;
    } casi[] = {
        {9, 1, EsitoEta::Buona},
        {10, 1, EsitoEta::OltreMassima},
        {7, 1, EsitoEta::TroppoGiovane},
        {9, 3, EsitoEta::Superiore},             // J1 (11) -> A2 (8): old enough for the one below
        {7, 3, EsitoEta::PiuGiovaneInferiore},
        {10, 5, EsitoEta::Superiore},            // J3 (11): two back of the same minimum -> A2 (8)
        {7, 5, EsitoEta::PiuGiovaneInferiore},
        {12, 6, EsitoEta::Superiore},            // S1 (15) -> J3 (11)
        {10, 6, EsitoEta::PiuGiovaneInferiore},
        {7, 2, EsitoEta::Superiore},             // A2 (8): A1 has the same minimum, then position 0 (age 0)
    };
    for (const auto& c : casi)
        EXPECT_EQ(DecisioneEta(c.eta, c.p, p), c.esito) << c.eta << " in " << c.p;
}

// Each row is a team letter followed by its category; a new letter or a new category closes the
// team before.
TEST(RegoleRighe, ConteggioSquadre)
{
    const struct {
        const char* righe;    // team letter and category per row, "A1 A1 B1"
        int minimo, massimo;
        bool colonna;
        EsitoSquadra ultimo;  // of the last row
        int riga;             // the row it stopped on, 0 when none
    } casi[] = {
        {"AX AX AX", 3, 4, true, EsitoSquadra::Ok, 0},
        {"AX AX BX", 3, 4, true, EsitoSquadra::Meno, 3},
        {"AX AX AX AX AX", 1, 4, true, EsitoSquadra::Oltre, 5},
        {"AX AX AY", 0, 0, true, EsitoSquadra::Ok, 0},
        {"AX AX AX AX AX AX", 0, 0, true, EsitoSquadra::Ok, 0},  // no maximum set: no stop
        {"AX AX AX AX AX", 1, 4, false, EsitoSquadra::Ok, 0},     // no team column: no maximum
        {"AX AY", 2, 4, true, EsitoSquadra::Meno, 2},              // a category change ends a team too
    };
    for (const auto& c : casi) {
        StatoSquadra s;
        int fermata = 0;
        const QStringList righe = QString(c.righe).split(u' ', Qt::SkipEmptyParts);
        EsitoSquadra e = EsitoSquadra::Ok;
        // The walk stops at the first result that is not Ok, and fermata records its row counting
        // from 1.
        for (int i = 0; i < righe.size() && fermata == 0; ++i) {
            e = ContaSquadra(s, righe[i].left(1), righe[i].mid(1), "N", c.minimo, c.massimo, c.colonna);
            if (e != EsitoSquadra::Ok)
                fermata = i + 1;
        }
        EXPECT_EQ(e, c.ultimo) << c.righe;
        EXPECT_EQ(fermata, c.riga) << c.righe;
    }
    // After the last row the open team is still uncounted: two members fall short of 3 but not of
    // 2, and an empty state is never short.
    StatoSquadra s;
    ContaSquadra(s, "A", "X", "N", 3, 4, true);
    ContaSquadra(s, "A", "X", "N", 3, 4, true);
    EXPECT_TRUE(UltimaSquadraSottoMinimo(s, 3));
    EXPECT_FALSE(UltimaSquadraSottoMinimo(s, 2));
    EXPECT_FALSE(UltimaSquadraSottoMinimo(StatoSquadra{}, 3));
}

} // namespace
