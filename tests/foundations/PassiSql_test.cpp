#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/PassiSql.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// The runner keeps each text prepared on the shared connection: these tests run the same
// texts across the changes that a kept statement must survive.
class PassiSql : public ::testing::Test {
protected:
    AmbienteProva amb;
    QString percorso;

    void SetUp() override
    {
        Proc().CartellaDati = amb.dati();
        percorso = Proc().StringaConnessione = CostruisciStringaConnessione(amb.dati());
        ASSERT_TRUE(ApriDatabase());
        ErroriPasso e;
        ASSERT_TRUE(EseguiPasso("CREATE TABLE Prova (Codice INTEGER PRIMARY KEY, Nome TEXT NOT NULL UNIQUE, Voto REAL)",
                                {}, e));
        ASSERT_TRUE(EseguiPassoRipetuto("INSERT INTO Prova VALUES (?, ?, ?)",
                                        {{1, "Alfa", 9.5}, {2, "D'Arco \"B\"", QVariant()}, {3, "Gamma", 8.25}}, e));
    }
    void TearDown() override { ChiudiDatabase(); }
};

const QString kTutte = QStringLiteral("SELECT * FROM Prova ORDER BY Codice");
const QString kNome = QStringLiteral("SELECT Nome FROM Prova WHERE Codice = :c");

} // namespace

TEST_F(PassiSql, ValuesKeepTheirTypesAndATextRunsAgainWithNewValues)
{
    ErroriPasso e;
    const QList<QVariantList> righe = RighePasso(kTutte, {}, e);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[0][0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(righe[0][2].typeId(), QMetaType::Double);
    EXPECT_EQ(righe[1][1].toString(), "D'Arco \"B\"");
    // NULL: a null value, yet a value (ValorePasso's "no row" is an invalid one).
    EXPECT_TRUE(righe[1][2].isValid());
    EXPECT_TRUE(righe[1][2].isNull());
    EXPECT_FALSE(ValorePasso("SELECT Codice FROM Prova WHERE Nome = ?", {"Nessuno"}, e).isValid());
    // Every kind of value read as a Qt query reads it, which the other readers of the program use.
    const QString tipi = QStringLiteral("SELECT 1, 2.5, 'x', NULL, x'00ff', Voto FROM Prova WHERE Codice = 2");
    QSqlQuery q(ConnessioneCondivisa());
    ASSERT_TRUE(q.exec(tipi) && q.next());
    const QVariantList come = RighePasso(tipi, {}, e).value(0);
    ASSERT_EQ(come.size(), 6);
    for (int i = 0; i < come.size(); ++i) {
        EXPECT_EQ(come[i].typeId(), q.value(i).typeId()) << i;
        EXPECT_EQ(come[i], q.value(i)) << i;
        EXPECT_EQ(come[i].isNull(), q.value(i).isNull()) << i;
    }
    q.finish();

    // The same texts again: new values, never the last call's.
    for (int c : {3, 1, 3})
        EXPECT_EQ(ValorePasso(kNome, QVariantMap{{"c", c}}, e).toString(), c == 1 ? "Alfa" : "Gamma");
    int cambiate = 0;
    EXPECT_TRUE(EseguiPasso("UPDATE Prova SET Voto = ? WHERE Nome = ?", {QString(), "Alfa"}, e, &cambiate));
    EXPECT_EQ(cambiate, 1);
    EXPECT_TRUE(ValorePasso("SELECT Voto FROM Prova WHERE Codice = 1", {}, e).isNull());   // a null text binds NULL
    EXPECT_TRUE(e.vuoto());

    // Values missing or left over are refused and not taken from the call before.
    EXPECT_FALSE(EseguiPasso("UPDATE Prova SET Voto = ? WHERE Nome = ?", {7}, e));
    EXPECT_FALSE(ValorePasso(kNome, QVariantMap{{"x", 1}}, e).isValid());
    ASSERT_EQ(e.errori.size(), 2);
    EXPECT_EQ(e.errori[0].numero, ErroreParametri);
    EXPECT_EQ(e.errori[1].numero, ErroreParametri);
}

TEST_F(PassiSql, FailuresAreReportedAndLeaveTheTextUsable)
{
    const QString inserisci = QStringLiteral("INSERT INTO Prova (Codice, Nome) VALUES (?, ?)");
    ErroriPasso e;
    EXPECT_FALSE(EseguiPasso(inserisci, {4, "Alfa"}, e));
    EXPECT_FALSE(EseguiPassoRipetuto(inserisci, {{5, "Epsilon"}, {6, "Alfa"}, {7, "Eta"}}, e));
    EXPECT_TRUE(RighePasso("SELEC Nome FROM Prova", {}, e).isEmpty());
    EXPECT_FALSE(EseguiPasso("DELETE FROM Prova; DELETE FROM Prova", {}, e));
    ASSERT_EQ(e.errori.size(), 4);
    EXPECT_EQ(e.errori[0].numero, ErroreVincolo);
    EXPECT_EQ(e.errori[1].numero, ErroreVincolo);
    EXPECT_EQ(e.errori[2].numero, ErroreNelComando);
    EXPECT_EQ(e.errori[3].numero, ErroreNelComando);

    ErroriPasso ok;
    EXPECT_TRUE(EseguiPasso(inserisci, {4, "Delta"}, ok));
    EXPECT_EQ(ValorePasso("SELECT group_concat(Codice) FROM (SELECT Codice FROM Prova ORDER BY Codice)", {}, ok)
                  .toString(),
              "1,2,3,4,5");   // the repeated insert stopped at its failing values
    EXPECT_TRUE(ok.vuoto());
}

TEST_F(PassiSql, KeptTextsFollowSchemaChangesAndAReopenedConnection)
{
    ErroriPasso e;
    ASSERT_EQ(RighePasso(kTutte, {}, e).first().size(), 3);
    // Changed on this connection, then replaced from another with more columns.
    ASSERT_TRUE(EseguiPasso("ALTER TABLE Prova ADD COLUMN Nota TEXT DEFAULT 'n'", {}, e));
    EXPECT_EQ(RighePasso(kTutte, {}, e).first().value(3).toString(), "n");
    sqlite3* altra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(percorso.toUtf8().constData(), &altra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altra,
                           "DROP TABLE Prova; CREATE TABLE Prova (Codice INTEGER PRIMARY KEY, Nome TEXT, Voto REAL,"
                           " Nota TEXT, A, B, C, D, E, F); INSERT INTO Prova VALUES (9, 'Zeta', 1, 'z', 1, 2, 3, 4, 5, 6)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QList<QVariantList> nuove = RighePasso(kTutte, {}, e);
    ASSERT_EQ(nuove.size(), 1);
    EXPECT_EQ(nuove.first().size(), 10);
    EXPECT_EQ(nuove.first().last().toInt(), 6);

    // A read leaves no snapshot open: the other connection can empty the write-ahead log.
    EXPECT_EQ(ValorePasso(kNome, QVariantMap{{"c", 9}}, e).toString(), "Zeta");
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(altra, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(altra);
    EXPECT_TRUE(e.vuoto());

    // Closing really closes the file (the last connection removes its log), and the reopened
    // connection runs the same text on its own.
    ChiudiDatabase();
    EXPECT_FALSE(QFile::exists(percorso + "-wal"));
    EXPECT_FALSE(ValorePasso(kNome, QVariantMap{{"c", 9}}, e).isValid());
    ASSERT_EQ(e.errori.size(), 1);
    EXPECT_EQ(e.errori.first().numero, ErroreOggettoChiuso);
    ASSERT_TRUE(ApriDatabase());
    ErroriPasso dopo;
    EXPECT_EQ(ValorePasso(kNome, QVariantMap{{"c", 9}}, dopo).toString(), "Zeta");
    EXPECT_TRUE(dopo.vuoto());
}
