// The podium blocks editor: filters, in-memory sort and the store into the loaded row, without a
// widget; then the window driven by keyboard.
#include "foundations/Griglia.h"
#include "foundations/Suoni.h"
#include "masterdata/Blocchi.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/moduli/BlocchiAtl.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// 01/02/2010 is 40210, 15/06/2008 is 39614.
class BlocchiDb : public ::testing::Test {
protected:
    // Clubs get codes 1 to 3 in insert order, so 'Aurora' is club 2 and 'ARTISTICA' club 3. The
    // two ROSSI ANNA rows differ only by club, birth serial and block. BIANCHI EVA has serial 0,
    // which the list shows as 30/12/1899. Only BIANCHI EVA and the first ROSSI ANNA carry a sector
    // and a category, and J1 is GOLD's one category.
    void SetUp() override
    {
        db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('ginnastica roma'), ('Aurora'), ('ARTISTICA')");
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProLivello) VALUES ('GOLD', 'GOLD', 2), "
                  "('SILV', 'SILVER', 1)");
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello) VALUES ('A1', 'ALLIEVE', 1), "
                  "('J1', 'JUNIOR', 2)");
        db.esegui("INSERT INTO uCatXProgr VALUES ('GOLD', 'J1', 0, 0)");
        db.esegui("INSERT INTO BlocchiAtleta VALUES ('ROSSI ANNA', 'N1', 40210, 1, 'GOLD', 'J1'), "
                  "('ROSSI ANNA', '', 39614, 2, '', ''), ('BIANCHI EVA', '', 0, 3, 'SILV', 'A1'), "
                  "('VERDI L''ORA', '', 39614, 2, '', '')");
    }
    // Returns the texts of one column for every listed row, in list order. The tests compare whole
    // lists, so both the rows and their order count.
    QStringList nomi(const ControlloreEditor& c, int colonna = 0) const
    {
        QStringList l;
        for (int r = 0; r < c.righeElencate(); ++r)
            l << c.testoCella(r, colonna);
        return l;
    }
    // Declared before the database and the reader because both are built on it. Members are built
    // in declaration order, so moving this field below them would hand them an environment not yet
    // built.
    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
};

} // namespace

// The day, month and year boxes become a date serial. Leading zeros are optional. An impossible
// date such as 31 February gives no value, and so do three empty boxes.
TEST(Blocchi, BirthDateFromThreeBoxes)
{
    EXPECT_EQ(SerialeDaCaselle("01", "02", "2010"), 40210);
    EXPECT_EQ(SerialeDaCaselle("1", "2", "2010"), 40210);
    EXPECT_FALSE(SerialeDaCaselle("31", "02", "2010").has_value());
    EXPECT_FALSE(SerialeDaCaselle("", "", "").has_value());
}

// Every filter and the name box act together: a row is listed only when it passes them all.
TEST_F(BlocchiDb, FiltersTogether)
{
    ControlloreEditor c(DescrizioneBlocchi());
    ASSERT_TRUE(c.apri());
    // Before any filter all four rows are listed by name, so the dates follow BIANCHI EVA, the two
    // ROSSI ANNA rows and VERDI L'ORA.
    EXPECT_EQ(nomi(c, 2), QStringList({"30/12/1899", "01/02/2010", "15/06/2008", "15/06/2008"}));
    const struct {
        FiltriScelti f;
        const char* nome;
        QStringList attese;
    } casi[] = {
        {{}, "ROSSI", {"ROSSI ANNA", "ROSSI ANNA"}},
        {{.nascita = 39614}, "", {"ROSSI ANNA", "VERDI L'ORA"}},
        {{.societa = 2}, "", {"ROSSI ANNA", "VERDI L'ORA"}},
        {{.societa = 2}, "*ORA", {"VERDI L'ORA"}},
        {{.bloccati = true}, "", {"BIANCHI EVA", "ROSSI ANNA"}},
        {{.bloccati = true, .settore = "GOLD"}, "", {"ROSSI ANNA"}},
        {{.categoria = "A1"}, "", {"BIANCHI EVA"}},
        {{.societa = 3, .settore = "GOLD"}, "", {}},
    };
    // Filters are applied and the name box is set without typing, so nothing reloads until
    // caricaElenco. Each case replaces the previous filters: the 'Bloccati' case would list
    // nothing if club 2 were still set. A star before ORA matches it anywhere in the name.
    for (const auto& k : casi) {
        ApplicaFiltriBlocchi(c, k.f);
        c.impostaValore(1, QString::fromUtf8(k.nome));
        c.caricaElenco();
        EXPECT_EQ(nomi(c), k.attese) << k.nome << " " << k.f.settore.toStdString();
    }
}

// ConfrontoBlocchi compares by the kind of the given column, and the flag gives the direction.
TEST_F(BlocchiDb, InMemorySortByColumnKind)
{
    ControlloreEditor c(DescrizioneBlocchi());
    ASSERT_TRUE(c.apri());
    c.ordinaRighe(ConfrontoBlocchi(c, 3, true));    // club names, case counted: capitals first
    EXPECT_EQ(nomi(c, 3), QStringList({"ARTISTICA", "Aurora", "Aurora", "ginnastica roma"}));
    // Dates are compared as dates, not as shown text. Sorted by text in descending order,
    // '30/12/1899' would come first; as serial 0 it comes last.
    c.ordinaRighe(ConfrontoBlocchi(c, 2, false));   // birth dates, latest first
    EXPECT_EQ(nomi(c, 2), QStringList({"01/02/2010", "15/06/2008", "15/06/2008", "30/12/1899"}));
    // Ascending on the name column. Only the head is checked because the two ROSSI ANNA rows tie.
    c.ordinaRighe(ConfrontoBlocchi(c, 0, true));
    EXPECT_EQ(nomi(c).first(), "BIANCHI EVA");
}

// Two rows share the name ROSSI ANNA. The store reaches only the loaded row, club 1, and writes
// its birth serial back unchanged. The club 2 row keeps its empty block.
TEST_F(BlocchiDb, TheBlockGoesIntoTheLoadedRowOnly)
{
    ControlloreEditor c(DescrizioneBlocchi());
    ASSERT_TRUE(c.apri());
    c.digitato(1, "ROSSI");
    ASSERT_EQ(c.righeElencate(), 2);
    ASSERT_TRUE(c.caricaRiga(0));      // the first ROSSI ANNA (club 1)
    c.impostaValore(CampoSettore, "SILV");
    c.impostaValore(CampoCategoriaBlocco, "A1");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(lettore.testi("SELECT AtlSocieta, AtlSettore, AtlCategoria, AtlNascita FROM BlocchiAtleta "
                            "WHERE AtlDescrizione = 'ROSSI ANNA' ORDER BY AtlSocieta"),
              QStringList({"1|SILV|A1|40210", "2|||39614"}));
    // The row gone meanwhile: refused, no row added.
    db.esegui("DELETE FROM BlocchiAtleta WHERE AtlSocieta = 1");
    // Unlike the specialties editor, which inserts again a row deleted meanwhile, this editor
    // refuses the store. That is why the count stays at 3.
    EXPECT_FALSE(c.memorizza());
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n"));
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM BlocchiAtleta"), QStringList({"3"}));
}

namespace {

// Builds on the database fixture and shows the window as part of the setup.
class BlocchiForm : public BlocchiDb {
protected:
    void SetUp() override
    {
        BlocchiDb::SetUp();
        // An ASSERT failing in SetUp stops the test before its body runs.
        ASSERT_TRUE(mostraFinestra(f));
    }
    BlocchiAtl f;
};

} // namespace

TEST_F(BlocchiForm, EmptyUntilAFilterThenAUniqueNameLoadsAndStores)
{
    // The grid stays hidden, and the total reads none of four listed, until a filter or search is
    // given.
    EXPECT_FALSE(f.griglia()->isVisible());
    EXPECT_EQ(f.etichettaTotale()->text(), "0/4");
    ASSERT_TRUE(f.casella(1)->hasFocus());
    int bip = 0;
    // Counts beeps instead of sounding them, so the test can prove that the automatic load beeps
    // exactly once.
    impostaSegnaleAcustico([&bip] { ++bip; });
    digita("ver");   // one athlete only: loaded at once, with the beep, on to the sector
    EXPECT_EQ(bip, 1);
    EXPECT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f.casella(1)->text(), "VERDI L'ORA");
    EXPECT_EQ(f.data(3)->text(), "15");
    EXPECT_EQ(f.cbSocieta()->currentText(), "Aurora");
    EXPECT_TRUE(f.cbSettore()->hasFocus());
    // In change mode the name and club boxes can no longer be edited.
    EXPECT_FALSE(f.casella(1)->isEnabled());
    EXPECT_FALSE(f.cbSocieta()->isEnabled());
    f.cbSettore()->setCurrentIndex(f.cbSettore()->findText("GOLD"));
    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so the test
    // emits it to run the window's handler. Picking GOLD refills the category box.
    Q_EMIT f.cbSettore()->activated(f.cbSettore()->currentIndex());
    EXPECT_EQ(f.cbCateg()->count(), 2);   // the empty entry and GOLD's category
    f.cbCateg()->setCurrentIndex(1);
    Q_EMIT f.cbCateg()->activated(1);
    // Alt+C stores the block. The window then returns to list mode, and its labels show the block
    // just written.
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT AtlSocieta, AtlSettore, AtlCategoria, AtlNascita FROM BlocchiAtleta "
                            "WHERE AtlDescrizione = 'VERDI L''ORA'"),
              QStringList({"2|GOLD|J1|39614"}));
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Elenco);
    EXPECT_TRUE(f.lbSett()->isVisible());
    EXPECT_EQ(f.lbSett()->text(), "GOLD");
    EXPECT_EQ(f.lbCat()->text(), "J1");
}

TEST_F(BlocchiForm, ClearingABlockKeepsTheRowAndAnEmptyOneSaysSo)
{
    // Ticking 'Bloccati' lists only athletes that carry a block, by name.
    f.chkAll()->click();
    EXPECT_EQ(righeElenco(f, 0), QStringList({"BIANCHI EVA", "ROSSI ANNA"}));
    // Home then F4 moves focus to the grid, where Return loads the highlighted first row.
    tasto(Qt::Key_Home);
    tasto(Qt::Key_F4);
    ASSERT_TRUE(f.griglia()->hasFocus());
    tasto(Qt::Key_Return);
    ASSERT_EQ(f.casella(1)->text(), "BIANCHI EVA");
    // The Yes is queued before Alt+E because the confirmation is asked during that call.
    amb.dialoghi.rispondi({Risposta::Si});
    alt(&f, 'E');
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "CANCELLAZIONE BLOCCO");
    // The block is cleared to an empty sector and category. The row itself is not deleted.
    EXPECT_EQ(lettore.testi("SELECT AtlSettore, AtlCategoria FROM BlocchiAtleta WHERE AtlDescrizione = 'BIANCHI EVA'"),
              QStringList({"|"}));
    // The club choice stays after a clear: with "Bloccati" the club lists no athlete now.
    EXPECT_EQ(f.cbSocieta()->currentText(), "ARTISTICA");
    EXPECT_EQ(f.controllore().righeElencate(), 0);

    // A row with no block: nothing to clear, and the window says so.
    f.chkAll()->click();
    f.cbSocieta()->setFocus();
    tasto(Qt::Key_Escape);   // no club
    f.casella(1)->setFocus();
    digita("verdi");
    // A unique match loads at once, so the window is in change mode on a row whose block is
    // already empty.
    ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    amb.dialoghi.rispondi({Risposta::Si});
    alt(&f, 'E');
    EXPECT_EQ(amb.dialoghi.ultimo().testo, MessaggioNessunBlocco);
    // The clear is refused with the message, and the window stays in change mode on that row.
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Variazione);
}

TEST_F(BlocchiForm, CaptionClickSortsTheListedRows)
{
    f.cbSocieta()->setFocus();
    tasto(Qt::Key_Return);   // the empty club: every row
    ASSERT_EQ(righeElenco(f, 0).size(), 4);
    // A caption sort only reorders the rows already listed, and the order column is recorded as 3.
    f.ordinaDaIntestazione(3, true);
    EXPECT_EQ(righeElenco(f, 3), QStringList({"ARTISTICA", "Aurora", "Aurora", "ginnastica roma"}));
    EXPECT_EQ(f.controllore().colonnaOrdine(), 3);
}

TEST_F(BlocchiForm, CalendarFillsTheDateBoxesWithoutReloading)
{
    // Fixing the clock makes today 14/12/2026, the date the calendar opens on.
    amb.fissaAdesso(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    pilota::Passi passi;
    passi.poi([](QDialog* d) { d->reject(); });   // closed without a choice: the start date, today
    passi.avvia();
    // The click opens the calendar dialog, and the queued step rejects it. passi.finiti then shows
    // that the dialog really appeared.
    f.findChild<QPushButton*>("cmdCalendario")->click();
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(f.data(3)->text(), "14");
    EXPECT_EQ(f.data(4)->text(), "12");
    EXPECT_EQ(f.data(5)->text(), "2026");
    // The grid stays hidden: filling the date boxes from the calendar starts no search.
    EXPECT_FALSE(f.griglia()->isVisible());
}
