/*
 * Tests custom colour handling: the conversion between QColor and an integer with red in the low
 * byte, and ScegliColore. ScegliColore reads custom colours from the Colori table, offers them to
 * a colour dialog, writes back what the dialog changed, and returns the chosen colour or -1.
 * Custom colour k takes rows ColInd 4k to 4k+3, which hold red, green, blue and a fourth byte, so
 * the 64 rows give 16 colours. The fixture installs its own dialog through impostaFinestraColori
 * and removes it when it is destroyed. The last test opens the real QColorDialog and closes it
 * from a timer.
 */
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;

namespace {

// The dialog stand-in: records what it was offered, then changes custom colours and answers.
struct FinestraFinta {
    // aperture counts openings, offerti keeps the colours offered, modifiche is applied to those
    // colours before the answer, and an empty risposta acts as cancel.
    int aperture = 0;
    ColoriDialogo offerti{};
    std::map<int, QColor> modifiche;
    std::optional<QColor> risposta;

    FinestraFinta()
    {
        // The lambda captures this, so the object must outlive every ScegliColore call; the
        // destructor clears the hook for that reason.
        impostaFinestraColori([this](QWidget*, const QColor&, ColoriDialogo& personalizzati) {
            ++aperture;
            offerti = personalizzati;
            for (const auto& [k, c] : modifiche)
                personalizzati[k] = c;
            return risposta;
        });
    }
    ~FinestraFinta() { impostaFinestraColori({}); }
};

class Colori : public ::testing::Test {
protected:
    AmbienteProva amb;
    DatabaseProva db{amb};
    FinestraFinta finestra;

    int byteDi(int indice) { return db.valore("SELECT ColRgb FROM Colori WHERE ColInd = ?", {indice}).toInt(); }
    QList<int> tutti()
    {
        QList<int> r;
        for (int i = 0; i < 64; ++i)
            r << byteDi(i);
        return r;
    }
    // Writes custom colour k into rows 4k to 4k+3 with a fourth byte of 0. For example, k = 2 with
    // 10, 20, 30 fills rows 8 to 11.
    void impostaColore(int k, int r, int g, int b)
    {
        const int v[4] = {r, g, b, 0};
        for (int j = 0; j < 4; ++j)
            db.esegui("UPDATE Colori SET ColRgb = ? WHERE ColInd = ?", {v[j], 4 * k + j});
    }
};

} // namespace

TEST(ValoriColore, RedIsTheLowByte)
{
    // Red comes from bits 0 to 7, green from 8 to 15 and blue from 16 to 23; the top byte is
    // ignored, so 0xFF123456 gives red 0x56.
    EXPECT_EQ(ColoreDaValore(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColoreDaValore(0xFF123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ValoreDaColore(QColor(0, 0, 255)), 0xFF0000);
    EXPECT_EQ(ValoreDaColore(QColor(Qt::white)), 0xFFFFFF);
}

TEST_F(Colori, CustomColoursRoundTripThroughTheTable)
{
    impostaColore(2, 10, 20, 30);
    finestra.modifiche[5] = QColor(1, 2, 3);
    finestra.risposta = QColor(0x11, 0x22, 0x33);

    // The answer 11, 22, 33 (hex) comes back as 0x332211. The change to colour 5 lands in rows 20
    // to 23, and colour 2 keeps its stored value.
    EXPECT_EQ(ScegliColore(nullptr), 0x332211);
    EXPECT_EQ(finestra.offerti[2], QColor(10, 20, 30));
    EXPECT_EQ(finestra.offerti[0], QColor(255, 255, 255));   // as the model ships it
    EXPECT_EQ(byteDi(20), 1);
    EXPECT_EQ(byteDi(21), 2);
    EXPECT_EQ(byteDi(22), 3);
    EXPECT_EQ(byteDi(23), 0);
    EXPECT_EQ(byteDi(8), 10);

    // The next opening offers what the last one stored.
    finestra.modifiche.clear();
    ScegliColore(nullptr);
    EXPECT_EQ(finestra.offerti[5], QColor(1, 2, 3));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Colori, CancelStoresNothingAndClosedDatabaseShowsNoDialog)
{
    impostaColore(1, 50, 60, 70);
    const QList<int> prima = tutti();
    finestra.modifiche[1] = QColor(9, 9, 9);
    finestra.risposta.reset();
    // Cancel returns -1 and stores nothing, even the dialog's changes. A closed database also
    // returns -1 but never opens the dialog, so aperture stays at 1.
    EXPECT_EQ(ScegliColore(nullptr), -1);
    EXPECT_EQ(tutti(), prima);

    ChiudiDatabase();
    EXPECT_EQ(ScegliColore(nullptr), -1);
    EXPECT_EQ(finestra.aperture, 1);
}

TEST_F(Colori, ColoursNotReadAreNotOverwrittenWithBlack)
{
    // Colour 3 lost its red and green rows: the blue and fourth bytes must survive a dialog
    // in which the user left that colour alone.
    impostaColore(3, 40, 50, 60);
    // Row 15 gets 7, and rows 12 and 13 (red and green of colour 3) are deleted.
    db.esegui("UPDATE Colori SET ColRgb = 7 WHERE ColInd = 15");
    db.esegui("DELETE FROM Colori WHERE ColInd IN (12, 13)");
    finestra.modifiche[4] = QColor(4, 4, 4);
    finestra.risposta = QColor(Qt::red);

    EXPECT_EQ(ScegliColore(nullptr), 0x0000FF);
    // Colour 3 is offered with 0 for its unread red and green. Because it was left alone, rows 14
    // and 15 keep 60 and 7. The count of 62 is the 64 rows less the two deleted.
    EXPECT_EQ(finestra.offerti[3], QColor(0, 0, 60));
    EXPECT_EQ(byteDi(14), 60);
    EXPECT_EQ(byteDi(15), 7);
    EXPECT_EQ(byteDi(16), 4);
    EXPECT_EQ(db.valore("SELECT count(*) FROM Colori").toInt(), 62);   // rows are never added
}

TEST_F(Colori, FailedReadKeepsStoredColoursUnlessTheUserChangesThem)
{
    impostaColore(0, 200, 100, 50);
    impostaColore(6, 1, 1, 1);

    // What a failed read hands over: nothing read, black offered.
    ColoriPersonalizzati nonLetti;
    ColoriDialogo dopo = nonLetti.colori();
    dopo[6] = QColor(9, 8, 7);
    EXPECT_TRUE(ScriviColoriPersonalizzati(nonLetti, dopo));
    EXPECT_EQ(byteDi(0), 200);
    EXPECT_EQ(byteDi(2), 50);
    EXPECT_EQ(byteDi(24), 9);
    EXPECT_EQ(byteDi(26), 7);

    // A read that works marks every byte; black on an unread table stays as it is.
    const ColoriPersonalizzati letti = LeggiColoriPersonalizzati();
    EXPECT_TRUE(letti.completo(0));
    EXPECT_EQ(letti.colore(0), QColor(200, 100, 50));

    // Renaming the table makes the read fail: colour 0 is not complete, it comes back black, and
    // one error message is shown.
    db.esegui("ALTER TABLE Colori RENAME TO ColoriAltrove");
    const ColoriPersonalizzati fallita = LeggiColoriPersonalizzati();
    EXPECT_FALSE(fallita.completo(0));
    EXPECT_EQ(fallita.colore(0), QColor(0, 0, 0));
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Error number: "));
}

TEST(FinestraColoriQt, OffersTheStoredCustomColoursAndReturnsTheChoice)
{
    AmbienteProva amb;
    DatabaseProva db{amb};
    db.esegui("UPDATE Colori SET ColRgb = 17 WHERE ColInd = 40");   // colour 10: red 17
    QColor offerto;
    // The zero-delay timer fires once the modal dialog's loop is running. It reads colour 10 (row
    // 40), sets colour 11 (rows 44 to 47) and accepts 40, 50, 60 (hex), which comes back as
    // 0x605040.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offerto = QColorDialog::customColor(10);
        QColorDialog::setCustomColor(11, QColor(7, 8, 9));
        d->setCurrentColor(QColor(0x40, 0x50, 0x60));
        d->accept();
    });
    EXPECT_EQ(ScegliColore(nullptr), 0x605040);
    EXPECT_EQ(offerto.red(), 17);
    EXPECT_EQ(db.valore("SELECT ColRgb FROM Colori WHERE ColInd = 44").toInt(), 7);
    EXPECT_EQ(db.valore("SELECT ColRgb FROM Colori WHERE ColInd = 46").toInt(), 9);
}
