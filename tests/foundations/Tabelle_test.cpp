// Copies of the template tables for a programme and season.
#include "foundations/Tabelle.h"
#include "support/Ambiente.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// A fresh database from the model, on a connection of its own.
class TabelleProva : public ::testing::Test {
protected:
    // Each test opens the environment's model database under a connection name of its own, made
    // from a fresh UUID.
    void SetUp() override
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db_.setDatabaseName(amb_.dati() + QStringLiteral("/FexBase.mdb"));
        ASSERT_TRUE(db_.open());
    }
    // The handle has to be released before removeDatabase, or Qt reports that the connection is
    // still in use.
    void TearDown() override
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome_);
    }

    // Returns the first column of the first row. When the query fails or yields no row it returns
    // an invalid QVariant, which toInt reads as 0.
    QVariant valore(const QString& sql)
    {
        QSqlQuery q(db_);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    bool esegui(const QString& sql)
    {
        QSqlQuery q(db_);
        return q.exec(sql);
    }
    // Lists each column as its name and declared type, in table_info order. Two tables therefore
    // compare equal only when their columns match in order, name and type.
    QStringList campi(const QString& tabella)
    {
        QStringList l;
        QSqlQuery q(db_);
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabella));
        while (q.next())
            l << q.value(1).toString() + u' ' + q.value(2).toString();
        return l;
    }
    // Counts every object in the schema. A refused copy that left a table or an index behind would
    // change this total.
    int oggetti() { return valore("SELECT count(*) FROM sqlite_master").toInt(); }

    AmbienteProva amb_;
    QString nome_ = QUuid::createUuid().toString();
    QSqlDatabase db_;
};

} // namespace

TEST_F(TabelleProva, EveryTemplateCopiesWithItsColumnsKeyCollationAndIndexes)
{
    // Every template is copied with the suffix GAF_17. Each copy must come out empty, with the
    // template's columns.
    for (const QString& modello : ModelliProgrammaStagione()) {
        QString errore;
        EXPECT_TRUE(CreaCopiaTabella(db_, modello, "GAF_17", &errore)) << errore.toStdString();
        EXPECT_TRUE(EsisteTabella(db_, modello + "GAF_17"));
        EXPECT_EQ(campi(modello + "GAF_17"), campi(modello)) << modello.toStdString();
        EXPECT_EQ(valore("SELECT count(*) FROM \"" + modello + "GAF_17\"").toInt(), 0);
    }
    // The copy is found when asked for in lower case, so EsisteTabella matches names without
    // regard to case. NomeTabellaProgrammaStagione still gives back the template's own spelling.
    EXPECT_TRUE(EsisteTabella(db_, "atleta_gaf_17"));
    EXPECT_EQ(NomeTabellaProgrammaStagione("atleta_", "GAF_17"), "Atleta_GAF_17");

    // The card is the key and compares without regard to case; its width is kept.
    ASSERT_TRUE(esegui("INSERT INTO Atleta_GAF_17 (AtlCodice, AtlDescrizione) VALUES ('ab12', 'ROSSI ANNA')"));
    // This row differs from the first only in the case of its card, so the key's NOCASE collation
    // turns it down as a duplicate.
    EXPECT_FALSE(esegui("INSERT INTO Atleta_GAF_17 (AtlCodice, AtlDescrizione) VALUES ('AB12', 'BIANCHI RITA')"));
    EXPECT_EQ(valore("SELECT AtlCodice FROM Atleta_GAF_17 WHERE AtlDescrizione = 'Rossi Anna'").toString(), "ab12");
    // Eight characters are wider than the card allows, so the width check copied from the template
    // refuses the row.
    EXPECT_FALSE(esegui("INSERT INTO Atleta_GAF_17 (AtlCodice) VALUES ('ABCDEFGH')"));

    // The template's index comes along under the copy's name; the template keeps its own.
    EXPECT_EQ(valore("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = 'Punteggi_GAF_17_Gara'")
                  .toString(),
              "Punteggi_GAF_17");
    EXPECT_EQ(valore("SELECT tbl_name FROM sqlite_master WHERE name = 'Punteggi_Gara'").toString(), "Punteggi_");
}

TEST_F(TabelleProva, RefusesUnsafeSuffixesAndTablesThatAreNotTemplates)
{
    const int prima = oggetti();
    // Refused suffixes are one with a semicolon, a quote, a space, a hyphen or an accented letter,
    // and an empty one. Refused templates are a table that is not a template, a template name
    // without its trailing underscore, a plain table and an empty name.
    const QList<QPair<QString, QString>> casi{
        {"Atleta_", "X; DROP TABLE Colori"},
        {"Atleta_", "GAF\"_17"},
        {"Atleta_", "GAF 17"},
        {"Atleta_", "GAF-17"},
        {"Atleta_", "GAFà_17"},
        {"Atleta_", ""},
        {"Colori", "GAF_17"},
        {"Atleta", "GAF_17"},
        {"BaseGara", "X"},
        {"", "GAF_17"},
    };
    for (const auto& [modello, suffisso] : casi) {
        QString errore;
        EXPECT_FALSE(CreaCopiaTabella(db_, modello, suffisso, &errore)) << modello.toStdString() << suffisso.toStdString();
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_TRUE(NomeTabellaProgrammaStagione(modello, suffisso).isEmpty());
    }
    // No object was added and Colori still holds its 64 rows, so the DROP TABLE carried in a
    // suffix never ran.
    EXPECT_EQ(oggetti(), prima);
    EXPECT_EQ(valore("SELECT count(*) FROM Colori").toInt(), 64);
    // NomeTabellaSql wraps a name in double quotes and doubles any quote inside it.
    EXPECT_EQ(NomeTabellaSql("a\"b"), "\"a\"\"b\"");
}

TEST_F(TabelleProva, CopyingOntoAnExistingTableFailsAndLosesNothing)
{
    ASSERT_TRUE(CreaCopiaTabella(db_, "Iscrizioni_", "P1_18"));
    ASSERT_TRUE(esegui("INSERT INTO Iscrizioni_P1_18 VALUES (7, 'AB12', 'A')"));
    const int prima = oggetti();

    QString errore;
    EXPECT_FALSE(CreaCopiaTabella(db_, "Iscrizioni_", "P1_18", &errore));
    // The lower-case spelling still finds the existing copy, so no second table is made beside it.
    EXPECT_FALSE(CreaCopiaTabella(db_, "iscrizioni_", "p1_18"));  // names compare without regard to case
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(oggetti(), prima);
    EXPECT_EQ(valore("SELECT GarTessera FROM Iscrizioni_P1_18 WHERE GarCodice = 7").toString(), "AB12");

    // All or nothing: when an index of the copy cannot be made, the copy is not left half made.
    ASSERT_TRUE(esegui("CREATE TABLE Punteggi_P2_18_Gara (x)"));
    // A table named Punteggi_P2_18_Gara already holds the name the copied index would take.
    // Creating the index fails, and the table made before it is undone as well.
    EXPECT_FALSE(CreaCopiaTabella(db_, "Punteggi_", "P2_18", &errore));
    EXPECT_FALSE(EsisteTabella(db_, "Punteggi_P2_18"));

    // Inside a transaction of the caller the copy joins it.
    ASSERT_TRUE(db_.transaction());
    // The copy makes no commit of its own, so the caller's rollback removes it too.
    EXPECT_TRUE(CreaCopiaTabella(db_, "Punteggi_", "P3_18"));
    ASSERT_TRUE(db_.rollback());
    EXPECT_FALSE(EsisteTabella(db_, "Punteggi_P3_18"));
}
