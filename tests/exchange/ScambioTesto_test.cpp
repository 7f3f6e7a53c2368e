// The export and import runs of the table exchange, on a real database and real files.
#include "exchange/FileScambio.h"
#include "exchange/MappaturaScambio.h"
#include "exchange/ProvaScambio.h"
#include "foundations/Ini.h"
#include "foundations/ScrittureALotti.h"
#include "foundations/Valori.h"
#include "support/DiscoPieno.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Marks a column the run leaves alone. In the first export below it sits in the second position
// and comes out as an empty field between the code and the description; the round-trip test puts
// it in place of a numbered key on import.
const QString NG = NonGestire;

// Export fixture whose three clubs force each separator to quote something. Row 2 has a semicolon
// and quotes in its description and a pipe in its locality. Row 3 has a CRLF in its description
// and a tab in its locality. Row 2's NULL Cap and row 3's empty Cap must both come out as an empty
// field.
class Esportazione : public ProvaScambio {
protected:
    Esportazione()
    {
        db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione, SocCap, SocLocalita) VALUES "
                  "(1, 'ALFA', '10100', 'Torino'), (2, 'Beta; \"B\"', NULL, 'a|b'), (3, 'riga1\r\nriga2', '', 'c\td')");
    }
};

// The commits of the shared connection while it lives; the commit numbered rifiuta (from 1)
// is turned into a rollback.
class ConteggioCommit {
public:
    // The hook goes on the engine handle of the shared connection, so it sees the commits of
    // whatever the code under test runs through that connection. SQLite keeps one commit hook per
    // connection, so a second live ConteggioCommit would replace the first.
    explicit ConteggioCommit(int rifiuta = 0) : rifiuta_(rifiuta), h_(ManigliaMotore(ConnessioneCondivisa()))
    {
        // The lambda captures nothing, so it converts to the plain function pointer SQLite wants;
        // the object itself travels as the user-data pointer and is cast back on each commit.
        sqlite3_commit_hook(h_, [](void* p) { return static_cast<ConteggioCommit*>(p)->commit(); }, this);
    }
    // The hook is removed before the object dies; otherwise a later commit would call through a
    // dangling pointer.
    ~ConteggioCommit() { sqlite3_commit_hook(h_, nullptr, nullptr); }
    // Counts only the commits that were let through, not the one turned into a rollback.
    int riusciti = 0;

private:
    // tentati_ is pre-incremented, so attempts are numbered from 1. With the default rifiuta_ of 0
    // nothing ever matches and every commit passes. With rifiuta_ 2, attempt 1 passes (riusciti
    // 1), attempt 2 returns 1, and attempt 3 onward passes again.
    int commit()
    {
        // A non-zero return from an SQLite commit hook turns that COMMIT into a rollback, which
        // the code under test sees as a failed commit.
        if (++tentati_ == rifiuta_)
            return 1;
        ++riusciti;
        return 0;
    }
    // Which attempt to refuse, counting from 1; 0 refuses none.
    int rifiuta_;
    int tentati_ = 0;
    sqlite3* h_;
};

// Batches of a few rows, never cut by time.
class LimitiLotto {
public:
    // Only the row count limits a batch; the time limit is set to an hour so a slow machine cannot
    // split the batches the tests count. The destructor writes zeros back, so the limit lasts only
    // for the block that holds the object.
    explicit LimitiLotto(int righe) { impostaLimitiLotto(righe, 3600 * 1000); }
    ~LimitiLotto() { impostaLimitiLotto(0, 0); }
};

} // namespace

// Each case is compared byte for byte. The same value is quoted under one separator and left bare
// under another, and each line ends with a trailing separator and CRLF.
TEST_F(Esportazione, EachSeparatorByteForByte)
{
    struct Caso {
        QString codice;
        QByteArray atteso;
    };
    // A field is quoted when it holds the separator, a quote or a line break, and inner quotes are
    // doubled. So "a|b" is quoted only under "|" and "c\td" only under the tab, while "Beta;
    // \"B\"" is quoted under all three because of its quotes. The NG and "Sconosciuto" columns
    // give empty fields.
    const QList<Caso> casi{
        {";", "1;;ALFA;;10100;Torino;\r\n"
              "2;;\"Beta; \"\"B\"\"\";;;a|b;\r\n"
              "3;;\"riga1\r\nriga2\";;;c\td;\r\n"},
        {"|", "1||ALFA||10100|Torino|\r\n"
              "2||\"Beta; \"\"B\"\"\"|||\"a|b\"|\r\n"
              "3||\"riga1\r\nriga2\"|||c\td|\r\n"},
        {"T", "1\t\tALFA\t\t10100\tTorino\t\r\n"
              "2\t\t\"Beta; \"\"B\"\"\"\t\t\ta|b\t\r\n"
              "3\t\t\"riga1\r\nriga2\"\t\t\t\"c\td\"\t\r\n"},
    };
    for (const Caso& c : casi) {
        // The file name carries the separator's Unicode value (";" gives soc59.csv), so each case
        // writes its own file.
        const QString percorso = amb.percorso("soc" + QString::number(c.codice.at(0).unicode()) + ".csv");
        // Header lines are for the import: the export writes none.
        ASSERT_TRUE(EsportaTabella(imp("E", "Societa", percorso, c.codice, {"Codice", NG, "Descrizione", "Sconosciuto", "Cap", "Localita"}, 2)));
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The separator is printed with a failure so the case can be told apart.
        EXPECT_EQ(f.readAll(), c.atteso) << c.codice.toStdString();
    }
    // A clean export shows no message at all.
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Esportazione, AthletesNumbersAndCharactersTheFileCannotHold)
{
    // Ł and Ż are outside the file's single-byte encoding, while à and € have bytes in it (0xE0
    // and 0x80 in Windows-1252). The NULL birth day and date of T2 must come out as empty fields.
    db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlSocieta, AtlData) VALUES "
              "('T1', 'ROSSI', 'Łucja', 5, 1, 38051), ('T2', 'Città €', 'Żaneta Ł', NULL, NULL, NULL)");
    db.esegui("INSERT INTO Livello VALUES ('L1', 'Base')");
    const QString percorso = amb.percorso("atl.txt");
    ASSERT_TRUE(EsportaTabella(imp("E", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome", "Nome", "NatoGG", "Data"})));
    // The numeric columns are written as stored, and unmappable characters are replaced by "?".
    // "Żaneta Ł" has two replacements but counts as one value, so the message below says 2 for the
    // two rows.
    EXPECT_EQ(amb.leggiFile("atl.txt"), QByteArray("T1;ROSSI;?ucja;5;38051;\r\nT2;Citt\xE0 \x80;?aneta ?;;;\r\n"));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Valori con caratteri che il file non può contenere, scritti con \"?\": 2");
}

TEST_F(Esportazione, AFullDiskLeavesThePreviousFile)
{
    // The existing file must survive a failed export. The Annulla answer is queued for the one
    // dialog the failure raises.
    const QString percorso = file("soc.csv", "vecchio\r\n");
    amb.dialoghi.rispondi({Risposta::Annulla});
    const bool scritto = ConDiscoPieno([&] { return EsportaTabella(imp("E", "Societa", percorso, ";", {"Codice", "Descrizione"})); }, 10);
    EXPECT_FALSE(scritto);
    // The old content is still there, and the check for *.tmp files, hidden ones included, shows
    // no partial file left beside it.
    EXPECT_EQ(amb.leggiFile("soc.csv"), QByteArray("vecchio\r\n"));
    EXPECT_EQ(QDir(amb.base()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
}

// A table that is not offered is refused without a message and without creating the file. An
// offered table missing from the archive is refused with a message.
TEST_F(Esportazione, OnlyAnOfferedTableIsRead)
{
    const QString percorso = amb.percorso("x.csv");
    // xImpBase and the season-25 athletes are not among the offered tables, so both exports fail
    // silently.
    EXPECT_FALSE(EsportaTabella(imp("E", "xImpBase", percorso, ";", {"Codice"})));
    EXPECT_FALSE(EsportaTabella(imp("E", "Atleta_GAF_25", percorso, ";", {"Tessera"})));
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // The athletes of a programme and season with no competition stored yet.
    Proc().ParametriProgramma.ProCodice = "GAR";
    // With the programme code changed to GAR, Atleta_GAR_26 becomes the offered athletes table,
    // but it does not exist in the database; this time the refusal is reported.
    EXPECT_FALSE(EsportaTabella(imp("E", "Atleta_GAR_26", percorso, ";", {"Tessera"})));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "La tabella Atleta_GAR_26 non esiste nell'archivio");
}

TEST_F(Esportazione, LibreOfficeReadsTheFileBack)
{
    // An accented value checks that the file's encoding is read back as the same text.
    db.esegui("UPDATE Societa SET SocLocalita = 'Forlì' WHERE SocCodice = 1");
    QTemporaryDir lavoro;
    QStringList file;
    // The file names are numbered by position, so s0, s1 and s2 match the order of the option list
    // further down.
    for (const QString sep : {";", "|", "T"}) {
        file << lavoro.filePath(QString("s%1.csv").arg(file.size()));
        ASSERT_TRUE(EsportaTabella(imp("E", "Societa", file.last(), sep, {"Codice", "Descrizione", "Localita"})));
    }
    // One run per separator: LibreOffice's CSV filter takes one separator a run.
    const QStringList opzioni{"59", "124", "9"};
    // opzioni[i] is the separator code for file[i]: 59 for ";", 124 for "|" and 9 for the tab.
    // Each file is converted to a tab-separated file in "out", and the result is then parsed.
    for (int i = 0; i < file.size(); ++i) {
        const ConversioneLibreOffice c = ConvertiConLibreOffice({file[i]}, "csv:Text - txt - csv (StarCalc):9,34,76,1",
                                                                lavoro.filePath("out"), "CSV:" + opzioni[i] + ",34,1,1," + ColonneComeTesto());
        ASSERT_TRUE(c.ok) << c.registro.toStdString();
        QFile f(lavoro.filePath("out/" + QFileInfo(file[i]).fileName()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.registro.toStdString();
        // The three rows must come back with their quotes, separators and tab intact; the CRLF
        // inside the description comes back as a bare LF.
        EXPECT_EQ(LeggiTabellaTsv(QString::fromUtf8(f.readAll())),
                  (QList<QStringList>{{"1", "ALFA", "Forlì"}, {"2", "Beta; \"B\"", "a|b"}, {"3", "riga1\nriga2", "c\td"}}))
            << opzioni[i].toStdString();
    }
}

// ---------------------------------------------------------------- master-table import

TEST_F(ProvaScambio, MasterTableLinesByDescriptionThenCode)
{
    // The existing rows give a description match (ALLIEVE) and a code match (J1) for the file's
    // lines to find.
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatColore) VALUES "
              "('A1', 'ALLIEVE', 1, 255), ('J1', 'JUNIOR', 2, 0)");
    // A worked trace of the lines. X9 matches ALLIEVE by description, so its code, description and
    // level are overwritten and the empty colour keeps 255. j1 matches J1 by code, stores " " as
    // the description and keeps level 2 from the empty field. S1 and M1 are new. E1 and L1 are
    // discarded. The blank line is counted nowhere.
    const QString percorso = file("cat.csv",
                                  "CODICE;DESCR;LIV;COL\r\n"          // two header lines
                                  "intestazione\r\n"
                                  "X9;allieve;3;;\r\n"                // found by description: its code is written
                                  "j1; ;;12\r\n"                      // blank description: found by code
                                  "S1;  SENIOR ;4;0;\r\n"             // new, stored untrimmed
                                  " ; ;5\r\n"                         // neither: not counted
                                  "E1;ESORDIENTI;alto;\r\n"           // text in a number field: discarded
                                  "L1;TROPPO LUNGA DESCRIZIONE;1\r\n" // longer than the field: discarded
                                  "M1\r\n");                          // a line without its other pieces
    const EsitoScambio e = ImportaTabella(imp("I", "Categoria", percorso, ";", {"Codice", "Descrizione", "Livello", "Colore"}, 2));
    // Two added (S1, M1), two modified (X9, j1) and two discarded (E1, L1).
    EXPECT_EQ(e.aggiunti, 2);
    EXPECT_EQ(e.modificati, 2);
    EXPECT_EQ(e.scartati, 2);
    // Empty fields leave the stored value (255, 2) instead of clearing it, and new values keep
    // their spaces.
    EXPECT_EQ(righe("SELECT CatCodice, CatDescrizione, CatLivello, CatColore FROM Categoria ORDER BY rowid"),
              QStringList({"X9|allieve|3|255", "j1| |2|12", "S1|  SENIOR |4|0", "M1|||"}));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // "letti" counts only the rows stored, added plus modified (2 + 2 = 4); the discarded rows and
    // the blank line are not in it.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Records letti           :  4\nRecords Aggiunti   :  2\nRecords Modificati:  2\n"
                                           "Records Scartati   :  2\n");
    EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::Ok);
    // The summary is a plain Ok box with no title.
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "");
}

TEST_F(ProvaScambio, MasterTableSummaryWithoutDiscardsAndShortFiles)
{
    // With 5 header lines over a one-line file nothing is read. The summary then has no "Scartati"
    // line, because nothing was discarded.
    const QString percorso = file("giu.txt", "solo\r\n");
    ImportaTabella(imp("I", "Giudice", percorso, "|", {"Descrizione", "Note"}, 5));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Records letti           :  0\nRecords Aggiunti   :  0\nRecords Modificati:  0\n");
    // The same path is rewritten for a second run with the default header count. The extra piece
    // "x" is ignored, and BIANCHI's missing note is left empty.
    file("giu.txt", "ROSSI|nota|x\nBIANCHI\n");
    ImportaTabella(imp("I", "Giudice", percorso, "|", {"Descrizione", "Note"}));
    // Judges get generated codes 1 and 2 in file order.
    EXPECT_EQ(righe("SELECT GiuCodice, GiuDescrizione, GiuNote FROM Giudice ORDER BY GiuCodice"),
              QStringList({"1|ROSSI|nota", "2|BIANCHI|"}));
}

// Each case must stop before any row is touched, with eseguita false and exactly one message. A
// missing file is reported before the mapping is checked. An NG in the code's slot still counts as
// having no code. Clubs and judges need a description, and athletes need both a card and a
// surname.
TEST_F(ProvaScambio, RunsThatCannotStart)
{
    struct Caso {
        QString tabella;
        QStringList mappatura;
        bool conFile;
        QString messaggio;
    };
    const QList<Caso> casi{
        {"Categoria", {"Codice"}, false, "Il file da Importare non esiste"},
        {"Categoria", {"Descrizione", "Livello"}, true, "Il file da Importare non contiene il CODICE"},
        {"Specialita", {NG, "Descrizione"}, true, "Il file da Importare non contiene il CODICE"},
        {"Societa", {"Cap", "Localita"}, true, "Il file da Importare non contiene la DESCRIZIONE"},
        {"Giudice", {"Codice", "Note"}, true, "Il file da Importare non contiene la DESCRIZIONE"},
        {"Atleta_GAF_26", {"Cognome", "Nome"}, true, "Il file da Importare non contiene la TESSERA"},
        {"Atleta_GAF_26", {"Tessera", "Nome"}, true, "Il file da Importare non contiene il NOMINATIVO"},
    };
    // The same three-field file serves every case where the file exists; only the mapping decides
    // the outcome.
    const QString percorso = file("f.csv", "1;2;3;\r\n");
    for (const Caso& c : casi) {
        amb.dialoghi.messaggi.clear();
        const ImpostazioniScambio s = imp("I", c.tabella, c.conFile ? percorso : amb.percorso("manca.csv"), ";", c.mappatura);
        // Athlete tables go through their own import; the other tables through the master-table
        // import.
        const EsitoScambio e = TabellaAtleti(c.tabella) ? ImportaAtleti(s) : ImportaTabella(s);
        EXPECT_FALSE(e.eseguita);
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1) << c.messaggio.toStdString();
        EXPECT_EQ(amb.dialoghi.ultimo().testo, c.messaggio);
    }
    // Neither table gained a row from any of the refused runs.
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Categoria UNION ALL SELECT COUNT(*) FROM Atleta_GAF_26"), QStringList({"0", "0"}));
}

TEST_F(ProvaScambio, LookupsIgnoreCaseForPlainLettersOnly)
{
    // Existing descriptions: one with an apostrophe and quotes, one starting with an uppercase
    // accented letter, and one with a lowercase accented letter.
    db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('L''ATLETICA \"90\"'), ('ÀNCORA'), ('Città')");
    // The file starts with a UTF-8 byte-order mark. The first line still matches, so the mark is
    // not part of the first description.
    const QString percorso = file("s.csv", "\xEF\xBB\xBF" "l'atletica \"90\";Roma\r\nàncora;Bari\r\nCITTà;Pisa\r\n");
    const EsitoScambio e = ImportaTabella(imp("I", "Societa", percorso, ";", {"Descrizione", "Localita"}));
    // NOCASE folds A-Z only: "àncora" is not "ÀNCORA", while "CITTà" is "Città".
    EXPECT_EQ(e.modificati, 2);
    EXPECT_EQ(e.aggiunti, 1);
    // A match overwrites the stored description with the file's spelling. The unmatched ÀNCORA
    // keeps no locality, and àncora is added last.
    EXPECT_EQ(righe("SELECT SocDescrizione, SocLocalita FROM Societa ORDER BY SocCodice"),
              QStringList({"l'atletica \"90\"|Roma", "ÀNCORA|", "CITTà|Pisa", "àncora|Bari"}));
}

// ---------------------------------------------------------------- athletes' import

TEST_F(ProvaScambio, AthletesCardsDatesAndTheSummary)
{
    // The club ALFA has code 7, which the club column of the athletes' file must resolve to.
    db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (7, 'ALFA')");
    db.esegui("INSERT INTO Categoria (CatCodice) VALUES ('A1')");
    db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlNome) VALUES ('T1', 'ROSSI', 'Anna'), ('X1', 'VERDI', 'Eva')");
    // The columns are card, surname, first name, birth date, category and club, with one header
    // line.
    const QString percorso = file("a.csv",
                                  "TESSERA;COGNOME;NOME;NATO;CAT;SOC\r\n"
                                  "t1;ROSSI;Anna Maria;05/03/2004;A1;alfa;\r\n"  // changed, by card
                                  ";BIANCHI;Lia;7/11/2010;a1;ALFA\r\n"           // new: generated card
                                  ";VERDI;Eva;1/1/2001;A1;ALFA\r\n"              // no card, name present: passed over
                                  "T3; ;x\r\n"                                  // no name: passed over
                                  "T4;NERI;Ada;xx;A1;ALFA\r\n"                  // not a date: discarded
                                  "T5;GIALLI\r\n");                             // pieces missing: stored as they are
    Proc().FileIni = amb.percorso("bin/Paltor.ini");
    // The card T1 is matched by "t1" and rewritten in the file's case. The date is split into day,
    // month and year plus its serial, and alfa resolves to club 7. BIANCHI, without a card and
    // with a name not yet stored, gets zz0001. VERDI Eva, without a card but already stored, is
    // skipped and counted under "Senza Tessera". T3 has no surname and counts nowhere. T4 is
    // discarded. T5 is stored with empty fields.
    const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome", "Nome", "NatoGG", "Categoria", "Societa"}, 1));
    EXPECT_EQ(righe("SELECT * FROM Atleta_GAF_26 ORDER BY rowid"),
              QStringList({"t1|ROSSI|Anna Maria|5|3|2004|A1|7|" + QString::number(qint64(SerialeDaData(QDate(2004, 3, 5)))),
                           "X1|VERDI|Eva||||||",
                           "zz0001|BIANCHI|Lia|7|11|2010|a1|7|" + QString::number(qint64(SerialeDaData(QDate(2010, 11, 7)))),
                           "T5|GIALLI|||||||"}));
    // The generated card is the ini prefix plus a counter padded to four digits here. The ini
    // keeps both, and the counter holds the last number used.
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ATLETI", "TESSERAFIX"), "zz");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ATLETI", "TESSERAPRG"), "1");
    EXPECT_EQ(e.scartati, 1);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // letti is added plus modified (2 + 1 = 3). The discarded T4 and the card-less VERDI are shown
    // on lines of their own.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Atleti letti\t\t:    3\nAtleti Aggiunti\t:    2\nAtleti Modificati\t:    1\n"
                                           "Atleti Scartati\t:    1\nSenza Tessera\t:    1\n\nSocietà nuove\t:    0\n"
                                           "Categorie nuove\t:    0");
}

TEST_F(ProvaScambio, MissingClubsAndCategories)
{
    // Three distinct new clubs and two new categories; T4 leaves both fields empty.
    const QStringList mappatura{"Tessera", "Cognome", "Societa", "Categoria"};
    const QString percorso = file("a.csv", "T1;ROSSI;NUOVA;C1\r\nT2;BIANCHI;ALTRA;C2\r\nT3;VERDI;TERZA;C1\r\nT4;NERI;;\r\n");
    struct Caso {
        const char* nome;
        QList<Risposta> risposte;
        bool creaSocieta, creaCategoria;
        QStringList atleti;
        QString riepilogo;
        int domande;
    };
    // The question counts show that a Yes is not asked again in later runs of the loop. After
    // "club left" the category case asks only about the category, and the last case asks nothing.
    // With creaSocieta or creaCategoria false, a Yes still ends in an interrupted run. "category
    // No" reports the one club already created before it stops.
    const QList<Caso> casi{
        {"club No", {Risposta::No}, true, true, {}, "IMPORTAZIONE INTERROTTA!\nAtleti letti\t\t:    0\nAtleti Aggiunti\t:    0\n"
         "Atleti Modificati\t:    0\nSenza Tessera\t:    0\n\nSocietà nuove\t:    0\nCategorie nuove\t:    0", 1},
        {"club left", {Risposta::Si}, false, true, {}, "IMPORTAZIONE INTERROTTA!\nAtleti letti\t\t:    0\nAtleti Aggiunti\t:    0\n"
         "Atleti Modificati\t:    0\nSenza Tessera\t:    0\n\nSocietà nuove\t:    0\nCategorie nuove\t:    0", 1},
        {"category No", {Risposta::No}, true, true, {}, "IMPORTAZIONE INTERROTTA!\nAtleti letti\t\t:    0\n"
         "Atleti Aggiunti\t:    0\nAtleti Modificati\t:    0\nSenza Tessera\t:    0\n\nSocietà nuove\t:    1\nCategorie nuove\t:    0", 1},
        {"category left", {Risposta::Si}, true, false, {}, "IMPORTAZIONE INTERROTTA!\nAtleti letti\t\t:    0\n"
         "Atleti Aggiunti\t:    0\nAtleti Modificati\t:    0\nSenza Tessera\t:    0\n\nSocietà nuove\t:    1\nCategorie nuove\t:    0", 1},
        {"all Yes, kept", {}, true, true, {"T1", "T2", "T3", "T4"}, "Atleti letti\t\t:    4\nAtleti Aggiunti\t:    4\n"
         "Atleti Modificati\t:    0\nSenza Tessera\t:    0\n\nSocietà nuove\t:    3\nCategorie nuove\t:    2", 0},
    };
    // The tables are cleared on each pass, so each case starts from the same empty archive; the
    // answer queue is reset too.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        db.esegui("DELETE FROM Atleta_GAF_26");
        db.esegui("DELETE FROM Societa");
        db.esegui("DELETE FROM Categoria");
        amb.dialoghi.messaggi.clear();
        amb.dialoghi.risposte.clear();
        amb.dialoghi.risposte.insert(amb.dialoghi.risposte.end(), c.risposte.begin(), c.risposte.end());
        creaSocieta = c.creaSocieta;
        creaCategoria = c.creaCategoria;
        ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", mappatura));
        QStringList atleti = righe("SELECT AtlCodice FROM Atleta_GAF_26 ORDER BY rowid");
        EXPECT_EQ(atleti, c.atleti);
        // The questions asked plus the final summary.
        ASSERT_EQ(amb.dialoghi.messaggi.size(), c.domande + 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, c.riepilogo);
    }
    // The questions as they were asked the first time.
    EXPECT_EQ(societaChieste.first(), "NUOVA");
    // The last case creates the clubs in file order; T4's empty club creates none.
    EXPECT_EQ(righe("SELECT SocDescrizione FROM Societa ORDER BY SocCodice"), QStringList({"NUOVA", "ALTRA", "TERZA"}));
}

TEST_F(ProvaScambio, QuestionTexts)
{
    const QString percorso = file("a.csv", "T1;ROSSI;NUOVA\r\n");
    // Answering No to the club question ends the run, so the first message is the question itself.
    amb.dialoghi.rispondi({Risposta::No});
    ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome", "Societa"}));
    const Messaggio& d = amb.dialoghi.messaggi.first();
    EXPECT_EQ(d.titolo, "SOCIETA' NON CODIFICATA");
    EXPECT_EQ(d.testo, "La seguente Società non è codificata:\nNUOVA\n\nVuoi inserire automaticamente le Società non presenti?\n"
                       "Se rispondi NO verrà terminata l'importazione");
    EXPECT_EQ(d.pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(d.icona, Icona::Domanda);
    // The code Z9 is not a category, and now only the category column is mapped, so the category
    // question is the first one.
    file("a.csv", "T1;ROSSI;Z9\r\n");
    amb.dialoghi.messaggi.clear();
    amb.dialoghi.rispondi({Risposta::No});
    ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome", "Categoria"}));
    EXPECT_EQ(amb.dialoghi.messaggi.first().titolo, "CATEGORIA INESISTENTE");
    EXPECT_EQ(amb.dialoghi.messaggi.first().testo, "La seguente Categoria non è presente:\nZ9\n\nVuoi inserire automaticamente le "
                                                   "Categorie non presenti?\nSe rispondi NO verrà terminata l'importazione");
}

TEST_F(ProvaScambio, CardsPast32767AndOneTheFieldCannotHold)
{
    // The counter starts at 32767, so the next card needs a value past the signed 16-bit range.
    Proc().FileIni = amb.percorso("bin/Paltor.ini");
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAFIX", "zz");
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAPRG", "32767");
    const QString percorso = file("a.csv", ";UNO\r\n");
    ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome"}));
    // The card is 32768 with no wrap and no padding beyond its digits.
    EXPECT_EQ(righe("SELECT AtlCodice FROM Atleta_GAF_26"), QStringList({"zz32768"}));
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAPRG", "99999");
    amb.dialoghi.messaggi.clear();
    // With the counter at 99999, the next card, zz100000, does not fit the field. Both lines are
    // refused, and neither advances the counter, so the second line tries the same card.
    file("a.csv", ";DUE\r\n;TRE\r\n");
    const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome"}));
    EXPECT_EQ(e.scartati, 2);
    EXPECT_EQ(e.aggiunti, 0);
    // The first message names the refused card, the counter in the ini is left at 99999, and only
    // the earlier row is in the table.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(amb.dialoghi.messaggi.first().testo.contains("zz100000")) << amb.dialoghi.messaggi.first().testo.toStdString();
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ATLETI", "TESSERAPRG"), "99999");
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Atleta_GAF_26"), QStringList({"1"}));
}

TEST_F(ProvaScambio, FilesLibreOfficeWritesImport)
{
    // A table written by LibreOffice with each separator, in Windows-1252, values with the
    // separator and quotes inside.
    QTemporaryDir lavoro;
    const QString sorgente = lavoro.filePath("sorgente.csv");
    {
        QFile f(sorgente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The source is comma-separated, with one header line, and its values hold a semicolon,
        // doubled quotes, a pipe and a tab.
        f.write("CODICE,DESCRIZIONE\nC1,\"Città; \"\"uno\"\"\"\nC2,\"a|b\tc\"\n");
    }
    // The LibreOffice separator option goes with the separator code the import takes, where "T"
    // stands for the tab.
    const QList<std::pair<QString, QString>> separatori{{"59", ";"}, {"124", "|"}, {"9", "T"}};
    for (const auto& [opzione, codice] : separatori) {
        SCOPED_TRACE(codice.toStdString());
        const QString uscita = lavoro.filePath("out" + opzione);
        // The source is read as comma-separated and rewritten with the separator under test into
        // its own output folder, keeping the file name sorgente.csv.
        const ConversioneLibreOffice c = ConvertiConLibreOffice({sorgente}, "csv:Text - txt - csv (StarCalc):" + opzione + ",34,1,1",
                                                                uscita, "CSV:44,34,76,1," + ColonneComeTesto());
        ASSERT_TRUE(c.ok) << c.registro.toStdString();
        db.esegui("DELETE FROM Specialita");
        // The table is emptied on each pass, so the two expected rows come only from this
        // separator's file.
        ImportaTabella(imp("I", "Specialita", uscita + "/sorgente.csv", codice, {"Codice", "Descrizione"}, 1));
        EXPECT_EQ(righe("SELECT SpeCodice, SpeDescrizione FROM Specialita ORDER BY SpeCodice"),
                  QStringList({"C1|Città; \"uno\"", "C2|a|b\tc"}));
    }
}

TEST_F(ProvaScambio, ExportThenImportChangesNothing)
{
    // Values with the separator, quotes, a CRLF, a tab, a euro sign and NULLs test each field
    // against the "|" separator used below.
    db.esegui("INSERT INTO Societa (SocDescrizione, SocIndirizzo, SocCap, SocLocalita, SocEmail1) VALUES "
              "('ALFA; \"A\"', 'via Po|1', '10100', 'Forlì', 'a@b.it'), ('BETA', NULL, '', 'riga\r\ndue', NULL)");
    db.esegui("INSERT INTO Giudice (GiuDescrizione, GiuNote, GiuSocieta) VALUES ('ROSSI', 'n\tota', 1), ('BIANCHI', NULL, NULL)");
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatColore, CatDescrUff) VALUES "
              "('A1', 'ALLIEVE', 1, 16777215, 'Allieve €'), ('J1', 'JUNIOR', NULL, 0, '')");
    db.esegui("INSERT INTO Livello VALUES ('L1', 'Base'), ('L2', 'Avanzato')");
    db.esegui("INSERT INTO Specialita VALUES ('CL', 'Corpo libero', 255), ('TR', 'Trave', NULL)");
    // Each table filled here holds two rows, so every export-import pass below must modify exactly
    // two and add or discard none.
    db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('T1', 'ROSSI', 'Anna', 5, 3, 2004, 'A1', 1, ?), "
              "('T2', 'VERDI', NULL, NULL, NULL, NULL, NULL, NULL, NULL)", {qint64(SerialeDaData(QDate(2004, 3, 5)))});
    // The sqlite3 .dump of the archive file gives a byte-exact picture of schema and data, to
    // compare before and after.
    const auto dump = [&] {
        QProcess p;
        p.start("sqlite3", {amb.percorso("Dati/FexBase.mdb"), ".dump"});
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.readAllStandardOutput();
    };
    const QByteArray prima = dump();
    ASSERT_TRUE(prima.contains("Forl"));
    // Empty entries in the offered list are skipped.
    for (const QString& tabella : TabelleOfferte("GAF_26")) {
        if (tabella.isEmpty())
            continue;
        SCOPED_TRACE(tabella.toStdString());
        bool numerato = false;
        const QStringList campi = CampiTabellaScambio(tabella, &numerato);
        QStringList esporta, importa;
        // The export mapping takes the first possible names for export, one per real field of the
        // table.
        for (const QString& c : CampiPossibili(campi, numerato, "E").mid(0, campi.size()))
            esporta << c;
        const QString percorso = amb.percorso("rt_" + tabella + ".csv");
        amb.dialoghi.messaggi.clear();
        ASSERT_TRUE(EsportaTabella(imp("E", tabella, percorso, "|", esporta)));
        // The import leaves a numbered key out: the same columns with that one unmanaged.
        importa = esporta;
        // The numbered key is left out of the import, so rows are matched by description rather
        // than by the exported number.
        if (numerato)
            importa[0] = NG;
        const EsitoScambio e = TabellaAtleti(tabella) ? ImportaAtleti(imp("I", tabella, percorso, "|", importa))
                                                      : ImportaTabella(imp("I", tabella, percorso, "|", importa));
        EXPECT_EQ(e.modificati, 2);
        EXPECT_EQ(e.aggiunti + e.scartati, 0);
    }
    // After export and import of every table, the dump must not have changed by a single byte.
    EXPECT_EQ(dump(), prima);
}

// Both imports commit their rows three at a time; a row the database refuses in the middle of
// a batch (a text longer than its field) is discarded alone, and the counts and summary are
// those of a row-by-row import.
TEST_F(ProvaScambio, RowsCommittedInBatchesABadRowDiscardedAlone)
{
    LimitiLotto limiti(3);
    db.esegui("INSERT INTO Categoria (CatCodice) VALUES ('A1')");
    db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione) VALUES ('T2', 'VECCHIO')");
    QByteArray atleti;
    // Eight athletes; the fifth has a 41-character surname that the database refuses. T2 already
    // exists, so it is modified.
    for (int i = 1; i <= 8; ++i)
        atleti += "T" + QByteArray::number(i) + ";" + (i == 5 ? QByteArray(41, 'X') : "ATLETA " + QByteArray::number(i)) + ";A1\r\n";
    {
        ConteggioCommit commit;
        const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", file("a.csv", atleti), ";", {"Tessera", "Cognome", "Categoria"}));
        EXPECT_EQ(commit.riusciti, 3);   // lines 1-3, 4-6 (the fifth refused), 7-8
        EXPECT_EQ(e.scartati, 1);
    }
    EXPECT_EQ(righe("SELECT AtlCodice, AtlDescrizione FROM Atleta_GAF_26 ORDER BY AtlCodice"),
              QStringList({"T1|ATLETA 1", "T2|ATLETA 2", "T3|ATLETA 3", "T4|ATLETA 4", "T6|ATLETA 6", "T7|ATLETA 7",
                           "T8|ATLETA 8"}));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // letti counts the seven rows stored, six added and the modified T2, with the refused line
    // shown as the one discard.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Atleti letti\t\t:    7\nAtleti Aggiunti\t:    6\nAtleti Modificati\t:    1\n"
                                           "Atleti Scartati\t:    1\nSenza Tessera\t:    0\n\nSocietà nuove\t:    0\n"
                                           "Categorie nuove\t:    0");

    QByteArray categorie;
    for (int i = 1; i <= 7; ++i)
        categorie += "C" + QByteArray::number(i) + ";" + (i == 2 ? "DESCRIZIONE LUNGA" : "CAT " + QByteArray::number(i)) + "\r\n";
    amb.dialoghi.messaggi.clear();
    {
        ConteggioCommit commit;
        const EsitoScambio e = ImportaTabella(imp("I", "Categoria", file("c.csv", categorie), ";", {"Codice", "Descrizione"}));
        EXPECT_EQ(commit.riusciti, 3);   // lines 1-3 (the second refused), 4-6, 7
        EXPECT_EQ(e.aggiunti, 6);
    }
    // Seven rows: the A1 inserted earlier plus the six added.
    EXPECT_EQ(righe("SELECT count(*) FROM Categoria"), QStringList({"7"}));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Records letti           :  6\nRecords Aggiunti   :  6\nRecords Modificati:  0\n"
                                           "Records Scartati   :  1\n");
}

// A batch the database cannot commit: its rows are rolled back, the error is shown once, they
// count as discarded and the import stops; the rows committed before stay, and importing the
// same file again stores the rest.
TEST_F(ProvaScambio, ABatchThatCannotBeCommittedIsCountedAsDiscarded)
{
    // Eight lines in batches of three; the second commit is turned into a rollback.
    LimitiLotto limiti(3);
    QByteArray atleti;
    for (int i = 1; i <= 8; ++i)
        atleti += "T" + QByteArray::number(i) + ";ATLETA " + QByteArray::number(i) + "\r\n";
    const QString percorso = file("a.csv", atleti);
    {
        ConteggioCommit commit(2);
        const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome"}));
        EXPECT_EQ(commit.riusciti, 1);
        EXPECT_EQ(e.aggiunti, 3);
        EXPECT_EQ(e.scartati, 3);
        EXPECT_TRUE(e.interrotta);
    }
    EXPECT_EQ(righe("SELECT AtlCodice FROM Atleta_GAF_26 ORDER BY AtlCodice"), QStringList({"T1", "T2", "T3"}));
    // The database error is shown once, before the interrupted summary.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.startsWith("Error number: "));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "IMPORTAZIONE INTERROTTA!\nAtleti letti\t\t:    3\nAtleti Aggiunti\t:    3\n"
                                           "Atleti Modificati\t:    0\nAtleti Scartati\t:    3\nSenza Tessera\t:    0\n\n"
                                           "Società nuove\t:    0\nCategorie nuove\t:    0");
    // Running the same file again finds T1-T3 and modifies them, and adds the five that never
    // reached the table.
    const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome"}));
    EXPECT_EQ(e.modificati, 3);
    EXPECT_EQ(e.aggiunti, 5);
    EXPECT_EQ(righe("SELECT count(*) FROM Atleta_GAF_26"), QStringList({"8"}));
}

// ---------------------------------------------------------------- the file read a record at a time

// A line longer than the bound, or a quote opened and never closed, is discarded unkept, with
// one message for the run; the lines after it are imported. A header line is dropped whatever
// its length.
TEST_F(ProvaScambio, RecordsPastTheBoundDiscardedWithOneMessage)
{
    // One byte past the bound; the warning below names the bound as 1048576 characters.
    const QByteArray oltre(MassimoRecordScambio + 1, 'x');
    // A header line past the bound, then five lines: the second opens a quote that never
    // closes, the fourth runs past the bound.
    const auto contenuto = [&](const QList<QByteArray>& righe) {
        return oltre + "\r\n" + righe[0] + "\r\n" + righe[1] + "\"" + oltre + "\r\n" + righe[2] + "\r\n" + righe[3]
               + oltre + "\r\n" + righe[4] + "\r\n";
    };
    const QString avviso = "Righe scartate perché più lunghe di 1048576 caratteri: 2";
    const QString a = file("a.csv", contenuto({"T1;UNO", "T2;", "T3;TRE", "T4;", "T5;CINQUE"}));
    // The header count is 1, so the over-long header is dropped without counting as a discard.
    const EsitoScambio atleti = ImportaAtleti(imp("I", "Atleta_GAF_26", a, ";", {"Tessera", "Cognome"}, 1));
    EXPECT_EQ(atleti.scartati, 2);
    EXPECT_EQ(righe("SELECT AtlCodice, AtlDescrizione FROM Atleta_GAF_26 ORDER BY AtlCodice"),
              QStringList({"T1|UNO", "T3|TRE", "T5|CINQUE"}));
    // One warning for both over-long records comes before the summary, and each record is also
    // counted as discarded.
    EXPECT_EQ(amb.dialoghi.testiMostrati(),
              QStringList({avviso, "Atleti letti\t\t:    3\nAtleti Aggiunti\t:    3\nAtleti Modificati\t:    0\n"
                                   "Atleti Scartati\t:    2\nSenza Tessera\t:    0\n\nSocietà nuove\t:    0\n"
                                   "Categorie nuove\t:    0"}));
    EXPECT_EQ(amb.dialoghi.messaggi.first().icona, Icona::Esclamazione);

    amb.dialoghi.messaggi.clear();
    // The same layout run through the master-table import gives the same two discards and the same
    // single warning.
    const QString c = file("c.csv", contenuto({"A1;ALLIEVE", "B1;", "C1;CADETTE", "D1;", "E1;ESORDIENTI"}));
    const EsitoScambio categorie = ImportaTabella(imp("I", "Categoria", c, ";", {"Codice", "Descrizione"}, 1));
    EXPECT_EQ(categorie.scartati, 2);
    EXPECT_EQ(righe("SELECT CatCodice FROM Categoria ORDER BY CatCodice"), QStringList({"A1", "C1", "E1"}));
    EXPECT_EQ(amb.dialoghi.testiMostrati(),
              QStringList({avviso, "Records letti           :  3\nRecords Aggiunti   :  3\nRecords Modificati:  0\n"
                                   "Records Scartati   :  2\n"}));
}

// A file that opens but cannot be read ends the run before any line, as one that cannot be
// opened does.
TEST_F(ProvaScambio, AFileThatCannotBeReadImportsNothing)
{
    const QList<std::pair<QString, QStringList>> casi{{"Atleta_GAF_26", {"Tessera", "Cognome"}},
                                                      {"Categoria", {"Codice", "Descrizione"}}};
    for (const auto& [tabella, mappatura] : casi) {
        amb.dialoghi.messaggi.clear();
        // On Linux /proc/self/mem can be opened, but reading from its start fails, so the file
        // opens and then cannot be read.
        const ImpostazioniScambio s = imp("I", tabella, "/proc/self/mem", ";", mappatura);
        const EsitoScambio e = TabellaAtleti(tabella) ? ImportaAtleti(s) : ImportaTabella(s);
        EXPECT_FALSE(e.eseguita);
        // The read failure gives the same single message as a file that cannot be opened, with no
        // summary after it.
        EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList({"Errore in apertura del file da Importare"}))
            << tabella.toStdString();
    }
}
