// The programmes editor: its rules without a widget, then the window driven by keyboard.
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/Programmi.h"
#include "masterdata/moduli/GtbProgram.h"
#include "support/DatabaseProva.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(Programmi, AbbreviationsMarksAndLabels)
{
    const struct {
        qint32 tipo;
        const char* sigla;
        int posizione;
    } casi[] = {{-1, "??", 0}, {0, "-", 1}, {1, "Ac", 2}, {2, "St", 3}, {3, "By", 4}, {7, "??", 0}};
    for (const auto& k : casi) {
        EXPECT_EQ(SiglaTipoGara(k.tipo), k.sigla);
        EXPECT_EQ(TipoGaraDaSigla(QString::fromLatin1(k.sigla)), k.posizione);
    }
    // With no count the label stops after "sommare". With a count, " su N" and the given suffix
    // are appended, so 3 and " spec." give "... su 3 spec.".
    EXPECT_EQ(TestoMiglioriPunteggi(), "migliori Punteggi da sommare");
    EXPECT_EQ(TestoMiglioriPunteggi(3, " spec."), "migliori Punteggi da sommare su 3 spec.");
    EXPECT_EQ(TestoMiglioriPunteggi(4, " gare"), "migliori Punteggi da sommare su 4 gare");
}

// In these five cases, a setting without acrobat is never wrong. With acrobat, it is accepted only
// as no team plus general ranking only, which is the pair (true, false, true).
TEST(Programmi, AcrobatConsistency)
{
    const struct {
        bool acrobat, squadra, soloGen, errata;
    } casi[] = {{true, true, true, true},   {true, false, false, true}, {true, false, true, false},
                {false, true, false, false}, {false, false, false, false}};
    for (const auto& k : casi)
        EXPECT_EQ(ImpostazioneAcrobatErrata(k.acrobat, k.squadra, k.soloGen), k.errata)
            << k.acrobat << k.squadra << k.soloGen;
}

namespace {

// Each test starts with four specialties, three categories and one programme, P1. P1 has type 2,
// teams of 3 to 5 and the team flag set, and holds two specialties and two categories.
class ProgrammiDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.esegui("INSERT INTO Specialita VALUES ('CO', 'CORPO LIBERO', 255), ('VO', 'VOLTEGGIO', 0), "
                  "('TR', 'TRAVE', 65280), ('PA', 'PARALLELE', 0)");
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatColore) VALUES "
                  "('C01', 'ALLIEVE', 2, 255), ('C02', 'JUNIOR', 1, 0), ('C03', 'SENIOR', 3, 0)");
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProSquadraMin, ProSquadraMax, ProTipoGara, "
                  "ProSoloClGen, ProSquadraSiNo, ProEslcusiva) VALUES ('P1', 'GOLD', 3, 5, 2, 0, 1, 0)");
        db.esegui("INSERT INTO uSpeXProgr VALUES ('P1', 'VO', 0), ('P1', 'CO', 1)");
        db.esegui("INSERT INTO uCatXProgr VALUES ('P1', 'C01', 6, 8), ('P1', 'C02', NULL, 10)");
    }
    // Members are built in declaration order. The environment comes first, so the database and the
    // reader are built on an environment that already exists.
    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
};

} // namespace

// Row 0 of the list is P1, and column 13 shows "St", the same text SiglaTipoGara(2) gives for its
// stored type. The two flag columns show "X" and a blank.
TEST_F(ProgrammiDb, TeamSizesAreZeroedUnlessATeamProgrammeAndTheMaximumIsWhole)
{
    ControlloreEditor c(DescrizioneProgrammi());
    ASSERT_TRUE(c.apri());
    EXPECT_EQ(c.testoCella(0, 13), "St");
    EXPECT_EQ(c.testoCella(0, 15), "X");
    EXPECT_EQ(c.testoCella(0, 14), " ");
    // Putting the key in field 1 and searching loads the stored record, and cercaChiave answers 1.
    // A store on this team programme keeps the sizes 3 and 5 and writes the 300 put in field 12.
    c.impostaValore(1, "P1");
    ASSERT_EQ(c.cercaChiave(), 1);
    EXPECT_EQ(c.valore(CasellaSquadraMin), "3");
    c.impostaValore(12, "300");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(lettore.testi("SELECT ProSquadraMin, ProSquadraMax, ProPunteggioMax FROM Programma"),
              QStringList({"3|5|300"}));

    // In the second pass, P1 is loaded again and its team flag is turned off before storing. Both
    // team sizes then come back as 0, even though the record held 3 and 5.
    c.pulisci();
    c.impostaValore(1, "P1");
    c.cercaChiave();
    c.impostaValore(CampoSquadraSiNo, "0");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(lettore.testi("SELECT ProSquadraMin, ProSquadraMax, ProSquadraSiNo FROM Programma"),
              QStringList({"0|0|0"}));
}

TEST_F(ProgrammiDb, ListsLoadAddRemoveAndTheirLimits)
{
    // Loading P1 puts CO before VO, sorted by name. It puts C02 (level 1) before C01 (level 2),
    // and C02's NULL minimum age comes back as "".
    ElenchiProgramma e;
    e.carica("P1");
    ASSERT_EQ(e.specialita().size(), 2);
    EXPECT_EQ(e.specialita().at(0).codice, "CO");   // by name
    EXPECT_EQ(e.specialita().at(0).obbligatoria, 1);
    ASSERT_EQ(e.categorie().size(), 2);
    EXPECT_EQ(e.categorie().at(0).codice, "C02");   // by level
    EXPECT_EQ(e.categorie().at(0).anniMin, "");
    EXPECT_EQ(e.categorie().at(1).anniMax, "8");

    // VO is already listed, while TR and PA are appended. The list becomes CO, VO, TR, PA, so
    // index 3 is PA. After index 1 is removed the list is CO, TR, PA, and PA's flag stays with it
    // at index 2.
    EXPECT_EQ(e.aggiungiSpecialita("VO"), ElenchiProgramma::Esito::GiaPresente);
    EXPECT_EQ(e.aggiungiSpecialita("TR"), ElenchiProgramma::Esito::Aggiunta);
    EXPECT_EQ(e.aggiungiSpecialita("PA"), ElenchiProgramma::Esito::Aggiunta);
    e.impostaObbligatoria(3, true);
    e.rimuoviSpecialita(1);   // VOLTEGGIO: the flags below move up with their rows
    ASSERT_EQ(e.specialita().size(), 3);
    EXPECT_EQ(e.specialita().at(2).codice, "PA");
    EXPECT_EQ(e.specialita().at(2).obbligatoria, 1);

    // Twelve specialties fit, the thirteenth is refused with a message.
    for (int i = 0; i < 12; ++i)
        db.esegui(
            QStringLiteral("INSERT INTO Specialita VALUES ('X%1', 'EXTRA %1', 0)").arg(i, 2, 10, QLatin1Char('0')));
    // The loop adds codes only until the list reaches MaxSpecialitaElenco. With the list at 3 and
    // the limit of 12 that the message names, it adds X00 to X08. X11 is therefore still absent
    // when it is refused for the limit, not as a duplicate.
    for (int i = 0; e.specialita().size() < MaxSpecialitaElenco; ++i)
        EXPECT_EQ(e.aggiungiSpecialita(QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'))),
                  ElenchiProgramma::Esito::Aggiunta);
    EXPECT_EQ(e.aggiungiSpecialita("X11"), ElenchiProgramma::Esito::Limite);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Non si possono inserire più di 12 Specialità");

    EXPECT_EQ(e.aggiungiCategoria("C03"), ElenchiProgramma::Esito::Aggiunta);
    EXPECT_EQ(e.aggiungiCategoria("C01"), ElenchiProgramma::Esito::GiaPresente);
    EXPECT_EQ(e.aggiungiCategoria("ZZZ"), ElenchiProgramma::Esito::Aggiunta);
    EXPECT_EQ(e.categorie().last().descrizione, "???");
    for (int i = 0; e.categorie().size() < MaxCategorieElenco; ++i)
        e.aggiungiCategoria(QStringLiteral("Q%1").arg(i));
    EXPECT_EQ(e.aggiungiCategoria("C99"), ElenchiProgramma::Esito::Limite);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Non si possono inserire più di 20 Categorie");
}

TEST_F(ProgrammiDb, AStoreThatFailsHalfwayChangesNothing)
{
    // The trigger lets every insert into uCatXProgr through except one for C03. A store therefore
    // aborts, with the trigger's text, once it reaches the category added below.
    db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON uCatXProgr WHEN NEW.Categoria = 'C03' BEGIN "
              "SELECT RAISE(ABORT, 'categoria rifiutata'); END");
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    ControlloreEditor& c = f.controllore();
    c.impostaValore(1, "P1");
    f.cercaChiave();
    ASSERT_EQ(c.modo(), ControlloreEditor::Variazione);
    c.impostaValore(2, "CAMBIATO");
    // Choosing SENIOR in the category box and pressing Return adds C03 as the third category,
    // after the two that were loaded.
    f.cbCateg()->setCurrentIndex(f.cbCateg()->findText("SENIOR"));
    f.cbCateg()->setFocus();
    tasto(Qt::Key_Return);
    ASSERT_EQ(f.elenchi().categorie().size(), 3);
    f.conferma();
    // The failure is reported as one message beginning "ERRORE\n" that carries the database's own
    // text. The window stays in change mode, and the description, specialties and categories read
    // back as before.
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n"));
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("categoria rifiutata"));
    EXPECT_EQ(c.modo(), ControlloreEditor::Variazione);
    EXPECT_EQ(lettore.testi("SELECT ProDescrizione FROM Programma"), QStringList({"GOLD"}));
    EXPECT_EQ(lettore.testi("SELECT Specialita, Obbligatoria FROM uSpeXProgr ORDER BY 1"),
              QStringList({"CO|1", "VO|0"}));
    EXPECT_EQ(lettore.testi("SELECT Categoria, AnniMin, AnniMax FROM uCatXProgr ORDER BY 1"),
              QStringList({"C01|6|8", "C02||10"}));
}

TEST_F(ProgrammiDb, NewStartProgrammeByKeyboardStoresWhatTheScreenShows)
{
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    // Typing a code that is not stored and pressing Tab switches the window to insert mode.
    digita("p2");
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.etichettaAzione()->text(), "INSERIMENTO");
    // The description is typed in lower case and stored as "SILVER".
    digita("silver");
    tasto(Qt::Key_Return);
    digita("4");            // best scores of the general ranking
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    digita("3");            // competitions of the circuit
    tasto(Qt::Key_Tab);
    EXPECT_EQ(f.lbTotBestRegG()->text(), "migliori Punteggi da sommare su 3 gare");
    // This team size is typed while the team flag is off. ProSquadraMin is stored as 0 and the
    // team flag as 0.
    f.casella(9)->setText("4");   // a team size typed while not a team programme
    // The combo's index is the type plus one, the same mapping TipoGaraDaSigla uses. Index 3 is
    // therefore stored as ProTipoGara 2.
    f.cbTipoGara()->setCurrentIndex(3);   // START
    // TRAVE is offered a second time and refused as already present. That leaves two specialties,
    // so the label reads "su 2 spec.".
    for (const char* s : {"TRAVE", "CORPO LIBERO", "TRAVE"}) {
        f.cbSpecial()->setCurrentIndex(f.cbSpecial()->findText(s));
        f.cbSpecial()->setFocus();
        tasto(Qt::Key_Return);
    }
    ASSERT_EQ(f.elenchi().specialita().size(), 2);
    EXPECT_EQ(f.lbTotBestGara()->text(), "migliori Punteggi da sommare su 2 spec.");
    ASSERT_TRUE(f.chkObbl(1)->isVisible());
    // chkObbl(1) belongs to the second row, CORPO LIBERO. It is stored with Obbligatoria 1, after
    // TR in rowid order.
    f.chkObbl(1)->click();
    f.cbCateg()->setCurrentIndex(f.cbCateg()->findText("JUNIOR"));
    f.cbCateg()->setFocus();
    // Insert on the category box adds JUNIOR. Its minimum-age box Txt14 keeps only the digits of
    // "1x2", giving 12, and the empty maximum is stored as 0.
    tasto(Qt::Key_Insert);
    QLineEdit* minimo = f.findChild<QLineEdit*>("Txt14");
    ASSERT_TRUE(minimo && minimo->isVisible());
    minimo->setFocus();
    digita("1x2");
    EXPECT_EQ(minimo->text(), "12");
    // Alt+C stores the new programme with its two lists. Afterwards the window is back in list
    // mode.
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT ProCodice, ProDescrizione, ProGenNumProve, ProNumGare, ProSquadraMin, ProTipoGara, "
                            "ProSquadraSiNo FROM Programma WHERE ProCodice = 'P2'"),
              QStringList({"P2|SILVER|4|3|0|2|0"}));
    EXPECT_EQ(lettore.testi("SELECT Specialita, Obbligatoria FROM uSpeXProgr WHERE Programma = 'P2' ORDER BY rowid"),
              QStringList({"TR|0", "CO|1"}));
    EXPECT_EQ(lettore.testi("SELECT Categoria, AnniMin, AnniMax FROM uCatXProgr WHERE Programma = 'P2'"),
              QStringList({"C02|12|0"}));
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Elenco);
}

TEST_F(ProgrammiDb, AcrobatTeamProgrammeAsksAtOnceWhenLoaded)
{
    // Type 1 is the one abbreviated "Ac".
    db.esegui("UPDATE Programma SET ProTipoGara = 1");
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    // The queued No answers the question asked as P1 is loaded with F4 and Return. The window then
    // shows general ranking only, without a team. This matches ImpostazioneAcrobatErrata(true,
    // false, true) being false, and nothing is written until Alt+C.
    amb.dialoghi.rispondi({Risposta::No});
    tasto(Qt::Key_F4);
    tasto(Qt::Key_Return);
    ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(amb.dialoghi.messaggi.first().testo, DomandaAcrobat);
    EXPECT_EQ(amb.dialoghi.messaggi.first().titolo, "Programma ACROBAT");
    EXPECT_TRUE(f.chkSoloGen()->isChecked());
    EXPECT_FALSE(f.chkSquadra()->isChecked());
    EXPECT_TRUE(f.frame3()->isVisible());          // ACROBAT keeps the team frame
    EXPECT_FALSE(f.casella(4)->isVisible());       // only the general ranking
    EXPECT_EQ(lettore.testi("SELECT ProSquadraSiNo FROM Programma"), QStringList({"1"}));   // not stored yet
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT ProSoloClGen, ProSquadraSiNo, ProSquadraMin FROM Programma"),
              QStringList({"1|0|0"}));
}

TEST_F(ProgrammiDb, DelRemovesASpecialtyAndItsFlagGoesWithIt)
{
    // The two updates swap the loaded flags, so VOLTEGGIO is mandatory and CORPO LIBERO is not.
    db.esegui("UPDATE uSpeXProgr SET Obbligatoria = 1 WHERE Specialita = 'VO'");
    db.esegui("UPDATE uSpeXProgr SET Obbligatoria = 0 WHERE Specialita = 'CO'");
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    digita("p1");
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    ASSERT_TRUE(f.chkObbl(1)->isVisible());        // START: the mandatory boxes show
    EXPECT_TRUE(f.chkObbl(1)->isChecked());        // VOLTEGGIO
    f.flxGridSpe()->setFocus();
    // Row 0 is CORPO LIBERO, because the list is sorted by name.
    f.flxGridSpe()->setRow(0);
    tasto(Qt::Key_Delete);                         // CORPO LIBERO goes, VOLTEGGIO moves up with its flag
    ASSERT_EQ(f.elenchi().specialita().size(), 1);
    EXPECT_TRUE(f.chkObbl(0)->isChecked());
    EXPECT_FALSE(f.chkObbl(1)->isVisible());
    EXPECT_EQ(f.lbTotBestGara()->text(), "migliori Punteggi da sommare su 1 spec.");
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT Specialita, Obbligatoria FROM uSpeXProgr WHERE Programma = 'P1'"),
              QStringList({"VO|1"}));
}

// On an 800 x 600 screen, in list mode and with a programme loaded (its categories with their
// ages), nothing is cut, lies outside or covers another control, and each age box stands on
// its category's row. With BRELTA_FOTO set, the pictures at that size and at 1600 x 1000.
TEST_F(ProgrammiDb, NothingCutOrOverlappingAt800x600)
{
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    MostraAllaDimensione(f, 800, 600);
    EXPECT_LE(f.width(), 800);
    EXPECT_EQ(ProblemiDisposizione(f), QStringList{}) << "list mode";
    if (!cartellaFoto().isEmpty())
        EXPECT_TRUE(fotografa(f, "GtbProgram-elenco-800x600"));
    digita("p1");
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    // After P1 is loaded, this waits before the layout is checked again.
    pilota::attendi(20);
    EXPECT_EQ(ProblemiDisposizione(f), QStringList{}) << "change mode";
    Griglia* categorie = f.findChild<Griglia*>("FlxGridCat");
    for (int r = 0; r < 2; ++r) {
        // Rows 0 and 1 have their age boxes Txt14 and Txt16. Each box's top must lie within 2
        // pixels of its grid row's position, converted from twips.
        auto* anni = f.findChild<QLineEdit*>(QStringLiteral("Txt%1").arg(14 + 2 * r));
        ASSERT_TRUE(anni && anni->isVisible()) << r;
        const int alto = anni->mapTo(&f, QPoint(0, 0)).y();
        const int riga = categorie->mapTo(&f, QPoint(0, 0)).y() + PixelDaTwips(categorie->RowPos(r));
        EXPECT_NEAR(alto, riga, 2) << r;
    }
    if (!cartellaFoto().isEmpty()) {
        EXPECT_TRUE(fotografa(f, "GtbProgram-800x600"));
        MostraAllaDimensione(f, 1600, 1000);
        EXPECT_TRUE(fotografa(f, "GtbProgram-1600x1000"));
    }
}

// Insert mode hides the list; its height stays empty: every box, caption and button stands
// where change mode has it, at the designed size and on a taller window, though the new
// programme's specialty and category lists are empty where the changed one's are not.
TEST_F(ProgrammiDb, InsertModeKeepsEveryControlWhereChangeModeHasIt)
{
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    // The first pass uses QSize(), which is -1 by -1; the second uses 1024 x 768. dove records the
    // size actually reached, for the failure messages.
    for (const QSize dimensione : {QSize(), QSize(1024, 768)}) {
        MostraAllaDimensione(f, dimensione.width(), dimensione.height());
        const QString dove = QStringLiteral("%1 x %2").arg(f.width()).arg(f.height());
        digita("p1");
        tasto(Qt::Key_Tab);
        ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
        pilota::attendi(20);
        // Positions are taken with P1 in change mode. Escape then leaves, and P2 opens insert mode
        // with its list hidden. The final Escape returns the window to list mode for the next
        // pass.
        const QMap<QString, QRect> variazione = PostiControlli(f);
        tasto(Qt::Key_Escape);
        digita("p2");
        tasto(Qt::Key_Tab);
        ASSERT_EQ(f.etichettaAzione()->text(), "INSERIMENTO");
        ASSERT_FALSE(f.griglia()->isVisible());
        pilota::attendi(20);
        EXPECT_EQ(ControlliSpostati(variazione, PostiControlli(f)), QStringList{}) << dove.toStdString();
        EXPECT_EQ(ProblemiDisposizione(f), QStringList{}) << dove.toStdString();
        tasto(Qt::Key_Escape);
    }
}

TEST_F(ProgrammiDb, Fotografia)
{
    // This test reads BRELTA_FOTO, not the BRELTA_FOTO_DIR used by the printing tests. It saves
    // one picture of P1 in change mode.
    const QString cartella = qEnvironmentVariable("BRELTA_FOTO");
    if (cartella.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GtbProgram f;
    ASSERT_TRUE(mostraFinestra(f));
    digita("p1");
    tasto(Qt::Key_Tab);
    EXPECT_TRUE(f.grab().save(cartella + "/GtbProgram.png"));
}
