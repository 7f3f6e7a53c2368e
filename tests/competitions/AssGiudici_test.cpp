/*
 * Tests the judge assignment form AssGiudici against a fixture database. The data are one active
 * competition with three athletes registered in two categories, and two judges. The helpers read a
 * judge slot's column, pick a combo item as a user would, and open the judge picker from a list
 * cell and double-click a judge in it. The tests check how picks spread under the category and
 * specialty filters, what is stored and reloaded, how the form behaves with no judges or no
 * registrations, and the size limits enforced by the picker's grips.
 */
#include "competitions/moduli/AssGiudici.h"
#include "support/Comandi.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// One judge name holds an apostrophe and double quotes, so the tests also check that such a name
// survives storage, the SQL and the display intact.
struct ProvaGiudici : ProvaGare {
    ProvaGiudici()
    {
        gara(1, 2026, "GAF", 1);
        attiva(1, 2026, "GAF");
        for (const char* m : {"Atleta_", "Iscrizioni_"})
            db.creaTabellaProgrammaStagione(m, "GAF_26");
        db.esegui("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta) VALUES"
                  " ('C1', 'A', 'A1', 1), ('C2', 'B', 'J1', 1), ('C3', 'C', 'J1', 2)");
        db.esegui("INSERT INTO Iscrizioni_GAF_26 VALUES (1, 'C1', ''), (1, 'C2', ''), (1, 'C3', '')");
        db.esegui("INSERT INTO Giudice (GiuCodice, GiuDescrizione, GiuNote) VALUES (1, 'O''NEIL \"BOB\"', 'n'), (2, 'VERDI', '')");
    }
};

// The judge slots follow six fixed columns: slot 1 is column 7 and slot 2 is column 8. This
// matches the test, where clicking column 7 titles the picker "GIUDICE 1".
QStringList giudici(Griglia* g, int slot)
{
    return colonna(g, 6 + slot);
}

void scegli(QWidget& f, const char* nome, const QString& testo)
{
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is sent by hand to make the form react.
    auto* c = f.findChild<QComboBox*>(nome);
    c->setCurrentIndex(c->findText(testo));
    Q_EMIT c->activated(c->currentIndex());
}

// Opens the picker from a cell of the list and picks the judge of the picker's row.
void assegna(QWidget& f, int riga, int colonnaGiudice, int rigaGiudice)
{
    auto* lista = f.findChild<Griglia*>("FlxGrid1");
    clicCella(lista, riga, colonnaGiudice, Qt::LeftButton, true);
    auto* giudici = f.findChild<Griglia*>("FlexGridGiu");
    ASSERT_TRUE(f.findChild<QWidget*>("Picture1")->isVisible());
    // The picker's current row is set first, then its double-click signal is emitted as the actual
    // pick.
    giudici->setRow(rigaGiudice);
    Q_EMIT giudici->DblClick();
}

} // namespace

TEST(AssGiudiciForm, PairsFiltersPicksAndStore)
{
    ProvaGiudici g;
    // A stored row gives judge 2 to category J1 on VOL in competition 1. The form shows it as slot
    // 1 of the fourth row.
    g.db.esegui("INSERT INTO RegistroGiud VALUES (1, 'J1', 'VOL', 2, 0)");
    AssGiudici f;
    f.show();
    auto* lista = f.findChild<Griglia*>("FlxGrid1");
    EXPECT_EQ(f.windowTitle(), "Asegnazione dei GIUDICI");
    // There are four rows: the two categories (athlete C2 and athlete C3 share J1) times the two
    // specialties. The category codes are shown by their names.
    EXPECT_EQ(colonna(lista, 5), (QStringList{"Allieve 1", "Allieve 1", "Junior 1", "Junior 1"}));
    EXPECT_EQ(colonna(lista, 6), (QStringList{"Corpo Libero", "Volteggio", "Corpo Libero", "Volteggio"}));
    EXPECT_EQ(giudici(lista, 1), (QStringList{"", "", "", "VERDI"}));
    // The label reads as rows shown / rows in total.
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "4/4");
    // No picker from the other columns or the header.
    clicCella(lista, 1, 5, Qt::LeftButton, true);
    clicCella(lista, 0, 7, Qt::LeftButton, true);
    EXPECT_FALSE(f.findChild<QWidget*>("Picture1")->isVisible());
    // A pick with no filter fills every row; with one filter its rows; with both one row.
    assegna(f, 1, 7, 1);
    EXPECT_EQ(f.findChild<QLabel*>("lbTit")->text(), "ASSEGNAZIONE GIUDICE 1");
    EXPECT_EQ(giudici(lista, 1), QStringList(4, "O'NEIL \"BOB\""));
    // The Junior 1 filter leaves two of the four rows. The pick that follows puts judge row 2 into
    // slot 2 of just those two rows.
    scegli(f, "cbCateg", "Junior 1");
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "2/4");
    assegna(f, 1, 8, 2);
    scegli(f, "cbSpecial", "Volteggio");
    // With both filters only Junior 1 / Volteggio is left, so slot 1 of that single row becomes
    // judge row 2 again.
    assegna(f, 1, 7, 2);
    f.findChild<QPushButton*>("Command12")->click();
    // All four rows are read here, with both slots reflecting the three picks in order.
    EXPECT_EQ(giudici(lista, 1), (QStringList{"O'NEIL \"BOB\"", "O'NEIL \"BOB\"", "O'NEIL \"BOB\"", "VERDI"}));
    EXPECT_EQ(giudici(lista, 2), (QStringList{"", "", "VERDI", "VERDI"}));
    // "&CONFERMA" twice stores once and stays open; the stored judges come back on reopening.
    f.findChild<QPushButton*>("Command11")->click();
    f.findChild<QPushButton*>("Command11")->click();
    EXPECT_TRUE(f.isVisible());
    // The second click stores nothing more: there is one row per pair, and exactly the two Junior
    // 1 pairs carry judge 2 in the second slot.
    EXPECT_EQ(g.conta("SELECT count(*) FROM RegistroGiud WHERE RegGara = 1"), 4);
    EXPECT_EQ(g.conta("SELECT count(*) FROM RegistroGiud WHERE RegGara = 1 AND RegGiuCod2 = 2"), 2);
    f.close();
    // A new form reads the stored judges back, and its category combo starts with no choice.
    AssGiudici h;
    h.show();
    EXPECT_EQ(giudici(h.findChild<Griglia*>("FlxGrid1"), 1),
              (QStringList{"O'NEIL \"BOB\"", "O'NEIL \"BOB\"", "O'NEIL \"BOB\"", "VERDI"}));
    EXPECT_EQ(h.findChild<QComboBox*>("cbCateg")->currentText(), "");
}

TEST(AssGiudiciForm, EmptyJudgesTableAndNoRegistrations)
{
    ProvaGiudici g;
    // With an empty judges table the form still opens. The list keeps its header plus four pairs,
    // and the picker keeps two rows.
    g.db.esegui("DELETE FROM Giudice");
    AssGiudici f;
    f.show();
    auto* lista = f.findChild<Griglia*>("FlxGrid1");
    EXPECT_EQ(lista->Rows(), 5);
    EXPECT_EQ(f.findChild<Griglia*>("FlexGridGiu")->Rows(), 2);
    // With no registrations there are no pairs: the list is hidden and the total reads 0/0.
    g.db.esegui("DELETE FROM Iscrizioni_GAF_26");
    AssGiudici h;
    h.show();
    EXPECT_FALSE(h.findChild<Griglia*>("FlxGrid1")->isVisible());
    EXPECT_EQ(h.findChild<QLabel*>("lbTot")->text(), "0/0");
}

TEST(AssGiudiciForm, GripsKeepThePickerWithinItsLimits)
{
    ProvaGiudici g;
    AssGiudici f;
    f.show();
    auto* selettore = f.findChild<QWidget*>("Picture1");
    // A drag is three events sent straight to the grip: press at (1,1), then a move and a release
    // at the target point, all with the left button.
    auto trascina = [&](const char* nome, QPointF dove) {
        auto* grip = f.findChild<QWidget*>(nome);
        QMouseEvent giu(QEvent::MouseButtonPress, QPointF(1, 1), grip->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &giu);
        QMouseEvent muovi(QEvent::MouseMove, dove, grip->mapToGlobal(dove), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &muovi);
        QMouseEvent su(QEvent::MouseButtonRelease, dove, grip->mapToGlobal(dove), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(grip, &su);
    };
    const QSize prima = selettore->size();
    // Dragging the height grip up by 1000 twips would take the picker below its minimum, so
    // nothing changes.
    trascina("lbSizeY", QPointF(5, -PixelDaTwips(1000)));   // below 2100 twips: refused
    EXPECT_EQ(selettore->size(), prima);
    trascina("lbSizeY", QPointF(5, PixelDaTwips(300)));
    EXPECT_GT(selettore->height(), prima.height());
    trascina("lbSizeX", QPointF(-PixelDaTwips(500), 5));    // below 6000 twips: refused
    EXPECT_EQ(selettore->width(), prima.width());
    trascina("lbSizeX", QPointF(PixelDaTwips(900), 5));
    EXPECT_GT(selettore->width(), prima.width());
    // After the widening, the width grip moves to 200 twips inside the picker's right edge.
    EXPECT_EQ(f.findChild<QWidget*>("lbSizeX")->x(), selettore->width() - PixelDaTwips(200));
}
