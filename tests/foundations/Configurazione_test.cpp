/*
 * Tests CaricaConfigurazione, which fills the process values from the ini file: base, data and
 * sub-folders from the active path section, operator name, print type and printer. It also tests
 * TerminaProgramma, which closes the database and writes a run record to the registry. Fatal cases
 * throw ProcessoTerminato after a message has gone through the test environment's dialogs. A
 * restore hook registered at load time clears the default-printer hook that one test installs.
 */
#include "foundations/Configurazione.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Registro.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/Ripristino.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::ProcessoTerminato;

namespace {

// The bool exists only so that the registration runs during static initialisation.
const bool ripristinoRegistrato = brelta::test::registraRipristino([] { impostaStampantePredefinita({}); });

void scrivi(const char* sezione, const char* chiave, const QString& valore)
{
    ScriviIni(Proc().FileIni, QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
}

// POSIZ in BASE holds the number text of the active environment; an empty value stands for plain
// [PATH].
QString posiz() { return LeggiIni(Proc().FileIni, QStringLiteral("BASE"), QStringLiteral("POSIZ")); }

} // namespace

TEST(Configurazione, NewInstallTakesTheParentOfTheProgramFolderAndCreatesTheSubFolders)
{
    AmbienteProva amb;
    CaricaConfigurazione();
    const ValoriProcesso& p = Proc();
    EXPECT_EQ(p.CartellaBase, amb.base());
    EXPECT_EQ(p.CartellaDati, amb.base() + "/Dati");
    EXPECT_EQ(p.CartellaDati0, amb.base() + "/Dati0");
    EXPECT_EQ(p.NomeOperatore, "marvo");
    EXPECT_EQ(p.SezionePercorsi, "PATH");
    EXPECT_EQ(p.TipoStampa, "V");
    for (const char* sotto : {"Save", "Moduli", "Images", "Temp", "Iscrizioni", "Skede", "ImpExp"})
        EXPECT_TRUE(QFileInfo(amb.percorso(QString::fromLatin1(sotto))).isDir()) << sotto;
    EXPECT_EQ(p.CartellaTemp, amb.base() + "/Temp");
    EXPECT_TRUE(posiz().isEmpty());  // nothing written for a new install
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST(Configurazione, MissingStoredEnvironmentFallsBackToTheFirstUsableOne)
{
    // In both cases the stored POSIZ names an environment with no usable folder. The loader moves
    // to the section whose folder holds Dati and writes that section's number back to POSIZ.
    struct Caso {
        const char* nome;
        QString posizIniziale;
        QString usabile;       // the number text of the environment whose folder exists
        QString attesoPosiz;
    };
    const Caso casi[] = {
        {"stored 2 gone, [PATH] usable", "2", "", ""},
        {"stored 3 blank, [PATH1] usable", "3", "1", "1"},
    };
    for (const Caso& c : casi) {
        AmbienteProva amb;
        const QString altra = amb.percorso("Altrove");
        QDir().mkpath(altra + "/Dati");
        scrivi("BASE", "POSIZ", c.posizIniziale);
        scrivi("PATH2", "FILE", amb.percorso("Sparita"));
        // The final separator is dropped: CartellaBase compares equal to the path without it.
        scrivi(qPrintable("PATH" + c.usabile), "FILE", altra + "/");  // with a final separator
        CaricaConfigurazione();
        EXPECT_EQ(Proc().CartellaBase, altra) << c.nome;
        EXPECT_EQ(Proc().CartellaDati, altra + "/Dati") << c.nome;
        EXPECT_EQ(Proc().NumeroAmbiente, c.attesoPosiz) << c.nome;
        EXPECT_EQ(posiz(), c.attesoPosiz) << c.nome;
        EXPECT_TRUE(QFileInfo(altra + "/Save").isDir()) << c.nome;
    }
}

TEST(Configurazione, SubFoldersAndPrinterSettingsComeFromTheActiveSection)
{
    AmbienteProva amb;
    // Section and key names match regardless of case. The temp folder keeps its final separator,
    // unlike the base folder above.
    scrivi("path", "temp", amb.percorso("MieiTemp") + "/");  // other case, final separator kept as written
    scrivi("STAMPA", "TIPO", "Diretta");
    scrivi("STAMPA", "STAMPANTE", "Ufficio");
    scrivi("BASE", "OPERATORE", "  Anna  ");
    CaricaConfigurazione();
    EXPECT_EQ(Proc().CartellaTemp, amb.percorso("MieiTemp") + "/");
    EXPECT_TRUE(QFileInfo(amb.percorso("MieiTemp")).isDir());
    // The print type is reduced to its upper-case first letter: "Diretta" gives "D" and "v" gives
    // "V". The operator name is trimmed.
    EXPECT_EQ(Proc().TipoStampa, "D");
    EXPECT_EQ(Proc().NomeStampante, "Ufficio");
    EXPECT_EQ(Proc().NomeOperatore, "Anna");
    EXPECT_EQ(TipoStampaDa("v"), "V");
    EXPECT_EQ(TipoStampaDa("P"), "P");
}

// The desktop's default printer comes through the seam the printers' module fills, and only
// when the settings name no printer and the caller wants it looked up.
TEST(Configurazione, DefaultPrinterIsAskedThroughItsSeamOnlyWhenNoneIsSet)
{
    AmbienteProva amb;
    CaricaConfigurazione();
    EXPECT_EQ(Proc().NomeStampante, "");  // nothing installed: no default printer

    int richieste = 0;
    impostaStampantePredefinita([&richieste] {
        ++richieste;
        return QStringLiteral("Laser Segreteria");
    });
    // With false the seam is never called. The default call asks it once, and an explicit
    // STAMPANTE setting stops further calls.
    CaricaConfigurazione(false);
    EXPECT_EQ(Proc().NomeStampante, "");
    EXPECT_EQ(richieste, 0);
    CaricaConfigurazione();
    EXPECT_EQ(Proc().NomeStampante, "Laser Segreteria");
    EXPECT_EQ(richieste, 1);
    scrivi("STAMPA", "STAMPANTE", "Ufficio");
    CaricaConfigurazione();
    EXPECT_EQ(Proc().NomeStampante, "Ufficio");
    EXPECT_EQ(richieste, 1);
}

TEST(Configurazione, MissingDataFolderStopsTheProgramWithItsMessage)
{
    // Whether the folder is missing or a file takes its place, loading stops with one Ok message,
    // and no ExeRun value reaches the registry.
    for (bool fileInPlaceOfFolder : {false, true}) {
        AmbienteProva amb(false);
        QDir(amb.dati()).removeRecursively();
        if (fileInPlaceOfFolder)
            amb.scriviFile("Dati", "not a folder");  // a file named "Dati" is no data folder
        EXPECT_THROW(CaricaConfigurazione(), ProcessoTerminato);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, "Cartella con i Dati inesistente");
        EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::Ok);
        QString v;
        EXPECT_FALSE(LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, "Paltor\\Setting", "ExeRun", v));
    }
}

TEST(Configurazione, UnreachableDataFolderShowsItsFileErrorBeforeTheEnd)
{
    AmbienteProva amb;
    const QString dati = amb.dati();
    // Only the search for the data folder fails, with ENOMEDIUM. Retry repeats the search, and
    // Cancel then leads to the missing-folder message, for three messages in all. The hook is
    // cleared straight after so that later loads are not affected.
    impostaGuastoFile([&](OperazioneFile op, const QString& p) {
        return (op == OperazioneFile::Ricerca && QDir::cleanPath(p) == QDir::cleanPath(dati)) ? ENOMEDIUM : 0;
    });
    amb.dialoghi.rispondi({Risposta::Riprova, Risposta::Annulla});
    EXPECT_THROW(CaricaConfigurazione(), ProcessoTerminato);
    impostaGuastoFile({});
    const QStringList testi = amb.dialoghi.testiMostrati();
    ASSERT_EQ(testi.size(), 3);
    EXPECT_TRUE(testi[0].startsWith("Il disco non è pronto   "));
    EXPECT_EQ(amb.dialoghi.messaggi[0].pulsanti, Pulsanti::RiprovaAnnulla);
    EXPECT_EQ(testi[1], testi[0]);  // Retry searched again
    EXPECT_EQ(testi[2], "Cartella con i Dati inesistente");
}

TEST(Configurazione, SaveFolderThatCannotBeCreatedIsReportedAndTheLayoutGoesOn)
{
    AmbienteProva amb;
    // Only one folder level is created, so the SAVE folder fails. The message gives its path and
    // an error code, and the rest of the layout, such as Temp, is still created.
    scrivi("PATH", "SAVE", amb.percorso("Manca/Save"));  // its parent is missing: one level only
    CaricaConfigurazione();
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE SAVE\n" + amb.percorso("Manca/Save") + "\n76-"));
    EXPECT_TRUE(QFileInfo(amb.percorso("Temp")).isDir());
}

TEST(Configurazione, ProgramEndClosesTheDatabaseAndWritesTheRunRecord)
{
    AmbienteProva amb;
    CaricaConfigurazione();
    ASSERT_TRUE(brelta::test::ApriDatabaseProva(amb));
    // The fixed time sets ExeRun, written day first, and ExeVersion is checked only for having
    // three dot-separated parts.
    amb.fissaAdesso(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 2)));
    EXPECT_THROW(TerminaProgramma(), ProcessoTerminato);
    EXPECT_FALSE(Proc().DatabaseAperto);
    QString v;
    ASSERT_TRUE(LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, "Paltor\\Setting", "ExePath", v));
    EXPECT_EQ(v, amb.programma());
    ASSERT_TRUE(LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, "Paltor\\Setting", "ExeRun", v));
    EXPECT_EQ(v, "07/03/2026 09:05:02");
    ASSERT_TRUE(LeggiRegistro(RadiceRegistro::ImpostazioniProgrammi, "Paltor\\Setting", "ExeVersion", v));
    EXPECT_EQ(v.count('.'), 2);
}
