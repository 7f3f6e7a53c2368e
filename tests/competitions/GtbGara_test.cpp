/*
 * Drives the competitions editor GtbGara the way a user would, against the four competitions
 * seeded by ProvaGtb. The tests cover listing by year and by filter combos, looking a competition
 * up by programme and progressive, saving, inserting and deleting, typing dates box to box, window
 * sizing and CSV export. The helpers find widgets by object name, so they depend on the form's
 * names. Combo choices go through scegli, and boxes are left through digitaELascia, so the form's
 * own handlers run.
 */
#include "competitions/moduli/GtbGara.h"
#include "foundations/GrigliaUnita.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Seeds four competitions. The export test shows the arguments: code, year, programme,
// progressive, first and second day values, and club code. For example, competition 2 (SQD, club
// 2) appears as 0002;2026;Squadre;1;Virtus d'Aosta;19/03/26;20/03/26. Three of the four are in
// 2026.
struct ProvaGtb : ProvaGare {
    ProvaGtb()
    {
        gara(1, 2026, "GAF", 2, 46200, 46201, 1);
        gara(2, 2026, "SQD", 1, 46100, 46101, 2);
        gara(3, 2025, "GAF", 1, 45800, 45801, 1);
        // The fourth competition has club 0, which the list shows as an empty club, and day values
        // that it shows as 31/12/99.
        gara(4, 2026, "GAF", 1, 73050, 73050, 0);
    }
};

QLineEdit* txt(QWidget& f, int i) { return f.findChild<QLineEdit*>(QString("Txt%1").arg(i)); }
QComboBox* combo(QWidget& f, const char* nome) { return f.findChild<QComboBox*>(nome); }

// setCurrentIndex does not raise activated, which is the signal the form reacts to, so it is
// emitted by hand. A text not in the list gives index -1.
void scegli(QComboBox* c, const QString& testo)
{
    c->setCurrentIndex(c->findText(testo));
    Q_EMIT c->activated(c->currentIndex());
}

// Types a box's text and leaves it, as the user does.
void digitaELascia(QWidget& f, int i, const QString& testo, int verso)
{
    // The window must be active for setFocus to move focus, so the focus-out check of box i runs;
    // the wait lets the resulting events be handled.
    attivaFinestra(f);
    txt(f, i)->setFocus(Qt::OtherFocusReason);
    txt(f, i)->setText(testo);
    txt(f, verso)->setFocus(Qt::OtherFocusReason);
    pilota::attendi(20);
}

} // namespace

TEST(GtbGara, ListsTheYearByFirstDayAndFiltersByOneValue)
{
    ProvaGtb g;
    GtbGara f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    EXPECT_EQ(f.windowTitle(), "GESTIONE DATI BASE DELLE GARE");
    // The current year opens selected. Rows follow the first day: 0002 on 19/03, 0001 on 27/06,
    // and 0004 last with 31/12/99.
    EXPECT_EQ(combo(f, "cbAnno")->currentText(), "2026");
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0002", "0001", "0004"}));
    EXPECT_EQ(colonna(griglia, 2), (QStringList{"Squadre", "Artistica Femm", "Artistica Femm"}));
    EXPECT_EQ(colonna(griglia, 4), (QStringList{"Virtus d'Aosta", "Ginnastica Roma", ""}));
    EXPECT_EQ(colonna(griglia, 8), (QStringList{"19/03/26", "27/06/26", "31/12/99"}));
    // The counter reads shown/total: three 2026 competitions out of four stored.
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "3/4");
    scegli(combo(f, "cbProgr"), "Artistica Femm");
    // With the programme filter on, 0004 (progressive 1) comes before 0001 (progressive 2), unlike
    // the date order above.
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0004", "0001"}));
    // A club after a programme: that club's competitions of every programme.
    scegli(combo(f, "cbSocieta"), "Virtus d'Aosta");
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0002"}));
    // The club filter is still on and competition 3 belongs to club 1, so 2025 lists nothing.
    scegli(combo(f, "cbAnno"), "2025");
    EXPECT_EQ(colonna(griglia, 0), (QStringList{}));
    // Command11 drops the club choice but keeps the year, so competition 3 of 2025 appears.
    f.findChild<QPushButton*>("Command11")->click();
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0003"}));
    // A right click on a cell leaves the list unchanged.
    clicCella(griglia, 0, 0, Qt::RightButton);
    EXPECT_EQ(colonna(griglia, 0), (QStringList{"0003"}));
}

TEST(GtbGara, LookupChangeInsertWithCopiesAndDelete)
{
    ProvaGtb g;
    GtbGara f;
    f.show();
    scegli(combo(f, "cbProgr"), "Artistica Femm");
    // GAF with progressive 1 in 2026 matches competition 4: the form enters change mode and shows
    // code 4 in box 1.
    digitaELascia(f, 3, "1", 4);
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "VARIAZIONE");
    EXPECT_EQ(txt(f, 1)->text(), "4");
    // A competition stored without dates comes back as 31/12/2099.
    EXPECT_EQ(QStringList({txt(f, 4)->text(), txt(f, 5)->text(), txt(f, 6)->text()}), (QStringList{"31", "12", "2099"}));
    // Boxes 4 to 6 hold the first date's day, month and four-digit year; boxes 7 to 9 hold the
    // second date with a two-digit year.
    txt(f, 4)->setText("10");
    txt(f, 5)->setText("06");
    txt(f, 6)->setText("2026");
    txt(f, 7)->setText("11");
    txt(f, 8)->setText("06");
    txt(f, 9)->setText("26");
    scegli(combo(f, "cbSocieta"), "Virtus d'Aosta");
    f.findChild<QPushButton*>("Command13")->click();
    // The save writes club 2 from the combo and stores the typed dates 10/06/2026 and 11/06/26 as
    // 46183 and 46184, one apart like the seeded pairs.
    EXPECT_EQ(g.db.valore("SELECT BasSocieta || '|' || BasGG || '|' || BasData1 || '|' || BasData2 FROM BaseGara"
                          " WHERE BasCodice = 4")
                  .toString(),
              "2|10|46183|46184");
    EXPECT_EQ(g.tabelle("Atleta_GAF_26"), QStringList{"Atleta_GAF_26"});
    // A new progressive: insert mode; the new code is above every code ever given.
    scegli(combo(f, "cbProgr"), "Acrobatica");
    digitaELascia(f, 3, "1", 4);
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "INSERIMENTO");
    // Nothing stored yet: "&ELIMINA" asks nothing and changes nothing.
    const qsizetype mostrati = g.amb.dialoghi.messaggi.size();
    f.findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), mostrati);
    EXPECT_EQ(f.findChild<QLabel*>("lbAzione")->text(), "INSERIMENTO");
    // Day 32 is checked when focus moves from box 4 to box 5.
    txt(f, 4)->setText("32");
    txt(f, 4)->setFocus();
    txt(f, 5)->setFocus();
    pilota::attendi(20);
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "GIORNO DELLA GARA 1 ERRATO");
    txt(f, 4)->setText("1");
    // A day alone, with month and year empty, is not a valid date: the save is refused and the
    // count stays at four.
    f.findChild<QPushButton*>("Command13")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "DATA DELLA GARA 1 ERRATA");
    EXPECT_EQ(g.conta("SELECT count(*) FROM BaseGara"), 4);
    // With the day box emptied too, the save goes through, and Acrobatica takes code 5, one above
    // the highest seeded code.
    txt(f, 4)->clear();
    f.findChild<QPushButton*>("Command13")->click();
    EXPECT_EQ(g.conta("SELECT BasCodice FROM BaseGara WHERE BasProgramma = 'ACR'"), 5);
    EXPECT_EQ(g.tabelle("Parziali_ACR"), QStringList{"Parziali_ACR_26"});
    // Delete the new one, then a new competition still gets a higher code.
    scegli(combo(f, "cbProgr"), "Acrobatica");
    digitaELascia(f, 3, "1", 4);
    // The delete asks first, and the queued Si answer confirms it.
    g.amb.dialoghi.rispondi({Risposta::Si});
    f.findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(g.conta("SELECT count(*) FROM BaseGara WHERE BasProgramma = 'ACR'"), 0);
    scegli(combo(f, "cbProgr"), "Acrobatica");
    digitaELascia(f, 3, "2", 4);
    f.findChild<QPushButton*>("Command13")->click();
    // The new competition gets code 6, not 5, even though 5 no longer exists.
    EXPECT_EQ(g.conta("SELECT BasCodice FROM BaseGara WHERE BasProgramma = 'ACR'"), 6);
}

// The dates typed in order from the keyboard: each full box moves on once; a wrong value
// shows its one message (the box left to go back checks nothing) and the focus goes back.
TEST(GtbGara, DatesTypedInOrderAndOneBoxForOneWrongValue)
{
    ProvaGtb g;
    GtbGara f;
    ASSERT_TRUE(mostraFinestra(f));
    scegli(combo(f, "cbProgr"), "Acrobatica");
    digitaELascia(f, 3, "1", 4);
    // Leaving the progressive box puts focus on the first day box.
    ASSERT_EQ(fuoco(), txt(f, 4));
    // Two digits fill the day box and move focus on; the year box needs four.
    digita("14");
    EXPECT_EQ(fuoco(), txt(f, 5));
    digita("06");
    EXPECT_EQ(fuoco(), txt(f, 6));
    digita("2026");
    EXPECT_EQ(fuoco(), txt(f, 7));
    // Back over the full year to the month: one box a key.
    tasto(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(fuoco(), txt(f, 6));
    tasto(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(fuoco(), txt(f, 5));
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{});
    digita("13");
    // Month 13 shows error number 4 and sends focus to the day box, not the month box.
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), QStringList{"MESE DELLA GARA 1 ERRATO"});
    EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, "ERRORE N. 4");
    EXPECT_EQ(fuoco(), txt(f, 4));
    // Day 45 adds its own message and focus stays on the day box; leaving the month box earlier
    // added nothing.
    digita("45");
    EXPECT_EQ(g.amb.dialoghi.testiMostrati(), (QStringList{"MESE DELLA GARA 1 ERRATO", "GIORNO DELLA GARA 1 ERRATO"}));
    EXPECT_EQ(fuoco(), txt(f, 4));
    digita("14");
    EXPECT_EQ(fuoco(), txt(f, 5));
    digita("06");
    EXPECT_EQ(fuoco(), txt(f, 6));
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 2);
}

// Opened at its designed size, the competitions editor is as wide as its list's columns need
// (DATA INI and DATA FIN in view), up to the screen's width.
TEST(GtbGara, OpensWideEnoughForItsColumns)
{
    ProvaGtb g;
    GtbGara f;
    ASSERT_TRUE(mostraFinestra(f));
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    int colonne = 0;
    // Column widths are in twips; PixelDaTwips converts them to pixels so they can be compared
    // with the viewport.
    for (int c = 0; c < griglia->Cols(); ++c)
        colonne += PixelDaTwips(griglia->ColWidth(c));
    EXPECT_TRUE(f.width() >= f.screen()->availableSize().width() || griglia->viewport()->width() >= colonne)
        << f.width() << " " << colonne;
}

TEST(GtbGara, ExportIsTheVisibleColumnsByteForByte)
{
    ProvaGtb g;
    AvviatoreFinto avviatore;
    // The export writes into CartellaTemp, which must exist. The fake launcher records the file it
    // is asked to open.
    Proc().CartellaTemp = g.amb.percorso("Temp");
    QDir().mkpath(Proc().CartellaTemp);
    GtbGara f;
    f.show();
    f.findChild<QPushButton*>("cmdExcel")->click();
    ASSERT_EQ(avviatore.aperti.size(), 1);
    // Every field ends with ';', including the last, and every line ends with CRLF. Hidden grid
    // columns are left out: grid column 8, which holds the first dates, becomes the sixth field.
    EXPECT_EQ(g.amb.leggiFile("Temp/Grd_BaseGara.csv"),
              QByteArray("COD.;ANNO;PROGRAMMA;PRG;SOCIETA' OSPITANTE;DATA INI;DATA FIN;\r\n"
                         "0002;2026;Squadre;1;Virtus d'Aosta;19/03/26;20/03/26;\r\n"
                         "0001;2026;Artistica Femm;2;Ginnastica Roma;27/06/26;28/06/26;\r\n"
                         "0004;2026;Artistica Femm;1;;31/12/99;31/12/99;\r\n"));
}

TEST(GtbGara, Fotografia)
{
    // Runs only when a photo folder is configured.
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    ProvaGtb g;
    GtbGara f;
    f.show();
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "GtbGara"));
}
