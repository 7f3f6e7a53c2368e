// The maker's information program, run as the about box runs it.
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

// With location 2 chosen in BASE/POSIZ, the PATH2 keys give the folders. Dati Base and Temporanei
// are subfolders of FILE's folder, while Salvataggi is taken from SAVE as written.
TEST(InfoMarvo, ShowsNameVersionLicenceAndTheFoldersOfTheActiveLocation)
{
    AmbienteProva amb(false);
    ScriviIni(Proc().FileIni, "BASE", "POSIZ", "2");
    ScriviIni(Proc().FileIni, "PATH2", "FILE", amb.percorso("gare"));
    ScriviIni(Proc().FileIni, "PATH2", "SAVE", amb.percorso("altrove"));
    // Only the licence file's first line is expected in the program's output.
    amb.scriviFile("bin/LICENZA.txt", "Licenza di prova per la squadra\nseconda riga\n");

    QProcess p;
    p.start(QStringLiteral(BRELTA_INFOMARVO), {"--cartella-programma", amb.programma(), "--testo"});
    // The test stops if the program has not ended within 30 seconds.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QStringList righe = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList attese = {
        "Programma: Paltor - Gestione GARE di Ginnastica",
        "Versione: " BRELTA_VERSION,
        "Licenza: Licenza di prova per la squadra",
        "Cartella del programma: " + amb.programma(),
        "File dei parametri: " + Proc().FileIni,
        "Cartella base: " + amb.percorso("gare"),
        "Dati Base: " + amb.percorso("gare/Dati"),
        "Salvataggi: " + amb.percorso("altrove"),
        "Temporanei: " + amb.percorso("gare/Temp"),
    };
    // Each expected line is checked by membership, so the order of the lines and any extra lines
    // do not matter.
    for (const QString& a : attese)
        EXPECT_TRUE(righe.contains(a)) << a.toStdString() << "\n" << righe.join("\n").toStdString();
    // The build-date line must appear exactly once, with two-digit day and month and a four-digit
    // year.
    EXPECT_TRUE(righe.filter(QRegularExpression("^Data di compilazione: \\d\\d/\\d\\d/\\d{4}$")).size() == 1);
}
