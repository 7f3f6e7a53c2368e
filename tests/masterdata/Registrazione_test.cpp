// The master-data forms reach the main window's menu through the form registry.
#include "masterdata/Registrazione.h"
#include "shell/ServiziSottosistemi.h"

#include <gtest/gtest.h>

using namespace brelta;

TEST(RegistrazioneAnagrafiche, MenuFormsAreRegistered)
{
    AzzeraRegistroForm();
    RegistraAnagrafiche();
    for (const char* nome : {NomiForm::GtbSpecial, NomiForm::GtbSocieta, NomiForm::GtbGiudici, NomiForm::GtbProgram,
                             NomiForm::GtbCateg, NomiForm::BlocchiAtl})
        EXPECT_TRUE(FormRegistrata(QString::fromLatin1(nome))) << nome;
    AzzeraRegistroForm();
}
