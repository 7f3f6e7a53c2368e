// The exchange file and the column mapping, as pure functions.
#include "exchange/FileScambio.h"
#include "exchange/MappaturaScambio.h"
#include "foundations/Cp1252.h"
#include "support/FileAPezzi.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brelta;
using brelta::test::FileAPezzi;

namespace {

using Record = QList<QStringList>;

// A record passed over for its length, among the records a reader gives.
const QStringList TroppoLungo{"<troppo lungo>"};

Record letti(LettoreScambio& lettore)
{
    Record record;
    QStringList pezzi;
    for (;;) {
        const RecordLetto r = lettore.prossimo(pezzi);
        if (r == RecordLetto::Fine)
            return record;
        record << (r == RecordLetto::TroppoLungo ? TroppoLungo : pezzi);
    }
}

} // namespace

TEST(FileScambio, SeparatorCodes)
{
    EXPECT_EQ(CarattereSeparatore(";"), QChar(';'));
    EXPECT_EQ(CarattereSeparatore("|"), QChar('|'));
    EXPECT_EQ(CarattereSeparatore("T"), QChar('\t'));
    EXPECT_EQ(CarattereSeparatore(""), QChar(';'));
}

TEST(FileScambio, LinesQuoteOnlyWhatWouldShiftAColumn)
{
    struct Caso {
        QStringList valori;
        QChar sep;
        QString riga;
    };
    const QList<Caso> casi{
        {{"A1", "", "Rossi"}, ';', "A1;;Rossi;"},
        {{"a;b", "c|d", "e\tf"}, ';', "\"a;b\";c|d;e\tf;"},
        {{"a;b", "c|d", "e\tf"}, '|', "a;b|\"c|d\"|e\tf|"},
        {{"a;b", "c|d", "e\tf"}, '\t', "a;b\tc|d\t\"e\tf\"\t"},
        {{"detto \"Lupo\"", "riga1\r\nriga2", " spazi "}, ';', "\"detto \"\"Lupo\"\"\";\"riga1\r\nriga2\"; spazi ;"},
        {{}, ';', ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RigaScambio(c.valori, c.sep), c.riga) << c.riga.toStdString();
}

TEST(FileScambio, ValuesAsTheFileCarriesThem)
{
    EXPECT_EQ(TestoValoreScambio(QVariant()), "");
    EXPECT_EQ(TestoValoreScambio(QVariant(QMetaType(QMetaType::LongLong))), "");
    EXPECT_EQ(TestoValoreScambio(QVariant(qint64(38052))), "38052");
    EXPECT_EQ(TestoValoreScambio(QVariant(9.35)), "9,35");
    EXPECT_EQ(TestoValoreScambio(QVariant(-2.0)), "-2");
    EXPECT_EQ(TestoValoreScambio(QVariant(QString("  Attilà "))), "  Attilà ");
}

TEST(FileScambio, RecordsAndPieces)
{
    struct Caso {
        QString testo;
        QChar sep;
        Record record;
    };
    const QList<Caso> casi{
        {"", ';', {}},
        {"a;b;\r\nc;d;\r\n", ';', {{"a", "b", ""}, {"c", "d", ""}}},
        {"a;b\nc\rd", ';', {{"a", "b"}, {"c"}, {"d"}}},
        {"\r\n\r\nx", ';', {{""}, {""}, {"x"}}},
        {"a|b;c|", '|', {{"a", "b;c", ""}}},
        {"a\tb\t", '\t', {{"a", "b", ""}}},
        // A quoted piece keeps separators, quotes and line breaks.
        {"\"a;b\";\"detto \"\"Lupo\"\"\";\"r1\r\nr2\";x\r\nnext;", ';',
         {{"a;b", "detto \"Lupo\"", "r1\r\nr2", "x"}, {"next", ""}}},
        // Only a piece that begins with a quote is quoted; text after the closing quote stays.
        {" \"a;b\";\"x\"y;", ';', {{" \"a", "b\"", "xy", ""}}},
        // An unterminated quote takes the rest of the text.
        {"\"aperto;\r\nx", ';', {{"aperto;\r\nx"}}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RecordScambio(c.testo, c.sep), c.record) << c.testo.toStdString();
}

// A record past the bound is passed over up to the next line break after the bound, quoted
// or not: a quote never closed ends there, and the next lines are records again.
TEST(FileScambio, RecordsPastTheBoundEndAtTheNextLineBreak)
{
    struct Caso {
        QString testo;
        Record record;
    };
    const QList<Caso> casi{
        // Eight characters are within the bound of the cases, separators and quotes included.
        {"12345678\r\n12;45;78", {{"12345678"}, {"12", "45", "78"}}},
        {"\"a\r\nb\";c\rz", {{"a\r\nb", "c"}, {"z"}}},
        {"123456789\r\nab;c", {TroppoLungo, {"ab", "c"}}},
        {"12;45;789;\r\n\r\nx", {TroppoLungo, {""}, {"x"}}},
        {"\"aperto e mai chiuso;\r\nx;y\r\n", {TroppoLungo, {"x", "y"}}},
        // The line break inside the quote comes before the bound: the record goes on past it.
        {"\"ab\r\ncdefgh\r\nx", {TroppoLungo, {"x"}}},
        {"\"ab\"\"cd\"\"ef\";g\nh", {TroppoLungo, {"h"}}},
        {"ok\r\n123456789", {{"ok"}, TroppoLungo}},
    };
    for (const Caso& c : casi) {
        LettoreScambio lettore(c.testo, ';', 8);
        EXPECT_EQ(letti(lettore), c.record) << c.testo.toStdString();
    }
}

// Read a few bytes at a time, a file gives the records of its whole text, with the bound or
// without: no line end, doubled quote or UTF-8 character is lost where a read cuts it, and a
// record past the bound ends at the same line break.
TEST(FileScambio, AFileReadInPiecesGivesTheRecordsOfItsWholeText)
{
    const QList<QByteArray> file{
        "a;\"b\"\"c\";\r\n\"d\r\ne\";f\r\n\r\ng\rh\n\x80\xE0;\"\"",
        // A second mark at the start is dropped as the whole text drops it; one inside stays.
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "Citt\xC3\xA0;\xE2\x82\xAC\r\n\xEF\xBB\xBFx;\"\xF0\x9F\x98\x80\"\"\"\r\xC3",
        // Records past the bound of 8, their line break (LF, CR, CR LF) in a later read.
        "123456789012;\nab\n\"aperto e mai chiuso\rx;y\r\n123456789\r\n\r\"ancora\r\naperto, fino alla fine",
        "123456789XYYYYY\nb\rcd",
        "\xEF\xBB\xBF\xC3\xA0\xC3\xA0\xC3\xA0\xC3\xA0\xC3\xA0\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\r\n\xC3\xA0;"
        "\xE2\x82\xAC\n",
        "\xEF\xBB",
        "",
    };
    for (const QByteArray& dati : file)
        for (const qsizetype massimo : {qsizetype(8), std::numeric_limits<qsizetype>::max()})
            for (const qint64 pezzo : {1, 2, 3, 5, 4096}) {
                LettoreScambio testo(TestoFileScambio(dati), ';', massimo);
                FileAPezzi f(dati, pezzo);
                LettoreScambio lettore(f, ';', massimo);
                EXPECT_EQ(letti(lettore), letti(testo)) << dati.toStdString() << " / " << massimo << " / " << pezzo;
                EXPECT_FALSE(lettore.erroreLettura());
            }
    // A read that fails ends the records, the one it cut included.
    FileAPezzi f("a;b\r\nc;d", 2, true);
    LettoreScambio lettore(f, ';');
    EXPECT_EQ(letti(lettore), (Record{{"a", "b"}}));
    EXPECT_TRUE(lettore.erroreLettura());
}

TEST(FileScambio, ByteOrderMarkReadsUtf8)
{
    EXPECT_EQ(TestoFileScambio(QByteArray("\xEF\xBB\xBF" "Citt\xC3\xA0;\xE2\x82\xAC")), "Città;€");
    EXPECT_EQ(TestoFileScambio(QByteArray("Citt\xE0;\x80")), "Città;€");
    EXPECT_TRUE(RappresentabileCp1252("Città € Œ"));
    EXPECT_FALSE(RappresentabileCp1252("Łódź"));
    EXPECT_EQ(Cp1252DaTesto("Łódź"), QByteArray("?\xF3" "d?"));
}

TEST(FileScambio, PiecesForFields)
{
    EXPECT_EQ(ValorePerCampo(" 12 ", TipoCampoScambio::Testo), QVariant(" 12 "));
    EXPECT_EQ(ValorePerCampo(" 12 ", TipoCampoScambio::Intero), QVariant(qint64(12)));
    EXPECT_EQ(ValorePerCampo("2,5", TipoCampoScambio::Intero), QVariant(qint64(3)));
    EXPECT_EQ(ValorePerCampo("9,35", TipoCampoScambio::Reale), QVariant(9.35));
    EXPECT_EQ(ValorePerCampo("1.234", TipoCampoScambio::Intero), QVariant(qint64(1234)));
    EXPECT_FALSE(ValorePerCampo("abc", TipoCampoScambio::Intero));
    EXPECT_FALSE(ValorePerCampo("12a", TipoCampoScambio::Reale));
    EXPECT_FALSE(ValorePerCampo("9.35", TipoCampoScambio::Reale));
}

// ---------------------------------------------------------------- the mapping

TEST(MappaturaScambio, OfferedTablesAreAClosedList)
{
    EXPECT_EQ(TabelleOfferte("GAF_26"),
              QStringList({"", "Atleta_GAF_26", "Categoria", "Giudice", "Livello", "Societa", "Specialita"}));
    EXPECT_EQ(TabellaOfferta("atleta_gaf_26", "GAF_26"), "Atleta_GAF_26");
    EXPECT_EQ(TabellaOfferta("SOCIETA", "GAF_26"), "Societa");
    for (const char* t : {"Programma", "Atleta_GAF_25", "Atleta_", "xImpBase", "Societa; DROP TABLE Societa", "", " Societa"})
        EXPECT_EQ(TabellaOfferta(t, "GAF_26"), "") << t;
    EXPECT_EQ(TabellaOfferta("Atleta_x\"y", "x\"y"), "");
}

TEST(MappaturaScambio, ShownNamesAndFieldNames)
{
    const QList<std::pair<QString, QString>> casi{{"CatDescrizione", "Descrizione"}, {"SocLocalita", "Localita"},
                                                   {"AtlCodice", "Tessera"},        {"AtlDescrizione", "Cognome"},
                                                   {"AtlNome", "Nome"},             {"LivCodice", "Codice"}};
    for (const auto& [campo, mostrato] : casi) {
        EXPECT_EQ(CampoMostrato(campo), mostrato);
        EXPECT_EQ(CampoDaMostrato(campo.left(3) == "Atl" ? "Atleta_GAF_26" : campo.left(3) + "x", mostrato), campo);
    }
}

TEST(MappaturaScambio, PossibleFieldsByMode)
{
    const QStringList societa{"SocCodice", "SocDescrizione", "SocCap"};
    EXPECT_EQ(CampiPossibili(societa, true, "I"), QStringList({"Descrizione", "Cap", NonGestire}));
    EXPECT_EQ(CampiPossibili(societa, true, "E"), QStringList({"Codice", "Descrizione", "Cap", NonGestire}));
    EXPECT_EQ(CampiPossibili({"CatCodice", "CatDescrizione"}, false, "I"), QStringList({"Codice", "Descrizione", NonGestire}));
    EXPECT_EQ(CampiPossibili({"AtlCodice", "AtlDescrizione", "AtlNome"}, false, "I"),
              QStringList({"Tessera", "Cognome", "Nome", NonGestire}));
}

TEST(MappaturaScambio, EditingTheList)
{
    const QStringList possibili{"Codice", "Descrizione", "Cap", NonGestire};
    QStringList m = MappaturaVuota();
    EXPECT_FALSE(MappaturaCompleta(m));
    AggiungiCampo(m, "Cap");
    EXPECT_EQ(m, QStringList({"Cap"}));
    AggiungiCampo(m, NonGestire);
    AggiungiCampo(m, NonGestire);
    AggiungiCampo(m, "Cap");
    EXPECT_EQ(m, QStringList({"Cap", NonGestire, NonGestire}));
    AggiungiTuttiICampi(m, possibili);
    EXPECT_EQ(m, QStringList({"Cap", NonGestire, NonGestire, "Codice", "Descrizione"}));
    AggiungiTuttiICampi(m, possibili);
    EXPECT_EQ(m.size(), 5);

    // A drag: taken out, put back on its own row, on another, outside (not put back).
    EXPECT_EQ(TogliCampo(m, 3), "Codice");
    InserisciCampo(m, 3, "Codice");
    EXPECT_EQ(m, QStringList({"Cap", NonGestire, NonGestire, "Codice", "Descrizione"}));
    InserisciCampo(m, 0, TogliCampo(m, 4));
    EXPECT_EQ(m, QStringList({"Descrizione", "Cap", NonGestire, NonGestire, "Codice"}));
    InserisciCampo(m, 99, TogliCampo(m, 0));
    EXPECT_EQ(m, QStringList({"Cap", NonGestire, NonGestire, "Codice", "Descrizione"}));
    TogliCampo(m, 1);
    EXPECT_EQ(m, QStringList({"Cap", NonGestire, "Codice", "Descrizione"}));
    EXPECT_EQ(TogliCampo(m, 9), "");

    EliminaCampo(m, 0);
    EliminaCampo(m, 0);
    EliminaCampo(m, 1);
    EXPECT_EQ(m, QStringList({"Codice"}));
    EliminaCampo(m, 0);
    EXPECT_EQ(m, MappaturaVuota());
    // The only row dragged and dropped back.
    m = {"Cap"};
    const QString t = TogliCampo(m, 0);
    EXPECT_EQ(m, MappaturaVuota());
    InserisciCampo(m, 0, t);
    EXPECT_EQ(m, QStringList({"Cap"}));
}

TEST(MappaturaScambio, ColumnsKeepTheirPlace)
{
    const QStringList campi{"SocCodice", "SocDescrizione", "SocCap"};
    EXPECT_EQ(ColonneScambio({"Codice", NonGestire, "Descrizione", "Sconosciuto", "", "cap"}, "Societa", campi),
              QList<int>({0, -1, 1, -1, -1, 2}));
    EXPECT_EQ(ColonneScambio({"Tessera", "Cognome", "Nome"}, "Atleta_GAF_26", {"AtlCodice", "AtlDescrizione", "AtlNome"}),
              QList<int>({0, 1, 2}));
}
