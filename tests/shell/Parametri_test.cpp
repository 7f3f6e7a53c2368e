/*
 * Tests LeggiParametri, which loads the general settings into Proc() fields and returns the Varie
 * user-program menu. On a fresh settings file it first writes the text-editor item. Each test, and
 * each table row, gets its own AmbienteProva, so keys written for one case never reach another.
 */
#include "shell/Parametri.h"
#include "shell/Password.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {
void scrivi(const char* sezione, const QString& chiave, const QString& valore)
{
    ScriviIni(Proc().FileIni, QString::fromLatin1(sezione), chiave, valore);
}
} // namespace

// The menu has 11 items, at indexes 0 to 10, and only the first is shown. The defaults are a
// timeout of 3, print type "V", PDF off and no print password.
TEST(Parametri, FreshSettingsFileGetsTheEditorItemAlone)
{
    AmbienteProva amb(false);
    const MenuVarie menu = LeggiParametri();
    EXPECT_EQ(LeggiIni(Proc().FileIni, "APPLICATIVI", "NomeVarie1"), "Editor di testi");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "APPLICATIVI", "Varie1"), EditorPredefinito());
    EXPECT_TRUE(menu.visibile);
    EXPECT_TRUE(menu.voci[0].visibile);
    EXPECT_EQ(menu.voci[0].nome, "Editor di testi");
    for (int i = 1; i < 11; ++i)
        EXPECT_FALSE(menu.voci[i].visibile) << i;
    EXPECT_EQ(Proc().TimeoutCancellazione, 3);
    EXPECT_EQ(Proc().TipoStampa, "V");
    EXPECT_FALSE(Proc().PdfAbilitato);
    EXPECT_TRUE(Proc().PasswordStampa.isEmpty());
}

TEST(Parametri, ItemsNeedBothNameAndProgram)
{
    AmbienteProva amb(false);
    scrivi("APPLICATIVI", "NomeVarie2", "Calcolatrice");
    scrivi("APPLICATIVI", "Varie2", "/usr/bin/galculator");
    // The lower-case key is still read, but a caption without a program leaves the item hidden.
    scrivi("APPLICATIVI", "nomevarie3", "Solo nome");  // names are read in any case
    scrivi("APPLICATIVI", "Varie4", "/usr/bin/solo-programma");
    const MenuVarie menu = LeggiParametri();
    EXPECT_TRUE(menu.voci[1].visibile);
    EXPECT_EQ(menu.voci[1].nome, "Calcolatrice");
    EXPECT_FALSE(menu.voci[2].visibile);
    EXPECT_FALSE(menu.voci[3].visibile);
}

// An empty, zero or too large timeout keeps the default of 3. The printer name enables PDF in any
// case and with a suffix, while another name does not. The print type keeps only its first letter,
// in upper case. The print password verifies whether it is stored scrambled the old way or as
// clear text, with case kept, and the clear text is not held in Proc().
TEST(Parametri, GeneralSettingsTable)
{
    struct Caso {
        const char* sezione;
        const char* chiave;
        QString valore;
        std::function<bool()> verifica;
    };
    const Caso casi[] = {
        {"VARI", "TIMEOUT", "", [] { return Proc().TimeoutCancellazione == 3; }},
        {"VARI", "TIMEOUT", "0", [] { return Proc().TimeoutCancellazione == 3; }},
        {"VARI", "TIMEOUT", "2", [] { return Proc().TimeoutCancellazione == 2; }},
        {"VARI", "TIMEOUT", "99999", [] { return Proc().TimeoutCancellazione == 3; }},  // does not fit: unchanged
        {"PRTPDF", "PRINTER", "PDFCreator", [] { return Proc().PdfAbilitato && Proc().StampantePdf == "PDFCreator"; }},
        {"PRTPDF", "PRINTER", "pdfcreator 2", [] { return Proc().PdfAbilitato; }},
        {"PRTPDF", "PRINTER", "PDF Writer", [] { return !Proc().PdfAbilitato; }},
        {"STAMPA", "TIPO", "v", [] { return Proc().TipoStampa == "V"; }},
        {"STAMPA", "TIPO", "DX", [] { return Proc().TipoStampa == "D"; }},
        {"PASSWD", "PRINT", CodificaPassword("segreta"), [] { return VerificaPasswordStampa("segreta") && !Proc().PasswordStampa.contains("segreta"); }},
        {"PASSWD", "PRINT", "Chiara1", [] { return VerificaPasswordStampa("Chiara1") && !VerificaPasswordStampa("chiara1"); }},
        {"PRTPDF", "LOGPDF", "1", [] { return Proc().LogPdf == 1; }},
    };
    for (const Caso& c : casi) {
        // Each row gets its own environment, so the rows cannot affect one another.
        AmbienteProva amb(false);
        scrivi(c.sezione, QString::fromLatin1(c.chiave), c.valore);
        LeggiParametri();
        EXPECT_TRUE(c.verifica()) << c.sezione << " " << c.chiave << "=" << c.valore.toStdString();
    }
}
