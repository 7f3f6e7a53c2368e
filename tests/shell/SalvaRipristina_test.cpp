/*
 * Tests the save-and-restore dialog SalvaArk and the copy functions behind it (SalvaDatabase,
 * RipristinaDatabase, VerificaDatabase, RimuoviAvanziCopie) against real SQLite files in a test
 * environment. Most tests add rows to Specialita, save, add more, then restore and check which
 * rows the shared connection sees afterwards. Other tests feed damaged, foreign or outdated files
 * and expect a refusal with the live database still open and unchanged. One test starts this same
 * binary again as a child filtered to SalvaRipristinaFiglio, which blocks inside a copy until it
 * is killed. The parent then checks that the start-up tidying removes what the killed copy left.
 */
#include "shell/moduli/SalvaArk.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

// Each test starts from a database opened with a save folder in the environment amb, and TearDown
// closes it. amb is a member, so its folders last for the whole test.
class SalvaRipristinaProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp stops the test body, so no test runs without an open database.
        ASSERT_TRUE(brelta::test::ApriDatabaseConSalvataggi(amb));
    }
    void TearDown() override { ChiudiDatabase(); }

    // Both paths are compared as exact strings with the dialog's labels: the database sits in the
    // data folder and the save in the environment's Save folder.
    QString database() const { return amb.dati() + "/FexBase.mdb"; }
    QString salvataggio() const { return amb.percorso("Save/FexBase.mdb"); }

    // The descriptions of the specialties, read on the shared connection.
    QStringList specialita()
    {
        // Reads through the connection the program itself uses, so after a restore it sees the
        // file that was reopened, not a separate handle.
        Recordset rs(NomeConnessioneCondivisa());
        QStringList r;
        // {"ERRORE"} on a failed query makes every list comparison fail visibly, where an empty
        // list could match an expected empty result.
        if (!rs.Open("SELECT SpeDescrizione FROM Specialita ORDER BY SpeCodice"))
            return {"ERRORE"};
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Campo(0).toString();
        return r;
    }
    void aggiungi(const QString& codice, const QString& descrizione)
    {
        ASSERT_TRUE(EseguiSql("INSERT INTO Specialita (SpeCodice, SpeDescrizione) VALUES (?, ?)", {codice, descrizione}));
    }

    // Opens the dialog in the given mode and presses "&CONFERMA".
    void conferma(SalvaArk& d, quint8 modo)
    {
        // Mode 0 is save and 1 is restore, as the label texts checked below show. cmdM1 is the
        // confirm button.
        d.setPlSavRest(modo);
        d.show();
        d.findChild<QPushButton*>("cmdM1")->click();
    }
    // The Window role of the label's palette is what the tests compare: one colour after a
    // successful copy, another after a refused one.
    QColor colore(SalvaArk& d, const char* nome) { return d.findChild<QLabel*>(nome)->palette().color(QPalette::Window); }

    AmbienteProva amb;
};

} // namespace

TEST_F(SalvaRipristinaProva, SaveThenRestoreBringsBackTheSavedData)
{
    aggiungi("CV", "Corpo libero");
    SalvaArk d;
    conferma(d, 0);
    EXPECT_EQ(d.windowTitle(), "SALVATAGGI ARCHIVI");
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "SALVATAGGIO ARCHIVI");
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), "su");
    EXPECT_EQ(d.findChild<QLabel*>("LbFile0")->text(), database());
    EXPECT_EQ(d.findChild<QLabel*>("LbFile1")->text(), salvataggio());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("\n").toStdString();
    EXPECT_EQ(colore(d, "LbFile0"), QColor(128, 255, 128));
    // After one successful copy the confirm button stays disabled until the dialog is opened
    // again.
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdM1")->isEnabled()) << "one copy per opening";
    EXPECT_TRUE(VerificaDatabase(salvataggio(), true).riuscito);
    EXPECT_TRUE(Proc().DatabaseAperto);
    // cmdM0 closes the dialog. The same object is reused below in restore mode.
    d.findChild<QPushButton*>("cmdM0")->click();

    // Work goes on after the save; the restore takes it back.
    aggiungi("TR", "Trave");
    EXPECT_EQ(specialita(), QStringList({"Corpo libero", "Trave"}));
    // The restore must drop "Trave", which was added after the save, and leave the shared
    // connection open on the restored file.
    conferma(d, 1);
    EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "RIPRISTINO ARCHIVI");
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), "da");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("\n").toStdString();
    EXPECT_EQ(colore(d, "LbFile0"), QColor(128, 255, 128));
    ASSERT_TRUE(Proc().DatabaseAperto);
    EXPECT_EQ(specialita(), QStringList({"Corpo libero"}));
    // No temporary or safety file is left beside the database.
    EXPECT_EQ(QDir(amb.dati()).entryList(QDir::Files | QDir::Hidden).filter(".mdb."), QStringList());
    // Inserting after the restore shows that the reopened connection can still write.
    aggiungi("VO", "Volteggio");
    EXPECT_EQ(specialita(), QStringList({"Corpo libero", "Volteggio"}));
}

TEST_F(SalvaRipristinaProva, ABadFileIsNotRestoredAndTheDatabaseStaysIntactAndOpen)
{
    aggiungi("CV", "Corpo libero");
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    aggiungi("TR", "Trave");

    // A copy of the save with some pages overwritten.
    QFile f(salvataggio());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray danneggiato = f.readAll();
    f.close();
    // The size check keeps the overwritten range inside the file: it must exceed 6 × 4096 = 24576
    // bytes, and bytes 8192 to 20479 are changed.
    ASSERT_GT(danneggiato.size(), 6 * 4096);
    // XOR with the low byte of the index changes each byte differently. For example, i = 8192
    // gives 0x5a and i = 8193 gives 0x5b.
    for (int i = 2 * 4096; i < 5 * 4096; ++i)
        danneggiato[i] = char(0x5a ^ (i & 0xff));

    struct Caso {
        const char* nome;
        QByteArray contenuto;
        const char* motivo;
    };
    const Caso casi[] = {
        {"damaged", danneggiato, "è danneggiato"},
        {"not a database", "Questo e' un file di testo, non un archivio.\r\n", "non è un DataBase valido"},
        {"empty", QByteArray(), "non è un DataBase valido"},
    };
    // Each case writes its content to Save/Altro.mdb, queues that path as the picker's answer, and
    // then picks it by pressing on LbFile1.
    for (const Caso& c : casi) {
        amb.scriviFile("Save/Altro.mdb", c.contenuto);
        amb.dialoghi.messaggi.clear();
        amb.dialoghi.file.push_back(amb.percorso("Save/Altro.mdb"));
        SalvaArk d;
        d.setPlSavRest(1);
        d.show();
        QLabel* lb1 = d.findChild<QLabel*>("LbFile1");
        // A mouse press on the label opens the file picker. The test dialogs return the first path
        // queued in amb.dialoghi.file.
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), lb1->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(lb1, &clic);
        EXPECT_EQ(lb1->text(), amb.percorso("Save/Altro.mdb")) << c.nome;
        d.findChild<QPushButton*>("cmdM1")->click();

        // The message list is cleared at the top of each pass, so exactly one message means one
        // error report for this case.
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1) << c.nome;
        const QString testo = amb.dialoghi.ultimo().testo;
        // The header names the current database as the one being written, even in restore mode.
        EXPECT_TRUE(testo.startsWith("ERRORE DURANTE IL SALVATAGGIO DI \n" + database() + "\n")) << testo.toStdString();
        EXPECT_TRUE(testo.contains(c.motivo)) << c.nome << ": " << testo.toStdString();
        EXPECT_TRUE(testo.endsWith("Il DataBase attuale non è stato modificato.")) << testo.toStdString();
        EXPECT_EQ(colore(d, "LbFile0"), QColor(255, 192, 128)) << c.nome;
        ASSERT_TRUE(Proc().DatabaseAperto) << c.nome;
        EXPECT_EQ(specialita(), QStringList({"Corpo libero", "Trave"})) << c.nome;
    }
    // After all three refused restores, the live database still passes a full check.
    EXPECT_TRUE(VerificaDatabase(database(), true).riuscito);

    // A sound database without the program's tables is no data database.
    {
        const QString altro = amb.percorso("Save/Estraneo.mdb");
        {
            // The inner block destroys the db handle before removeDatabase, which Qt requires to
            // drop a named connection without a warning that it is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "estraneo");
            db.setDatabaseName(altro);
            ASSERT_TRUE(db.open());
            QSqlQuery(db).exec("CREATE TABLE Programma (x TEXT)");
            db.close();
        }
        QSqlDatabase::removeDatabase("estraneo");
        // A sound SQLite file without the program's tables fails with ErroreTabellaInesistente,
        // and the message names Categoria.
        const EsitoCopiaDatabase e = RipristinaDatabase(altro, database());
        EXPECT_FALSE(e.riuscito);
        EXPECT_EQ(e.numero, ErroreTabellaInesistente);
        EXPECT_TRUE(e.descrizione.contains("non contiene la tabella 'Categoria'")) << e.descrizione.toStdString();
    }
    EXPECT_EQ(specialita(), QStringList({"Corpo libero", "Trave"}));
}

TEST_F(SalvaRipristinaProva, ADatabaseThatDoesNotOpenAfterTheSwapIsReplacedByThePreviousOne)
{
    aggiungi("CV", "Corpo libero");
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    aggiungi("TR", "Trave");
    // The shared connection will look for the database elsewhere, so the reopening fails.
    Proc().StringaConnessione = amb.percorso("Manca/FexBase.mdb");
    const EsitoCopiaDatabase e = RipristinaDatabase(salvataggio(), database());
    EXPECT_FALSE(e.riuscito);
    EXPECT_TRUE(e.descrizione.contains("è stato rimesso quello precedente")) << e.descrizione.toStdString();

    // The shared connection is left pointing elsewhere, so the test reopens it. Both rows show
    // that the pre-restore file is the one in place.
    ASSERT_TRUE(brelta::test::ApriDatabaseProva(amb));
    EXPECT_EQ(specialita(), QStringList({"Corpo libero", "Trave"}));
    EXPECT_EQ(QDir(amb.dati()).entryList(QDir::Files | QDir::Hidden).filter(".mdb."), QStringList());
}

TEST_F(SalvaRipristinaProva, WithoutASaveFileRestoreIsDisabledAndAMissingDatabaseIsReported)
{
    SalvaArk d;
    d.setPlSavRest(1);
    d.show();
    // With no save file, the date label holds a single space and restore cannot be confirmed.
    EXPECT_EQ(d.findChild<QLabel*>("Lbdata")->text(), " ");
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdM1")->isEnabled());
    d.findChild<QPushButton*>("cmdM0")->click();
    EXPECT_FALSE(d.isVisible());

    // Save mode: the database label changed (by the picker) to a file that is not there.
    amb.dialoghi.file.push_back(amb.dati() + "/Manca.mdb");
    d.setPlSavRest(0);
    d.show();
    EXPECT_TRUE(d.findChild<QPushButton*>("cmdM1")->isEnabled());
    QLabel* lb0 = d.findChild<QLabel*>("LbFile0");
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), lb0->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lb0, &clic);
    d.findChild<QPushButton*>("cmdM1")->click();
    ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty());
    // The save stops before writing, so no save file appears and the button stays enabled for
    // another try.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Il file originario non esiste!");
    EXPECT_TRUE(d.findChild<QPushButton*>("cmdM1")->isEnabled());
    EXPECT_FALSE(QFile::exists(salvataggio()));

    // A cancelled picker changes nothing; the save then creates the file and shows its date.
    amb.dialoghi.file.push_back(QString());
    // done(0) and show open the dialog afresh. After the cancelled pick, the label still holds the
    // database path.
    d.done(0);
    d.show();
    QCoreApplication::sendEvent(lb0, &clic);
    EXPECT_EQ(lb0->text(), database());
    d.findChild<QPushButton*>("cmdM1")->click();
    EXPECT_TRUE(QFile::exists(salvataggio()));
    d.done(0);
    d.show();
    // Only the length is compared, 1 + 10 + 2 + 9 + 1 = 23 characters. With no save file the label
    // held a single space.
    EXPECT_EQ(d.findChild<QLabel*>("Lbdata")->text().size(), 1 + 10 + 2 + 9 + 1);
}

namespace {

// The specialties a database file holds, read apart from the program's connection.
QString specialitaDi(const QString& percorso)
{
    // Uses its own connection, "lettura", so it works with the program's database closed. It
    // returns the descriptions joined by commas in SpeCodice order, or an empty string if the open
    // or the query fails.
    QString r;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lettura");
        db.setDatabaseName(percorso);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT group_concat(SpeDescrizione, ',') FROM (SELECT SpeDescrizione FROM Specialita ORDER BY SpeCodice)") && q.next())
                r = q.value(0).toString();
        }
        db.close();
    }
    // The connection is removed only after the block has destroyed every handle to it.
    QSqlDatabase::removeDatabase("lettura");
    return r;
}

// Writes a database at percorso with the given statements.
void creaDatabase(const QString& percorso, const QStringList& sql)
{
    {
        // Each failing statement is reported with its text, which names the case that could not be
        // built.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "estraneo");
        db.setDatabaseName(percorso);
        ASSERT_TRUE(db.open());
        for (const QString& s : sql)
            ASSERT_TRUE(QSqlQuery(db).exec(s)) << s.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("estraneo");
}

} // namespace

TEST_F(SalvaRipristinaProva, OnlyADatabaseOfThisProgramIsRestored)
{
    aggiungi("CV", "Corpo libero");
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    QFile f(salvataggio());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray intero = f.readAll();
    f.close();

    // Every core table exists, so the table check passes. Their columns are not the program's,
    // which gives the "not a database of this program" refusal.
    QStringList nomiGiusti;  // the six core tables, each with a column of the wrong name
    for (const QString& t : TabelleEssenziali())
        nomiGiusti << QStringLiteral("CREATE TABLE %1 (Codice TEXT PRIMARY KEY, Nome TEXT)").arg(t);
    creaDatabase(amb.percorso("Save/NomiGiusti.mdb"), nomiGiusti);
    creaDatabase(amb.percorso("Save/Estraneo.mdb"), {"CREATE TABLE Fatture (Numero INTEGER PRIMARY KEY, Importo REAL)"});
    // Half of a valid save makes SQLite report a malformed file, which reaches the description.
    amb.scriviFile("Save/Troncato.mdb", intero.left(intero.size() / 2));
    amb.scriviFile("Save/Testo.mdb", "Questo e' un file di testo.\r\n");
    amb.scriviFile("Save/Vuoto.mdb", QByteArray());

    struct Caso {
        const char* file;
        const char* motivo;
    };
    const Caso casi[] = {
        {"Save/Troncato.mdb", "malformed"},
        {"Save/Testo.mdb", "non è un DataBase valido"},
        {"Save/Vuoto.mdb", "non è un DataBase valido"},
        {"Save/Estraneo.mdb", "non contiene la tabella"},
        {"Save/NomiGiusti.mdb", "non è un DataBase di questo programma"},
    };
    for (const Caso& c : casi) {
        const EsitoCopiaDatabase e = RipristinaDatabase(amb.percorso(c.file), database());
        EXPECT_FALSE(e.riuscito) << c.file;
        EXPECT_TRUE(e.descrizione.contains(QString::fromUtf8(c.motivo))) << c.file << ": " << e.descrizione.toStdString();
        ASSERT_TRUE(Proc().DatabaseAperto) << c.file;
        EXPECT_EQ(specialita(), QStringList({"Corpo libero"})) << c.file;
    }
    EXPECT_TRUE(VerificaDatabase(database(), true).riuscito);
    // No restore succeeded, so no replaced database may have been kept in Save.
    EXPECT_EQ(QDir(amb.percorso("Save")).entryList({"*sostituito*"}, QDir::Files), QStringList());
}

TEST_F(SalvaRipristinaProva, AnOlderSaveIsBroughtUpToTheModelAndTheReplacedDatabaseIsKeptUntilTheNextSave)
{
    aggiungi("CV", "Corpo libero");
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    // The save as an older version wrote it: a later table and a later column missing.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "vecchio");
        db.setDatabaseName(salvataggio());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("DROP TABLE Colori"));
        // Dropping a column needs SQLite 3.35 or later. The error text is shown if the engine
        // refuses.
        ASSERT_TRUE(q.exec("ALTER TABLE Specialita DROP COLUMN SpeColore")) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase("vecchio");
    // A save without Colori fails verification, and the restore just below is refused for the same
    // reason.
    ASSERT_FALSE(VerificaDatabase(salvataggio(), true).riuscito);  // no Colori: not restorable as it stands

    // Without the core table Colori it is refused; with only a later column missing it goes in.
    EXPECT_FALSE(RipristinaDatabase(salvataggio(), database()).riuscito);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "vecchio");
        db.setDatabaseName(salvataggio());
        ASSERT_TRUE(db.open());
        // With Colori back, only the later column SpeColore is missing, which the restore is
        // expected to add.
        ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE Colori (ColInd INTEGER PRIMARY KEY, ColVal INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("vecchio");
    ::chmod(QFile::encodeName(database()).constData(), 0640);
    aggiungi("TR", "Trave");

    const EsitoCopiaDatabase e = RipristinaDatabase(salvataggio(), database());
    ASSERT_TRUE(e.riuscito) << e.descrizione.toStdString();
    EXPECT_EQ(specialita(), QStringList({"Corpo libero"}));
    {
        Recordset rs(NomeConnessioneCondivisa());
        // The query succeeds only because the restore added SpeColore from the model.
        EXPECT_TRUE(rs.Open("SELECT SpeColore FROM Specialita ORDER BY SpeCodice"));  // brought up to the model
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(database()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the mode of the replaced file";

    // The replaced database is in the save folder under a dated name, with the data it had.
    const QStringList sostituiti = QDir(amb.percorso("Save")).entryList({"FexBase_sostituito_*.mdb"}, QDir::Files);
    ASSERT_EQ(sostituiti.size(), 1);
    EXPECT_TRUE(sostituiti[0].contains("20260510-103000")) << sostituiti[0].toStdString();
    EXPECT_TRUE(VerificaDatabase(amb.percorso("Save/" + sostituiti[0]), true).riuscito);

    // The next save lets it go.
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    EXPECT_EQ(QDir(amb.percorso("Save")).entryList({"*sostituito*"}, QDir::Files), QStringList());
}

// Run in a child process by the test below: a save or a restore that stops for good at the
// given point, until the parent kills it.
TEST(SalvaRipristinaFiglio, CopiaInterrotta)
{
    // Runs only when the parent test sets BRELTA_COPIA_FIGLIO to "salva" or "ripristina" and
    // BRELTA_COPIA_BASE to its environment folder. Otherwise the test skips.
    const QString modo = qEnvironmentVariable("BRELTA_COPIA_FIGLIO");
    if (modo.isEmpty())
        GTEST_SKIP() << "only in the child process";
    const QString base = qEnvironmentVariable("BRELTA_COPIA_BASE");
    // The child has no fixture, so the paths are set on Proc directly from the base folder.
    Proc().PercorsoDatabase = base + "/Dati/FexBase.mdb";
    Proc().PercorsoDatabaseModello = base + "/Dati0/FexBase0.mdb";
    Proc().CartellaSalvataggi = base + "/Save";
    // The hook receives each phase name. At "copia" for a save or "sostituzione" for a restore, it
    // writes the marker file fermo and sleeps forever, so the copy stops with its files in place.
    impostaPausaCopia([base, modo](const QString& fase) {
        if (fase != (modo == "salva" ? "copia" : "sostituzione"))
            return;
        QFile segno(base + "/fermo");
        segno.open(QIODevice::WriteOnly);
        segno.close();
        for (;;)
            QThread::sleep(1);
    });
    if (modo == "salva")
        SalvaDatabase(base + "/Dati/FexBase.mdb", base + "/Save/FexBase.mdb");
    else
        RipristinaDatabase(base + "/Save/FexBase.mdb", base + "/Dati/FexBase.mdb");
}

TEST_F(SalvaRipristinaProva, AKilledSaveOrRestoreLeavesNothingAfterTheNextStart)
{
    aggiungi("CV", "Corpo libero");
    ASSERT_TRUE(SalvaDatabase(database(), salvataggio()).riuscito);
    aggiungi("TR", "Trave");
    // The database is closed so the child can work on the files and the folder listings stay
    // stable.
    ChiudiDatabase();
    // The files of the two folders, but for the database engine's own journal beside a file.
    auto elenco = [this] {
        QStringList r = QDir(amb.dati()).entryList(QDir::Files | QDir::Hidden, QDir::Name)
                        + QDir(amb.percorso("Save")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        r.removeIf([](const QString& n) { return n == "FexBase.mdb-wal" || n == "FexBase.mdb-shm"; });
        return r;
    };
    const QStringList primaElenco = elenco();

    for (const char* modo : {"salva", "ripristina"}) {
        QFile::remove(amb.percorso("fermo"));
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRELTA_COPIA_FIGLIO", modo);
        env.insert("BRELTA_COPIA_BASE", amb.base());
        figlio.setProcessEnvironment(env);
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.setStandardOutputFile(QProcess::nullDevice());
        // Starts this same executable, filtered to run only the child test above.
        figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SalvaRipristinaFiglio.*"});
        ASSERT_TRUE(figlio.waitForStarted(10000));
        QDeadlineTimer limite(30000);
        // Polls every 20 ms until the marker appears, 30 seconds pass, or the child exits early.
        while (!QFileInfo::exists(amb.percorso("fermo")) && !limite.hasExpired() && figlio.state() == QProcess::Running)
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(amb.percorso("fermo"))) << modo;
        ::kill(pid_t(figlio.processId()), SIGKILL);
        figlio.waitForFinished(10000);
        // The listing must differ here, which proves that there were leftovers for the tidying to
        // remove.
        EXPECT_NE(elenco(), primaElenco) << modo << ": the copy was cut short with its files in place";

        // The next start tidies the data and save folders.
        Proc().CartellaDati = amb.dati();
        RimuoviAvanziCopie(amb.dati());
        RimuoviAvanziCopie(amb.percorso("Save"));
        EXPECT_EQ(elenco(), primaElenco) << modo;
        // After tidying, the database still holds both rows and the save only the first, whichever
        // copy was killed.
        EXPECT_EQ(specialitaDi(database()), "Corpo libero,Trave") << modo;
        EXPECT_EQ(specialitaDi(salvataggio()), "Corpo libero") << modo;
    }
}

// What the start's tidying does to each name of a folder: a copy being written goes (with its
// journal), a safety copy goes back in place of a missing file or goes when the file is there,
// anything else stays.
TEST(SalvaRipristinaAvanzi, EachLeftoverNameIsTidiedByItsKind)
{
    // Cases follow two patterns. A dot, a name, ".brelta-" and exactly six letters or digits,
    // optionally followed by -wal, -shm or -journal, is removed. A name ending in ".precedente",
    // optionally followed by digits, is renamed to the name before it if that file is missing, and
    // deleted otherwise.
    AmbienteProva amb;
    const QString cartella = amb.percorso("avanzi");
    QDir().mkpath(cartella);
    struct Caso {
        const char* nome;
        const char* dopo;  // the name it has afterwards; "" when it is gone
    };
    const Caso casi[] = {
        {".FexBase.mdb.brelta-a1B2c3", ""},
        {".FexBase.mdb.brelta-a1B2c3-wal", ""},
        {".FexBase.mdb.brelta-Zz0099-shm", ""},
        {".x.brelta-abcdef-journal", ""},
        {".FexBase.mdb.brelta-a1B2c", ".FexBase.mdb.brelta-a1B2c"},          // five characters
        {".FexBase.mdb.brelta-a1B2c3d", ".FexBase.mdb.brelta-a1B2c3d"},      // seven
        {".FexBase.mdb.brelta-a1_2c3", ".FexBase.mdb.brelta-a1_2c3"},        // not a letter or digit
        {".FexBase.mdb.brelta-a1B2c3-old", ".FexBase.mdb.brelta-a1B2c3-old"},
        {"FexBase.mdb.brelta-a1B2c3", "FexBase.mdb.brelta-a1B2c3"},          // no leading dot
        {"..brelta-a1B2c3", "..brelta-a1B2c3"},                              // no name between
        {"Perso.mdb.precedente", "Perso.mdb"},                               // its file is missing
        {"Altro.mdb.precedente12", "Altro.mdb"},
        {"Presente.mdb.precedente3", ""},                                     // its file is there
        {"Strano.mdb.precedentex", "Strano.mdb.precedentex"},
        {".precedente", ".precedente"},
        {"Doppio.precedente.mdb.precedente", "Doppio.precedente.mdb"},
    };
    // Every case file holds "x". Presente.mdb holds "vero", so the final read shows that its
    // safety copy was deleted and did not overwrite it.
    for (const Caso& c : casi)
        amb.scriviFile(QStringLiteral("avanzi/") + c.nome, "x");
    amb.scriviFile("avanzi/Presente.mdb", "vero");
    RimuoviAvanziCopie(cartella);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // When the name should change or vanish, the original name must no longer exist.
        if (QString::fromLatin1(c.dopo) != QString::fromLatin1(c.nome))
            EXPECT_FALSE(QFileInfo::exists(cartella + "/" + c.nome));
        // An empty dopo means the file was removed. Otherwise the expected name must exist.
        if (*c.dopo)
            EXPECT_TRUE(QFileInfo::exists(cartella + "/" + c.dopo));
    }
    QFile presente(cartella + "/Presente.mdb");
    ASSERT_TRUE(presente.open(QIODevice::ReadOnly));
    EXPECT_EQ(presente.readAll(), "vero");
}
