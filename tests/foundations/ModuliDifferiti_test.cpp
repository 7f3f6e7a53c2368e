/*
 * InterfacciaModulo loads a shared module by name once and returns the same interface on later
 * calls. It clears the error text on success and names the missing .so file on failure. A
 * substitute name set with impostaSostitutoModulo is loaded in its place until an empty name
 * removes it.
 */
#include "foundations/ModuliDifferiti.h"
#include "moduli/ModuloProva.h"

#include <gtest/gtest.h>

using namespace brelta;

TEST(ModuliDifferiti, AModuleIsLoadedOnceAndAMissingOneIsNamedInTheError)
{
    QString errore = QStringLiteral("vecchio");
    const ModuloProva* m = InterfacciaModulo<ModuloProva>("brelta_modulo_prova", &errore);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_EQ(m->risposta(), 42);
    EXPECT_EQ(InterfacciaModulo<ModuloProva>("brelta_modulo_prova"), m);

    // The failure and its message repeat on a second call.
    for (int volta = 0; volta < 2; ++volta) {
        EXPECT_EQ(InterfacciaModulo("brelta_inesistente", &errore), nullptr);
        EXPECT_EQ(errore, "Modulo brelta_inesistente.so non disponibile: file non trovato");
    }
}

TEST(ModuliDifferiti, ASubstituteIsLoadedInsteadUntilTheModuleIsGivenBack)
{
    const ModuloProva* m = InterfacciaModulo<ModuloProva>("brelta_modulo_prova");
    ASSERT_NE(m, nullptr);
    QString errore;
    impostaSostitutoModulo("brelta_modulo_prova", "brelta_prova_assente");
    EXPECT_EQ(InterfacciaModulo("brelta_modulo_prova", &errore), nullptr);
    EXPECT_EQ(errore, "Modulo brelta_prova_assente.so non disponibile: file non trovato");
    impostaSostitutoModulo("brelta_modulo_prova", QByteArray());
    EXPECT_EQ(InterfacciaModulo<ModuloProva>("brelta_modulo_prova", &errore), m);
    EXPECT_TRUE(errore.isEmpty());
}
