/*
 * Tests the file and folder helpers: path-text functions, existence checks, mapping of system
 * error codes to numbered file errors and their message boxes, numbered text files, folder
 * creation and change, copy, delete with retries, and the desktop search and folder picker. Each
 * fixture test works inside an AmbienteProva whose dialog stub records every message box and
 * answers from a queue filled by rispondi. Faults are injected through impostaGuastoFile, a hook
 * that gets each file operation and returns a system error code, with 0 meaning no fault. Tests
 * change the current folder, the hooks and the table of open file numbers, so TearDown puts all of
 * them back.
 */
#include "foundations/FileCartelle.h"
#include "foundations/Cp1252.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"
#include "support/DiscoPieno.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;

namespace {

// Fixture for the tests that touch the disk; a fresh environment is built for each test, and p()
// places names under its base folder.
class FileCartelle : public ::testing::Test {
protected:
    // Saved because ApriFileRefusesBadNamesWithoutTouchingTheDisk and the PosizionaCartella checks
    // change the process's current folder.
    void SetUp() override { cwd_ = QDir::currentPath(); }
    void TearDown() override
    {
        // The hooks are cleared first so that a test's injected faults or short timings cannot
        // reach the next test.
        impostaGuastoFile({});
        impostaTempiCancellazione({});
        // Frees every file number; without this, TextFilesAreWindows1252WithCrLf could not expect
        // LiberoNumeroFile to give 1.
        ChiudiTuttiIFile();
        QDir::setCurrent(cwd_);
    }
    AmbienteProva amb{false};
    // Maps a name relative to the environment's base folder to its full path; p("") is the base
    // folder itself.
    QString p(const QString& relativo) const { return amb.percorso(relativo); }

private:
    QString cwd_;
};

} // namespace

// Pure text helpers, with no disk access and no dialogs.
TEST(PercorsiTesto, HelpersFollowTheirRules)
{
    // With no separator in the text, TestoDopoUltimo gives an empty string rather than the whole
    // text.
    EXPECT_EQ(TestoDopoUltimo("senza", "/"), "");
    EXPECT_EQ(TestoDopoUltimo("archivio.tar.gz", "."), "gz");
    // The part after the last separator comes back trimmed of the spaces around it.
    EXPECT_EQ(TestoDopoUltimo("/a/b/ nome.txt ", "/"), "nome.txt");

    // With true the name is cut at its first dot, so "elenco.tar.gz" loses both ".tar" and ".gz".
    EXPECT_EQ(NomeFileDa("/a/b/elenco.tar.gz", "/", true), "elenco");
    EXPECT_EQ(NomeFileDa("/a/b/elenco.tar.gz", "/", false), "elenco.tar.gz");
    // Double quotes around the name are dropped.
    EXPECT_EQ(NomeFileDa("/a/\"Mio File.xls\"", "/", false), "Mio File.xls");
    // A bare name with no separator gives empty, unlike TestoDopoUltimo on a name with a
    // separator.
    EXPECT_EQ(NomeFileDa("elenco.txt", "/", false), "");

    // The folder keeps its trailing separator and the surrounding spaces are trimmed.
    EXPECT_EQ(CartellaDa(" /a/b/c.txt "), "/a/b/");
    // With no separator the input comes back unchanged, not empty.
    EXPECT_EQ(CartellaDa("c.txt"), "c.txt");

    // Each case holds the input, whether a separator is added or removed, the returned text, and
    // the text the caller's variable holds after the call.
    struct Caso { QString testo; bool aggiungi; QString atteso; QString variabile; };
    // The variable is trimmed in place, but the separator is only in the return value, as in "
    // /a/b " returning "/a/b/" while the variable becomes "/a/b". Removal takes off one separator
    // ("/a/b//" gives "/a/b/"), and "." and ".." never get one.
    const Caso casi[] = {
        {" /a/b ", true, "/a/b/", "/a/b"},
        {"/a/b/", true, "/a/b/", "/a/b/"},
        {".", true, ".", "."},
        {"..", true, "..", ".."},
        {"/a/b//", false, "/a/b/", "/a/b//"},
        {"/a/b", false, "/a/b", "/a/b"},
        {"   ", true, "", ""},
    };
    for (const Caso& c : casi) {
        QString v = c.testo;
        EXPECT_EQ(ImpostaSeparatoreFinale(v, c.aggiungi), c.atteso) << c.testo.toStdString();
        EXPECT_EQ(v, c.variabile) << c.testo.toStdString();
    }
    // The third argument chooses the separator, here a backslash.
    EXPECT_EQ(ImpostaSeparatoreFinale(QStringLiteral("C:\\Dati"), true, "\\"), "C:\\Dati\\");

    // Quotes are added only when the path holds a space, never doubled on an already quoted path,
    // and a blank text is left as it is.
    EXPECT_EQ(RacchiudiTraVirgolette("/a/b.txt"), "/a/b.txt");
    EXPECT_EQ(RacchiudiTraVirgolette("/a/mio file.txt"), "\"/a/mio file.txt\"");
    EXPECT_EQ(RacchiudiTraVirgolette("\"/a/mio file.txt\""), "\"/a/mio file.txt\"");
    EXPECT_EQ(RacchiudiTraVirgolette("   "), "   ");

    // Everything from the first NUL character on is dropped.
    EXPECT_EQ(TroncaANul(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(TroncaANul("abc"), "abc");
    EXPECT_EQ(CartellaSistemaDa("/usr/bin"), "/usr/bin/");
    EXPECT_EQ(CartellaSistemaDa("/usr/bin/"), "/usr/bin/");
    // A system folder text is cut at its NUL, trimmed of the spaces before it, and given a
    // trailing separator, so "/sys  \0xx" gives "/sys/".
    EXPECT_EQ(CartellaSistemaDa(QString("/sys  ") + QChar(0) + "xx"), "/sys/");
    EXPECT_EQ(CartellaSistemaDa(""), "");
    // In this environment the system folder is /usr/bin/.
    EXPECT_EQ(CartellaSistema(), "/usr/bin/");
}

// Checks EsisteFile against attribute masks: 0 finds plain files, 16 also accepts folders, and 2
// is needed for a name starting with a dot.
TEST_F(FileCartelle, EsisteFileMatchesByAttributesAndStripsQuotes)
{
    amb.scriviFile("d/file.txt", "x");
    amb.scriviFile("d/mio file.txt", "x");
    amb.scriviFile("d/.nascosto", "x");
    amb.scriviFile("d/a\"b", "x");
    QDir().mkpath(p("d/sotto"));
    QDir().mkpath(p(".cartella"));

    // Each case gives a path, an attribute mask and whether EsisteFile should report it.
    struct Caso { QString percorso; int attributi; bool atteso; };
    const Caso casi[] = {
        {p("d/file.txt"), 0, true},
        {p("d/file.txt"), 16, true},   // a file counts as an existing folder with 16
        {p("d/sotto"), 0, false},
        {p("d/sotto"), 16, true},
        {p("d/sotto/"), 16, true},
        {p("d/.nascosto"), 0, false},
        {p("d/.nascosto"), 16, false},
        {p("d/.nascosto"), 2, true},
        {p(".cartella"), 16, true},  // a folder with a dot name is still found as a folder
        {p("d/manca.txt"), 0, false},
        {p("manca/x.txt"), 16, false},
        {p("d/file.txt/x"), 0, false},
        {"", 0, false},
        {"   ", 16, false},
    };
    // Errors are asked to be shown, yet the check after the loop proves that none of these cases
    // opens a box.
    for (const Caso& c : casi)
        EXPECT_EQ(EsisteFile(c.percorso, c.attributi, true), c.atteso) << c.percorso.toStdString() << " " << c.attributi;
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // A quoted path is searched bare, and the caller's variable keeps it bare.
    QString quotato = "\"" + p("d/mio file.txt") + "\"";
    // The surrounding quotes are stripped before the search, and the stripped path is written back
    // into the caller's variable.
    EXPECT_TRUE(EsisteFile(quotato, 0, true));
    EXPECT_EQ(quotato, p("d/mio file.txt"));
    QString quotatoMancante = "\"" + p("d/manca file.txt") + "\"";
    // The quotes are stripped even when the file is missing.
    EXPECT_FALSE(EsisteFile(quotatoMancante, 0, false));
    EXPECT_EQ(quotatoMancante, p("d/manca file.txt"));
    // A double quote inside a name is a legal character here: searched as it stands.
    QString conVirgolette = p("d/a\"b");
    // Only quotes around the whole path are stripped; a quote inside the name is kept.
    EXPECT_TRUE(EsisteFile(conVirgolette, 0, true));
    EXPECT_EQ(conVirgolette, p("d/a\"b"));

    EXPECT_TRUE(EsisteCartella(p("d/sotto")));
    EXPECT_FALSE(EsisteCartella(p("d/file.txt")));
    // EsisteCartella is true only for a folder, so a file or a blank text gives false.
    EXPECT_FALSE(EsisteCartella("  "));
}

TEST_F(FileCartelle, EsisteFileShowsSearchErrorsAndRetries)
{
    const QString percorso = p("usb/dati.txt");
    amb.scriviFile("usb/dati.txt", "x");
    int ricerche = 0;
    // Only the first search fails, with ENOMEDIUM; later searches get 0 and go to the disk as
    // usual.
    impostaGuastoFile([&](OperazioneFile op, const QString&) {
        return op == OperazioneFile::Ricerca && ++ricerche == 1 ? ENOMEDIUM : 0;
    });

    // Without show errors: no, and nothing shown.
    EXPECT_FALSE(EsisteFile(percorso, 0, false));
    // With errors not shown, the failed search returns false without opening a box.
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // Retry searches again and finds the file.
    ricerche = 0;
    // The queued Riprova answers the box raised by the first failed search.
    amb.dialoghi.rispondi({Risposta::Riprova});
    EXPECT_TRUE(EsisteFile(percorso, 0, true));
    // Two searches: the failing one, then the retry that finds the file.
    EXPECT_EQ(ricerche, 2);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    const Messaggio& m = amb.dialoghi.ultimo();
    // The text names the folder of the path, while the title names the full path.
    EXPECT_EQ(m.testo, "Il disco non è pronto   " + p("usb"));
    EXPECT_EQ(m.titolo, "Errori su  " + percorso);
    EXPECT_EQ(m.pulsanti, Pulsanti::RiprovaAnnulla);
    EXPECT_EQ(m.icona, Icona::Esclamazione);

    // Cancel gives no.
    ricerche = 0;
    // Annulla ends the search after its single failure and gives false.
    amb.dialoghi.rispondi({Risposta::Annulla});
    EXPECT_FALSE(EsisteFile(percorso, 0, true));
    EXPECT_EQ(ricerche, 1);

    // A real failure of the system: a name longer than the system allows.
    impostaGuastoFile({});
    // With no injected fault, a 300-character name fails in the system itself; it is mapped to
    // number 52, whose box offers only OK.
    EXPECT_FALSE(EsisteFile(p(QString(300, 'x')), 0, true));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Il nome dell'archivio non è corretto.");
    EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::Ok);
}

// Checks the table behind MostraErroreFile: the text shown for each number, whether Retry is
// offered, and the return values.
TEST_F(FileCartelle, MostraErroreFileBoxesAndResults)
{
    const QString f = "/media/usb/elenco.txt";
    // Each case gives an error number, its expected text, and whether the box offers Retry and
    // Cancel.
    struct Caso { int numero; QString testo; bool riprova; };
    const Caso casi[] = {
        {52, "Il nome dell'archivio non è corretto.", false},
        {64, "Il nome dell'archivio non è corretto.", false},
        {54, "L'archivio non si può aprire per quel tipo di accesso.", false},
        {57, "Errore di I/O sul DEVICE del file   /media/usb", true},
        {61, "Non c'è più spazio sul disco   /media/usb", true},
        {62, "L'archivio ha un fine-file non standard,\no è stata fatta una lettura oltre la fine.", false},
        {68, "Questo device non e' utilizzabile   /media/usb", false},
        {71, "Il disco non è pronto   /media/usb", true},
        {75, "Errore di accesso al percorso/file", false},
        {76, "Questo percorso non esiste.", true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        amb.dialoghi.messaggi.clear();
        // For retry numbers two answers are queued, so the same error is shown twice: Riprova
        // gives ErroreFileRiprova, then Annulla gives ErroreFileRinuncia.
        if (c.riprova) {
            amb.dialoghi.rispondi({Risposta::Riprova, Risposta::Annulla});
            EXPECT_EQ(MostraErroreFile(c.numero, f), ErroreFileRiprova);
            EXPECT_EQ(MostraErroreFile(c.numero, f), ErroreFileRinuncia);
        } else {
            EXPECT_EQ(MostraErroreFile(c.numero, f), ErroreFileRinuncia);
        }
        ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty());
        const Messaggio& m = amb.dialoghi.ultimo();
        EXPECT_EQ(m.testo, c.testo);
        EXPECT_EQ(m.pulsanti, c.riprova ? Pulsanti::RiprovaAnnulla : Pulsanti::Ok);
        EXPECT_EQ(m.icona, Icona::Esclamazione);
        // Number 76 is titled with the folder alone; every other number uses "Errori su  " and the
        // file.
        EXPECT_EQ(m.titolo, c.numero == 76 ? QString("/media/usb") : "Errori su  " + f);
    }
    amb.dialoghi.messaggi.clear();
    // Number 55 returns ErroreFileGiaAperto, and 53 and 70 return ErroreFileFuoriTabella, all
    // three without a box.
    EXPECT_EQ(MostraErroreFile(55, f), ErroreFileGiaAperto);
    EXPECT_EQ(MostraErroreFile(53, f), ErroreFileFuoriTabella);
    EXPECT_EQ(MostraErroreFile(70, f), ErroreFileFuoriTabella);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(FileCartelle, NumeroErroreFileMapsSystemCodes)
{
    // Creates folder c, so the two ENOENT cases differ only in whether the folder exists.
    amb.scriviFile("c/x", "");
    // ENOENT is 53 when the folder exists and 76 when it does not, so the mapping looks at the
    // disk.
    EXPECT_EQ(NumeroErroreFile(ENOENT, p("c/manca.txt")), 53);
    EXPECT_EQ(NumeroErroreFile(ENOENT, p("manca/x.txt")), 76);
    // Pairs of system code and expected file error number, all checked against an existing file.
    const std::pair<int, int> casi[] = {
        {ENOTDIR, 76}, {EACCES, 75}, {EPERM, 75}, {EROFS, 75}, {EISDIR, 75}, {ENOSPC, 61},
        {EIO, 57}, {ENAMETOOLONG, 52}, {EINVAL, 52}, {ENXIO, 68}, {ENOMEDIUM, 71},
        {EBUSY, 70}, {EEXIST, 58}, {EMFILE, 67}, {EPROTO, 75},
    };
    for (const auto& [codice, numero] : casi)
        EXPECT_EQ(NumeroErroreFile(codice, p("c/x")), numero) << codice;
}

TEST_F(FileCartelle, ApriFileRefusesBadNamesWithoutTouchingTheDisk)
{
    // Relative bad names would land in the base folder, where the loop then checks that nothing
    // was created.
    QDir::setCurrent(amb.base());
    // Names with any of ? ] [ * ; < = > and blank names are refused before any file is opened.
    for (const QString nome : {"a?b.txt", "a]b.txt", "a[b.txt", "a*b.txt", "a;b.txt", "a<b.txt", "a=b.txt", "a>b.txt", "", "  "}) {
        SCOPED_TRACE(nome.toStdString());
        amb.dialoghi.messaggi.clear();
        // A refused open returns 0, not the requested number.
        EXPECT_EQ(ApriFile(nome, 1, ModoScrittura), 0);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        const Messaggio& m = amb.dialoghi.ultimo();
        EXPECT_EQ(m.testo, "Il nome dell'archivio " + nome + " non e' corretto");
        EXPECT_EQ(m.titolo, "Nome errato");
        EXPECT_EQ(m.icona, Icona::Esclamazione);
        EXPECT_EQ(m.pulsanti, Pulsanti::Ok);
        EXPECT_FALSE(QFileInfo::exists(nome));
        // The refused open leaves number 1 free.
        EXPECT_FALSE(NumeroFileInUso(1));
    }
}

TEST_F(FileCartelle, ApriFileFailuresAndRetry)
{
    // A missing file to read: outside the table, no box.
    EXPECT_EQ(ApriFile(p("manca.txt"), 1, ModoLettura), 0);
    // A mode other than write or read: nothing opened, no box.
    amb.scriviFile("c.txt", "x");
    // Mode 3 is neither read nor write, so nothing is opened, and like the missing file it shows
    // no box.
    EXPECT_EQ(ApriFile(p("c.txt"), 1, 3), 0);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // A missing folder: "path not found" with Retry and Cancel, titled with the folder.
    amb.dialoghi.rispondi({Risposta::Annulla});
    // Cancel on the missing-folder box gives 0.
    EXPECT_EQ(ApriFile(p("manca/nuovo.txt"), 1, ModoScrittura), 0);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Questo percorso non esiste.");
    // The title is the missing folder, matching number 76 in MostraErroreFile.
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, p("manca"));

    // A full disk: Retry opens again and succeeds.
    int aperture = 0;
    // Only the first open fails, with ENOSPC; the retry then opens the file.
    impostaGuastoFile([&](OperazioneFile op, const QString&) {
        return op == OperazioneFile::Apertura && ++aperture == 1 ? ENOSPC : 0;
    });
    amb.dialoghi.rispondi({Risposta::Riprova});
    // On success ApriFile returns the number it was given, here 7.
    EXPECT_EQ(ApriFile(p("nuovo.txt"), 7, ModoScrittura), 7);
    EXPECT_EQ(aperture, 2);
    // The full-disk text names the folder of the file, here the base folder.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Non c'è più spazio sul disco   " + amb.base());
    impostaGuastoFile({});

    // A number in use, or a file already open for writing: already open, no box.
    const auto mostrati = amb.dialoghi.messaggi.size();
    // Number 7 is still held by nuovo.txt, so the open is refused and 0 is returned.
    EXPECT_EQ(ApriFile(p("c.txt"), 7, ModoLettura), 0);
    // nuovo.txt is open for writing under 7, so opening it again for reading under 8 is refused.
    EXPECT_EQ(ApriFile(p("nuovo.txt"), 8, ModoLettura), 0);
    EXPECT_EQ(amb.dialoghi.messaggi.size(), mostrati);
    // ApriFileSenzaMessaggi returns the error number itself instead of showing a box: 55 for a
    // file already open.
    EXPECT_EQ(ApriFileSenzaMessaggi(p("nuovo.txt"), 8, ModoScrittura), 55);
    // Number 0 is not a valid file number and gives 52.
    EXPECT_EQ(ApriFileSenzaMessaggi(p("c.txt"), 0, ModoLettura), 52);
    EXPECT_EQ(ApriFileSenzaMessaggi(p(""), 9, ModoLettura), 75);  // a folder is not a text file
}

TEST_F(FileCartelle, TextFilesAreWindows1252WithCrLf)
{
    // Lowest free number; it is 1 because TearDown closed every file before this test.
    const int n = LiberoNumeroFile();
    ASSERT_EQ(n, 1);
    ASSERT_EQ(ApriFile(p("out.csv"), n, ModoScrittura), n);
    // Number 1 is now taken, so the next free number is 2.
    EXPECT_EQ(LiberoNumeroFile(), 2);
    // Written as Windows-1252 with CR LF added: "à" becomes byte E0 and "€" becomes byte 80, as
    // the bytes checked below show.
    EXPECT_TRUE(ScriviRiga(n, "Società;€ 5;"));
    EXPECT_TRUE(ScriviRiga(n, ""));
    QString r;
    // A file opened for writing cannot be read.
    EXPECT_FALSE(LeggiRiga(n, r));  // not open for reading
    EXPECT_TRUE(ChiudiFile(n));
    // Closing a number that is no longer open gives false.
    EXPECT_FALSE(ChiudiFile(n));
    EXPECT_EQ(amb.leggiFile("out.csv"), QByteArray("Societ\xE0;\x80 5;\r\n\r\n"));

    // Reading takes CR LF, LF and CR as line ends, and a last line without one.
    amb.scriviFile("in.txt", QByteArray("uno\r\ndue\ntre\rquattro\r\n\r\ncinqu\xE8"));
    // The data mixes CR LF, LF and CR line ends, a blank line, and a last line with no line end
    // holding byte E8.
    ASSERT_EQ(ApriFile(p("in.txt"), 3, ModoLettura), 3);
    QStringList righe;
    // FineFile turns true right after the last line, so the loop stops without an extra empty
    // read.
    while (!FineFile(3)) {
        ASSERT_TRUE(LeggiRiga(3, r));
        righe << r;
    }
    // Byte E8 comes back as "è".
    EXPECT_EQ(righe, QStringList({"uno", "due", "tre", "quattro", "", "cinquè"}));
    EXPECT_FALSE(LeggiRiga(3, r));
    EXPECT_FALSE(ScriviRiga(3, "x"));

    // A CR LF split across the read-ahead block is one line end.
    QByteArray lungo(64 * 1024 - 1, 'a');
    // After 65535 letters the CR is the last byte of the first 64 KiB and the LF is the first byte
    // of the next 64 KiB; they must give one line end, not an extra empty line.
    lungo += "\r\nfine\r\n";
    amb.scriviFile("lungo.txt", lungo);
    ASSERT_EQ(ApriFile(p("lungo.txt"), 4, ModoLettura), 4);
    ASSERT_TRUE(LeggiRiga(4, r));
    // The first line is the 65535 letters, without the CR.
    EXPECT_EQ(r.size(), 64 * 1024 - 1);
    ASSERT_TRUE(LeggiRiga(4, r));
    EXPECT_EQ(r, "fine");
    EXPECT_TRUE(FineFile(4));

    // An empty file is at its end at once; the program end closes everything.
    amb.scriviFile("vuoto.txt", "");
    ASSERT_EQ(ApriFile(p("vuoto.txt"), 5, ModoLettura), 5);
    // An empty file reports its end before any read.
    EXPECT_TRUE(FineFile(5));
    ChiudiTuttiIFile();
    EXPECT_FALSE(NumeroFileInUso(3));
    EXPECT_FALSE(NumeroFileInUso(5));
    // After ChiudiTuttiIFile the lowest free number is 1 again.
    EXPECT_EQ(LiberoNumeroFile(), 1);
}

// Checks CreaCartella, which builds one level only, and PosizionaCartella, which creates the
// folder when needed and makes it current.
TEST_F(FileCartelle, FoldersAreCreatedOneLevelAndMadeCurrent)
{
    EXPECT_TRUE(CreaCartella(p("nuova/")));
    EXPECT_TRUE(EsisteCartella(p("nuova")));
    EXPECT_TRUE(CreaCartella(p("nuova")));            // already there
    // The parent "manca" does not exist and is not created, so the call fails.
    EXPECT_FALSE(CreaCartella(p("manca/sotto")));     // one level only
    amb.scriviFile("unfile", "x");
    EXPECT_FALSE(CreaCartella(p("unfile")));          // a file is not a folder
    EXPECT_FALSE(CreaCartella("  "));

    // Canonical paths are compared, so different spellings of the same folder (links, trailing
    // separator) still match.
    const auto corrente = [] { return QFileInfo(QDir::currentPath()).canonicalFilePath(); };
    EXPECT_TRUE(PosizionaCartella(p("schede")));      // created and made current
    EXPECT_EQ(corrente(), QFileInfo(p("schede")).canonicalFilePath());
    EXPECT_TRUE(PosizionaCartella(p("schede")));      // already current
    EXPECT_TRUE(PosizionaCartella(p("nuova/")));      // a trailing separator is the same folder
    EXPECT_EQ(corrente(), QFileInfo(p("nuova")).canonicalFilePath());
    // The relative path is taken from the current folder, here "nuova", so "../schede" leads to
    // the sibling folder.
    EXPECT_TRUE(PosizionaCartella("../schede"));      // relative to the current folder
    EXPECT_EQ(corrente(), QFileInfo(p("schede")).canonicalFilePath());
    EXPECT_FALSE(PosizionaCartella(p("unfile")));
    EXPECT_FALSE(PosizionaCartella(p("manca/sotto")));
    // The failed calls left the current folder where it was.
    EXPECT_EQ(corrente(), QFileInfo(p("schede")).canonicalFilePath());
}

// The third argument of CopiaFile allows overwriting an existing target.
TEST_F(FileCartelle, CopiaFileCopiesWholeOrNotAtAll)
{
    amb.scriviFile("a/FexBase.mdb", "nuovo");
    amb.scriviFile("b/FexBase.mdb", "vecchio");
    QDir().mkpath(p("c"));
    // Without permission to overwrite, an existing target makes the copy fail and stays unchanged.
    EXPECT_FALSE(CopiaFile(p("a/FexBase.mdb"), p("b/FexBase.mdb"), false));
    EXPECT_EQ(amb.leggiFile("b/FexBase.mdb"), "vecchio");
    EXPECT_TRUE(CopiaFile(p("a/FexBase.mdb"), p("b/FexBase.mdb"), true));
    EXPECT_EQ(amb.leggiFile("b/FexBase.mdb"), "nuovo");
    // A target folder written with a trailing separator receives the file under its source name.
    EXPECT_TRUE(CopiaFile(p("a/FexBase.mdb"), p("c/"), false));
    EXPECT_EQ(amb.leggiFile("c/FexBase.mdb"), "nuovo");
    EXPECT_FALSE(CopiaFile(p("a/manca.mdb"), p("c/x.mdb"), true));
    // Without the trailing separator the folder is taken as a target file and the copy fails.
    EXPECT_FALSE(CopiaFile(p("a/FexBase.mdb"), p("c"), true));          // a folder is not a target file
    EXPECT_FALSE(CopiaFile(p("a/FexBase.mdb"), p("manca/x.mdb"), true));
    // None of the failed copies left a target file behind.
    EXPECT_FALSE(QFileInfo::exists(p("c/x.mdb")));

    // A full disk: the old target stays whole, no part of the new one replaces it.
    amb.scriviFile("a/grande.mdb", QByteArray(20000, 'n'));
    amb.scriviFile("b/grande.mdb", "vecchio");
    // The copy is run while ConDiscoPieno simulates a full disk, so writing the 20000-byte source
    // fails partway.
    EXPECT_FALSE(test::ConDiscoPieno([&] { return CopiaFile(p("a/grande.mdb"), p("b/grande.mdb"), true); }, 4096));
    EXPECT_EQ(amb.leggiFile("b/grande.mdb"), "vecchio");
    // Only the two original files remain in b, so the failed copy left no partial or temporary
    // file.
    EXPECT_EQ(QDir(p("b")).entryList(QDir::Files), (QStringList{"FexBase.mdb", "grande.mdb"}));
}

TEST_F(FileCartelle, CancellaFileDeletesOrGivesUpAfterItsLimit)
{
    // 40 ms is the period whose multiples the elapsed-time checks below expect.
    impostaTempiCancellazione({std::chrono::milliseconds(40), std::chrono::milliseconds(5)});
    QElapsedTimer t;

    // Nothing there (also a blank path or a folder): back at once, without a try.
    int tentativi = 0;
    // Every delete attempt is counted and fails with EBUSY; other operations are not faulted.
    impostaGuastoFile([&](OperazioneFile op, const QString&) { return op == OperazioneFile::Cancellazione ? (++tentativi, EBUSY) : 0; });
    QDir().mkpath(p("cartella"));
    EXPECT_TRUE(CancellaFile(p("manca.txt")));
    // A folder is treated as nothing to delete: true, no attempt, and the folder stays.
    EXPECT_TRUE(CancellaFile(p("cartella")));
    // A blank path gives false, unlike a missing file.
    EXPECT_FALSE(CancellaFile("  "));
    EXPECT_EQ(tentativi, 0);
    EXPECT_TRUE(EsisteCartella(p("cartella")));

    // A file that cannot be deleted: tries again, with the event loop running, until
    // (count + 1) periods have passed, then leaves it in place.
    amb.scriviFile("bloccato.xlsx", "x");
    // With the argument -1 below, this setting gives the count: 2 + 1 = 3 periods of 40 ms, so at
    // least 120 ms.
    Proc().TimeoutCancellazione = 2;
    bool eventoServito = false;
    // Fires only if the event loop runs, which proves CancellaFile keeps serving events while it
    // waits between attempts.
    QTimer::singleShot(0, [&] { eventoServito = true; });
    t.start();
    EXPECT_FALSE(CancellaFile(p("bloccato.xlsx"), -1));
    EXPECT_GE(t.elapsed(), 3 * 40);
    EXPECT_GT(tentativi, 2);
    EXPECT_TRUE(eventoServito);
    EXPECT_TRUE(QFileInfo::exists(p("bloccato.xlsx")));

    tentativi = 0;
    t.start();
    // An argument of 0 replaces the setting: 0 + 1 = 1 period, so at least 40 ms and more than one
    // attempt.
    EXPECT_FALSE(CancellaFile(p("bloccato.xlsx"), 0));
    EXPECT_GE(t.elapsed(), 40);
    EXPECT_GT(tentativi, 1);

    // Once deletion works, the file goes.
    impostaGuastoFile({});
    // With the fault cleared the same call deletes the file on its first try.
    EXPECT_TRUE(CancellaFile(p("bloccato.xlsx"), -1));
    EXPECT_FALSE(QFileInfo::exists(p("bloccato.xlsx")));
}

namespace {
} // namespace

TEST_F(FileCartelle, DesktopSearchAndFolderPicker)
{
    // Records the places the desktop opens and the programs started, instead of running them.
    AvviatoreFinto avv;
    // While ProgrammaRicercaFile is not set here, the folder is handed to the desktop to open and
    // no program is started.
    EXPECT_TRUE(ApriRicercaWindows("/media/usb"));
    EXPECT_EQ(avv.aperti, QStringList{"/media/usb"});
    EXPECT_TRUE(avv.avvii.isEmpty());

    // The setting is split at spaces: the first word is the program, the other words come first in
    // its arguments, and the folder is added last.
    Proc().ProgrammaRicercaFile = "catfish --path";
    EXPECT_TRUE(ApriRicercaWindows("/home/gara"));
    ASSERT_EQ(avv.avvii.size(), 1);
    EXPECT_EQ(avv.avvii[0].programma, "catfish");
    EXPECT_EQ(avv.avvii[0].argomenti, QStringList({"--path", "/home/gara"}));

    // Queues the folder the picker stub returns.
    amb.dialoghi.file.push_back("/home/gara/Pdf");
    // A blank start folder is accepted, and the queued folder comes back.
    EXPECT_EQ(ScegliCartella(nullptr, "  ", "Seleziona la Cartella desiderata"), "/home/gara/Pdf");
    // With the queue now empty the picker acts as cancelled and gives an empty string.
    EXPECT_EQ(ScegliCartella(nullptr, "/home", "Seleziona la Cartella desiderata"), "");  // cancelled
}
