// The judges editor and the two quick inserts on screen, driven by keyboard.
#include "foundations/Colori.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "masterdata/moduli/GtbGiudici.h"
#include "masterdata/moduli/InsCateg.h"
#include "masterdata/moduli/InsSocieta.h"
#include "support/AvviatoreFinto.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"
#include "PilotaEditor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace brelta;
using namespace brelta::test;

namespace {

class GtbGiudiciForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('GINNASTICA ROMA'), ('GINNASTICA MILANO'), "
                  "('GINNASTICA ROMA')");
        db.esegui("INSERT INTO Giudice (GiuDescrizione, GiuNote, GiuRiserva, GiuSocieta) VALUES "
                  "('BIANCHI ANNA', 'NAZIONALE', 'R1', 3), ('ROSSI LUCA', '', NULL, 2), ('VERDI', 'A', '', 0)");
        ASSERT_TRUE(mostraFinestra(f));
    }
    int voce(const QString& nome) const { return f.cbSocieta()->findText(nome); }

    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
    GtbGiudici f;
};

} // namespace

// The fixture seeds judge 1 with club code 3, so a lookup that loads the judge must pick the
// second GINNASTICA ROMA entry and not the first one with that name.
TEST_F(GtbGiudiciForm, NameLookupLoadsTheJudgeWithItsOwnClub)
{
    // Column 4 shows each judge's club name. VERDI's club 0 matches no club row, so its cell is
    // empty.
    EXPECT_EQ(righeElenco(f, 4), QStringList({"GINNASTICA ROMA", "GINNASTICA MILANO", ""}));
    ASSERT_TRUE(f.casella(2)->hasFocus());
    digita("bianchi anna");
    // Tab leaves the name box with a full name. The name is looked up, the form switches to change
    // mode and focus moves to the notes box.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(f.etichettaAzione()->text(), "VARIAZIONE");
    EXPECT_EQ(f.casella(3)->text(), "NAZIONALE");
    ASSERT_TRUE(f.casella(3)->hasFocus());
    // The third club (code 3), not the first of that name.
    EXPECT_EQ(f.cbSocCod()->itemText(f.cbSocieta()->currentData().toInt()), "3");
    digita("regionale");
    // Alt+C confirms. Reading the row back shows only the notes changed, upper-cased, while the
    // reserve R1 and club 3 are kept.
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT * FROM Giudice WHERE GiuCodice = 1"),
              QStringList({"1|BIANCHI ANNA|REGIONALE|R1|3"}));
}

// Picking a club in the filter combo narrows the list, and the same choice becomes the club of a
// judge inserted next.
TEST_F(GtbGiudiciForm, ClubFilterBecomesTheNewJudgesClub)
{
    // Focus is given by mouse reason and the short waits let queued events run before the next
    // step.
    f.cbSocieta()->setFocus(Qt::MouseFocusReason);
    pilota::attendi(20);
    // Only ROSSI LUCA has club code 2, so the list narrows to that one judge.
    f.cbSocieta()->setCurrentIndex(voce("GINNASTICA MILANO"));
    pilota::attendi(20);
    EXPECT_EQ(righeElenco(f, 1), QStringList({"ROSSI LUCA"}));
    f.casella(2)->setFocus(Qt::MouseFocusReason);
    pilota::attendi(20);
    // The name carries both quote characters to check that they are stored as typed. No listed
    // judge begins with it, so the list is empty.
    digita("o'neil \"jr\"");
    EXPECT_TRUE(righeElenco(f, 1).isEmpty());
    tasto(Qt::Key_Return);   // no judge listed: on to the next box, which looks the name up
    EXPECT_EQ(f.etichettaAzione()->text(), "INSERIMENTO");
    digita("nuovo");
    alt(&f, 'C');
    EXPECT_EQ(lettore.testi("SELECT GiuDescrizione, GiuNote, GiuRiserva, GiuSocieta FROM Giudice WHERE GiuCodice = 4"),
              QStringList({"O'NEIL \"JR\"|NUOVO||2"}));
    // After storing, the club filter is cleared (index -1) and the list shows all four judges
    // again.
    EXPECT_EQ(f.cbSocieta()->currentIndex(), -1);
    EXPECT_EQ(righeElenco(f, 1).size(), 4);
}

TEST_F(GtbGiudiciForm, EnterOnAListedNameGoesToTheListAndDeletes)
{
    // "ve" lists VERDI. With rows listed, Return moves to the list and does no lookup, so the mode
    // stays Elenco.
    digita("ve");
    tasto(Qt::Key_Return);
    ASSERT_TRUE(f.griglia()->hasFocus());
    EXPECT_EQ(f.controllore().modo(), ControlloreEditor::Elenco);   // no lookup on the way
    tasto(Qt::Key_Return);
    EXPECT_EQ(f.casella(2)->text(), "VERDI");
    EXPECT_EQ(f.cbSocieta()->currentIndex(), 0);   // club 0: the empty entry
    // The Si answer is queued before Alt+E so that the deletion question gets it.
    amb.dialoghi.rispondi({Risposta::Si});
    alt(&f, 'E');
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Confermi la cancellazione del GIUDICE");
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM Giudice WHERE GiuDescrizione = 'VERDI'"), QStringList({"0"}));
}

// ---------------------------------------------------------------- quick inserts

namespace {

// Shares only the environment, database and reader. Each test builds its own form after setting
// the static preset that the form reads when built.
class InserimentoRapido : public ::testing::Test {
protected:
    // The presets and the colour-dialog hook are static, so they are reset here so that nothing
    // leaks into later tests.
    void TearDown() override
    {
        InsSocieta::setPlDescriz(QString());
        InsCateg::setPlCodice(QString());
        impostaFinestraColori({});
    }
    AmbienteProva amb;
    DatabaseProva db{amb};
    LetturaSeparata lettore{amb};
};

} // namespace

TEST_F(InserimentoRapido, ClubWithTheImportsNameGetsItsCode)
{
    db.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('ALTRA')");
    // The preset name fills the disabled name box, and focus starts at the address box.
    InsSocieta::setPlDescriz("L'ATLETICA \"90\"");
    InsSocieta f;
    ASSERT_TRUE(mostraFinestra(f));
    EXPECT_EQ(f.windowTitle(), "Gestione delle SOCIETA'");
    EXPECT_EQ(f.casella(2)->text(), "L'ATLETICA \"90\"");
    EXPECT_FALSE(f.casella(2)->isEnabled());
    ASSERT_TRUE(f.casella(3)->hasFocus());
    // PgCodSoc is 0 until a club is stored. The seeded ALTRA holds code 1, so the new club gets 2.
    EXPECT_EQ(InsSocieta::PgCodSoc(), 0);
    digita("via po");
    tasto(Qt::Key_Return);
    digita("1234");
    // Four digits are an incomplete postcode, and leaving the box raises error 4.
    tasto(Qt::Key_Tab);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "CAP incompleto");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 4");
    digita("12345");
    digita("torino");
    // Three Down presses reach the e-mail box. The read-back row shows the e-mail keeps its case,
    // while the other boxes are upper-cased.
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Down);
    tasto(Qt::Key_Down);
    digita("Segreteria@Atl.it");
    alt(&f, 'C');
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(InsSocieta::PgCodSoc(), 2);
    EXPECT_EQ(lettore.testi("SELECT * FROM Societa WHERE SocCodice = 2"),
              QStringList({"2|L'ATLETICA \"90\"|VIA PO|12345|TORINO|||Segreteria@Atl.it|||"}));
}

TEST_F(InserimentoRapido, ClubClosedWithoutStoringGivesZero)
{
    InsSocieta::setPlDescriz("NESSUNA");
    InsSocieta f;
    ASSERT_TRUE(mostraFinestra(f));
    // Esc leaves this form open. F2 closes it after a short wait.
    tasto(Qt::Key_Escape);   // Alt+A: no such button here
    EXPECT_TRUE(f.isVisible());
    tasto(Qt::Key_F2);
    pilota::attendi(20);
    EXPECT_FALSE(f.isVisible());
    // Closing without confirming leaves the code at 0 and the table empty.
    EXPECT_EQ(InsSocieta::PgCodSoc(), 0);
    EXPECT_EQ(lettore.testi("SELECT COUNT(*) FROM Societa"), QStringList({"0"}));
}

TEST_F(InserimentoRapido, CategoryNeedsTheYoungOldChoice)
{
    // The hook stands in for the colour dialog and returns red. QColor(255,0,0) is stored as 255,
    // that is R + G*256 + B*65536.
    impostaFinestraColori(
        [](QWidget*, const QColor&, ColoriDialogo&) { return std::optional<QColor>(QColor(255, 0, 0)); });
    InsCateg::setPlCodice("U12");
    // Esito is reset before each form. The tests read 0 after a stored category and 1 after one
    // closed or refused.
    Proc().Esito = 0;
    InsCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    EXPECT_EQ(f.windowTitle(), "Inserimento delle CATEGORIE");
    EXPECT_EQ(f.casella(1)->text(), "U12");
    ASSERT_TRUE(f.casella(2)->hasFocus());
    // The description box holds 11 characters, so "under dodici anni" is cut to "UNDER DODIC".
    EXPECT_EQ(f.casella(2)->maxLength(), 11);
    digita("under dodici anni");
    EXPECT_EQ(f.casella(2)->text(), "UNDER DODIC");
    // Confirming with no young/old choice is refused with a message, and the form stays open.
    alt(&f, 'C');
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Indicare se vince la più Giovane o la più Vecchia");
    EXPECT_TRUE(f.isVisible());
    f.cbYouOld()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand. Index 1 is stored as
    // V.
    Q_EMIT f.cbYouOld()->activated(1);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(f.lbColor(), &doppio);
    alt(&f, 'C');
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Proc().Esito, 0);
    EXPECT_EQ(
        lettore.testi("SELECT CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio, CatColore FROM Categoria"),
        QStringList({"U12|UNDER DODIC||V|255"}));
}

TEST_F(InserimentoRapido, CategoryClosedOrRefusedIsNotStored)
{
    InsCateg::setPlCodice("U14");
    Proc().Esito = 0;
    {
        InsCateg f;
        ASSERT_TRUE(mostraFinestra(f));
        // F2 closes without storing and sets Esito to 1. The inner scope destroys this form before
        // the second one is built.
        tasto(Qt::Key_F2);
        pilota::attendi(20);
        EXPECT_EQ(Proc().Esito, 1);
    }
    // A code the table already holds is refused, never overwritten.
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione) VALUES ('U14', 'ESISTENTE')");
    Proc().Esito = 0;
    InsCateg f;
    ASSERT_TRUE(mostraFinestra(f));
    digita("nuova");
    // The code U14 is already in the table, so confirming closes the form with Esito 1 and an
    // error message, and the existing description stays.
    f.cbYouOld()->setCurrentIndex(0);
    Q_EMIT f.cbYouOld()->activated(0);
    alt(&f, 'C');
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Proc().Esito, 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n"));
    EXPECT_EQ(lettore.testi("SELECT CatDescrizione FROM Categoria"), QStringList({"ESISTENTE"}));
}

TEST_F(GtbGiudiciForm, ExportWritesTheShownColumns)
{
    // The fake launcher records the files the form asks to open instead of opening them.
    AvviatoreFinto avviatore;
    // The export is written under the temporary folder, which is created first.
    Proc().CartellaTemp = amb.percorso("Temp");
    QDir().mkpath(Proc().CartellaTemp);
    f.pulsanteEsporta()->click();
    ASSERT_EQ(avviatore.aperti.size(), 1);
    QFile file(avviatore.aperti.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(avviatore.aperti.first().endsWith("Grd_Giudice.csv"));
    // Fields are separated by semicolons, each line ends with a semicolon and CRLF, and the header
    // holds the three shown columns.
    EXPECT_TRUE(testo.startsWith("NOMINATIVO;NOTE;SOCIETA';\r\nBIANCHI ANNA;NAZIONALE;GINNASTICA ROMA;\r\n"))
        << testo.toStdString();
}
