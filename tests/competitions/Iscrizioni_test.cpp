/*
 * Tests the registration, judge-register and report functions that the screens call, using
 * ProvaIscrizioni's data and no widgets. CostruisciIscritti fills a work table of one
 * competition's athletes with their marks, and QueryElencoIscritti lists it through a
 * FiltroIscrizioni with bound parameters. MarcaIscritto and MarcaTutti change marks there, and
 * ConfermaIscrizioni writes them back to Iscrizioni_GAF_26 and calls the score-table hook. Judges
 * follow the same build, assign and confirm order, and RiempiTabelleRegistro fills the report
 * tables. Failures are checked to leave stored rows and tables unchanged and to show exactly one
 * message.
 */
#include "competitions/Atleti.h"
#include "competitions/CambiIdentita.h"
#include "competitions/ElencoIscrizioni.h"
#include "competitions/Gare.h"
#include "competitions/RegistroGiudici.h"
#include "competitions/StampaRegistro.h"
#include "ProvaGare.h"

#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Competition 1 of GAF 2026 (specialties VOL and COR) with five athletes, two registered.
struct ProvaIscrizioni : ProvaGare {
    // Competition 1 is active, with progressive 2 of ProNumGare 3, which the report writes as
    // (2/3). Competition 2 holds C2's registration, so the tests can show that work on competition
    // 1 leaves it alone.
    ProvaIscrizioni()
    {
        gara(1, 2026, "GAF", 2);
        gara(2, 2026, "GAF", 3);
        attiva(1, 2026, "GAF");
        Proc().GaraAttiva.ProDescrizione = "Artistica Femm";
        Proc().GaraAttiva.BasProgressivo = 2;
        Proc().GaraAttiva.ProNumGare = 3;
        Proc().GaraAttiva.SocDescrizione = "Ginnastica Roma";
        for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
            db.creaTabellaProgrammaStagione(m, "GAF_26");
        // C5 has no category, which keeps it out of the register; C4's underscore tests that '_'
        // matches only itself.
        const QVariantList atleti[] = {{"C1", "ROSSI MARIA", "A1", 1},      {"C2", "ROSSETTI ANNA", "A1", 2},
                                       {"C3", "D'ANGELO \"LU\"", "J1", 1}, {"C4", "BIANCHI_ELE", "J1", 2},
                                       {"C5", "SENZA CATEGORIA", "", 1}};
        for (const QVariantList& a : atleti)
            db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlNatoGG, AtlNatoMM, AtlNatoAA, AtlCategoria,"
                      " AtlSocieta, AtlData) VALUES (?, ?, 1, 2, 2010, ?, ?, 40211)",
                      a);
        // C3's team is NULL and lists as a blank.
        db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (1, 'C1', 'A'), (1, 'C3', NULL), (2, 'C2', 'B')");
    }
    // Each row becomes card, colon, mark and team, with an empty value written as one space. For
    // example, C1 registered in team A reads C1:XA, and unmarked C4 reads "C4:" followed by two
    // spaces.
    QStringList elenca(const FiltroIscrizioni& f) const
    {
        ParametriSql p;
        Recordset rs(NomeConnessioneCondivisa());
        EXPECT_TRUE(rs.Open(QueryElencoIscritti(f, p), p));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Campo(IscTessera).toString() + ":" + TestoCampo(ValoreCampo(rs.Campo(IscIscritto)), " ")
                     + TestoCampo(ValoreCampo(rs.Campo(IscTeam)), " ");
        return r;
    }
    // Reads one competition's stored registrations as card/team straight from the table.
    QStringList stored(qint32 gara = 1) const
    {
        QSqlQuery q(ConnessioneCondivisa());
        q.prepare("SELECT GarTessera || '/' || coalesce(GarTeam, '') FROM Iscrizioni_GAF_26 WHERE GarCodice = ?"
                  " ORDER BY GarTessera");
        q.addBindValue(gara);
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

FiltroIscrizioni filtro(OpzioneIscritti o)
{
    FiltroIscrizioni f;
    f.gara = 1;
    f.opzione = o;
    return f;
}

} // namespace

TEST(Iscrizioni, WorkTableBuildMarksTheCompetitionsRegistrations)
{
    ProvaIscrizioni g;
    ASSERT_TRUE(CostruisciIscritti(1, "GAF_26"));
    EXPECT_EQ(ContaIscritti(1), 5);
    // C1 and C3 come marked from competition 1; C2's registration for competition 2 does not mark
    // it here.
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::Tutti)),
              (QStringList{"C4:  ", "C3:X ", "C2:  ", "C1:XA", "C5:  "}));
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::Iscritti)), (QStringList{"C3:X ", "C1:XA"}));
    // With this data, Nuovi lists the same rows as Tutti.
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::Nuovi)), g.elenca(filtro(OpzioneIscritti::Tutti)));
    // The card C2 registered for competition 2 only is not marked here; a missing table fails.
    EXPECT_FALSE(CostruisciIscritti(1, "NOPE_26"));
    EXPECT_FALSE(g.amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(ContaIscritti(1), 5);
}

TEST(Iscrizioni, FilterIsOneValueThatYieldsABoundQuery)
{
    ProvaIscrizioni g;
    ASSERT_TRUE(CostruisciIscritti(1, "GAF_26"));
    // Option Nessuna with no fields set is an empty filter; setting any field makes it non-empty.
    EXPECT_TRUE(filtro(OpzioneIscritti::Nessuna).vuoto());
    FiltroIscrizioni f = filtro(OpzioneIscritti::Nessuna);
    f.nome = "ROS";
    EXPECT_FALSE(f.vuoto());
    // ROS matches both ROSSETTI and ROSSI.
    EXPECT_EQ(g.elenca(f), (QStringList{"C2:  ", "C1:XA"}));
    f.nome = "R*SSI";
    EXPECT_EQ(g.elenca(f), (QStringList{"C1:XA"}));
    f.nome = "D'ANGELO \"";
    EXPECT_EQ(g.elenca(f), (QStringList{"C3:X "}));
    // The underscore matches only itself: BIANCHI_ finds BIANCHI_ELE, while BIANCH_ finds nothing,
    // although as a LIKE wildcard it would match.
    f.nome = "BIANCHI_";
    EXPECT_EQ(g.elenca(f), (QStringList{"C4:  "}));
    f.nome = "BIANCH_";
    EXPECT_TRUE(g.elenca(f).isEmpty());
    f = filtro(OpzioneIscritti::NonIscritti);
    // Among the unregistered, club 2 gives C4 and C2.
    f.societa = 2;
    EXPECT_EQ(g.elenca(f), (QStringList{"C4:  ", "C2:  "}));
    f = filtro(OpzioneIscritti::Tutti);
    f.categoria = "A1";
    // The card filter ignores case: c matches C1 and C2 within category A1.
    f.tessera = "c";
    EXPECT_EQ(g.elenca(f), (QStringList{"C2:  ", "C1:XA"}));
    f.tessera = "C1";
    EXPECT_EQ(g.elenca(f), (QStringList{"C1:XA"}));
    // The cells of a listed row, names joined.
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    ASSERT_TRUE(rs.Open(QueryElencoIscritti(f, p), p));
    // Eleven cells: a leading 1, card, name, a blank, padded day and month, year, category and
    // club descriptions, team, and mark.
    EXPECT_EQ(CelleIscritto(rs), (QStringList{"1", "C1", "ROSSI MARIA", " ", "01", "02", "2010", "Allieve 1",
                                              "Ginnastica Roma", "A", "X"}));
    QList<int> marcate;
    f.tessera.clear();
    ASSERT_TRUE(rs.Open(QueryElencoIscritti(f, p), p));
    // With the card filter cleared, category A1 lists C2 and C1. The text holds one '\r', and the
    // marked list holds index 1, which is C1's position.
    EXPECT_EQ(TestoElencoIscritti(rs, &marcate).count('\r'), 1);
    EXPECT_EQ(marcate, QList<int>{1});
}

TEST(Iscrizioni, MarkRulesAtTheTeamMaximum)
{
    // Each case gives the listed row count, the team-programme flag, the team maximum, the letter
    // and the expected result.
    struct Caso {
        int righe;
        quint8 squadra, massimo;
        const char* lettera;
        EsitoMarca esito;
    };
    // At 4 of 4 with a letter the mark passes. 5 is too many even with an empty letter, so the
    // count is judged before the letter. A blank letter at 4 asks for the team, and a non-team
    // programme passes any count.
    const Caso casi[] = {
        {4, 1, 4, "A", EsitoMarca::Ammessa},       {5, 1, 4, "A", EsitoMarca::TroppiAtleti},
        {4, 1, 4, " ", EsitoMarca::SquadraMancante}, {5, 1, 4, "", EsitoMarca::TroppiAtleti},
        {50, 0, 4, "", EsitoMarca::Ammessa},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(VerificaMarcaTutti(c.righe, c.squadra, c.massimo, c.lettera), c.esito) << c.righe << c.lettera;
    // Marking in a team programme needs a non-blank letter; unmarking, and any non-team programme,
    // pass.
    EXPECT_EQ(VerificaMarca(true, 1, " "), EsitoMarca::SquadraMancante);
    EXPECT_EQ(VerificaMarca(false, 1, ""), EsitoMarca::Ammessa);
    EXPECT_EQ(VerificaMarca(true, 0, ""), EsitoMarca::Ammessa);
    EXPECT_EQ(MessaggioMarca(EsitoMarca::TroppiAtleti), "Vi sono più Atlete del numero massimo per Squadra");
    EXPECT_EQ(MessaggioMarca(EsitoMarca::SquadraMancante), "Indicare la Squadra di appartenenza");
    // The letter is trimmed inside the question, so ' B ' becomes 'B'; without a team the question
    // has no team part.
    EXPECT_EQ(DomandaMarcaTutti(1, " B "), "Confermi l'Iscrizione alla Gara di TUTTI gli atleti alla Squadra 'B'");
    EXPECT_EQ(DomandaMarcaTutti(0, ""), "Confermi l'Iscrizione alla Gara di TUTTI gli atleti");
}

TEST(Iscrizioni, MarksAndConfirmation)
{
    ProvaIscrizioni g;
    ASSERT_TRUE(CostruisciIscritti(1, "GAF_26"));
    // The letter ' B' is stored trimmed, as C2:XB below shows.
    ASSERT_TRUE(MarcaIscritto(1, "C2", true, " B"));
    ASSERT_TRUE(MarcaIscritto(1, "C1", false, "Z"));  // unregistering overwrites the letter
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::NonIscritti)), (QStringList{"C4:  ", "C1: Z", "C5:  "}));
    FiltroIscrizioni f = filtro(OpzioneIscritti::NonIscritti);
    f.categoria = "J1";
    ASSERT_TRUE(MarcaTutti(f, true, "Q"));  // the option is not applied: C3 gets the letter too
    // C4 and C3 take Q and C2 keeps B; C5, with no category, is untouched.
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::Iscritti)), (QStringList{"C4:XQ", "C3:XQ", "C2:XB"}));
    int generazioni = 0;
    RegistraGeneraTabPunteggi([&] { ++generazioni; });
    // Confirming replaces competition 1's stored rows with the marks and calls the hook once,
    // while competition 2 keeps C2/B.
    ASSERT_TRUE(ConfermaIscrizioni(1, "GAF_26"));
    EXPECT_EQ(g.stored(), (QStringList{"C2/B", "C3/Q", "C4/Q"}));
    EXPECT_EQ(g.stored(2), (QStringList{"C2/B"}));
    EXPECT_EQ(generazioni, 1);
    f = filtro(OpzioneIscritti::Tutti);
    // Unmarking everything and confirming removes every stored row of competition 1.
    ASSERT_TRUE(MarcaTutti(f, false, ""));
    ASSERT_TRUE(ConfermaIscrizioni(1, "GAF_26"));
    EXPECT_TRUE(g.stored().isEmpty());
}

TEST(Iscrizioni, FailedConfirmationKeepsStoredRowsAndWorkTable)
{
    ProvaIscrizioni g;
    ASSERT_TRUE(CostruisciIscritti(1, "GAF_26"));
    ASSERT_TRUE(MarcaIscritto(1, "C2", true, "B"));
    g.db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Iscrizioni_GAF_26 BEGIN SELECT RAISE(ABORT, 'no'); END");
    int generazioni = 0;
    RegistraGeneraTabPunteggi([&] { ++generazioni; });
    // The trigger aborts the insert: the store returns false, the earlier rows stay, the hook is
    // not called, and the message starts with ERRORE and a newline.
    EXPECT_FALSE(ConfermaIscrizioni(1, "GAF_26"));
    EXPECT_EQ(g.stored(), (QStringList{"C1/A", "C3/"}));
    EXPECT_EQ(generazioni, 0);
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::StartsWith("ERRORE\n"));
    // The work table keeps its three marks (C1, C2 and C3), so the confirmation can be tried
    // again.
    EXPECT_EQ(g.elenca(filtro(OpzioneIscritti::Iscritti)).size(), 3);
}

TEST(AssGiudici, PairsStoredJudgesPickAndStore)
{
    ProvaIscrizioni g;
    g.db.esegui("INSERT INTO Giudice (GiuCodice, GiuDescrizione) VALUES (1, 'O''NEIL \"BOB\"'), (2, 'VERDI')");
    // The last two values are the codes of judges A and B, so (1, 'A1', 'VOL', 2, 1) gives VERDI
    // as A and O'NEIL as B for A1 VOL. Category X9 has no registered athlete.
    g.db.esegui("INSERT INTO RegistroGiud VALUES (1, 'A1', 'VOL', 2, 1), (1, 'X9', 'VOL', 1, 1)");
    // The work register gets one row for each pair of a registered athlete's category and a
    // specialty.
    ASSERT_TRUE(CostruisciRegistroGiudici(1, "GAF_26"));
    auto righe = [&](const QString& cat, const QString& spe) {
        ParametriSql p;
        Recordset rs(NomeConnessioneCondivisa());
        EXPECT_TRUE(rs.Open(QueryElencoGiudici(1, cat, spe, p), p));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs.Campo(1).toString(), rs.Campo(2).toString(), rs.Campo(7).toString(),
                             rs.Campo(8).toString()}
                     .join('|');
        return r;
    };
    // C1 (A1) and C3 (J1) are registered: two categories by two specialties.
    EXPECT_EQ(righe("", ""), (QStringList{"A1|COR||", "A1|VOL|VERDI|O'NEIL \"BOB\"", "J1|COR||", "J1|VOL||"}));
    EXPECT_EQ(ContaRegistroGiudici(1), 4);
    // Judge 1 goes into slot 1 for J1 in every specialty, because the specialty is empty.
    ASSERT_TRUE(AssegnaGiudice(1, 1, 1, "O'NEIL \"BOB\"", "J1", ""));
    EXPECT_EQ(righe("J1", ""), (QStringList{"J1|COR|O'NEIL \"BOB\"|", "J1|VOL|O'NEIL \"BOB\"|"}));
    // Giving both category and specialty narrows the assignment to the single row J1 COR.
    ASSERT_TRUE(AssegnaGiudice(1, 2, 2, "VERDI", "J1", "COR"));
    EXPECT_EQ(righe("J1", "COR"), (QStringList{"J1|COR|O'NEIL \"BOB\"|VERDI"}));
    // Code 0 with no name, category or specialty clears slot 2, as J1 COR shows after reopening.
    ASSERT_TRUE(AssegnaGiudice(1, 2, 0, "", "", ""));
    EXPECT_EQ(righe("", "").first(), "A1|COR||");
    // Confirming twice still leaves four rows for competition 1, and the X9 row is gone.
    ASSERT_TRUE(ConfermaGiudici(1));
    ASSERT_TRUE(ConfermaGiudici(1));
    EXPECT_EQ(g.conta("SELECT count(*) FROM RegistroGiud WHERE RegGara = 1"), 4);
    EXPECT_EQ(g.conta("SELECT count(*) FROM RegistroGiud WHERE RegGara = 1 AND RegCatCod = 'X9'"), 0);
    // Reopening brings the stored judges back.
    ASSERT_TRUE(CostruisciRegistroGiudici(1, "GAF_26"));
    EXPECT_EQ(righe("J1", "COR"), (QStringList{"J1|COR|O'NEIL \"BOB\"|"}));
}

TEST(RegistroGara, TemplateNamePdfAndProgressive)
{
    // Team flag 1 picks the team template for generic competitions; acrobatic competitions use one
    // template either way, and baby ones the generic template.
    EXPECT_EQ(ModelloRegistro(0, TipoGaraGenerica), "RegistroGara.rep");
    EXPECT_EQ(ModelloRegistro(1, TipoGaraGenerica), "RegistroGaraTeam.rep");
    EXPECT_EQ(ModelloRegistro(0, TipoGaraAcrobat), "RegistroAcrobat.rep");
    EXPECT_EQ(ModelloRegistro(1, TipoGaraAcrobat), "RegistroAcrobat.rep");
    EXPECT_EQ(ModelloRegistro(0, TipoGaraBaby), "RegistroGara.rep");
    EXPECT_EQ(NomePdfRegistro("GAF", 2), "RegistroGara_GAF2");
    EXPECT_EQ(TestoProgressivo(2, 3), "(2/3)");
}

TEST(RegistroGara, ListAndReportTablesAsFiltered)
{
    ProvaIscrizioni g;
    g.db.esegui("INSERT INTO Giudice (GiuCodice, GiuDescrizione) VALUES (1, 'O''NEIL'), (2, 'VERDI')");
    g.db.esegui("INSERT INTO RegistroGiud VALUES (1, 'A1', 'VOL', 1, 2)");
    // C5 has no category and NONE has no athlete record, so both stay out of the register.
    g.db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (1, 'C5', 'A'), (1, 'NONE', '')");
    FiltroRegistro f;
    f.gara = 1;
    f.suffisso = "GAF_26";
    ParametriSql p;
    Recordset rs(NomeConnessioneCondivisa());
    ASSERT_TRUE(rs.Open(QueryRegistro(f, p), p));
    // Two athletes with a category and club, by two specialties.
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(CategorieRegistro(1, "GAF_26"), (QStringList{"Allieve 1", "Junior 1"}));
    EXPECT_EQ(SpecialitaRegistro(1), (QStringList{"Corpo Libero", "Volteggio"}));
    f.specialita = "Volteggio";
    // With a specialty chosen the fill keeps Volteggio only, so there is one row per athlete.
    ASSERT_TRUE(RiempiTabelleRegistro(f, Proc().GaraAttiva, TipoGaraAcrobat));
    // wGaraAttiva holds one row taken from the active competition, with the progressive text made
    // as TestoProgressivo makes it.
    EXPECT_EQ(g.db.valore("SELECT GatAnno || '|' || GatProgramma || '|' || GatProgrAtt || '|' || GatProgrTot || '|' ||"
                          " GatSocieta || '|' || GatProgrTxt FROM wGaraAttiva")
                  .toString(),
              "2026|Artistica Femm|2|3|Ginnastica Roma|(2/3)");
    EXPECT_EQ(g.conta("SELECT count(*) FROM wGaraRegistro"), 2);
    // A1's judges come from RegistroGiud codes 1 and 2 for VOL; J1 has no stored judges, so both
    // names are empty.
    EXPECT_EQ(g.db.valore("SELECT RegNome || '|' || RegTeam || '|' || RegGiudiceA || '|' || RegGiudiceB FROM wGaraRegistro"
                          " WHERE RegCatCod = 'A1'")
                  .toString(),
              "ROSSI MARIA|A|O'NEIL|VERDI");
    EXPECT_EQ(g.db.valore("SELECT RegGiudiceA || '|' || RegGiudiceB FROM wGaraRegistro WHERE RegCatCod = 'J1'").toString(),
              "|");
    // The acrobatic type also fills wGaraRegisAcro.
    EXPECT_EQ(g.conta("SELECT count(*) FROM wGaraRegisAcro"), 2);
    // A failed fill leaves the tables as they were.
    g.db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON wGaraRegistro BEGIN SELECT RAISE(ABORT, 'no'); END");
    f.specialita.clear();
    // The trigger makes the refill fail, and both tables keep the rows of the previous fill.
    EXPECT_FALSE(RiempiTabelleRegistro(f, Proc().GaraAttiva, TipoGaraGenerica));
    EXPECT_EQ(g.conta("SELECT count(*) FROM wGaraRegistro"), 2);
    EXPECT_EQ(g.conta("SELECT count(*) FROM wGaraAttiva"), 1);
}

TEST(SalvataggiGare, AFailedSaveShowsOneBox)
{
    // A statement that fails in a way the runner would show (a trigger reading a missing
    // table): the save rolls back and its own "ERRORE" box is the only one.
    struct Caso {
        const char* tabella;
        const char* evento;
        std::function<bool()> salva;
    };
    // A fixed today for the saves that take a date.
    const QDate oggi(2026, 5, 10);
    const auto registro = [] {
        FiltroRegistro f;
        f.gara = 1;
        f.suffisso = "GAF_26";
        return RiempiTabelleRegistro(f, Proc().GaraAttiva, TipoGaraGenerica);
    };
    const auto atleta = [oggi] {
        DatiAtleta d;
        d.caselle[1] = "C1";
        d.caselle[2] = "ROSSI MARIA";
        d.categoria = "A1";
        d.societa = 1;
        return SalvaAtleta("GAF_26", d, AtletiVariazione, oggi);
    };
    const auto gara = [oggi] {
        DatiGara d;
        d.anno = 2026;
        d.programma = "GAF";
        d.progressivo = "9";
        return SalvaGara(d, oggi).riuscito;
    };
    // Each case pairs a save with the table and event it writes, so the trigger fires inside that
    // save. The two-step cases build the work table before storing.
    const Caso casi[] = {
        {"BaseGara", "INSERT", gara},
        {"Atleta_GAF_26", "UPDATE", atleta},
        {"Iscrizioni_GAF_26", "UPDATE", [] { return CambiaTessera("GAF_26", "C1", "N1"); }},
        {"wIscritti", "INSERT", [] { return CostruisciIscritti(1, "GAF_26"); }},
        {"Iscrizioni_GAF_26", "INSERT", [] { return CostruisciIscritti(1, "GAF_26") && ConfermaIscrizioni(1, "GAF_26"); }},
        {"wRegistroGiud", "INSERT", [] { return CostruisciRegistroGiudici(1, "GAF_26"); }},
        {"RegistroGiud", "INSERT", [] { return CostruisciRegistroGiudici(1, "GAF_26") && ConfermaGiudici(1); }},
        {"wGaraRegistro", "INSERT", registro},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tabella) + " " + c.evento);
        // A fresh fixture for each case, so every trigger meets an untouched database.
        ProvaIscrizioni g;
        // The registrations' working rows are the connection's own table: made first, so that
        // the trigger lands on it.
        ASSERT_TRUE(CostruisciIscritti(1, "GAF_26"));
        // A trigger that reads a missing table makes the statement fail when it runs.
        g.db.esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE %1 ON %2 BEGIN SELECT count(*) FROM TabellaMancante; END")
                        .arg(c.evento, c.tabella));
        EXPECT_FALSE(c.salva());
        // Exactly one message is shown, and it names the missing table.
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1) << g.amb.dialoghi.testiMostrati().join(" / ").toStdString();
        EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::HasSubstr("TabellaMancante"));
    }
}
