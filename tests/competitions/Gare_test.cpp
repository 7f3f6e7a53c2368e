/*
 * Covers the competition rules and storage: date box checks with year expansion, season year lists
 * and date serials, saving a competition with its code and the programme's season copies, the
 * filtered list, and choosing the active competition. Each storage test works on a fresh ProvaGare
 * database. Refusals are forced with aborting SQLite triggers or bad input, then checked to leave
 * tables, codes and copies unchanged. The last test runs the structure updater on an older
 * database and reads the result with the sqlite3 shell.
 */
#include "competitions/Gare.h"
#include "competitions/TabelleStagione.h"
#include "foundations/Valori.h"
#include "ProvaGare.h"
#include "shell/StrutturaDatabase.h"

#include <QProcess>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Boxes 4 to 6 hold the day, month and year of date 1, and boxes 7 to 9 those of date 2.
CaselleGara caselle(const QString& g1, const QString& m1, const QString& a1, const QString& g2 = {},
                    const QString& m2 = {}, const QString& a2 = {})
{
    CaselleGara c;
    c[4] = g1, c[5] = m1, c[6] = a1, c[7] = g2, c[8] = m2, c[9] = a2;
    return c;
}

// Year, programme and progressive are also the key by which a later save finds its row.
DatiGara dati(qint32 anno, const QString& programma, const QString& progressivo, const CaselleGara& c = {})
{
    DatiGara d;
    d.anno = anno;
    d.programma = programma;
    d.progressivo = progressivo;
    d.caselle = c;
    return d;
}

// Fixed today: with 2026 the year limit is 2027, and two-digit years below 28 gain 2000.
const QDate oggi(2026, 5, 10);

} // namespace

TEST(RegoleGara, DateBoxChecksGiveMessageTitleAndFocus)
{
    // Each case gives the box checked, the boxes, the result code, the message, the focused box,
    // and the expected year box.
    struct Caso {
        int casella;
        CaselleGara c;
        int esito;
        const char* messaggio;
        int focus;
        const char* anno;  // the year box after the check
    };
    const Caso casi[] = {
        {4, caselle("32", "", ""), 4, "GIORNO DELLA GARA 1 ERRATO", 4, ""},
        {5, caselle("1", "13", ""), 5, "MESE DELLA GARA 1 ERRATO", 4, ""},
        {7, caselle("", "", "", "32", "", ""), 7, "GIORNO DELLA GARA 2 ERRATO", 7, ""},
        {8, caselle("", "", "", "1", "13", ""), 8, "MESE DELLA GARA 2 ERRATO", 7, ""},
        {6, caselle("31", "02", "2026"), 6, "DATA DELLA GARA 1 ERRATA", 4, "2026"},
        {6, caselle("10", "", "2026"), 6, "DATA DELLA GARA 1 ERRATA", 4, "2026"},
        {9, caselle("", "", "", "31", "04", "2026"), 9, "DATA DELLA GARA 2 ERRATA", 7, "2026"},
        // Two-digit years below the current year minus 1998 gain 2000; others stay as typed.
        {6, caselle("10", "06", "17"), 0, "", 0, "2017"},
        {6, caselle("10", "06", "27"), 0, "", 0, "2027"},
        {6, caselle("10", "06", "28"), 0, "", 0, "28"},
        // The year limit is the current year plus one.
        {6, caselle("10", "06", "2027"), 0, "", 0, "2027"},
        {6, caselle("10", "06", "2028"), 6, "DATA DELLA GARA 1 ERRATA", 4, "2028"},
        {6, caselle("", "", ""), 0, "", 0, ""},
        {9, caselle("10", "06", "2026", "09", "06", "2026"), 51, "DATA 1 MAGGIORE DELLA DATA 2", 5, "2026"},
        {9, caselle("10", "06", "2026", "10", "06", "2026"), 0, "", 0, "2026"},
        {9, caselle("10", "06", "2026", "", "", ""), 0, "", 0, ""},
    };
    for (const Caso& k : casi) {
        CaselleGara c = k.c;
        SCOPED_TRACE((c[4] + "/" + c[5] + "/" + c[6] + " " + c[7] + "/" + c[8] + "/" + c[9]).toStdString());
        const ErroreCampo e = ControllaCampoGara(k.casella, c, oggi);
        EXPECT_EQ(e.esito, k.esito);
        EXPECT_EQ(e.messaggio, k.messaggio);
        EXPECT_EQ(e.casella, k.focus);
        // A check of box 9 may rewrite box 9; the other checks rewrite box 6.
        EXPECT_EQ(c[k.casella == 9 ? 9 : 6], QString(k.anno));
    }
}

TEST(RegoleGara, FailedCheckShowsCriticalBoxTitledWithTheBox)
{
    AmbienteProva amb(false);
    // The focus box becomes the title number, and the text is also kept in TestoMessaggio.
    MostraErroreCampo({51, "DATA 1 MAGGIORE DELLA DATA 2", 5});
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 5");
    EXPECT_EQ(amb.dialoghi.ultimo().icona, Icona::Critica);
    EXPECT_EQ(Proc().TestoMessaggio, "DATA 1 MAGGIORE DELLA DATA 2");
}

TEST(RegoleGara, SeasonYearsAndSerials)
{
    // Seasons run from the current year down to 2014, so a date before 2014 gives none.
    EXPECT_EQ(AnniStagione(oggi).first(), 2026);
    EXPECT_EQ(AnniStagione(oggi).last(), 2014);
    EXPECT_EQ(AnniStagione(oggi).size(), 13);
    EXPECT_EQ(AnniStagione(QDate(2014, 1, 1)), QList<int>{2014});
    EXPECT_TRUE(AnniStagione(QDate(2013, 12, 31)).isEmpty());
    // An empty or impossible date is saved as DataGaraMancante, shown as 31/12/2099, while
    // SerialeCaselle gives 0 for empty boxes.
    EXPECT_EQ(SerialeDaSalvare("", "", ""), DataGaraMancante);
    EXPECT_EQ(SerialeDaSalvare("31", "02", "2026"), DataGaraMancante);
    EXPECT_EQ(SerialeDaSalvare("1", "1", "2026"), 46023);
    EXPECT_EQ(SerialeCaselle("", "", ""), 0);
    EXPECT_EQ(TestoData(DataGaraMancante), "31/12/2099");
}

TEST(SalvaGara, NewCodesAreNeverGivenTwice)
{
    ProvaGare g;
    EXPECT_EQ(SalvaGara(dati(2026, "GAF", "1"), oggi).codice, 1);
    EXPECT_EQ(SalvaGara(dati(2026, "GAF", "2"), oggi).codice, 2);
    // Code 7 is above 2, so the next code is 8, not 3.
    g.gara(7, 2025, "GAF", 1);  // a gap
    EXPECT_EQ(SalvaGara(dati(2026, "GAF", "3"), oggi).codice, 8);
    // After the highest is deleted its code is not given again: rows may still carry it.
    ASSERT_TRUE(EliminaGara(8));
    // xCodiceGara keeps the last code given, 8, so the next is 9.
    EXPECT_EQ(SalvaGara(dati(2026, "GAF", "4"), oggi).codice, 9);
    // Codes carried by other tables count too.
    g.db.esegui("INSERT INTO Iscrizioni_GAF_26 (GarCodice, GarTessera) VALUES (40, 'A')");
    g.db.esegui("INSERT INTO RegistroGiud (RegGara) VALUES (30)");
    // The new code is one past the highest of 40, 30 and the stored 9, which gives 41, and the
    // store keeps a single row.
    EXPECT_EQ(SalvaGara(dati(2026, "GAF", "5"), oggi).codice, 41);
    EXPECT_EQ(g.conta("SELECT XcgUltimo FROM xCodiceGara"), 41);
    EXPECT_EQ(g.conta("SELECT count(*) FROM xCodiceGara"), 1);
}

TEST(SalvaGara, StoresTheRowAndChangesItByItsKey)
{
    ProvaGare g;
    // Year 26 is expanded to 2026 before storing.
    DatiGara d = dati(2026, "GAF", "2", caselle("10", "06", "26", "11", "06", "2026"));
    d.societa = 2;
    const EsitoGara e = SalvaGara(d, oggi);
    ASSERT_TRUE(e.riuscito);
    EXPECT_TRUE(e.nuova);
    // Day and month are stored as numbers, so 06 becomes 6.
    EXPECT_EQ(g.db.valore("SELECT BasAnno || '|' || BasProgramma || '|' || BasProgressivo || '|' || BasSocieta || '|'"
                          " || BasGG || '|' || BasMM || '|' || BasAA || '|' || BasData1 || '|' || BasData2 FROM BaseGara")
                  .toString(),
              "2026|GAF|2|2|10|6|2026|46183|46184");
    // The same key again changes that row; an empty date is stored as 31/12/2099.
    d.caselle = caselle("", "", "", "", "", "");
    // Same year, programme and progressive, so the row is updated and keeps its code.
    const EsitoGara e2 = SalvaGara(d, oggi);
    EXPECT_FALSE(e2.nuova);
    EXPECT_EQ(e2.codice, e.codice);
    EXPECT_EQ(g.conta("SELECT count(*) FROM BaseGara"), 1);
    EXPECT_EQ(g.conta("SELECT BasData1 FROM BaseGara"), DataGaraMancante);
    EXPECT_EQ(g.conta("SELECT BasData2 FROM BaseGara"), DataGaraMancante);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST(SalvaGara, MakesTheProgrammeCopiesInOrderOnce)
{
    ProvaGare g;
    struct Caso {
        const char* programma;
        QStringList copie;
    };
    // Each programme has its own list of copies, returned in the order they are made.
    const Caso casi[] = {
        {"GAF", {"Atleta_GAF_26", "Punteggi_GAF_26", "xModuliGara_GAF_26", "Iscrizioni_GAF_26"}},
        {"SQD", {"Atleta_SQD_26", "Punteggi_SQD_26", "xModuliGara_SQD_26", "Iscrizioni_SQD_26", "Penalita_SQD_26"}},
        {"ACR", {"Atleta_ACR_26", "Punteggi_ACR_26", "xModuliGara_ACR_26", "Iscrizioni_ACR_26", "Iniziali_ACR_26",
                 "Parziali_ACR_26"}},
        {"SQA", {"Atleta_SQA_26", "Punteggi_SQA_26", "xModuliGara_SQA_26", "Iscrizioni_SQA_26", "Penalita_SQA_26",
                 "Iniziali_SQA_26", "Parziali_SQA_26"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.programma);
        // Tables that appear only after the save are the copies, and they must match the returned
        // list in content and order.
        const QStringList prima = g.tabelle("");
        EXPECT_EQ(SalvaGara(dati(2026, c.programma, "1"), oggi).copie, c.copie);
        QStringList nuove = g.tabelle("");
        for (const QString& t : prima)
            nuove.removeOne(t);
        EXPECT_EQ(nuove, c.copie);
        // A second competition of the same programme and season makes none.
        EXPECT_TRUE(SalvaGara(dati(2026, c.programma, "2"), oggi).copie.isEmpty());
    }
    // Another season gets its own set.
    EXPECT_EQ(SalvaGara(dati(2025, "GAF", "1"), oggi).copie.size(), 4);
    // The copy keeps the template's columns, key and case-blind texts (read by the sqlite3 shell).
    ChiudiDatabase();
    // The shared connection was closed just before, so the shell reads the file as written.
    QProcess p;
    p.start("sqlite3", {g.amb.dati() + "/FexBase.mdb", ".schema Atleta_GAF_26"});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString schema = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_THAT(schema.toStdString(), testing::HasSubstr("AtlCodice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY"));
    EXPECT_THAT(schema.toStdString(), testing::HasSubstr("AtlData INTEGER"));
    p.start("sqlite3", {g.amb.dati() + "/FexBase.mdb", ".schema Iscrizioni_SQA_26"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_THAT(p.readAllStandardOutput().toStdString(), testing::HasSubstr("GarTessera TEXT COLLATE NOCASE"));
}

TEST(SalvaGara, RefusedSaveChangesNoTable)
{
    ProvaGare g;
    // The insert into BaseGara is refused, so the copies and the stored code must be absent as
    // well.
    g.db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON BaseGara BEGIN SELECT RAISE(ABORT, 'rifiutata'); END");
    const QStringList prima = g.tabelle("");
    const EsitoGara e = SalvaGara(dati(2026, "GAF", "1"), oggi);
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(g.tabelle(""), prima);
    EXPECT_EQ(g.conta("SELECT count(*) FROM BaseGara"), 0);
    EXPECT_EQ(g.conta("SELECT count(*) FROM xCodiceGara"), 0);
    ASSERT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
    // The error box starts with ERRORE and carries the SQLite text.
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::StartsWith("ERRORE\n"));
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::HasSubstr("rifiutata"));
}

TEST(SalvaGara, BadDatesAndUnknownProgrammesStoreNothing)
{
    ProvaGare g;
    // 31/02 is refused before storing, and the focus box 4 becomes the title number.
    EXPECT_FALSE(SalvaGara(dati(2026, "GAF", "1", caselle("31", "02", "2026")), oggi).riuscito);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "DATA DELLA GARA 1 ERRATA");
    EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, "ERRORE N. 4");
    // An unknown programme gives no second message here, and no row or copy is made.
    EXPECT_FALSE(SalvaGara(dati(2026, "XXX", "1"), oggi).riuscito);
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(g.conta("SELECT count(*) FROM BaseGara"), 0);
    EXPECT_TRUE(g.tabelle("Atleta_GAF").isEmpty());
}

TEST(ElencoGare, OneFilterAtATimeWithNamesJoined)
{
    ProvaGare g;
    g.gara(1, 2026, "GAF", 2, 46200, 46201, 1);
    g.gara(2, 2026, "GAF", 1, 46300, 46301, 2);
    g.gara(3, 2026, "SQD", 1, 46100, 46101, 2);
    g.gara(4, 2025, "GAF", 1, 45800, 45801, 1);
    // Codes as shown in the first cell, in query order.
    auto elenca = [](const FiltroGare& f) {
        ParametriSql p;
        Recordset rs(NomeConnessioneCondivisa());
        EXPECT_TRUE(rs.Open(QueryElencoGare(f, p), p));
        QStringList codici;
        for (; !rs.Eof(); rs.MoveNext())
            codici << CelleGara(rs, false)[0];
        return codici;
    };
    FiltroGare f;
    f.anno = 2026;
    // Ascending by default, in the order of first dates: 0003, 0001, 0002.
    EXPECT_EQ(elenca(f), (QStringList{"0003", "0001", "0002"}));
    f.crescente = false;
    EXPECT_EQ(elenca(f), (QStringList{"0002", "0001", "0003"}));
    f.colonnaOrdine = GarProgramma;
    // The search text filters the sort column, here the programme GAF.
    f.ricerca = "GAF";
    EXPECT_EQ(elenca(f), (QStringList{"0002", "0001"}));
    f.colonnaOrdine = GarSocieta;
    // Club 2, still in descending order.
    f.ricerca = "2";
    EXPECT_EQ(elenca(f), (QStringList{"0002", "0003"}));
    f.colonnaOrdine = GarCodice;
    f.crescente = true;
    f.ricerca = "%";
    EXPECT_TRUE(elenca(f).isEmpty());  // a typed "%" is literal
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    FiltroGare tutti;
    tutti.anno = 2026;
    tutti.colonnaOrdine = GarCodice;
    ASSERT_TRUE(rs.Open(QueryElencoGare(tutti, p), p));
    // The last row in code order is 0003.
    rs.MoveLast();
    // Programme and club come as descriptions, and the dates as day/month/two-digit year.
    EXPECT_EQ(CelleGara(rs, false), (QStringList{"0003", "2026", "Squadre", "1", "Virtus d'Aosta", "", "", "", "19/03/26",
                                                 "20/03/26"}));
    // With true, cells 5 to 7 show day, month and year padded, zero where the fields are unset.
    EXPECT_EQ(CelleGara(rs, true).mid(5, 3), (QStringList{"00", "00", "0000"}));
}

TEST(ScegliGara, ChoiceFillsTheRecordOrChangesNothing)
{
    ProvaGare g;
    g.gara(5, 2026, "GAF", 2, 46150, 46152, 2);
    g.gara(6, 2026, "SQD", 1, 46150, 46152, 99);   // club deleted
    g.gara(7, 2026, "NOP", 1, 46150, 46152, 1);    // programme missing
    // The record joins the programme and club descriptions and also sets the programme parameters.
    ASSERT_TRUE(ScegliGara(5));
    const RecordGaraAttiva& r = Proc().GaraAttiva;
    EXPECT_EQ(r.BasCodice, 5);
    EXPECT_EQ(r.BasAnno, 2026);
    EXPECT_EQ(r.ProDescrizione, "Artistica Femm");
    EXPECT_EQ(r.BasProgressivo, 2);
    EXPECT_EQ(r.ProNumGare, 3);
    EXPECT_EQ(r.SocDescrizione, "Virtus d'Aosta");
    EXPECT_EQ(r.BasData2, 46152);
    EXPECT_EQ(r.BasProgramma, "GAF");
    EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "GAF");
    ASSERT_TRUE(ScegliGara(6));
    // A missing club gives a single blank.
    EXPECT_EQ(Proc().GaraAttiva.SocDescrizione, " ");
    EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "SQD");
    // A missing programme means failure and a message, and the record and parameters of
    // competition 6 are kept.
    EXPECT_FALSE(ScegliGara(7));
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Programma inesistente");
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 6);
    EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "SQD");
}

TEST(SalvaGara, TheStructureUpdaterAddsTheCodeStore)
{
    // A data database of an older release, without the code store, gains it from the model.
    AmbienteProva amb(false);
    const QString dati = amb.percorso("vecchio.mdb");
    // The database is built from the schema, and xCodiceGara is then dropped so the updater has it
    // to add.
    creaDatabaseDaSchema(dati);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "vecchio");
        db.setDatabaseName(dati);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("DROP TABLE xCodiceGara");
        db.close();
    }
    QSqlDatabase::removeDatabase("vecchio");
    // Updates the file's structure from the model database.
    const EsitoStruttura esito = AggiornaStrutturaDatabase(BRELTA_MODEL_DB, dati, true);
    ASSERT_TRUE(esito.riuscito) << esito.errore.toStdString();
    QProcess p;
    p.start("sqlite3", {dati, ".schema xCodiceGara"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_THAT(p.readAllStandardOutput().toStdString(), testing::HasSubstr("XcgUltimo INTEGER NOT NULL"));
}
