/*
 * Tests the athlete and club card helpers. These build a card file name from a code, pick the file
 * type from the configured editor path, put a competition header on the clipboard, and create and
 * open the card in the editor. The fixture points the card folder inside the test environment and
 * fills in the active competition. It records dialogs through the environment and launches through
 * a fake launcher, so each test checks the questions asked, the files written, the launches made
 * and the working folder left behind.
 */
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Schede.h"
#include "foundations/Servizi.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;

namespace {

class Schede : public ::testing::Test {
protected:
    AmbienteProva amb;
    AvviatoreFinto avviatoreFinto;
    QString cartellaIniziale = QDir::currentPath();

    void SetUp() override
    {
        // The Skede folder is not created here; some tests check whether opening a card creates
        // it.
        Proc().CartellaSchede = amb.percorso("Skede");
        auto& g = Proc().GaraAttiva;
        g.BasCodice = 9;
        g.BasAnno = 2017;
        g.ProDescrizione = "Artistica F";
        g.BasProgressivo = 2;
        g.ProNumGare = 5;
        g.BasData1 = 42799;   // 05/03/2017
        g.SocDescrizione = "Ginnastica D'Arco";
    }
    void TearDown() override
    {
        // Clears any user-programs dialog hook a test set, and restores the start folder, because
        // opening a card switches the working folder to the program folder.
        impostaGestioneProgrammiUtente({});
        QDir::setCurrent(cartellaIniziale);
    }
    // The card editor is read from the Varie1 entry of the APPLICATIVI section.
    void impostaEditor(const QString& editor) { ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", editor); }
    QString appunti() const { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST(TipoEditor, ExtensionAndLabelFromTheEditorPath)
{
    struct Caso {
        const char* editor;
        const char* etichetta;
        const char* estensione;
    };
    // Matching ignores case: WINWORD.EXE and WordStuff both count as WORD. wordpad.exe keeps its
    // own label even though it also contains "word". Anything unmatched is plain text.
    const Caso casi[] = {
        {"C:/Office/excel.exe", "EXCEL", ".xls"},
        {"/opt/office/WINWORD.EXE", "WORD", ".doc"},
        {"wordpad.exe", "WORDPAD", ".doc"},
        {"notepad.exe", "TESTO", ".txt"},
        {"/home/u/WordStuff/gedit", "WORD", ".doc"},   // "WORD" anywhere in the path
        {"/usr/bin/mousepad", "TESTO", ".txt"},
    };
    for (const Caso& c : casi) {
        const TipoEditorSchede t = TipoEditor(c.editor);
        EXPECT_EQ(t.etichetta, c.etichetta) << c.editor;
        EXPECT_EQ(t.estensione, c.estensione) << c.editor;
    }
}

TEST(NomeFileScheda, OnlyLettersAndDigitsBecomeAFileName)
{
    EXPECT_EQ(NomeFileScheda("Atleta", "zz12", ".txt"), "SK_Atleta_zz12.txt");
    EXPECT_EQ(NomeFileScheda("Societa", "7", ".doc"), "SK_Societa_7.doc");
    // Any character other than a letter or digit, or an empty code, gives an empty name, so no
    // path can leave the card folder.
    for (const char* cattivo : {"", "../x", "a/b", "a b", "..", "x.txt", "a\\b", "c:"})
        EXPECT_EQ(NomeFileScheda("Atleta", cattivo, ".txt"), "") << cattivo;
}

TEST_F(Schede, ClipboardHeaderOfTheActiveCompetition)
{
    // The header is year-programme, then (progressive.number of competitions), two spaces and the
    // date from BasData1. Then comes a bare \n, the club name and CRLF. The athlete text appends
    // the apparatus, CRLF and one space.
    EXPECT_EQ(IntestazioneSchede(), "2017-Artistica F (2.5)  05/03/2017\nGinnastica D'Arco\r\n");
    EXPECT_EQ(TestoAppuntiSchedaAtleta("Trave"), "2017-Artistica F (2.5)  05/03/2017\nGinnastica D'Arco\r\nTrave\r\n ");

    // An empty card number opens nothing, but the header is on the clipboard all the same.
    impostaEditor("gedit");
    ApriSchedaAtleta("", "Allieve");
    EXPECT_EQ(appunti(), TestoAppuntiSchedaAtleta("Allieve"));
    EXPECT_TRUE(avviatoreFinto.avvii.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    ApriSchedaSocieta("");
    EXPECT_EQ(appunti(), IntestazioneSchede());
}

TEST_F(Schede, MissingCardIsCreatedOnYesAndOpenedInTheEditor)
{
    // The editor path is trimmed before launching, as the launch below shows "gedit".
    impostaEditor("  gedit  ");
    amb.dialoghi.rispondi({Risposta::Si});
    ApriSchedaAtleta("zz12", "");

    const QString scheda = amb.percorso("Skede/SK_Atleta_zz12.txt");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "SCHEDA TESTO INESISTENTE\nLA VUOI CREARE?");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "PALTOR - SCHEDA ATLETA");
    // A new card holds only a space and CRLF. It is created in the folder set in SetUp, which is
    // made on demand.
    EXPECT_EQ(amb.leggiFile("Skede/SK_Atleta_zz12.txt"), QByteArray(" \r\n"));
    ASSERT_EQ(avviatoreFinto.avvii.size(), 1);
    EXPECT_EQ(avviatoreFinto.avvii[0].programma, "gedit");
    EXPECT_EQ(avviatoreFinto.avvii[0].argomenti, QStringList{scheda});
    EXPECT_EQ(QDir::currentPath(), amb.programma());

    // The card now exists: opened without a question.
    ApriSchedaAtleta("zz12", "");
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(avviatoreFinto.avvii.size(), 2);
}

TEST_F(Schede, DecliningLeavesNoFileAndTheProgramFolderCurrent)
{
    // Neither EXCEL nor WORD appears, so the card would be a .txt.
    impostaEditor("/usr/bin/soffice --writer");
    amb.dialoghi.rispondi({Risposta::No});
    ApriSchedaSocieta("7");
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "SCHEDA TESTO INESISTENTE\nLA VUOI CREARE?");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "PALTOR - SCHEDA SOCIETA");
    EXPECT_FALSE(QFile::exists(amb.percorso("Skede/SK_Societa_7.txt")));
    // The folder is created before the question, so it exists even though the card was declined.
    EXPECT_TRUE(QDir(amb.percorso("Skede")).exists());
    EXPECT_TRUE(avviatoreFinto.avvii.isEmpty());
    EXPECT_EQ(QDir::currentPath(), amb.programma());
}

TEST_F(Schede, CardNumbersThatAreNotLettersAndDigitsAreRefused)
{
    impostaEditor("gedit");
    amb.scriviFile("segreto.txt", "x");
    for (const char* cattivo : {"../segreto", "../../etc/passwd", "a/b", "zz 12"}) {
        amb.dialoghi.messaggi.clear();
        ApriSchedaAtleta(cattivo, "");
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1) << cattivo;
        EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Codice non valido")) << cattivo;
    }
    EXPECT_TRUE(avviatoreFinto.avvii.isEmpty());
    // The code is checked before the card folder is made, so a refused code leaves no folder.
    EXPECT_FALSE(QDir(amb.percorso("Skede")).exists());
}

TEST_F(Schede, NoEditorAsksToSetOne)
{
    // No: nothing happens.
    amb.dialoghi.rispondi({Risposta::No});
    ApriSchedaAtleta("zz1", "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Programma di gestione Testi non impostato\nVuoi impostare il programma per le Schede");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "GESTIONE TESTI");

    // Yes, and the user-programs dialog leaves it empty.
    amb.dialoghi.rispondi({Risposta::Si});
    int mostrato = 0;
    impostaGestioneProgrammiUtente([&] { ++mostrato; });
    // After the hook returns with no editor set, a second, shorter message reports it and nothing
    // is launched.
    ApriSchedaAtleta("zz1", "");
    EXPECT_EQ(mostrato, 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Programma di gestione Testi non impostato");
    EXPECT_TRUE(avviatoreFinto.avvii.isEmpty());

    // Yes, and the dialog sets a spreadsheet editor.
    impostaGestioneProgrammiUtente([&] { impostaEditor("/opt/excel"); });
    // The first Yes agrees to set the editor, the second agrees to create the missing card, which
    // takes the spreadsheet extension.
    amb.dialoghi.rispondi({Risposta::Si, Risposta::Si});
    ApriSchedaAtleta("zz1", "");
    EXPECT_TRUE(QFile::exists(amb.percorso("Skede/SK_Atleta_zz1.xls")));
    ASSERT_EQ(avviatoreFinto.avvii.size(), 1);
    EXPECT_EQ(avviatoreFinto.avvii[0].programma, "/opt/excel");
}

TEST_F(Schede, EditorThatDoesNotStartIsReported)
{
    impostaEditor("/nessuna/parte/editor");
    amb.scriviFile("Skede/SK_Atleta_A1.txt", " \r\n");
    // A pid of 0 from the fake launcher counts as a failed start.
    avviatoreFinto.pid = 0;
    ApriSchedaAtleta("A1", "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "RunFile: Errore di esecuzione");
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Impossibile trovare il file. \r\rPercorso: '/nessuna/parte/editor'\r"));
    // The working folder is still switched to the program folder even when the launch fails.
    EXPECT_EQ(QDir::currentPath(), amb.programma());
}
