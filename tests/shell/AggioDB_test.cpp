/*
 * Tests the database structure updater and the dialog that runs it. The first half builds small
 * SQLite model and data files with raw sqlite3 calls, runs AggiornaStrutturaDatabase on them and
 * reads the result back the same way: columns, rows, indexes, collations and checks. It also
 * covers failures that must leave the file byte for byte unchanged, the two command-line forms,
 * and the exit codes of the built updater program. The second half drives the AggioDB dialog with
 * a fake updater process, checking the backup, the launch arguments, the closed database during
 * the run, the recorded model date and the messages shown.
 */
#include "shell/moduli/AggioDB.h"
#include "shell/moduli/SalvaArk.h"
#include "shell/StrutturaDatabase.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <QDateTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// ---- Small databases built by the tests ----

void sql(const QString& percorso, const QString& testo)
{
    sqlite3* db = nullptr;
    // The ASSERTs in this helper return only from the helper, not from the calling test, so a
    // failed script shows up as a failure here while the test goes on. sqlite3_open creates the
    // file when it is absent, which is how the tests make their databases.
    ASSERT_EQ(sqlite3_open(percorso.toUtf8().constData(), &db), SQLITE_OK);
    char* errore = nullptr;
    const int rc = sqlite3_exec(db, testo.toUtf8().constData(), nullptr, nullptr, &errore);
    // The message is copied before sqlite3_free releases SQLite's buffer.
    const QString messaggio = errore ? QString::fromUtf8(errore) : QString();
    sqlite3_free(errore);
    // The handle is closed before the final assertion so that a failed script never leaves the
    // file open for the checks that follow.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << messaggio.toStdString();
}

// The rows of a query, each as its values joined by "|" (NULL as "-").
QStringList righe(const QString& percorso, const QString& testo)
{
    QStringList risultato;
    sqlite3* db = nullptr;
    // Opened read-only so a query can never change the file it inspects. A failed prepare, for
    // instance on a missing table, yields one row starting with "ERRORE: " instead of an empty
    // list, so a comparison with the expected rows fails visibly.
    sqlite3_open_v2(percorso.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, testo.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList valori;
            // Every column is read as text, so numbers compare as their printed form, e.g. 9.5 as
            // "9.5".
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                valori << (sqlite3_column_type(st, c) == SQLITE_NULL
                               ? QStringLiteral("-")
                               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            // A row (1, 'T1', NULL) becomes "1|T1|-".
            risultato << valori.join(u'|');
        }
    } else {
        risultato << QStringLiteral("ERRORE: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    // sqlite3_finalize accepts a null statement, so this runs whether or not the prepare
    // succeeded.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return risultato;
}

QStringList colonne(const QString& percorso, const QString& tabella)
{
    // Ordered by cid, the declaration position, so comparing lists also checks column order.
    return righe(percorso, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(tabella));
}

bool esiste(const QString& percorso, const QString& tipo, const QString& nome)
{
    // The type is "table" or "index". A name found in sqlite_master gives one row, and an absent
    // one gives none.
    return !righe(percorso, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = '%1' AND name = '%2'").arg(tipo, nome))
                .isEmpty();
}

QByteArray contenuto(const QString& percorso)
{
    QFile f(percorso);
    // An unreadable or missing file reads as empty, the same as a zero-length file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh temporary directory, removed with the fixture. The two files only come
// into being at the first sql() call on them.
class Struttura : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        modello = dir.filePath("modello.db");
        dati = dir.filePath("dati.db");
    }
    QTemporaryDir dir;
    QString modello, dati;
};

} // namespace

// The model adds a column with a default, a table and two indexes. The data holds Punti_GAF_17, a
// copy named after the template Punti_, and a table Mia that the model does not have.
TEST_F(Struttura, AddsMissingTablesColumnsAndIndexesKeepingEveryRow)
{
    sql(modello, R"(
        CREATE TABLE Gara (Codice INTEGER PRIMARY KEY AUTOINCREMENT,
                           Nome TEXT COLLATE NOCASE CHECK (length(Nome) <= 5),
                           Luogo TEXT COLLATE NOCASE DEFAULT 'Roma' CHECK (length(Luogo) <= 8));
        CREATE INDEX Gara_Nome ON Gara (Nome);
        CREATE TABLE Colori (Numero INTEGER, Valore INTEGER);
        CREATE TABLE Punti_ (Gara INTEGER, Tessera TEXT, Voto REAL);
        CREATE INDEX Punti_Gara ON Punti_ (Gara);
    )");
    sql(dati, R"(
        CREATE TABLE Gara (Codice INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT COLLATE NOCASE CHECK (length(Nome) <= 5));
        INSERT INTO Gara (Nome) VALUES ('alfa'), ('beta');
        CREATE TABLE Punti_ (Gara INTEGER, Tessera TEXT);
        CREATE TABLE Punti_GAF_17 (Gara INTEGER, Tessera TEXT);
        INSERT INTO Punti_GAF_17 VALUES (1, 'T1'), (2, 'T2');
        CREATE TABLE Mia (x TEXT);
        INSERT INTO Mia VALUES ('resta');
    )");

    // With the last argument true, the copies named after a template, such as Punti_GAF_17 from
    // Punti_, are brought up to date as well.
    const EsitoStruttura e = AggiornaStrutturaDatabase(modello, dati, true);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();

    EXPECT_EQ(colonne(dati, "Gara"), QStringList({"Codice", "Nome", "Luogo"}));
    // Rows that existed before take the default of the added column.
    EXPECT_EQ(righe(dati, "SELECT Codice, Nome, Luogo FROM Gara ORDER BY Codice"), QStringList({"1|alfa|Roma", "2|beta|Roma"}));
    // The model's definition came along: collation and width check.
    EXPECT_EQ(righe(dati, "SELECT count(*) FROM Gara WHERE Luogo = 'ROMA'"), QStringList({"2"}));
    // 'ALFA' matches 'alfa' only through the NOCASE collation of the column.
    EXPECT_EQ(righe(dati, "SELECT Codice FROM Gara WHERE Nome = 'ALFA'"), QStringList({"1"}));
    sqlite3* db = nullptr;
    sqlite3_open(dati.toUtf8().constData(), &db);
    // 'troppo lungo' has 12 characters, over the limit of 8 in the Luogo check, so the insert must
    // be refused.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO Gara (Nome, Luogo) VALUES ('x', 'troppo lungo')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    EXPECT_TRUE(esiste(dati, "table", "Colori"));
    EXPECT_TRUE(esiste(dati, "index", "Gara_Nome"));
    EXPECT_TRUE(esiste(dati, "index", "Punti_Gara"));
    // The programme-and-season copy follows its template: column and index.
    EXPECT_EQ(colonne(dati, "Punti_GAF_17"), QStringList({"Gara", "Tessera", "Voto"}));
    // The copy's index name is the template's with its table prefix replaced: Punti_Gara becomes
    // Punti_GAF_17_Gara.
    EXPECT_TRUE(esiste(dati, "index", "Punti_GAF_17_Gara"));
    // The added Voto has no default, so the old rows read NULL, printed "-".
    EXPECT_EQ(righe(dati, "SELECT Gara, Tessera, Voto FROM Punti_GAF_17 ORDER BY Gara"), QStringList({"1|T1|-", "2|T2|-"}));
    // What the model does not know stays.
    EXPECT_EQ(righe(dati, "SELECT x FROM Mia"), QStringList({"resta"}));
    // modifiche holds one readable line per change, in the form "Kind: Table[.Column]".
    EXPECT_TRUE(e.modifiche.contains("Tabella aggiunta: Colori"));
    EXPECT_TRUE(e.modifiche.contains("Colonna aggiunta: Gara.Luogo"));

    // A second run finds nothing to do.
    const EsitoStruttura ancora = AggiornaStrutturaDatabase(modello, dati, true);
    // A second run with nothing to do still reports success with an empty list of changes.
    EXPECT_TRUE(ancora.riuscito);
    EXPECT_TRUE(ancora.modifiche.isEmpty()) << ancora.modifiche.join("; ").toStdString();
}

TEST_F(Struttura, QuotedDefaultsAndChecksComeAlongExactly)
{
    // The defaults and the check hold quoted text with runs of spaces, which must reach the data
    // exactly as written.
    sql(modello, R"(
        CREATE TABLE Atleta (Tessera TEXT,
                             Stato TEXT DEFAULT '  ' CHECK (Stato IN ('  ', 'X  ')),
                             Nota   TEXT    DEFAULT 'a  b');
    )");
    sql(dati, R"(
        CREATE TABLE Atleta (Tessera TEXT);
        INSERT INTO Atleta VALUES ('T1');
    )");
    const EsitoStruttura e = AggiornaStrutturaDatabase(modello, dati, false);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();
    // The brackets make the two spaces of Stato's default visible, and Nota keeps its inner double
    // space.
    EXPECT_EQ(righe(dati, "SELECT '[' || Stato || ']', Nota FROM Atleta"), QStringList({"[  ]|a  b"}));
    sqlite3* db = nullptr;
    sqlite3_open(dati.toUtf8().constData(), &db);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO Atleta (Tessera, Stato) VALUES ('T2', 'X  ')", nullptr, nullptr, nullptr), SQLITE_OK);
    // 'X ' with a single space fails the check, which proves the check kept the literal 'X  ' with
    // both spaces.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO Atleta (Tessera, Stato) VALUES ('T3', 'X ')", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Each table here needs a change that a plain appended column cannot give. Atleta gets a new
// column in the middle, Voti a new INTEGER PRIMARY KEY, and Club a UNIQUE column, which SQLite's
// ADD COLUMN refuses.
TEST_F(Struttura, ColumnsThatCannotBeAppendedRebuildTheTableKeepingRowsIdsAndCounters)
{
    sql(modello, R"(
        CREATE TABLE Atleta (Tessera TEXT, Nuova TEXT DEFAULT 'n', Nome TEXT COLLATE NOCASE);
        CREATE TABLE Voti (Chiave INTEGER PRIMARY KEY AUTOINCREMENT, Voto REAL);
        CREATE TABLE Club (Codice INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT, Sigla TEXT UNIQUE);
    )");
    sql(dati, R"(
        CREATE TABLE Atleta (Tessera TEXT, Nome TEXT, Nota TEXT CHECK (length(Nota) <= 3));
        INSERT INTO Atleta VALUES ('A1', 'Anna', 'x'), ('A2', 'Bice', NULL);
        CREATE INDEX Atleta_Tessera ON Atleta (Tessera);
        CREATE TABLE Voti (Voto REAL);
        INSERT INTO Voti (rowid, Voto) VALUES (5, 9.5), (9, 8.25);
        CREATE TABLE Club (Codice INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT);
        INSERT INTO Club (Nome) VALUES ('uno'), ('due'), ('tre');
        DELETE FROM Club WHERE Codice = 3;
    )");

    const EsitoStruttura e = AggiornaStrutturaDatabase(modello, dati, true);
    ASSERT_TRUE(e.riuscito) << e.errore.toStdString();

    // A column in the middle: the model's order, the data's own column after it.
    EXPECT_EQ(colonne(dati, "Atleta"), QStringList({"Tessera", "Nuova", "Nome", "Nota"}));
    // Row ids survive the rebuild, and Nota, known only to the data, keeps its values after the
    // model's columns.
    EXPECT_EQ(righe(dati, "SELECT rowid, Tessera, Nuova, Nome, Nota FROM Atleta ORDER BY rowid"),
              QStringList({"1|A1|n|Anna|x", "2|A2|n|Bice|-"}));
    EXPECT_TRUE(esiste(dati, "index", "Atleta_Tessera"));
    // The rebuilt Nome takes the model's NOCASE, so 'ANNA' matches 'Anna'.
    EXPECT_EQ(righe(dati, "SELECT count(*) FROM Atleta WHERE Nome = 'ANNA'"), QStringList({"1"}));  // the model's collation
    // A new key column takes the row ids.
    EXPECT_EQ(righe(dati, "SELECT Chiave, Voto FROM Voti ORDER BY Chiave"), QStringList({"5|9.5", "9|8.25"}));
    // A unique column; a deleted code is still never handed out again.
    EXPECT_EQ(colonne(dati, "Club"), QStringList({"Codice", "Nome", "Sigla"}));
    EXPECT_EQ(righe(dati, "SELECT Codice, Nome FROM Club ORDER BY Codice"), QStringList({"1|uno", "2|due"}));
    sql(dati, "INSERT INTO Club (Nome) VALUES ('quattro')");
    // Codes 1 to 3 were handed out and 3 was deleted, so the AUTOINCREMENT counter stands at 3.
    // The rebuild keeps it, so the next insert gets 4, not 3.
    EXPECT_EQ(righe(dati, "SELECT max(Codice) FROM Club"), QStringList({"4"}));
    EXPECT_TRUE(righe(dati, "PRAGMA integrity_check") == QStringList({"ok"}));
    // No work table is left behind after the rebuild.
    EXPECT_FALSE(esiste(dati, "table", "Atleta_aggiodb"));
}

// Duplicate names make the model's unique index impossible to build. The whole update must then
// fail as one unit, even the new table Nuova that could have been added on its own.
TEST_F(Struttura, FailsCleanlyLeavingTheDataAsItWas)
{
    sql(modello, R"(
        CREATE TABLE Nuova (x INTEGER);
        CREATE TABLE Gara (Nome TEXT, Luogo TEXT);
        CREATE UNIQUE INDEX Gara_Nome ON Gara (Nome);
    )");
    // Two rows with the same name: the model's unique index cannot be made.
    sql(dati, "CREATE TABLE Gara (Nome TEXT); INSERT INTO Gara VALUES ('uno'), ('uno');");
    const QByteArray prima = contenuto(dati);
    const EsitoStruttura e = AggiornaStrutturaDatabase(modello, dati, true);
    EXPECT_FALSE(e.riuscito);
    EXPECT_FALSE(e.errore.isEmpty());
    // Whole-file byte comparison: not even a header or journal change may remain.
    EXPECT_EQ(contenuto(dati), prima);
    EXPECT_FALSE(esiste(dati, "table", "Nuova"));

    struct Caso {
        const char* nome;
        QByteArray dati;   // the data file's content; empty: no file
    };
    // A zero-length file would open in SQLite as an empty database. Here it must be refused with
    // the same message as a text file, and both files must stay as they were.
    for (const Caso& c : {Caso{"not a database", "questo non e' un database, solo testo\n"},
                          Caso{"empty file", QByteArray()}}) {
        const QString percorso = dir.filePath(QString::fromLatin1(c.nome));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.dati);
        f.close();
        const EsitoStruttura r = AggiornaStrutturaDatabase(modello, percorso, true);
        EXPECT_FALSE(r.riuscito) << c.nome;
        EXPECT_TRUE(r.errore.contains("non è un DataBase")) << c.nome << ": " << r.errore.toStdString();
        EXPECT_EQ(contenuto(percorso), c.dati) << c.nome;
    }
    // The updater must not create the missing data file, which a plain sqlite3_open would do.
    const EsitoStruttura mancante = AggiornaStrutturaDatabase(modello, dir.filePath("manca.db"), true);
    EXPECT_FALSE(mancante.riuscito);
    EXPECT_FALSE(QFile::exists(dir.filePath("manca.db")));
}

// Fields are separated by "|": model, data, then an optional "S" or "s" that sets copieStagione. A
// single argument split at spaces arrives as several pieces, which are joined back with spaces.
// For example {"/a", "b/FexBase0.mdb|/c", "d/FexBase.mdb|S|"} gives "/a b/FexBase0.mdb|/c
// d/FexBase.mdb|S|". Fewer than two paths reads as nothing.
TEST(AggioDBArgomenti, BothCommandLineForms)
{
    struct Caso {
        QStringList argomenti;
        bool letto;
        QString modello, dati;
        bool copie;
    };
    const Caso casi[] = {
        {{"/a b/FexBase0.mdb|/c d/FexBase.mdb|S|"}, true, "/a b/FexBase0.mdb", "/c d/FexBase.mdb", true},
        {{"/a", "b/FexBase0.mdb|/c", "d/FexBase.mdb|S|"}, true, "/a b/FexBase0.mdb", "/c d/FexBase.mdb", true},
        {{"/m.mdb|/d.mdb|"}, true, "/m.mdb", "/d.mdb", false},
        {{"/m.mdb", "/d.mdb"}, true, "/m.mdb", "/d.mdb", false},
        {{"/m.mdb", "/d.mdb", "s"}, true, "/m.mdb", "/d.mdb", true},
        {{"/m.mdb|"}, false, {}, {}, false},
        {{"/m.mdb"}, false, {}, {}, false},
        {{}, false, {}, {}, false},
    };
    for (const Caso& c : casi) {
        const auto a = LeggiArgomentiAggiornatore(c.argomenti);
        ASSERT_EQ(a.has_value(), c.letto) << c.argomenti.join(' ').toStdString();
        if (!a)
            continue;
        EXPECT_EQ(a->modello, c.modello);
        EXPECT_EQ(a->dati, c.dati);
        EXPECT_EQ(a->copieStagione, c.copie);
    }
    // The launcher always builds the single "|" form, with "S" on.
    EXPECT_EQ(ArgomentiPerAggiornatore("/a b/M.mdb", "/c/D.mdb"), QStringList({"/a b/M.mdb|/c/D.mdb|S|"}));
}

// The built updater runs as a separate process, so the outcome is read only from its exit code and
// standard error. The folder name with spaces checks that a path crosses intact in one argument.
TEST_F(Struttura, TheProgramReportsItsOutcomeInItsExitStatus)
{
    const QString conSpazi = dir.filePath("Dati con spazi");
    QDir().mkpath(conSpazi);
    const QString datiSpazi = conSpazi + "/FexBase.mdb";
    sql(modello, "CREATE TABLE Gara (Nome TEXT, Luogo TEXT);");
    sql(datiSpazi, "CREATE TABLE Gara (Nome TEXT); INSERT INTO Gara VALUES ('uno');");

    QProcess p;
    p.start(BRELTA_AGGIODB, ArgomentiPerAggiornatore(modello, datiSpazi));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), AggioDBRiuscito) << p.readAllStandardError().toStdString();
    EXPECT_EQ(colonne(datiSpazi, "Gara"), QStringList({"Nome", "Luogo"}));

    const QString testo = dir.filePath("testo.mdb");
    QFile f(testo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non sono un database\n");
    f.close();
    p.start(BRELTA_AGGIODB, ArgomentiPerAggiornatore(modello, testo));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), AggioDBFallito);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("non è un DataBase"));
    // The refused text file is still unchanged after the program's failure.
    EXPECT_EQ(contenuto(testo), QByteArray("non sono un database\n"));

    // With no arguments at all, the program must end with its own code for bad arguments.
    p.start(BRELTA_AGGIODB, QStringList{});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), AggioDBArgomentiErrati);
}

// ---------------------------------------------------------------------------------
// The dialog

namespace {

// What the dialog launched, filled by the fake process. databaseAperto starts true so that a
// recorded false shows the shared database really was closed at launch.
struct Avvio {
    QString programma;
    QStringList argomenti;
    bool databaseAperto = true;
};

// The updater as the test wants it: it runs while `ancora` says so and ends with `codice`.
class ProcessoFinto : public ProcessoAggiornatore {
public:
    // Holds a reference to the Avvio, which must outlive the process object, as the fixture member
    // does.
    ProcessoFinto(Avvio& avvio, std::function<bool()> ancora, int codice, QString errore)
        : avvio_(avvio), ancora_(std::move(ancora)), codice_(codice), errore_(std::move(errore))
    {
    }
    // Records the launch and reports success without starting anything.
    bool avvia(const QString& programma, const QStringList& argomenti) override
    {
        avvio_.programma = programma;
        avvio_.argomenti = argomenti;
        avvio_.databaseAperto = Proc().DatabaseAperto;
        return true;
    }
    // Each call is one poll of the dialog. An empty function means the process has already ended,
    // and counters captured by the function count the polls.
    bool inEsecuzione() override { return ancora_ && ancora_(); }
    int codiceUscita() override { return codice_; }
    QString messaggioErrore() override { return errore_; }

private:
    Avvio& avvio_;
    std::function<bool()> ancora_;
    int codice_;
    QString errore_;
};

class DialogoAggioDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog refuses to start when the updater file is missing, so a placeholder script
        // stands in for it.
        ASSERT_TRUE(brelta::test::ApriDatabaseConSalvataggi(amb));
        amb.scriviFile("bin/AggioDB", "#!/bin/sh\n");
        // The question waits long enough never to come by itself: the tests that want it
        // shorten it.
        impostaTempiAggioDB({std::chrono::minutes(5), std::chrono::milliseconds(5)});
    }
    void TearDown() override
    {
        // Empty values put back the real process and timings, so later tests never meet this
        // fixture's fakes.
        impostaProcessoAggiornatore({});
        impostaTempiAggioDB({});
        ChiudiDatabase();
    }
    void usa(std::function<bool()> ancora, int codice = 0, QString errore = {})
    {
        // The factory captures the arguments by value, so each dialog run gets its own
        // ProcessoFinto, but the counters captured by reference inside ancora are shared.
        impostaProcessoAggiornatore([=, this] {
            return std::make_unique<ProcessoFinto>(avvio, ancora, codice, errore);
        });
    }
    // Command11 is the confirm button; Command10, used below, closes the dialog without updating.
    QPushButton* conferma(AggioDB& d) { return d.findChild<QPushButton*>("Command11"); }
    // DBBASE is where a successful update records the model date passed to setPlData.
    QString dbbase() { return LeggiIni(Proc().FileIni, "AGGIORNAMENTI", "DBBASE"); }

    AmbienteProva amb;
    Avvio avvio;
    // The model date handed to setPlData, expected back in DBBASE as TestoNumero writes it.
    const double data = 46152.4375;
};

} // namespace

TEST_F(DialogoAggioDB, ConfirmSavesRunsTheUpdaterAndRecordsTheModelDateOnlyOnSuccess)
{
    // Code 0 is a successful run and 1 a failed one. Both must pass through the same save, launch
    // and reopen.
    for (const int codice : {0, 1}) {
        // The INI key and the backup are cleared each round, so the second round cannot pass on
        // the first round's results.
        ScriviIni(Proc().FileIni, "AGGIORNAMENTI", "DBBASE", "");
        QFile::remove(Proc().CartellaSalvataggi + "/FexBase.mdb");
        avvio = {};
        int giri = 0;
        // ++giri < 3 is true at polls 1 and 2 and false at poll 3, so the fake runs for two polls.
        usa([&giri] { return ++giri < 3; }, codice, "Tabella non riconosciuta");
        amb.dialoghi.messaggi.clear();

        AggioDB d;
        d.setPlData(data);
        d.show();
        EXPECT_EQ(d.windowTitle(), "AGGIORNAMENTO DATABASE");
        EXPECT_EQ(d.findChild<QLabel*>("lbMess")->text(),
                  "Vuoi eseguire l'aggiornamento del DataBase?\n\nPrima verrà eseguita una copia di sicurezza dei Dati");
        conferma(d)->click();

        EXPECT_EQ(avvio.programma, amb.programma() + "/AggioDB");
        // One argument: model path "|" data path "|S|".
        EXPECT_EQ(avvio.argomenti, QStringList({amb.percorso("Dati0/FexBase0.mdb") + "|" + amb.dati() + "/FexBase.mdb|S|"}));
        // The flag was read inside avvia, so it shows the state at launch time. The next line
        // shows the database open again afterwards.
        EXPECT_FALSE(avvio.databaseAperto) << "the updater must have the file to itself";
        EXPECT_TRUE(Proc().DatabaseAperto);
        // The backup taken before the launch must be a readable database.
        EXPECT_TRUE(VerificaDatabase(Proc().CartellaSalvataggi + "/FexBase.mdb", true).riuscito);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(Proc().Esito, 0);
        if (codice == 0) {
            EXPECT_EQ(dbbase(), TestoNumero(data));
            EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
        } else {
            // On failure, no date is recorded, and the single message carries the updater's error
            // text between a fixed opening and a fixed closing.
            EXPECT_EQ(dbbase(), "");
            ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
            EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Aggiornamento del DataBase non riuscito:\nTabella non riconosciuta"));
            EXPECT_TRUE(amb.dialoghi.ultimo().testo.endsWith("AGGIORNAMENTO NON ESEGUITO!"));
        }
    }
}

TEST_F(DialogoAggioDB, TheQuestionComesBackUntilYesAndYesAsksToCloseTheProgram)
{
    // The updater runs until the second question has been answered, and a little longer.
    int dopo = 0;
    // The fake runs while fewer than two questions have been shown, then for four more polls, so
    // dopo ends at 5.
    usa([&] { return amb.dialoghi.messaggi.size() < 2 || ++dopo < 5; });
    // A 40 ms wait makes the question come during the test; the first answer is No, so it comes
    // back and is answered Yes.
    impostaTempiAggioDB({std::chrono::milliseconds(40), std::chrono::milliseconds(5)});
    amb.dialoghi.rispondi({Risposta::No, Risposta::Si});
    AggioDB d;
    d.setPlData(data);
    d.show();
    conferma(d)->click();

    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    const Messaggio& m = amb.dialoghi.messaggi.at(0);
    EXPECT_EQ(m.titolo, "Aggiornamento DB in corso ...");
    EXPECT_EQ(m.testo, "Il processo di Aggiornamento non è stato chiuso!\nVerificare il risultato\n\nVuoi comunque chiudere 'Paltor'");
    EXPECT_EQ(m.pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(m.icona, Icona::Domanda);
    // Yes is the default button of the question.
    EXPECT_EQ(RispostaPredefinita(m), Risposta::Si);
    // Answering Yes sets Esito to 1, the request to close the program, while the wait still runs
    // to the end of the updater.
    EXPECT_EQ(Proc().Esito, 1);
    EXPECT_FALSE(d.isVisible());
    // The wait went on to the updater's end.
    EXPECT_EQ(dopo, 5);
    // The fake's exit code defaults to 0, so the date is recorded even though the user asked to
    // close.
    EXPECT_EQ(dbbase(), TestoNumero(data));
}

TEST_F(DialogoAggioDB, MissingUpdaterOrFailedSaveStopBeforeAnythingChanges)
{
    // The fake would end at once, but neither case below should ever start it.
    usa([] { return false; });
    {
        QFile::remove(amb.programma() + "/AggioDB");
        AggioDB d;
        d.show();
        conferma(d)->click();
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo,
                  "Il programma per l'aggiornamento automatico\n'" + amb.programma() + "/AggioDB'\nnon esiste.\nAGGIORNAMENTO NON ESEGUITO!");
        EXPECT_FALSE(d.isVisible());
        // The missing program is reported before any backup is written.
        EXPECT_FALSE(QFile::exists(Proc().CartellaSalvataggi + "/FexBase.mdb"));
    }
    {
        amb.scriviFile("bin/AggioDB", "#!/bin/sh\n");
        amb.dialoghi.messaggi.clear();
        Proc().CartellaSalvataggi = amb.percorso("NonEsiste");
        AggioDB d;
        d.show();
        conferma(d)->click();
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, "Salvataggio del DataBase non riuscito\nAggiornamento non eseguito");
        // A failed save leaves the dialog open, starts nothing and keeps the database open; the
        // user can still leave through Command10.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(avvio.programma.isEmpty());
        EXPECT_TRUE(Proc().DatabaseAperto);
        d.findChild<QPushButton*>("Command10")->click();
        EXPECT_FALSE(d.isVisible());
    }
    // Neither stop records a date or asks to close the program.
    EXPECT_EQ(dbbase(), "");
    EXPECT_EQ(Proc().Esito, 0);
}

TEST_F(DialogoAggioDB, TheUsersOwnSaveIsKeptUnderADatedNameAndUnsendablePathsAreRefused)
{
    usa([] { return false; });
    const QString salvataggio = Proc().CartellaSalvataggi + "/FexBase.mdb";
    // A save already made by the user sits where the dialog writes its own backup.
    ASSERT_TRUE(SalvaDatabase(Proc().PercorsoDatabase, salvataggio).riuscito);
    const QDateTime quando(QDate(2026, 4, 2), QTime(18, 30, 5));
    {
        QFile f(salvataggio);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // setFileTime needs an open file; the block closes it again before the dialog runs.
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    {
        AggioDB d;
        d.setPlData(data);
        d.show();
        conferma(d)->click();
    }
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("\n").toStdString();
    EXPECT_TRUE(VerificaDatabase(salvataggio, true).riuscito);
    // The older save is kept under its name plus "_" and its modification time as yyyyMMdd-hhmmss,
    // while the dialog's new backup takes the plain name.
    EXPECT_TRUE(VerificaDatabase(Proc().CartellaSalvataggi + "/FexBase_20260402-183005.mdb", true).riuscito);

    // A path the updater's argument text cannot carry stops everything, naming the path.
    for (const QString& cattivo : {amb.percorso("Dati0/Fex|Base0.mdb"), amb.percorso("Dati0/FexBase0.mdb ")}) {
        amb.dialoghi.messaggi.clear();
        avvio = {};
        // A "|" inside the path would split a field, and a trailing space would be lost in
        // transit, so both stop the update before the launch.
        Proc().PercorsoDatabaseModello = cattivo;
        AggioDB d;
        d.show();
        conferma(d)->click();
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("'" + cattivo + "'")) << amb.dialoghi.ultimo().testo.toStdString();
        EXPECT_TRUE(avvio.programma.isEmpty());
        EXPECT_FALSE(d.isVisible());
    }
    // PercorsoNonTrasmissibile returns the first path that cannot be carried, or an empty string.
    // A leading space is refused, while an inner space, as in "/c d/e", is fine.
    EXPECT_EQ(PercorsoNonTrasmissibile("/a/b", " /c"), " /c");
    EXPECT_EQ(PercorsoNonTrasmissibile("/a/b", "/c d/e"), "");
}

TEST_F(DialogoAggioDB, TheRealUpdaterBringsTheDatabaseUpToTheModel)
{
    // Clearing the fake and the timings makes the dialog launch the real program with the real
    // waits.
    impostaProcessoAggiornatore({});
    impostaTempiAggioDB({});
    ASSERT_TRUE(QFile::remove(amb.programma() + "/AggioDB"));
    ASSERT_TRUE(QFile::copy(BRELTA_AGGIODB, amb.programma() + "/AggioDB"));
    // A data database of an older structure: a table missing, with a row elsewhere.
    ASSERT_TRUE(EseguiSql("DROP TABLE xImpCampi"));
    ASSERT_TRUE(EseguiSql("INSERT INTO Specialita (SpeCodice, SpeDescrizione) VALUES ('CV', 'Corpo libero')"));

    AggioDB d;
    d.setPlData(data);
    d.show();
    conferma(d)->click();

    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("\n").toStdString();
    EXPECT_EQ(dbbase(), TestoNumero(data));
    ASSERT_TRUE(Proc().DatabaseAperto);
    // The shared connection must be open again after the update for these queries to run.
    Recordset rs(NomeConnessioneCondivisa());
    // The count succeeds only if the updater recreated the dropped table.
    ASSERT_TRUE(rs.Open("SELECT count(*) FROM xImpCampi"));
    ASSERT_TRUE(rs.Open("SELECT SpeDescrizione FROM Specialita WHERE SpeCodice = 'CV'"));
    EXPECT_EQ(rs.Campo(0).toString(), "Corpo libero");
}
