// The clubs editor on screen, driven by keyboard.
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Ini.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "shell/ServiziSottosistemi.h"
#include "support/AvviatoreFinto.h"
#include "support/DatabaseProva.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace brelta;
using namespace brelta::test;

namespace {

class GtbSocietaForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.esegui("INSERT INTO Societa (SocDescrizione, SocLocalita, SocProvincia) VALUES "
                  "('GINNASTICA ROMA', 'ROMA', 'RM'), ('GINNASTICA MILANO', 'MILANO', 'MI'), "
                  "('ARTISTICA ROMANA', 'ROMA', 'RM')");
        GtbSocieta::setPlSoce(QString());
    }
    void TearDown() override { GtbSocieta::setPlSoce(QString()); }

    void apri(const QString& plSoce = QString())
    {
        GtbSocieta::setPlSoce(plSoce);
        f = std::make_unique<GtbSocieta>();
        ASSERT_TRUE(mostraFinestra(*f));
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
    std::unique_ptr<GtbSocieta> f;
};

} // namespace

TEST_F(GtbSocietaForm, NewClubByANameNoClubBeginsWith)
{
    apri();
    EXPECT_EQ(righeElenco(*f, 1), QStringList({"ARTISTICA ROMANA", "GINNASTICA MILANO", "GINNASTICA ROMA"}));
    EXPECT_EQ(f->etichettaTotale()->text(), "3/3");
    ASSERT_TRUE(f->casella(2)->hasFocus());

    digita("gym l'\"ora\"");
    EXPECT_EQ(f->casella(2)->text(), "GYM L'\"ORA\"");
    EXPECT_FALSE(f->griglia()->isVisible());
    tasto(Qt::Key_Return);   // no club begins so: the insert of this club
    EXPECT_EQ(f->etichettaAzione()->text(), "INSERIMENTO");
    ASSERT_TRUE(f->casella(3)->hasFocus());
    digita("via roma 1");
    tasto(Qt::Key_Return);
    digita("0a0123");         // letters never reach the postcode
    EXPECT_EQ(f->casella(4)->text(), "00123");
    EXPECT_TRUE(f->casella(5)->hasFocus());   // a full postcode moves on
    digita("roma");
    tasto(Qt::Key_Return);
    digita("r");
    tasto(Qt::Key_Return);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Provincia incompleta");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 6");
    ASSERT_TRUE(f->casella(6)->hasFocus());
    digita("rm");            // full: on to the contact
    ASSERT_TRUE(f->casella(7)->hasFocus());
    tasto(Qt::Key_Down);
    digita("Info@Gym.it");
    alt(f.get(), 'C');

    EXPECT_EQ(lettore.testi("SELECT SocCodice, SocDescrizione, SocIndirizzo, SocCap, SocLocalita, SocProvincia, "
                            "SocEmail1 FROM Societa WHERE SocCodice = 4"),
              QStringList({"4|GYM L'\"ORA\"|VIA ROMA 1|00123|ROMA|RM|Info@Gym.it"}));
    EXPECT_EQ(f->etichettaTotale()->text(), "4/4");
    EXPECT_TRUE(righeElenco(*f, 0).contains("0004"));
}

TEST_F(GtbSocietaForm, TwoBoxesNarrowTheListAndAListedClubChanges)
{
    apri();
    digita("gin");
    tasto(Qt::Key_Tab);    // leaving a box with rows listed: the list takes the focus
    ASSERT_TRUE(f->griglia()->hasFocus());
    f->casella(5)->setFocus(Qt::MouseFocusReason);   // a click on the town box
    pilota::attendi(20);
    digita("rom");
    EXPECT_EQ(righeElenco(*f, 1), QStringList({"GINNASTICA ROMA"}));   // name and town together
    tasto(Qt::Key_Tab);
    ASSERT_TRUE(f->griglia()->hasFocus());
    tasto(Qt::Key_Return);
    EXPECT_EQ(f->etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f->casella(1)->text(), "0001");
    EXPECT_TRUE(f->casella(1)->isVisible());
    EXPECT_TRUE(f->cmdSkeda()->isVisible());
    ASSERT_TRUE(f->casella(3)->hasFocus());
    tasto(Qt::Key_Return);
    digita("0012");
    f->pulsante(3)->click();   // clicked past the half postcode: refused all the same
    pilota::attendi(20);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "CAP incompleto");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 4");
    EXPECT_EQ(lettore.testi("SELECT SocCap FROM Societa WHERE SocCodice = 1"), QStringList({""}));
    digita("00120");
    alt(f.get(), 'C');
    EXPECT_EQ(lettore.testi("SELECT SocCap, SocLocalita FROM Societa WHERE SocCodice = 1"),
              QStringList({"00120|ROMA"}));
}

TEST_F(GtbSocietaForm, OpenedOnANameOfOneClubAndItsNoteCard)
{
    Proc().CartellaSchede = amb.percorso("Skede");
    QDir().mkpath(Proc().CartellaSchede);
    AvviatoreFinto avviatore;
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", "editor");
    apri("GINNASTICA M");
    EXPECT_EQ(f->etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f->casella(2)->text(), "GINNASTICA MILANO");
    amb.dialoghi.rispondi({Risposta::Si});   // create the missing card
    f->cmdSkeda()->click();
    ASSERT_EQ(avviatore.avvii.size(), 1);
    EXPECT_EQ(avviatore.avvii.first().argomenti, QStringList({Proc().CartellaSchede + "/SK_Societa_0002.txt"}));
}

TEST_F(GtbSocietaForm, OpenedOnANameThenDeleteRefreshesTheList)
{
    apri("GINNASTICA");
    EXPECT_EQ(f->controllore().modo(), ControlloreEditor::Elenco);
    EXPECT_EQ(righeElenco(*f, 1), QStringList({"GINNASTICA MILANO", "GINNASTICA ROMA"}));
    tasto(Qt::Key_Tab);
    ASSERT_TRUE(f->griglia()->hasFocus());
    tasto(Qt::Key_Return);
    amb.dialoghi.rispondi({Risposta::Si});
    alt(f.get(), 'E');
    EXPECT_EQ(lettore.testi("SELECT SocCodice FROM Societa ORDER BY 1"), QStringList({"1", "3"}));
    // The deleted club is gone from the list: it cannot be picked and stored again.
    EXPECT_FALSE(righeElenco(*f, 1).contains("GINNASTICA MILANO"));
    EXPECT_EQ(f->etichettaTotale()->text(), "2/2");
}

TEST_F(GtbSocietaForm, ColumnWidthsComeBack)
{
    apri();
    f->griglia()->setColWidth(2, 60);
    f->griglia()->setColWidth(4, 1500);
    tasto(Qt::Key_F2);
    pilota::attendi(20);
    ASSERT_FALSE(f->isVisible());
    apri();
    EXPECT_EQ(f->griglia()->ColWidth(2), 80);
    EXPECT_EQ(f->griglia()->ColWidth(4), 1500);
}

// On an 800 x 600 screen, at the window's smallest and in change mode (the code box and
// the note-card button shown) nothing is cut, lies outside or covers another control; every
// e-mail box has its label. With BRELTA_FOTO set, the pictures at that size and at 1600 x 1000.
TEST_F(GtbSocietaForm, NothingCutOrOverlappingAt800x600InChangeMode)
{
    apri("GINNASTICA M");
    ASSERT_EQ(f->etichettaAzione()->text(), "VARIAZIONE");
    MostraAllaDimensione(*f, 800, 600);
    EXPECT_LE(f->width(), 800);
    EXPECT_EQ(ProblemiDisposizione(*f), QStringList{});
    for (int i : {8, 9, 10}) {
        const QLabel* etichetta = nullptr;
        for (const QLabel* l : f->findChildren<QLabel*>())
            if (l->buddy() == f->casella(i) && l->isVisible())
                etichetta = l;
        ASSERT_NE(etichetta, nullptr) << i;
        EXPECT_TRUE(etichetta->text().startsWith("E-Mail")) << i;
    }
    if (!cartellaFoto().isEmpty()) {
        MostraAllaDimensione(*f);
        EXPECT_TRUE(fotografa(*f, "GtbSocieta-minima"));
        MostraAllaDimensione(*f, 1600, 1000);
        EXPECT_TRUE(fotografa(*f, "GtbSocieta-1600x1000"));
    }
}

// Insert mode hides the list, the code box and the note-card button: every other box,
// caption and button stands where change mode has it.
TEST_F(GtbSocietaForm, InsertModeKeepsEveryControlWhereChangeModeHasIt)
{
    apri("GINNASTICA M");
    ASSERT_EQ(f->etichettaAzione()->text(), "VARIAZIONE");
    pilota::attendi(20);
    const QMap<QString, QRect> variazione = PostiControlli(*f);
    tasto(Qt::Key_Escape);
    f->casella(2)->setFocus(Qt::OtherFocusReason);
    digita("gym nuova");
    tasto(Qt::Key_Return);
    ASSERT_EQ(f->etichettaAzione()->text(), "INSERIMENTO");
    pilota::attendi(20);
    EXPECT_EQ(ControlliSpostati(variazione, PostiControlli(*f)), QStringList{});
}

// Looking at the screen by eye: BRELTA_FOTO=/tmp build/tests/test_masterdata --gtest_filter=*Fotografia
TEST_F(GtbSocietaForm, Fotografia)
{
    const QString cartella = qEnvironmentVariable("BRELTA_FOTO");
    if (cartella.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    apri();
    EXPECT_TRUE(f->grab().save(cartella + "/GtbSocieta.png"));
}
