/*
 * Tests the database layer: opening the shared SQLite file through the program's global state,
 * running action queries with bound values, the shared recordset, the numbered query runners and
 * nested transactions. It also checks how each failure becomes a numbered error that is either
 * shown in a box or handed back silently. Before each test the fixture points the data folder, the
 * connection string and the three runners at a fresh environment, and it closes the database
 * afterwards. Another process is imitated by a raw sqlite3 connection to the same file. A scripted
 * dialog wrapper lets a test act at the moment the first box appears.
 */
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DialoghiFinti;

namespace {

// Another connection to the same file, as another copy of the program or another program.
class AltraConnessione {
public:
    explicit AltraConnessione(const QString& percorso)
    {
        // Read-write without the create flag, so this only attaches to a file that already exists.
        sqlite3_open_v2(percorso.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~AltraConnessione() { sqlite3_close(db_); }
    // Returns the raw SQLite result code, such as SQLITE_OK or SQLITE_BUSY, for the test to
    // compare.
    int esegui(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// The scripted boxes of the test, acting when the first box shows (e.g. the lock goes away).
class DialoghiConAzione : public Dialoghi {
public:
    DialoghiConAzione(DialoghiFinti& finti, std::function<void()> azione)
        : finti_(finti), azione_(std::move(azione))
    {
        // This object is the active dialog provider for its whole lifetime, and the destructor
        // puts the plain scripted provider back, so it must not outlive the provider it refers to.
        installaDialoghi(this);
    }
    ~DialoghiConAzione() override { installaDialoghi(&finti_); }
    Risposta messaggio(const Messaggio& m) override
    {
        if (azione_)
            std::exchange(azione_, nullptr)();
        return finti_.messaggio(m);
    }
    // Every other kind of dialog goes straight to the scripted provider.
    std::optional<QString> chiediTesto(const QString& t, const QString& d, const QString& p, bool w) override
    {
        return finti_.chiediTesto(t, d, p, w);
    }
    QString scegliFileDaAprire(const QString& t, const QString& c, const QString& f) override
    {
        return finti_.scegliFileDaAprire(t, c, f);
    }
    QString scegliFileDaSalvare(const QString& t, const QString& c, const QString& f) override
    {
        return finti_.scegliFileDaSalvare(t, c, f);
    }
    QString scegliCartella(const QString& t, const QString& c) override { return finti_.scegliCartella(t, c); }

private:
    DialoghiFinti& finti_;
    std::function<void()> azione_;
};

QString erroreAtteso(qint32 numero, const QString& descrizione)
{
    // For example, (5, "x") gives "Error number: 5", a carriage return, then "x".
    return QStringLiteral("Error number: ") + QString::number(numero) + QLatin1Char('\r') + descrizione;
}

class Database : public ::testing::Test {
protected:
    AmbienteProva amb;
    QString percorso;

    // The runners Adodc1 to Adodc3 get the connection string as well as the shared connection,
    // because they work on connections of their own.
    void SetUp() override
    {
        Proc().CartellaDati = amb.dati();
        Proc().StringaConnessione = CostruisciStringaConnessione(amb.dati());
        // The connection string is the plain file path, for example a folder /base/Dati gives
        // /base/Dati/FexBase.mdb, so it also serves as the path for the raw connections.
        percorso = Proc().StringaConnessione;
        for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
            e->setConnectionString(Proc().StringaConnessione);
    }
    // Closing after every test makes each test start with nothing open; closing when nothing is
    // open has no visible effect, as a test below checks.
    void TearDown() override { ChiudiDatabase(); }

    // Opens the database with a small table of our own.
    void apri()
    {
        ASSERT_TRUE(ApriDatabase());
        // The table's rules give each error kind a trigger: the primary key and the
        // case-insensitive unique Nome cause constraint failures, and the CHECK on Nota refuses
        // texts longer than 5. Its three rows, codes 1 to 3, are the starting count the tests
        // compare against.
        ASSERT_TRUE(EseguiSql("CREATE TABLE Prova (Codice INTEGER PRIMARY KEY, "
                              "Nome TEXT NOT NULL UNIQUE COLLATE NOCASE, "
                              "Nota TEXT COLLATE NOCASE CHECK (length(Nota) <= 5))"));
        ASSERT_TRUE(EseguiSql("INSERT INTO Prova VALUES (1, 'Alfa', NULL), (2, 'Beta', 'b'), (3, 'Gamma', 'g')"));
    }
    // Reads the first column of the first row as an integer through the shared connection, or
    // gives -1 when the query fails or returns no row, so a failure never passes for a count of
    // zero.
    int conta(const QString& sql)
    {
        QSqlQuery q(ConnessioneCondivisa());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST(StringaConnessione, SameTextWithOrWithoutFinalSeparator)
{
    // A separator is added between the folder and the file name only when the folder does not
    // already end with one.
    EXPECT_EQ(CostruisciStringaConnessione("/base/Dati"), "/base/Dati/FexBase.mdb");
    EXPECT_EQ(CostruisciStringaConnessione("/base/Dati/"), "/base/Dati/FexBase.mdb");
}

TEST(ErroriDb, NumbersAndWhichAreShown)
{
    // ErroreGenerico is -2147467259, and the text has the same layout as erroreAtteso builds.
    EXPECT_EQ(TestoErroreDb({ErroreGenerico, "x", 0}), QString("Error number: -2147467259\rx"));
    EXPECT_EQ(ErroreNelComando, -2147217900);
    EXPECT_EQ(ErroreVincolo, -2147217873);
    // The generic code and constraint failures are kept silent; errors in the command and invalid
    // values are shown.
    EXPECT_FALSE(ErroreDaMostrare(ErroreGenerico));
    EXPECT_FALSE(ErroreDaMostrare(ErroreVincolo));
    EXPECT_TRUE(ErroreDaMostrare(ErroreNelComando));
    EXPECT_TRUE(ErroreDaMostrare(ErroreValoreNonValido));
}

TEST_F(Database, OpensInWriteAheadModeAndBoundValuesRoundTrip)
{
    apri();
    EXPECT_TRUE(Proc().DatabaseAperto);
    EXPECT_EQ(conta("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"), 1);

    // Quotes, a semicolon and a comment marker would break a statement built by pasting text in,
    // so bound values must arrive unchanged.
    const QString insidioso = QStringLiteral("D'Arco \"il\" ; DROP TABLE Prova; --");
    ASSERT_TRUE(EseguiSql("INSERT INTO Prova (Codice, Nome) VALUES (?, ?)", {10, insidioso}));
    EXPECT_EQ(RigheInteressate(), 1);
    // A named parameter is accepted with or without its leading colon, and one name may be used
    // twice; the second test, Nome = :nome || 'x', matches no row, so exactly one row changes.
    ASSERT_TRUE(EseguiSql("UPDATE Prova SET Nota = :n WHERE Nome = :nome OR Nome = :nome || 'x'",
                          QVariantMap{{":n", "ok'"}, {"nome", insidioso}}));
    EXPECT_EQ(RigheInteressate(), 1);

    ASSERT_TRUE(ApriRecordset("Prova"));
    RecordsetAdo().MoveLast();
    // Field names are looked up without regard to case: NOME and nota find Nome and Nota.
    EXPECT_EQ(RecordsetAdo().Campo("NOME").toString(), insidioso);
    EXPECT_EQ(RecordsetAdo().Campo("nota").toString(), "ok'");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Database, OnANetworkFileSystemTheRollbackJournalStays)
{
    QString visto;
    // The hook takes the place of the real file-system check. It receives the database file's
    // path, and answering true makes the opening keep the rollback journal (mode delete) instead
    // of switching to write-ahead.
    impostaRilevaFileSystemRete([&visto](const QString& p) {
        visto = p;
        return true;
    });
    apri();
    ASSERT_TRUE(Proc().DatabaseAperto);
    EXPECT_EQ(conta("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'delete'"), 1);
    EXPECT_TRUE(visto.endsWith("FexBase.mdb")) << visto.toStdString();
    ChiudiDatabase();
    // An empty function puts the real check back.
    impostaRilevaFileSystemRete({});
    EXPECT_FALSE(SuFileSystemDiRete(amb.dati() + "/FexBase.mdb"));  // the test folder is a local disk

    struct Caso {
        qint64 tipo;
        bool rete;
    };
    // File-system type numbers: the first six must be classed as network ones, and the last four,
    // named in the trailing comment, as local.
    const Caso casi[] = {{0x6969, true},     {0x517B, true},      {0xFF534D42, true}, {0xFE534D42, true},
                         {0x01021997, true}, {0x65735546, true},  {0xEF53, false},    {0x58465342, false},
                         {0x01021994, false}, {0x9123683E, false}};  // ext4, XFS, tmpfs, Btrfs
    for (const Caso& c : casi)
        EXPECT_EQ(FileSystemDiRete(c.tipo), c.rete) << std::hex << c.tipo;
    // With the real check back in place, the local test folder gets write-ahead mode.
    EXPECT_EQ(ModoGiornale(amb.dati() + "/FexBase.mdb"), "WAL");
}

TEST_F(Database, MissingOrUnreadableFileFailsTheOpeningWithBoxes)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString descrizione;
    };
    // A file that is not a database and an empty file both give the same "format not recognised"
    // description.
    const QString formato = QStringLiteral("Formato di database '%1' non riconosciuto.").arg(percorso);
    const QList<Caso> casi = {
        {"mancante", [&] { QFile::remove(percorso); }, QStringLiteral("Impossibile trovare il file '%1'.").arg(percorso)},
        {"non un database", [&] { amb.scriviFile("Dati/FexBase.mdb", QByteArray(4096, 'z')); }, formato},
        {"vuoto", [&] { amb.scriviFile("Dati/FexBase.mdb", QByteArray()); }, formato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        amb.dialoghi.messaggi.clear();
        c.prepara();
        // The bytes are taken before the opening so that the check below can prove the failed
        // opening neither created nor rewrote the file.
        const QByteArray prima = amb.leggiFile("Dati/FexBase.mdb");
        EXPECT_FALSE(ApriDatabase());
        EXPECT_FALSE(Proc().DatabaseAperto);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        const Messaggio& m = amb.dialoghi.ultimo();
        // One box with the full numbered text, no title, no icon and only an OK button.
        EXPECT_TRUE(m.testo.startsWith("Error number: -")) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.endsWith(QLatin1Char('\r') + c.descrizione)) << m.testo.toStdString();
        EXPECT_TRUE(m.titolo.isEmpty());
        EXPECT_EQ(m.icona, Icona::Nessuna);
        EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
        // The file is never made nor changed.
        EXPECT_EQ(QFile::exists(percorso), c.nome != std::string("mancante"));
        EXPECT_EQ(amb.leggiFile("Dati/FexBase.mdb"), prima);
    }
    // The last case run is the empty file; its number is not the generic code that a locked file
    // gives.
    EXPECT_EQ(amb.dialoghi.messaggi.last().testo.section('\r', 0, 0), QString("Error number: -2147418113"));

    // Nothing is done and nothing is said while the database is not open.
    amb.dialoghi.messaggi.clear();
    EXPECT_FALSE(EseguiSql("CREATE TABLE x (a)"));
    EXPECT_FALSE(EseguiSqlSuTabella("Colori", "CREATE TABLE x (a)"));
    EXPECT_FALSE(ApriRecordset("Colori"));
    EXPECT_FALSE(MostraErroriAdo());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Database, DatabaseHeldExclusivelyElsewhereShowsTheGenericCodeAtOpening)
{
    AltraConnessione altra(percorso);
    // The other connection's exclusive transaction holds the file during the whole opening; the
    // refusal is shown once, with the generic number.
    ASSERT_EQ(altra.esegui("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_FALSE(ApriDatabase());
    EXPECT_FALSE(Proc().DatabaseAperto);
    EXPECT_EQ(amb.dialoghi.testiMostrati(),
              QStringList{erroreAtteso(-2147467259, "Il database è bloccato da un altro utente o programma.")});
}

TEST_F(Database, ActionQueryErrorsShownOrPassedOverSilently)
{
    apri();
    // A syntax error shows its box; the caller's next statement runs.
    EXPECT_FALSE(EseguiSql("INSERTT INTO Prova VALUES (4, 'Delta', NULL)"));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // ErroreNelComando's number starts the text.
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Error number: -2147217900\r"));
    EXPECT_TRUE(EseguiSql("INSERT INTO Prova VALUES (4, 'Delta', NULL)"));
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 4);

    // A duplicate key is refused without a box; the caller learns it from the result.
    amb.dialoghi.messaggi.clear();
    // "ALFA" clashes with "Alfa" because Nome is unique without regard to case.
    EXPECT_FALSE(EseguiSql("INSERT INTO Prova (Codice, Nome) VALUES (5, ?)", {"ALFA"}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // The refused statement's error stays readable through ErroriAdo after the call.
    ASSERT_EQ(ErroriAdo().size(), 1);
    EXPECT_EQ(ErroriAdo().first().numero, ErroreVincolo);
    EXPECT_TRUE(MostraErroriAdo());   // there were errors, none of them shown
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // A value longer than its field is refused and said.
    EXPECT_FALSE(EseguiSql("UPDATE Prova SET Nota = ? WHERE Codice = 1", {"troppo lunga"}));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Error number: -2147217833\r"));
    // Code 1 still has a NULL note, so nothing of the refused update was written.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova WHERE Nota IS NULL AND Codice = 1"), 1);

    // Two statements in one text: refused as a whole, nothing of it done.
    amb.dialoghi.messaggi.clear();
    EXPECT_FALSE(EseguiSql("DELETE FROM Prova WHERE Codice = 4; DELETE FROM Prova"));
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    // Still four rows: not even the first of the two deletions ran.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 4);

    // After a success there is nothing to show.
    EXPECT_TRUE(EseguiSql("DELETE FROM Prova WHERE Codice = 4"));
    EXPECT_FALSE(MostraErroriAdo());
}

TEST_F(Database, BusyDatabaseRefusesWithTheGenericCodeSilently)
{
    apri();
    {
        AltraConnessione altra(percorso);
        // BEGIN IMMEDIATE takes the write lock at once, so every write from this program finds the
        // database busy.
        ASSERT_EQ(altra.esegui("BEGIN IMMEDIATE"), SQLITE_OK);
        ASSERT_EQ(altra.esegui("INSERT INTO Prova (Codice, Nome) VALUES (8, 'Altro')"), SQLITE_OK);
        EXPECT_FALSE(EseguiSql("INSERT INTO Prova (Codice, Nome) VALUES (9, 'Mio')"));
        EXPECT_FALSE(EseguiSqlSuTabella("Prova", "INSERT INTO Prova (Codice, Nome) VALUES (9, 'Mio')"));
        // Both kinds of action query report the generic number, and being busy never brings up a
        // box.
        ASSERT_FALSE(ErroriAdo().isEmpty());
        EXPECT_EQ(ErroriAdo().first().numero, ErroreGenerico);
        EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
        // Readers are not held up by a writer.
        EXPECT_TRUE(ApriRecordset("Prova"));
        // Three rows: row 8 of the other connection is not committed, so it is not seen.
        EXPECT_EQ(RecordsetAdo().RecordCount(), 3);
        // The rollback frees the lock before the connection closes at the end of the block, so the
        // last insert goes through.
        altra.esegui("ROLLBACK");
    }
    EXPECT_TRUE(EseguiSql("INSERT INTO Prova (Codice, Nome) VALUES (9, 'Mio')"));
}

TEST_F(Database, ActionQueryOnANamedTable)
{
    apri();
    // With an existing table the statement just runs, with its bound value, deleting code 3.
    EXPECT_TRUE(EseguiSqlSuTabella("Prova", "DELETE FROM Prova WHERE Codice = ?", {3}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // A table that cannot be read is said, and the statement still runs.
    EXPECT_TRUE(EseguiSqlSuTabella("Manca", "DELETE FROM Prova WHERE Codice = ?", {2}));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Error number: -2147217865\r"));
    // Only one row is left: codes 2 and 3 are both gone, so the unreadable table did not stop the
    // deletion.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 1);
}

TEST_F(Database, OpeningAMissingOrBadlyNamedTableShowsItsError)
{
    apri();
    EXPECT_FALSE(ApriRecordset("Inesistente"));
    EXPECT_FALSE(RecordsetAdo().IsOpen());
    // Names that would change the statement are refused, and the count at the end shows the table
    // is intact.
    EXPECT_FALSE(ApriRecordset("Prova; DROP TABLE Prova"));
    EXPECT_FALSE(ApriRecordset("Prova\" WHERE \"1"));
    const QStringList testi = amb.dialoghi.testiMostrati();
    ASSERT_EQ(testi.size(), 3);
    // A missing table carries SQLite's own message text.
    EXPECT_EQ(testi[0], erroreAtteso(-2147217865, "no such table: Inesistente"));
    EXPECT_EQ(testi[1], erroreAtteso(-2147217865, "Nome di tabella non valido: 'Prova; DROP TABLE Prova'."));
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 3);
}

TEST_F(Database, LockedTableAsksRetryOrCancel)
{
    apri();
    // A connection in write-ahead mode keeps readers going whatever others do, so the lock
    // is made in rollback-journal mode, where a writer holding the file shuts readers out.
    {
        QSqlQuery q(ConnessioneCondivisa());
        ASSERT_TRUE(q.exec("PRAGMA journal_mode=DELETE") && q.next());
        ASSERT_EQ(q.value(0).toString(), "delete");
    }
    // Both answers are tried. In each round the other connection's lock is freed when the box
    // appears, so Retry finds the table free, while Cancel gives up even so.
    for (const Risposta risposta : {Risposta::Annulla, Risposta::Riprova}) {
        SCOPED_TRACE(int(risposta));
        AltraConnessione altra(percorso);
        ASSERT_EQ(altra.esegui("BEGIN EXCLUSIVE"), SQLITE_OK);
        // The action runs when the box is shown, before the answer is read.
        DialoghiConAzione dialoghi(amb.dialoghi, [&] { altra.esegui("ROLLBACK"); });
        amb.dialoghi.messaggi.clear();
        amb.dialoghi.rispondi({risposta});

        EXPECT_EQ(ApriRecordset("Prova"), risposta == Risposta::Riprova);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        const Messaggio& m = amb.dialoghi.ultimo();
        EXPECT_EQ(m.titolo, "TABELLA BLOCCATA");
        EXPECT_EQ(m.testo, "Il database è bloccato da un altro utente o programma.");
        EXPECT_EQ(m.pulsanti, Pulsanti::RiprovaAnnulla);
        EXPECT_EQ(m.icona, Icona::Critica);
        // Retry is this box's default button.
        EXPECT_EQ(RispostaPredefinita(m), Risposta::Riprova);
        EXPECT_EQ(RecordsetAdo().IsOpen(), risposta == Risposta::Riprova);
    }
    // The recordset left open by the Retry round holds the three rows.
    EXPECT_EQ(RecordsetAdo().RecordCount(), 3);
}

TEST_F(Database, RecordsetMovesInMemoryAndFollowsTheActionQueries)
{
    apri();
    ASSERT_TRUE(EseguiSql("CREATE TABLE Sigle (Sigla TEXT PRIMARY KEY COLLATE NOCASE, Valore INTEGER)"));
    ASSERT_TRUE(EseguiSql("INSERT INTO Sigle VALUES ('c', 3), ('a', 1), ('b', NULL)"));
    ASSERT_TRUE(ApriRecordset("Sigle"));
    Recordset& rs = RecordsetAdo();
    // Key order, not the order of insertion.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    // Positions count from 1; past either end AbsolutePosition gives PosizioneEof or PosizioneBof
    // and fields read as invalid.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.Campo("SIGLA").toString(), "a");
    EXPECT_EQ(rs.Campo(1).toInt(), 1);
    rs.MoveNext();
    EXPECT_EQ(rs.Campo("sigla").toString(), "b");
    EXPECT_TRUE(rs.Campo("Valore").isNull());
    // An unknown field gives an invalid QVariant, unlike a NULL value, which is valid but null.
    EXPECT_FALSE(rs.Campo("Manca").isValid());
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), Recordset::PosizioneEof);
    EXPECT_FALSE(rs.Campo(0).isValid());
    rs.MoveNext();   // stays past the end
    // One step back from past the end lands on the last record, so the earlier MoveNext did not go
    // further.
    rs.MovePrevious();
    EXPECT_EQ(rs.Campo(0).toString(), "c");
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), Recordset::PosizioneBof);
    // SetAbsolutePosition uses the same 1-based count: 2 is "b".
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(rs.Campo(0).toString(), "b");

    // An action query requeries the shared recordset.
    ASSERT_TRUE(EseguiSql("INSERT INTO Sigle VALUES (?, ?)", {"0", 0}));
    EXPECT_EQ(rs.RecordCount(), 4);
    // After the requery the recordset is on its first record, and "0" sorts before "a".
    EXPECT_EQ(rs.Campo(0).toString(), "0");

    // Opening a query that matches no row sets both Bof and Eof, yet the field names are still
    // known.
    ASSERT_TRUE(rs.Open("SELECT * FROM Sigle WHERE Valore > ?", {100}));
    EXPECT_TRUE(rs.Bof() && rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.NomiCampi(), QStringList({"Sigla", "Valore"}));
    // A closed recordset reports Eof, so a loop that stops on Eof ends at once.
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(rs.Eof());
}

TEST_F(Database, QueryRunnersWorkOnTheirOwnConnectionsAndHandFailuresBack)
{
    apri();
    // The three runners carry fixed captions.
    EXPECT_EQ(Adodc1().Caption(), "Adodc1Sql");
    EXPECT_EQ(Adodc2().Caption(), "Adodc2Dyn");
    EXPECT_EQ(Adodc3().Caption(), "Adodc3");

    // Numbers 1 to 3 choose Adodc1 to Adodc3; the bound value 2 leaves Beta and Gamma, ordered by
    // code.
    ASSERT_TRUE(AggiornaControlloDati("SELECT Nome FROM Prova WHERE Codice >= ? ORDER BY Codice", {2}, 3));
    EXPECT_EQ(Adodc3().Recordset().RecordCount(), 2);
    EXPECT_EQ(Adodc3().Recordset().Campo("Nome").toString(), "Beta");
    EXPECT_NE(Adodc3().NomeConnessione(), NomeConnessioneCondivisa());
    // The form without values runs the query as it stands.
    ASSERT_TRUE(AggiornaControlloDati("SELECT count(*) FROM Prova", 1));
    EXPECT_EQ(Adodc1().Recordset().Campo(0).toInt(), 3);

    // A failure goes back to the caller: nothing shown, no result held.
    EXPECT_FALSE(AggiornaControlloDati("SELECT * FROM Inesistente", 1));
    EXPECT_FALSE(Adodc1().Recordset().IsOpen());
    // SQLite's message is kept as the runner's last error.
    EXPECT_EQ(Adodc1().UltimoErrore(), "no such table: Inesistente");
    EXPECT_EQ(Adodc1().Errori().first().numero, ErroreTabellaInesistente);

    // Any other runner number does nothing.
    EXPECT_FALSE(AggiornaControlloDati("DELETE FROM Prova", 4));
    // Number 4 neither ran the DELETE nor touched Adodc3's source or its open result.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 3);
    EXPECT_EQ(Adodc3().RecordSource(), "SELECT Nome FROM Prova WHERE Codice >= ? ORDER BY Codice");
    EXPECT_TRUE(Adodc3().Recordset().IsOpen());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // A runner with a missing file fails its refresh the same way.
    EsecutoreQuery proprio("AdodcModulo");
    // The runner points at a file that does not exist, which the refresh must not create.
    proprio.setConnectionString(amb.dati() + "/Manca.mdb");
    proprio.setRecordSource("SELECT 1");
    EXPECT_FALSE(proprio.Refresh());
    EXPECT_TRUE(proprio.UltimoErrore().startsWith("Impossibile trovare il file"));
    EXPECT_FALSE(QFile::exists(amb.dati() + "/Manca.mdb"));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // Closing the database also closes the runners' results and the shared connection.
    ChiudiDatabase();
    EXPECT_FALSE(Adodc3().Recordset().IsOpen());
    EXPECT_FALSE(ConnessioneCondivisa().isValid());
    EXPECT_FALSE(Proc().DatabaseAperto);
}

TEST_F(Database, ClosingWhenNeverOpenedDoesNothingVisible)
{
    // Two closings with nothing open: no error is recorded and no box appears.
    ChiudiDatabase();
    ChiudiDatabase();
    EXPECT_FALSE(Proc().DatabaseAperto);
    EXPECT_FALSE(MostraErroriAdo());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Database, TransactionsAreAllOrNothing)
{
    apri();
    {
        // A Transazione holds the write lock as soon as it is made; leaving its scope without
        // Conferma undoes what was done inside it.
        Transazione t;
        ASSERT_TRUE(t.Attiva());
        EXPECT_TRUE(EseguiSql("DELETE FROM Prova WHERE Codice = 1"));
        {
            // The inner Transazione nests inside the outer one, so its rollback undoes only the
            // deletion of code 2.
            Transazione interna;
            ASSERT_TRUE(interna.Attiva());
            EXPECT_TRUE(EseguiSql("DELETE FROM Prova WHERE Codice = 2"));
        }   // not confirmed: only its own change goes
        EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 2);
    }   // not confirmed: everything goes
    // All three rows are back.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 3);
    {
        Transazione t;
        EXPECT_TRUE(EseguiSql("DELETE FROM Prova WHERE Codice = 1"));
        // Conferma commits, so the deletion stays.
        EXPECT_TRUE(t.Conferma());
    }
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 2);
    // Another writer cannot come in while one is open.
    {
        Transazione t;
        AltraConnessione altra(percorso);
        // No busy timeout was set on the raw connection, so its write fails at once with
        // SQLITE_BUSY.
        EXPECT_EQ(altra.esegui("DELETE FROM Prova"), SQLITE_BUSY);
        EXPECT_TRUE(t.Conferma());
    }
    // The other writer's DELETE never took effect: two rows remain.
    EXPECT_EQ(conta("SELECT count(*) FROM Prova"), 2);
}
