/*
 * Tests the athletes-in-competition editor AtletiGara. The fixture makes competition 1 active and
 * sets its header fields by hand. It holds three athletes, of whom two are registered, and three
 * podium lines for one athlete, one of them in a category outside the programme.
 * Ingressi().AtletiGara.plAgNome is global input read when the form opens, so the fixture clears
 * it on both construction and destruction, keeping one test from leaking into the next. The tests
 * drive the list filters, the lookup by card, the checks on storing, code generation, deletion,
 * the card change, opening with a name, the calendar and the sizing of the podium grid.
 */
#include "competitions/moduli/AtletiGara.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "support/Comandi.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

struct ProvaAtletiGara : ProvaGare {
    ProvaAtletiGara()
    {
        gara(1, 2026, "GAF", 1, 46150, 46152, 1);
        attiva(1, 2026, "GAF");
        // These fields make up the header label: the progressive 1 and the count 3 appear as
        // "(1.3)", and the description follows the code "0001".
        Proc().GaraAttiva.ProDescrizione = "Artistica Femm";
        Proc().GaraAttiva.BasProgressivo = 1;
        Proc().GaraAttiva.ProNumGare = 3;
        Proc().GaraAttiva.BasData1 = 46150;
        Proc().GaraAttiva.BasData2 = 46152;
        Ingressi().AtletiGara.plAgNome.clear();
        for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
            db.creaTabellaProgrammaStagione(m, "GAF_26");
        // The columns go card, description, note, day, month, year, category, club, date. Athlete
        // A2 has no birth day, month or year and holds S1, a category the programme does not have.
        db.esegui("INSERT INTO Atleta_GAF_26 VALUES ('A1', 'ROSSI MARIA', '', 3, 4, 2010, 'A1', 1, 40271),"
                  " ('A2', 'ROSSETTI ANNA', 'NOTA', 0, 0, 0, 'S1', 2, 0), ('B7', 'BIANCHI LUCIA', '', 1, 1, 2012, 'J1', 2, 0)");
        db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (1, 'A1', ''), (1, 'A2', '')");
        db.esegui("INSERT INTO wIscritti (IscGara, IscTessera, IscNome) VALUES (1, 'A1', 'ROSSI MARIA')");
        // Only two of the three podium lines of athlete A1 show in the podium grid, but the card
        // change carries all three.
        db.esegui("INSERT INTO uAbbPodi VALUES (1, 'A1', 'A1', 'VOL', 1), (1, 'A1', 'J1', 'COR', 2), (1, 'A1', 'XX', 'COR', 3)");
    }
    ~ProvaAtletiGara() { Ingressi().AtletiGara.plAgNome.clear(); }
    QString nome(const char* tessera) const
    {
        return db.valore("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = ?", {tessera}).toString();
    }
};

// From the tests: Txt1 is the card, Txt2 the name, Txt3 the note, and Txt4 to Txt6 the birth day,
// month and year.
QLineEdit* txt(QWidget& f, int i) { return f.findChild<QLineEdit*>(QString("Txt%1").arg(i)); }
QPushButton* comando(QWidget& f, const char* nome) { return f.findChild<QPushButton*>(nome); }

} // namespace

TEST(AtletiGara, FiltersWithAsteriskAndCombosListWithNamesJoined)
{
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    EXPECT_EQ(f.windowTitle(), "GESTIONE DEGLI ATLETI IN GARA");
    EXPECT_EQ(f.findChild<QLabel*>("lbGara")->text(), "0001  Artistica Femm   (1.3)        08/05/26  -  10/05/26");
    // It opens in list mode with the list hidden.
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "0/3");
    EXPECT_FALSE(griglia->isVisible());
    // Two typed letters leave the total at 0/3, so the list is not reloaded.
    txt(f, 2)->setText("RO");   // one or two letters do not reload
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "0/3");
    // The asterisk stands for any run of letters, so "R*SS" matches both names that start with
    // "ROSS".
    txt(f, 2)->setText("R*SS");
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"A2", "A1"}));
    EXPECT_EQ(colonna(griglia, 6), (QStringList{"Senior", "Allieve 1"}));
    EXPECT_EQ(colonna(griglia, 7), (QStringList{"Virtus d'Aosta", "Ginnastica Roma"}));
    // The birth date is shown as year/month/day, and an athlete with zero fields shows it empty.
    EXPECT_EQ(colonna(griglia, 8), (QStringList{"", "2010/04/03"}));
    // Day and month are shown zero-padded to two digits.
    EXPECT_EQ(colonna(griglia, 3), (QStringList{"00", "03"}));
    EXPECT_EQ(colonna(griglia, 4), (QStringList{"00", "04"}));
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "2/3");
    // The category combo filters together with the name.
    auto* categorie = f.findChild<QComboBox*>("cbCateg");
    categorie->setCurrentIndex(categorie->findText("Allieve 1"));
    Q_EMIT categorie->activated(categorie->currentIndex());
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"A1"}));
    // The day filters exactly.
    txt(f, 2)->clear();
    categorie->setCurrentIndex(0);
    Q_EMIT categorie->activated(0);
    // The day filter "1" matches only the athlete born on day 1, not the one born on day 3.
    txt(f, 4)->setText("1");
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"B7"}));
    // "&ANNULLA": the list hidden, the combos without choice; the emptied day filters no more.
    categorie->setCurrentIndex(categorie->findText("Allieve 1"));
    Q_EMIT categorie->activated(categorie->currentIndex());
    // Command11 is "&ANNULLA".
    f.findChild<QPushButton*>("Command11")->click();
    EXPECT_FALSE(griglia->isVisible());
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "0/3");
    EXPECT_EQ(categorie->currentIndex(), -1);
    EXPECT_EQ(txt(f, 4)->text(), "");
    // Cleaning the mask with true lists every athlete, so the total becomes 3/3.
    f.pulisciMaschera(true);
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "3/3");
    // A header click sorts; the same click again changes nothing.
    txt(f, 4)->clear();
    // A right-button click on header cell 1 sorts the names in descending order.
    clicCella(griglia, 0, 1, Qt::RightButton);
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"ROSSI MARIA", "ROSSETTI ANNA", "BIANCHI LUCIA"}));
}

TEST(AtletiGara, LookupChangeCarriesTheNameAndStoresWithAStoredCategoryKept)
{
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    txt(f, 1)->setText("A2");
    // cercaChiave is called directly, standing in for leaving the card field.
    f.cercaChiave();
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "VARIAZIONE");
    EXPECT_EQ(txt(f, 2)->text(), "ROSSETTI ANNA");
    // S1 is not a category of the programme: no choice shown, the stored code kept.
    EXPECT_EQ(f.findChild<QComboBox*>("cbCateg")->currentIndex(), -1);
    EXPECT_TRUE(comando(f, "cmdModCod")->isVisible());
    txt(f, 2)->setText("ROSSETTI O'HARA \"ANNA\"");
    txt(f, 4)->setText("5");
    txt(f, 5)->setText("6");
    txt(f, 6)->setText("11");
    // The queued Yes answers the rename question that the store will ask.
    g.amb.dialoghi.rispondi({Risposta::Si});
    comando(f, "Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(),
              (QStringList{"TESSERA già abbinata all'Atleta\nROSSETTI ANNA\nI suoi dati sono pronti per la variazione",
                           "CONFERMI IL CAMBIO DEL NOMINATIVO DELL'ATLETA\nROSSETTI ANNA\nIN\nROSSETTI O'HARA \"ANNA\" ?"}));
    EXPECT_EQ(g.nome("A2"), "ROSSETTI O'HARA \"ANNA\"");
    // The store keeps category S1, takes the year 2011, and stores the date as the number that
    // LeggiData gives for the typed day, month and year.
    EXPECT_EQ(g.db.valore("SELECT AtlCategoria || '|' || AtlNatoAA || '|' || AtlData FROM Atleta_GAF_26 WHERE AtlCodice = 'A2'")
                  .toString(),
              "S1|2011|" + QString::number(qint32(*LeggiData("5/6/2011"))));
    // A successful store empties the action label.
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "");
}

// A new athlete typed with a card already used: the editor says whose card it is, and the
// new name is not stored over hers unless the question is answered Yes.
TEST(AtletiGara, ATypedCardOfAnotherAthleteSaysWhoseAndAsksBeforeRenaming)
{
    ProvaAtletiGara g;
    AtletiGara f;
    ASSERT_TRUE(mostraFinestra(f));
    txt(f, 1)->setFocus();
    // Here the card is typed and left with Tab, the path a user takes, unlike the direct
    // cercaChiave calls elsewhere.
    digita("B7");
    tasto(Qt::Key_Tab);
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "VARIAZIONE");
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo,
              "TESSERA già abbinata all'Atleta\nBIANCHI LUCIA\nI suoi dati sono pronti per la variazione");
    EXPECT_EQ(fuoco(), txt(f, 2));
    digita("GALLI MARA");
    // No answer is queued, so the rename is not confirmed: the stored name stays and the editor
    // stays in change mode with the focus on the name.
    comando(f, "Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "CONFERMI IL CAMBIO DEL NOMINATIVO DELL'ATLETA\nBIANCHI LUCIA\nIN\nGALLI MARA ?");
    EXPECT_EQ(g.amb.dialoghi.ultimo().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(g.nome("B7"), "BIANCHI LUCIA");
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "VARIAZIONE");
    EXPECT_EQ(fuoco(), txt(f, 2));
    // A change that keeps the name asks nothing.
    txt(f, 2)->setText("bianchi lucia");
    txt(f, 3)->setText("NOTA");
    const qsizetype mostrati = g.amb.dialoghi.messaggi.size();
    comando(f, "Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), mostrati);
    EXPECT_EQ(g.db.valore("SELECT AtlNome FROM Atleta_GAF_26 WHERE AtlCodice = 'B7'").toString(), "NOTA");
}

TEST(AtletiGara, ChecksRefuseWithTheirMessages)
{
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    txt(f, 1)->setText("N1");
    f.cercaChiave();
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "INSERIMENTO");
    txt(f, 2)->setText("NUOVA");
    txt(f, 4)->setText("1");
    // Month 13 is refused as error 4, and its title carries that number.
    txt(f, 5)->setText("13");
    comando(f, "Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "MESE DI NASCITA  ERRATO");
    EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, "ERRORE N. 4");
    txt(f, 5)->setText("2");
    txt(f, 6)->setText("2025");
    // This birth date is refused too, and since both stores fail the athlete is never created.
    comando(f, "Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "DATA DI NASCITA  ERRATA");
    EXPECT_TRUE(g.nome("N1").isEmpty());
    txt(f, 4)->clear();
    txt(f, 5)->clear();
    txt(f, 6)->clear();
    // With day, month and year all empty the store goes through, and both the date and the year
    // are stored as 0.
    comando(f, "Command13")->click();
    EXPECT_EQ(g.nome("N1"), "NUOVA");
    EXPECT_EQ(g.conta("SELECT AtlData + AtlNatoAA FROM Atleta_GAF_26 WHERE AtlCodice = 'N1'"), 0);
}

TEST(AtletiGara, GenerateDeleteAndCardChange)
{
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    // cmdNewCod fills the card field with a generated code and switches to insertion.
    comando(f, "cmdNewCod")->click();
    EXPECT_EQ(txt(f, 1)->text(), "zz0001");
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "INSERIMENTO");
    txt(f, 2)->setText("GENERATA");
    comando(f, "Command13")->click();
    EXPECT_EQ(g.nome("zz0001"), "GENERATA");
    // Delete: the question defaults to No; Yes deletes only the row.
    txt(f, 1)->setText("A2");
    f.cercaChiave();
    // With Yes queued, the athlete's row is deleted but its registration row stays.
    g.amb.dialoghi.rispondi({Risposta::Si});
    comando(f, "Command12")->click();
    EXPECT_TRUE(g.nome("A2").isEmpty());
    EXPECT_EQ(g.conta("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTessera = 'A2'"), 1);
    // Card change from change mode.
    txt(f, 1)->setText("A1");
    f.cercaChiave();
    EXPECT_TRUE(f.findChild<Griglia*>("FlxGridPodi")->isVisible());
    EXPECT_EQ(f.findChild<Griglia*>("FlxGridPodi")->Rows(), 2);
    comando(f, "cmdModCod")->click();
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "MODIFICA TESSERA");
    // A new card already used by another athlete is refused with a message naming its holder.
    f.findChild<QLineEdit*>("TxtNew")->setText("B7");
    comando(f, "Command13")->click();
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::StartsWith("TESSERA già abbinata all'Atleta\nBIANCHI"));
    f.findChild<QLineEdit*>("TxtNew")->setText("N9");
    // The accepted card change reaches the athlete, the registration, all three podium lines (the
    // one in a category outside the programme included) and wIscritti.
    comando(f, "Command13")->click();
    EXPECT_EQ(g.nome("N9"), "ROSSI MARIA");
    EXPECT_EQ(g.conta("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarTessera = 'N9'"), 1);
    EXPECT_EQ(g.conta("SELECT count(*) FROM uAbbPodi WHERE Atleta = 'N9'"), 3);
    EXPECT_EQ(g.conta("SELECT count(*) FROM wIscritti WHERE IscTessera = 'N9'"), 1);
}

TEST(AtletiGara, OpenedWithANameLoadsTheMatchAndClosesAfterTheStore)
{
    ProvaAtletiGara g;
    // The name is set before the form is built, because the form reads it on opening; the single
    // match loads athlete A1 in change mode.
    Ingressi().AtletiGara.plAgNome = "ROSSI M";
    AtletiGara f;
    f.show();
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "VARIAZIONE");
    EXPECT_EQ(txt(f, 1)->text(), "A1");
    txt(f, 3)->setText("NOTA");
    comando(f, "Command13")->click();
    // The close comes after the store, so the wait lets it take effect before the check.
    pilota::attendi(50);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(g.db.valore("SELECT AtlNome FROM Atleta_GAF_26 WHERE AtlCodice = 'A1'").toString(), "NOTA");
    // After "&ANNULLA" it stays open; the next deletion closes it.
    Ingressi().AtletiGara.plAgNome = "BIANCHI";
    AtletiGara k;
    k.show();
    k.findChild<QPushButton*>("Command11")->click();
    EXPECT_TRUE(k.isVisible());
    txt(k, 1)->setText("B7");
    k.cercaChiave();
    g.amb.dialoghi.rispondi({Risposta::Si});
    comando(k, "Command12")->click();
    pilota::attendi(50);
    EXPECT_FALSE(k.isVisible());
    EXPECT_TRUE(g.nome("B7").isEmpty());
    // Several matches: listed, nothing loaded.
    Ingressi().AtletiGara.plAgNome = "ROS";
    AtletiGara h;
    h.show();
    EXPECT_EQ(h.findChild<QLabel*>("lbAzione")->text(), "");
    EXPECT_EQ(colonna(h.findChild<Griglia*>("FlxGrid1"), 0), (QStringList{"A2", "A1"}));
}

TEST(AtletiGara, CalendarClosedWithoutChoiceGivesTodayAndPodiumGridSizes)
{
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    txt(f, 1)->setText("N5");
    f.cercaChiave();
    pilota::Passi passi;
    // The step is queued before the click, because the calendar opens modally; the step rejects
    // the calendar as soon as it shows.
    passi.poi([](QDialog* d) { d->reject(); });
    passi.avvia();
    comando(f, "cmdCalendario")->click();
    // Rejected without a choice, the calendar fills the three date fields with the day the clock
    // gives as today.
    EXPECT_EQ(QStringList({txt(f, 4)->text(), txt(f, 5)->text(), txt(f, 6)->text()}), (QStringList{"10", "05", "2026"}));
    // Seven podium lines: no scroll bar, seven rows tall; eight: a scroll bar and 1650 twips wide.
    auto* podi = f.findChild<Griglia*>("FlxGridPodi");
    for (int n : {7, 8}) {
        g.db.esegui("DELETE FROM uAbbPodi");
        for (int i = 0; i < n; ++i)
            g.db.esegui("INSERT INTO uAbbPodi VALUES (1, 'A1', 'A1', 'VOL', ?)", {i + 1});
        // After "&ANNULLA" the athlete is looked up again, so the podium grid is rebuilt from the
        // new lines.
        f.findChild<QPushButton*>("Command11")->click();
        txt(f, 1)->setText("A1");
        f.cercaChiave();
        ASSERT_TRUE(podi->isVisible());
        EXPECT_EQ(podi->Rows(), n);
        EXPECT_EQ(podi->ScrollBars(), n > 7 ? Griglia::Barre::Verticale : Griglia::Barre::Nessuna);
        EXPECT_EQ(podi->width(), PixelDaTwips(n > 7 ? 1650 : 1380));
    }
}

TEST(AtletiGara, Fotografia)
{
    // The snapshot test runs only when a folder for the snapshots is set.
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    ProvaAtletiGara g;
    AtletiGara f;
    f.show();
    f.pulisciMaschera(true);
    pilota::attendi(30);
    // The snapshots are taken after a short wait, so that layout and painting have settled.
    EXPECT_TRUE(fotografa(f, "AtletiGara"));
    txt(f, 1)->setText("A2");
    f.cercaChiave();
    f.findChild<QPushButton*>("cmdModCod")->click();
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "AtletiGara-tessera"));
}
