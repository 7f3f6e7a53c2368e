/*
 * Builds the season the benchmarks share, once per process, and provides the main that runs them.
 * stagione() copies the model database into a temporary folder and fills the programme,
 * specialties, categories, clubs, athletes, competitions and registrations through esegui. It then
 * calls RicostruisciTabellaPunteggi and CopiaPunteggi for each competition. esegui ends the
 * process on any failed statement, so no benchmark runs on a half-built season. EseguiBenchmark
 * keeps a Qt application alive for the whole run and closes the shared connection only after
 * Shutdown.
 */
#include "StagioneBench.h"
#include "DatabaseBench.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Tabelle.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace brelta::bench {

int EseguiBenchmark(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed only after Shutdown, because every benchmark of the run uses the same connection that
    // the fixture opened.
    ChiudiDatabase();
    return 0;
}

void esegui(const QString& sql)
{
    QSqlQuery q(ConnessioneCondivisa());
    // A failing statement prints its SQL and ends the process with code 1.
    if (!q.exec(sql)) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(sql));
        std::exit(1);
    }
}

const Stagione& stagione()
{
    // The folder pointer also serves as the built flag. It is set before filling starts, and it
    // keeps the temporary folder and its database alive until the process ends.
    static std::unique_ptr<QTemporaryDir> dir;
    static Stagione s;
    if (dir)
        return s;
    dir = std::make_unique<QTemporaryDir>();
    // The same path to which ApriDatabaseBench copies the model.
    s.file = dir->path() + QStringLiteral("/Dati/FexBase.mdb");
    if (!ApriDatabaseBench(dir->path()))
        std::exit(1);
    esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProNumGare, ProLivGenNumProve,"
                          " ProLivSpeNumProve, ProPunteggioMin, ProPunteggioMax, ProTipoGara)"
                          " VALUES ('GAF', 'Artistica', 4, 4, 3, 2, 5, 10, 0)"));
    // Each of the six specialties is created and linked to programme GAF.
    for (const char* c : kSpecialita) {
        esegui(QStringLiteral("INSERT INTO Specialita VALUES ('%1', 'Specialita %1', 0)").arg(QLatin1String(c)));
        esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', '%1', 0)").arg(QLatin1String(c)));
    }
    for (int c = 1; c <= 4; ++c)
        esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatGiovaneVecchio) VALUES ('C%1', 'CAT %1', 'G')").arg(c));
    for (int c = 1; c <= 20; ++c)
        esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (%1, 'SOCIETA %1')").arg(c));
    QSqlDatabase db = ConnessioneCondivisa();
    // Makes the season tables Atleta_GAF_26, Iscrizioni_GAF_26 and Punteggi_GAF_26, which the
    // inserts below fill.
    for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
        CreaCopiaTabella(db, QString::fromLatin1(m), QStringLiteral("GAF_26"));
    // One transaction around the 400 athletes and the 15 competitions, so that each statement does
    // not commit on its own.
    esegui(QStringLiteral("BEGIN"));
    // For example, a = 5 gives code T0005, category C2, club 6 and AtlData 39005. Categories
    // repeat every 4 athletes and clubs every 20.
    for (int a = 0; a < kAtleti; ++a)
        esegui(QStringLiteral("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta, AtlData)"
                              " VALUES ('T%1', 'ATLETA %1', 'C%2', %3, %4)")
                   .arg(a, 4, 10, QLatin1Char('0')).arg(1 + a % 4).arg(1 + a % 20).arg(39000 + a));
    for (int g = 1; g <= kGare; ++g) {
        esegui(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo) VALUES (%1, 2026, 'GAF', %1)").arg(g));
        // Registers every athlete in competition g: 400 rows each, 6,000 in all.
        esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 SELECT %1, AtlCodice, '' FROM Atleta_GAF_26 ORDER BY AtlCodice").arg(g));
    }
    esegui(QStringLiteral("COMMIT"));
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgressivo = 1;
    Proc().GaraAttiva.ProNumGare = 4;
    Proc().GaraAttiva.BasProgramma = QStringLiteral("GAF");
    CaricaParametriProgramma(QStringLiteral("GAF"));
    // Every competition's rows stored, the first one active.
    for (int g = kGare; g >= 1; --g) {
        // Counting down ends at g = 1, so the last work table rebuilt is competition 1's and
        // BasCodice stays 1.
        Proc().GaraAttiva.BasCodice = g;
        // A failed rebuild or copy ends the process, just as a failed fixture statement does.
        if (!RicostruisciTabellaPunteggi() || !CopiaPunteggi())
            std::exit(1);
    }
    return s;
}

} // namespace brelta::bench
