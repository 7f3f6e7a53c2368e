// A build killed half-way: a child process builds the general and the season rankings in a
// loop, alternating two programme rules that give different tables; the test kills it with
// SIGKILL at random moments and starts it again. After each kill every ranking table must
// hold one whole build (either rule's), and the database must pass its integrity check.
#include "GaraClassifiche.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "rankings/GenerazioneClassifiche.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

using namespace brelta;
using namespace brelta::test;

namespace {

const QStringList kTabelle = {"wGaraAttiva", "ClassificaGen", "ClassificaReg"};

QString contenuto(const QString& file, const QString& tabella)
{
    return Sqlite3(file, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" ORDER BY rowid")).join('\n');
}

// The builds of one rule: the general ranking, then the season ranking.
bool costruisci(int prove)
{
    Proc().ParametriProgramma.ProGenNumProve = quint8(prove);
    for (int tipo : {1, 4}) {
        Proc().ClassificheDaRigenerare = {true, true};
        if (GeneraClassifiche({QStringLiteral("GAF_26"), tipo}) != EsitoClassifica::Generata)
            return false;
    }
    return true;
}

} // namespace

// The child: runs only when the parent test starts it.
TEST(InterruzioneFiglio, CostruisceClassifiche)
{
    const QString dati = qEnvironmentVariable("BRELTA_CLASSIFICHE_DATI");
    if (dati.isEmpty())
        GTEST_SKIP() << "started only by Interruzione.KillDuranteLaCostruzione";
    DialoghiFinti dialoghi;
    Proc().CartellaDati = dati;
    Proc().StringaConnessione = CostruisciStringaConnessione(dati);
    ASSERT_TRUE(ApriDatabase());
    Proc().GaraAttiva = RecordGaraAttiva{1, 2026, QStringLiteral("Artistica"), 1, 2, QStringLiteral("PRO PATRIA"), 46151, 46153,
                                         0, QStringLiteral("GAF")};
    ASSERT_TRUE(CaricaParametriProgramma(QStringLiteral("GAF")));
    for (int giro = 0;; ++giro) {
        if (!costruisci(giro % 2 ? 4 : 3)) {
            std::fprintf(stderr, "build failed: %s\n", qPrintable(dialoghi.testiMostrati().join('\n')));
            return;
        }
        std::printf("%d\n", giro);
        std::fflush(stdout);
    }
}

TEST(Interruzione, KillDuranteLaCostruzione)
{
    GaraClassifiche g;
    const QStringList spe = {"COR", "PAR", "TRA", "VOL"};
    g.db->esegui("BEGIN");
    for (int gara : {1, 2})
        for (int a = 0; a < 150; ++a)
            for (int s = 0; s < 4; ++s)
                g.punteggio(gara, QStringLiteral("T%1").arg(a, 3, 10, QLatin1Char('0')), spe[s], 5 + (a * 7 + s * 3 + gara) % 50 / 10.0,
                            " ", a % 2 ? "C1" : "C2");
    g.db->esegui("COMMIT");
    // What one whole build of each rule leaves in each table.
    QHash<QString, QStringList> ammessi;
    for (int prove : {3, 4}) {
        ASSERT_TRUE(costruisci(prove));
        for (const QString& t : kTabelle)
            ammessi[t] << contenuto(g.file(), t);
    }
    ASSERT_NE(ammessi["ClassificaGen"][0], ammessi["ClassificaGen"][1]);
    ASSERT_NE(ammessi["ClassificaReg"][0], ammessi["ClassificaReg"][1]);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRELTA_CLASSIFICHE_DATI", g.amb.dati());
    int costruzioni = 0;
    for (int uccisione = 0; uccisione < 12; ++uccisione) {
        QProcess figlio;
        figlio.setProcessEnvironment(env);
        figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InterruzioneFiglio.CostruisceClassifiche"});
        ASSERT_TRUE(figlio.waitForStarted(10000));
        // Once the child has built at least once, kill it at a random moment of its work.
        QElapsedTimer t;
        t.start();
        while (figlio.state() == QProcess::Running && !figlio.canReadLine() && t.elapsed() < 20000)
            figlio.waitForReadyRead(50);
        ASSERT_EQ(figlio.state(), QProcess::Running) << figlio.readAllStandardError().toStdString();
        QThread::msleep(QRandomGenerator::global()->bounded(1, 120));
        figlio.kill();
        figlio.waitForFinished(10000);
        costruzioni += int(figlio.readAllStandardOutput().count('\n'));

        EXPECT_EQ(Sqlite3(g.file(), "PRAGMA integrity_check"), QStringList{"ok"});
        for (const QString& t : kTabelle)
            EXPECT_TRUE(ammessi[t].contains(contenuto(g.file(), t))) << t.toStdString() << " after kill " << uccisione;
    }
    EXPECT_GT(costruzioni, 12);
}
