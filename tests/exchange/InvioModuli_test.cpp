// The dispatch table's key: one row a competition and club, in the template, its copies and
// the copies the structure update brings up to date.
#include "exchange/InvioModuli.h"
#include "exchange/ProvaModuli.h"
#include "foundations/Database.h"
#include "shell/StrutturaDatabase.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(InvioModuliChiave, OneRowACompetitionAndClubAlsoInCopiesUpdatedByTheStructureUpdate)
{
    ProvaModuli p;
    InvioModuli invio;
    ASSERT_TRUE(invio.apri());
    ASSERT_TRUE(invio.InserisciSocietaMancanti());
    ASSERT_TRUE(invio.InserisciSocietaMancanti());
    EXPECT_EQ(p.db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_26").toInt(), 4);
    EXPECT_THROW(p.db.esegui("INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta) VALUES (12, 1)"), std::runtime_error);

    // A copy made before the key existed gets it from the structure update.
    p.db.esegui("DROP INDEX xModuliGara_GAF_25_GaraSocieta");
    ChiudiDatabase();
    const auto esito = AggiornaStrutturaDatabase(QStringLiteral(BRELTA_MODEL_DB), p.amb.dati() + "/FexBase.mdb", true);
    ASSERT_TRUE(esito.riuscito) << esito.errore.toStdString();
    EXPECT_EQ(LetturaSeparata(p.amb)
                  .valore("SELECT sql FROM sqlite_master WHERE name = 'xModuliGara_GAF_25_GaraSocieta'")
                  .toString(),
              "CREATE UNIQUE INDEX \"xModuliGara_GAF_25_GaraSocieta\" ON \"xModuliGara_GAF_25\" (ModGara, ModSocieta)");
}
