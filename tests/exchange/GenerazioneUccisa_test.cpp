// A generation run of 50 clubs killed half-way (SIGKILL): every workbook present is whole
// and the dispatch table agrees with the files. The run is this test binary started again
// on one test that only runs when told the install's folder.
#include "exchange/InvioModuli.h"
#include "exchange/NomiModuli.h"
#include "exchange/ProvaModuli.h"
#include "competitions/Gare.h"
#include "foundations/Database.h"
#include "support/LibreOffice.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Runs a generation for 50 clubs in a child process, kills it once about half have been mailed,
// then checks the files against the dispatch table. The parent test adds and marks the clubs. It
// then starts this same binary filtered to Figlio, passing the install folder in the environment
// variable named here; Figlio skips when that variable is unset. After each handover the child's
// mail stub prints "inviata N", and the parent reads these lines to time the kill. Every club
// recorded as mailed must have its workbook in the sent folder, and LibreOffice must read every
// workbook left.
const char* kVariabileFiglio = "BRELTA_GENERAZIONE_DA_UCCIDERE";
// The expected number of rows in the dispatch table after the setup below.
constexpr int Societa = 50;

// Builds the request for the active competition from Proc(), taking the template from the given
// programme folder; the progressive number and the date are fixed.
RichiestaModulo richiestaPer(const QString& programma)
{
    RichiestaModulo r;
    const RecordGaraAttiva& g = Proc().GaraAttiva;
    r.generazioneAbilitata = true;
    r.modello = programma + "/Iscrizioni_Base.xlsx";
    r.cartellaIscrizioni = Proc().CartellaIscrizioni;
    r.cartellaInviati = CartellaInviati(Proc().CartellaIscrizioni, g.BasAnno);
    r.cartellaDaInviare = CartellaDaInviare(Proc().CartellaIscrizioni, g.BasAnno);
    r.programma = g.ProDescrizione;
    r.progressivo = "2.4";
    r.data = "12/04/2026";
    r.societaOrganizzatrice = g.SocDescrizione;
    r.anno = g.BasAnno;
    return r;
}

} // namespace

// The run itself, in a process of its own (skipped in a normal run).
TEST(GenerazioneUccisa, Figlio)
{
    // The install folder passed by the parent; in a normal run it is empty.
    const QString base = qEnvironmentVariable(kVariabileFiglio);
    if (base.isEmpty())
        GTEST_SKIP() << "started only by GenerazioneUccisa.WorkbooksWholeAndTableAgreeWithTheFiles";
    DialoghiFinti dialoghi;
    // Points the process at the install copy that the parent prepared, before any connection is
    // made.
    Proc().CartellaProgramma = base + "/bin";
    Proc().FileIni = base + "/bin/Paltor.ini";
    Proc().CartellaIscrizioni = base + "/Iscrizioni";
    Proc().StringaConnessione = CostruisciStringaConnessione(base + "/Dati");
    // All three query executors get the same connection string before the database opens.
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    ASSERT_TRUE(ApriDatabase());
    // On failure, the texts of the dialogs that were shown are printed.
    ASSERT_TRUE(ScegliGara(12)) << dialoghi.testiMostrati().join(" / ").toStdString();
    InvioModuli invio;
    ASSERT_TRUE(invio.apri());
    QList<RigaGenerazione> righe;
    // One row per dispatch entry, holding the club code from cell ModColCodice, the name and the
    // send mark.
    for (const RigaModulo& r : invio.CaricaElencoModuli({}))
        righe.append({r.celle(3)[ModColCodice], r.nome, r.invia});
    int inviate = 0;
    // The stub flushes after each print so the parent sees the count at once; the 15 ms pause
    // stretches the run so the kill lands mid-way.
    invio.Genera(righe, richiestaPer(Proc().CartellaProgramma), [&](const IngressiInviaMail&) {
        std::printf("inviata %d\n", ++inviate);
        std::fflush(stdout);
        QThread::msleep(15);
        return 0;
    });
    ChiudiDatabase();
}

TEST(GenerazioneUccisa, WorkbooksWholeAndTableAgreeWithTheFiles)
{
    ASSERT_FALSE(ProgrammaLibreOffice().isEmpty()) << "LibreOffice (libreoffice-calc-nogui) is missing";
    ProvaModuli p;
    // Adds 46 clubs with codes 100 to 145; together with the clubs already in the fixture, the
    // table must reach Societa rows.
    for (int c = 100; c < 100 + Societa - 4; ++c)
        p.db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione, SocEmail1) VALUES (?, ?, ?)",
                    {c, QString("Società n. %1 d'Italia").arg(c), QString("s%1@esempio.it").arg(c)});
    // Clubs without a first address get a shared one, so none of them is skipped for lack of an
    // address.
    p.db.esegui("UPDATE Societa SET SocEmail1 = 'posta@esempio.it' WHERE SocEmail1 = '' OR SocEmail1 IS NULL");
    {
        InvioModuli invio;
        ASSERT_TRUE(invio.apri());
        // Fills the dispatch table with every club and marks all of them for sending; InvioModuli
        // goes out of scope before the child starts.
        ASSERT_TRUE(invio.InserisciSocietaMancanti());
        ASSERT_TRUE(invio.MarcaTutte(true));
    }
    QDir().mkpath(p.iscrizioni("Inviati_2026"));
    QDir().mkpath(p.iscrizioni("DaInviare_2026"));

    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kVariabileFiglio, p.amb.base());
    // The offscreen platform lets the child run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    figlio.setProcessEnvironment(env);
    figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=GenerazioneUccisa.Figlio"});
    ASSERT_TRUE(figlio.waitForStarted(10000));
    // Killed once about half the clubs went out.
    QByteArray uscita;
    QElapsedTimer t;
    t.start();
    // Reads output until "inviata 25" appears, 60 s pass, or the child stops running.
    while (!uscita.contains(QByteArray("inviata ") + QByteArray::number(Societa / 2)) && t.elapsed() < 60000
           && figlio.state() == QProcess::Running) {
        figlio.waitForReadyRead(50);
        uscita += figlio.readAllStandardOutput();
    }
    // If the child already ended, the run finished or failed before the kill, and the test cannot
    // check a half-done run.
    ASSERT_EQ(figlio.state(), QProcess::Running) << uscita.toStdString();
    figlio.kill();
    ASSERT_TRUE(figlio.waitForFinished(10000));

    // The table: a club recorded as mailed has its workbook under the sent folder; the others
    // are still marked, and at most the one in hand has a workbook anywhere.
    const auto righe = LetturaSeparata(p.amb).righe(
        "SELECT ModSocieta, ModInvia, ModEmail, ModDataInvio FROM xModuliGara_GAF_26 WHERE ModGara = 12 ORDER BY ModSocieta");
    ASSERT_EQ(righe.size(), Societa);
    int inviate = 0;
    int inCorso = 0;
    for (const QVariantList& r : righe) {
        const QString nome = NomeModuloInviato(RadiceModulo(12, r[0].toInt()));
        const bool inviata = QFile::exists(p.iscrizioni("Inviati_2026/") + nome);
        const bool lasciata = QFile::exists(p.iscrizioni() + '/' + nome);
        // ModEmail "SI" marks a club recorded as mailed: its send mark is cleared, a send date is
        // set, and its workbook lies only in the sent folder.
        if (r[2].toString() == "SI") {
            ++inviate;
            EXPECT_EQ(r[1].toString(), "") << r[0].toInt();
            EXPECT_GT(r[3].toDouble(), 0.0);
            EXPECT_TRUE(inviata) << r[0].toInt();
            EXPECT_FALSE(lasciata) << r[0].toInt();
        } else {
            EXPECT_EQ(r[1].toString(), "X") << r[0].toInt();
            EXPECT_EQ(r[3].toDouble(), 0.0);
            // At most one unrecorded club may have a workbook: the one in hand when the kill came.
            inCorso += inviata || lasciata;
        }
    }
    // At least 24: the kill follows the printed 25th handover, and the last mail may not be
    // recorded yet.
    EXPECT_GE(inviate, Societa / 2 - 1);
    EXPECT_LT(inviate, Societa);
    EXPECT_LE(inCorso, 1);

    // Every workbook present is whole: LibreOffice reads each one.
    QStringList cartelle;
    // Every .xlsx under the registrations folder, subfolders included.
    QDirIterator it(p.iscrizioni(), {"*.xlsx"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        cartelle << it.next();
    ASSERT_GE(cartelle.size(), inviate);
    QTemporaryDir uscite;
    // Converts every workbook to CSV in a single LibreOffice call; on failure its log is printed.
    const auto csv = ConvertiConLibreOffice(cartelle, "csv:Text - txt - csv (StarCalc):59,34,76,1", uscite.path());
    ASSERT_TRUE(csv.ok) << csv.registro.toStdString();
    for (const QString& f : cartelle) {
        QFile letto(uscite.filePath(QFileInfo(f).completeBaseName() + ".csv"));
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly)) << f.toStdString() << "\n" << csv.registro.toStdString();
        // The first CSV line must contain "GARA:", which shows the heading was read back from a
        // whole file.
        EXPECT_TRUE(letto.readLine().contains("GARA:")) << f.toStdString();
    }
}
