#include "shell/EditorIni.h"
#include "shell/moduli/GestINI.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/DiscoPieno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

QString righe(std::initializer_list<const char*> l)
{
    QString t;
    for (const char* r : l)
        t += QString::fromUtf8(r) + QStringLiteral("\r\n");
    return t;
}

} // namespace

// ---------------------------------------------------------------- the model

TEST(EditorIni, WellFormedFileLoadsAndSavesWithoutEmptyKeys)
{
    clsGestINI ini;
    ini.LoadTesto(righe({"[A]", "ALFA=1", "BETA=", "[B]", "X=1=2"}));
    ASSERT_EQ(ini.SectionCount(), 2);
    EXPECT_EQ(ini.Sezioni()[0].Name, "A");
    ASSERT_EQ(ini.Sezioni()[0].Keys.size(), 2);
    EXPECT_EQ(ini.GetKeyValue("A", "ALFA"), "1");
    EXPECT_EQ(ini.GetKeyValue("A", "BETA"), "");
    EXPECT_EQ(ini.GetKeyValue("B", "X"), "1=2");
    EXPECT_EQ(ini.TestoINI(), righe({"[A]", "ALFA=1", "[B]", "X=1=2"}));
}

TEST(EditorIni, HandWrittenLinesStayWhereTheyStood)
{
    // Remarks, blank lines, a preamble, text after "]", a line without "=", a "[" inside a
    // value and a key before the first section: all kept, none taken for a section or key.
    const QString testo = righe({"; file delle impostazioni", "ORFANA=1", "[BASE]   ; sede", "OPERATORE=Anna",
                                 "; cartella attiva", "POSIZ=1", "riga senza uguale", "", "[PATH1]",
                                 "FILE=/gare/[2026]/base", "", "[VARI]", "TIMEOUT=3"});
    clsGestINI ini;
    ini.LoadTesto(testo);
    ASSERT_EQ(ini.SectionCount(), 3);
    EXPECT_EQ(ini.Sezioni()[0].Name, "BASE");
    EXPECT_EQ(ini.Sezioni()[0].Keys.size(), 2);
    EXPECT_EQ(ini.GetKeyValue("PATH1", "FILE"), "/gare/[2026]/base");
    EXPECT_EQ(ini.TestoINI(), testo);

    ASSERT_TRUE(ini.SetKeyValue("BASE", "POSIZ", "2"));
    ASSERT_TRUE(ini.AddKey("BASE", "NUOVA", "x"));      // follows the section's last key
    ASSERT_TRUE(ini.AddKey("ALTRA", "K", "v"));         // a new section at the end
    ASSERT_TRUE(ini.ChangeSectionName("VARI", "VARIE"));
    EXPECT_EQ(ini.TestoINI(),
              righe({"; file delle impostazioni", "ORFANA=1", "[BASE]   ; sede", "OPERATORE=Anna", "; cartella attiva",
                     "POSIZ=2", "NUOVA=x", "riga senza uguale", "", "[PATH1]", "FILE=/gare/[2026]/base", "",
                     "[VARIE]", "TIMEOUT=3", "[ALTRA]", "K=v"}));

    // A removed section goes with every line it holds.
    ASSERT_TRUE(ini.RemoveSection("BASE"));
    EXPECT_EQ(ini.TestoINI(), righe({"; file delle impostazioni", "ORFANA=1", "[PATH1]", "FILE=/gare/[2026]/base", "",
                                     "[VARIE]", "TIMEOUT=3", "[ALTRA]", "K=v"}));
}

TEST(EditorIni, NamesAreExactAndTheFirstMatchWins)
{
    clsGestINI ini;
    ini.LoadTesto(righe({"[A]", " CHIAVE=con blank", "CHIAVE=senza", "[A]", "ALTRA=1", "CHIAVE=seconda"}));
    EXPECT_EQ(ini.GetKeyValue("A", " CHIAVE"), "con blank");
    EXPECT_EQ(ini.GetKeyValue("A", "CHIAVE"), "senza");
    EXPECT_EQ(ini.GetKeyValue("a", "CHIAVE"), "");  // case counts
    EXPECT_EQ(ini.GetKeyValue("A", ""), "");

    // In two sections of one name, a lookup goes on to the second when the first lacks the key.
    ASSERT_TRUE(ini.SetKeyValue("A", "ALTRA", "2"));
    EXPECT_EQ(ini.Sezioni()[1].Keys[0].Value, "2");
    ASSERT_TRUE(ini.ChangeKeyName("A", "CHIAVE", "NUOVA"));
    EXPECT_EQ(ini.Sezioni()[0].Keys[1].Name, "NUOVA");
    EXPECT_EQ(ini.Sezioni()[1].Keys[1].Name, "CHIAVE");
    EXPECT_FALSE(ini.SetKeyValue("B", "CHIAVE", "x"));

    // AddKey: nothing when the key exists in any section of that name, removed or not;
    // otherwise into the last section of that name.
    ASSERT_TRUE(ini.RemoveKey("A", "ALTRA"));
    EXPECT_FALSE(ini.AddKey("A", "ALTRA", "3"));
    ASSERT_TRUE(ini.AddKey("A", "TERZA", "3"));
    EXPECT_EQ(ini.Sezioni()[1].Keys.last().Name, "TERZA");

    // AddSection: nothing when the name is held, even by a removed section.
    ASSERT_TRUE(ini.RemoveSection("A"));
    EXPECT_FALSE(ini.AddSection("A"));
    EXPECT_EQ(ini.TestoINI(), QString());
}

TEST(EditorIni, ASectionNameDifferingOnlyInCaseIsRefused)
{
    clsGestINI ini;
    ini.LoadTesto(righe({"[PATH]", "FILE=/gare", "[BASE]", "OPERATORE=Anna"}));
    EXPECT_FALSE(ini.AddSection("path"));
    EXPECT_FALSE(ini.AddSection(" Path "));
    EXPECT_FALSE(ini.RinominaSezione(1, "Path"));
    EXPECT_FALSE(ini.AddKey("path", "SAVE", "/x"));  // would open a second section
    EXPECT_TRUE(ini.RinominaSezione(0, "path"));     // its own name in another case is fine
    EXPECT_TRUE(ini.AddSection("PATH1"));
    ASSERT_TRUE(ini.RemoveSection("BASE"));
    EXPECT_TRUE(ini.RinominaSezione(0, "base"));  // a removed section holds no name
}

TEST(EditorIni, EditsThatWouldBreakTheFileAreRefused)
{
    clsGestINI ini;
    ini.LoadTesto(righe({"[A]", "K=1"}));
    const QString prima = ini.TestoINI();
    EXPECT_FALSE(ini.SetKeyValue("A", "K", "1\r\n[B]"));
    EXPECT_FALSE(ini.ChangeKeyName("A", "K", "K=2"));
    EXPECT_FALSE(ini.ChangeKeyName("A", "K", " [B]"));
    EXPECT_FALSE(ini.ChangeKeyName("A", "K", "  "));
    EXPECT_FALSE(ini.ChangeSectionName("A", "A]B"));
    EXPECT_FALSE(ini.ChangeSectionName("A", ""));
    EXPECT_FALSE(ini.AddKey("A", "X\nY", "1"));
    EXPECT_EQ(ini.TestoINI(), prima);
}

TEST(EditorIni, NothingWorksBeforeALoad)
{
    clsGestINI ini;
    EXPECT_FALSE(ini.Caricato());
    EXPECT_FALSE(ini.AddSection("A"));
    EXPECT_FALSE(ini.AddKey("A", "K", "1"));
    EXPECT_FALSE(ini.SaveINI(QDir::temp().filePath("mai_scritto.ini")));
    EXPECT_TRUE(ini.Vista().isEmpty());
    ini.NewINI();
    EXPECT_TRUE(ini.AddKey("A", "K", "1"));
    EXPECT_EQ(ini.TestoINI(), righe({"[A]", "K=1"}));
}

TEST(EditorIni, SaveReplacesTheFileWholeOrNotAtAll)
{
    AmbienteProva amb(false);
    const QString file = amb.percorso("bin/Gare.Ini");
    const QByteArray originale = "; mano\r\n[A]\r\nK=1\r\n";
    amb.scriviFile("bin/Gare.Ini", originale);

    clsGestINI ini;
    ASSERT_EQ(ini.LoadINI(file), clsGestINI::Caricamento::Letto);
    ASSERT_TRUE(ini.SetKeyValue("A", "K", "una riga abbastanza lunga da non entrare"));

    EXPECT_FALSE(brelta::test::ConDiscoPieno([&] { return ini.SaveINI(file); }));
    EXPECT_EQ(amb.leggiFile("bin/Gare.Ini"), originale);
    if (geteuid() != 0) {
        QFile::setPermissions(amb.programma(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(ini.SaveINI(file));
        QFile::setPermissions(amb.programma(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(amb.leggiFile("bin/Gare.Ini"), originale);
    }
    EXPECT_EQ(QDir(amb.programma()).entryList(QDir::Files), QStringList{"Gare.Ini"});  // no temporary left

    ASSERT_TRUE(ini.SaveINI(file));
    EXPECT_EQ(amb.leggiFile("bin/Gare.Ini"), "; mano\r\n[A]\r\nK=una riga abbastanza lunga da non entrare\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // it may hold the mail password

    // A path that cannot be read (a folder) is never written over; a missing file starts empty.
    EXPECT_EQ(ini.LoadINI(amb.programma()), clsGestINI::Caricamento::Illeggibile);
    EXPECT_FALSE(ini.SaveINI(amb.programma()));
    EXPECT_EQ(ini.LoadINI(amb.percorso("bin/Nuovo.ini")), clsGestINI::Caricamento::Mancante);
    EXPECT_TRUE(ini.Caricato());
}

// ---------------------------------------------------------------- the editor form

namespace {

struct Editor : ::testing::Test {
    AmbienteProva amb;
    // Mixed case on a case-sensitive file system: the editor must keep to this exact name.
    QString relativo = QStringLiteral("bin/Paltor.ini");
    QString file;
    QByteArray originale = "; scritto a mano\r\n[BASE]\r\nOPERATORE=Anna\r\nPOSIZ=\r\n\r\n; percorsi\r\n"
                           "[PATH]\r\nFILE=/gare\r\nSAVE=/gare/Save\r\n";

    void SetUp() override
    {
        file = amb.percorso(relativo);
        Proc().FileIni = file;
        amb.scriviFile(relativo, originale);
        GestINI::azzeraProprieta();
    }
    void TearDown() override
    {
        ChiudiDatabase();
        GestINI::azzeraProprieta();
    }

    static Griglia& griglia(GestINI& f) { return *f.findChild<Griglia*>("MSFlexGrid1"); }
    static QLineEdit& casella(GestINI& f) { return *f.findChild<QLineEdit*>("casella"); }
    static QPushButton& pulsante(GestINI& f, const char* nome) { return *f.findChild<QPushButton*>(nome); }

    static void clic(GestINI& f, int r, int c)
    {
        Griglia& g = griglia(f);
        const QPointF p(PixelDaTwips(g.ColPos(c)) + 4, PixelDaTwips(g.RowPos(r)) + 4);
        QMouseEvent giu(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &giu);
        QMouseEvent su(QEvent::MouseButtonRelease, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &su);
    }
    // Types over the whole text of the box, as a user does after the box selected it.
    static void scrivi(GestINI& f, const QString& testo)
    {
        QLineEdit& e = casella(f);
        e.selectAll();
        e.insert(testo);
    }
    // The file as the editor wrote it: the form's placement keys follow at the end.
    QByteArray scrittoDallEditor()
    {
        const QByteArray t = amb.leggiFile(relativo);
        const qsizetype i = t.indexOf("[GestINI]\r\n");
        EXPECT_GE(i, 0) << t.toStdString();
        return i < 0 ? t : t.left(i);
    }
    static void tasto(GestINI& f, int k)
    {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&casella(f), &ev);
    }
};

} // namespace

TEST_F(Editor, ShowsTheFileAsSectionsKeysAndValues)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("GESTIONE FILE:  '") + file.toUpper() + "'");
    Griglia& g = griglia(f);
    ASSERT_EQ(g.Rows(), 1 + 3 + 3);  // remarks and blank lines are not shown
    const QStringList atteso[] = {{"SEZIONE", "VARIABILE", "VALORE"}, {"BASE", "", ""}, {"", "OPERATORE", "Anna"},
                                  {"", "POSIZ", ""}, {"PATH", "", ""}, {"", "FILE", "/gare"}, {"", "SAVE", "/gare/Save"}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g.TextMatrix(r, c), atteso[r][c]) << r << "," << c;
    EXPECT_EQ(g.ColWidth(0), 1800);
    EXPECT_EQ(g.ColWidth(1), 2000);
    EXPECT_EQ(g.ColWidth(2), 4000);
    EXPECT_FALSE(casella(f).isVisible());
}

TEST_F(Editor, EditedValueIsSavedToTheGivenPathWithHandWrittenLines)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    clic(f, 2, 2);  // OPERATORE's value
    ASSERT_TRUE(casella(f).isVisible());
    EXPECT_EQ(casella(f).text(), "Anna");
    scrivi(f, "Marco");
    EXPECT_EQ(griglia(f).TextMatrix(2, 2), "Marco");  // the cell follows the typing

    // Enter moves to the next row (POSIZ's value): the edit left behind reaches the model,
    // and so does the one made in the cell reached by keyboard.
    tasto(f, Qt::Key_Return);
    EXPECT_EQ(griglia(f).Row(), 3);
    scrivi(f, "1");
    pulsante(f, "Command10").click();

    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(scrittoDallEditor(), "; scritto a mano\r\n[BASE]\r\nOPERATORE=Marco\r\nPOSIZ=1\r\n\r\n; percorsi\r\n"
                                       "[PATH]\r\nFILE=/gare\r\nSAVE=/gare/Save\r\n");
    EXPECT_EQ(QDir(amb.programma()).entryList({"*.ini", "*.INI"}, QDir::Files), QStringList{"Paltor.ini"});
}

TEST_F(Editor, KeyAndSectionNamesAreRenamedInPlace)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    clic(f, 5, 1);  // FILE
    scrivi(f, "FILE ");  // only blanks around the same text: nothing to commit
    clic(f, 4, 0);  // the section name PATH, in the fixed column
    EXPECT_EQ(casella(f).text(), "PATH");
    scrivi(f, " PATH1 ");
    clic(f, 5, 1);
    EXPECT_EQ(griglia(f).TextMatrix(4, 0), "PATH1");
    scrivi(f, "FILE2");
    tasto(f, Qt::Key_Up);  // away from the cell: committed
    EXPECT_EQ(f.modello().GetKeyValue("PATH1", "FILE2"), "/gare");

    // A name that would break the file is refused with a message; the cell shows the model.
    clic(f, 2, 1);
    scrivi(f, "OPER=ATORE");
    clic(f, 2, 2);
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(griglia(f).TextMatrix(2, 1), "OPERATORE");

    // Emptying a value takes the key out of the file.
    scrivi(f, "");
    pulsante(f, "Command10").click();
    EXPECT_EQ(scrittoDallEditor(), "; scritto a mano\r\n[BASE]\r\n\r\n; percorsi\r\n"
                                       "[PATH1]\r\nFILE2=/gare\r\nSAVE=/gare/Save\r\n");
}

TEST_F(Editor, RenamingASectionToAnotherSectionsNameInAnotherCaseIsRefused)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    clic(f, 4, 0);  // PATH
    scrivi(f, "base");
    clic(f, 5, 1);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "La sezione [base] esiste già (le maiuscole non contano): nome non ammesso.");
    EXPECT_EQ(griglia(f).TextMatrix(4, 0), "PATH");
}

TEST_F(Editor, ExitLeavesTheFileAsItWas)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    clic(f, 2, 2);
    scrivi(f, "Marco");
    pulsante(f, "Command11").click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(scrittoDallEditor(), originale);
}

TEST_F(Editor, FailedSaveKeepsTheOldFileAndTheEdits)
{
    GestINI::plFileIni(file);
    GestINI f;
    f.show();
    clic(f, 5, 2);
    scrivi(f, "/una/cartella/molto/lontana/dalla/prima");
    const bool rifiutato = brelta::test::ConDiscoPieno([&] {
        pulsante(f, "Command10").click();
        return f.isVisible();
    });
    EXPECT_TRUE(rifiutato);  // still open, with the edits
    EXPECT_EQ(amb.leggiFile(relativo), originale);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("Impossibile salvare il file:\n" + file));
    EXPECT_EQ(f.modello().GetKeyValue("PATH", "FILE"), "/una/cartella/molto/lontana/dalla/prima");

    if (geteuid() != 0) {
        QFile::setPermissions(amb.programma(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        pulsante(f, "Command10").click();
        QFile::setPermissions(amb.programma(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(amb.leggiFile(relativo), originale);
    }
    pulsante(f, "Command10").click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(clsGestINI().LoadINI(file), clsGestINI::Caricamento::Letto);
    EXPECT_TRUE(amb.leggiFile(relativo).contains("FILE=/una/cartella/molto/lontana/dalla/prima\r\n"));
}

TEST_F(Editor, ColumnWidthsAreSavedAndRestored)
{
    ASSERT_TRUE(brelta::test::ApriDatabaseProva(amb));
    GestINI::plFileIni(file);
    {
        GestINI f;
        f.show();
        griglia(f).setColWidth(2, 3000);
        griglia(f).setColWidth(0, 50);
        pulsante(f, "Command11").click();
    }
    QSqlQuery q(ConnessioneCondivisa());
    ASSERT_TRUE(q.exec("SELECT Col00, Col01, Col02 FROM wLayOutCol WHERE Griglia = 'GestINI'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 80);
    EXPECT_EQ(q.value(1).toInt(), 2000);
    EXPECT_EQ(q.value(2).toInt(), 3000);

    GestINI f;
    f.show();
    EXPECT_EQ(griglia(f).ColWidth(0), 80);
    EXPECT_EQ(griglia(f).ColWidth(2), 3000);
}
