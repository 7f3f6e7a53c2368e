/*
 * Exercises the athlete rules and storage against a season database: the form's box checks, the
 * allowed card characters, the card generator kept in the settings file, the filtered athlete
 * list, and saving, renaming and deleting athletes. ProvaAtleti builds competition 1 of GAF 2026
 * as the active one, makes the season copies and inserts three athletes. Two of those athletes are
 * carried by five other tables, so each change can be checked on every table it should reach.
 * Failure cases install an SQLite trigger that aborts updates on one table, then check that no
 * table changed. Counts are read through a separate connection, so only what reached the file is
 * seen.
 */
#include "competitions/Atleti.h"
#include "competitions/CambiIdentita.h"
#include "competitions/Tessere.h"
#include "foundations/Ini.h"
#include "ProvaGare.h"

#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Fixed day used as today by every rule call, so year expansion and limits don't follow the clock:
// with 2026, a birth year of 2025 or later is refused.
const QDate oggi(2026, 5, 10);

// Fills the form boxes by index: 1 is the card, 2 the name, and 4 to 6 the day, month and year of
// birth; box 3 and the rest stay empty.
CaselleAtleta caselle(const QString& tessera, const QString& nome, const QString& gg = {}, const QString& mm = {},
                      const QString& aa = {})
{
    CaselleAtleta c;
    c[1] = tessera, c[2] = nome, c[4] = gg, c[5] = mm, c[6] = aa;
    return c;
}

// The active competition 1 of GAF 2026 with its copies and two athletes registered and scored.
struct ProvaAtleti : ProvaGare {
    ProvaAtleti()
    {
        // Competition code 1, season 2026, programme GAF, progressive 1, then made the active
        // competition.
        gara(1, 2026, "GAF", 1);
        attiva(1, 2026, "GAF");
        // The season copies of the three templates the athlete code works on, named with programme
        // and two-digit year.
        for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
            db.creaTabellaProgrammaStagione(m, "GAF_26");
        atleta("A1", "ROSSI MARIA", 3, 4, 2010, "A1", 1);
        atleta("A2", "ROSSETTI ANNA", 0, 0, 0, "J1", 2);
        // The literal % in the name tests that the list filter doesn't treat it as a wildcard; B7
        // has no category, club 0 and no rows in other tables.
        atleta("B7", "BIANCHI% LUCIA", 1, 1, 2012, "", 0);
        // Only A1 and A2 get a row in each of the five tables a save or card change must reach, so
        // A2's rows show a change stayed on its own athlete.
        for (const char* t : {"A1", "A2"}) {
            db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (1, ?, '')", {t});
            db.esegui("INSERT INTO Punteggi_GAF_26 (WpnGara, WpnNominativo, WpnData, WpnTessera) VALUES (1, 'x', 1, ?)", {t});
            db.esegui("INSERT INTO wPunteggi (WpnGara, WpnNominativo, WpnData, WpnTessera) VALUES (1, 'x', 1, ?)", {t});
            db.esegui("INSERT INTO wIscritti (IscGara, IscTessera, IscNome) VALUES (1, ?, 'x')", {t});
            db.esegui("INSERT INTO uAbbPodi (Gara, Atleta) VALUES (1, ?)", {t});
        }
    }
    // Inserts into the GAF_26 copy; with a zero year the date serial is 0, otherwise it is what
    // LeggiData gives for gg/mm/aa.
    void atleta(const QString& t, const QString& n, int gg, int mm, int aa, const QString& cat, int soc) const
    {
        const qint32 data = aa ? qint32(*LeggiData(QString("%1/%2/%3").arg(gg).arg(mm).arg(aa))) : 0;
        db.esegui("INSERT INTO Atleta_GAF_26 VALUES (?, ?, '', ?, ?, ?, ?, ?, ?)", {t, n, gg, mm, aa, cat, soc, data});
    }
    // The card values of the six tables for the athlete's rows, read through a separate connection.
    QStringList tessere(const QString& tessera) const
    {
        // A second connection to the same file sees only committed data, so pending writes of the
        // shared connection can't make the counts pass.
        QSqlDatabase altra = QSqlDatabase::addDatabase("QSQLITE", "separata");
        altra.setDatabaseName(amb.dati() + "/FexBase.mdb");
        altra.open();
        QStringList conti;
        {
            for (const char* s : {"SELECT count(*) FROM Atleta_GAF_26 WHERE AtlCodice = ?",
                                  "SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTessera = ?",
                                  "SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnTessera = ?",
                                  "SELECT count(*) FROM uAbbPodi WHERE Atleta = ?",
                                  "SELECT count(*) FROM wIscritti WHERE IscTessera = ?",
                                  "SELECT count(*) FROM wPunteggi WHERE WpnTessera = ?"}) {
                QSqlQuery q(altra);
                q.prepare(s);
                q.addBindValue(tessera);
                q.exec();
                q.next();
                conti << q.value(0).toString();
            }
        }
        altra.close();
        // The handle must be dropped before removeDatabase, otherwise Qt reports the connection as
        // still in use.
        altra = QSqlDatabase();
        QSqlDatabase::removeDatabase("separata");
        return conti;
    }
};

// Codes from column 0 of the list query for the filter, in the order the query returns them.
QStringList elenca(const FiltroAtleti& f)
{
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    EXPECT_TRUE(rs.Open(QueryElencoAtleti("Atleta_GAF_26", f, p), p));
    QStringList codici;
    for (; !rs.Eof(); rs.MoveNext())
        codici << rs.Campo(0).toString();
    return codici;
}

} // namespace

TEST(RegoleAtleti, BoxChecksWithTitleFocusAndYearExpansion)
{
    // Each case gives the box checked, the form mode, the box contents, the expected message, the
    // box to focus, and the year box after the check.
    struct Caso {
        int casella;
        int modo;
        CaselleAtleta c;
        const char* messaggio;
        int focus;
        const char* anno;
    };
    const Caso casi[] = {
        {1, AtletiElenco, caselle("", "ROSSI"), "Indicare il CODICE dell'ATLETA", 1, ""},
        {1, AtletiElenco, caselle("A1", "ROSSI"), "", 0, ""},
        {2, AtletiInserimento, caselle("A1", " "), "Indicare il COGNOME dell'ATLETA", 2, ""},
        {4, AtletiInserimento, caselle("A1", "R", "32"), "GIORNO DI NASCITA ERRATO", 4, ""},
        {4, AtletiInserimento, caselle("A1", "R", "31"), "", 0, ""},
        {5, AtletiInserimento, caselle("A1", "R", "1", "13"), "MESE DI NASCITA  ERRATO", 4, ""},
        {6, AtletiInserimento, caselle("A1", "R", "31", "2", "2010"), "DATA DI NASCITA  ERRATA", 4, "2010"},
        {6, AtletiInserimento, caselle("A1", "R", "1", "2", ""), "DATA DI NASCITA  ERRATA", 4, ""},
        // Two digits up to the current year's become this century, others the last.
        {6, AtletiInserimento, caselle("A1", "R", "1", "2", "24"), "", 0, "2024"},
        {6, AtletiInserimento, caselle("A1", "R", "1", "2", "25"), "DATA DI NASCITA  ERRATA", 4, "2025"},
        {6, AtletiVariazione, caselle("A1", "R", "1", "2", "26"), "DATA DI NASCITA  ERRATA", 4, "2026"},
        {6, AtletiInserimento, caselle("A1", "R", "1", "2", "27"), "", 0, "1927"},
        {6, AtletiInserimento, caselle("A1", "R", "1", "2", "2025"), "DATA DI NASCITA  ERRATA", 4, "2025"},
        // List mode expands nothing; an empty birth date stays empty.
        {6, AtletiElenco, caselle("", "", "1", "2", "05"), "", 0, "05"},
        {6, AtletiInserimento, caselle("A1", "R"), "", 0, ""},
    };
    for (const Caso& k : casi) {
        CaselleAtleta c = k.c;
        SCOPED_TRACE((QString::number(k.casella) + " " + c[4] + "/" + c[5] + "/" + c[6]).toStdString());
        // The check works on a copy because it may rewrite the year box.
        const ErroreCampo e = ControllaCampoAtleta(k.casella, c, k.modo, oggi);
        EXPECT_EQ(e.messaggio, k.messaggio);
        EXPECT_EQ(e.casella, k.focus);
        EXPECT_EQ(c[6], QString(k.anno));
    }
}

TEST(RegoleAtleti, CardCharacters)
{
    // Only digits and upper-case letters may be typed; lower case is refused, yet the generator's
    // lower-case prefix passes the whole-card check below.
    for (const QChar c : QString("09AZ"))
        EXPECT_TRUE(CarattereTesseraAmmesso(c)) << c.toLatin1();
    for (const QChar c : QString(" -|=[]();,+?!£$%&^<>#az"))
        EXPECT_FALSE(CarattereTesseraAmmesso(c)) << int(c.unicode());
    EXPECT_TRUE(CarattereTesseraAmmesso(QChar(8)));
    EXPECT_TRUE(CarattereTesseraAmmesso(QChar(13)));
    EXPECT_FALSE(CarattereTesseraAmmesso(QChar(22)));  // paste
    // Whole cards allow up to seven letters and digits; eight characters, blanks and punctuation
    // are refused.
    EXPECT_TRUE(TesseraBenFormata("zz0041"));
    EXPECT_TRUE(TesseraBenFormata("AB12345"));
    for (const char* t : {"", "AB123456", "A 1", "A-1", "A'1"})
        EXPECT_FALSE(TesseraBenFormata(t)) << t;
}

TEST(RegoleAtleti, CardGeneratorPrefixPaddingAndSkips)
{
    ProvaAtleti g;
    const QString ini = Proc().FileIni;
    // With no prefix set, the generator writes zz to the settings file and starts at 1, padded to
    // four digits.
    EXPECT_EQ(NuovaTessera(), "zz0001");
    EXPECT_EQ(LeggiIni(ini, "ATLETI", "TESSERAFIX"), "zz");
    EXPECT_EQ(NuovaTessera(), "zz0002");
    ScriviIni(ini, "ATLETI", "TESSERAPRG", "9999");
    // 9999 + 1 = 10000 no longer fits four digits and is written in full.
    EXPECT_EQ(NuovaTessera(), "zz10000");
    // A counter that isn't a number restarts at 1, now with the prefix T.
    ScriviIni(ini, "ATLETI", "TESSERAPRG", "abc");
    ScriviIni(ini, "ATLETI", "TESSERAFIX", "T");
    EXPECT_EQ(NuovaTessera(), "T0001");
    // 64-bit counting: the old 16-bit limit is no limit.
    ScriviIni(ini, "ATLETI", "TESSERAPRG", "32767");
    EXPECT_EQ(NuovaTessera(), "T32768");
    // Cards already stored are skipped, and the counter stays past them.
    g.atleta("T0005", "X", 0, 0, 0, "", 0);
    g.atleta("T0006", "Y", 0, 0, 0, "", 0);
    // Counter 4 would give T0005; T0005 and T0006 are taken, so T0007 comes out and 7 is saved.
    ScriviIni(ini, "ATLETI", "TESSERAPRG", "4");
    EXPECT_EQ(NuovaTessera("Atleta_GAF_26"), "T0007");
    EXPECT_EQ(LeggiIni(ini, "ATLETI", "TESSERAPRG"), "7");
    // A failed lookup is reported and gives no card.
    EXPECT_EQ(NuovaTessera("Atleta_NOPE_26"), "");
    EXPECT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST(ElencoAtleti, FiltersTogetherWithLiteralPercentAndNamesJoined)
{
    ProvaAtleti g;
    FiltroAtleti f;
    // With no filter, the order follows the names: BIANCHI, ROSSETTI, ROSSI.
    EXPECT_EQ(elenca(f), (QStringList{"B7", "A2", "A1"}));
    // The name search ignores case.
    f.nome = "ros";
    EXPECT_EQ(elenca(f), (QStringList{"A2", "A1"}));
    // * stands for any text and the trailing space is kept, so ROSSETTI ANNA, with no "SSI " in
    // it, drops out.
    f.nome = "R*SSI ";
    EXPECT_EQ(elenca(f), (QStringList{"A1"}));
    f.nome = "R*SS";
    // Name and category filters apply together.
    f.categoria = "J1";
    EXPECT_EQ(elenca(f), (QStringList{"A2"}));
    f = {};
    f.nome = "BIANCHI%";
    EXPECT_EQ(elenca(f), (QStringList{"B7"}));
    // _ is literal too, so nothing matches.
    f.nome = "BIANCH_";
    EXPECT_TRUE(elenca(f).isEmpty());
    f = {};
    // Club 0 selects the athletes without a club.
    f.societa = 0;
    EXPECT_EQ(elenca(f), (QStringList{"B7"}));
    f = {};
    f.anno = "2010";
    // Year and day combine; A1 was born on 3/4/2010.
    f.giorno = "3";
    EXPECT_EQ(elenca(f), (QStringList{"A1"}));
    f = {};
    // Column 0 in descending order sorts by code.
    f.colonnaOrdine = 0;
    f.crescente = false;
    EXPECT_EQ(elenca(f), (QStringList{"B7", "A2", "A1"}));
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    FiltroAtleti primo;
    primo.colonnaOrdine = 0;
    ASSERT_TRUE(rs.Open(QueryElencoAtleti("Atleta_GAF_26", primo, p), p));
    // Cells join the category and club names, pad day and month to two digits and show the date as
    // year/month/day; column 3, empty in the row, shows a blank.
    EXPECT_EQ(CelleAtleta(rs),
              (QStringList{"A1", "ROSSI MARIA", " ", "03", "04", "2010", "Allieve 1", "Ginnastica Roma", "2010/04/03"}));
    rs.MoveNext();
    // With no birth date: zero day and month, year 0 and an empty date cell.
    EXPECT_EQ(CelleAtleta(rs), (QStringList{"A2", "ROSSETTI ANNA", " ", "00", "00", "0", "Junior 1", "Virtus d'Aosta", ""}));
    EXPECT_EQ(TotaleAtleti("Atleta_GAF_26"), 3);
    // A missing table gives -1 rather than a count.
    EXPECT_EQ(TotaleAtleti("Atleta_NOPE_26"), -1);
}

TEST(SalvaAtleta, AddsChangesAndKeepsAnEmptyBirthDateEmpty)
{
    ProvaAtleti g;
    DatiAtleta d;
    // Quotes and % must survive binding and come back verbatim, both from the store and through
    // the name filter.
    d.caselle = caselle("N1", "O'BRIEN \"KATE\" 100%");
    d.categoria = "A1";
    d.societa = 2;
    ASSERT_TRUE(SalvaAtleta("GAF_26", d, AtletiInserimento, oggi));
    // An empty birth date is stored as year 0 and date serial 0.
    EXPECT_EQ(g.db.valore("SELECT AtlDescrizione || '|' || AtlNatoAA || '|' || AtlData || '|' || AtlCategoria || '|' ||"
                          " AtlSocieta FROM Atleta_GAF_26 WHERE AtlCodice = 'N1'")
                  .toString(),
              "O'BRIEN \"KATE\" 100%|0|0|A1|2");
    FiltroAtleti f;
    f.nome = "O'BRIEN \"KATE\" 100%";
    EXPECT_EQ(elenca(f), QStringList{"N1"});
    // A two-digit year is expanded at the store too.
    d.caselle = caselle("N1", "O'BRIEN", "5", "6", "12");
    ASSERT_TRUE(SalvaAtleta("GAF_26", d, AtletiVariazione, oggi));
    // 12 is not above 26, so it becomes 2012, and the stored serial matches 5/6/2012.
    EXPECT_EQ(g.conta("SELECT AtlNatoAA FROM Atleta_GAF_26 WHERE AtlCodice = 'N1'"), 2012);
    EXPECT_EQ(g.conta("SELECT AtlData FROM Atleta_GAF_26 WHERE AtlCodice = 'N1'"), qint32(*LeggiData("5/6/2012")));
    // A partial date is refused and nothing is written.
    d.caselle = caselle("N1", "ALTRO", "5", "", "");
    EXPECT_FALSE(SalvaAtleta("GAF_26", d, AtletiVariazione, oggi));
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "DATA DI NASCITA  ERRATA");
    // The row still has the earlier name, so ALTRO was not written.
    EXPECT_EQ(g.db.valore("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = 'N1'").toString(), "O'BRIEN");
}

TEST(SalvaAtleta, InsertOfAStoredCardIsRefused)
{
    ProvaAtleti g;
    DatiAtleta d;
    d.caselle = caselle("A1", "ALTRA");
    EXPECT_FALSE(SalvaAtleta("GAF_26", d, AtletiInserimento, oggi));
    // The refusal names the athlete who already holds the card, and that athlete's row keeps its
    // name.
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "TESSERA già abbinata all'Atleta\nROSSI MARIA\nIl suo utilizzo non è possibile");
    EXPECT_EQ(g.db.valore("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = 'A1'").toString(), "ROSSI MARIA");
}

TEST(SalvaAtleta, NameAndDateChangesReachTheirTablesWithTheRow)
{
    ProvaAtleti g;
    // Cleared first, so the check at the end proves the save raised both flags.
    Proc().ClassificheDaRigenerare = {false, false};
    DatiAtleta d;
    d.caselle = caselle("A1", "VERDI 'LA' \"ROSA\"", "7", "8", "2011");
    ASSERT_TRUE(SalvaAtleta("GAF_26", d, AtletiVariazione, oggi));
    const qint32 nuova = qint32(*LeggiData("7/8/2011"));
    // The new name and date serial reach the scores and both work tables, and the work entries get
    // day, month and year separately.
    EXPECT_EQ(g.db.valore("SELECT WpnNominativo FROM Punteggi_GAF_26 WHERE WpnTessera = 'A1'").toString(),
              "VERDI 'LA' \"ROSA\"");
    EXPECT_EQ(g.db.valore("SELECT IscNome FROM wIscritti WHERE IscTessera = 'A1'").toString(), "VERDI 'LA' \"ROSA\"");
    EXPECT_EQ(g.db.valore("SELECT WpnNominativo FROM wPunteggi WHERE WpnTessera = 'A1'").toString(), "VERDI 'LA' \"ROSA\"");
    EXPECT_EQ(g.conta("SELECT WpnData FROM Punteggi_GAF_26 WHERE WpnTessera = 'A1'"), nuova);
    EXPECT_EQ(g.conta("SELECT WpnData FROM wPunteggi WHERE WpnTessera = 'A1'"), nuova);
    EXPECT_EQ(g.db.valore("SELECT IscNatoGG || '/' || IscNatoMM || '/' || IscNatoAA FROM wIscritti WHERE IscTessera = 'A1'")
                  .toString(),
              "7/8/2011");
    // A2's rows keep their placeholder values.
    EXPECT_EQ(g.db.valore("SELECT WpnNominativo FROM wPunteggi WHERE WpnTessera = 'A2'").toString(), "x");
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
}

TEST(SalvaAtleta, AFailingTableLeavesEveryTableAsItWas)
{
    // Each table of the change in turn refuses the update: nothing changes anywhere.
    for (const char* tabella : {"Punteggi_GAF_26", "wIscritti", "wPunteggi", "Atleta_GAF_26"}) {
        SCOPED_TRACE(tabella);
        ProvaAtleti g;
        // An aborting trigger on one table makes the change fail partway.
        g.db.esegui(QString("CREATE TRIGGER rifiuta BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'bloccata'); END")
                        .arg(tabella));
        DatiAtleta d;
        d.caselle = caselle("A1", "NUOVO NOME", "7", "8", "2011");
        EXPECT_FALSE(SalvaAtleta("GAF_26", d, AtletiVariazione, oggi));
        // Both scored rows keep the placeholder name and date 1, and no birth day was written to
        // the entries.
        EXPECT_EQ(g.conta("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnNominativo = 'x' AND WpnData = 1"), 2);
        EXPECT_EQ(g.conta("SELECT count(*) FROM wPunteggi WHERE WpnNominativo = 'x' AND WpnData = 1"), 2);
        EXPECT_EQ(g.conta("SELECT count(*) FROM wIscritti WHERE IscNome = 'x' AND IscNatoGG IS NULL"), 2);
        EXPECT_EQ(g.db.valore("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = 'A1'").toString(), "ROSSI MARIA");
        ASSERT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
        // The error shown carries the SQLite message.
        EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::HasSubstr("bloccata"));
    }
}

TEST(CambiaTessera, RenamesTheSixTablesOrNone)
{
    ProvaAtleti g;
    Proc().ClassificheDaRigenerare = {false, false};
    // A1 becomes N9 in all six tables, A2 keeps its rows, and both regeneration flags are raised.
    ASSERT_TRUE(CambiaTessera("GAF_26", "A1", "N9"));
    EXPECT_EQ(g.tessere("N9"), (QStringList{"1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(g.tessere("A1"), (QStringList{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(g.tessere("A2"), (QStringList{"1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    // A card already held, the athlete's own included, is refused.
    for (const char* presa : {"A2", "N9"}) {
        EXPECT_FALSE(CambiaTessera("GAF_26", "N9", presa));
        EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::StartsWith("TESSERA già abbinata all'Atleta\n"));
    }
    // Empty or ill-formed cards get the character message.
    for (const char* cattiva : {"", "  ", "A-1", "ABCDEFGH"}) {
        // Eight characters is one over the card limit.
        EXPECT_FALSE(CambiaTessera("GAF_26", "N9", cattiva));
        EXPECT_EQ(g.amb.dialoghi.ultimo().testo, MessaggioCarattereTessera());
    }
    // None of the refused changes touched N9's rows.
    EXPECT_EQ(g.tessere("N9"), (QStringList{"1", "1", "1", "1", "1", "1"}));
}

TEST(CambiaTessera, AFailureOnAnyTableChangesNone)
{
    const char* tabelle[] = {"Atleta_GAF_26", "Iscrizioni_GAF_26", "Punteggi_GAF_26", "uAbbPodi", "wIscritti", "wPunteggi"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(tabelle[i]);
        ProvaAtleti g;
        g.db.esegui(QString("CREATE TRIGGER rifiuta BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'bloccata'); END")
                        .arg(tabelle[i]));
        EXPECT_FALSE(CambiaTessera("GAF_26", "A1", "N9"));
        // Every table still holds A1, including those updated before the failing one.
        EXPECT_EQ(g.tessere("A1"), (QStringList{"1", "1", "1", "1", "1", "1"}));
        // The log names the tables done before the failing one, then the failing one.
        QString log;
        for (int j = 0; j < i; ++j)
            log += QString(tabelle[j]) + " - OK\n";
        EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(),
                    testing::StartsWith((log + tabelle[i] + "\n").toStdString()));
    }
    // A missing copy stops the change the same way.
    ProvaAtleti g;
    // Dropping the third copy makes the change fail there; only the first two counts are compared,
    // since the third table no longer exists.
    g.db.esegui("DROP TABLE Punteggi_GAF_26");
    EXPECT_FALSE(CambiaTessera("GAF_26", "A1", "N9"));
    EXPECT_EQ(g.tessere("A1").mid(0, 2), (QStringList{"1", "1"}));
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(),
                testing::StartsWith("Atleta_GAF_26 - OK\nIscrizioni_GAF_26 - OK\nPunteggi_GAF_26\n"));
}

TEST(EliminaAtleta, RemovesOnlyTheRow)
{
    ProvaAtleti g;
    EXPECT_TRUE(EliminaAtleta("Atleta_GAF_26", "A1"));
    // Only the athlete row goes; entries, scores and links keep the card.
    EXPECT_EQ(g.tessere("A1"), (QStringList{"0", "1", "1", "1", "1", "1"}));
    // A second delete finds no row and reports failure.
    EXPECT_FALSE(EliminaAtleta("Atleta_GAF_26", "A1"));
}
