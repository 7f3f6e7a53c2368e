/*
 * Tests the INI-backed registry store and its run record. The fixture points the store at a file
 * in a throwaway folder before each test and clears it after. Values written under a root, key and
 * name are read back through any spelling of the key. The file's exact text is then compared, and
 * writes that would break its section-and-line layout are checked to be refused. A run record is
 * checked to be replaced whole at the next write, and its version and time texts are checked on
 * their own.
 */
#include "foundations/Globali.h"
#include "foundations/Registro.h"
#include "support/Ambiente.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

class Registro : public ::testing::Test {
protected:
    void SetUp() override { impostaFileRegistro(amb.percorso("config/Brelta/registry.ini")); }
    void TearDown() override { impostaFileRegistro(QString()); }

    // Seeds the out value with "prima" so the text shows what a failed read left behind:
    // "<manca:>" proves that a miss also empties the value, where an untouched one would give
    // "<manca:prima>".
    QString leggi(RadiceRegistro r, const QString& chiave, const QString& nome)
    {
        QString v = QStringLiteral("prima");
        return LeggiRegistro(r, chiave, nome, v) ? v : QStringLiteral("<manca:%1>").arg(v);
    }

    AmbienteProva amb{false};
};

} // namespace

TEST_F(Registro, ValuesRoundTripUnderTheirKey)
{
    using R = RadiceRegistro;
    EXPECT_EQ(leggi(R::ImpostazioniProgrammi, "Paltor\\Setting", "ExePath"), "<manca:>");  // no store yet
    // Three roots are used here. The next two writes add a new section under the same key with
    // another root, and rewrite the first value through a differently spelled key.
    ASSERT_TRUE(ScriviRegistro(R::ImpostazioniProgrammi, "Paltor\\Setting", "ExePath", "/opt/gare/bin"));
    ASSERT_TRUE(ScriviRegistro(R::Macchina, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", "/usr/bin/hardinfo"));
    ASSERT_TRUE(ScriviRegistro(R::UtenteCorrente, "Software\\App Paths\\zip", "", "/usr/bin/zip"));
    ASSERT_TRUE(ScriviRegistro(R::Macchina, "Paltor\\Setting", "ExePath", "altra radice"));
    ASSERT_TRUE(ScriviRegistro(R::ImpostazioniProgrammi, "paltor/setting/", "exepath", "/nuova | con barra"));

    struct Caso {
        R radice;
        const char* chiave;
        const char* nome;
        QString atteso;
    } casi[] = {
        {R::ImpostazioniProgrammi, "PALTOR\\SETTING", "EXEPATH", "/nuova | con barra"},  // replaced, read raw
        {R::ImpostazioniProgrammi, "\\Paltor\\\\Setting", "ExePath", "/nuova | con barra"},
        {R::Macchina, "SOFTWARE/Microsoft/Shared Tools/MSINFO", "PATH", "/usr/bin/hardinfo"},
        {R::UtenteCorrente, "Software\\App Paths\\zip", "", "/usr/bin/zip"},  // the unnamed value
        {R::Macchina, "Paltor\\Setting", "ExePath", "altra radice"},          // roots are apart
        {R::UtenteCorrente, "Paltor\\Setting", "ExePath", "<manca:>"},
        {R::ImpostazioniProgrammi, "Paltor\\Setting", "ExeRun", "<manca:>"},
        {R::ImpostazioniProgrammi, "Altro\\Setting", "ExePath", "<manca:>"},
        {R::ImpostazioniProgrammi, "", "ExePath", "<manca:>"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(leggi(c.radice, c.chiave, c.nome), c.atteso) << c.chiave << " " << c.nome;

    // Sections keep the key spelling of their first write, even after the rewrite through
    // "paltor/setting/". Lines end in CRLF. The programs root has no prefix, the other roots take
    // their full hive name, and the unnamed value is stored as "@".
    EXPECT_EQ(amb.leggiFile("config/Brelta/registry.ini"),
              "[Paltor\\Setting]\r\nExePath=/nuova | con barra\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\nPATH=/usr/bin/hardinfo\r\n"
              "[HKEY_CURRENT_USER\\Software\\App Paths\\zip]\r\n@=/usr/bin/zip\r\n"
              "[HKEY_LOCAL_MACHINE\\Paltor\\Setting]\r\nExePath=altra radice\r\n");

    // Keys that cannot be sections and values that would add lines are refused.
    EXPECT_FALSE(ScriviRegistro(R::ImpostazioniProgrammi, "HKEY_LOCAL_MACHINE\\x", "v", "1"));
    // A "]" would end the section header early, and a key of only separators leaves no section
    // name.
    EXPECT_FALSE(ScriviRegistro(R::ImpostazioniProgrammi, "a]b", "v", "1"));
    EXPECT_FALSE(ScriviRegistro(R::ImpostazioniProgrammi, "\\", "v", "1"));
    EXPECT_FALSE(ScriviRegistro(R::ImpostazioniProgrammi, "Paltor\\Setting", "ExePath", "a\nb"));
    // The refused newline write left the earlier value in place.
    EXPECT_EQ(leggi(R::ImpostazioniProgrammi, "Paltor\\Setting", "ExePath"), "/nuova | con barra");
}

TEST_F(Registro, RunRecordIsWrittenInOneGoAndReplacedAtTheNextEnd)
{
    // An unrelated section written first must survive both records and stay ahead of them.
    ASSERT_TRUE(ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, "MarvoSWAgg\\Setting", "ExePath", "/altro"));
    ASSERT_TRUE(ScriviRecordEsecuzione("/opt/gare/bin", "17.4.0.3", QDateTime(QDate(2017, 4, 3), QTime(9, 5, 7))));
    // The second record for the default program replaces the first one's three values in place. A
    // record for another program name gets its own section, appended after the existing ones.
    ASSERT_TRUE(ScriviRecordEsecuzione("/opt/gare/bin", "17.5.0.12", QDateTime(QDate(2017, 5, 12), QTime(18, 0, 0))));
    ASSERT_TRUE(ScriviRecordEsecuzione("/x", "1.2", QDateTime(QDate(2020, 1, 1), QTime(0, 0, 0)), "Altro"));

    const QString store = amb.percorso("config/Brelta/registry.ini");
    EXPECT_EQ(amb.leggiFile("config/Brelta/registry.ini"),
              "[MarvoSWAgg\\Setting]\r\nExePath=/altro\r\n"
              "[Paltor\\Setting]\r\nExePath=/opt/gare/bin\r\nExeRun=12/05/2017 18:00:00\r\nExeVersion=17.5.12\r\n"
              "[Altro\\Setting]\r\nExePath=/x\r\nExeRun=01/01/2020 00:00:00\r\nExeVersion=1.2.0\r\n");
    // After masking, only owner read and write may remain set.
    EXPECT_EQ(QFile::permissions(store) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The stored version is the short form produced by VersioneRecord, not the text that was
    // passed in.
    EXPECT_EQ(leggi(RadiceRegistro::ImpostazioniProgrammi, "Paltor\\Setting", "ExeVersion"), "17.5.12");
}

TEST(RegistroTesti, VersionAndTimeStampTexts)
{
    // The result keeps the first, second and last parts. Missing parts become 0, and a part that
    // is not a number becomes 0: "x.1.2.3" gives 0.1.3.
    const std::pair<const char*, const char*> versioni[] = {
        {"17.4.0.3", "17.4.3"}, {"1.0.0", "1.0.0"}, {"2.5", "2.5.0"}, {"", "0.0.0"}, {"x.1.2.3", "0.1.3"},
    };
    for (const auto& [v, atteso] : versioni)
        EXPECT_EQ(VersioneRecord(v), atteso) << v;
    EXPECT_EQ(DataOraRecord(QDateTime(QDate(2017, 4, 3), QTime(9, 5, 7))), "03/04/2017 09:05:07");
    // An invalid date/time gives empty text rather than a formatted placeholder.
    EXPECT_EQ(DataOraRecord(QDateTime()), "");
}
