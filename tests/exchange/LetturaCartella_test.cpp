// The workbook reader: each cell kind and its text from a workbook made with libxlsxwriter,
// the same workbook re-saved by LibreOffice and turned into .xls, the sheets in order, the
// 1904 system, the format told by the first bytes, and refused files.
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/LetturaCartella.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

using namespace brelta;
using namespace brelta::xlsx;

namespace {

struct Atteso {
    const char* rif;
    TipoCella tipo;
    const char* testo;
};

// The cells of the test sheet and what they read as.
const Atteso kCelle[] = {
    {"A1", TipoCella::Testo, "Testo"},
    {"B1", TipoCella::Data, "15/03/2010"},
    {"C1", TipoCella::Testo, "01/02/2009"},
    {"D1", TipoCella::Numero, "1234"},
    {"E1", TipoCella::Numero, "12,5"},
    {"F1", TipoCella::Vuota, ""},
    {"G1", TipoCella::Testo, "Rossi Anna"},
    {"I1", TipoCella::Data, "07/11/2008"},
    {"J1", TipoCella::Data, "15/03/2010 10:30:00"},
    {"K1", TipoCella::Numero, "-0,125"},
};

lxw_datetime data(int a, int m, int g, int h = 0, int min = 0)
{
    return lxw_datetime{a, m, g, h, min, 0};
}

// A workbook of three sheets, the cells under test on the second.
void creaCartella(const QString& percorso)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(percorso).constData());
    ASSERT_NE(wb, nullptr);
    lxw_format* fData = workbook_add_format(wb);
    format_set_num_format(fData, "dd/mm/yyyy");
    lxw_format* fLunga = workbook_add_format(wb);
    format_set_num_format(fLunga, "[$-410]d mmmm yyyy");
    lxw_format* fOra = workbook_add_format(wb);
    format_set_num_format(fOra, "dd/mm/yyyy hh:mm");
    lxw_format* grassetto = workbook_add_format(wb);
    format_set_bold(grassetto);

    lxw_worksheet* istruzioni = workbook_add_worksheet(wb, "Istruzioni");
    worksheet_write_string(istruzioni, 0, 0, "Compilare il foglio seguente", nullptr);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "MODULO INDIVIDUALI");
    worksheet_write_string(ws, CELL("A1"), "Testo", nullptr);
    lxw_datetime d1 = data(2010, 3, 15);
    worksheet_write_datetime(ws, CELL("B1"), &d1, fData);
    worksheet_write_string(ws, CELL("C1"), "01/02/2009", nullptr);
    worksheet_write_number(ws, CELL("D1"), 1234, nullptr);
    worksheet_write_number(ws, CELL("E1"), 12.5, nullptr);
    lxw_rich_string_tuple p1{nullptr, const_cast<char*>("Rossi ")};
    lxw_rich_string_tuple p2{grassetto, const_cast<char*>("Anna")};
    lxw_rich_string_tuple* ricco[] = {&p1, &p2, nullptr};
    worksheet_write_rich_string(ws, CELL("G1"), ricco, nullptr);
    lxw_datetime d2 = data(2008, 11, 7);
    worksheet_write_datetime(ws, CELL("I1"), &d2, fLunga);
    lxw_datetime d3 = data(2010, 3, 15, 10, 30);
    worksheet_write_datetime(ws, CELL("J1"), &d3, fOra);
    worksheet_write_number(ws, CELL("K1"), -0.125, nullptr);
    worksheet_write_boolean(ws, CELL("H1"), 1, nullptr);
    worksheet_write_string(ws, CELL("C200"), "in fondo", nullptr);
    workbook_add_worksheet(wb, "Terzo");
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

void verificaCelle(const CartellaLetta& c, const QString& come)
{
    SCOPED_TRACE(come.toStdString());
    ASSERT_EQ(c.nomiFogli(), (QStringList{"Istruzioni", "MODULO INDIVIDUALI", "Terzo"}));
    const FoglioLetto* f = c.foglio("MODULO INDIVIDUALI");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(c.foglio("modulo individuali"), nullptr);
    for (const Atteso& a : kCelle) {
        const Cella cella = *LeggiRiferimentoCella(QString::fromLatin1(a.rif));
        const CellaLetta& v = f->cella(cella.riga, cella.colonna);
        EXPECT_EQ(v.tipo, a.tipo) << a.rif;
        EXPECT_EQ(v.testo, QString::fromUtf8(a.testo)) << a.rif;
    }
    EXPECT_EQ(f->cella(1, 2).numero, 40252);  // 15/03/2010 as a day serial
    EXPECT_EQ(f->cella(200, 3).testo, "in fondo");
    EXPECT_EQ(TestoCampo(f->cella(1, 6).valore(), QString()), " ");
    EXPECT_EQ(c.fogli.at(0).cella(1, 1).testo, "Compilare il foglio seguente");
}

class LetturaCartellaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        originale_ = dir_.filePath("celle.xlsx");
        creaCartella(originale_);
    }
    QTemporaryDir dir_;
    QString originale_;
};

TEST_F(LetturaCartellaTest, CelleDiUnaCartellaXlsx)
{
    QString errore;
    const auto c = LeggiCartella(originale_, &errore);
    ASSERT_TRUE(c) << errore.toStdString();
    EXPECT_EQ(c->formato, FormatoCartella::Xlsx);
    verificaCelle(*c, "libxlsxwriter");
    const CellaLetta& vero = c->foglio("MODULO INDIVIDUALI")->cella(1, 8);
    EXPECT_EQ(vero.tipo, TipoCella::Booleano);
    EXPECT_EQ(vero.testo, "True");

    // The same bytes from memory.
    QFile f(originale_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto m = LeggiCartellaDati(f.readAll(), &errore);
    ASSERT_TRUE(m) << errore.toStdString();
    verificaCelle(*m, "in memoria");
}

TEST_F(LetturaCartellaTest, RisalvataDaLibreOfficeEInXls)
{
    if (test::ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice non installato";
    const QString uscita = dir_.filePath("lo");
    QDir().mkpath(uscita);
    ASSERT_TRUE(test::ConvertiConLibreOffice({originale_}, "xls", uscita).ok);
    ASSERT_TRUE(test::ConvertiConLibreOffice({originale_}, "xlsx:Calc MS Excel 2007 XML", uscita).ok);
    QString errore;
    const auto risalvata = LeggiCartella(uscita + "/celle.xlsx", &errore);
    ASSERT_TRUE(risalvata) << errore.toStdString();
    verificaCelle(*risalvata, "LibreOffice .xlsx");

    const auto xls = LeggiCartella(uscita + "/celle.xls", &errore);
    ASSERT_TRUE(xls) << errore.toStdString();
    EXPECT_EQ(xls->formato, FormatoCartella::Xls);
    verificaCelle(*xls, "LibreOffice .xls");

    // The format is told by the first bytes: an .xls named .xlsx reads as .xls, and from memory.
    QFile::copy(uscita + "/celle.xls", dir_.filePath("travestita.xlsx"));
    const auto travestita = LeggiCartella(dir_.filePath("travestita.xlsx"), &errore);
    ASSERT_TRUE(travestita) << errore.toStdString();
    EXPECT_EQ(travestita->formato, FormatoCartella::Xls);
    QFile f(uscita + "/celle.xls");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto m = LeggiCartellaDati(f.readAll(), &errore);
    ASSERT_TRUE(m) << errore.toStdString();
    verificaCelle(*m, ".xls in memoria");
}

TEST_F(LetturaCartellaTest, Sistema1904)
{
    // The workbook says its dates count from 1904: the stored number of 15/03/2010 is
    // 1462 days less, and reads as the same day.
    const QString percorso = dir_.filePath("1904.xlsx");
    {
        lxw_workbook* wb = workbook_new(QFile::encodeName(percorso).constData());
        lxw_format* fData = workbook_add_format(wb);
        format_set_num_format(fData, "dd/mm/yyyy");
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Date");
        worksheet_write_number(ws, 0, 0, 40252 - 1462, fData);
        worksheet_write_number(ws, 0, 1, 40252 - 1462, nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    ArchivioZip zip;
    ASSERT_TRUE(zip.apri(percorso, false));
    QByteArray cartella = zip.leggi("xl/workbook.xml").value_or(QByteArray());
    ASSERT_TRUE(cartella.contains("<workbookPr"));
    cartella.replace("<workbookPr", "<workbookPr date1904=\"1\"");
    ASSERT_TRUE(zip.scrivi("xl/workbook.xml", cartella));
    ASSERT_TRUE(zip.salva());

    const auto c = LeggiCartella(percorso);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->sistema1904);
    EXPECT_EQ(c->fogli.at(0).cella(1, 1).testo, "15/03/2010");
    EXPECT_EQ(c->fogli.at(0).cella(1, 1).numero, 40252);
    // A plain number is no date, whatever the system.
    EXPECT_EQ(c->fogli.at(0).cella(1, 2).testo, "38790");
}

TEST_F(LetturaCartellaTest, FileRifiutati)
{
    const struct {
        const char* nome;
        QByteArray dati;
    } casi[] = {
        {"testo.xlsx", "Nome;Cognome\n"},
        {"vuoto.xls", ""},
        {"zip_rotto.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x')},
        {"ole_rotto.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')},
    };
    for (const auto& caso : casi) {
        const QString p = dir_.filePath(caso.nome);
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(caso.dati);
        f.close();
        QString errore;
        EXPECT_FALSE(LeggiCartella(p, &errore)) << caso.nome;
        EXPECT_FALSE(errore.isEmpty()) << caso.nome;
        EXPECT_FALSE(LeggiCartellaDati(caso.dati)) << caso.nome;
    }
    QString errore;
    EXPECT_FALSE(LeggiCartella(dir_.filePath("manca.xlsx"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}

TEST(LetturaCartella, CelleFuoriOrdineESenzaRiferimento)
{
    // A sheet written by hand: rows and cells out of order, a cell given twice (the last
    // stands), cells and rows without a reference (the next column, the next row), an inline
    // string, no styles.
    const QByteArray tipi = "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    const QByteArray radice =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\""
        " Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray cartella =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Dati\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray relazioni =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\""
        " Target=\"worksheets/sheet1.xml\"/></Relationships>";
    const QByteArray foglio =
        "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
        "<x:row r=\"3\"><x:c r=\"B3\"><x:v>7</x:v></x:c><x:c><x:v>8</x:v></x:c></x:row>"
        "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>primo</x:t></x:is></x:c>"
        "<x:c r=\"A1\" t=\"str\"><x:v>ultimo</x:v></x:c><x:c r=\"C1\" t=\"e\"><x:v>#N/A</x:v></x:c></x:row>"
        "<x:row><x:c t=\"b\"><x:v>0</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>";
    QTemporaryDir dir;
    const QString p = dir.filePath("amano.xlsx");
    zip_t* z = zip_open(QFile::encodeName(p).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(z, nullptr);
    const std::pair<const char*, const QByteArray*> parti[] = {{"[Content_Types].xml", &tipi},
                                                               {"_rels/.rels", &radice},
                                                               {"xl/workbook.xml", &cartella},
                                                               {"xl/_rels/workbook.xml.rels", &relazioni},
                                                               {"xl/worksheets/sheet1.xml", &foglio}};
    for (const auto& [nome, dati] : parti)
        ASSERT_GE(zip_file_add(z, nome, zip_source_buffer(z, dati->constData(), zip_uint64_t(dati->size()), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);

    const auto c = LeggiCartella(p);
    ASSERT_TRUE(c);
    const FoglioLetto& f = c->fogli.at(0);
    EXPECT_EQ(f.cella(1, 1).testo, "ultimo");
    EXPECT_EQ(f.cella(1, 3).tipo, TipoCella::Errore);
    EXPECT_EQ(f.cella(1, 3).testo, "#N/A");
    EXPECT_EQ(f.cella(3, 2).testo, "7");
    EXPECT_EQ(f.cella(3, 3).testo, "8");
    EXPECT_EQ(f.cella(2, 1).testo, "False");
    ASSERT_EQ(f.celle.size(), 5u);
    for (size_t i = 1; i < f.celle.size(); ++i)
        EXPECT_LT(f.celle[i - 1].chiave, f.celle[i].chiave);
}

TEST(LetturaCartella, UnGuastoDiFreexlRestaNelProcessoFiglio)
{
    // An .xls on which freexl reads past a buffer of its own: whatever the library does with
    // it happens in the child; here the file is read or refused, and the program goes on.
    QFile f(QStringLiteral(BRELTA_FIXTURES "/fuzz/cartella_xls/freexl-lettura-oltre-il-buffer"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString errore;
    const auto c = LeggiCartellaDati(f.readAll(), &errore);
    EXPECT_TRUE(c || !errore.isEmpty());
    // The reader still works afterwards.
    QTemporaryDir dir;
    creaCartella(dir.filePath("dopo.xlsx"));
    EXPECT_TRUE(LeggiCartella(dir.filePath("dopo.xlsx")));
}

TEST(LetturaCartella, VoceCheDichiara4GB)
{
    // A zip entry whose header claims 4 GB: refused before anything is allocated, by the
    // reader and by the heading fill alike.
    const QString p = QStringLiteral(BRELTA_FIXTURES "/fuzz/cartella_xlsx/voce-di-4-GB");
    QString errore;
    EXPECT_FALSE(LeggiCartella(p, &errore));
    EXPECT_FALSE(errore.isEmpty());
    QTemporaryDir dir;
    const QString copia = dir.filePath("copia.xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELTA_FIXTURES "/fuzz/titolo_xlsx/voce-di-4-GB"), copia));
    EXPECT_FALSE(ScriviNomeDefinito(copia, "Titolo", {{QString("x")}}));
}

TEST(FormatiData, CodiciDeiFormati)
{
    const struct {
        const char* codice;
        bool data;
    } casi[] = {
        {"dd/mm/yyyy", true},      {"[$-410]d mmmm yyyy", true}, {"h:mm", true},
        {"[h]:mm:ss", true},       {"General", false},           {"0.00", false},
        {"#,##0.00 \"m\"", false}, {"\"Data\" 0", false},        {"0.00E+00", false},
        {"[Red]0;[Blue]-0", false}, {"yyyy-mm-dd;@", true},      {"\\d0", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormatoData(QString::fromUtf8(c.codice)), c.data) << c.codice;
    EXPECT_TRUE(FormatoDataPredefinito(14));
    EXPECT_TRUE(FormatoDataPredefinito(22));
    EXPECT_FALSE(FormatoDataPredefinito(0));
    EXPECT_FALSE(FormatoDataPredefinito(49));
    // The phantom 29/2/1900 of the 1900 system.
    EXPECT_EQ(SerialeDaNumeroCartella(1, false), 2);
    EXPECT_EQ(SerialeDaNumeroCartella(61, false), 61);
    EXPECT_EQ(SerialeDaNumeroCartella(0, true), 1462);
}

} // namespace
