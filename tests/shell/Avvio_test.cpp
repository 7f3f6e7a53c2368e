/*
 * Tests startup through AvviaFondamenta in a throwaway AmbienteProva. On a first start the
 * settings file is written and the database opens. A missing or invalid database is reported, and
 * no file is created or overwritten. Broken lines in the settings file don't hide the valid keys.
 * Each test ends with ChiudiDatabase, so the next one starts with no database open.
 */
#include "shell/Avvio.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {
// Program name, then --cartella-programma pointing at the environment's program folder, so
// settings and data are looked up inside the test environment.
QStringList argomenti(const AmbienteProva& amb) { return {"Paltor", "--cartella-programma", amb.programma()}; }
} // namespace

TEST(Avvio, FirstStartCreatesTheSettingsFileAndOpensTheDatabase)
{
    AmbienteProva amb;
    // Default values, so nothing an earlier test left in Proc() affects what a first start sees.
    Proc() = ValoriProcesso{};
    AvviaFondamenta(argomenti(amb));
    EXPECT_EQ(Proc().FileIni, amb.programma() + "/Paltor.ini");
    EXPECT_TRUE(amb.leggiFile("bin/Paltor.ini").startsWith("[LOCALE]\r\nDRIVE=\r\nPATH=" + amb.programma().toUtf8() + "\r\n"));
    EXPECT_TRUE(Proc().DatabaseAperto);
    EXPECT_EQ(Proc().PercorsoDatabase, amb.dati() + "/FexBase.mdb");
    EXPECT_EQ(Proc().PercorsoDatabaseModello, amb.base() + "/Dati0/FexBase0.mdb");
    EXPECT_EQ(TitoloPrincipale(), "Paltor -   Gestione GARE di Ginnastica   (marvo)");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    ChiudiDatabase();
}

TEST(Avvio, ABadDatabaseIsReportedAndNothingIsCreatedOrLost)
{
    struct Caso {
        const char* nome;
        QByteArray contenuto;  // empty: no file at all
    };
    for (const Caso& c : {Caso{"missing", {}}, Caso{"not a database", "questo non e' un database\n"}}) {
        AmbienteProva amb(false);
        if (!c.contenuto.isEmpty())
            amb.scriviFile("Dati/FexBase.mdb", c.contenuto);
        AvviaFondamenta(argomenti(amb));
        EXPECT_FALSE(Proc().DatabaseAperto) << c.nome;
        ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty()) << c.nome;
        EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Error number: ")) << c.nome;
        // The file must neither appear nor change: a missing file stays missing, which leggiFile
        // reports as empty, and garbage stays byte-identical.
        EXPECT_EQ(QFile::exists(amb.dati() + "/FexBase.mdb"), !c.contenuto.isEmpty()) << c.nome;
        EXPECT_EQ(amb.leggiFile("Dati/FexBase.mdb"), c.contenuto) << c.nome;
        ChiudiDatabase();
    }
}

TEST(Avvio, BrokenLinesInTheSettingsFileLoseNoOtherKey)
{
    AmbienteProva amb;
    // An unclosed section header, a line without '=', a value followed by " | commento" and
    // control bytes surround the two valid keys.
    amb.scriviFile("bin/Paltor.ini",
                   "[BASE\r\nspazzatura senza uguale\r\n[BASE]\r\nOPERATORE=Gara Regionale | commento\r\n\x01\x02\r\n"
                   "[VARI]\r\nTIMEOUT=2\r\n");
    AvviaFondamenta(argomenti(amb));
    EXPECT_EQ(Proc().NomeOperatore, "Gara Regionale");
    EXPECT_EQ(Proc().TimeoutCancellazione, 2);
    // The broken line is kept in the file rather than rewritten away.
    EXPECT_TRUE(amb.leggiFile("bin/Paltor.ini").contains("spazzatura senza uguale"));
    ChiudiDatabase();
}
