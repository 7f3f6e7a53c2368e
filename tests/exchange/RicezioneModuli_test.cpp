// The returned workbooks without a screen: the lookup of a club's workbook, the list with
// its views, cells and colours, the copy of a picked workbook, and the import run over the
// marked clubs end to end, rows read back through a connection of its own.
#include "exchange/GenerazioneModulo.h"
#include "exchange/NomiModuli.h"
#include "exchange/ProvaRicezione.h"
#include "exchange/RicezioneModuli.h"
#include "foundations/Database.h"
#include "foundations/Valori.h"
#include "support/LibreOffice.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

class Ricezione : public ProvaRicezione {
protected:
    RicezioneModuli r;
    void SetUp() override
    {
        ASSERT_TRUE(r.apri());
        r.ControllaFileRicevuti();
    }
    void tocca(const QString& relativo, const QByteArray& contenuto = "x") const
    {
        amb.scriviFile("Iscrizioni/" + relativo, contenuto);
    }
    QString file(const QString& relativo) const { return iscrizioni(relativo); }
};

TEST_F(Ricezione, LookupOrderLetterCaseAndNoWayOut)
{
    EXPECT_TRUE(QDir(iscrizioni("Ricevuti_2026")).exists());
    const struct {
        const char* caso;
        qint32 societa;
        QStringList presenti;   // under the registrations folder
        const char* atteso;     // "" none
    } casi[] = {
        {"sigla before the sent name", 1, {"Iscrizioni_0012_0001.xls", "ROMA.xlsx"}, "ROMA.xlsx"},
        {".xls before .xlsx", 1, {"ROMA.xlsx", "ROMA.xls"}, "ROMA.xls"},
        {"registrations before received", 1, {"Ricevuti_2026/ROMA.xls", "ROMA.xlsx"}, "ROMA.xlsx"},
        {"received folder", 1, {"Ricevuti_2026/ROMA.xls"}, "Ricevuti_2026/ROMA.xls"},
        {"another letter case", 1, {"roma.XLSX"}, "roma.XLSX"},
        {"the exact name before another case", 1, {"roma.xls", "ROMA.xls"}, "ROMA.xls"},
        {"sent name in another case", 2, {"iscrizioni_0012_0002.XLS"}, "iscrizioni_0012_0002.XLS"},
        {"no sigla: only the sent name", 34, {".xls", "ESTENSE.xls", "Ricevuti_2026/Iscrizioni_0012_0034.xlsx"},
         "Ricevuti_2026/Iscrizioni_0012_0034.xlsx"},
        {"nothing", 5, {"SP.ods", "SP.xls.bak"}, ""},
        {"the blank club", 0, {"Iscrizioni_0012_0000.xls"}, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QDir(iscrizioni()).removeRecursively();
        QDir().mkpath(iscrizioni("Ricevuti_2026"));
        for (const QString& p : c.presenti)
            tocca(p);
        const QString atteso = *c.atteso ? file(c.atteso) : QString();
        EXPECT_EQ(r.CercaFileModulo(c.societa), atteso);
    }

    // A short name that climbs out of the folder, or names it, finds nothing outside.
    amb.scriviFile("ROMA.xls", "fuori");
    amb.scriviFile("Iscrizioni.xls", "fuori");
    for (const char* sigla : {"../ROMA", "..\\ROMA", "..", "/ROMA", ".", "../Iscrizioni"}) {
        db.esegui("UPDATE Societa SET SocSigla = ? WHERE SocCodice = 1", {QString::fromLatin1(sigla)});
        EXPECT_EQ(r.CercaFileModulo(1), "") << sigla;
    }
}

TEST_F(Ricezione, ListViewsCellsColoursAndOneReadOfEachFolder)
{
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModDataInvio = 46150.5, ModDataRicez = 46151.25, ModAtlNew = 3,"
              " ModAtlOld = 0, ModAtlErr = 1, ModErrori = 'E', ModRicevi = 'X' WHERE ModSocieta = 2");
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModSocSigla = '' WHERE ModSocieta = 5");
    tocca("AOSTA.xlsx");
    QMap<QString, int> letture;
    RicezioneModuli contata([&letture](const QString& c) {
        ++letture[c];
        return FileDellaCartella(c);
    });
    ASSERT_TRUE(contata.apri());
    EXPECT_EQ(contata.ControllaFileRicevuti(), 4);
    const QList<RigaRicezione> righe = contata.CaricaElencoModuli({});
    // Every folder read once for the whole list.
    EXPECT_EQ(letture.size(), 2);
    for (int n : letture)
        EXPECT_EQ(n, 1);
    ASSERT_EQ(righe.size(), 4);
    // Ordered by club name.
    QStringList codici;
    for (const RigaRicezione& x : righe)
        codici << x.celle()[RicColCodice];
    EXPECT_EQ(codici, (QStringList{"0034", "0001", "0005", "0002"}));
    EXPECT_EQ(righe[3].celle(), (QStringList{"0002", "Virtus d'Aosta \"La Valle\"", "", "08/05/26 12:00", "", "X",
                                             "09/05/26 06:00", "3", "", "1", "S", "E", "AOSTA"}));
    // Counts of 0 and missing dates are empty, blank texts one blank.
    EXPECT_EQ(righe[2].celle(), (QStringList{"0005", "Senza Posta", "", "", "", " ", "", "", "", "", "", " ", " "}));
    const QList<ColoreCelle> colori = righe[3].colori();
    ASSERT_EQ(colori.size(), 4);
    EXPECT_EQ(colori[0].colonnaDa, RicColSocieta);
    EXPECT_EQ(colori[0].colonnaA, RicColErrati);
    EXPECT_EQ(colori[0].colore, ColoreRicRicevuto);
    EXPECT_EQ(colori[1].colonnaA, RicColRicevi);
    EXPECT_EQ(colori[1].colore, ColoreRicMarcato);
    EXPECT_EQ(colori[2].colore, ColoreRicTrovato);
    EXPECT_EQ(colori[3].colore, ColoreRicErrori);
    EXPECT_TRUE(righe[2].colori().isEmpty());

    const auto vista = [&](VistaRicevuti v, std::optional<qint32> societa = {}) {
        FiltroRicezione f;
        f.vista = v;
        f.societa = societa;
        QStringList c;
        for (const RigaRicezione& x : contata.CaricaElencoModuli(f))
            c << QString::number(x.societa);
        return c;
    };
    EXPECT_EQ(vista(VistaRicevuti::Ricevuti), QStringList{"2"});
    EXPECT_EQ(vista(VistaRicevuti::NonRicevuti), (QStringList{"34", "1", "5"}));
    EXPECT_EQ(vista(VistaRicevuti::Tutti, 5), QStringList{"5"});
    // "Da Iscrivere" goes by the flag of the listing before, which the listing rewrites: a
    // workbook removed since is listed once more, with an empty "F" cell.
    EXPECT_EQ(vista(VistaRicevuti::DaIscrivere), QStringList{"2"});
    QFile::remove(file("AOSTA.xlsx"));
    FiltroRicezione daIscrivere;
    daIscrivere.vista = VistaRicevuti::DaIscrivere;
    const auto ancora = contata.CaricaElencoModuli(daIscrivere);
    ASSERT_EQ(ancora.size(), 1);
    EXPECT_EQ(ancora[0].celle()[RicColFile], "");
    EXPECT_TRUE(vista(VistaRicevuti::DaIscrivere).isEmpty());

    // In memory: numbers as numbers, texts with their case, either way; a reload agrees.
    QList<RigaRicezione> ordinate = righe;
    OrdinaRighe(ordinate, RicColNuovi, true);
    EXPECT_EQ(ordinate[0].societa, 2);
    OrdinaRighe(ordinate, RicColCodice, false);
    EXPECT_EQ(ordinate[3].societa, 34);
    FiltroRicezione perCodice;
    perCodice.colonnaOrdine = RicColCodice;
    perCodice.decrescente = true;
    EXPECT_EQ(contata.CaricaElencoModuli(perCodice).first().societa, 34);
}

TEST_F(Ricezione, NoActiveCompetitionListsAndInsertsNothing)
{
    Proc().GaraAttiva.BasCodice = 0;
    const int prima = db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_26").toInt();
    EXPECT_EQ(r.ControllaFileRicevuti(), 0);
    EXPECT_TRUE(r.CaricaElencoModuli({}).isEmpty());
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_26").toInt(), prima);
}

TEST_F(Ricezione, PickedWorkbookCopiedUnderTheSentName)
{
    amb.scriviFile("altrove/Modulo Roma.XLS", "scelto");
    const QString scelto = amb.percorso("altrove/Modulo Roma.XLS");
    // The sent name with the picked file's ending, found by the lookup afterwards.
    EXPECT_EQ(r.CopiaModuloScelto(1, scelto), file("Iscrizioni_0012_0001.xls"));
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Iscrizioni_0012_0001.xls"), "scelto");
    EXPECT_EQ(r.CercaFileModulo(1), file("Iscrizioni_0012_0001.xls"));
    // The copy itself picked again: nothing to copy, nothing asked.
    EXPECT_EQ(r.CopiaModuloScelto(1, file("Iscrizioni_0012_0001.xls")), file("Iscrizioni_0012_0001.xls"));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // Another file under that name: replaced only after the question.
    amb.scriviFile("altrove/nuovo.xls", "nuovo");
    amb.dialoghi.rispondi({Risposta::No});
    EXPECT_EQ(r.CopiaModuloScelto(1, amb.percorso("altrove/nuovo.xls")), "");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "FILE ESISTENTE");
    EXPECT_EQ(amb.dialoghi.ultimo().predefinito, 2);
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Iscrizioni_0012_0001.xls"), "scelto");
    amb.dialoghi.rispondi({Risposta::Si});
    EXPECT_EQ(r.CopiaModuloScelto(1, amb.percorso("altrove/nuovo.xls")), file("Iscrizioni_0012_0001.xls"));
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Iscrizioni_0012_0001.xls"), "nuovo");
    // Not a workbook: refused.
    amb.scriviFile("altrove/note.txt", "t");
    EXPECT_EQ(r.CopiaModuloScelto(2, amb.percorso("altrove/note.txt")), "");
    EXPECT_FALSE(QFile::exists(file("Iscrizioni_0012_0002.txt")));
}

TEST_F(Ricezione, RunImportsEveryMarkedClubAndAlwaysRebuilds)
{
    // In the list's order: Estense (34) marked with no workbook at all, Ginnastica Roma (1)
    // clean, Senza Posta (5) a file that is no workbook, Virtus (2) a wrong category.
    scriviModulo(file("ROMA.xlsx"), {{"", "AT01234", "rossi anna", "a2", nata2015},
                                     {"", "", "Bianchi Bea", "A1", QString("02/06/2017")}});
    const QByteArray pulito = amb.leggiFile("Iscrizioni/ROMA.xlsx");
    tocca("SP.xlsx", "SQUADRA;TESSERA\n");
    scriviModulo(file("AOSTA.xlsx"), {{"", "77", "Verdi Eva", "A2", nata2015}, {"", "78", "Neri Ida", "X9", nata2017}});
    for (qint32 s : {1, 2, 5, 34})
        marca(s);
    QList<qint32> segnate;
    RichiestaImportazione q;
    q.righe = r.CaricaElencoModuli({});
    q.segnaErrore = [&segnate](qint32 s) { segnate << s; };
    const EsitoRicezione e = r.Importa(q);

    EXPECT_EQ(e.importati, 3);
    EXPECT_TRUE(e.interrotta);   // the wrong category stops the sheet
    EXPECT_EQ(ricostruzioni, 1);
    EXPECT_EQ(amb.dialoghi.messaggi.value(0).testo, "Il file da Importare non esiste");
    ASSERT_EQ(e.errori.size(), 1);
    EXPECT_TRUE(e.errori[0].startsWith(QString::number(ErroreInatteso) + " - SP.xlsx: ")) << e.errori[0].toStdString();
    EXPECT_EQ(segnate, (QList<qint32>{5, 2}));

    // The clean club: registered, its row updated to the second, its workbook filed whole.
    EXPECT_EQ(iscritte(), (QStringList{"zz0001|BIANCHI BEA|A1|1", "1234|ROSSI ANNA|A2|1", "77|VERDI EVA|A2|2"}));
    const QVariantList roma = spedizione(1);
    EXPECT_EQ(roma.value(0).toString(), "");
    EXPECT_EQ(roma.value(1).toDouble(), SerialeDaData(adesso));
    EXPECT_EQ(DataDaSeriale(roma.value(1).toDouble()), adesso);
    EXPECT_EQ(roma.value(2).toInt(), 2);
    EXPECT_FALSE(QFile::exists(file("ROMA.xlsx")));
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), pulito);
    // The unreadable one: marked with errors, still to import, left where it was.
    EXPECT_EQ(spedizione(5).value(0).toString(), "X");
    EXPECT_EQ(spedizione(5).value(6).toString(), "E");
    EXPECT_TRUE(QFile::exists(file("SP.xlsx")));
    // The stopped one: its first athlete stays stored, the workbook keeps its text in place
    // and everything it held.
    EXPECT_EQ(spedizione(2).value(6).toString(), "E");
    EXPECT_EQ(erroriScritti(file("AOSTA.xlsx")), (QMap<int, QString>{{6, "CATEGORIA ERRATA - "}}));
    const auto aosta = xlsx::LeggiCartella(file("AOSTA.xlsx"));
    ASSERT_TRUE(aosta);
    EXPECT_EQ(aosta->nomiFogli(), (QStringList{"Istruzioni", "MODULO INDIVIDUALI"}));
    EXPECT_EQ(aosta->foglio("MODULO INDIVIDUALI")->cella(6, 3).testo, "Neri Ida");
    EXPECT_EQ(aosta->foglio("MODULO INDIVIDUALI")->cella(5, 5).tipo, xlsx::TipoCella::Data);
    if (!ProgrammaLibreOffice().isEmpty()) {
        const QString csv = amb.percorso("csv");
        QDir().mkpath(csv);
        ASSERT_TRUE(ConvertiConLibreOffice({file("AOSTA.xlsx")},
                                           "csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,false,false,false,2", csv)
                        .ok);
        QFile f(csv + "/AOSTA-MODULO INDIVIDUALI.csv");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto tabella = LeggiTabellaTsv(QString::fromUtf8(f.readAll()));
        ASSERT_GE(tabella.size(), 6);
        EXPECT_EQ(tabella[5].value(5), "CATEGORIA ERRATA - ");
        EXPECT_EQ(tabella[5].value(2), "Neri Ida");
        EXPECT_EQ(tabella[4].value(2), "Verdi Eva");
    }
}

TEST_F(Ricezione, RunGoesOnAfterAMissingOrUnreadableWorkbook)
{
    tocca("Iscrizioni_0012_0034.xlsx", "rotto");
    scriviModulo(file("SP.xlsx"), {{"", "77", "Verdi Eva", "A2", nata2015}});
    for (qint32 s : {1, 5, 34})
        marca(s);
    RichiestaImportazione q;
    q.righe = r.CaricaElencoModuli({});
    const EsitoRicezione e = r.Importa(q);
    // Listed by name: Estense (34, unreadable), Ginnastica Roma (1, missing), Senza Posta (5).
    EXPECT_FALSE(e.interrotta);
    EXPECT_EQ(e.importati, 2);
    EXPECT_EQ(iscritte(), QStringList{"77|VERDI EVA|A2|5"});
    EXPECT_EQ(ricostruzioni, 1);

    // Nothing marked: nothing imported, the work table still rebuilt.
    q.righe = r.CaricaElencoModuli({});
    for (RigaRicezione& x : q.righe)
        x.ricevi = " ";
    EXPECT_EQ(r.Importa(q).importati, 0);
    EXPECT_EQ(ricostruzioni, 2);
}

TEST_F(Ricezione, FilingIntoTheReceivedFolderNeverLosesAFile)
{
    scriviModulo(file("Ricevuti_2026/ROMA.xlsx"), {{"", "1", "Uno Una", "A2", nata2015}});
    const QByteArray archiviato = amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx");
    marca(1);
    RichiestaImportazione q;
    q.righe = r.CaricaElencoModuli({});
    // Found in the received folder: imported there and left in place.
    r.Importa(q);
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), archiviato);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();

    // A newer workbook of the same name returned: the filed one goes only when the operator says so.
    scriviModulo(file("ROMA.xlsx"), {{"", "2", "Due Dua", "A2", nata2015}});
    const QByteArray nuovo = amb.leggiFile("Iscrizioni/ROMA.xlsx");
    for (Risposta risposta : {Risposta::No, Risposta::Si}) {
        marca(1);
        q.righe = r.CaricaElencoModuli({});
        amb.dialoghi.rispondi({risposta});
        r.Importa(q);
        EXPECT_EQ(amb.dialoghi.ultimo().titolo, "FILE ESISTENTE");
        EXPECT_EQ(amb.dialoghi.ultimo().predefinito, 2);
        if (risposta == Risposta::No) {
            EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), archiviato);
            EXPECT_EQ(amb.leggiFile("Iscrizioni/ROMA.xlsx"), nuovo);
        } else {
            EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), nuovo);
            EXPECT_FALSE(QFile::exists(file("ROMA.xlsx")));
        }
    }
    EXPECT_EQ(iscritte(), (QStringList{"2|DUE DUA|A2|1", "1|UNO UNA|A2|1"}));
}

// The rows a club types into the data sheet of its workbook, as cells of a flat OpenDocument
// spreadsheet: team, card, name, category, birth date (a date cell when it is a date).
QString righeTabella(const QList<RigaProva>& righe)
{
    QString xml;
    const auto testo = [](const QString& t) {
        return t.isEmpty() ? QStringLiteral("<table:table-cell/>")
                           : "<table:table-cell office:value-type=\"string\"><text:p>" + t.toHtmlEscaped()
                                 + "</text:p></table:table-cell>";
    };
    for (const RigaProva& r : righe) {
        xml += "<table:table-row>" + testo(r.squadra) + testo(r.tessera) + testo(r.nome) + testo(r.categoria);
        if (r.nascita.data.isValid())
            xml += "<table:table-cell office:value-type=\"date\" office:date-value=\""
                   + r.nascita.data.toString(Qt::ISODate) + "\"><text:p>" + r.nascita.data.toString("dd/MM/yyyy")
                   + "</text:p></table:table-cell>";
        else
            xml += testo(r.nascita.testo);
        xml += "</table:table-row>";
    }
    return xml;
}

TEST_F(Ricezione, RoundTripThroughLibreOfficeAsAClubFillsIn)
{
    if (ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice non installato";
    // The workbooks sent to two clubs: one with a short name, one without.
    const struct {
        qint32 societa;
        const char* nome;
        QList<RigaProva> righe;
        const char* restituito;   // the name the club sends it back under
    } club[] = {
        {1, "Ginnastica Roma",
         {{"", "AT01234", "Rossi Anna", "a2", nata2015}, {"", "", "Bianchi Bea", "A1", QString("02/06/2017")}},
         "ROMA.xls"},
        {34, "Estense", {{"", "4321", "Verdi Carla", "A2", QDate(2015, 9, 9)}}, "Iscrizioni_0012_0034.xls"},
    };
    QStringList inviati;
    for (const auto& c : club) {
        const RichiestaModulo q = richiestaModulo(QStringLiteral("%1").arg(c.societa, 4, 10, QLatin1Char('0')), c.nome);
        GeneraModulo(q, [](const IngressiInviaMail&) { return 0; });
        inviati << iscrizioni("Inviati_2026/") + NomeModuloInviato(q.radice);
        ASSERT_TRUE(QFile::exists(inviati.last()));
    }

    // Each club opens its workbook in its spreadsheet program, types its athletes below the
    // header row and saves it in the older format.
    const QString club0 = amb.percorso("club");
    QDir().mkpath(club0);
    ASSERT_TRUE(ConvertiConLibreOffice(inviati, "fods", club0).ok);
    QStringList compilati;
    for (int i = 0; i < 2; ++i) {
        const QString fods = club0 + '/' + QFileInfo(inviati[i]).completeBaseName() + ".fods";
        QFile f(fods);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fods.toStdString();
        QString xml = QString::fromUtf8(f.readAll());
        f.close();
        const qsizetype foglio = xml.indexOf("table:name=\"MODULO INDIVIDUALI\"");
        ASSERT_GE(foglio, 0);
        const qsizetype testata = xml.indexOf("<text:p>TESSERA</text:p>", foglio);
        ASSERT_GE(testata, 0);
        const QString fine = QStringLiteral("</table:table-row>");
        const qsizetype dopo = xml.indexOf(fine, testata) + fine.size();
        xml.insert(dopo, righeTabella(club[i].righe));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
        f.close();
        compilati << fods;
    }
    const QString uscita = amb.percorso("restituiti");
    QDir().mkpath(uscita);
    ASSERT_TRUE(ConvertiConLibreOffice(compilati, "xls", uscita).ok);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(QFile::rename(uscita + '/' + QFileInfo(compilati[i]).completeBaseName() + ".xls",
                                  file(club[i].restituito)));

    // Returned and imported: every athlete registered with her category and card.
    for (const auto& c : club)
        marca(c.societa);
    RichiestaImportazione q;
    q.righe = r.CaricaElencoModuli({});
    const EsitoRicezione e = r.Importa(q);
    EXPECT_EQ(e.importati, 2);
    EXPECT_TRUE(e.errori.isEmpty()) << e.errori.join("|").toStdString();
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    EXPECT_EQ(iscritte(), (QStringList{"zz0001|BIANCHI BEA|A1|1", "1234|ROSSI ANNA|A2|1", "4321|VERDI CARLA|A2|34"}));
    EXPECT_EQ(LetturaSeparata(amb).testi("SELECT AtlCodice, AtlNatoGG, AtlNatoMM, AtlNatoAA FROM Atleta_GAF_26 ORDER BY AtlCodice"),
              (QStringList{"1234|1|4|2015", "4321|9|9|2015", "zz0001|2|6|2017"}));
    for (const auto& c : club) {
        EXPECT_EQ(spedizione(c.societa).value(2).toInt(), c.righe.size()) << c.societa;
        EXPECT_TRUE(QFile::exists(iscrizioni("Ricevuti_2026/") + c.restituito)) << c.societa;
    }
}

} // namespace
