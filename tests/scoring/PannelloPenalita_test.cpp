// The team penalty panel on the offscreen platform, driven from the keyboard by control name:
// opened on a team's key with its current penalty, typed, confirmed by Enter twice, read back
// through a separate connection; a value that does not read and a refused write keep it open
// with nothing changed; F2 and "&USCITA" leave it storing nothing.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "scoring/moduli/PannelloPenalita.h"
#include "support/Comandi.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

const QString kClub = QStringLiteral("L'ALBA \"2\"");

class PannelloPenalitaTest : public ::testing::Test {
protected:
    PannelloPenalitaTest() : g(0, true) {}
    void SetUp() override
    {
        finestra.resize(600, 400);
        pannello = new PannelloPenalita(&finestra);
        pannello->dopoConferma = [this] { ++ricaricate; };
        ASSERT_TRUE(mostraFinestra(finestra));
        Proc().ClassificheDaRigenerare = {false, false};
    }
    QLineEdit* casella() const { return pannello->findChild<QLineEdit*>(QStringLiteral("TxtPenalita")); }
    QStringList penalita() const { return g.lettura().testi(QStringLiteral("SELECT * FROM Penalita_GAF_26 ORDER BY rowid")); }
    void apri()
    {
        pannello->Apri(ChiavePenalita{1, kClub, QStringLiteral("A1"), QStringLiteral("VOL"), QStringLiteral("B")},
                       kClub + QStringLiteral(" - ALLIEVE - Volteggio"));
        pilota::attendi(20);
    }

    GaraProva g;
    QDialog finestra;
    PannelloPenalita* pannello = nullptr;
    int ricaricate = 0;
};

} // namespace

TEST_F(PannelloPenalitaTest, DigitataConfermataConInvioERiaperta)
{
    apri();
    ASSERT_TRUE(pannello->isVisible());
    EXPECT_EQ(fuoco(), casella());
    EXPECT_EQ(pannello->findChild<QLabel*>(QStringLiteral("lbPenTeam1"))->text(), QStringLiteral("B"));
    EXPECT_TRUE(pannello->findChild<QLabel*>(QStringLiteral("lbPenChiave"))->text().contains(kClub));
    EXPECT_EQ(casella()->text(), QString());
    // "7" then "5": the comma came after the 7.
    digita(QStringLiteral("75"));
    EXPECT_EQ(casella()->text(), QStringLiteral("7,5"));
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), pannello->findChild<QPushButton*>(QStringLiteral("cmdPen0")));
    tasto(Qt::Key_Return);
    EXPECT_FALSE(pannello->isVisible());
    EXPECT_EQ(ricaricate, 1);
    EXPECT_EQ(penalita(), QStringList{QStringLiteral("1|") + kClub + QStringLiteral("|A1|VOL|B|7.5")});
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));

    // Opened again: the stored value, selected; "-" empties, "." gives "0,", "25" and Enter twice.
    apri();
    EXPECT_EQ(casella()->text(), QStringLiteral("7,50"));
    EXPECT_EQ(casella()->selectedText(), QStringLiteral("7,50"));
    digita(QStringLiteral("-"));
    EXPECT_EQ(casella()->text(), QString());
    digita(QStringLiteral(".25"));
    EXPECT_EQ(casella()->text(), QStringLiteral("0,25"));
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    EXPECT_EQ(penalita(), QStringList{QStringLiteral("1|") + kClub + QStringLiteral("|A1|VOL|B|0.25")});
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(PannelloPenalitaTest, F2EUscitaNonSalvanoUnErroreLasciaApertoIlPannello)
{
    apri();
    digita(QStringLiteral("3"));
    tasto(Qt::Key_F2);
    EXPECT_FALSE(pannello->isVisible());
    apri();
    digita(QStringLiteral("3"));
    pilota::clic(pannello->findChild<QPushButton*>(QStringLiteral("cmdPen1")));
    EXPECT_FALSE(pannello->isVisible());
    EXPECT_TRUE(penalita().isEmpty());
    EXPECT_EQ(ricaricate, 0);

    // A pasted text that does not read: said once, still open, nothing stored.
    apri();
    casella()->setText(QStringLiteral("1.5"));
    pilota::clic(pannello->findChild<QPushButton*>(QStringLiteral("cmdPen0")));
    EXPECT_TRUE(pannello->isVisible());
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(QStringLiteral("1.5")));
    // A write the database refuses: shown once, still open, no flag, nothing stored.
    g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Penalita_GAF_26"
                                " BEGIN SELECT RAISE(ABORT, 'penalita rifiutata'); END"));
    g.amb.dialoghi.messaggi.clear();
    casella()->setText(QStringLiteral("2,5"));
    pilota::clic(pannello->findChild<QPushButton*>(QStringLiteral("cmdPen0")));
    EXPECT_TRUE(pannello->isVisible());
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(QStringLiteral("penalita rifiutata")));
    EXPECT_TRUE(penalita().isEmpty());
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(ricaricate, 0);
}
