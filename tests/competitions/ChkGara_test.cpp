/*
 * Drives the competition chooser dialog on a database with three 2026 competitions and one of
 * 2025, one of them with a programme that doesn't exist. The tests check the listing and the
 * sorting by header, that Enter chooses only a picked data row and makes it the active
 * competition, and that the main window regenerates its tables only after a real choice. ProvaChk
 * resets the chooser's kept state before and after each test, so one test's choice can't reach the
 * next.
 */
#include "competitions/Registrazione.h"
#include "competitions/moduli/ChkGara.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

struct ProvaChk : ProvaGare {
    ProvaChk()
    {
        ChkGara::azzeraStato();
        gara(3, 2026, "GAF", 1, 46150, 46151, 1);
        gara(4, 2026, "SQD", 2, 46100, 46101, 2);
        gara(5, 2025, "GAF", 1, 45800, 45801, 1);
        // Programme NOP doesn't exist, so choosing 0006 must fail.
        gara(6, 2026, "NOP", 1, 46300, 46301, 1);
    }
    ~ProvaChk() { ChkGara::azzeraStato(); }
};

} // namespace

TEST(ChkGara, ListsTheCurrentYearAndSortsByHeader)
{
    ProvaChk g;
    ChkGara f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    auto* anni = f.findChild<QComboBox*>("cbAnno");
    EXPECT_EQ(f.windowTitle(), "IMPOSTAZIONE DELLA GARA");
    // Thirteen years, with the current one first, as AnniStagione gives for 2026.
    EXPECT_EQ(anni->count(), 13);
    EXPECT_EQ(anni->currentText(), "2026");
    // Only the current year is listed, in ascending order of first dates.
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0004", "0003", "0006"}));
    EXPECT_EQ(colonna(griglia, 2), (QStringList{"Squadre", "Artistica Femm", ""}));
    EXPECT_EQ(colonna(griglia, 4), (QStringList{"Virtus d'Aosta", "Ginnastica Roma", "Ginnastica Roma"}));
    // Competitions shown over all competitions stored.
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "3/4");
    // A left click on the code header sorts ascending; a right click on column 8, the first date,
    // sorts descending.
    clicCella(griglia, 0, 0);
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0003", "0004", "0006"}));
    clicCella(griglia, 0, 8, Qt::RightButton);
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0006", "0003", "0004"}));
    // Choosing an entry of the year list lists that year; a year without competitions hides the grid.
    anni->setCurrentIndex(1);
    // The list is reloaded on the activated signal, emitted here by hand; index 1 is 2025, and
    // index 2 is 2024, which has none.
    Q_EMIT anni->activated(1);
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0005"}));
    anni->setCurrentIndex(2);
    Q_EMIT anni->activated(2);
    EXPECT_FALSE(griglia->isVisible());
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "0/4");
}

TEST(ChkGara, ChoiceByEnterMakesTheCompetitionActive)
{
    ProvaChk g;
    {
        // Inner scope, so the dialog is gone before the choice is checked.
        ChkGara f;
        f.show();
        auto* griglia = f.findChild<Griglia*>("FlxGrid1");
        // Enter before any row is picked chooses nothing: the header row is current.
        griglia->setFocus();
        pilota::premi(griglia, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(SceltaGara(), std::optional<bool>(false));
        // Nor after another year's list was loaded.
        auto* anno = f.findChild<QComboBox*>("cbAnno");
        ASSERT_NE(anno, nullptr);
        Q_EMIT anno->activated(0);
        pilota::premi(griglia, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        // Row 2 is the second data row, 0003 in the default order.
        griglia->setRow(2);
        pilota::premi(griglia, Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(SceltaGara(), std::optional<bool>(true));
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 3);
    EXPECT_EQ(Proc().GaraAttiva.SocDescrizione, "Ginnastica Roma");
    EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "GAF");
    // A competition whose programme is missing is no choice: the window stays, nothing changes.
    ChkGara f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    // Row 3 is 0006, whose programme is missing.
    griglia->setRow(3);
    pilota::premi(griglia, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Programma inesistente");
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 3);
    // Leaving by the exit button reports no choice, and the active competition stays 3.
    f.findChild<QPushButton*>("Command10")->click();
    EXPECT_EQ(SceltaGara(), std::optional<bool>(false));
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 3);
}

TEST(ChkGara, MainWindowRebuildsOnlyAfterAChoice)
{
    ProvaChk g;
    RegistraGare();
    int generazioni = 0;
    // Counts each regeneration of the score tables.
    RegistraGeneraTabPunteggi([&] { ++generazioni; });
    Startup w;
    w.CaricaGaraAttiva();
    const qint32 prima = Proc().GaraAttiva.BasCodice;
    auto* cmdGara = w.findChild<QPushButton*>("cmdGara");
    ASSERT_TRUE(cmdGara->isEnabled());
    // Every way out without a choice: the exit button, the close box, F2.
    const std::function<void(QDialog*)> uscite[] = {
        [](QDialog* d) { d->findChild<QPushButton*>("Command10")->click(); },
        [](QDialog* d) { d->close(); },
        [](QDialog* d) { pilota::premiNellaFinestra(d, Qt::Key_F2); },
    };
    for (const auto& uscita : uscite) {
        Proc().ClassificheDaRigenerare = {false, false};
        // The steps are armed before the click, because the chooser it opens runs until it is
        // closed.
        pilota::Passi passi;
        passi.poi(uscita);
        passi.avvia();
        cmdGara->click();
        EXPECT_EQ(generazioni, 0);
        EXPECT_EQ(Proc().GaraAttiva.BasCodice, prima);
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    }
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
        auto* griglia = d->findChild<Griglia*>("FlxGrid1");
        // Row 1 is 0004, the first in date order.
        griglia->setRow(1);
        pilota::premi(griglia, Qt::Key_Return);
    });
    passi.avvia();
    cmdGara->click();
    EXPECT_EQ(generazioni, 1);
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 4);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
}

// The chooser opens on the list with the active competition's row highlighted: Enter at once
// chooses it.
TEST(ChkGara, OpensOnTheListWhereEnterChoosesTheHighlightedRow)
{
    ProvaChk g;
    // The active code decides which row the chooser highlights when it opens.
    Proc().GaraAttiva.BasCodice = 3;
    ChkGara f;
    ASSERT_TRUE(mostraFinestra(f));
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    EXPECT_EQ(fuoco(), griglia);
    EXPECT_EQ(griglia->TextMatrix(griglia->Row(), 0), "0003");
    tasto(Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(SceltaGara(), std::optional<bool>(true));
    EXPECT_EQ(Proc().GaraAttiva.BasCodice, 3);
    EXPECT_EQ(Proc().ParametriProgramma.ProCodice, "GAF");
}
