// The categories editor: groups and exclusions without a widget, then the window by keyboard.
#include "foundations/Griglia.h"
#include "masterdata/Categorie.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/moduli/GtbCateg.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

// EsclusioniDaScrivere gives four slots: the ticked boxes in box order, then the stored codes that
// have no box, padded with a single space. A stored code that has a box, such as P1, follows its
// tick alone. EsclusioneAmmessa tells whether one more tick still fits. In the fourth case three
// ticks plus the kept OLD fill all four slots, so no further tick is allowed. With five ticks only
// P1 to P4 are written.
TEST(Esclusioni, TickedInBoxOrderThenKeptCodesAtMostFour)
{
    const QStringList caselle{"P1", "P2", "P3", "P4", "P5"};
    const struct {
        QSet<QString> spuntate;
        QStringList memorizzate;
        QStringList attese;
        bool altraAmmessa;
    } casi[] = {
        {{}, {}, {" ", " ", " ", " "}, true},
        {{"P3", "P1"}, {"P1", " ", " ", " "}, {"P1", "P3", " ", " "}, true},
        {{"P2"}, {"OLD", "P2", " ", " "}, {"P2", "OLD", " ", " "}, true},            // no box for OLD: kept
        {{"P1", "P2", "P3"}, {"OLD", " ", " ", " "}, {"P1", "P2", "P3", "OLD"}, false},
        {{"P1", "P2", "P3", "P4", "P5"}, {}, {"P1", "P2", "P3", "P4"}, false},
    };
    for (const auto& k : casi) {
        EXPECT_EQ(EsclusioniDaScrivere(caselle, k.spuntate, k.memorizzate), k.attese)
            << k.attese.join(',').toStdString();
        EXPECT_EQ(EsclusioneAmmessa(caselle, k.spuntate, k.memorizzate), k.altraAmmessa);
    }
}

namespace {

class CategorieDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A1 is young ('G'), has no parallel bars and keeps OLD as its first excluded programme,
        // though no programme has that code. J1 holds 'X' for young or old, a value the store
        // later refuses.
        db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatSpeAtlEscl, CatGiovaneVecchio, "
                  "CatColore, CatNoParallele, CatNoProgr1, CatNoProgr2, CatNoProgr3, CatNoProgr4, CatDescrUff) VALUES "
                  "('A1', 'ALLIEVE 1', 1, 2, 'G', 255, 1, 'OLD', ' ', ' ', ' ', 'ALLIEVE PRIMA'), "
                  "('A2', 'ALLIEVE 2', 2, 0, 'V', 0, 0, ' ', ' ', ' ', ' ', ' '), "
                  "('J1', 'JUNIOR', 3, 0, 'X', 65280, 0, ' ', ' ', ' ', ' ', ' ')");
        // A1's group lists J1, A2 and ZZ. ZZ is not a category, and the group tests rely on that.
        db.esegui("INSERT INTO uCatXCateg VALUES ('A1', 'J1'), ('A1', 'A2'), ('A1', 'ZZ')");
        // Three programmes. BASE, of level 0, is the one that gets no tick box in the window tests
        // below.
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProLivello) VALUES ('GOLD', 'GOLD', 1), "
                  "('SILV', 'SILVER', 2), ('BASE', 'BASE', 0)");
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
};

} // namespace

TEST_F(CategorieDb, ListShowsMarksColoursAndGroupColumns)
{
    ControlloreEditor c(DescrizioneCategorie());
    ASSERT_TRUE(c.apri());
    // ordineColonne holds sixteen entries. The checks pin where the official description and the
    // G/V field are shown.
    const QList<int> ordine = c.descrizione().ordineColonne();
    ASSERT_EQ(ordine.size(), 16);
    EXPECT_EQ(ordine.at(11), 4);    // the official description's column
    EXPECT_EQ(ordine.at(4), 5);     // G/V
    EXPECT_EQ(c.testoCella(0, 0), "A1");
    EXPECT_EQ(c.testoCella(0, 7), "X");   // no parallel bars
    EXPECT_EQ(c.testoCella(1, 7), " ");
    // Members in code order, the one no longer a category included.
    EXPECT_EQ(QStringList({c.testoCella(0, 12), c.testoCella(0, 13), c.testoCella(0, 14), c.testoCella(0, 15)}),
              QStringList({"A2", "J1", "ZZ", ""}));
}

TEST_F(CategorieDb, GroupMembersLimitAndRewrite)
{
    // MembriGruppo keeps the group in memory; nothing reaches the database until scrivi.
    MembriGruppo g;
    g.carica("A1");
    ASSERT_EQ(g.membri().size(), 2);   // ZZ is no longer a category
    EXPECT_EQ(g.aggiungi("J1"), MembriGruppo::Esito::GiaPresente);
    EXPECT_EQ(g.aggiungi("A1"), MembriGruppo::Esito::Aggiunto);   // a category may join its own group
    for (int i = 0; g.membri().size() < MaxMembriGruppo; ++i)
        g.aggiungi(QStringLiteral("Q%1").arg(i));
    EXPECT_EQ(g.membri().last().descrizione, "???");
    // Past the limit a member is refused and a message is shown.
    EXPECT_EQ(g.aggiungi("Z9"), MembriGruppo::Esito::Limite);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Non si possono inserire più di 10 Categorie");
    QString errore;
    // scrivi rewrites the group's rows from memory. A1 gets ten rows, and ZZ, never loaded, is
    // gone; otherwise there would be eleven.
    ASSERT_TRUE(g.scrivi("A1", errore));
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM uCatXCateg WHERE uCcCodice = 'A1'"), QStringList({"10"}));
    // After svuota the rewrite leaves the table empty, as A1 was its only group.
    g.svuota();
    ASSERT_TRUE(g.scrivi("A1", errore));
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM uCatXCateg"), QStringList({"0"}));
}

TEST_F(CategorieDb, StoreAsksForYoungOldAndWritesBlanksAsOneSpace)
{
    ControlloreEditor c(DescrizioneCategorie());
    ASSERT_TRUE(c.apri());
    // J1 is found, so the editor is in change mode with its stored 'X'.
    c.impostaValore(1, "J1");
    ASSERT_EQ(c.cercaChiave(), 1);
    EXPECT_EQ(c.valore(CampoGiovaneVecchio), "X");
    // 'X' stops the store with its own message.
    EXPECT_FALSE(c.memorizza());
    EXPECT_EQ(amb.dialoghi.ultimo().testo, MessaggioGiovaneVecchioCategoria);
    c.impostaValore(CampoGiovaneVecchio, "G");
    // The emptied level is written as 0. The blank texts are stored as a single space, not an
    // empty string.
    c.impostaValore(3, "");
    c.impostaValore(5, "");
    ASSERT_TRUE(c.memorizza());
    EXPECT_EQ(lettore.testi("SELECT CatLivello, CatSpeAtlEscl, CatGiovaneVecchio, CatDescrUff, CatNoProgr1 "
                            "FROM Categoria WHERE CatCodice = 'J1'"),
              QStringList({"0|0|G| | "}));
}

TEST_F(CategorieDb, NewCategoryByKeyboardWithGroupAndExclusions)
{
    GtbCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    // Only two programmes, GOLD and SILV, get a tick box; the third box is hidden.
    ASSERT_TRUE(f.ckGara(1)->isVisible());
    EXPECT_EQ(f.ckGara(1)->text(), "GOLD");
    EXPECT_EQ(f.ckGara(2)->text(), "SILV");
    EXPECT_FALSE(f.ckGara(3)->isVisible());
    // The code followed by Tab is looked up; S1 is new, so the window enters insert mode.
    digita("s1");
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.etichettaAzione()->text(), "INSERIMENTO");
    // The description box uppercases and holds eleven characters, so the closing quote typed last
    // does not fit. A full box moves focus to the level, so the '4' lands there.
    digita("senior l'\"1\"");
    EXPECT_EQ(f.casella(2)->text(), "SENIOR L'\"1");   // full: on to the level
    ASSERT_TRUE(f.casella(3)->hasFocus());
    digita("4");
    // Index 1 is the 'V' choice. activated is emitted because setting the index alone runs no
    // handler.
    f.cbYouOld()->setCurrentIndex(1);
    Q_EMIT f.cbYouOld()->activated(1);
    f.ckGara(2)->click();
    // Return in the category box adds the chosen member. The second JUNIOR is a duplicate and is
    // not added, which leaves two members.
    for (const char* c : {"JUNIOR", "ALLIEVE 2", "JUNIOR"}) {
        f.cbCateg()->setCurrentIndex(f.cbCateg()->findText(c));
        f.cbCateg()->setFocus();
        tasto(Qt::Key_Return);
    }
    ASSERT_EQ(f.gruppo().membri().size(), 2);
    alt(&f, 'C');
    // The ticked SILV becomes the first excluded programme and the other slots are a single space.
    // The new category gets the colour 16777215 although none was chosen.
    EXPECT_EQ(
        lettore.testi("SELECT CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio, CatColore, CatNoParallele, "
                      "CatNoProgr1, CatNoProgr2, CatDescrUff FROM Categoria WHERE CatCodice = 'S1'"),
        QStringList({"S1|SENIOR L'\"1|4|V|16777215|0|SILV| | "}));
    // Members are written in the order they were added, J1 before A2, as rowid shows.
    EXPECT_EQ(lettore.testi("SELECT uCcCategoria FROM uCatXCateg WHERE uCcCodice = 'S1' ORDER BY rowid"),
              QStringList({"J1", "A2"}));
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Elenco);
}

TEST_F(CategorieDb, KeptExclusionsAndAFifthTickRefused)
{
    // Three more programmes of level 1 give the window five boxes.
    db.esegui("INSERT INTO Programma (ProCodice, ProLivello) VALUES ('P3', 1), ('P4', 1), ('P5', 1)");
    GtbCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    digita("a1");
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f.cbYouOld()->currentText(), "Giovane");
    EXPECT_TRUE(f.chkNoParal()->isChecked());
    // OLD has no box and counts: three more boxes fill the four places.
    for (int i = 1; i <= 3; ++i)
        f.ckGara(i)->click();
    // A tick on box 4 would need a fifth place. It is undone and MessaggioLimiteEsclusioni is
    // shown.
    f.ckGara(4)->click();
    EXPECT_FALSE(f.ckGara(4)->isChecked());
    EXPECT_EQ(amb.dialoghi.ultimo().testo, MessaggioLimiteEsclusioni);
    alt(&f, 'C');
    // Here boxes 1 to 3 are GOLD, P3 and P4, and OLD keeps the last slot because it has no box.
    EXPECT_EQ(lettore.testi("SELECT CatNoProgr1, CatNoProgr2, CatNoProgr3, CatNoProgr4 FROM Categoria "
                            "WHERE CatCodice = 'A1'"),
              QStringList({"GOLD|P3|P4|OLD"}));
    // The group was stored as the window showed it: the member no longer a category is dropped.
    EXPECT_EQ(lettore.testi("SELECT uCcCategoria FROM uCatXCateg WHERE uCcCodice = 'A1' ORDER BY 1"),
              QStringList({"A2", "J1"}));
}

TEST_F(CategorieDb, GroupRefusedByTheDatabaseStoresNothing)
{
    // The trigger refuses every group row, so storing a category that has any member fails.
    db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON uCatXCateg BEGIN SELECT RAISE(ABORT, 'gruppo rifiutato'); END");
    GtbCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    digita("a2");
    tasto(Qt::Key_Tab);
    digita("allieve due");
    f.cbCateg()->setCurrentIndex(f.cbCateg()->findText("JUNIOR"));
    f.cbCateg()->setFocus();
    // Adding JUNIOR gives A2 a member, so the store must write the group and hits the trigger.
    tasto(Qt::Key_Return);
    alt(&f, 'C');
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("gruppo rifiutato"));
    // The whole store is undone: the new description is not kept, no group row exists, and the
    // editor stays in change mode.
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Variazione);
    EXPECT_EQ(lettore.testi("SELECT CatDescrizione FROM Categoria WHERE CatCodice = 'A2'"), QStringList({"ALLIEVE 2"}));
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM uCatXCateg WHERE uCcCodice = 'A2'"), QStringList({"0"}));
}

TEST_F(CategorieDb, YoungOldSearchesInListModeAndDelRemovesAMember)
{
    GtbCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    f.cbYouOld()->setFocus();
    f.cbYouOld()->setCurrentIndex(1);
    Q_EMIT f.cbYouOld()->activated(1);   // "Vecchia": the categories of V
    // In list mode the young/old box filters the list instead of setting a value.
    EXPECT_EQ(righeElenco(f, 0), QStringList({"A2"}));

    f.casella(1)->setFocus();
    digita("a1");
    tasto(Qt::Key_Tab);
    // A1 loads with its two real members; ZZ is left out.
    ASSERT_EQ(f.gruppo().membri().size(), 2);
    f.flxGridCat()->setFocus();
    f.flxGridCat()->setRow(0);
    // Delete on the group grid removes the selected member, here A2, the first in code order.
    tasto(Qt::Key_Delete);
    ASSERT_EQ(f.gruppo().membri().size(), 1);
    EXPECT_EQ(f.flxGridCat()->TextMatrix(0, 1), "J1");
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT uCcCategoria FROM uCatXCateg WHERE uCcCodice = 'A1'"), QStringList({"J1"}));
}
