/*
 * Exercises loading and saving a Griglia's column widths through the wLayOutCol table, one row per
 * grid name. Each test gets a SQLite table with only ten width fields, Col00..Col09, against a
 * 12-column grid, so columns 10 and 11 never have a field. CaricaLarghezzeColonne and
 * SalvaLarghezzeColonne take the grid, its name, a list of two-digit field numbers and a count,
 * and may fill in the list and the count. The fixture helpers write rows straight into the table
 * and read them back, so each test sees exactly what was stored.
 */
#include "foundations/Griglia.h"
#include "foundations/LarghezzeColonne.h"
#include "support/Ambiente.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// The same name goes to addDatabase and removeDatabase, so each test registers one connection and
// frees it again.
const QString Connessione = QStringLiteral("larghezze_prova");

// A database whose wLayOutCol has only Col00..Col09, and a grid of 12 columns 1000 twips wide.
struct Larghezze : ::testing::Test {
    AmbienteProva amb{false};
    QSqlDatabase db;
    Griglia g;

    void SetUp() override
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connessione);
        db.setDatabaseName(amb.percorso(QStringLiteral("Dati/Larghezze.mdb")));
        ASSERT_TRUE(db.open());
        // NOCASE lets the Griglia = ? lookups match a grid name written in any case.
        QStringList campi{QStringLiteral("Griglia TEXT COLLATE NOCASE")};
        for (int i = 0; i < 10; ++i)
            campi << QStringLiteral("Col%1 INTEGER").arg(i, 2, 10, QLatin1Char('0'));
        esegui(QStringLiteral("CREATE TABLE wLayOutCol (%1)").arg(campi.join(", ")));
        g.setCols(12);
        // Column -1 sets every column, so all 12 widths read 1000, the baseline the tests compare
        // against.
        g.setColWidth(-1, 1000);
    }

    void TearDown() override
    {
        db.close();
        // The member handle is dropped before removeDatabase, because Qt warns that a connection
        // is still in use while a QSqlDatabase refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(Connessione);
    }

    void esegui(const QString& sql, const QVariantList& valori = {})
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valori)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Stores a row: Col00.. from the list (missing entries Null).
    void memorizza(const QString& nome, const QVariantList& colonne)
    {
        // Only the fields given are named in the INSERT, and the rest stay NULL: {500} writes
        // Col00 = 500 and leaves Col01..Col09 NULL.
        QStringList campi{"Griglia"}, segni{"?"};
        QVariantList valori{nome};
        for (int i = 0; i < colonne.size(); ++i) {
            campi << QStringLiteral("Col%1").arg(i, 2, 10, QLatin1Char('0'));
            segni << "?";
            valori << colonne[i];
        }
        esegui(QStringLiteral("INSERT INTO wLayOutCol (%1) VALUES (%2)").arg(campi.join(","), segni.join(",")), valori);
    }

    // Col00..Col09 of the first row of the grid, Null as -1.
    QList<int> memorizzate(const QString& nome)
    {
        QSqlQuery q(db);
        q.prepare("SELECT * FROM wLayOutCol WHERE Griglia = ? ORDER BY rowid");
        q.addBindValue(nome);
        q.exec();
        QList<int> l;
        // Only the first row by rowid is read, the row the code under test also uses. Field 0 is
        // Griglia, so fields 1..10 are Col00..Col09. With no row the list comes back empty.
        if (q.next())
            for (int i = 1; i <= 10; ++i)
                l << (q.isNull(i) ? -1 : q.value(i).toInt());
        return l;
    }

    int righe()
    {
        QSqlQuery q("SELECT count(*) FROM wLayOutCol", db);
        // -1 tells a failed count apart from an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    }

    QList<int> larghezze()
    {
        QList<int> l;
        for (int c = 0; c < g.Cols(); ++c)
            l << g.ColWidth(c);
        return l;
    }
};

// A default QVariant binds as SQL NULL, a width that was never stored.
const QVariant Null;

} // namespace

TEST_F(Larghezze, LoadWithoutAStoredRowChangesNothing)
{
    QString elenco;
    int conteggio = 0;
    CaricaLarghezzeColonne(g, "GtbSocieta", elenco, conteggio, db);
    EXPECT_EQ(larghezze(), QList<int>(12, 1000));
    EXPECT_EQ(righe(), 0);
    EXPECT_EQ(elenco, "");
    EXPECT_EQ(conteggio, 0);
}

TEST_F(Larghezze, LoadAppliesStoredWidthsUpToTheLastField)
{
    memorizza("GtbSocieta", {50, Null, 1500, 2000, Null, Null, Null, Null, Null, 700});
    QString elenco;
    int conteggio = 0;
    CaricaLarghezzeColonne(g, "GtbSocieta", elenco, conteggio, db);
    // The stored 50 comes back as 80, the smallest width applied, and NULL fields leave the grid's
    // 1000. With an empty list and a count of 0, the load fills the list with every pair 00..99
    // (200 characters) and sets the count to 99.
    EXPECT_EQ(larghezze(), QList<int>({80, 1000, 1500, 2000, 1000, 1000, 1000, 1000, 1000, 700, 1000, 1000}));
    EXPECT_EQ(elenco.size(), 200);
    EXPECT_TRUE(elenco.startsWith("000102"));
    EXPECT_TRUE(elenco.endsWith("9899"));
    EXPECT_EQ(conteggio, 99);
}

TEST_F(Larghezze, LoadFollowsTheColumnListAndTheCount)
{
    memorizza("G", {50, Null, 1500, 2000, Null, 600, Null, Null, Null, 700});
    struct Caso { QString elenco; int conteggio; QList<int> attese; int conteggioDopo; };
    // Each pair names the field for the next column. With a count of 0, the count comes back as
    // the number of pairs less one: "0305" gives 1 and "03xx05" gives 2. A non-zero count is kept.
    // With an empty list it bounds the columns: 2 loads columns 0..2, so Col03's 2000 is not
    // applied.
    const Caso casi[] = {
        {"0305", 0, {2000, 600, 1000, 1000}, 1},       // column 0 <- Col03, column 1 <- Col05
        {"03", 0, {2000, 1000, 1000, 1000}, 0},        // one pair: column 0 only
        {"03xx05", 0, {2000, 1000, 1000, 1000}, 2},    // stops at the first pair not a number
        {"0305", 5, {2000, 600, 1000, 1000}, 5},       // the list ends before the count
        {"", 2, {80, 1000, 1500, 1000}, 2},            // columns 0..2 only
        {"", 99, {80, 1000, 1500, 2000}, 99},          // every column that has a field
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.elenco.toStdString() + "/" + std::to_string(caso.conteggio));
        // Widths are reset here because the previous case's load changed them.
        g.setColWidth(-1, 1000);
        QString elenco = caso.elenco;
        int conteggio = caso.conteggio;
        CaricaLarghezzeColonne(g, "G", elenco, conteggio, db);
        EXPECT_EQ(larghezze().mid(0, 4), caso.attese);
        EXPECT_EQ(conteggio, caso.conteggioDopo);
        // Column 9 gets Col09's 700 only when every field is loaded, and column 10 never has a
        // field.
        EXPECT_EQ(g.ColWidth(9), caso.elenco.isEmpty() && caso.conteggio == 99 ? 700 : 1000);
        EXPECT_EQ(g.ColWidth(10), 1000);
    }
}

TEST_F(Larghezze, LoadSkipsWidthsThatDoNotFit)
{
    // 40000 is not applied at all, -5 is raised to the 80 minimum like 50 above, and the text
    // "1200" is read as a number.
    memorizza("G", {40000, -5, "1200"});
    QString elenco;
    int conteggio = 0;
    CaricaLarghezzeColonne(g, "G", elenco, conteggio, db);
    EXPECT_EQ(larghezze().mid(0, 3), QList<int>({1000, 80, 1200}));
}

TEST_F(Larghezze, FirstSaveAddsTheRowWithMinimumsAndHiddenColumnsNull)
{
    g.setColWidth(0, 60);
    g.setColWidth(1, 81);
    g.setColWidth(2, 0);
    g.setColWidth(3, 1500);
    QString elenco;
    // A width below 80 is saved as 80 and a hidden column (width 0) as NULL. The empty list comes
    // back filled with all 100 pairs.
    SalvaLarghezzeColonne(g, "GtbSocieta", elenco, 0, db);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(memorizzate("GtbSocieta"), QList<int>({80, 81, -1, 1500, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(elenco.size(), 200);

    // The next save rewrites the row; a column hidden now keeps the width stored before.
    g.setColWidth(2, 700);
    SalvaLarghezzeColonne(g, "GtbSocieta", elenco, 0, db);
    g.setColWidth(2, 0);
    g.setColWidth(0, 2000);
    SalvaLarghezzeColonne(g, "GtbSocieta", elenco, 0, db);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(memorizzate("GtbSocieta").mid(0, 3), QList<int>({2000, 81, 700}));

    // Loading them back on a fresh grid gives the hidden column its stored width.
    Griglia altra;
    altra.setCols(12);
    QString e;
    int n = 0;
    CaricaLarghezzeColonne(altra, "GtbSocieta", e, n, db);
    EXPECT_EQ(altra.ColWidth(0), 2000);
    EXPECT_EQ(altra.ColWidth(2), 700);
    // Column 11 has no field, so it keeps the width the fresh grid started with, 960 here.
    EXPECT_EQ(altra.ColWidth(11), 960);
}

TEST_F(Larghezze, SaveFollowsTheColumnListAndTheCount)
{
    g.setColWidth(0, 1100);
    g.setColWidth(1, 1200);
    QString elenco = "0305";
    // With a list, column 0 goes to Col03 and column 1 to Col05, every other field is written
    // NULL, and the list given is left as it was.
    SalvaLarghezzeColonne(g, "A", elenco, 0, db);
    EXPECT_EQ(memorizzate("A"), QList<int>({-1, -1, -1, 1100, -1, 1200, -1, -1, -1, -1}));
    EXPECT_EQ(elenco, "0305");

    QString tutte;
    // An empty list with a count of 1 saves only columns 0 and 1, into Col00 and Col01.
    SalvaLarghezzeColonne(g, "B", tutte, 1, db);
    EXPECT_EQ(memorizzate("B"), QList<int>({1100, 1200, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Larghezze, GridNameIsAValueNeverSqlAndTheFirstRowWins)
{
    // Quotes, a semicolon and a comment marker would break or change a statement if spliced into
    // the SQL text. The single row counted afterwards shows that the table survived and that the
    // name was stored as data.
    const QString nome = "Gtb\"So'c\"; DROP TABLE wLayOutCol; --";
    g.setColWidth(0, 1234);
    QString elenco;
    SalvaLarghezzeColonne(g, nome, elenco, 0, db);
    EXPECT_EQ(righe(), 1);
    g.setColWidth(0, 500);
    int n = 0;
    CaricaLarghezzeColonne(g, nome, elenco, n, db);
    EXPECT_EQ(g.ColWidth(0), 1234);

    // With two rows for one name, the load reads the first by rowid and the save updates only that
    // row, so 900 stays in the second.
    memorizza("GestINI", {500});
    memorizza("GestINI", {900});
    CaricaLarghezzeColonne(g, "GestINI", elenco, n, db);
    EXPECT_EQ(g.ColWidth(0), 500);
    g.setColWidth(0, 1500);
    SalvaLarghezzeColonne(g, "GestINI", elenco, 0, db);
    QSqlQuery q("SELECT Col00 FROM wLayOutCol WHERE Griglia = 'GestINI' ORDER BY rowid", db);
    QList<int> valori;
    while (q.next())
        valori << q.value(0).toInt();
    EXPECT_EQ(valori, QList<int>({1500, 900}));
}

TEST_F(Larghezze, AMissingTableIsIgnored)
{
    esegui("DROP TABLE wLayOutCol");
    QString elenco;
    int conteggio = 0;
    CaricaLarghezzeColonne(g, "G", elenco, conteggio, db);
    EXPECT_EQ(elenco, "");                          // the load gives up at once
    SalvaLarghezzeColonne(g, "G", elenco, 0, db);
    EXPECT_EQ(elenco.size(), 200);                  // the save goes on with nothing to act on
    EXPECT_EQ(larghezze(), QList<int>(12, 1000));
    // Neither call creates the table.
    EXPECT_FALSE(db.tables().contains("wLayOutCol"));
}

TEST_F(Larghezze, TheDefaultDatabaseCanBePointedElsewhere)
{
    // The function given supplies the connection that SalvaLarghezzeColonne uses when no database
    // is passed, and {} clears it again so later tests are not affected.
    impostaDatabaseLarghezze([this] { return db; });
    g.setColWidth(4, 3000);
    QString elenco;
    SalvaLarghezzeColonne(g, "G", elenco, 0);
    impostaDatabaseLarghezze({});
    EXPECT_EQ(memorizzate("G").value(4), 3000);
}
