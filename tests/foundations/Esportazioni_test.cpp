/*
 * Tests the CSV exports. A grid's visible cells, a query runner's records and regional ranking
 * files with heading lines are written as semicolon-separated Windows-1252 text with CRLF line
 * ends, into the temporary folder or, for rankings, the PDF folder, and can then be handed to the
 * opener. The fixture points both folders at a fresh environment and uses a fake opener that
 * records files instead of starting programs. A fault hook makes file openings fail with a chosen
 * errno, so disk-full, read-only and busy-file errors can be answered with Retry or Cancel. A
 * derived fixture builds a small SQLite file with every kind of field, and the last test has
 * LibreOffice read all three kinds of file back.
 */
#include "foundations/Esportazioni.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Servizi.h"
#include "support/Ambiente.h"
#include "support/DiscoPieno.h"
#include "support/AvviatoreFinto.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;
using namespace brelta::test;

namespace {


// One cell's text at row r, column c, for creaGriglia.
struct Cella {
    int r, c;
    QString testo;
};

// A grid with the given rows x columns, column widths and cell texts.
std::unique_ptr<Griglia> creaGriglia(int righe, const QList<int>& larghezze, const QList<Cella>& celle)
{
    auto g = std::make_unique<Griglia>();
    g->setCols(int(larghezze.size()));
    g->setRows(righe);
    // The exports leave the narrowest columns out, such as the widths 0 and 1 used below.
    for (int c = 0; c < larghezze.size(); ++c)
        g->setColWidth(c, larghezze[c]);
    for (const Cella& x : celle)
        g->setTextMatrix(x.r, x.c, x.testo);
    return g;
}

// A ranking-like grid: a caption row and two rows, three visible columns and a hidden one.
std::unique_ptr<Griglia> grigliaClassifica()
{
    // Column 2 has width 0, so only Pos, Atleta and Totale reach a file.
    return creaGriglia(3, {600, 2400, 0, 900},
                       {{0, 0, "Pos"}, {0, 1, "Atleta"}, {0, 2, "Nascosta"}, {0, 3, "Totale"},
                        {1, 0, "1"}, {1, 1, "Rossi Attilà"}, {1, 2, "x"}, {1, 3, "27,350"},
                        {2, 0, "2"}, {2, 1, "Bianchi"}, {2, 2, "y"}, {2, 3, "26,9"}});
}

class Esportazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(amb.base()).mkpath("Temp");
        QDir(amb.base()).mkpath("Pdf");
        // Both folders exist before every test; the missing-folder test shows that an export does
        // not create its folder.
        Proc().CartellaTemp = amb.percorso("Temp");
        Proc().CartellaPdf = amb.percorso("Pdf");
        avvio.programmiVietati = true;  // exports only open files, never start programs
    }
    void TearDown() override
    {
        // The fault hook is cleared so it cannot reach the next test.
        impostaGuastoFile({});
        ChiudiTuttiIFile();
        // The busy cursor never stays on after an export.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    QByteArray leggi(const QString& percorso) const
    {
        QFile f(percorso);
        // A missing file reads as the text <missing>, so it can never match an expected empty
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Files left in a folder (temporaries included).
    QStringList fileIn(const QString& relativo) const
    {
        // Hidden and system entries are listed too, so a leftover temporary file cannot escape the
        // check.
        return QDir(amb.percorso(relativo)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Every failure below runs a second time answered by hand: fails on the temporary file
    // of the target in the given folder.
    void guastoInApertura(const QString& cartella, int codice, int volte = 1 << 30)
    {
        // The copies of the lambda share the remaining count, so the fault fires only the first
        // volte times; the default, 1 << 30 or 1073741824, means in practice every time.
        auto restanti = std::make_shared<int>(volte);
        impostaGuastoFile([=](OperazioneFile op, const QString& p) {
            // Only openings of paths inside the folder fail; any other operation or path returns
            // 0, which lets it go ahead.
            if (op == OperazioneFile::Apertura && p.startsWith(cartella + "/") && *restanti > 0) {
                --*restanti;
                return codice;
            }
            return 0;
        });
    }

    AmbienteProva amb{false};
    // The fake opener records in aperti every file it is handed.
    AvviatoreFinto avvio;
};

} // namespace

TEST_F(Esportazioni, GridFileHoldsTheVisibleCellsInWindows1252WithCrLfAfterEveryLine)
{
    // Widths 1200, 0, 900 and 1: only the first and third columns are visible.
    auto g = creaGriglia(4, {1200, 0, 900, 1},
                         {{0, 0, "Società"}, {0, 1, "Nascosta"}, {0, 2, "Quota €"}, {0, 3, "Uno"},
                          {1, 0, "  AB\r\nCD  "}, {1, 1, "mai scritto"}, {1, 2, "12,50"}, {1, 3, "nemmeno"},
                          {2, 0, "Rossi; Bianchi"}, {2, 2, "detto \"Lupo\""},
                          {3, 0, "  "}, {3, 2, " \ta\rb\nc "}});
    // The file name is "Grd_", the given name and ".csv", in the temporary folder.
    const QString atteso = amb.percorso("Temp/Grd_Societa.csv");
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), atteso);

    // Each kept cell loses its spaces at both ends and its CR and LF, so "  AB\r\nCD  " becomes
    // "ABCD", while a tab stays. Texts holding ';' or '"' are quoted with inner quotes doubled,
    // and every line, the caption line included, ends in ';' then CRLF.
    EXPECT_EQ(leggi(atteso), QByteArray("Societ\xe0;Quota \x80;\r\n"
                                        "ABCD;12,50;\r\n"
                                        "\"Rossi; Bianchi\";\"detto \"\"Lupo\"\"\";\r\n"
                                        ";\tabc;\r\n"));
    // The finished file is handed to the opener once.
    EXPECT_EQ(avvio.aperti, QStringList{atteso});
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // The current cell ends on the last cell, as after reading the grid cell by cell.
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 3);
    // Only the final file is left; no temporary copy remains.
    EXPECT_EQ(fileIn("Temp"), QStringList{"Grd_Societa.csv"});
}

TEST_F(Esportazioni, AGridWithOnlyAnEmptyDataRowExportsNothing)
{
    // Only the first cell of the first data row decides: it is empty here, so "altro" in the
    // second column does not count and nothing is written.
    auto vuota = creaGriglia(2, {1200, 900}, {{0, 0, "Codice"}, {0, 1, "Nome"}, {1, 1, "altro"}});
    EXPECT_EQ(EsportaGrigliaCsv(*vuota, "Vuota"), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // The warning has no title and only an OK button.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "NESSUN DATO DA ESPORTARE");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "");
    EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::Ok);

    IntestazioneRegionale i;
    i.ProCodice = "GAF";
    // The regional ranking makes the same check and shows the warning again.
    EXPECT_EQ(EsportaClassificaRegionale(*vuota, "J1", "", i), "");
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(fileIn("Temp").isEmpty());
    EXPECT_TRUE(avvio.aperti.isEmpty());

    // A grid emptied to one blank row is exported: the caption line and a line of empty values.
    auto svuotata = creaGriglia(2, {1200, 900}, {{0, 0, "Codice"}, {0, 1, "Nome"}, {1, 0, " "}});
    // The first cell holds a space, which counts as data even though it is written trimmed to
    // nothing.
    EXPECT_EQ(EsportaGrigliaCsv(*svuotata, "Svuotata"), amb.percorso("Temp/Grd_Svuotata.csv"));
    EXPECT_EQ(leggi(amb.percorso("Temp/Grd_Svuotata.csv")), QByteArray("Codice;Nome;\r\n;;\r\n"));
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 2);
}

TEST_F(Esportazioni, AnExistingFileIsReplacedWhole)
{
    // The old file is longer than the new one; only the two new lines remaining proves it was
    // replaced, not overwritten in place.
    amb.scriviFile("Temp/Grd_X.csv", QByteArray(5000, 'z'));
    auto g = creaGriglia(2, {900}, {{0, 0, "A"}, {1, 0, "b"}});
    // The folder is given with its final separator this time.
    Proc().CartellaTemp = amb.percorso("Temp/");
    // The path has no doubled separator.
    EXPECT_EQ(EsportaGrigliaCsv(*g, "X"), amb.percorso("Temp/Grd_X.csv"));
    EXPECT_EQ(leggi(amb.percorso("Temp/Grd_X.csv")), QByteArray("A;\r\nb;\r\n"));
    EXPECT_EQ(fileIn("Temp"), QStringList{"Grd_X.csv"});
}

TEST_F(Esportazioni, ANameWithAFolderSeparatorStaysInTheFolder)
{
    auto g = creaGriglia(2, {900}, {{0, 0, "A"}, {1, 0, "b"}});
    // Each '/' in the name becomes '_', so "../Fuori/x" stays in the temporary folder as
    // Grd_.._Fuori_x.csv.
    EXPECT_EQ(EsportaGrigliaCsv(*g, "../Fuori/x"), amb.percorso("Temp/Grd_.._Fuori_x.csv"));
    EXPECT_EQ(fileIn("Temp"), QStringList{"Grd_.._Fuori_x.csv"});
}

namespace {

// A database file with one table of every kind of field the exports meet.
class EsportazioniRecord : public Esportazioni {
protected:
    void SetUp() override
    {
        Esportazioni::SetUp();
        percorsoDb = amb.percorso("Prova.mdb");
        {
            // The file is built through a separate Qt connection, which is closed and removed
            // before the runner opens the file on its own.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "prep_esportazioni");
            db.setDatabaseName(percorsoDb);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec("CREATE TABLE wProva (Id INTEGER PRIMARY KEY, Nome TEXT, Gara INTEGER, "
                               "Punti REAL, Giorno REAL)"));
            ASSERT_TRUE(q.prepare("INSERT INTO wProva VALUES (?, ?, ?, ?, ?)"));
            // The rows mix Null, empty, blank and non-numeric values in number columns, a date
            // text in a number column, and texts that need quoting, so that each conversion rule
            // meets a row.
            const QList<QVariantList> righe = {
                {1, "  Attilà ", 5, 9.35, 42828},
                {2, QVariant(), QVariant(), QVariant(), 42828.5},
                {3, "", "abc", 0.0, QVariant()},
                {4, "   ", "12,5", -1.5, "10/05/2026"},
                {5, "Rossi; Bianchi", 7, 10.0, 0},
                {6, "riga1\r\nriga2", 8, 8.05, 1},
                {7, "detto \"Lupo\" €", 9, 27.35, 2},
            };
            for (const QVariantList& r : righe) {
                for (int i = 0; i < r.size(); ++i)
                    q.bindValue(i, r[i]);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
        }
        // removeDatabase comes after the QSqlDatabase and QSqlQuery have left scope, as Qt needs
        // no object to be using a connection when it is removed.
        QSqlDatabase::removeDatabase("prep_esportazioni");
        dati.setConnectionString(percorsoDb);
    }
    bool carica(const QString& sql)
    {
        dati.setRecordSource(sql);
        return dati.Refresh();
    }

    QString percorsoDb;
    // The runner's name, AdodcPunti, becomes the file name when the given name is blank.
    EsecutoreQuery dati{"AdodcPunti"};
};

} // namespace

TEST_F(EsportazioniRecord, RecordFileHoldsTheFieldNamesThenEveryRecordByFieldKind)
{
    // A computed column (no declared type) counts as text when its values are texts.
    ASSERT_TRUE(carica("SELECT Id, Nome, Gara, Punti, Giorno, Nome || '!' AS Calcolo, Punti * 2 AS Doppio "
                       "FROM wProva ORDER BY Id"));
    QString nome = "wPunteggi";
    const QString atteso = amb.percorso("Temp/wPunteggi.csv");
    // The third argument asks for a warning on an empty result and the fourth for the file to be
    // opened; record files get no "Grd_" prefix.
    EXPECT_EQ(EsportaRecordsetCsv(dati, nome, true, true), atteso);
    EXPECT_EQ(nome, "wPunteggi");

    // Text fields: unchanged, or one blank for Null, empty or blank; other fields: Null and
    // non-numbers 0, numbers with the decimal comma, a date text as its day serial.
    EXPECT_EQ(leggi(atteso), QByteArray("Id;Nome;Gara;Punti;Giorno;Calcolo;Doppio;\r\n"
                                        "1;  Attil\xe0 ;5;9,35;42828;  Attil\xe0 !;18,7;\r\n"
                                        "2; ;0;0;42828,5; ;0;\r\n"
                                        "3; ;0;0;0;!;0;\r\n"
                                        "4; ;12,5;-1,5;46152;   !;-3;\r\n"
                                        "5;\"Rossi; Bianchi\";7;10;0;\"Rossi; Bianchi!\";20;\r\n"
                                        "6;\"riga1\r\nriga2\";8;8,05;1;\"riga1\r\nriga2!\";16,1;\r\n"
                                        "7;\"detto \"\"Lupo\"\" \x80\";9;27,35;2;\"detto \"\"Lupo\"\" \x80!\";54,7;\r\n"));
    EXPECT_EQ(avvio.aperti, QStringList{atteso});
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // The export walks the runner's recordset to its end.
    EXPECT_TRUE(dati.Recordset().Eof());
}

TEST_F(EsportazioniRecord, BlankNameTakesTheDataControlsNameAndOpensOnlyWhenAsked)
{
    ASSERT_TRUE(carica("SELECT Id, Gara FROM wProva WHERE Id <= 2 ORDER BY Id"));
    QString nome = "   ";
    // The blank name is replaced by the runner's name, which is also written back into the
    // caller's variable.
    EXPECT_EQ(EsportaRecordsetCsv(dati, nome, false, false), amb.percorso("Temp/AdodcPunti.csv"));
    EXPECT_EQ(nome, "AdodcPunti");
    EXPECT_EQ(leggi(amb.percorso("Temp/AdodcPunti.csv")), QByteArray("Id;Gara;\r\n1;5;\r\n2;0;\r\n"));
    EXPECT_TRUE(avvio.aperti.isEmpty());

    EXPECT_EQ(EsportaRecordsetCsv(dati, QStringLiteral("Punteggi_GAF_26"), false, true),
              amb.percorso("Temp/Punteggi_GAF_26.csv"));
    // Only the fourth argument opens the file.
    EXPECT_EQ(avvio.aperti, QStringList{amb.percorso("Temp/Punteggi_GAF_26.csv")});
}

TEST_F(EsportazioniRecord, AnEmptyResultWritesNothingAndWarnsOnlyWhenAsked)
{
    ASSERT_TRUE(carica("SELECT * FROM wProva WHERE Id > 100"));
    // No warning without the third argument; in neither case is a file written.
    EXPECT_EQ(EsportaRecordsetCsv(dati, QStringLiteral("Vuoto"), false, true), "");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(EsportaRecordsetCsv(dati, QStringLiteral("Vuoto"), true, true), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "NESSUN DATO DA ESPORTARE");
    // A runner whose query failed holds no result: nothing to export either.
    EXPECT_FALSE(carica("SELECT * FROM Manca"));
    EXPECT_EQ(EsportaRecordsetCsv(dati, QStringLiteral("Vuoto"), false, true), "");
    EXPECT_TRUE(fileIn("Temp").isEmpty());
    EXPECT_TRUE(avvio.aperti.isEmpty());
}

TEST_F(Esportazioni, RegionalRankingFilesCarryTheirHeadingLines)
{
    IntestazioneRegionale i;
    i.ProCodice = "GAF";
    i.BasAnno = 2026;
    i.ProDescrizione = "Ginnastica Artistica Femminile";
    i.BasData1 = 46152;  // 10/05/2026
    i.BasData2 = 46152;
    i.NumSpecialita = 4;
    i.DescrizioneSpecialita = "Volteggio";
    // The hidden column is dropped, and the grid lines follow the headings just as in a grid
    // export.
    const QByteArray righeGriglia = "Pos;Atleta;Totale;\r\n1;Rossi Attil\xe0;27,350;\r\n2;Bianchi;26,9;\r\n";

    auto g = grigliaClassifica();
    const QString generale = amb.percorso("Temp/GAF_Reg_J1.csv");
    // A general ranking is named with the programme code, "_Reg_" and the category.
    EXPECT_EQ(EsportaClassificaRegionale(*g, "J1", "", i), generale);
    // The first line holds the year, REGIONALE, the description and a single date when both days
    // are equal. The third line has nine leading separators, then NumSpecialita separators between
    // the trial captions: 4 here, 6 in the next test.
    EXPECT_EQ(leggi(generale), "2026;REGIONALE;Ginnastica Artistica Femminile;10/05/2026\r\n"
                               ";GENERALE;J1\r\n"
                               ";;;;;;;;;PRIMA PROVA;;;;SECONDA PROVA;;;;TERZA PROVA\r\n"
                                   + righeGriglia);
    // The grid's current cell ends on the last cell read, row 2, column 3.
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 3);

    // Two days, a specialty, and texts that need quoting.
    i.BasData2 = 46153;
    i.ProDescrizione = "GAF; Regionale";
    // A specialty file is named with "_RegSpe_", the category and the specialty code; its second
    // line carries the specialty's description and its third line is empty.
    const QString specialita = amb.percorso("Temp/GAF_RegSpe_J1_VT.csv");
    EXPECT_EQ(EsportaClassificaRegionale(*g, "J1", "VT", i), specialita);
    // Two different days are joined with " - ", and a description holding ';' is quoted.
    EXPECT_EQ(leggi(specialita), "2026;REGIONALE;\"GAF; Regionale\";10/05/2026 - 11/05/2026\r\n"
                                 ";;J1;Volteggio\r\n"
                                 "\r\n"
                                     + righeGriglia);
    EXPECT_EQ(avvio.aperti, (QStringList{generale, specialita}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // Without a heading of its own: the active competition and the loaded programme; the
    // programme's name is the one the active competition carries.
    Proc().ParametriProgramma.ProCodice = "GAF";
    Proc().ParametriProgramma.ProDescrizione = "Programma caricato dopo";
    Proc().GaraAttiva.ProDescrizione = "Ginnastica Artistica Femminile";
    Proc().ParametriProgramma.NumSpecialita = 4;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasData1 = Proc().GaraAttiva.BasData2 = 46152;
    QFile::remove(generale);
    // Here the year, dates and description come from GaraAttiva, and the code and specialty count
    // from ParametriProgramma.
    EXPECT_EQ(EsportaClassificaRegionale(*g, "J1", ""), generale);
    EXPECT_TRUE(leggi(generale).startsWith("2026;REGIONALE;Ginnastica Artistica Femminile;10/05/2026\r\n;GENERALE;J1\r\n"));
}

TEST_F(Esportazioni, RegionalRankingGoesToThePdfFolderOnlyWhenThePdfPrinterIsThePrinter)
{
    IntestazioneRegionale i;
    i.ProCodice = "GAM";
    i.BasAnno = 2026;
    i.BasData1 = i.BasData2 = 46152;
    i.NumSpecialita = 6;
    struct Caso {
        QString stampante, stampantePdf, cartellaPdf, cartella;
    };
    // The ranking goes to the PDF folder only when the printer exactly equals a non-empty PDF
    // printer name and the PDF folder is set; every other case uses the temporary folder.
    const Caso casi[] = {
        {"PDFCreator", "PDFCreator", amb.percorso("Pdf"), "Pdf"},
        {"Ufficio", "PDFCreator", amb.percorso("Pdf"), "Temp"},
        {"pdfcreator", "PDFCreator", amb.percorso("Pdf"), "Temp"},  // equal texts only
        {"", "", amb.percorso("Pdf"), "Temp"},                      // no PDF printer at all
        {"PDFCreator", "PDFCreator", "", "Temp"},                   // a PDF printer without a folder
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stampante.toStdString() + "/" + c.stampantePdf.toStdString());
        Proc().NomeStampante = c.stampante;
        Proc().StampantePdf = c.stampantePdf;
        Proc().CartellaPdf = c.cartellaPdf;
        auto g = grigliaClassifica();
        const QString atteso = amb.percorso(c.cartella + "/GAM_Reg_S2.csv");
        // The target is removed first, so each case proves it wrote its own file.
        QFile::remove(atteso);
        EXPECT_EQ(EsportaClassificaRegionale(*g, "S2", "", i), atteso);
        // Six specialties put six separators between the trial captions.
        EXPECT_TRUE(leggi(atteso).contains(";;;;;;;;;PRIMA PROVA;;;;;;SECONDA PROVA;;;;;;TERZA PROVA\r\n"));
        // The grid and record files stay in the temporary folder.
        EXPECT_EQ(EsportaGrigliaCsv(*g, "zClassifica"), amb.percorso("Temp/Grd_zClassifica.csv"));
    }
}

// ---- Failures ----

TEST_F(Esportazioni, AMissingFolderShowsTheFileErrorAndOpensNothing)
{
    // The folder is never created by the export.
    Proc().CartellaTemp = amb.percorso("Manca");
    auto g = grigliaClassifica();
    // Retry then Cancel: one box per attempt, and the export gives up with an empty path.
    amb.dialoghi.rispondi({Risposta::Riprova, Risposta::Annulla});
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);  // Retry tried once more
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Questo percorso non esiste.");
    EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::RiprovaAnnulla);
    EXPECT_TRUE(avvio.aperti.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(amb.percorso("Manca")));
}

TEST_F(Esportazioni, AReadOnlyFolderShowsTheFileErrorKeepsTheOldFileAndOpensNothing)
{
    amb.scriviFile("Temp/Grd_Societa.csv", "vecchio");
    const QString percorso = amb.percorso("Temp/Grd_Societa.csv");
    auto g = grigliaClassifica();

    // EROFS fails every opening in Temp; the box's title gives the target path after "Errori su"
    // and two spaces.
    guastoInApertura(amb.percorso("Temp"), EROFS);
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Errore di accesso al percorso/file");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "Errori su  " + percorso);
    EXPECT_EQ(leggi(percorso), "vecchio");
    EXPECT_TRUE(avvio.aperti.isEmpty());
    impostaGuastoFile({});

    // The same with the folder's real permissions, where they bind (not for the superuser).
    if (::geteuid() != 0) {
        // Write permission is taken from the folder and given back straight after the export,
        // before any check, so a failing check cannot leave the folder read-only.
        QFile::setPermissions(amb.percorso("Temp"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), "");
        QFile::setPermissions(amb.percorso("Temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, "Errore di accesso al percorso/file");
        EXPECT_EQ(leggi(percorso), "vecchio");
        EXPECT_TRUE(avvio.aperti.isEmpty());
    }
    // No temporary file survives either failure.
    EXPECT_EQ(fileIn("Temp"), QStringList{"Grd_Societa.csv"});
}

TEST_F(Esportazioni, AFileInUseAsksToRetryOrCancel)
{
    amb.scriviFile("Temp/GAF_Reg_J1.csv", "vecchio");
    const QString percorso = amb.percorso("Temp/GAF_Reg_J1.csv");
    IntestazioneRegionale i;
    i.ProCodice = "GAF";
    auto g = grigliaClassifica();

    // Only the first opening fails with EBUSY, and Cancel ends the export at once.
    guastoInApertura(amb.percorso("Temp"), EBUSY, 1);
    amb.dialoghi.rispondi({Risposta::Annulla});
    EXPECT_EQ(EsportaClassificaRegionale(*g, "J1", "", i), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    const Messaggio& m = amb.dialoghi.ultimo();
    // The busy-file text puts the path between two newlines.
    EXPECT_EQ(m.testo, "Il foglio Excel \n" + percorso + "\nè già aperto");
    EXPECT_EQ(m.titolo, "EXCEL IN ESECUZIONE");
    EXPECT_EQ(m.icona, Icona::Critica);
    EXPECT_EQ(m.pulsanti, Pulsanti::RiprovaAnnulla);
    EXPECT_EQ(leggi(percorso), "vecchio");
    EXPECT_TRUE(avvio.aperti.isEmpty());
    EXPECT_EQ(g->Row(), 1) << "the grid is left as it was";

    // Retry once the other program let it go.
    guastoInApertura(amb.percorso("Temp"), EBUSY, 1);
    amb.dialoghi.rispondi({Risposta::Riprova});
    EXPECT_EQ(EsportaClassificaRegionale(*g, "J1", "", i), percorso);
    // One more box, two in all.
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 2);
    // BasAnno was never set on this heading and is written as 0.
    EXPECT_TRUE(leggi(percorso).startsWith("0;REGIONALE;"));
    EXPECT_EQ(avvio.aperti, QStringList{percorso});
}

TEST_F(Esportazioni, AFullDiskLeavesTheOldFileWholeAndNoTemporaryBehind)
{
    amb.scriviFile("Temp/Grd_Grande.csv", "vecchio");
    const QString percorso = amb.percorso("Temp/Grd_Grande.csv");
    QList<Cella> celle;
    // 2000 rows of about 60 characters, several times the 20000-byte limit used below.
    for (int r = 0; r < 2000; ++r)
        celle.append({r, 0, QString("riga %1 con un testo abbastanza lungo da riempire il file").arg(r)});
    auto g = creaGriglia(2000, {2000}, celle);

    // The disk fills up in the middle of the writing: the file-size limit stands in for it.
    amb.dialoghi.rispondi({Risposta::Annulla});
    // ConDiscoPieno runs the export under a 20000-byte file-size limit, so the writing fails
    // partway through.
    const QString esito = brelta::test::ConDiscoPieno([&] { return EsportaGrigliaCsv(*g, "Grande"); }, 20000);

    EXPECT_EQ(esito, "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Non c'è più spazio sul disco"))
        << amb.dialoghi.ultimo().testo.toStdString();
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "Errori su  " + percorso);
    // The old file is untouched, and no partial temporary file remains.
    EXPECT_EQ(leggi(percorso), "vecchio");
    EXPECT_EQ(fileIn("Temp"), QStringList{"Grd_Grande.csv"});
    EXPECT_TRUE(avvio.aperti.isEmpty());

    // A full disk at the opening: Retry after making room writes the file.
    guastoInApertura(amb.percorso("Temp"), ENOSPC, 1);
    amb.dialoghi.rispondi({Risposta::Riprova});
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Grande"), percorso);
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Non c'è più spazio sul disco"));
    EXPECT_TRUE(leggi(percorso).endsWith("riga 1999 con un testo abbastanza lungo da riempire il file;\r\n"));
    EXPECT_EQ(avvio.aperti, QStringList{percorso});
}

TEST_F(Esportazioni, AFolderInThePlaceOfTheFileIsAnAccessError)
{
    // A folder at the target's path is an access error, and the temporary file made for it is
    // removed.
    QDir(amb.base()).mkpath("Temp/Grd_Societa.csv");
    auto g = grigliaClassifica();
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Errore di accesso al percorso/file");
    EXPECT_TRUE(fileIn("Temp").isEmpty()) << "no temporary file left";
    EXPECT_TRUE(avvio.aperti.isEmpty());
}

TEST_F(Esportazioni, AFailedOpeningWithTheAssociatedProgramIsShown)
{
    // The fake opener reports failure: the file is still written and its path returned, and a
    // critical box names it.
    avvio.apre = false;
    auto g = grigliaClassifica();
    const QString percorso = amb.percorso("Temp/Grd_Societa.csv");
    EXPECT_EQ(EsportaGrigliaCsv(*g, "Societa"), percorso);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "ERRORE DI ESECUZIONE DEL PROGRAMMA  '" + percorso + "'");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE IN ESECUZIONE DI '" + percorso + "'");
    EXPECT_EQ(amb.dialoghi.ultimo().icona, Icona::Critica);
}

// ---- A real spreadsheet program reads the files ----

TEST_F(EsportazioniRecord, LibreOfficeReadsEveryExportCellByCell)
{
    auto g = creaGriglia(3, {1200, 0, 900},
                         {{0, 0, "Società"}, {0, 1, "x"}, {0, 2, "Quota €"},
                          {1, 0, "Rossi; Bianchi"}, {1, 2, "detto \"Lupo\""},
                          {2, 0, "Attilà"}, {2, 2, "12,50"}});
    const QString griglia = EsportaGrigliaCsv(*g, "Lo");
    ASSERT_TRUE(carica("SELECT Nome, Punti FROM wProva WHERE Id IN (1, 5, 6, 7) ORDER BY Id"));
    const QString record = EsportaRecordsetCsv(dati, QStringLiteral("LoRecord"), false, false);
    IntestazioneRegionale i;
    i.ProCodice = "GAF";
    i.BasAnno = 2026;
    i.ProDescrizione = "GAF; Regionale";
    i.BasData1 = 46152;
    i.BasData2 = 46153;
    i.NumSpecialita = 2;
    const QString regionale = EsportaClassificaRegionale(*grigliaClassifica(), "J1", "", i);
    ASSERT_FALSE(griglia.isEmpty());
    ASSERT_FALSE(record.isEmpty());
    ASSERT_FALSE(regionale.isEmpty());

    // One run converts the three files: read as ";"-separated Windows-1252, written back as
    // tab-separated UTF-8.
    QTemporaryDir lavoro;
    ASSERT_TRUE(lavoro.isValid());
    const ConversioneLibreOffice conversione
        = ConvertiConLibreOffice({griglia, record, regionale}, "csv:Text - txt - csv (StarCalc):9,34,76,1",
                                 lavoro.filePath("uscita"), "CSV:59,34,1,1," + ColonneComeTesto());
    // The converter's log is printed when the run fails.
    ASSERT_TRUE(conversione.ok) << conversione.registro.toStdString();
    const QString& registro = conversione.registro;
    auto leggiUscita = [&](const QString& sorgente) {
        QFile f(lavoro.filePath("uscita/" + QFileInfo(sorgente).fileName()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << registro.toStdString();
        // Each output file is read as UTF-8 and split back into rows of cells.
        return LeggiTabellaTsv(QString::fromUtf8(f.readAll()));
    };

    // The hidden middle column never reaches the sheet.
    EXPECT_EQ(leggiUscita(griglia), (QList<QStringList>{{"Società", "Quota €"},
                                                         {"Rossi; Bianchi", "detto \"Lupo\""},
                                                         {"Attilà", "12,50"}}));
    const auto righeRecord = leggiUscita(record);
    ASSERT_EQ(righeRecord.size(), 5);
    EXPECT_EQ(righeRecord[0], (QStringList{"Nome", "Punti"}));
    EXPECT_EQ(righeRecord[1], (QStringList{"  Attilà ", "9,35"}));
    EXPECT_EQ(righeRecord[2], (QStringList{"Rossi; Bianchi", "10"}));
    // The CRLF inside the quoted field comes back as one line feed within a single cell.
    EXPECT_EQ(righeRecord[3], (QStringList{"riga1\nriga2", "8,05"}));
    EXPECT_EQ(righeRecord[4], (QStringList{"detto \"Lupo\" €", "27,35"}));
    const auto righeRegionale = leggiUscita(regionale);
    // Six rows: three heading lines, then the grid's caption and two data rows; row 3, the
    // caption, is not checked.
    ASSERT_EQ(righeRegionale.size(), 6);
    EXPECT_EQ(righeRegionale[0], (QStringList{"2026", "REGIONALE", "GAF; Regionale", "10/05/2026 - 11/05/2026"}));
    EXPECT_EQ(righeRegionale[1], (QStringList{"", "GENERALE", "J1"}));
    // NumSpecialita 2 leaves one empty cell between the trial captions.
    EXPECT_EQ(righeRegionale[2], (QStringList{"", "", "", "", "", "", "", "", "", "PRIMA PROVA", "", "SECONDA PROVA", "",
                                              "TERZA PROVA"}));
    EXPECT_EQ(righeRegionale[4], (QStringList{"1", "Rossi Attilà", "27,350"}));
}
