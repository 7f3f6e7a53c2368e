// The save of one score as one transaction: row, other specialties, log row, running-total
// row, block copy; read back through a separate connection. And the backup file.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "foundations/Valori.h"
#include "scoring/BackupPunteggi.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Positional parameters are bound card first, then specialty code; the query yields the stored
// score and the absence mark, which is " " for an open row, "0" for a confirmed zero and "X" for
// an absence.
const QString kRiga = QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = ?");
// %1 is the table name, so the work table and the stored table are read with the same columns in
// the same order; ordering by card, then specialty, lets the two row lists be compared element by
// element.
const QString kCompetizione = QStringLiteral(
    "SELECT WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData, WpnTessera,"
    " WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");

// Builds the request in the aggregate's field order. The mark m is in thousandths of a point (9350
// reads back as 9.35); m and tutta default to 0 and false, so absences and reopenings of one
// specialty need neither.
RichiestaPunteggio richiesta(const QString& tessera, const QString& spe, TipoSalvataggio tipo, qint64 m = 0,
                             bool tutta = false)
{
    return RichiestaPunteggio{tessera, spe, tipo, m, tutta};
}

// value(0) gives an empty list when no row matches, so a missing row fails the comparison instead
// of indexing past the end.
QVariantList riga(const GaraProva& g, const QString& tessera, const QString& spe)
{
    return g.lettura().righe(kRiga, {tessera, spe}).value(0);
}

// Punteggi_ holds exactly the competition's rows of wPunteggi.
void copiaUguale(const GaraProva& g)
{
    auto l = g.lettura();
    const auto lavoro = l.righe(kCompetizione.arg(QStringLiteral("wPunteggi")));
    // Two empty lists would also compare equal, so an empty work table must fail here first.
    EXPECT_FALSE(lavoro.isEmpty());
    EXPECT_EQ(l.righe(kCompetizione.arg(QStringLiteral("Punteggi_GAF_26"))), lavoro);
}

// Each test gets its own competition and a freshly built work table, so every expectation depends
// only on that test's saves.
class Salvataggio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saves are refused until the work table is built: without this step SalvaPunteggio shows
        // TestoTabellaNonPronta, as RifiutatoSenzaTabellaDellaGaraAttiva shows.
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        // Both regeneration flags start lowered, so a later {true, true} can only come from a save
        // in this test.
        Proc().ClassificheDaRigenerare = {false, false};
    }
    GaraProva g;
};

} // namespace

TEST_F(Salvataggio, PunteggioScrittoRegistratoECopiato)
{
    // A fixed clock lets the log row's WpnTime be compared with the serial of that exact moment.
    g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(15, 45, 30)));
    const EsitoSalvataggio e = SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9350));
    ASSERT_TRUE(e.riuscito);
    EXPECT_EQ(e.nominativo, QStringLiteral("ROSSI ANNA"));
    EXPECT_EQ(e.categoria, QStringLiteral("A1"));
    EXPECT_EQ(riga(g, QStringLiteral("0001"), QStringLiteral("TRA")), (QVariantList{9.35, QStringLiteral(" ")}));
    copiaUguale(g);
    auto l = g.lettura();
    // The other competition's stored rows are untouched.
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnGara = 2")).toInt(), 2);
    EXPECT_EQ(l.valore(QStringLiteral("SELECT WpnPunteggio FROM Punteggi_GAF_26 WHERE WpnGara = 2 AND WpnSpeCod = 'COR'")).toDouble(), 8.75);
    // One log row, the row as written, at the time of the save.
    const auto storia = l.righe(QStringLiteral("SELECT WpnTessera, WpnSpeCod, WpnPunteggio, WpnTime FROM wPunteggiStory"));
    // Exactly one log row for one save.
    ASSERT_EQ(storia.size(), 1);
    EXPECT_EQ(storia[0][0].toString(), QStringLiteral("0001"));
    EXPECT_EQ(storia[0][2].toDouble(), 9.35);
    // The serial is a floating-point value, so it is compared with a tolerance.
    EXPECT_DOUBLE_EQ(storia[0][3].toDouble(), SerialeDaData(QDateTime(QDate(2026, 5, 10), QTime(15, 45, 30))));
    // A successful save raises both regeneration flags.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    // The running-total row: best first.
    SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9500));
    // After COR 9.5 and TRA 9.35, the slots hold COR 9.5 (closed), then TRA 9.35, then PAR 0
    // (still open), ordered by points.
    const auto tot = l.righe(QStringLiteral(
        "SELECT WptNominativo, WptCatCod, WptSpeCod1, WptPunti1, WptClose1, WptSpeCod2, WptPunti2, WptSpeCod3, WptClose3"
        " FROM wPuntiSing WHERE WptGara = 1 AND WptTessera = '0001'"));
    ASSERT_EQ(tot.size(), 1);
    EXPECT_EQ(tot[0], (QVariantList{QStringLiteral("ROSSI ANNA"), QStringLiteral("A1"), QStringLiteral("COR"), 9.5, 1,
                                    QStringLiteral("TRA"), 9.35, QStringLiteral("PAR"), 0}));
    // Saving the same value again still logs and copies.
    SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9500));
    // There are three log rows: TRA, COR and the repeated COR. An unchanged value is still logged.
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 3);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Salvataggio, ZeroConfermatoERiapertura)
{
    // A confirmed zero stores 0 with mark "0", which is distinct from an open 0 with " ".
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("VOL"), TipoSalvataggio::ZeroConfermato));
    EXPECT_EQ(riga(g, QStringLiteral("0002"), QStringLiteral("VOL")), (QVariantList{0.0, QStringLiteral("0")}));
    // The clear key stores 0 with " ": open again.
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("VOL"), TipoSalvataggio::Riaperto));
    // Reopening keeps the score at 0 and only puts the mark back to " ".
    EXPECT_EQ(riga(g, QStringLiteral("0002"), QStringLiteral("VOL")), (QVariantList{0.0, QStringLiteral(" ")}));
    copiaUguale(g);
}

TEST_F(Salvataggio, AssenzaEPresenza)
{
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 8000));
    // Absence for one specialty only.
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("PAR"), TipoSalvataggio::Assente));
    // An absence for one specialty marks only that row; COR keeps its 8.0.
    EXPECT_EQ(riga(g, QStringLiteral("0003"), QStringLiteral("PAR")), (QVariantList{0.0, QStringLiteral("X")}));
    EXPECT_EQ(riga(g, QStringLiteral("0003"), QStringLiteral("COR")), (QVariantList{8.0, QStringLiteral(" ")}));
    // A typed score makes an absent row normal again.
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("PAR"), TipoSalvataggio::Punteggio, 7000));
    EXPECT_EQ(riga(g, QStringLiteral("0003"), QStringLiteral("PAR")), (QVariantList{7.0, QStringLiteral(" ")}));

    auto l = g.lettura();
    // Taking the count first shows that the absence over the whole competition adds one log row,
    // not one per specialty.
    const int log = l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt();
    // Absence for the whole competition: every row of the athlete, scores included; one log row.
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("TRA"), TipoSalvataggio::Assente, 0, true));
    // All four specialty rows become 0 and "X", including COR, which held 8.0.
    for (const char* s : {"COR", "PAR", "TRA", "VOL"})
        EXPECT_EQ(riga(g, QStringLiteral("0003"), QString::fromUtf8(s)), (QVariantList{0.0, QStringLiteral("X")})) << s;
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), log + 1);
    // Other athletes untouched.
    EXPECT_EQ(riga(g, QStringLiteral("0001"), QStringLiteral("TRA")), (QVariantList{0.0, QStringLiteral(" ")}));
    copiaUguale(g);

    // A score entered meanwhile; presence for the whole competition reopens only the "X" rows.
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("VOL"), TipoSalvataggio::Punteggio, 9100));
    // Only the rows marked "X" reopen, so VOL keeps its 9.1 and its " " mark.
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("TRA"), TipoSalvataggio::Riaperto, 0, true));
    EXPECT_EQ(riga(g, QStringLiteral("0003"), QStringLiteral("VOL")), (QVariantList{9.1, QStringLiteral(" ")}));
    for (const char* s : {"COR", "PAR", "TRA"})
        EXPECT_EQ(riga(g, QStringLiteral("0003"), QString::fromUtf8(s)), (QVariantList{0.0, QStringLiteral(" ")})) << s;
    copiaUguale(g);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Salvataggio, TesseraConVirgolettePerSeSola)
{
    // This card holds a single quote and a double quote; saving it over the whole competition
    // checks that it is matched as a bound value.
    const QString strana = QStringLiteral("A'\"4");
    ASSERT_TRUE(SalvaPunteggio(richiesta(strana, QStringLiteral("COR"), TipoSalvataggio::Assente, 0, true)).riuscito);
    auto l = g.lettura();
    // The total count of "X" rows equals this card's count of four, so no other athlete's rows
    // were marked.
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnAssente = 'X'")).toInt(), 4);
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnAssente = 'X' AND WpnTessera = ?"), {strana}).toInt(), 4);
    EXPECT_EQ(l.valore(QStringLiteral("SELECT WptNominativo FROM wPuntiSing WHERE WptTessera = ?"), {strana}).toString(),
              QStringLiteral("O'NEIL \"DORA\""));
}

// A trigger makes the block copy into Punteggi_GAF_26 fail after the row, the log and the totals
// have been written. Every table is read before the failing save so that it can be compared
// afterwards.
TEST_F(Salvataggio, CopiaFallitaNonLasciaNulla)
{
    SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9000));
    auto l = g.lettura();
    // Ordering by rowid gives every snapshot the same row order.
    const QString tutto = QStringLiteral("SELECT * FROM %1 ORDER BY rowid");
    const auto lavoro = l.righe(tutto.arg(QStringLiteral("wPunteggi")));
    const auto storia = l.righe(tutto.arg(QStringLiteral("wPunteggiStory")));
    const auto stagione = l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26")));
    const auto totali = l.righe(tutto.arg(QStringLiteral("wPuntiSing")));
    g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Punteggi_GAF_26"
                                " BEGIN SELECT RAISE(ABORT, 'copia rifiutata'); END"));
    // The flags are lowered again so that it can be checked that a failed save never raises them.
    Proc().ClassificheDaRigenerare = {false, false};
    // Both a single score and an absence over the whole competition go through the copy, and both
    // must fail as a whole.
    for (const RichiestaPunteggio& r : {richiesta(QStringLiteral("0001"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 8500),
                                        richiesta(QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Assente, 0, true)}) {
        g.amb.dialoghi.messaggi.clear();
        EXPECT_FALSE(SalvaPunteggio(r).riuscito);
        // Only one box per failed save, even though the error passes through several steps.
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);   // shown once
        EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(QStringLiteral("copia rifiutata")));
    }
    // The row, the log and the totals written before the failing copy are gone, so the save ran in
    // one transaction that was rolled back.
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPunteggi"))), lavoro);
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPunteggiStory"))), storia);
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26"))), stagione);
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPuntiSing"))), totali);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    // The copy alone fails the same way.
    g.amb.dialoghi.messaggi.clear();
    // CopiaPunteggi called on its own hits the same trigger, shows one box and leaves the stored
    // rows as they were.
    EXPECT_FALSE(CopiaPunteggi());
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26"))), stagione);
}

TEST_F(Salvataggio, RifiutatoSenzaTabellaDellaGaraAttiva)
{
    // After AzzeraTabellaPunteggi the save and the copy are both refused.
    AzzeraTabellaPunteggi();
    EXPECT_FALSE(SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9000)).riuscito);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, TestoTabellaNonPronta());
    EXPECT_FALSE(CopiaPunteggi());
    // Stored scores of the competition are never replaced by the stale table.
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnGara = 1")).toInt(), 0);
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 0);

    // No row for the card: not saved, said so.
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    g.amb.dialoghi.messaggi.clear();
    // Card 0009 has no row in the work table, so the save is refused with one box and no log row.
    EXPECT_FALSE(SalvaPunteggio(richiesta(QStringLiteral("0009"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9000)).riuscito);
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 0);
}

TEST_F(Salvataggio, TuttiInseritiSulleRighe)
{
    // The recordset on the shared connection covers the four specialty rows of 0002.
    Recordset rs(NomeConnessioneCondivisa());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM wPunteggi WHERE WpnTessera = '0002' ORDER BY WpnSpeCod")));
    // Before any save, 0002's rows are open, so not all of them count as entered.
    EXPECT_FALSE(TuttiInseriti(rs));
    // The rows end up as COR and VOL "X", PAR "0" and TRA 9.0 " ": absences, confirmed zeros and
    // typed scores all count as entered.
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("COR"), TipoSalvataggio::Assente, 0, true));
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("PAR"), TipoSalvataggio::ZeroConfermato));
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9000));
    // Requery rereads the rows that the saves changed.
    ASSERT_TRUE(rs.Requery());
    EXPECT_TRUE(TuttiInseriti(rs));
    // An empty set counts as all entered.
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT * FROM wPunteggi WHERE 0")));
    EXPECT_TRUE(TuttiInseriti(rs));
}

TEST_F(Salvataggio, RigheTotaliPerCategoria)
{
    // 0002 gets TRA 9.0, while 0001 and 0003 get VOL 8.25.
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9000));
    SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("VOL"), TipoSalvataggio::Punteggio, 8250));
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("VOL"), TipoSalvataggio::Punteggio, 8250));
    ErroriPasso e;
    // Only category A1 is read with four slots. 0003 is a JUNIOR, so two rows come back: BIANCHI
    // BEA (9.0) ahead of 0001 (8.25), whose VOL slot is the closed first slot.
    const auto righe = LeggiRigheTotali(1, QStringLiteral("A1"), 4, e);
    ASSERT_TRUE(e.vuoto());
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].nominativo, QStringLiteral("BIANCHI BEA"));
    EXPECT_EQ(righe[1].tessera, QStringLiteral("0001"));
    ASSERT_EQ(righe[1].slot.size(), 4);
    EXPECT_EQ(righe[1].slot[0].millesimi, 8250);
    EXPECT_TRUE(righe[1].slot[0].chiuso);
    EXPECT_FALSE(righe[1].slot[1].chiuso);
}

TEST_F(Salvataggio, FileDiBackupByteAByte)
{
    // A score, an absence and a confirmed zero on COR cover the three kinds of mark.
    SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9500));
    SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("COR"), TipoSalvataggio::Assente));
    SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("COR"), TipoSalvataggio::ZeroConfermato));
    // Deleting the other specialties leaves one line per athlete, and the club name with a
    // semicolon forces a quoted field.
    g.db->esegui(QStringLiteral("DELETE FROM wPunteggi WHERE WpnSpeCod <> 'COR'"));
    g.db->esegui(QStringLiteral("UPDATE wPunteggi SET WpnSocieta = 'VIRTUS; ROMA' WHERE WpnTessera = '0002'"));
    // The fixed clock fixes the file name as Punti_20260403_101530.csv in the temporary folder.
    g.amb.fissaAdesso(QDateTime(QDate(2026, 4, 3), QTime(10, 15, 30)));
    QString percorso;
    ASSERT_EQ(CreaCsv(&percorso), EsitoBackup::Scritto);
    EXPECT_EQ(percorso, Proc().CartellaTemp + QStringLiteral("/Punti_20260403_101530.csv"));
    // The file has a header, lines ending in a semicolon and CRLF, a decimal comma (9,5), fields
    // with ";" or a double quote enclosed in quotes with inner quotes doubled, and rows here in
    // category, then name, order.
    const QByteArray atteso =
        "WpnGara;WpnCategoria;WpnSpecialita;WpnNominativo;WpnPunteggio;WpnAssente;WpnData;WpnTessera;WpnSocieta;"
        "WpnCatCod;WpnSpeCod;WpnTeam;\r\n"
        "1;ALLIEVE;Corpo libero;BIANCHI BEA;0;X;40100;0002;\"VIRTUS; ROMA\";A1;COR; ;\r\n"
        "1;ALLIEVE;Corpo libero;ROSSI ANNA;9,5; ;40000;0001;PRO PATRIA;A1;COR; ;\r\n"
        "1;JUNIOR;Corpo libero;\"O'NEIL \"\"DORA\"\"\";0; ;39100;\"A'\"\"4\";VIRTUS;J1;COR; ;\r\n"
        "1;JUNIOR;Corpo libero;VERDI CARLA;0;0;39000;0003;PRO PATRIA;J1;COR; ;\r\n";
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray letto = f.readAll();
    EXPECT_EQ(letto.toStdString(), atteso.toStdString());

    // A folder that cannot take the file: shown, still pending.
    Proc().CartellaTemp = g.amb.percorso(QStringLiteral("manca/dentro"));
    g.amb.dialoghi.messaggi.clear();
    g.amb.dialoghi.rispondi({Risposta::Annulla});
    EXPECT_EQ(CreaCsv(), EsitoBackup::Fallito);
    EXPECT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
    // An empty work table writes nothing.
    g.db->esegui(QStringLiteral("DELETE FROM wPunteggi"));
    // With no rows the result is Vuoto, not Fallito.
    EXPECT_EQ(CreaCsv(), EsitoBackup::Vuoto);
}

TEST_F(Salvataggio, PianoTotaliEPassiAggiuntivi)
{
    auto l = g.lettura();
    // This counts the running-total rows of one card.
    const QString totali = QStringLiteral("SELECT count(*) FROM wPuntiSing WHERE WptTessera = ?");
    // No totals step: the row, log and copy, no running-total row.
    ASSERT_TRUE(SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("COR"), TipoSalvataggio::Punteggio, 9000),
                               PianoSalvataggio::senzaTotali())
                    .riuscito);
    // With the plan that has no totals step, the row, the log and the copy are written, but no
    // running total.
    EXPECT_EQ(l.valore(totali, {QStringLiteral("0001")}).toInt(), 0);
    copiaUguale(g);
    // A caller's totals step of the same shape, then the extra steps in order, in the transaction.
    QStringList visti;
    // The caller's totals step replaces the default one and receives the competition, the card and
    // the category.
    PianoSalvataggio piano;
    piano.totali = [&](qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso&) {
        visti << QStringLiteral("totali %1 %2 %3").arg(gara).arg(tessera, categoria);
        return true;
    };
    // This extra step sets team "T" on all four of 0002's rows. Four "T" rows in the stored copy
    // show that the copy runs after the extra steps, in the same save.
    piano.passi << [&](qint32 gara, ErroriPasso& e) {
        visti << QStringLiteral("passo");
        return EseguiPasso(QStringLiteral("UPDATE wPunteggi SET WpnTeam = 'T' WHERE WpnGara = ? AND WpnTessera = '0002'"),
                           ParametriSql(QVariantList{gara}), e);
    };
    ASSERT_TRUE(SalvaPunteggio(richiesta(QStringLiteral("0002"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 8000), piano)
                    .riuscito);
    // The totals step runs first, then the extra steps in the order they were added.
    EXPECT_EQ(visti, (QStringList{QStringLiteral("totali 1 0002 A1"), QStringLiteral("passo")}));
    // The caller's totals step wrote nothing, so no running-total row exists for 0002.
    EXPECT_EQ(l.valore(totali, {QStringLiteral("0002")}).toInt(), 0);
    // The extra step's change went into the block copy of the same save.
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnTeam = 'T'")).toInt(), 4);
    // The default plan writes the running-total row.
    ASSERT_TRUE(SalvaPunteggio(richiesta(QStringLiteral("0003"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 8000)).riuscito);
    // Only the default plan writes the running-total row.
    EXPECT_EQ(l.valore(totali, {QStringLiteral("0003")}).toInt(), 1);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());

    // A failing extra step, with or without an error of its own: nothing stored, shown once, no flag.
    const QString tutto = QStringLiteral("SELECT * FROM %1 ORDER BY rowid");
    // Every table that a save touches is read before the failing plans so that it can be compared
    // afterwards.
    const QStringList tabelle{QStringLiteral("wPunteggi"), QStringLiteral("wPunteggiStory"), QStringLiteral("wPuntiSing"),
                              QStringLiteral("Punteggi_GAF_26")};
    QList<QList<QVariantList>> prima;
    for (const QString& t : tabelle)
        prima << l.righe(tutto.arg(t));
    // The first step fails with an SQL error of its own (the table does not exist). The second
    // returns false without recording any error.
    const QList<PassoAggiuntivo> falliti{
        [](qint32, ErroriPasso& e) { return EseguiPasso(QStringLiteral("INSERT INTO Manca VALUES (1)"), ParametriSql(), e); },
        [](qint32, ErroriPasso&) { return false; }};
    for (const PassoAggiuntivo& fallito : falliti) {
        Proc().ClassificheDaRigenerare = {false, false};
        g.amb.dialoghi.messaggi.clear();
        PianoSalvataggio p;
        // This step changes every row of the competition before the failing step runs, so the
        // rollback must undo it too.
        p.passi << [](qint32 gara, ErroriPasso& e) {
            return EseguiPasso(QStringLiteral("UPDATE wPunteggi SET WpnTeam = 'Z' WHERE WpnGara = ?"),
                               ParametriSql(QVariantList{gara}), e);
        } << fallito;
        EXPECT_FALSE(SalvaPunteggio(richiesta(QStringLiteral("0001"), QStringLiteral("VOL"), TipoSalvataggio::Punteggio, 9900), p)
                         .riuscito);
        // One box also when the failing step recorded no error.
        EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
        for (int i = 0; i < tabelle.size(); ++i)
            EXPECT_EQ(l.righe(tutto.arg(tabelle[i])), prima[i]) << tabelle[i].toStdString();
    }
}

TEST_F(Salvataggio, RigaScrittaNellaTabellaIndicata)
{
    ErroriPasso e;
    // The stored table's name is built from the prefix and the season suffix; an empty name means
    // it could not be found.
    const QString stagione = TabellaStagione(QStringLiteral("Punteggi_"), QStringLiteral("GAF_26"), e);
    ASSERT_FALSE(stagione.isEmpty());
    int righe = -1;
    // The row is written for competition 2 in the named table. The out parameter receives the
    // count of rows changed, and 9125 is stored as 9.125.
    ASSERT_TRUE(ScriviRigaPunteggio(2, richiesta(QStringLiteral("0003"), QStringLiteral("TRA"), TipoSalvataggio::Punteggio, 9125),
                                    e, &righe, stagione));
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(g.lettura().righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM Punteggi_GAF_26 WHERE WpnGara = 2"
                                               " AND WpnTessera = '0003'")),
              (QList<QVariantList>{{9.125, QStringLiteral(" ")}}));
    // The work table is the default and was not touched.
    EXPECT_EQ(g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnPunteggio > 0")).toInt(), 0);
    EXPECT_TRUE(e.vuoto());
}
