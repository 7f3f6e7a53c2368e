// The workbook reader: each cell kind and its text from a workbook made with libxlsxwriter,
// the same workbook re-saved by LibreOffice and turned into .xls, the sheets in order, the
// 1904 system, the format told by the first bytes, refused files, and hostile workbooks
// (made here, never kept) refused within the reader's limits.
#include "exchange/xlsx/ArchivioZip.h"
#include "exchange/xlsx/LetturaCartella.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "exchange/xlsx/StrutturaCartella.h"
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

// A workbook written part by part: its sheets "F1", "F2"... hold the given sheet data, the
// shared strings and the workbook part's sheet list are given or plain.
void creaCartellaMinima(const QString& percorso, const QList<QByteArray>& datiFogli, const QByteArray& stringhe = {},
                        const QByteArray& elencoFogli = {})
{
    QByteArray cartella =
        "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray relazioni =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const QByteArray tipo = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QList<std::pair<QByteArray, QByteArray>> parti;
    for (qsizetype i = 0; i < datiFogli.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        cartella += "<sheet name=\"F" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relazioni += "<Relationship Id=\"rId" + n + "\" Type=\"" + tipo + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parti.append({"xl/worksheets/sheet" + n + ".xml",
                      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                          + datiFogli[i] + "</sheetData></worksheet>"});
    }
    cartella += elencoFogli + "</sheets></workbook>";
    if (!stringhe.isEmpty()) {
        relazioni += "<Relationship Id=\"rIdS\" Type=\"" + tipo + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parti.append({"xl/sharedStrings.xml",
                      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + stringhe + "</sst>"});
    }
    relazioni += "</Relationships>";
    parti.append({"xl/workbook.xml", cartella});
    parti.append({"xl/_rels/workbook.xml.rels", relazioni});
    parti.append({"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                 "<Relationship Id=\"rId1\" Type=\"" + tipo + "officeDocument\" Target=\"xl/workbook.xml\"/>"
                                 "</Relationships>"});
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, dati] : parti)
        ASSERT_GE(zip_file_add(z, nome.constData(), zip_source_buffer(z, dati.constData(), zip_uint64_t(dati.size()), 0), 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

QByteArray ripeti(const QByteArray& pezzo, qint64 volte)
{
    QByteArray r;
    r.reserve(qsizetype(pezzo.size() * volte));
    for (qint64 i = 0; i < volte; ++i)
        r += pezzo;
    return r;
}

TEST(CartelleOstili, EspansoInTuttoLimitato)
{
    // Six sheets of 3 MB each, every one well under the bound of a single entry, together
    // past what a workbook may inflate: refused as unreadable, before anything is inflated.
    const QByteArray foglio = ripeti(QByteArray(512 * 1024, ' ') + "<row/>", 6);
    QTemporaryDir dir;
    const QString p = dir.filePath("sei.xlsx");
    creaCartellaMinima(p, QList<QByteArray>(6, foglio));
    ASSERT_GT(6 * foglio.size(), MassimoEspanso);
    QString errore;
    EXPECT_FALSE(LeggiCartella(p, &errore));
    EXPECT_EQ(errore.toStdString(), "Cartella di lavoro illeggibile: contenuto espanso oltre 16 MB");

    // The archive's own counter stops streamed reads at the bound, whatever the entries say:
    // no more than one block past it is ever inflated.
    ArchivioZip zip;
    ASSERT_TRUE(zip.apri(p, true));
    const qint64 limite = 4 * 1024 * 1024;
    zip.impostaMassimoEspanso(limite);
    char blocco[65536];
    bool fermato = false;
    for (int i = 1; i <= 6 && !fermato; ++i) {
        const auto f = zip.flusso(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i));
        ASSERT_TRUE(f);
        qint64 n = 0;
        while ((n = f->read(blocco, sizeof blocco)) > 0) {
        }
        fermato = n < 0;
    }
    EXPECT_TRUE(fermato);
    EXPECT_TRUE(zip.oltreMassimo());
    EXPECT_LE(zip.espansi(), limite + qint64(sizeof blocco));
    // A whole entry larger than what is left is refused before it is inflated.
    const qint64 prima = zip.espansi();
    EXPECT_FALSE(zip.leggi(QStringLiteral("xl/worksheets/sheet6.xml")));
    EXPECT_EQ(zip.espansi(), prima);
}

TEST(CartelleOstili, LimitiDiTestiCelleEStruttura)
{
    // Each workbook passes one limit just so, in a few MB: refused as unreadable, with the
    // limit it passed, as soon as it passes it.
    const QByteArray unaCella = "<row><c t=\"s\"><v>0</v></c></row>";
    const struct {
        const char* nome;
        QList<QByteArray> fogli;
        QByteArray stringhe;
        QByteArray elencoFogli;
        const char* motivo;
    } casi[] = {
        {"stringhe", {unaCella}, ripeti("<si><t>a</t></si>", MassimoStringhe + 1), {}, "troppi testi condivisi"},
        {"caratteri", {unaCella}, ripeti("<si><t>" + QByteArray(500'000, 'x') + "</t></si>", MassimoCaratteri / 500'000 + 1),
         {}, "testi troppo lunghi"},
        {"celle", {ripeti("<row>" + ripeti("<c><v>1</v></c>", 10) + "</row>", MassimoCelle / 10 + 1)}, {}, {},
         "troppe celle"},
        {"valore lungo", {"<row><c><v>" + QByteArray(MassimoTratto + 1, '7') + "</v></c></row>"}, {}, {},
         "testo troppo lungo"},
        {"fogli", {}, {}, ripeti("<sheet name=\"x\" sheetId=\"1\"/>", MassimoVociStruttura + 1), "troppi fogli o nomi"},
    };
    QTemporaryDir dir;
    for (const auto& caso : casi) {
        const QString p = dir.filePath(QString::fromUtf8(caso.nome) + ".xlsx");
        creaCartellaMinima(p, caso.fogli, caso.stringhe, caso.elencoFogli);
        QString errore;
        EXPECT_FALSE(LeggiCartella(p, &errore)) << caso.nome;
        EXPECT_EQ(errore.toStdString(), std::string("Cartella di lavoro illeggibile: ") + caso.motivo) << caso.nome;
    }
    // Just within every limit, the same shapes read whole.
    const QString p = dir.filePath("entro.xlsx");
    creaCartellaMinima(p, {ripeti("<row>" + ripeti("<c><v>1</v></c>", 10) + "</row>", MassimoCelle / 10)},
                       ripeti("<si><t>a</t></si>", MassimoStringhe));
    QString errore;
    const auto c = LeggiCartella(p, &errore);
    ASSERT_TRUE(c) << errore.toStdString();
    EXPECT_EQ(qint64(c->fogli.at(0).celle.size()), MassimoCelle);
}

TEST(CartelleOstili, XlsNeiLimitiDelLettore)
{
    // Two small .xls that blow up inside freexl: a sheet whose stated size (a cell at IV65536)
    // makes the library lay out 16 million cells when it opens the file, and one long text
    // shared by thousands of cells, handed over once for each. Both refused as unreadable.
    if (test::ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice non installato";
    QTemporaryDir dir;
    {
        lxw_workbook* wb = workbook_new(QFile::encodeName(dir.filePath("angolo.xlsx")).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "F");
        worksheet_write_string(ws, 0, 0, "primo", nullptr);
        worksheet_write_string(ws, 65535, 255, "ultimo", nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
        wb = workbook_new(QFile::encodeName(dir.filePath("ripetuto.xlsx")).constData());
        ws = workbook_add_worksheet(wb, "F");
        const QByteArray lungo(2000, 'z');
        for (int r = 0; r < int(MassimoCaratteri / lungo.size()) + 1; ++r)
            worksheet_write_string(ws, lxw_row_t(r), 0, lungo.constData(), nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    ASSERT_TRUE(test::ConvertiConLibreOffice({dir.filePath("angolo.xlsx"), dir.filePath("ripetuto.xlsx")}, "xls", dir.path()).ok);
    for (const char* nome : {"angolo.xls", "ripetuto.xls"}) {
        QString errore;
        EXPECT_FALSE(LeggiCartella(dir.filePath(nome), &errore)) << nome;
        EXPECT_TRUE(errore.startsWith(QStringLiteral("Cartella di lavoro .xls illeggibile"))) << nome << ": " << errore.toStdString();
    }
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
