// The worksheet chooser driven by its control names: the sheets listed in order with none
// chosen, "&CONFERMA" gives the chosen one (or "" with none), "&ABBANDONA" gives "".
#include "exchange/moduli/SelSheet.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/PilotaDialoghi.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

TEST(SelSheetTest, SceltaDelFoglio)
{
    AmbienteProva amb(false);
    // The names are set before Scegli builds the dialog, and the listed items are compared with
    // this same list after each case.
    Proc().NomiFogli = {"Istruzioni", "Iscritte", "Note"};
    const struct {
        int indice;            // -1: nothing chosen
        const char* pulsante;
        const char* atteso;
    } casi[] = {{1, "cmdSheet1", "Iscritte"}, {-1, "cmdSheet1", ""}, {2, "cmdSheet0", ""}};
    for (const auto& c : casi) {
        // These values are filled inside the step and checked only after Scegli returns, so a
        // failed check cannot leave the modal dialog open.
        QStringList voci;
        QString societa, file, titolo;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
            auto* cb = pilota::figlio<QComboBox>(*d, "cbSheet");
            for (int i = 0; i < cb->count(); ++i)
                voci << cb->itemText(i);
            // This is read before setCurrentIndex below changes the selection, so it shows how the
            // dialog opens.
            EXPECT_EQ(cb->currentIndex(), -1);
            EXPECT_FALSE(cb->isEditable());
            societa = pilota::figlio<QLabel>(*d, "lbDati0")->text();
            file = pilota::figlio<QLabel>(*d, "lbDati1")->text();
            titolo = d->windowTitle();
            // An index of -1 clears the selection, which gives the case where nothing is chosen.
            cb->setCurrentIndex(c.indice);
            pilota::figlio<QPushButton>(*d, c.pulsante)->click();
        });
        // The step is queued before Scegli is called, because Scegli does not return until its
        // dialog has closed.
        passi.avvia();
        EXPECT_EQ(SelSheet::Scegli("Ginnastica Prova", "/tmp/GPROVA.xlsx"), c.atteso) << c.pulsante;
        // This confirms that the queued step ran against the dialog, and did not let Scegli return
        // on its own.
        EXPECT_TRUE(passi.finiti());
        EXPECT_EQ(voci, Proc().NomiFogli);
        EXPECT_EQ(societa, "Ginnastica Prova");
        EXPECT_EQ(file, "/tmp/GPROVA.xlsx");
        EXPECT_EQ(titolo, "SELEZIONE DEL FOGLIO");
    }
}

TEST(SelSheetTest, ClosedByItsWindowGivesNoSheet)
{
    AmbienteProva amb(false);
    Proc().NomiFogli = {"Istruzioni", "Iscritte"};
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
        pilota::figlio<QComboBox>(*d, "cbSheet")->setCurrentIndex(1);
        // A sheet is selected but no button is pressed, so closing the window must still give "".
        d->close();
    });
    passi.avvia();
    EXPECT_EQ(SelSheet::Scegli("Ginnastica Prova", "/tmp/GPROVA.xlsx"), "");
    EXPECT_TRUE(passi.finiti());
}

} // namespace
