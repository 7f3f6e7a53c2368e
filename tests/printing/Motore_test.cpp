// The report engine on its own: template reading, formats, the schema check of the data
// step and the layout into pages.
#include "printing/report/Dati.h"
#include "printing/report/Disegno.h"
#include "printing/report/Impaginazione.h"
#include "printing/report/Modello.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QImage>
#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::report;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;

namespace {

// Builds a template in memory by wrapping the data step and the body in a report element with four
// 10 mm margins, returned as UTF-8 bytes; the default data step reads zClassificaSpe.
QByteArray modello(const QString& corpo, const QString& dati = QStringLiteral("<dati tabella=\"zClassificaSpe\"/>"))
{
    return (QStringLiteral("<report margini=\"10,10,10,10\">") + dati + corpo + QStringLiteral("</report>")).toUtf8();
}

// A table of hand-made rows for the layout alone.
DatiReport datiDi(const QStringList& colonne, const QList<QVariantList>& righe)
{
    // Builds the data by hand, skipping the database, so layout tests control every value.
    TabellaDati t;
    t.tabella = QStringLiteral("zClassificaSpe");
    t.colonne = colonne;
    // Each column is entered under its lower-case name with its index, so "wCsPrg" is looked up as
    // "wcsprg" and gives 0.
    for (int i = 0; i < colonne.size(); ++i)
        t.posizioni.insert(colonne[i].toLower(), i);
    t.righe = righe;
    return DatiReport{{t}};
}

} // namespace

// Each case is a template that must fail to load and a word that must appear in the error: an
// unclosed element, the wrong root, no table (both with no data step and with an empty one), an
// unknown page size, two margins instead of four, an element 9 mm tall in a 5 mm band, an unknown
// element, and a height that is not a number.
TEST(ModelloReport, RefusesWhatItCannotRead)
{
    const struct {
        const char* xml;
        const char* motivo;
    } casi[] = {
        {"<report><dati tabella='T'/>", "XML"},
        {"<stampa/>", "modello"},
        {"<report/>", "tabella"},
        {"<report><dati/></report>", "tabella"},
        {"<report pagina='B7'><dati tabella='T'/></report>", "pagina"},
        {"<report margini='1,2'><dati tabella='T'/></report>", "margini"},
        {"<report><dati tabella='T'/><dettaglio altezza='5'><testo x='0' y='0' w='10' h='9'>x</testo></dettaglio></report>",
         "banda"},
        {"<report><dati tabella='T'/><dettaglio altezza='5'><script/></dettaglio></report>", "sconosciuto"},
        {"<report><dati tabella='T'/><dettaglio altezza='a'/></report>", "numerico"},
    };
    for (const auto& c : casi) {
        const LetturaModello l = LeggiModelloDaTesto(c.xml);
        // Only the error is checked, never the wording around the key word.
        EXPECT_FALSE(l.modello) << c.xml;
        EXPECT_TRUE(l.errore.contains(QLatin1String(c.motivo))) << c.xml << " -> " << l.errore.toStdString();
    }
}

// The template is made landscape by adding the attribute to the root after it is built.
TEST(ModelloReport, LandscapeRepeatsAndPlaceholders)
{
    const LetturaModello l = LeggiModelloDaTesto(modello(
        QStringLiteral("<dettaglio altezza='5'><ripeti da='1' a='3' passo='20'>"
                       "<campo x='100' y='0' w='15' h='5' campo='wCgSpePunt#' se='${wGaraAttiva.GatSpeCod#}'/>"
                       "</ripeti></dettaglio>"))
                                                       .replace("<report ", "<report orientamento='orizzontale' "));
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    // Landscape swaps the sides of the default A4 page, so the width becomes 297 mm.
    EXPECT_DOUBLE_EQ(l.modello->pagina.width(), 297);
    const auto& el = l.modello->dettaglio.elementi;
    // A repeat from 1 to 3 turns into three elements, with '#' replaced by the step number in both
    // the field and the condition; the third copy sits at x 100 + 2 × 20 = 140.
    ASSERT_EQ(el.size(), 3);
    EXPECT_EQ(el[2].campo, "wCgSpePunt3");
    EXPECT_EQ(el[2].se, "${wGaraAttiva.GatSpeCod3}");
    EXPECT_DOUBLE_EQ(el[2].area.x(), 140);

    // The text splits into seven pieces: "Pag. ", the page, "/", the page count, " ", the field
    // GatData1 with format "data", and the unclosed "${x" kept as literal text.
    const QList<Pezzo> p = ScomponiTesto(QStringLiteral("Pag. ${page}/${pages} ${GatData1:data}${x"));
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(p[1].tipo, Pezzo::Tipo::Pagina);
    EXPECT_EQ(p[3].tipo, Pezzo::Tipo::Pagine);
    EXPECT_EQ(p[5].campo, "GatData1");
    EXPECT_EQ(p[5].formato, "data");
    EXPECT_EQ(p[6].testo, "${x");
}

TEST(ModelloReport, FormatsInItalian)
{
    // Each case gives a value, a format and the expected text.
    const struct {
        QVariant valore;
        const char* formato;
        // The cases cover these rules: 46000 gives the same date as a number and as text; a text
        // date passes through unchanged; the decimal comma is used whether the input has a comma
        // or a dot; zeros pad both sides; a longer number is not cut; text that is not a number
        // stays as it is; an empty format prints the value plainly; a null value prints nothing;
        // and "#" hides a zero.
        const char* atteso;
    } casi[] = {
        {QVariant(46000), "data", "09/12/2025"},
        {QVariant(QStringLiteral("46000")), "data", "09/12/2025"},
        {QVariant(QStringLiteral("01/02/2010")), "data", "01/02/2010"},
        {QVariant(9.35), "0.00", "9,35"},
        {QVariant(QStringLiteral("9,35")), "0.000", "9,350"},
        {QVariant(QStringLiteral("9.5")), "0.00", "9,50"},
        {QVariant(-0.5), "00.0", "-00,5"},
        {QVariant(7), "0000", "0007"},
        {QVariant(QStringLiteral("123")), "0000", "0123"},
        {QVariant(12345), "0000", "12345"},
        {QVariant(QStringLiteral("ASS.")), "0.00", "ASS."},
        {QVariant(2.5), "", "2,5"},
        {QVariant(QStringLiteral("testo")), "", "testo"},
        {QVariant(), "0.00", ""},
        {QVariant(0), "#", ""},
        {QVariant(12), "#", "12"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaValore(c.valore, QString::fromLatin1(c.formato)), QString::fromUtf8(c.atteso))
            << c.valore.toString().toStdString() << " " << c.formato;
}

// Every name in the data step and every placeholder must be in the database schema or the data
// step before any query runs.
TEST(DatiReport, NamesAreCheckedAgainstTheSchemaBeforeAnythingRuns)
{
    AmbienteProva amb;
    DatabaseProva db(amb);
    // Two rows are inserted out of order so that the accepted case below can show the sort order
    // at work.
    db.esegui("INSERT INTO zClassificaSpe (wCsPrg, wCsNominativo) VALUES (2, 'Rossi'), (1, 'Bianchi')");
    const QString file = amb.dati() + "/FexBase.mdb";
    const struct {
        QString dati;
        QString corpo;
        const char* errore;
    } rifiutati[] = {
        {"<dati tabella='zNonEsiste'/>", "", "La tabella 'zNonEsiste' non esiste"},
        {"<dati tabella='zClassificaSpe; DROP TABLE Societa'/>", "", "non esiste"},
        {"<dati tabella='zClassificaSpe' colonne='wCsPrg,Inventata'/>", "", "La colonna 'Inventata' della tabella 'zClassificaSpe' non esiste"},
        {"<dati tabella='zClassificaSpe' ordine='wCsPrg; DELETE FROM Societa'/>", "", "non esiste"},
        {"<dati tabella='zClassificaSpe' colonne='wCsPrg'/>", "<dettaglio altezza='5'><campo x='0' y='0' w='9' h='5' campo='wCsNominativo'/></dettaglio>", "wCsNominativo"},
        {"<dati tabella='zClassificaSpe'/>", "<dettaglio altezza='5'><testo x='0' y='0' w='9' h='5'>${wGaraAttiva.GatAnno}</testo></dettaglio>", "La tabella 'wGaraAttiva' non e' tra i dati"},
    };
    for (const auto& c : rifiutati) {
        const auto l = LeggiModelloDaTesto(modello(c.corpo, c.dati));
        // The template itself must load: only the data step is meant to fail.
        ASSERT_TRUE(l.modello) << l.errore.toStdString();
        const LetturaDati d = LeggiDati(*l.modello, file);
        EXPECT_FALSE(d.dati);
        EXPECT_TRUE(d.errore.contains(QLatin1String(c.errore))) << d.errore.toStdString();
    }
    // Still two rows, so none of the rejected names reached the database as a statement.
    EXPECT_EQ(db.valore("SELECT count(*) FROM zClassificaSpe").toInt(), 2);

    // Accepted: names in any case, the schema's spelling kept, the order applied.
    const auto l = LeggiModelloDaTesto(modello("", "<dati tabella='ZCLASSIFICASPE' colonne='WCSNOMINATIVO' ordine='wcsprg'/>"));
    const LetturaDati d = LeggiDati(*l.modello, file);
    ASSERT_TRUE(d.dati) << d.errore.toStdString();
    EXPECT_EQ(d.dati->tabelle[0].tabella, "zClassificaSpe");
    EXPECT_EQ(d.dati->tabelle[0].colonne, QStringList{"wCsNominativo"});
    ASSERT_EQ(d.dati->tabelle[0].righe.size(), 2);
    // The order on wCsPrg puts Bianchi (1) ahead of Rossi (2), in the order the rows were not
    // inserted in.
    EXPECT_EQ(d.dati->tabelle[0].righe[0][0].toString(), "Bianchi");

    // The engine's connection is read-only and gone afterwards.
    EXPECT_FALSE(QSqlDatabase::contains(kConnessioneReport));
    // A database file that does not exist gives no data.
    EXPECT_FALSE(LeggiDati(*l.modello, amb.dati() + "/Manca.mdb").dati);
}

TEST(Impaginazione, PagesRepeatHeadersAndBreakBeforeAGroup)
{
    const auto l = LeggiModelloDaTesto(modello(QStringLiteral(
        "<intestazioneReport altezza='10'><testo x='0' y='0' w='50' h='10'>TITOLO</testo></intestazioneReport>"
        "<intestazioneColonne altezza='10'><testo x='0' y='0' w='50' h='10'>COLONNE</testo></intestazioneColonne>"
        "<gruppo campo='wCsCategoria' saltoPagina='1'>"
        "  <intestazione altezza='10'><testo x='0' y='0' w='50' h='10'>CAT ${wCsCategoria}</testo></intestazione>"
        "  <piede altezza='10'><testo x='0' y='0' w='50' h='10'>FINE ${wCsCategoria}</testo></piede>"
        "</gruppo>"
        "<dettaglio altezza='10'><campo x='0' y='0' w='50' h='10' campo='wCsPrg' formato='000'/></dettaglio>"
        "<piedePagina altezza='10'><testo x='0' y='0' w='50' h='10'>${page}/${pages}</testo></piedePagina>"
        "<piedeReport altezza='10'><testo x='0' y='0' w='50' h='10'>TOTALE</testo></piedeReport>")));
    // The model must load before its layout can be checked.
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    // Body: 297 - 10 - 10 - 10 (foot) = 267 mm from y 10: 26 bands of 10 mm a page.
    QList<QVariantList> righe;
    for (int i = 1; i <= 50; ++i)
        righe << QVariantList{i, QStringLiteral("A")};
    // Fifty rows of group A and two of group B, so group A runs over three pages and the break
    // before B makes a fourth.
    righe << QVariantList{51, QStringLiteral("B")} << QVariantList{52, QStringLiteral("B")};
    // An empty images folder is fine, since this template has no pictures.
    const DocumentoImpaginato doc = Impagina(*l.modello, datiDi({"wCsPrg", "wCsCategoria"}, righe), QString());
    ASSERT_EQ(doc.pagine.size(), 4);
    // Collects the texts of a page's items in the order they were laid out.
    auto testiPagina = [&](int p) {
        QStringList t;
        for (const Voce& v : doc.pagine[p].voci)
            t << v.testo;
        return t;
    };
    const QStringList p1 = testiPagina(0), p2 = testiPagina(1), p3 = testiPagina(2), p4 = testiPagina(3);
    EXPECT_EQ(p1.mid(0, 4), (QStringList{"TITOLO", "COLONNE", "CAT A", "001"}));
    // The page foot is the last item on each page, and it gets the page count, which is known only
    // once all pages are laid out.
    EXPECT_EQ(p1.last(), "1/4");
    EXPECT_EQ(p2.first(), "COLONNE");   // the report header only once, the column header on every page
    EXPECT_EQ(p2.last(), "2/4");
    EXPECT_TRUE(p3.contains("050"));
    EXPECT_TRUE(p3.contains("FINE A"));
    EXPECT_FALSE(p3.contains("051"));   // the new group starts a new page
    EXPECT_EQ(p4.mid(0, 3), (QStringList{"COLONNE", "CAT B", "051"}));
    EXPECT_EQ(p4.mid(p4.size() - 4), (QStringList{"052", "FINE B", "TOTALE", "4/4"}));
    // Every row once, in order.
    QStringList numeri;
    // Of all the texts, only the three-character ones that start with a digit and have no '/' are
    // row numbers, so "1/4" and the like are left out.
    for (const QString& t : doc.testi())
        if (t.size() == 3 && !t.contains(QLatin1Char('/')) && t[0].isDigit())
            numeri << t;
    EXPECT_EQ(numeri.size(), 52);
    EXPECT_EQ(numeri.first(), "001");
    // The page foot sits at the bottom of the page.
    EXPECT_DOUBLE_EQ(doc.pagine[0].voci.last().area.top(), 277);

    // A page painted on an image carries ink.
    const QImage img = ImmaginePagina(doc, 0, 50);
    EXPECT_EQ(img.width(), qRound(210 / 25.4 * 50));
    bool inchiostro = false;
    // The scan stops at the first pixel that is not white.
    for (int y = 0; y < img.height() && !inchiostro; ++y)
        for (int x = 0; x < img.width() && !inchiostro; ++x)
            inchiostro = img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inchiostro);
}

TEST(Impaginazione, VisibleIfAndHeaderDataSet)
{
    // Three copies of a text, each shown only if its code from the header table wGaraAttiva is
    // non-empty.
    const auto l = LeggiModelloDaTesto(modello(
        QStringLiteral("<dettaglio altezza='5'><ripeti da='1' a='3' passo='10'>"
                       "<testo x='0' y='0' w='9' h='5' se='${wGaraAttiva.GatSpeCod#}'>${wGaraAttiva.GatSpeCod#}</testo>"
                       "</ripeti></dettaglio>"),
        QStringLiteral("<dati tabella='zClassificaSpe'/><dati tabella='wGaraAttiva'/>")));
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    // One detail row, so the band is laid out once.
    DatiReport dati = datiDi({"wCsPrg"}, {{1}});
    TabellaDati testa;
    testa.tabella = QStringLiteral("wGaraAttiva");
    testa.colonne = QStringList{"GatSpeCod1", "GatSpeCod2", "GatSpeCod3"};
    for (int i = 0; i < 3; ++i)
        testa.posizioni.insert(testa.colonne[i].toLower(), i);
    // The second code is a single space, which counts as empty, so only the first and third copies
    // appear.
    testa.righe << QVariantList{QStringLiteral("CV"), QStringLiteral(" "), QStringLiteral("TR")};
    dati.tabelle << testa;
    const DocumentoImpaginato doc = Impagina(*l.modello, dati, QString());
    EXPECT_EQ(doc.testi(), (QStringList{"CV", "TR"}));
    // The third copy is at 2 × 10 mm in the band plus the 10 mm left margin, which gives 30.
    EXPECT_DOUBLE_EQ(doc.pagine[0].voci[1].area.x(), 30);
}

TEST(Impaginazione, PicturesComeOnlyFromTheImagesFolder)
{
    // The picture's path climbs out of any folder.
    const auto l = LeggiModelloDaTesto(modello(QStringLiteral(
        "<dettaglio altezza='10'><immagine x='0' y='0' w='10' h='10' file='../../etc/logo.png'/>"
        "<riquadro x='12' y='0' w='10' h='10'/></dettaglio>")));
    ASSERT_TRUE(l.modello) << l.errore.toStdString();
    const DocumentoImpaginato doc = Impagina(*l.modello, datiDi({"wCsPrg"}, {{1}}), QStringLiteral("/base/Images"));
    ASSERT_EQ(doc.pagine[0].voci.size(), 2);
    // Only the file name is kept and joined to the images folder, so the path cannot reach outside
    // it.
    EXPECT_EQ(doc.pagine[0].voci[0].testo, "/base/Images/logo.png");
    EXPECT_EQ(doc.pagine[0].voci[1].tipo, TipoElemento::Riquadro);
}
