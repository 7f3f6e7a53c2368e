// A database made before the team standings had nine slots and before a team penalty had a
// unique key, brought up by the real structure updater: slots 8 and 9 are appended to
// wPuntiTeam, the key index reaches the template and its programme-and-season copy, and the
// rows already stored stay.
#include "support/Ambiente.h"
#include "support/LetturaSeparata.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace brelta::test;

TEST(StrutturaTeam, TheUpdaterAppendsTheLastSlotsAndThePenaltyKey)
{
    AmbienteProva amb(false);
    const auto [modello, dati] = CopieModelloPerAggiornatore(amb);
    // The tables as the older model made them, with a row each, and a season's copy.
    QString sette;
    for (int i = 1; i <= 7; ++i)
        sette += QStringLiteral(", WptSpeCod%1 TEXT COLLATE NOCASE, WptPunti%1 REAL, WptClose%1 INTEGER").arg(i);
    const QString vecchie =
        QStringLiteral("DROP INDEX wPuntiTeam_Categoria; DROP TABLE wPuntiTeam;"
                       " CREATE TABLE wPuntiTeam (WptGara INTEGER, WptSocieta TEXT COLLATE NOCASE, WptCatCod TEXT"
                       " COLLATE NOCASE, WptTeam TEXT COLLATE NOCASE CHECK (length(WptTeam) <= 1)")
        + sette
        + QStringLiteral("); INSERT INTO wPuntiTeam (WptGara, WptSocieta, WptCatCod, WptTeam, WptSpeCod7, WptPunti7)"
                         " VALUES (1, 'VIRTUS', 'A1', 'A', 'VOL', 27.5);"
                         " DROP INDEX Penalita_Chiave;"
                         " CREATE TABLE Penalita_GAF_26 (HpnGara INTEGER, HpnSocieta TEXT COLLATE NOCASE, HpnCatCod TEXT"
                         " COLLATE NOCASE, HpnSpeCod TEXT COLLATE NOCASE, HpnTeam TEXT COLLATE NOCASE, HpnPenalita REAL);"
                         " INSERT INTO Penalita_GAF_26 VALUES (1, 'VIRTUS', 'A1', 'VOL', 'A', 0.5);");
    ASSERT_TRUE(Sqlite3(dati, vecchie).isEmpty());

    QProcess p;
    p.start(BRELTA_AGGIODB, {modello, dati, QStringLiteral("S")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const QString squadre = Sqlite3(dati, QStringLiteral(".schema wPuntiTeam")).join(' ');
    EXPECT_TRUE(squadre.contains(QStringLiteral("WptClose7 INTEGER, WptSpeCod8"))) << squadre.toStdString();
    for (const char* c : {"WptPunti8", "WptClose8", "WptSpeCod9", "WptPunti9", "WptClose9", "wPuntiTeam_Categoria"})
        EXPECT_TRUE(squadre.contains(QString::fromLatin1(c))) << c << ": " << squadre.toStdString();
    EXPECT_EQ(Sqlite3(dati, QStringLiteral("SELECT WptSocieta, WptSpeCod7, WptPunti7, WptPunti9 FROM wPuntiTeam")),
              QStringList{"VIRTUS|VOL|27.5|"});
    for (const char* t : {"Penalita_", "Penalita_GAF_26"}) {
        const QString schema = Sqlite3(dati, QStringLiteral(".schema ") + QString::fromLatin1(t)).join(' ');
        EXPECT_TRUE(schema.contains(QStringLiteral("CREATE UNIQUE INDEX")) && schema.contains(QStringLiteral("HpnTeam)")))
            << t << ": " << schema.toStdString();
    }
    EXPECT_EQ(Sqlite3(dati, QStringLiteral("SELECT HpnSocieta, HpnPenalita FROM Penalita_GAF_26")), QStringList{"VIRTUS|0.5"});
    // The copy now refuses a second row of the same key.
    EXPECT_FALSE(Sqlite3(dati, QStringLiteral("INSERT INTO Penalita_GAF_26 VALUES (1, 'virtus', 'A1', 'VOL', 'A', 1)")).isEmpty());
}
