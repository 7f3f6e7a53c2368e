// An older database, whose season ranking ends at ClrTotale, brought up by the real structure
// updater: the programme, season and specialty codes are appended to both tables, and the rows
// already stored stay.
#include "GaraClassifiche.h"
#include "shell/StrutturaDatabase.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(Struttura, TheUpdaterAppendsTheSeasonRankingColumns)
{
    AmbienteProva amb(false);
    const auto [modello, dati] = CopieModelloPerAggiornatore(amb);
    // The tables as an older model made them.
    QString vecchie;
    for (const char* t : {"ClassificaReg", "ClassificaRegCl"})
        vecchie += QStringLiteral("DROP TABLE %1; CREATE TABLE %1 (ClrCatCod TEXT, ClrTessera TEXT, ClrTotale REAL);"
                                  " INSERT INTO %1 VALUES ('C1', 'T1', 9.5);")
                       .arg(QString::fromLatin1(t));
    ASSERT_TRUE(Sqlite3(dati, vecchie).isEmpty());

    QProcess p;
    p.start(BRELTA_AGGIODB, ArgomentiPerAggiornatore(modello, dati));
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), AggioDBRiuscito) << p.readAllStandardError().toStdString();

    for (const char* t : {"ClassificaReg", "ClassificaRegCl"}) {
        const QString schema = Sqlite3(dati, QStringLiteral(".schema ") + QString::fromLatin1(t)).join(' ');
        for (const char* c : {"ClrProgramma", "ClrAnno", "ClrSpeCod1", "ClrSpeCod9"})
            EXPECT_TRUE(schema.contains(QString::fromLatin1(c))) << t << ": " << schema.toStdString();
        EXPECT_EQ(Sqlite3(dati, QStringLiteral("SELECT ClrTessera, ClrTotale, ClrProgramma FROM ") + QString::fromLatin1(t)),
                  QStringList{"T1|9.5|"});
    }
}
