// The specialties editor on screen (offscreen), driven by keyboard; what it stored is read
// back through a connection of the test's own.
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Ini.h"
#include "masterdata/moduli/GtbSpecial.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Seeds three specialties with colours 255, 0 and 65280, then shows the form. TearDown clears the
// colour hook that one test sets.
class GtbSpecialForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no column list, the values go in as code, description and colour, which matches the
        // "TR|TRAVE|65280" read-back.
        db.esegui("INSERT INTO Specialita VALUES ('CO', 'CORPO LIBERO', 255), ('VO', 'VOLTEGGIO', 0), "
                  "('TR', 'TRAVE', 65280)");
        ASSERT_TRUE(mostraFinestra(f));
    }
    void TearDown() override { impostaFinestraColori({}); }

    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
    GtbSpecial f;
};

} // namespace

TEST_F(GtbSpecialForm, OpensOnTheListSortedByName)
{
    EXPECT_EQ(f.windowTitle(), "GESTIONE DELLE SPECIALITA'");
    EXPECT_EQ(f.griglia()->TextMatrix(0, 0), "COD");
    // The rows were inserted as CO, VO, TR but are listed by name.
    EXPECT_EQ(righeElenco(f, 1), QStringList({"CORPO LIBERO", "TRAVE", "VOLTEGGIO"}));
    EXPECT_EQ(f.etichettaTotale()->text(), "3/3");
    EXPECT_TRUE(f.casella(1)->hasFocus());
    // Row 1 (CORPO LIBERO, colour 255) is painted, while row 3 (VOLTEGGIO, colour 0) has no
    // background.
    EXPECT_EQ(f.griglia()->CellBackColor(1, 1), ColoreDaValore(255));
    EXPECT_FALSE(f.griglia()->CellBackColor(3, 1).isValid());   // colour 0: unpainted
    EXPECT_FALSE(f.pulsante(3)->isVisible());
}

TEST_F(GtbSpecialForm, TypedCodeIsLookedUpChangedAndStored)
{
    digita("t");
    EXPECT_EQ(f.casella(1)->text(), "T");
    // Typed text is upper-cased, and each key narrows the list by code prefix.
    EXPECT_EQ(righeElenco(f, 0), QStringList({"TR"}));
    digita("r");
    // Tab on an existing code loads it: change mode, key box disabled, and the colour label
    // showing 65280.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f.casella(2)->text(), "TRAVE");
    EXPECT_TRUE(f.casella(2)->hasFocus());
    EXPECT_FALSE(f.casella(1)->isEnabled());
    EXPECT_EQ(ValoreDaColore(f.lbColor()->palette().color(QPalette::Window)), 65280);

    digita("trave l'\"alta\"");
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT * FROM Specialita WHERE SpeCodice = 'TR'"),
              QStringList({"TR|TRAVE L'\"ALTA\"|65280"}));
    // After storing, the form returns to list mode with focus on the code box.
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Elenco);
    EXPECT_TRUE(f.casella(1)->hasFocus());
    EXPECT_EQ(righeElenco(f, 1), QStringList({"CORPO LIBERO", "TRAVE L'\"ALTA\"", "VOLTEGGIO"}));
}

TEST_F(GtbSpecialForm, FullNewCodeOpensInsertAndTheColourComesFromTheDialog)
{
    impostaFinestraColori(
        [](QWidget*, const QColor&, ColoriDialogo&) { return std::optional<QColor>(QColor(0, 0, 255)); });
    // The code box holds three characters, so the third one opens insert mode without a key press.
    digita("ab1");   // the third character completes the code and moves on
    EXPECT_EQ(f.etichettaAzione()->text(), "INSERIMENTO");
    EXPECT_FALSE(f.griglia()->isVisible());
    EXPECT_TRUE(f.casella(2)->hasFocus());
    digita("anelli");
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // The double click runs the hook. Blue QColor(0,0,255) is stored as 0xFF0000 = 16711680, since
    // blue weighs 65536.
    QApplication::sendEvent(f.lbColor(), &doppio);
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT * FROM Specialita WHERE SpeCodice = 'AB1'"),
              QStringList({"AB1|ANELLI|" + QString::number(0xFF0000)}));

    // A new code stored without a colour choice is white.
    digita("sb");
    // A two-character code needs Return. Storing with no colour choice gives 16777215 (0xFFFFFF).
    tasto(Qt::Key_Return);
    digita("sbarra");
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT SpeColore FROM Specialita WHERE SpeCodice = 'SB'"), QStringList({"16777215"}));
}

TEST_F(GtbSpecialForm, ConfirmChecksTheDescriptionEvenWhenClickedPast)
{
    digita("xx");
    // XX is not in the table, so Tab opens insert mode.
    tasto(Qt::Key_Tab);
    ASSERT_EQ(f.controllore().modo(), ControlloreEditor::Inserimento);
    // The click skips leaving the description box, but confirm still checks it: error 2, focus
    // back on the box, and nothing stored.
    f.pulsante(3)->click();   // straight to "&CONFERMA" with no description
    pilota::attendi(20);
    ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Indicare la DESCRIZIONE della SPECIALITA'");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 2");
    EXPECT_TRUE(f.casella(2)->hasFocus());
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM Specialita"), QStringList({"3"}));
}

TEST_F(GtbSpecialForm, KeyRuleEscAndBlankKeyCheck)
{
    // "-" breaks the key rule, so the box stays empty and one message is shown.
    digita("-");
    EXPECT_EQ(f.casella(1)->text(), "");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, ControlloreEditor::messaggioCarattereChiave());

    // Description typed in list mode searches; leaving the key blank asks for the code.
    tasto(Qt::Key_Down);
    ASSERT_TRUE(f.casella(2)->hasFocus());
    // Typed in list mode, the description searches, and "co*o" lists only CORPO LIBERO.
    digita("co*o");
    EXPECT_EQ(righeElenco(f, 0), QStringList({"CO"}));
    tasto(Qt::Key_Up);
    // Back in the code box, Tab with the code left blank raises error 1.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 1");
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Indicare il CODICE della SPECIALITA'");
    EXPECT_TRUE(f.casella(1)->hasFocus());

    // Esc presses "&ANNULLA": the whole list comes back.
    tasto(Qt::Key_Escape);
    EXPECT_EQ(f.casella(2)->text(), "");
    EXPECT_EQ(righeElenco(f, 0).size(), 3);
}

TEST_F(GtbSpecialForm, ListRowLoadsByEnterAndDeletesAfterTheQuestion)
{
    // F4 moves focus to the list. Down and Return pick the second row by name, TRAVE, whose code
    // is TR.
    tasto(Qt::Key_F4);
    ASSERT_TRUE(f.griglia()->hasFocus());
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Return);
    EXPECT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f.casella(1)->text(), "TR");

    // No keeps the row. Si then deletes it, and the total drops to 2/2.
    amb.dialoghi.rispondi({Risposta::No});
    alt(&f, 'E');
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM Specialita"), QStringList({"3"}));
    amb.dialoghi.rispondi({Risposta::Si});
    alt(&f, 'E');
    EXPECT_EQ(lettore.testi("SELECT SpeCodice FROM Specialita ORDER BY 1"), QStringList({"CO", "VO"}));
    EXPECT_EQ(f.etichettaTotale()->text(), "2/2");
}

TEST_F(GtbSpecialForm, ExportPutsThePictureOnTheClipboardAndF2Closes)
{
    // The clipboard is cleared first, so the pixmap can only come from the export, which shows no
    // message.
    QApplication::clipboard()->clear();
    f.pulsanteEsporta()->click();
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    tasto(Qt::Key_F2);
    pilota::attendi(30);
    EXPECT_FALSE(f.isVisible());
    // Closing with F2 writes the window size to the ini file under GtbSpecial.
    EXPECT_FALSE(LeggiIni(Proc().FileIni, "GtbSpecial", "DIMX").isEmpty());
}
