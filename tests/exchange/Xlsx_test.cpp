// The spreadsheet layer's writing core: references, defined names, the sheet rewrite, the
// calculation chain, and the workbook whole or untouched.
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/Riferimenti.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "exchange/xlsx/StrutturaCartella.h"
#include "support/DiscoPieno.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using namespace brelta::xlsx;

namespace {

// The template folder comes from a build-time macro; the tests here only copy workbooks out of it
// into their own temporary directory, so the templates are never written in place.
const QString kCartellaModelli = QStringLiteral(BRELTA_CARTELLA_MODELLI_XLSX);

// Returns the whole file, or an empty array when it cannot be opened; tests compare these bytes
// before and after a refused or failed write to prove the file did not change.
QByteArray leggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of an archive, by name, uncompressed.
std::map<QString, QByteArray> voci(const QString& percorso)
{
    std::map<QString, QByteArray> esito;
    // Entry names are listed straight through libzip rather than through the code under test, so
    // an entry that a write adds or drops shows up in the map's size.
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_RDONLY, nullptr);
    if (!z)
        return esito;
    ArchivioZip a;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
        esito[nome] = {};
    }
    zip_discard(z);
    // Contents are then read through ArchivioZip; if it cannot open the archive the whole map
    // comes back empty, so a later size comparison fails instead of passing on names alone.
    if (!a.apri(percorso, true))
        return {};
    for (auto& [nome, dati] : esito)
        dati = a.leggi(nome).value_or(QByteArray("<illeggibile>"));
    return esito;
}

// A workbook of our own making, entry by entry.
void creaArchivio(const QString& percorso, const std::map<QString, QByteArray>& parti)
{
    // Removing the file first and opening with ZIP_TRUNCATE make each call build a fresh archive
    // from parti alone.
    QFile::remove(percorso);
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, dati] : parti) {
        // zip_source_buffer with a zero free flag neither copies nor frees the bytes; libzip reads
        // them at zip_close, so parti must stay alive until the close below.
        zip_source_t* s = zip_source_buffer(z, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Declares the workbook, sheet1 and calcChain as overrides; the chain test checks that dropping
// the chain removes its Override while the sheet's stays.
const QByteArray kTipi = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)";
const QByteArray kRadice = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// The only sheet's name holds an apostrophe, so references quote it as 'Dell''Anno'. The two names
// differ only in case: "Titolo" is local to sheet 0 and points at Z9, "TITOLO" is workbook-wide
// over B2:C4.
const QByteArray kCartella = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Dell'Anno" sheetId="3" r:id="rId7"/></sheets><definedNames><definedName name="Titolo" localSheetId="0">'Dell''Anno'!$Z$9</definedName><definedName name="TITOLO">'Dell''Anno'!$B$2:$C$4</definedName></definedNames></workbook>)";
// The sheet is reached through rId7 with an absolute target and the chain through rId9 with a
// relative one, so the writer has to resolve both forms.
const QByteArray kRelazioni = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)";

// Row 2 holds B2 (a formula), C2 (a shared string); row 4 has D4 alone, without a row
// number on the row after it; row 6 is one empty tag; column C carries a style of its own.
const QByteArray kFoglio = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac" mc:Ignorable="x14ac"><x:cols><x:col min="3" max="3" width="20" style="7" customWidth="1"/></x:cols><x:sheetData><x:row r="2" spans="2:3" x14ac:dyDescent="0.25"><x:c r="B2" s="4"><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c r="C2" s="5" t="s"><x:v>0</x:v></x:c></x:row><x:row r="4" s="9" customFormat="1"><x:c r="D4"><x:v>5</x:v></x:c></x:row><x:row><x:c r="A5" t="s"><x:v>1</x:v></x:c></x:row><x:row r="6" ht="20" customHeight="1"/></x:sheetData><x:pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></x:worksheet>)";

// Shared string 0 is C2's old text. An empty catena leaves xl/calcChain.xml out, while kRelazioni
// and kTipi still mention it.
std::map<QString, QByteArray> partiDiProva(const QByteArray& catena)
{
    std::map<QString, QByteArray> p{{"[Content_Types].xml", kTipi},
                                    {"_rels/.rels", kRadice},
                                    {"xl/workbook.xml", kCartella},
                                    {"xl/_rels/workbook.xml.rels", kRelazioni},
                                    {"xl/worksheets/sheet1.xml", kFoglio},
                                    {"xl/sharedStrings.xml", "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"2\" uniqueCount=\"2\"><si><t>vecchio</t></si><si><t>A5</t></si></sst>"}};
    if (!catena.isEmpty())
        p["xl/calcChain.xml"] = catena;
    return p;
}

// The rows of a ";"-separated text with fields in double quotes, empty trailing fields cut
// to the heading's five.
std::vector<std::vector<std::string>> leggiCsv(const QString& testo)
{
    std::vector<std::vector<std::string>> righe;
    std::vector<std::string> riga;
    QString campo;
    bool virgolette = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (virgolette) {
            // Inside quotes, a doubled quote is one literal quote; the index skips its second
            // half.
            if (c == '"' && i + 1 < testo.size() && testo[i + 1] == '"') {
                campo += '"';
                ++i;
            } else if (c == '"') {
                virgolette = false;
            } else {
                campo += c;
            }
        } else if (c == '"') {
            virgolette = true;
        } else if (c == ';') {
            riga.push_back(campo.toStdString());
            campo.clear();
        } else if (c == '\n') {
            riga.push_back(campo.toStdString());
            campo.clear();
            if (riga.size() > 5)
                riga.resize(5);
            righe.push_back(riga);
            riga.clear();
        } else if (c != '\r') {
            campo += c;
        }
    }
    return righe;
}

} // namespace

TEST(XlsxRiferimenti, CellsAndAreas)
{
    EXPECT_EQ(LettereColonna(1), "A");
    EXPECT_EQ(LettereColonna(26), "Z");
    EXPECT_EQ(LettereColonna(27), "AA");
    // MaxColonne is column XFD; one past it gives an empty text rather than four letters.
    EXPECT_EQ(LettereColonna(MaxColonne), "XFD");
    EXPECT_EQ(LettereColonna(MaxColonne + 1), "");
    struct Caso {
        const char* testo;
        std::optional<Cella> cella;
    };
    // Cella is {row, column}, so "B12" is {12, 2}. Lowercase letters and $ signs are accepted; a
    // column past XFD, row 0, a row past MaxRighe, a missing part or trailing characters all give
    // no cell.
    const Caso casi[] = {{"B12", Cella{12, 2}}, {"$b$12", Cella{12, 2}}, {"XFD1048576", Cella{MaxRighe, MaxColonne}},
                         {"XFE1", std::nullopt}, {"A0", std::nullopt}, {"A1048577", std::nullopt},
                         {"12", std::nullopt}, {"B", std::nullopt}, {"B1x", std::nullopt}, {"", std::nullopt}};
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiRiferimentoCella(QString::fromLatin1(c.testo)), c.cella) << c.testo;

    const auto a = LeggiArea(u"'MODULO INDIVIDUALI'!$A$1:$E$2");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->foglio, "MODULO INDIVIDUALI");
    EXPECT_EQ(a->inizio, (Cella{1, 1}));
    EXPECT_EQ(a->righe(), 2);
    EXPECT_EQ(a->colonne(), 5);
    // Corners are put in order, so C4:B2 gives inizio {2,2} and fine {4,3}, and the doubled
    // apostrophe in the quoted sheet name reads back as one.
    const auto b = LeggiArea(u"'Dell''Anno'!C4:B2");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->foglio, "Dell'Anno");
    EXPECT_EQ(b->inizio, (Cella{2, 2}));
    EXPECT_EQ(b->fine, (Cella{4, 3}));
    // A single cell is an area whose end is its start.
    EXPECT_EQ(LeggiArea(u"Foglio1!B3")->fine, (Cella{3, 2}));
    // Error references, constants, unions of areas, an unterminated quote and an empty sheet name
    // are all refused.
    for (const char* nulla : {"#REF!", "Foglio1!#REF!", "=0.96", "Foglio1!A1,Foglio1!B2", "'senza fine!A1", "!A1"})
        EXPECT_FALSE(LeggiArea(QString::fromLatin1(nulla))) << nulla;
}

// Each test gets a new temporary directory, deleted when the fixture is destroyed.
class XlsxScrittura : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString percorso(const QString& nome) const { return dir.filePath(nome); }
};

TEST_F(XlsxScrittura, DefinedNameCellsBecomeInlineStringsAndOnlyTheSheetChanges)
{
    const QString f = percorso("prova.xlsx");
    creaArchivio(f, partiDiProva({}));
    // The whole archive is captured before the write, so every other entry can be compared byte
    // for byte afterwards.
    const auto prima = voci(f);
    // The workbook-wide name wins over the sheet's own; its area is B2:C4.
    const auto esito = ScriviNomeDefinito(f, "Titolo",
                                          {{QString("  uno & <due> "), QString("C2 \"nuovo\"")},
                                           {std::nullopt, QString("C3 nuova")},
                                           {QString("B4 nuova"), QString()}});
    // Values are rows of optional texts laid over B2:C4. std::nullopt leaves B3 as it was, while
    // an empty QString still writes C4.
    ASSERT_TRUE(esito) << esito.errore.toStdString();
    const auto dopo = voci(f);
    // Only the sheet may change: sharedStrings.xml stays byte-identical even though C2 no longer
    // uses string 0.
    ASSERT_EQ(dopo.size(), prima.size());
    for (const auto& [nome, dati] : prima)
        if (nome != "xl/worksheets/sheet1.xml")
            EXPECT_EQ(dopo.at(nome), dati) << nome.toStdString();
    const QString foglio = QString::fromUtf8(dopo.at("xl/worksheets/sheet1.xml"));
    // Prefixes and the ignorable namespace stay as they were.
    EXPECT_TRUE(foglio.contains(R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:mc=)"));
    EXPECT_TRUE(foglio.contains(R"(mc:Ignorable="x14ac")"));
    // Leading and trailing spaces need xml:space="preserve", & < > are escaped, and quotes are
    // not. Each cell keeps its s attribute but loses its formula, value and shared-string type.
    EXPECT_TRUE(foglio.contains(R"(<x:row r="2" spans="2:3" x14ac:dyDescent="0.25"><x:c r="B2" s="4" t="inlineStr"><x:is><x:t xml:space="preserve">  uno &amp; &lt;due&gt; </x:t></x:is></x:c><x:c r="C2" s="5" t="inlineStr"><x:is><x:t>C2 "nuovo"</x:t></x:is></x:c></x:row>)"))
        << foglio.toStdString();
    // Row 3 is new, between rows 2 and 4, its cell with the column's style.
    EXPECT_TRUE(foglio.contains(R"(</x:row><x:row r="3"><x:c r="C3" s="7" t="inlineStr"><x:is><x:t>C3 nuova</x:t></x:is></x:c></x:row><x:row r="4")"))
        << foglio.toStdString();
    // B4 comes before D4 with the row's style; C4 is an empty text: a blank styled cell.
    EXPECT_TRUE(foglio.contains(R"(<x:row r="4" s="9" customFormat="1"><x:c r="B4" s="9" t="inlineStr"><x:is><x:t>B4 nuova</x:t></x:is></x:c><x:c r="C4" s="9"/><x:c r="D4"><x:v>5</x:v></x:c></x:row><x:row><x:c r="A5" t="s">)"))
        << foglio.toStdString();
    // The XML declaration and the newline after it are written back as they were.
    EXPECT_TRUE(foglio.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<x:worksheet"));

    // A row written as one empty tag opens; a row past the last one closes the data.
    ASSERT_TRUE(ScriviTestiFoglio(f, "Dell'Anno", {{{6, 2}, "sei\r\nsette"}, {{8, 1}, "otto"}}));
    const QString ancora = QString::fromUtf8(voci(f).at("xl/worksheets/sheet1.xml"));
    // The carriage return is written as &#13; because an XML parser turns a literal CR or CRLF
    // into a plain LF. The self-closed row 6 is opened, keeping its height, and row 8 is appended
    // just before </x:sheetData>.
    EXPECT_TRUE(ancora.contains(R"(<x:row r="6" ht="20" customHeight="1"><x:c r="B6" t="inlineStr"><x:is><x:t>sei&#13;
sette</x:t></x:is></x:c></x:row><x:row r="8"><x:c r="A8" t="inlineStr"><x:is><x:t>otto</x:t></x:is></x:c></x:row></x:sheetData>)"))
        << ancora.toStdString();
    const QString senzaRighe = percorso("vuoto.xlsx");
    auto parti = partiDiProva({});
    // A sheet with no prefix, no XML declaration and a self-closed sheetData.
    parti["xl/worksheets/sheet1.xml"] = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)";
    creaArchivio(senzaRighe, parti);
    ASSERT_TRUE(ScriviTestiFoglio(senzaRighe, "Dell'Anno", {{{1, 1}, "uno"}}));
    // The result is compared as exact bytes: sheetData is opened, and no declaration is added
    // where there was none.
    EXPECT_EQ(voci(senzaRighe).at("xl/worksheets/sheet1.xml"),
              R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>uno</t></is></c></row></sheetData></worksheet>)");
}

TEST_F(XlsxScrittura, CalculationChainLosesTheEntriesOfTheWrittenCells)
{
    // Another sheet's B2 (sheet 1) and B2 of this sheet (3, inherited by the entry after it).
    const QByteArray catena = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B2" i="3"/><c r="Z9"/><c r="B2" i="1"/></calcChain>)";
    const QString f = percorso("catena.xlsx");
    creaArchivio(f, partiDiProva(catena));
    // The sheet name is given in lowercase; the write still finds Dell'Anno.
    ASSERT_TRUE(ScriviTestiFoglio(f, "dell'anno", {{{2, 2}, "testo"}}));
    const auto dopo = voci(f);
    const QString nuova = QString::fromUtf8(dopo.at("xl/calcChain.xml"));
    // Only this sheet's B2 goes. Z9 inherited its sheet from that entry, so it now carries i="3"
    // itself, while the other sheet's B2 stays.
    EXPECT_TRUE(nuova.contains(R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="Z9" i="3"/><c r="B2" i="1"/></calcChain>)"))
        << nuova.toStdString();
    // While a chain is left, the content types entry is not touched.
    EXPECT_EQ(dopo.at("[Content_Types].xml"), kTipi);

    // The chain's last entry of the sheet goes: the chain goes, with its relationship and type.
    const QString g = percorso("sola.xlsx");
    creaArchivio(g, partiDiProva(R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="B2" i="3"/></calcChain>)"));
    ASSERT_TRUE(ScriviTestiFoglio(g, "Dell'Anno", {{{2, 2}, "testo"}}));
    const auto sola = voci(g);
    // The emptied chain part is removed. Its relationship and content type go with it, but the
    // sheet's rId7 and Override stay.
    EXPECT_EQ(sola.count("xl/calcChain.xml"), 0u);
    EXPECT_FALSE(sola.at("xl/_rels/workbook.xml.rels").contains("calcChain"));
    EXPECT_TRUE(sola.at("xl/_rels/workbook.xml.rels").contains("rId7"));
    EXPECT_FALSE(sola.at("[Content_Types].xml").contains("calcChain"));
    EXPECT_TRUE(sola.at("[Content_Types].xml").contains("/xl/worksheets/sheet1.xml"));
}

TEST_F(XlsxScrittura, RefusalsLeaveTheFileAsItWas)
{
    const QString f = percorso("rifiuti.xlsx");
    auto parti = partiDiProva({});
    // B2's formula becomes the head of a shared formula over B2:B9, and the writer is expected to
    // refuse overwriting it.
    parti["xl/worksheets/sheet1.xml"] = QByteArray(kFoglio).replace("<x:f>1+1</x:f>", R"(<x:f t="shared" ref="B2:B9" si="0">1+1</x:f>)");
    creaArchivio(f, parti);
    const QByteArray prima = leggiFile(f);
    struct Caso {
        const char* cosa;
        EsitoScrittura esito;
    };
    // Each call runs as the array is built, one after the other on the same file; every one must
    // fail with a message.
    const Caso casi[] = {
        {"missing name", ScriviNomeDefinito(f, "Intestazione", {{QString("x")}})},
        {"values wider than the area", ScriviNomeDefinito(f, "Titolo", {{QString("x"), QString("y"), QString("z")}})},
        {"missing sheet", ScriviTestiFoglio(f, "Foglio9", {{{1, 1}, "x"}})},
        {"head of a shared formula", ScriviTestiFoglio(f, "Dell'Anno", {{{2, 2}, "x"}})},
        {"not a workbook", ScriviNomeDefinito(percorso("manca.xlsx"), "Titolo", {{QString("x")}})},
    };
    for (const Caso& c : casi) {
        EXPECT_FALSE(c.esito) << c.cosa;
        EXPECT_FALSE(c.esito.errore.isEmpty()) << c.cosa;
    }
    // After all five refusals, the file's bytes are exactly those captured before.
    EXPECT_EQ(leggiFile(f), prima);
    QFile testo(percorso("testo.xlsx"));
    ASSERT_TRUE(testo.open(QIODevice::WriteOnly));
    testo.write("non sono uno zip");
    testo.close();
    // A file that is not a zip archive is refused and keeps its text.
    EXPECT_FALSE(ScriviNomeDefinito(testo.fileName(), "Titolo", {{QString("x")}}));
    EXPECT_EQ(leggiFile(testo.fileName()), "non sono uno zip");
}

TEST_F(XlsxScrittura, FullDiskLeavesThePreviousWorkbookAndNoTemporaryFile)
{
    const QString f = percorso("pieno.xlsx");
    ASSERT_TRUE(QFile::copy(kCartellaModelli + "/Iscrizioni_Base.xlsx", f));
    const QByteArray prima = leggiFile(f);
    // The write runs inside the helper that simulates a full disk, with the limit given.
    const auto esito = brelta::test::ConDiscoPieno(
        [&] { return ScriviNomeDefinito(f, "Titolo", {{std::nullopt, QString("PROGRAMMA")}}); }, 4096);
    EXPECT_FALSE(esito);
    EXPECT_EQ(leggiFile(f), prima);
    // Only the original file is left in the directory, so no temporary copy from the failed write
    // remains beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pieno.xlsx"});
}

TEST_F(XlsxScrittura, TemplatesAndALibreOfficeCopyReadBackTheHeading)
{
    ASSERT_FALSE(brelta::test::ProgrammaLibreOffice().isEmpty())
        << "LibreOffice (libreoffice-calc-nogui, installed by scripts/deps) is missing";
    // A copy of the base template saved again by LibreOffice, as a club's office would.
    QDir(dir.path()).mkpath("lo");
    // The copy goes in the lo subfolder because the conversion writes Rifatto.xlsx to dir.path();
    // the source and the output must not be the same file.
    ASSERT_TRUE(QFile::copy(kCartellaModelli + "/Iscrizioni_Base.xlsx", percorso("lo/Rifatto.xlsx")));
    const auto rifatto = brelta::test::ConvertiConLibreOffice({percorso("lo/Rifatto.xlsx")}, "xlsx:Calc Office Open XML",
                                                              dir.path());
    ASSERT_TRUE(rifatto.ok) << rifatto.registro.toStdString();
    ASSERT_TRUE(QFile::copy(kCartellaModelli + "/Iscrizioni_Base.xlsx", percorso("Base.xlsx")));
    ASSERT_TRUE(QFile::copy(kCartellaModelli + "/Iscrizioni_Team.xlsx", percorso("Team.xlsx")));

    // Two rows of five over the template's Titolo. std::nullopt leaves the template's own cells,
    // the labels that the CSV rows show in the first and third columns.
    const QList<QList<std::optional<QString>>> titolo{
        {std::nullopt, QString("GAF \"Allieve\" 1° liv."), QString("2.4"), QString("12/04/2026"), QString("Ginn. Dell'Olmo")},
        {std::nullopt, QString("A.S. L'Aquila & C."), std::nullopt, QString("'0034'"), std::nullopt}};
    QStringList scritti;
    // Two template layouts plus the LibreOffice resave must each accept the same write.
    for (const QString nome : {"Base.xlsx", "Team.xlsx", "Rifatto.xlsx"}) {
        const auto prima = voci(percorso(nome));
        const auto esito = ScriviNomeDefinito(percorso(nome), "Titolo", titolo);
        ASSERT_TRUE(esito) << nome.toStdString() << ": " << esito.errore.toStdString();
        const auto dopo = voci(percorso(nome));
        ASSERT_EQ(dopo.size(), prima.size()) << nome.toStdString();
        int cambiate = 0;
        for (const auto& [voce, dati] : prima)
            cambiate += dopo.at(voce) != dati;
        EXPECT_EQ(cambiate, 1) << nome.toStdString();
        scritti << percorso(nome);
    }
    QDir(dir.path()).mkpath("csv");
    // The filter options ask for the quoted, semicolon-separated form that leggiCsv reads.
    const auto csv = brelta::test::ConvertiConLibreOffice(scritti, "csv:Text - txt - csv (StarCalc):59,34,76,1",
                                                          percorso("csv"));
    ASSERT_TRUE(csv.ok) << csv.registro.toStdString();
    for (const QString nome : {"Base", "Team", "Rifatto"}) {
        // LibreOffice names each CSV after its source workbook.
        const auto righe = leggiCsv(QString::fromUtf8(leggiFile(percorso("csv/" + nome + ".csv"))));
        ASSERT_GE(righe.size(), 2u) << nome.toStdString();
        EXPECT_EQ(righe[0], (std::vector<std::string>{"GARA:", "GAF \"Allieve\" 1° liv.", "2.4", "12/04/2026", "Ginn. Dell'Olmo"}))
            << nome.toStdString();
        // The nullopt cells read as the template's "CODICE:" label and an empty last field, and
        // the apostrophes around 0034 survive as text.
        EXPECT_EQ(righe[1], (std::vector<std::string>{"SOCIETA':", "A.S. L'Aquila & C.", "CODICE:", "'0034'", ""}))
            << nome.toStdString();
    }
}
