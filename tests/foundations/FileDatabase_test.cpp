// The database file under the program's feet: deleted, or replaced by a rename (what a
// restore made on another PC does), while the program runs; a data folder that cannot be
// written; and the case-folding LIKE on every connection.
#include "foundations/ConfrontoTesto.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// Each test starts from a test database with three societies whose names hold accented capitals
// and small letters.
class FileDatabase : public ::testing::Test {
protected:
    AmbienteProva amb;
    // The connection string is the database file's path; the helpers below open and replace that
    // path directly.
    QString percorso;

    void SetUp() override
    {
        ASSERT_TRUE(brelta::test::ApriDatabaseProva(amb));
        percorso = Proc().StringaConnessione;
        ASSERT_TRUE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (1, 'Nicolò Ginnastica'),"
                              " (2, 'ÉLITE ÀNCORA'), (3, 'Roma')"));
    }
    void TearDown() override
    {
        // Clears the write-check hook set by ReadOnlyFolderOpensForReadingNamingTheFolder so that
        // it does not reach the next test.
        ChiudiDatabase();
        impostaVerificaScrittura({});
    }
    // What a third program reads from the file now at the path.
    int societa(const char* condizione = "1") const
    {
        // A separate read-only sqlite3 connection that sees whatever file is now at the path, not
        // the one the program still holds.
        sqlite3* db = nullptr;
        // -1 is returned when the open, prepare or step fails.
        int n = -1;
        if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            // The condition is pasted into the SQL as it stands; the default "1" counts every row.
            const QByteArray sql = QByteArray("SELECT count(*) FROM Societa WHERE ") + condizione;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                n = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
        // Called even after a failed open, since sqlite3_open_v2 can return a handle that must
        // still be closed.
        sqlite3_close(db);
        return n;
    }
    // A copy of the database made elsewhere and renamed over the file, as a restore does.
    void sostituisci()
    {
        const QString copia = percorso + QStringLiteral(".ripristino");
        QSqlQuery q(ConnessioneCondivisa());
        // VACUUM INTO writes a whole, consistent copy from the program's own connection.
        ASSERT_TRUE(q.exec(QStringLiteral("VACUUM INTO '%1'").arg(copia)));
        // rename swaps the name onto the new file in one step, so the program's open handle still
        // points to the old file, as after a restore.
        ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(percorso).constData()), 0);
    }
};

} // namespace

TEST_F(FileDatabase, ReplacedFileStoresNothingSaysSoAndReopens)
{
    sostituisci();
    // A write outside a transaction and a transaction: both refused, said, nothing written.
    EXPECT_FALSE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (4, 'PERSA')"));
    // The refused write shows a single box naming the path.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains(QStringLiteral("sostituito o rimosso")));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains(percorso));
    // The database is still open, reopened on the file now at the path.
    EXPECT_TRUE(Proc().DatabaseAperto);
    // Reopened on the data folder's file: the next write goes there.
    ASSERT_TRUE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (5, 'SALVATA')"));
    // The separate reader finds row 5, so the write reached the new file; row 4 was never stored
    // anywhere.
    EXPECT_EQ(societa("SocCodice = 5"), 1);
    EXPECT_EQ(societa("SocCodice = 4"), 0);

    sostituisci();
    {
        // Starting a transaction notices the replaced file: it does not start, and the reason is
        // recorded in ErroriAdo.
        Transazione t;
        EXPECT_FALSE(t.Attiva());
        EXPECT_TRUE(ErroriAdo().value(0).descrizione.contains(QStringLiteral("sostituito o rimosso")));
    }
    // After that failed start the database is reopened, so a new transaction starts and commits to
    // the new file.
    Transazione t;
    ASSERT_TRUE(t.Attiva());
    ASSERT_TRUE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (6, 'NELLA TRANSAZIONE')"));
    ASSERT_TRUE(t.Conferma());
    EXPECT_EQ(societa("SocCodice IN (5, 6)"), 2);
}

TEST_F(FileDatabase, DeletedFileStoresNothingAndSaysSo)
{
    ASSERT_TRUE(QFile::remove(percorso));
    // The WAL and shared-memory files are removed too, so nothing of the database is left on disk.
    QFile::remove(percorso + QStringLiteral("-wal"));
    QFile::remove(percorso + QStringLiteral("-shm"));
    EXPECT_FALSE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (4, 'PERSA')"));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains(QStringLiteral("non esiste piu'")));
    // Unlike a replaced file, a deleted one is not reopened, and the database counts as closed.
    EXPECT_FALSE(Proc().DatabaseAperto);
    // The failed write did not create a new empty file at the path.
    EXPECT_FALSE(QFile::exists(percorso));
    Transazione t;
    EXPECT_FALSE(t.Attiva());
}

TEST_F(FileDatabase, ReadOnlyFolderOpensForReadingNamingTheFolder)
{
    ChiudiDatabase();
    // Every write check answers no, as for a data folder that cannot be written.
    impostaVerificaScrittura([](const QString&) { return false; });
    // The open still succeeds, in read-only mode, after one box that names the data folder.
    ASSERT_TRUE(ApriDatabase());
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains(amb.dati()));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains(QStringLiteral("non puo' essere scritta")));
    EXPECT_TRUE(DatabaseSolaLettura());
    Recordset rs(NomeConnessioneCondivisa());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT count(*) FROM Societa")));
    EXPECT_EQ(rs.Campo(0).toInt(), 3);
    EXPECT_FALSE(EseguiSql("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (4, 'PERSA')"));
    // The separate reader still counts 3 rows, so the refused insert changed nothing.
    EXPECT_EQ(societa(), 3);
}

// SomigliaA with '!' as the escape: letters of any case match, accented and Greek ones too, but
// "ß" does not match "SS"; "_" matches exactly one letter, and an empty pattern matches only empty
// text.
TEST(ConfrontoTesto, LikeMatchesLettersOfAnyCase)
{
    const struct {
        const char* testo;
        const char* modello;
        bool atteso;
    } casi[] = {
        {"Nicolò", "NICOLÒ", true},      {"NICOLÒ BIANCHI", "nicolò%", true}, {"Élite", "élite", true},
        {"ÀNCORA", "%ncora", true},      {"Straße", "STRASSE", false},       {"Ångström", "_NGSTRÖM", true},
        {"Rossi", "R%S_I", true},        {"Rossi", "R%S", false},           {"50%", "50!%", true},
        {"500", "50!%", false},          {"a_b", "A!_B", true},              {"", "%", true},
        {"abc", "", false},              {"ÇA", "ça", true},                 {"ΣΊΣΥΦΟΣ", "σίσυφος", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(SomigliaA(QString::fromUtf8(c.testo), QString::fromUtf8(c.modello), QLatin1Char('!')), c.atteso)
            << c.testo << " LIKE " << c.modello;
}

// Each search runs on the shared connection and on the query runner's own connection, so the case
// folding has to be present on both.
TEST_F(FileDatabase, EveryConnectionSearchesAccentedCapitals)
{
    const struct {
        const char* ricerca;
        int trovate;
    } casi[] = {{"NICOLÒ%", 1}, {"nicolò ginnastica", 1}, {"%élite%", 1}, {"%ÀNCORA", 1}, {"%àncora", 1}, {"ROMA", 1},
                {"%ò%", 1}, {"_lite%", 1}};
    for (const auto& c : casi) {
        const QString r = QString::fromUtf8(c.ricerca);
        Recordset rs(NomeConnessioneCondivisa());
        // Here a backslash is the escape character; the patterns used hold none.
        ASSERT_TRUE(rs.Open(QStringLiteral("SELECT count(*) FROM Societa WHERE SocDescrizione LIKE ? ESCAPE '\\'"), {r}));
        EXPECT_EQ(rs.Campo(0).toInt(), c.trovate) << c.ricerca;
        // A query runner, on its own connection.
        ASSERT_TRUE(AggiornaControlloDati(QStringLiteral("SELECT count(*) FROM Societa WHERE SocDescrizione LIKE ?"),
                                          ParametriSql{r}, 1));
        // The query runner's result is read from the recordset of Adodc1.
        EXPECT_EQ(Adodc1().Recordset().Campo(0).toInt(), c.trovate) << c.ricerca;
    }
    // The stored collation is still the engine's own: the sqlite3 shell reads the file.
    EXPECT_EQ(societa("SocDescrizione LIKE 'roma'"), 1);
}
