/*
 * Checks how a sound is played. When a player program is set, its command line is split into the
 * program and its arguments, and the file is added as the last argument. With no player set, or
 * when the player fails to start, a beep is given instead. A missing file or an empty path gives
 * neither. A recording launcher and a counting beep callback stand in for the real ones, and both
 * are reset around each test.
 */
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Suoni.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;

namespace {

class Suoni : public ::testing::Test {
protected:
    AmbienteProva amb;
    AvviatoreFinto avviatoreFinto;
    int beep = 0;

    void SetUp() override
    {
        // The launcher hands back this pid for every start, and 0 is taken as a failed start. The
        // second test relies on that to get its beep after a player is set.
        avviatoreFinto.pid = 0;  // the player cannot be started unless a test says so
        impostaSegnaleAcustico([this] { ++beep; });
        // The file has to exist on disk, because a missing file plays nothing and does not beep
        // either.
        amb.scriviFile("bin/RUZEDO.WAV", "RIFF");
    }
    void TearDown() override
    {
        FermaSuono();
        impostaSegnaleAcustico({});
    }
};

} // namespace

TEST_F(Suoni, PlayerGetsTheFileAsItsLastArgument)
{
    Proc().ProgrammaSuoni = "aplay -q";
    avviatoreFinto.pid = 999999999;   // not a running process: the wait ends at once
    RiproduciSuono(amb.percorso("bin/RUZEDO.WAV"), true, false);
    ASSERT_EQ(avviatoreFinto.avvii.size(), 1);
    EXPECT_EQ(avviatoreFinto.avvii[0].programma, "aplay");
    EXPECT_EQ(avviatoreFinto.avvii[0].argomenti, QStringList({"-q", amb.percorso("bin/RUZEDO.WAV")}));
    EXPECT_EQ(beep, 0);
}

TEST_F(Suoni, BeepWithoutAPlayerAndSilenceForAMissingFile)
{
    Proc().ProgrammaSuoni = "";
    RiproduciSuono(amb.percorso("bin/RUZEDO.WAV"), false, false);
    EXPECT_EQ(beep, 1);

    Proc().ProgrammaSuoni = "aplay";
    RiproduciSuono(amb.percorso("bin/RUZEDO.WAV"), false, false);   // the player does not start
    EXPECT_EQ(beep, 2);

    RiproduciSuono(amb.percorso("bin/MANCA.WAV"), false, false);
    RiproduciSuono("", false, false);
    EXPECT_EQ(beep, 2);
    // Only the second call reached the launcher. The empty player never tried to start, and the
    // missing file and the empty path stopped before any start.
    EXPECT_EQ(avviatoreFinto.avvii.size(), 1);
}
