// The import of a returned registration workbook with scripted answers: the sheet choice,
// each row rule, the athlete checks, the error texts written back, the counts and the
// dispatch row, the filing; rows read back through a separate connection.
#include "exchange/ImportazioneModulo.h"
#include "exchange/ModuliRicevuti.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "support/DialoghiFinti.h"
#include "support/LibreOffice.h"
#include "foundations/Database.h"
#include "foundations/ScrittureALotti.h"
#include "foundations/Servizi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <csignal>
#include <sqlite3.h>

using namespace brelta;
using namespace brelta::test;

namespace {

class ImportazioneModuloTest : public ::testing::Test {
protected:
    AmbienteProva amb;
    DatabaseProva db{amb};
    ControlliAtleta controlli;
    ContestoImportazione ctx;
    QStringList fogliMostrati;
    QString rispostaFoglio;
    int righeSegnate = 0;

    void SetUp() override
    {
        amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(10, 0)));
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare, ProSquadraMin, ProSquadraMax, ProLivello,"
                  " ProTipoGara, ProSquadraSiNo, ProEslcusiva) VALUES ('GAF', 'Artistica', 3, 0, 0, 0, 0, 0, 0)");
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('A1', 'Allieve 1', 1),"
                  " ('A2', 'Allieve 2', 2), ('J1', 'Junior', 3), ('S1', 'Senior', 4)");
        db.esegui("INSERT INTO uCatXProgr (Programma, Categoria, AnniMin, AnniMax) VALUES ('GAF', 'A1', 8, 9),"
                  " ('GAF', 'A2', 10, 11), ('GAF', 'J1', 12, 14), ('GAF', 'S1', 15, 99)");
        db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (7, 'Ginnastica Prova'), (8, 'Altra')");
        for (const char* t : {"Atleta_", "Iscrizioni_", "xModuliGara_", "Punteggi_"})
            db.creaTabellaProgrammaStagione(t, "GAF_26");
        db.esegui("INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta, ModSocDescr, ModRicevi) VALUES (12, 7, 'Ginnastica Prova', 'X')");
        Proc().GaraAttiva.BasCodice = 12;
        Proc().GaraAttiva.BasAnno = 2026;
        Proc().GaraAttiva.BasProgramma = "GAF";
        Proc().CartellaIscrizioni = amb.percorso("Iscrizioni");
        QDir().mkpath(Proc().CartellaIscrizioni);
        ASSERT_TRUE(CaricaParametriProgramma("GAF"));
        ScriviIni(Proc().FileIni, "ATLETI", "TESSERAFIX", "zz");

        ctx.CodiceSocieta = 7;
        ctx.FileModulo = Proc().CartellaIscrizioni + "/GPROVA.xlsx";
        ctx.NomeSocieta = "Ginnastica Prova";
        ctx.CartellaRicevuti = Proc().CartellaIscrizioni + "/Ricevuti_2026";
        ctx.TabellaModuli = "xModuliGara_GAF_26";
        ctx.SelSheet = [this](const QString&, const QString&) {
            fogliMostrati = Proc().NomiFogli;
            return rispostaFoglio;
        };
        ctx.SegnaErroreGriglia = [this] { ++righeSegnate; };
    }

    // Loads the programme again after a change to its row, and the levels.
    void ricarica()
    {
        ASSERT_TRUE(CaricaParametriProgramma("GAF"));
        Proc().GaraAttiva.ProEslcusiva = Proc().ParametriProgramma.ProEslcusiva;
        controlli.CaricaLivelli();
    }

    // What an import left.
    struct Esito {
        bool ImportazioneInterrotta = false;
        bool ErroriFoglio = false;
        ConteggiModulo Conteggi;
        QString PercorsoFinale;
    };
    Esito importa(const QList<RigaProva>& righe)
    {
        scriviModulo(ctx.FileModulo, righe);
        controlli.CaricaLivelli();
        ImportazioneModulo imp(ctx, controlli);
        imp.ImportaModulo();
        return {imp.ImportazioneInterrotta, imp.ErroriFoglio, imp.Conteggi, imp.PercorsoFinale};
    }

    QStringList iscrizioni() const
    {
        return LetturaSeparata(amb).testi("SELECT GarCodice, GarTessera, GarTeam FROM Iscrizioni_GAF_26 ORDER BY rowid");
    }
    QStringList atleti() const
    {
        return LetturaSeparata(amb).testi("SELECT AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlNatoMM, AtlNatoAA,"
                                          " AtlCategoria, AtlSocieta, AtlData FROM Atleta_GAF_26 ORDER BY AtlCodice");
    }
    QString spedizione() const
    {
        return LetturaSeparata(amb)
            .testi("SELECT ModErrori, ModRicevi, ModAtlNew, ModAtlOld, ModAtlErr, ModDataRicez > 0 FROM xModuliGara_GAF_26")
            .value(0);
    }
    QStringList titoli() const
    {
        QStringList t;
        for (const Messaggio& m : amb.dialoghi.messaggi)
            t << m.titolo;
        return t;
    }
};

const QDate nata2015(2015, 4, 1);   // 11 in 2026: A2
const QDate nata2017(2017, 6, 2);   // 9: A1
const QDate nata2010(2010, 1, 3);   // 16: S1

TEST_F(ImportazioneModuloTest, ModuloPulitoArchiviatoNeiRicevuti)
{
    // The data sheet is the second: found by its name, no chooser.
    const auto imp = importa({{"", "AT01234", "rossi anna", "a2", nata2015},
                              {"", "", "Bianchi Bea", "A1", QString("02/06/2017")},
                              {"", "", "", "", QString()},
                              {"", "", "", "", QString()},
                              {"", "zz0007", "Verdi Carla", "S1", nata2010}});
    EXPECT_TRUE(fogliMostrati.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    EXPECT_FALSE(imp.ImportazioneInterrotta);
    EXPECT_FALSE(imp.ErroriFoglio);
    EXPECT_EQ(atleti(), (QStringList{"1234|ROSSI ANNA||1|4|2015|A2|7|" + QString::number(SerialeDaData(nata2015)),
                                     "zz0001|BIANCHI BEA||2|6|2017|A1|7|" + QString::number(SerialeDaData(nata2017)),
                                     "zz0007|VERDI CARLA||3|1|2010|S1|7|" + QString::number(SerialeDaData(nata2010))}));
    // An individual programme with a team column and no team maximum takes every athlete.
    EXPECT_EQ(iscrizioni(), (QStringList{"12|1234|A", "12|zz0001|A", "12|zz0007|A"}));
    EXPECT_EQ(spedizione(), " ||3|0|0|1");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ATLETI", "TESSERAPRG"), "1");
    EXPECT_FALSE(QFile::exists(ctx.FileModulo));
    EXPECT_EQ(imp.PercorsoFinale, ctx.CartellaRicevuti + "/GPROVA.xlsx");
    EXPECT_TRUE(QFile::exists(imp.PercorsoFinale));
    EXPECT_EQ(ctx.ParametroCorrente.IxFoglio, "MODULO INDIVIDUALI");

    // Imported again from the received folder: its own target, left in place; the known
    // athletes are counted as known and their registrations replaced, not doubled.
    ctx.FileModulo = imp.PercorsoFinale;
    ImportazioneModulo di_nuovo(ctx, controlli);
    di_nuovo.ImportaModulo();
    EXPECT_TRUE(QFile::exists(ctx.FileModulo));
    EXPECT_EQ(di_nuovo.Conteggi.ContaNoti, 3);
    EXPECT_EQ(iscrizioni().size(), 3);
}

// The rows are committed three at a time, and before every box (the question below, the
// error of a row the database refuses), so that no box holds the write lock; the good rows of
// the batch of a refused row stay.
TEST_F(ImportazioneModuloTest, RigheConfermateALotti)
{
    impostaLimitiLotto(3, 3600 * 1000);
    db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Atleta_GAF_26 WHEN NEW.AtlDescrizione = 'RIFIUTATA'"
              " BEGIN SELECT RAISE(ABORT, 'atleta rifiutata'); END");
    const QList<RigaProva> righe{{"", "1", "Uno", "A2", nata2015},    {"", "2", "Due", "A2", nata2015},
                                 {"", "3", "Tre", "J1", nata2015},    {"", "4", "Quattro", "A2", nata2015},
                                 {"", "5", "Cinque", "A2", nata2015}, {"", "6", "Sei", "A2", nata2015},
                                 {"", "7", "Sette", "A2", nata2015},  {"", "8", "Rifiutata", "A2", nata2015},
                                 {"", "9", "Nove", "A2", nata2015}};
    scriviModulo(ctx.FileModulo, righe);
    controlli.CaricaLivelli();
    int commit = 0;
    sqlite3* h = ManigliaMotore(ConnessioneCondivisa());
    sqlite3_commit_hook(
        h,
        [](void* p) {
            ++*static_cast<int*>(p);
            return 0;
        },
        &commit);
    amb.dialoghi.rispondi({Risposta::Si});   // the higher category of the third row
    ImportazioneModulo imp(ctx, controlli);
    imp.ImportaModulo();
    sqlite3_commit_hook(h, nullptr, nullptr);
    impostaLimitiLotto(0, 0);
    // Rows 1-2 before the question, 3-5, 6-7 before the refusal's box; then the dispatch row's
    // two updates.
    EXPECT_EQ(commit, 5);
    EXPECT_EQ(titoli(), (QStringList{"CATEGORIA SUPERIORE", ""}));
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("atleta rifiutata"));
    EXPECT_EQ(iscrizioni(), (QStringList{"12|1|A", "12|2|A", "12|3|A", "12|4|A", "12|5|A", "12|6|A", "12|7|A"}));
    EXPECT_EQ(LetturaSeparata(amb).valore("SELECT count(*) FROM Atleta_GAF_26").toInt(), 7);
    EXPECT_EQ(imp.Conteggi.ContaNuovi, 7);
    EXPECT_TRUE(QFile::exists(ctx.FileModulo));
}

TEST_F(ImportazioneModuloTest, SceltaDelFoglio)
{
    // "*" names no sheet: the chooser is shown with the sheets in order; "&ABBANDONA" stops.
    ctx.ParametroCorrente.IxFoglio = "*";
    rispostaFoglio = "";
    const auto imp = importa({{"", "1", "Rossi Anna", "A2", nata2015}});
    EXPECT_EQ(fogliMostrati, (QStringList{"Istruzioni", "MODULO INDIVIDUALI"}));
    EXPECT_TRUE(imp.ImportazioneInterrotta);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_EQ(amb.dialoghi.messaggi[0].titolo, "Foglio inesistente");
    EXPECT_EQ(amb.dialoghi.messaggi[0].testo,
              "Soc.: Ginnastica Prova\nFile: GPROVA.xlsx\n\nNon esiste il foglio  ''");
    EXPECT_EQ(amb.dialoghi.messaggi[0].icona, Icona::Critica);
    EXPECT_EQ(amb.dialoghi.messaggi[1].testo, "IMPORTAZIONE INTERROTTA!");
    EXPECT_EQ(spedizione(), "|X||||");
    EXPECT_TRUE(iscrizioni().isEmpty());

    // A sheet chosen there is imported.
    amb.dialoghi.messaggi.clear();
    ctx.ParametroCorrente.IxFoglio = "MODULO*";
    rispostaFoglio = "MODULO INDIVIDUALI";
    const auto scelta = importa({{"", "1", "Rossi Anna", "A2", nata2015}});
    EXPECT_EQ(ctx.ParametroCorrente.IxFoglio, "MODULO");
    EXPECT_FALSE(scelta.ImportazioneInterrotta);
    EXPECT_EQ(iscrizioni(), QStringList{"12|1|A"});
}

TEST_F(ImportazioneModuloTest, ModuloIllegibile)
{
    // A file that is no workbook ends the import before the sheet: the reason goes to the
    // screen's run, nothing is shown or written.
    QFile f(ctx.FileModulo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SQUADRA;TESSERA;NOME\n");
    f.close();
    ImportazioneModulo imp(ctx, controlli);
    imp.ImportaModulo();
    EXPECT_FALSE(imp.ErroreApertura.isEmpty());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(spedizione(), "|X||||");
    EXPECT_TRUE(QFile::exists(ctx.FileModulo));
}

TEST_F(ImportazioneModuloTest, RigheCheFermanoIlFoglio)
{
    const struct {
        const char* caso;
        RigaProva riga;
        const char* errore;
        const char* coda;
    } casi[] = {
        {"nata tre anni fa", {"", "2", "Neri Dora", "A1", QDate(2023, 1, 1)}, "DATA DI NASCITA ERRATA", "Data di nascita ERRATA!"},
        {"non una data", {"", "2", "Neri Dora", "A1", QString("31/02/2015")}, "DATA DI NASCITA ERRATA", "Data di nascita ERRATA!"},
        {"categoria ignota", {"", "2", "Neri Dora", "X9", nata2017}, "CATEGORIA ERRATA - ", "CATEGORIA errata! \n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        amb.dialoghi.messaggi.clear();
        db.esegui("DELETE FROM Iscrizioni_GAF_26");
        db.esegui("DELETE FROM Atleta_GAF_26");
        const auto imp = importa({{"", "1", "Rossi Anna", "A2", nata2015}, c.riga, {"", "3", "Gialli Eva", "A1", nata2017}});
        EXPECT_TRUE(imp.ImportazioneInterrotta);
        // The row before stays stored; nothing after is read.
        EXPECT_EQ(iscrizioni(), QStringList{"12|1|A"});
        EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{6, c.errore}}));
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
        const Messaggio& m = amb.dialoghi.messaggi[0];
        EXPECT_EQ(m.titolo, "ERRORE! fine importazione");
        EXPECT_TRUE(m.testo.endsWith(QString(c.coda) + "\nIMPORTAZIONE INTERROTA")) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.startsWith("Soc.: Ginnastica Prova\nFile: GPROVA.xlsx\n\n2: 2-NERI DORA - "));
        EXPECT_EQ(amb.dialoghi.messaggi[1].testo, "IMPORTAZIONE INTERROTTA!");
        // The stop writes the mark only; the workbook keeps its texts where it was.
        EXPECT_TRUE(spedizione().startsWith("E|X|")) << spedizione().toStdString();
        EXPECT_TRUE(QFile::exists(ctx.FileModulo));
    }
}

TEST_F(ImportazioneModuloTest, EtaControllataSullaCategoria)
{
    // J1 (12..14) for a girl of 11: old enough for A2, the operator confirms or not.
    amb.dialoghi.rispondi({Risposta::Si});
    auto imp = importa({{"", "1", "Rossi Anna", "J1", nata2015}});
    EXPECT_EQ(titoli(), QStringList{"CATEGORIA SUPERIORE"});
    EXPECT_EQ(iscrizioni(), QStringList{"12|1|A"});
    EXPECT_FALSE(imp.ErroriFoglio);

    // No: reported with going on; Yes to go on saves her without registering her, and the
    // workbook keeps the text and is not filed.
    amb.dialoghi.messaggi.clear();
    db.esegui("DELETE FROM Iscrizioni_GAF_26");
    ctx.FileModulo = Proc().CartellaIscrizioni + "/GPROVA.xlsx";
    amb.dialoghi.rispondi({Risposta::No, Risposta::Si, Risposta::No});
    imp = importa({{"", "5", "Bruni Ada", "J1", nata2015}, {"", "6", "Blu Ida", "A1", QDate(2012, 1, 1)},
                   {"", "7", "Rosa Ivy", "A1", QDate(2019, 1, 1)}});
    EXPECT_EQ(titoli(), (QStringList{"CATEGORIA SUPERIORE", "ERRORE! conferma importazione",
                                     "ERRORE! conferma importazione", ""}));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "IMPORTAZIONE INTERROTTA!");
    EXPECT_TRUE(amb.dialoghi.messaggi[2].testo.contains("Eta' oltre la massima della Categoria! \n"));
    EXPECT_TRUE(iscrizioni().isEmpty());
    EXPECT_EQ(LetturaSeparata(amb).testi("SELECT AtlCodice FROM Atleta_GAF_26 WHERE AtlCodice IN ('5', '6')"),
              QStringList{"5"});
    EXPECT_EQ(erroriScritti(ctx.FileModulo),
              (QMap<int, QString>{{5, "CATEGORIA NON CONFERMATA"}, {6, "ETA' OLTRE LA CATEGORIA"}}));
    EXPECT_TRUE(QFile::exists(ctx.FileModulo));
    EXPECT_EQ(righeSegnate, 2);

    // Too young for the first category.
    amb.dialoghi.messaggi.clear();
    amb.dialoghi.rispondi({Risposta::No});
    imp = importa({{"", "8", "Oro Lia", "A1", QDate(2019, 1, 1)}});
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains("L'Atleta è troppo giovane! \n"));
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{5, "TROPPO GIOVANE"}}));
}

TEST_F(ImportazioneModuloTest, SquadreMinimoEMassimo)
{
    db.esegui("UPDATE Programma SET ProSquadraMin = 3, ProSquadraMax = 4, ProSquadraSiNo = 1");
    ricarica();
    // Two of team A, then team B: the shortage goes into the row above B's first.
    auto imp = importa({{"A", "1", "Uno", "A2", nata2015}, {"A", "2", "Due", "A2", nata2015},
                        {"", "", "", "", QString()}, {"B", "3", "Tre", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{7, "MENO di 3 Atlete per la squadra A"}}));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains("MENO di 3 Atlete per la suadra A! \n"));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains("4: UNO - A2\n\n"));

    // The fifth of one team stops in its own row.
    amb.dialoghi.messaggi.clear();
    db.esegui("DELETE FROM Iscrizioni_GAF_26");
    imp = importa({{"a", "1", "Uno", "A2", nata2015}, {"a", "2", "Due", "A2", nata2015}, {"a", "3", "Tre", "A2", nata2015},
                   {"a", "4", "Quattro", "A2", nata2015}, {"a", "5", "Cinque", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{9, "OLTRE 4 Atlete per la squadra a"}}));
    EXPECT_EQ(iscrizioni().size(), 4);

    // The last team of the sheet is checked too, in the row of its last athlete.
    amb.dialoghi.messaggi.clear();
    db.esegui("DELETE FROM Iscrizioni_GAF_26");
    imp = importa({{"A", "1", "Uno", "A2", nata2015}, {"A", "2", "Due", "A2", nata2015}, {"A", "3", "Tre", "A2", nata2015},
                   {"B", "4", "Quattro", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{8, "MENO di 3 Atlete per la squadra B"}}));
    EXPECT_TRUE(imp.ImportazioneInterrotta);
}

TEST_F(ImportazioneModuloTest, StartEBaby)
{
    db.esegui("UPDATE Programma SET ProTipoGara = 2");
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('GRC', 'Gruppo C', 1), ('L1S', 'L1 Senior', 1)");
    db.esegui("INSERT INTO uCatXProgr (Programma, Categoria, AnniMin, AnniMax) VALUES ('GAF', 'GRC', 0, 99), ('GAF', 'L1S', 0, 99)");
    db.esegui("INSERT INTO uCatXCateg (uCcCodice, uCcCategoria) VALUES ('GRC', 'L1JC')");
    ricarica();
    ctx.ParametroCorrente.IxLivello = 7;
    // Level, category and the age letter (12: "C"), then the group; "S" takes no age code;
    // a BABY row is skipped without a word.
    auto imp = importa({{"", "1", "Uno", "J", QDate(2014, 2, 2), "L1"}, {"", "2", "Due", "BF", QDate(2014, 2, 2), "L1"},
                        {"", "3", "Tre", "S", QDate(2000, 2, 2), "L1"}});
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    EXPECT_EQ(LetturaSeparata(amb).testi("SELECT AtlCodice, AtlCategoria FROM Atleta_GAF_26 ORDER BY AtlCodice"),
              (QStringList{"1|GRC", "3|L1S"}));

    // BABY programmes take only the seven BABY codes, the others silently.
    db.esegui("UPDATE Programma SET ProTipoGara = 3");
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('BF', 'Baby F', 1)");
    db.esegui("INSERT INTO uCatXProgr (Programma, Categoria, AnniMin, AnniMax) VALUES ('GAF', 'BF', 0, 99)");
    ricarica();
    db.esegui("DELETE FROM Iscrizioni_GAF_26");
    // The first workbook, filed under the same name, is replaced only after the question.
    amb.dialoghi.rispondi({Risposta::Si});
    imp = importa({{"", "4", "Quattro", "A1", nata2017}, {"", "5", "Cinque", "bf", QDate(2020, 2, 2)}});
    EXPECT_EQ(titoli(), QStringList{"FILE ESISTENTE"});
    EXPECT_EQ(iscrizioni(), QStringList{"12|5|A"});
    EXPECT_EQ(imp.Conteggi.ContaNuovi, 1);
}

TEST_F(ImportazioneModuloTest, ControlliDellAtletaNota)
{
    const qint32 s2015 = qint32(SerialeDaData(nata2015));
    db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('1234', 'ROSSI ANNA', 'nota', 1, 4, 2015, 'A2', 8, ?)", {s2015});
    db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('999', 'BIANCHI BEA', '', 1, 4, 2015, 'A2', 7, ?)", {s2015});
    db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('zz0005', 'VERDI CARLA', '', 1, 4, 2015, 'A2', 7, ?)", {s2015});
    db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (12, '1234', 'B')");

    // A known athlete of another club: takes the importing club, keeps her note, no report;
    // her registration is replaced. A generated card typed in upper case is the same card.
    auto imp = importa({{"", "1234", "Rossi Anna", "A2", nata2015}, {"", "ZZ0005", "Verdi Carla", "A2", nata2015}});
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    EXPECT_EQ(LetturaSeparata(amb).testi("SELECT AtlNome, AtlSocieta FROM Atleta_GAF_26 WHERE AtlCodice = '1234'"),
              QStringList{"nota|7"});
    EXPECT_EQ(iscrizioni(), (QStringList{"12|1234|A", "12|zz0005|A"}));
    EXPECT_EQ(imp.Conteggi.ContaNoti, 2);

    const struct {
        const char* caso;
        RigaProva riga;
        QList<Risposta> risposte;
        const char* errore;   // "" for none
        bool registrata;
    } casi[] = {
        {"stesso nome e società, altra tessera", {"", "55", "Bianchi Bea", "A2", nata2015}, {Risposta::No},
         "ATLETA CON TESSERA n. 999", false},
        {"tessera di un'altra", {"", "999", "Neri Dora", "A2", nata2015}, {Risposta::Si},
         "TESSERA GIA' ABBINATA A BIANCHI BEA", false},
        {"categoria cambiata", {"", "999", "Bianchi Bea", "A1", nata2015}, {Risposta::Si},
         "CAMBIATA LA CATEGORIA da:  'A2'  a:  'A1'", false},
        {"data cambiata, non sostituita", {"", "999", "Bianchi Bea", "A2", QDate(2015, 4, 2)}, {Risposta::No, Risposta::Si},
         "CAMBIATA LA DATA DI NASCITA da:  '01/04/2015'  a:  '02/04/2015'", false},
        {"data cambiata e sostituita", {"", "999", "Bianchi Bea", "A2", QDate(2015, 4, 3)}, {Risposta::Si}, "", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        amb.dialoghi.messaggi.clear();
        amb.dialoghi.risposte.clear();
        db.esegui("DELETE FROM Iscrizioni_GAF_26");
        ctx.FileModulo = Proc().CartellaIscrizioni + "/GPROVA.xlsx";
        for (Risposta r : c.risposte)
            amb.dialoghi.rispondi({r});
        imp = importa({c.riga});
        EXPECT_EQ(erroriScritti(ctx.FileModulo).value(5), QString::fromUtf8(c.errore));
        EXPECT_EQ(iscrizioni().size(), c.registrata ? 1 : 0);
    }
    EXPECT_EQ(LetturaSeparata(amb).valore("SELECT AtlData FROM Atleta_GAF_26 WHERE AtlCodice = '999'").toInt(),
              qint32(SerialeDaData(QDate(2015, 4, 3))));
    EXPECT_EQ(LetturaSeparata(amb).valore("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = '999'").toString(),
              "BIANCHI BEA");
}

TEST_F(ImportazioneModuloTest, TessereGenerate)
{
    const qint32 s2015 = qint32(SerialeDaData(nata2015));
    db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('zz0003', 'ROSSI ANNA', '', 1, 4, 2015, 'A2', 7, ?)", {s2015});
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAPRG", "41");
    // The same name, club and birth date: her card; another date: the next card; inner blanks go.
    amb.dialoghi.rispondi({Risposta::Si});
    importa({{"", "", "Rossi Anna", "A2", nata2015}, {"", "", "Rossi Anna", "A2", QDate(2015, 5, 5)},
             {"", "12 34", "Gialli Eva", "A2", nata2015}});
    EXPECT_EQ(LetturaSeparata(amb).testi("SELECT GarTessera FROM Iscrizioni_GAF_26 ORDER BY rowid"),
              (QStringList{"zz0003", "1234"}));
    EXPECT_EQ(erroriScritti(Proc().CartellaIscrizioni + "/GPROVA.xlsx").value(6), "ATLETA CON TESSERA n. zz0003");
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ATLETI", "TESSERAPRG"), "42");

    // Past 32767 the counter goes on; a card the field cannot hold is reported on its row.
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAPRG", "40000");
    amb.dialoghi.messaggi.clear();
    auto imp = importa({{"", "", "Nuova Una", "A2", nata2015}});
    EXPECT_EQ(LetturaSeparata(amb).valore("SELECT AtlCodice FROM Atleta_GAF_26 WHERE AtlDescrizione = 'NUOVA UNA'"), "zz40001");
    ScriviIni(Proc().FileIni, "ATLETI", "TESSERAPRG", "99999");
    imp = importa({{"", "", "Nuova Due", "A2", nata2015}});
    EXPECT_TRUE(imp.ErroriFoglio);
    EXPECT_FALSE(imp.ImportazioneInterrotta);
    EXPECT_EQ(erroriScritti(ctx.FileModulo).value(5), "TESSERA zz100000 OLTRE 7 CARATTERI");
    EXPECT_EQ(imp.Conteggi.ContaErrori, 1);
    EXPECT_EQ(spedizione(), "E||0|0|1|1");
}

TEST_F(ImportazioneModuloTest, ProgrammiEsclusiviEBlocchiPodio)
{
    db.esegui("INSERT INTO Programma (ProCodice, ProLivello, ProEslcusiva) VALUES ('ALT', 2, 1), ('NUL', 3, 1)");
    db.esegui("UPDATE Programma SET ProEslcusiva = 1, ProLivello = 1 WHERE ProCodice = 'GAF'");
    db.creaTabellaProgrammaStagione("Punteggi_", "ALT_26");
    db.esegui("INSERT INTO Punteggi_ALT_26 (WpnTessera, WpnPunteggio) VALUES ('1', 8.5), ('2', 0)");
    ricarica();
    // A positive total in another exclusive programme of the season is reported; 0 is not;
    // a programme with no score table this season has none.
    amb.dialoghi.rispondi({Risposta::Si});
    auto imp = importa({{"", "1", "Uno", "A2", nata2015}, {"", "2", "Due", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{5, "GIA' PARTECIPATO A ALT"}}));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains("L'Atleta ha già pertecipato al Programma \nALT\n"));
    EXPECT_EQ(imp.Conteggi.ContaNuovi, 1);   // the one with a finding is counted neither way
    EXPECT_EQ(iscrizioni().size(), 2);

    // Podium blocks of the athlete and club, in insertion order: the one met before the first
    // that passes (an empty sector passes) is reported; one without a club belongs to none.
    // GAF (level 1) is below ALT (level 2).
    db.esegui("INSERT INTO BlocchiAtleta (AtlDescrizione, AtlSocieta, AtlSettore, AtlCategoria) VALUES"
              " ('TRE', NULL, 'ALT', 'S1'), ('TRE', 7, 'ALT', 'J1'), ('TRE', 7, '', 'A1'), ('TRE', 8, 'ALT', 'S1'),"
              " ('QUATTRO', 7, 'NUL', 'A1')");
    amb.dialoghi.messaggi.clear();
    amb.dialoghi.rispondi({Risposta::Si});
    imp = importa({{"", "3", "Tre", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{5, "BLOCCO PODIO: minimo ALT-J1"}}));
    EXPECT_TRUE(amb.dialoghi.messaggi[0].testo.contains("L'Atleta ha un blocco PODIO\nSettore - Categoria minimi: ALT-J1"));

    // The same programme level: the category levels decide.
    ControlliAtleta c;
    c.ProgrammiEsclusivi = {{"GAF", 2}, {"ALT", 2}};
    c.LivelliCategorie = {{"A1", 1}, {"A2", 2}, {"J1", 3}};
    EXPECT_FALSE(c.BloccoPodioSuperato("ALT", "J1", "A2"));
    EXPECT_TRUE(c.BloccoPodioSuperato("ALT", "A2", "A2"));
    EXPECT_TRUE(c.BloccoPodioSuperato("ALT", " ", "A2"));
    c.ProgrammiEsclusivi = {{"GAF", 3}, {"ALT", 2}};
    EXPECT_TRUE(c.BloccoPodioSuperato("ALT", "J1", "A2"));
}

TEST_F(ImportazioneModuloTest, ProgrammaEsclusoDallaCategoria)
{
    db.esegui("INSERT INTO Programma (ProCodice, ProLivello, ProEslcusiva) VALUES ('ALT', 2, 0)");
    db.esegui("UPDATE Categoria SET CatNoProgr1 = 'GAF', CatNoProgr2 = 'ALT' WHERE CatCodice = 'A2'");
    db.creaTabellaProgrammaStagione("Punteggi_", "ALT_26");
    db.esegui("INSERT INTO Punteggi_ALT_26 (WpnTessera, WpnPunteggio) VALUES ('1', 8.5)");
    db.esegui("INSERT INTO Punteggi_GAF_26 (WpnTessera, WpnPunteggio) VALUES ('1', 9)");
    ricarica();
    EXPECT_EQ(controlli.CaricaProgrammiEsclusi("A2"), (QStringList{"GAF", "ALT"}));
    // The active programme's own code is skipped: only ALT is reported.
    amb.dialoghi.rispondi({Risposta::Si});
    importa({{"", "1", "Uno", "A2", nata2015}});
    EXPECT_EQ(erroriScritti(ctx.FileModulo), (QMap<int, QString>{{5, "PARTECIPATO A ALT"}}));
}

TEST_F(ImportazioneModuloTest, ModuloXlsRestituitoConLaCopiaAnnotata)
{
    if (ProgrammaLibreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice non installato";
    const QString sorgente = amb.percorso("fonte/GPROVA.xlsx");
    QDir().mkpath(amb.percorso("fonte"));
    scriviModulo(sorgente, {{"", "1", "Rossi Anna", "A2", nata2015}, {"", "2", "Neri Dora", "X9", nata2017}});
    ASSERT_TRUE(ConvertiConLibreOffice({sorgente}, "xls", Proc().CartellaIscrizioni).ok);
    ctx.FileModulo = Proc().CartellaIscrizioni + "/GPROVA.xls";
    // An older twin is there: replaced only after a question.
    QFile vecchio(Proc().CartellaIscrizioni + "/GPROVA.xlsx");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    amb.dialoghi.rispondi({Risposta::Ok, Risposta::Si});
    controlli.CaricaLivelli();
    ImportazioneModulo imp(ctx, controlli);
    imp.ImportaModulo();
    EXPECT_EQ(titoli(), (QStringList{"ERRORE! fine importazione", "FILE ESISTENTE", "MODULO ANNOTATO", ""}));
    EXPECT_EQ(imp.PercorsoFinale, Proc().CartellaIscrizioni + "/GPROVA.xlsx");
    EXPECT_FALSE(QFile::exists(ctx.FileModulo));
    EXPECT_TRUE(QFile::exists(Proc().CartellaIscrizioni + "/GPROVA_originale.xls"));
    EXPECT_EQ(erroriScritti(imp.PercorsoFinale), (QMap<int, QString>{{6, "CATEGORIA ERRATA - "}}));
    // The twin keeps every sheet, its values and dates as dates.
    const auto twin = xlsx::LeggiCartella(imp.PercorsoFinale);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->nomiFogli(), (QStringList{"Istruzioni", "MODULO INDIVIDUALI"}));
    EXPECT_EQ(twin->foglio("MODULO INDIVIDUALI")->cella(5, 5).tipo, xlsx::TipoCella::Data);
    EXPECT_EQ(twin->foglio("MODULO INDIVIDUALI")->cella(5, 5).testo, "01/04/2015");
    EXPECT_EQ(twin->foglio("MODULO INDIVIDUALI")->cella(6, 3).testo, "Neri Dora");

    // LibreOffice opens the twin and reads the error text.
    const QString csv = amb.percorso("csv");
    QDir().mkpath(csv);
    ASSERT_TRUE(ConvertiConLibreOffice({imp.PercorsoFinale}, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,2",
                                       csv)
                    .ok);
    QFile f(csv + "/GPROVA-MODULO INDIVIDUALI.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("CATEGORIA ERRATA - "));
}

} // namespace

namespace {

constexpr const char* kFiglio = "BRELTA_IMPORTAZIONE_FIGLIO";
constexpr int RigheUccise = 500;

// The child of the kill test: imports the prepared workbook of the folder it is given.
TEST(ImportazioneUccisaFiglio, Importa)
{
    const QString base = qEnvironmentVariable(kFiglio);
    if (base.isEmpty())
        GTEST_SKIP() << "only as the kill test's child";
    DialoghiFinti dialoghi;
    impostaOrologio([] { return QDateTime(QDate(2026, 5, 10), QTime(10, 0)); });
    Proc().CartellaDati = base + "/Dati";
    Proc().StringaConnessione = CostruisciStringaConnessione(Proc().CartellaDati);
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    ASSERT_TRUE(ApriDatabase());
    Proc().FileIni = base + "/bin/Paltor.ini";
    Proc().GaraAttiva.BasCodice = 12;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgramma = "GAF";
    ASSERT_TRUE(CaricaParametriProgramma("GAF"));
    ContestoImportazione ctx;
    ctx.CodiceSocieta = 7;
    ctx.FileModulo = base + "/Iscrizioni/GPROVA.xlsx";
    ctx.CartellaRicevuti = base + "/Iscrizioni/Ricevuti_2026";
    ctx.TabellaModuli = "xModuliGara_GAF_26";
    ControlliAtleta controlli;
    controlli.CaricaLivelli();
    // Batches of ten rows, so that the parent sees the rows come in before the end.
    impostaLimitiLotto(10, 1000);
    ImportazioneModulo imp(ctx, controlli);
    imp.ImportaModulo();
    ChiudiDatabase();
}

TEST_F(ImportazioneModuloTest, UccisaDuranteLImportazione)
{
    // 500 athletes registered with team "B"; the workbook registers them again with "A".
    QList<RigaProva> righe;
    for (int i = 0; i < RigheUccise; ++i) {
        const QString tessera = QString::number(1000 + i);
        righe.append({"A", tessera, "ATLETA " + tessera, "A2", nata2015});
        db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (12, ?, 'B')", {tessera});
    }
    scriviModulo(ctx.FileModulo, righe);
    ChiudiDatabase();

    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFiglio, amb.base());
    figlio.setProcessEnvironment(env);
    figlio.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImportazioneUccisaFiglio.*"});
    ASSERT_TRUE(figlio.waitForStarted());
    // Killed once a good part of the rows is in.
    int nuove = 0;
    QElapsedTimer t;
    t.start();
    while (figlio.state() == QProcess::Running && t.elapsed() < 60000) {
        nuove = LetturaSeparata(amb).valore("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTeam = 'A'").toInt();
        if (nuove >= 100) {
            ::kill(pid_t(figlio.processId()), SIGKILL);
            break;
        }
        QThread::msleep(2);
    }
    figlio.waitForFinished();
    EXPECT_EQ(figlio.exitStatus(), QProcess::CrashExit) << "the import ended before it was killed";

    LetturaSeparata lettura(amb);
    EXPECT_EQ(lettura.valore("PRAGMA integrity_check").toString(), "ok");
    // Every registration whole: each card once, with its old team or its new one.
    EXPECT_EQ(lettura.valore("SELECT count(*) FROM Iscrizioni_GAF_26").toInt(), RigheUccise);
    EXPECT_EQ(lettura.valore("SELECT count(DISTINCT GarTessera) FROM Iscrizioni_GAF_26").toInt(), RigheUccise);
    EXPECT_EQ(lettura.valore("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTeam NOT IN ('A', 'B')").toInt(), 0);
    const int registrate = lettura.valore("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTeam = 'A'").toInt();
    EXPECT_GE(registrate, 100);
    EXPECT_LT(registrate, RigheUccise);
    // Each registered athlete is stored.
    EXPECT_EQ(lettura.valore("SELECT count(*) FROM Iscrizioni_GAF_26 i WHERE GarTeam = 'A' AND NOT EXISTS"
                             " (SELECT 1 FROM Atleta_GAF_26 a WHERE a.AtlCodice = i.GarTessera)")
                  .toInt(),
              0);
    // The workbook is whole: it reads, and LibreOffice opens it.
    EXPECT_TRUE(xlsx::LeggiCartella(ctx.FileModulo));
    if (!ProgrammaLibreOffice().isEmpty()) {
        const QString csv = amb.percorso("csv");
        QDir().mkpath(csv);
        EXPECT_TRUE(ConvertiConLibreOffice({ctx.FileModulo}, "csv", csv).ok);
    }
}

} // namespace
