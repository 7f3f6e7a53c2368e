// The master-table editor's controller, with no widget: searches, sort, key lookup, checks,
// store and delete of the specialties, clubs and judges editors.
#include "foundations/Database.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/EditoriAnagrafici.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;
using brelta::test::LetturaSeparata;

namespace {

// Returns the texts of one column for all listed rows, in list order.
QStringList colonna(const ControlloreEditor& c, int col)
{
    QStringList l;
    for (int r = 0; r < c.righeElencate(); ++r)
        l << c.testoCella(r, col);
    return l;
}

class Specialita : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PARALLELE has no colour. AB1 sorts first by code but second by name.
        db.esegui("INSERT INTO Specialita VALUES ('CO', 'CORPO LIBERO', 255), ('VO', 'VOLTEGGIO', 0), "
                  "('TR', 'TRAVE', 65280), ('PA', 'PARALLELE', NULL), ('AB1', 'CORSA A OSTACOLI', 16777215)");
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
};

} // namespace

TEST_F(Specialita, OpensListedByNameWithTotals)
{
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    // Opening lists every row in list mode, sorted by description. The total reads rows listed
    // over all rows.
    EXPECT_EQ(c.modo(), ControlloreEditor::Elenco);
    EXPECT_EQ(colonna(c, 1), QStringList({"CORPO LIBERO", "CORSA A OSTACOLI", "PARALLELE", "TRAVE", "VOLTEGGIO"}));
    EXPECT_EQ(c.testoTotale(), "5/5");
    EXPECT_EQ(c.coloreRiga(0), 255);
    EXPECT_EQ(c.coloreRiga(2), 0);   // a missing colour leaves the row unpainted
}

// digitato sets a box's search and sorts on that box's column, so in every case below the order
// column is the box number less one. Searches match the start of the text, ignore case and take
// '*' for any run of characters. % and _ are matched as typed, so the last two cases find nothing.
TEST_F(Specialita, SearchesArePrefixesWithStarAsWildcard)
{
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    struct Caso {
        int casella;
        const char* testo;
        QStringList attese;   // codes, in list order
    };
    const Caso casi[] = {
        {1, "A", {"AB1"}},
        {1, "", {"AB1", "CO", "PA", "TR", "VO"}},     // sorted on the code now
        {2, "co", {"CO", "AB1"}},                     // case aside, sorted by name
        {2, "CO*A", {"AB1"}},                         // CO, then an A somewhere after
        {2, "*LI", {"CO", "AB1"}},                    // contains LI
        {2, "%", {}},                                 // a typed % is no wildcard
        {2, "_ORPO", {}},                             // nor is _
    };
    for (const Caso& k : casi) {
        c.digitato(k.casella, QString::fromUtf8(k.testo));
        EXPECT_EQ(colonna(c, 0), k.attese) << k.casella << " " << k.testo;
        EXPECT_EQ(c.colonnaOrdine(), k.casella - 1);
    }
    // After the last search nothing is listed, out of five rows.
    EXPECT_EQ(c.testoTotale(), "0/5");
}

TEST_F(Specialita, CaptionClicksSortAndKeepTheSearch)
{
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    // 'C' on the description lists CORPO LIBERO and CORSA A OSTACOLI.
    c.digitato(2, "C");
    // Descending on the description puts CORSA before CORPO, so AB1 comes first. ordina reports
    // whether it reloaded.
    EXPECT_TRUE(c.ordina(1, false));
    EXPECT_EQ(colonna(c, 0), QStringList({"AB1", "CO"}));
    EXPECT_FALSE(c.ordina(1, false));     // the same click again: no reload
    EXPECT_TRUE(c.ordina(0, true));       // the search follows the new sort column
    // The search 'C' now applies to the code, which leaves only CO.
    EXPECT_EQ(colonna(c, 0), QStringList({"CO"}));
}

TEST_F(Specialita, KeyLookupChoosesChangeOrInsert)
{
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    // The lookup ignores case: 'tr' finds TR, returns 1 and fills the other fields, with the
    // colour as its number in text.
    c.impostaValore(1, "tr");
    EXPECT_EQ(c.cercaChiave(), 1);
    EXPECT_EQ(c.modo(), ControlloreEditor::Variazione);
    EXPECT_EQ(c.valore(2), "TRAVE");
    EXPECT_EQ(c.valore(3), "65280");

    c.pulisci();
    c.impostaValore(1, "XY");
    c.impostaValore(2, "RESTA?");
    // When nothing is found the lookup returns 0 and enters insert mode. It keeps the typed key
    // and clears every other field, so 'RESTA?' is lost.
    EXPECT_EQ(c.cercaChiave(), 0);
    EXPECT_EQ(c.modo(), ControlloreEditor::Inserimento);
    EXPECT_EQ(c.valore(1), "XY");
    EXPECT_EQ(c.valore(2), "");
}

TEST_F(Specialita, StoreInsertsOrUpdatesFromTheTableNow)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());

    // New code: inserted, values trimmed, the colour as the label holds it.
    c.impostaValore(1, "SB");
    c.cercaChiave();
    c.impostaValore(2, "  SBARRA  ");
    // The colour is given as decimal text and stored as that number.
    c.impostaValore(3, "16777215");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT * FROM Specialita WHERE SpeCodice='SB'"), QStringList({"SB|SBARRA|16777215"}));

    // Change mode on a row deleted meanwhile: inserted again.
    c.pulisci();
    // After SB is stored the list is reloaded. SBARRA sorts between PARALLELE and TRAVE, so TRAVE
    // is now at index 4.
    ASSERT_TRUE(c.caricaRiga(4));   // TRAVE
    db.esegui("DELETE FROM Specialita WHERE SpeCodice = 'TR'");
    c.impostaValore(2, "TRAVE BASSA");
    // The colour loaded earlier is written again together with the new description.
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT * FROM Specialita WHERE SpeCodice='TR'"), QStringList({"TR|TRAVE BASSA|65280"}));

    // An existing key is updated, whatever the mode; quotes are data like any other.
    c.pulisci();
    c.impostaValore(1, "CO");
    c.impostaModo(ControlloreEditor::Inserimento);
    c.impostaValore(2, "L'\"ARTE\"");
    c.impostaValore(3, "0");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT * FROM Specialita WHERE SpeCodice='CO'"), QStringList({"CO|L'\"ARTE\"|0"}));
    c.pulisci();
    // The search treats quotes as plain characters and finds the updated row.
    c.digitato(2, "L'\"");
    EXPECT_EQ(colonna(c, 0), QStringList({"CO"}));
    // Only one row was added in all, SB; the TRAVE and CO stores did not change the count.
    EXPECT_EQ(l.testi("SELECT COUNT(*) FROM Specialita"), QStringList({"6"}));
}

TEST_F(Specialita, RefusedStoreShowsTheErrorAndKeepsTheRow)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    c.impostaValore(1, "VO");
    c.cercaChiave();
    c.impostaValore(2, QString(26, QLatin1Char('X')));   // one more than the field holds
    // The database rejects the value, so the store fails with one message. Its text starts with
    // ERRORE, a line feed, the error number and ' - '.
    EXPECT_FALSE(c.memorizza());
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n" + QString::number(ErroreValoreNonValido) + " - "))
        << amb.dialoghi.ultimo().testo.toStdString();
    // The editor stays in change mode, and the stored description is untouched.
    EXPECT_EQ(c.modo(), ControlloreEditor::Variazione);
    EXPECT_EQ(l.testi("SELECT SpeDescrizione FROM Specialita WHERE SpeCodice='VO'"), QStringList({"VOLTEGGIO"}));
}

TEST_F(Specialita, FieldChecksAndTheirMessages)
{
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    struct Caso {
        const char* codice;
        const char* descrizione;
        int esito;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"", "TRAVE", 1, "Indicare il CODICE della SPECIALITA'"},
        {"TR", "  ", 2, "Indicare la DESCRIZIONE della SPECIALITA'"},
        {"TR", "TRAVE", 0, ""},
        {"", "", 0, ""},
    };
    // controllaTutti returns the number of the first failing field, or 0 if none fails.
    // messaggioErrore gives that field's text, empty for 0. An empty code with a description fails
    // as field 1, but a fully empty form passes.
    for (const Caso& k : casi) {
        c.impostaValore(1, k.codice);
        c.impostaValore(2, k.descrizione);
        EXPECT_EQ(c.controllaTutti(), k.esito) << k.codice << "/" << k.descrizione;
        EXPECT_EQ(c.messaggioErrore(k.esito), QString::fromUtf8(k.messaggio));
    }
    c.impostaValore(1, "TR");
    c.impostaValore(2, "");
    // mostraErroreCampo shows the check's message as a critical dialog whose title carries the
    // field number.
    c.mostraErroreCampo(c.controllaTutti());
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 2");
    EXPECT_EQ(amb.dialoghi.ultimo().icona, Icona::Critica);
}

TEST_F(Specialita, KeyCharacterRule)
{
    // Among the characters tried, keys accept only upper-case letters and digits. Lower case,
    // space and punctuation are refused, including the search wildcards and quotes.
    for (QChar ch : QStringLiteral("AZ09"))
        EXPECT_TRUE(ControlloreEditor::carattereChiaveAmmesso(ch.unicode())) << ch.toLatin1();
    for (QChar ch : QStringLiteral(" -.a|*%'\""))
        EXPECT_FALSE(ControlloreEditor::carattereChiaveAmmesso(ch.unicode())) << ch.toLatin1();
    // Control code 8 is accepted, unlike 22, so not every control code is refused.
    EXPECT_TRUE(ControlloreEditor::carattereChiaveAmmesso(8));
    EXPECT_FALSE(ControlloreEditor::carattereChiaveAmmesso(22));   // paste
}

TEST_F(Specialita, DeleteAsksWithNoAsDefault)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    c.impostaValore(1, "PA");
    c.cercaChiave();

    // Answers are queued before elimina because it asks during the call. No keeps the row, and
    // elimina returns false.
    amb.dialoghi.rispondi({Risposta::No});
    EXPECT_FALSE(c.elimina());
    const Messaggio& m = amb.dialoghi.ultimo();
    EXPECT_EQ(m.testo, "Confermi la cancellazione della SPECIALITA'");
    EXPECT_EQ(m.titolo, "CANCELLAZIONE DATO");
    // The dialog's default button is No.
    EXPECT_EQ(RispostaPredefinita(m), Risposta::No);
    EXPECT_EQ(l.testi("SELECT COUNT(*) FROM Specialita"), QStringList({"5"}));

    amb.dialoghi.rispondi({Risposta::Si});
    EXPECT_TRUE(c.elimina());
    EXPECT_EQ(l.testi("SELECT SpeCodice FROM Specialita WHERE SpeCodice='PA'"), QStringList());

    // Insert mode: Yes finds nothing to delete.
    c.pulisci();
    c.impostaValore(1, "ZZ");
    c.cercaChiave();
    amb.dialoghi.rispondi({Risposta::Si});
    // ZZ is not in the table, so nothing is deleted and elimina returns false. The four rows left
    // are those after PA's removal.
    EXPECT_FALSE(c.elimina());
    EXPECT_EQ(l.testi("SELECT COUNT(*) FROM Specialita"), QStringList({"4"}));
}

TEST_F(Specialita, DeleteThatFailsSaysSo)
{
    // The trigger makes every delete fail inside the database.
    db.esegui("CREATE TRIGGER nessuna_cancellazione BEFORE DELETE ON Specialita BEGIN "
              "SELECT RAISE(ABORT, 'bloccata'); END");
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    c.impostaValore(1, "VO");
    c.cercaChiave();
    amb.dialoghi.rispondi({Risposta::Si});
    EXPECT_FALSE(c.elimina());
    // Two messages are shown: the confirmation, then the error carrying the trigger's text. The
    // editor stays on the row in change mode.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n")) << amb.dialoghi.ultimo().testo.toStdString();
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("bloccata"));
    EXPECT_EQ(c.modo(), ControlloreEditor::Variazione);
}

// ---------------------------------------------------------------- clubs

namespace {

class Societa : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clubs get codes 1 to 4 in insert order. The fourth has quotes in both its name and its
        // town.
        db.esegui("INSERT INTO Societa (SocDescrizione, SocLocalita, SocProvincia) VALUES "
                  "('GINNASTICA ROMA', 'ROMA', 'RM'), ('GINNASTICA MILANO', 'MILANO', 'MI'), "
                  "('ARTISTICA ROMANA', 'ROMA', 'RM'), ('L''AQUILA \"GYM\"', 'L''AQUILA', 'AQ')");
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
};

} // namespace

TEST_F(Societa, EveryFilledBoxNarrowsTheList)
{
    ControlloreEditor c(DescrizioneSocieta());
    ASSERT_TRUE(c.apri());
    // The list starts sorted by name, with the codes shown as four digits.
    EXPECT_EQ(colonna(c, 0), QStringList({"0003", "0002", "0001", "0004"}));
    struct Caso {
        int casella;
        const char* testo;
        QStringList attese;
    };
    const Caso casi[] = {
        {2, "GIN", {"GINNASTICA MILANO", "GINNASTICA ROMA"}},
        {5, "ROMA", {"GINNASTICA ROMA"}},                       // name and town together
        {2, "", {"ARTISTICA ROMANA", "GINNASTICA ROMA"}},         // town alone, sorted on the town
        {5, "", {"L'AQUILA \"GYM\"", "GINNASTICA MILANO", "GINNASTICA ROMA", "ARTISTICA ROMANA"}},  // by town
        {2, "*ROMA", {"ARTISTICA ROMANA", "GINNASTICA ROMA"}},
        {2, "L'AQUILA \"", {"L'AQUILA \"GYM\""}},
    };
    for (const Caso& k : casi) {
        // Each filled box adds its own condition, and the list sorts on the box typed last.
        // Clearing the name leaves the town search alone. Clearing the town too lists every club
        // by town, with L'AQUILA first.
        c.digitato(k.casella, QString::fromUtf8(k.testo));
        EXPECT_EQ(colonna(c, 1), k.attese) << k.casella << " " << k.testo;
    }
}

TEST_F(Societa, StoreUsesTheCodeNeverTheName)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneSocieta());
    ASSERT_TRUE(c.apri());
    // A new club: the database numbers it.
    c.impostaValore(2, "GINNASTICA ROMA");
    // The name alone does not choose the row: insert mode makes a new club even though the name
    // already exists.
    c.impostaModo(ControlloreEditor::Inserimento);
    c.impostaValore(8, "info@Roma.it");
    ASSERT_TRUE(c.memorizza());
    // The database numbers the new club 5, after the four already there, and ultimoInserito
    // reports it.
    EXPECT_EQ(c.ultimoInserito(), 5);
    EXPECT_EQ(l.testi("SELECT SocCodice, SocEmail1 FROM Societa WHERE SocDescrizione='GINNASTICA ROMA' ORDER BY 1"),
              QStringList({"1|", "5|info@Roma.it"}));

    // A listed club keeps its code, shown as "0002".
    c.pulisci();
    c.digitato(2, "GINNASTICA M");
    // The loaded club is written back under code 2, shown as '0002'. The count shows that nothing
    // was added.
    ASSERT_TRUE(c.caricaRiga(0));
    EXPECT_EQ(c.valore(1), "0002");
    c.impostaValore(4, "20100");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT SocCap FROM Societa WHERE SocCodice=2"), QStringList({"20100"}));
    EXPECT_EQ(l.testi("SELECT COUNT(*) FROM Societa"), QStringList({"5"}));
}

TEST_F(Societa, ChecksOfNamePostcodeAndProvince)
{
    ControlloreEditor c(DescrizioneSocieta());
    ASSERT_TRUE(c.apri());
    struct Caso {
        const char* nome;
        const char* cap;
        const char* provincia;
        int esito;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"GYM", "", "", 0, ""},
        {" ", "", "", 2, "Indicare la RAGIONE SOCIALE della SOCIETA'"},
        {"GYM", "0012", "", 4, "CAP incompleto"},
        {"GYM", "00123", "R", 6, "Provincia incompleta"},
        {"GYM", "00123", "RM", 0, ""},
    };
    // Insert mode enables the checks. Each case sets all three boxes anew, so each result depends
    // only on its own row: 2 for a blank name, 4 for a postcode under five characters, 6 for a
    // one-letter province. An empty postcode and an empty province both pass.
    c.impostaModo(ControlloreEditor::Inserimento);
    for (const Caso& k : casi) {
        c.impostaValore(2, k.nome);
        c.impostaValore(4, k.cap);
        c.impostaValore(6, k.provincia);
        EXPECT_EQ(c.controllaTutti(), k.esito) << k.nome << k.cap << k.provincia;
        EXPECT_EQ(c.messaggioErrore(k.esito), QString::fromUtf8(k.messaggio));
    }
    // In list mode the boxes only search.
    c.impostaModo(ControlloreEditor::Elenco);
    c.impostaValore(2, "");
    c.impostaValore(4, "12");
    EXPECT_EQ(c.controllaTutti(), 0);
}

// ---------------------------------------------------------------- judges

namespace {

class Giudici : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clubs 1 and 2. Judges 1 to 5 are coded in insert order, with two named VERDI: code 3
        // with club 0 and code 4 with club 2. NERI has NULL note, reserve and club.
        db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('GINNASTICA ROMA'), ('GINNASTICA MILANO')");
        db.esegui("INSERT INTO Giudice (GiuDescrizione, GiuNote, GiuRiserva, GiuSocieta) VALUES "
                  "('BIANCHI ANNA', 'NAZIONALE', 'R1', 1), ('ROSSI LUCA', '', NULL, 2), "
                  "('VERDI', 'A', '', 0), ('VERDI', 'B', '', 2), ('NERI', NULL, NULL, NULL)");
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
};

} // namespace

TEST_F(Giudici, ListShowsClubNamesAndFiltersByClub)
{
    ControlloreEditor c(DescrizioneGiudici());
    ASSERT_TRUE(c.apri());
    EXPECT_EQ(colonna(c, 1), QStringList({"BIANCHI ANNA", "NERI", "ROSSI LUCA", "VERDI", "VERDI"}));
    // The club column shows the club's name, and is empty for code 0 or NULL.
    EXPECT_EQ(colonna(c, 4), QStringList({"GINNASTICA ROMA", "", "GINNASTICA MILANO", "", "GINNASTICA MILANO"}));

    struct Caso {
        qint32 societa;
        QStringList attese;
    };
    const Caso casi[] = {{2, {"ROSSI LUCA", "VERDI"}}, {0, {"VERDI"}}, {1, {"BIANCHI ANNA"}}};
    for (const Caso& k : casi) {
        // Equality on the club code: 0 matches only VERDI with note A, not NERI, whose club is
        // NULL. The order column is set before the reload.
        c.impostaFiltro(FiltroSocietaGiudici, {"GiuSocieta", ControlloreEditor::Confronto::Uguale, k.societa});
        c.impostaColonnaOrdine(4);
        c.caricaElenco();
        EXPECT_EQ(colonna(c, 1), k.attese) << k.societa;
    }
}

TEST_F(Giudici, ExactNameLookupAndStoreNeverOverwritesAnotherJudge)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneGiudici());
    ASSERT_TRUE(c.apri());

    c.impostaValore(2, "rossi luca");       // case aside
    EXPECT_EQ(c.cercaChiave(), 1);
    // Field 1 is the code and field 5 the club, both 2 for ROSSI LUCA.
    EXPECT_EQ(c.valore(1), "2");
    EXPECT_EQ(c.valore(5), "2");
    c.pulisci();
    c.impostaValore(2, "ROSSI");            // only the beginning: a new judge
    EXPECT_EQ(c.cercaChiave(), 0);
    EXPECT_EQ(c.modo(), ControlloreEditor::Inserimento);

    // Two judges named VERDI: the one loaded from the list is the one written...
    c.pulisci();
    c.digitato(2, "VERDI");
    // Row 1 is the VERDI with note B, code 4. The store writes by code, so code 3 keeps 'A'.
    ASSERT_TRUE(c.caricaRiga(1));
    EXPECT_EQ(c.valore(3), "B");
    c.impostaValore(3, "CAMBIATA");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT GiuCodice, GiuNote FROM Giudice WHERE GiuDescrizione='VERDI' ORDER BY 1"),
              QStringList({"3|A", "4|CAMBIATA"}));
    // ...and a VERDI typed anew opens insert mode and adds a judge.
    c.pulisci();
    c.impostaValore(2, "VERDI");
    // A name shared by two judges returns 2 and leaves the editor in insert mode, so the store
    // adds a third VERDI.
    EXPECT_EQ(c.cercaChiave(), 2);
    c.impostaValore(3, "TERZO");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT GiuNote FROM Giudice WHERE GiuDescrizione='VERDI' ORDER BY GiuCodice"),
              QStringList({"A", "CAMBIATA", "TERZO"}));

    // The reserve field is written back trimmed, the club code as a number.
    c.pulisci();
    c.impostaValore(2, "BIANCHI ANNA");
    c.cercaChiave();
    // Club 0 is written as a number, and R1 comes back as stored.
    c.impostaValore(5, "0");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(l.testi("SELECT GiuRiserva, GiuSocieta FROM Giudice WHERE GiuCodice=1"), QStringList({"R1|0"}));
}

TEST_F(Giudici, BlankNameIsRefusedAtStore)
{
    // Adds a judge with an empty name, so the list has such a row to load.
    db.esegui("INSERT INTO Giudice (GiuDescrizione, GiuSocieta) VALUES ('', 0)");
    ControlloreEditor c(DescrizioneGiudici());
    ASSERT_TRUE(c.apri());
    ASSERT_TRUE(c.caricaRiga(0));            // the blank name sorts first
    EXPECT_EQ(c.valore(2), "");
    // The field checks pass on the loaded blank name, yet memorizza refuses it with its own
    // message and the count stays 6.
    EXPECT_EQ(c.controllaTutti(), 0);
    EXPECT_FALSE(c.memorizza());
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Indicare il Nominativo del GIUDICE");
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM Giudice").toInt(), 6);
}

TEST_F(Giudici, DeleteReachesOnlyTheLoadedJudge)
{
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneGiudici());
    ASSERT_TRUE(c.apri());
    c.digitato(2, "VERDI");
    ASSERT_TRUE(c.caricaRiga(0));
    amb.dialoghi.rispondi({Risposta::Si});
    // Only code 3, the first VERDI loaded, is deleted; code 4, with the same name, stays.
    EXPECT_TRUE(c.elimina());
    EXPECT_EQ(l.testi("SELECT GiuCodice FROM Giudice WHERE GiuDescrizione='VERDI'"), QStringList({"4"}));
}

// ---------------------------------------------------------------- binding by name

TEST(BindingPerNome, ColumnsInAnotherOrderStillReachTheirFields)
{
    AmbienteProva amb;
    DatabaseProva db(amb);
    // Rebuilds the table with the described columns in another order plus one column the editor
    // does not describe.
    db.esegui("DROP TABLE Specialita");
    db.esegui("CREATE TABLE Specialita (SpeColore INTEGER, Extra TEXT, SpeDescrizione TEXT COLLATE NOCASE, "
              "SpeCodice TEXT COLLATE NOCASE PRIMARY KEY)");
    db.esegui("INSERT INTO Specialita VALUES (255, 'x', 'TRAVE', 'TR')");
    LetturaSeparata l(amb);
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    EXPECT_EQ(c.testoCella(0, 0), "TR");
    EXPECT_EQ(c.testoCella(0, 1), "TRAVE");
    c.impostaValore(1, "VO");
    c.cercaChiave();
    c.impostaValore(2, "VOLTEGGIO");
    c.impostaValore(3, "7");
    ASSERT_TRUE(c.memorizza());
    // Each value went to its named column, and Extra stays empty in the new row.
    EXPECT_EQ(l.testi("SELECT * FROM Specialita ORDER BY SpeCodice"),
              QStringList({"255|x|TRAVE|TR", "7||VOLTEGGIO|VO"}));
}

TEST(BindingPerNome, ATableWithoutADescribedFieldIsNotOpened)
{
    AmbienteProva amb;
    DatabaseProva db(amb);
    db.esegui("DROP TABLE Specialita");
    // SpeNome takes the place of SpeDescrizione, so one described field is missing.
    db.esegui("CREATE TABLE Specialita (SpeCodice TEXT, SpeNome TEXT, SpeColore INTEGER)");
    ControlloreEditor c(DescrizioneSpecialita());
    EXPECT_FALSE(c.apri());
    EXPECT_EQ(c.righeElencate(), 0);
}

TEST_F(Specialita, SearchesMatchAccentedLettersOfAnyCase)
{
    // Names with accented letters in mixed case.
    db.esegui("INSERT INTO Specialita VALUES ('NI', 'Nicolò salto', 0), ('EL', 'ÉLITE ÀNCORA', 0), ('GR', 'grÜn', 0)");
    ControlloreEditor c(DescrizioneSpecialita());
    ASSERT_TRUE(c.apri());
    const struct {
        const char* testo;
        QStringList attese;
    } casi[] = {
        {"NICOLÒ", {"NI"}}, {"nicolò", {"NI"}}, {"élite", {"EL"}}, {"*ÀNCORA", {"EL"}},
        {"*àncora", {"EL"}}, {"GRÜN", {"GR"}},  {"*ò S", {"NI"}},  {"ÒLTRE", {}},
    };
    // Accented letters match in any case, also after a star. 'ÒLTRE' matches no name.
    for (const auto& k : casi) {
        c.digitato(2, QString::fromUtf8(k.testo));
        EXPECT_EQ(colonna(c, 0), k.attese) << k.testo;
    }
}
