// The column layouts without the screen: the built-in layout in an empty table, the panel's
// texts taken as numbers, a name with quotes stored and read back, the current name.
#include "exchange/ParametriModulo.h"
#include "foundations/Impostazioni.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/StampaValori.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

TEST(ParametriModulo, TextsNamesAndTheCurrentLayout)
{
    AmbienteProva amb;
    DatabaseProva db{amb};
    ParametriModulo p;
    EXPECT_EQ(p.ElencaParametriModulo(), QStringList{"INDIVIDUALE"});
    EXPECT_EQ(p.ElencaParametriModulo(), QStringList{"INDIVIDUALE"});

    // Blank, letters and what a 16-bit number cannot hold read as 0; a blank sheet is one blank.
    const ParametroImportazione t = ParametriModulo::DaTesti(" Q ", {"", "x", " 7 ", "70000", "-3"}, "  ");
    EXPECT_EQ(t.IxCodice, "Q");
    EXPECT_EQ((QList<int>{t.IxPrimaRiga, t.IxColErr, t.IxSquadra, t.IxTessera, t.IxSocieta, t.IxNome}),
              (QList<int>{0, 0, 7, 0, -3, 0}));
    EXPECT_EQ(t.IxFoglio, " ");

    // Quotes in a name and a sheet are values like any other.
    ParametroImportazione q = ParametriModulo::DaTesti("TIPO \"A\" D'X", {"4", "8"}, "FOGLIO 'B'");
    EXPECT_EQ(p.memorizza(q), ParametriModulo::Esito::Memorizzato);
    const auto letto = p.leggi("tipo \"a\" d'x");
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->IxCodice, "TIPO \"A\" D'X");
    EXPECT_EQ(letto->IxColErr, 8);
    EXPECT_EQ(letto->IxFoglio, "FOGLIO 'B'");
    EXPECT_FALSE(p.leggi("NESSUNO"));
    EXPECT_EQ(p.ElencaParametriModulo(), (QStringList{"INDIVIDUALE", "TIPO \"A\" D'X"}));

    // The current name: the setting trimmed, the built-in one when blank; the programme's own.
    EXPECT_EQ(ParametriModulo::NomeCorrente(), "INDIVIDUALE");
    ScriviImpostazione(Impostazioni::IscrizioniParametro, "   ");
    EXPECT_EQ(ParametriModulo::NomeCorrente(), "INDIVIDUALE");
    ParametriModulo::ImpostaNomeCorrente("TIPO A");
    EXPECT_EQ(ParametriModulo::NomeCorrente(), "TIPO A");
    EXPECT_EQ(ParametriModulo::ParametroDelProgramma({"INDIVIDUALE", "SQUADRE GAF", "GAF 2"}, "gaf"), "SQUADRE GAF");
    EXPECT_EQ(ParametriModulo::ParametroDelProgramma({"INDIVIDUALE"}, "GAF"), "");
    EXPECT_EQ(ParametriModulo::ParametroDelProgramma({"INDIVIDUALE"}, " "), "");
}

} // namespace
