// The table exchange screen, offscreen, by control name, with scripted boxes.
#include "exchange/MappaturaScambio.h"
#include "exchange/ParametriScambio.h"
#include "exchange/ProvaScambio.h"
#include "exchange/Registrazione.h"
#include "exchange/moduli/GesImEx.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Griglia.h"
#include "shell/ServiziSottosistemi.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/PilotaDialoghi.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace brelta;
using namespace brelta::test;
using pilota::figlio;

namespace {

// Opens the GesImEx screen offscreen in import or export mode and drives it by control name with
// synthetic keys and mouse events, on the database and scripted dialogs from ProvaScambio. The
// helpers type or pick a set name in cbParam, read the two mapping grids, double-click rows,
// right-drag rows of FlxGrdExt, and press buttons only after checking they are shown. The tests
// cover titles, colours and visible controls per mode; storing, changing and deleting sets in
// xImpBase and xImpCampi; a run; hints; the quick-insert dialogs; the menu entry; and column fit
// at 1024x768. The destructor releases the screen before clearing the shared mode.
class GesImExForm : public ProvaScambio {
protected:
    ~GesImExForm() override
    {
        // The screen goes first, then the static mode is reset so a later test does not inherit
        // it.
        f.reset();
        GesImEx::setPlExpImp(QString());
    }

    void apri(const QString& modo)
    {
        // The mode is static and must be set before the screen is built, since the title and label
        // follow it.
        GesImEx::setPlExpImp(modo);
        f = std::make_unique<GesImEx>();
        f->show();
        // The screen must become active for the key events sent later to reach it.
        ASSERT_TRUE(pilota::attiva(f.get()));
        pilota::attendi(10);
    }
    template <class T>
    T* c(const QString& nome) { return figlio<T>(*f, nome); }
    QComboBox* param() { return c<QComboBox>("cbParam"); }
    Griglia* loc() { return c<Griglia>("FlxGrdLoc"); }
    Griglia* ext() { return c<Griglia>("FlxGrdExt"); }
    QPushButton* pulsante(const QString& nome) { return c<QPushButton>(nome); }

    // Types a set name and leaves the box with Enter (which sends Tab).
    void nomeInsieme(const QString& nome)
    {
        param()->setFocus();
        param()->setEditText(nome);
        // The 20 ms wait lets the screen handle leaving the box before the caller checks its
        // state.
        pilota::premi(param(), Qt::Key_Return);
        pilota::attendi(20);
    }
    // Picks a name from the list of sets.
    void scegliInsieme(const QString& nome)
    {
        param()->setFocus();
        const int i = param()->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        param()->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a
        // user's pick would raise it.
        Q_EMIT param()->activated(i);
        pilota::attendi(10);
    }
    QStringList righeGriglia(Griglia* g)
    {
        QStringList r;
        // Row 0 is the heading, so rows start at 1; column 0 holds the field name.
        for (int i = 1; i < g->Rows(); ++i)
            r << g->TextMatrix(i, 0);
        return r;
    }
    QPoint puntoRiga(Griglia* g, int riga)
    {
        // Grid positions are in twips; the middle of the row is converted to pixels, with x fixed
        // at 20.
        return QPoint(20, PixelDaTwips(g->RowPos(riga) + g->RowHeight(riga) / 2));
    }
    void mouse(Griglia* g, QEvent::Type tipo, Qt::MouseButton pulsante, Qt::MouseButtons premuti, const QPoint& p)
    {
        // Events go to the viewport, with the global point mapped from the viewport's own
        // coordinates.
        QMouseEvent e(tipo, QPointF(p), g->viewport()->mapToGlobal(QPointF(p)), pulsante, premuti, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
    }
    void doppioClic(Griglia* g, int riga)
    {
        const QPoint p = puntoRiga(g, riga);
        mouse(g, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p);
        mouse(g, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
        mouse(g, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, p);
        mouse(g, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p);
    }
    // A right-button drag of a mapping row released at a point of the grid's viewport.
    void trascina(int riga, const QPoint& rilascio)
    {
        mouse(ext(), QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, puntoRiga(ext(), riga));
        // lbDrag is visible only while the right-button drag is in progress.
        EXPECT_TRUE(c<QLabel>("lbDrag")->isVisible());
        mouse(ext(), QEvent::MouseMove, Qt::NoButton, Qt::RightButton, rilascio);
        mouse(ext(), QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, rilascio);
        EXPECT_FALSE(c<QLabel>("lbDrag")->isVisible());
    }
    void premiPulsante(const QString& nome)
    {
        QPushButton* b = pulsante(nome);
        // Asserting visibility keeps a test from clicking a button the user could not reach.
        ASSERT_TRUE(b->isVisible()) << nome.toStdString();
        pilota::clic(b);
        pilota::attendi(10);
    }

    std::unique_ptr<GesImEx> f;
};

} // namespace

TEST_F(GesImExForm, EachModeOpensEmpty)
{
    struct Caso {
        QString modo, titolo, etichetta;
        // A Windows colour value, converted with ColoreDaWindows for the check.
        qint64 colore;
    };
    // Each mode has its own window title, label text and label colour.
    for (const Caso& m : {Caso{"E", "Esportazione dati delle Tabelle", "ESPORTAZIONE", 0xC00000},
                          Caso{"I", "Importazione dati delle Tabelle", "IMPORTAZIONE", 0x0000C0}}) {
        apri(m.modo);
        EXPECT_EQ(f->windowTitle(), m.titolo);
        EXPECT_EQ(c<QLabel>("lbTitolo")->text(), m.etichetta);
        EXPECT_EQ(c<QLabel>("lbTitolo")->palette().color(QPalette::WindowText), ColoreDaWindows(m.colore));
        // The label shows the base database path with a leading space.
        EXPECT_EQ(c<QLabel>("lbDBbase")->text(), " " + amb.dati() + "/FexBase.mdb");
        QStringList tabelle;
        for (int i = 0; i < c<QComboBox>("cbTabelle")->count(); ++i)
            tabelle << c<QComboBox>("cbTabelle")->itemText(i);
        // The offered tables are those TabelleOfferte gives for GAF_26.
        EXPECT_EQ(tabelle, TabelleOfferte("GAF_26"));
        EXPECT_EQ(c<QComboBox>("cbCrtSep")->itemText(1), "| pipe  ");
        EXPECT_EQ(loc()->TextMatrix(0, 0), "CAMPI POSSIBILI");
        EXPECT_EQ(ext()->TextMatrix(0, 0), "CAMPI ESTERNI");
        // With no set chosen, the mapping frame and the four buttons listed are hidden, and only
        // Command10 shows.
        EXPECT_FALSE(c<QFrame>("Frame1")->isVisible());
        for (const char* nome : {"Command11", "Command12", "Command13", "cmdEsegui"})
            EXPECT_FALSE(pulsante(nome)->isVisible()) << nome;
        EXPECT_TRUE(pulsante("Command10")->isVisible());
        EXPECT_EQ(pulsante("cmdEsegui")->text(), "&ESEGUI");
    }
}

TEST_F(GesImExForm, ASetMadeStoredPickedChangedAndDeleted)
{
    apri("I");
    nomeInsieme("Società 'A'");
    // A new name enters insertion: the box is tinted and disabled, the frame is shown, and run
    // stays hidden until the set is stored.
    EXPECT_EQ(c<QLabel>("lbAzione")->text(), "INSERIMENTO");
    EXPECT_EQ(param()->palette().color(QPalette::Base), ColoreDaWindows(0xF0F0FF));
    EXPECT_FALSE(param()->isEnabled());
    EXPECT_TRUE(c<QFrame>("Frame1")->isVisible());
    EXPECT_FALSE(pulsante("cmdEsegui")->isVisible());

    c<QComboBox>("cbTabelle")->setCurrentText("Societa");
    // On import the numbered key is not offered.
    EXPECT_EQ(righeGriglia(loc()).first(), "Descrizione");
    EXPECT_EQ(righeGriglia(loc()).last(), NonGestire);
    // The same field double-clicked twice is mapped once; the last row, NonGestire, is then added
    // after it.
    doppioClic(loc(), 2);
    doppioClic(loc(), 2);
    doppioClic(loc(), loc()->Rows() - 1);
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Indirizzo", NonGestire}));
    // Move all appends the remaining possible fields but no second NonGestire: the two already
    // mapped plus nine give 11.
    pilota::clic(pulsante("cmdMoveAll"));
    EXPECT_EQ(righeGriglia(ext()).size(), 11);
    EXPECT_FALSE(righeGriglia(ext()).mid(2).contains(NonGestire));
    // The scripted answer to the file dialog that cmdViewExt opens.
    amb.dialoghi.file.push_back(amb.percorso("soc.csv"));
    pilota::clic(pulsante("cmdViewExt"));
    EXPECT_EQ(c<QLabel>("lbFileExt")->text(), amb.percorso("soc.csv"));
    // Separator index 2 is stored as "T", as the xImpBase row below shows.
    c<QComboBox>("cbCrtSep")->setCurrentIndex(2);
    c<QLineEdit>("txtRig")->setText("1");
    premiPulsante("Command13");

    // ImpCodAuto numbers sets from 1, and the quotes in the name are stored as typed.
    EXPECT_EQ(righe("SELECT ImpCodAuto, ImpTipo, ImpCodice, ImpTabella, ImpFileExt, ImpSeparatore, ImpRigheTesta FROM xImpBase"),
              QStringList({"1|I|Società 'A'|Societa|" + amb.percorso("soc.csv") + "|T|1"}));
    // Fields are stored in mapping order, with NonGestire stored as its text.
    EXPECT_EQ(righe("SELECT ImpOrdine || ':' || ImpCampo FROM xImpCampi WHERE ImpCodice = 1 ORDER BY ImpOrdine").mid(0, 3),
              QStringList({"1:Indirizzo", "2: - non gestire -", "3:Descrizione"}));
    EXPECT_TRUE(param()->isEnabled());
    // After storing, the box is empty and enabled again, with the new name first in its list.
    EXPECT_EQ(param()->currentText(), "");
    EXPECT_EQ(param()->findText("Società 'A'"), 0);
    EXPECT_FALSE(c<QFrame>("Frame1")->isVisible());

    // Picked from the list: the stored set, ESEGUI since it is complete.
    scegliInsieme("Società 'A'");
    EXPECT_EQ(c<QComboBox>("cbTabelle")->currentText(), "Societa");
    EXPECT_EQ(c<QComboBox>("cbCrtSep")->currentIndex(), 2);
    EXPECT_EQ(c<QLineEdit>("txtRig")->text(), "1");
    EXPECT_EQ(righeGriglia(ext()).size(), 11);
    EXPECT_TRUE(pulsante("cmdEsegui")->isVisible());
    EXPECT_TRUE(pulsante("Command11")->isVisible());
    // Loading a complete set shows run and Command11 and hides Command13.
    EXPECT_FALSE(pulsante("Command13")->isVisible());

    // A name differing in letter case only opens it for change.
    premiPulsante("Command11");
    nomeInsieme("SOCIETÀ 'a'");
    EXPECT_EQ(c<QLabel>("lbAzione")->text(), "INSERIMENTO");  // À is no plain letter: a new set
    premiPulsante("Command11");
    // A name differing only in plain letter case matches the stored set and switches to change,
    // with its own tint.
    nomeInsieme("società 'a'");
    EXPECT_EQ(c<QLabel>("lbAzione")->text(), "VARIAZIONE");
    EXPECT_EQ(param()->palette().color(QPalette::Base), ColoreDaWindows(0xF0FFF0));
    // Another table refills the possible fields and keeps the mapping.
    c<QComboBox>("cbTabelle")->setCurrentText("Categoria");
    EXPECT_EQ(righeGriglia(loc()).first(), "Codice");
    EXPECT_EQ(righeGriglia(ext()).size(), 11);
    ext()->setRow(1);
    // Eleven Delete presses remove every mapped row and leave one empty row.
    for (int i = 0; i < 11; ++i)
        pilota::premi(ext(), Qt::Key_Delete);
    EXPECT_EQ(righeGriglia(ext()), QStringList({""}));
    // Storing the emptied mapping leaves one xImpCampi row, at order 1, with an empty field.
    premiPulsante("Command13");
    EXPECT_EQ(righe("SELECT ImpTabella FROM xImpBase"), QStringList({"Categoria"}));
    EXPECT_EQ(righe("SELECT ImpOrdine, ImpCampo FROM xImpCampi"), QStringList({"1|"}));
    scegliInsieme("Società 'A'");
    // After that change, picking the set no longer shows run.
    EXPECT_FALSE(pulsante("cmdEsegui")->isVisible());

    // Deleted, without a question.
    param()->setFocus();
    pilota::premi(param(), Qt::Key_Return);
    pilota::attendi(20);
    // Command12 removes the set and its fields at once: both tables and the list end up empty, and
    // no question is asked.
    premiPulsante("Command12");
    EXPECT_EQ(righe("SELECT COUNT(*) FROM xImpBase UNION ALL SELECT COUNT(*) FROM xImpCampi"), QStringList({"0", "0"}));
    EXPECT_EQ(param()->count(), 0);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(GesImExForm, TheMappingDraggedWithTheRightButton)
{
    apri("E");
    nomeInsieme("s");
    c<QComboBox>("cbTabelle")->setCurrentText("Livello");
    c<QComboBox>("cbTabelle")->setCurrentText("Specialita");
    pilota::clic(pulsante("cmdMoveAll"));
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Codice", "Descrizione", "Colore"}));
    // Row 3 dropped on row 1 moves Colore to the top and shifts the others down.
    trascina(3, puntoRiga(ext(), 1));
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Colore", "Codice", "Descrizione"}));
    // A drop on the row's own place changes nothing and shows the hint.
    trascina(2, puntoRiga(ext(), 2));   // back on its own row
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Colore", "Codice", "Descrizione"}));
    EXPECT_EQ(c<QLabel>("lbHelp")->text(), "La colonna selezionata è nella sua posizione originaria");
    // Released below the last row, the dragged row moves to the end.
    trascina(1, QPoint(ext()->viewport()->width() / 2, ext()->viewport()->height() - 2));   // below the last row
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Codice", "Descrizione", "Colore"}));
    // Released outside the viewport, the row leaves the mapping and the hint says it cannot be
    // dropped there.
    trascina(1, QPoint(-30, 5));   // outside: the row leaves the mapping
    EXPECT_EQ(righeGriglia(ext()), QStringList({"Descrizione", "Colore"}));
    EXPECT_EQ(c<QLabel>("lbHelp")->text(), "Non è possibile rilasciare qui la colonna selezionata");
}

TEST_F(GesImExForm, ARunFromTheScreen)
{
    // A1 already exists, so the import updates one row and adds another.
    db.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione) VALUES ('A1', 'ALLIEVE')");
    InsiemeScambio s;
    s.tipo = "I";
    s.codice = "cat";
    s.tabella = "Categoria";
    // A heading line and two data rows, separated by '|', each with a trailing separator.
    s.file = file("cat.csv", "intestazione\r\nA1|Allieve|\r\nJ1|Junior|\r\n");
    s.separatore = "|";
    s.righeTesta = 1;
    s.campi = {"Codice", "Descrizione"};
    // MemorizzaInsieme returns nonzero when the set is stored.
    ASSERT_NE(MemorizzaInsieme(s), 0);
    s.codice = "altra stagione";
    // The same set under a table of another season.
    s.tabella = "Atleta_GAF_25";
    ASSERT_NE(MemorizzaInsieme(s), 0);
    apri("I");
    // A set of another programme and season loads with no table and cannot run.
    scegliInsieme("altra stagione");
    // The stored table is not offered, so no table is selected.
    EXPECT_EQ(c<QComboBox>("cbTabelle")->currentIndex(), -1);
    EXPECT_FALSE(pulsante("cmdEsegui")->isVisible());
    premiPulsante("Command11");
    scegliInsieme("cat");
    // Run with the changed header count, which is not stored.
    c<QLineEdit>("txtRig")->setText("0");
    premiPulsante("cmdEsegui");
    // The header line is read as a line: its code is too long for the field.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Records letti           :  2\nRecords Aggiunti   :  1\nRecords Modificati:  1\n"
                                           "Records Scartati   :  1\n");
    EXPECT_EQ(righe("SELECT CatCodice, CatDescrizione FROM Categoria ORDER BY rowid"), QStringList({"A1|Allieve", "J1|Junior"}));
    // The changed header count is not written back, so the stored value stays 1.
    EXPECT_EQ(righe("SELECT ImpRigheTesta FROM xImpBase WHERE ImpCodice = 'cat'"), QStringList({"1"}));
    EXPECT_FALSE(c<QFrame>("Frame1")->isVisible());
    // After a run the screen returns to no set chosen: frame hidden and box empty.
    EXPECT_EQ(param()->currentText(), "");
}

TEST_F(GesImExForm, AFailedStoreLeavesTheSetWhole)
{
    InsiemeScambio s;
    s.tipo = "E";
    s.codice = "uno";
    s.tabella = "Livello";
    s.file = amb.percorso("liv.csv");
    s.separatore = ";";
    s.campi = {"Codice", "Descrizione"};
    // The first set stored gets code 1.
    ASSERT_EQ(MemorizzaInsieme(s), 1);
    // The temporary trigger aborts any insert of the NonGestire field, so the store fails part
    // way.
    db.esegui("CREATE TEMP TRIGGER rifiuta BEFORE INSERT ON xImpCampi WHEN NEW.ImpCampo = ' - non gestire -' "
              "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    apri("E");
    nomeInsieme("uno");
    // Adding NonGestire and changing the separator touches both the base row and the fields.
    doppioClic(loc(), loc()->Rows() - 1);
    c<QComboBox>("cbCrtSep")->setCurrentIndex(1);
    premiPulsante("Command13");
    // The failure surfaces as one message carrying the trigger's text.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("rifiutato")) << amb.dialoghi.ultimo().testo.toStdString();
    // Neither the separator nor the fields changed, so the store is undone as a whole, and the
    // screen stays in change mode.
    EXPECT_EQ(righe("SELECT ImpSeparatore FROM xImpBase"), QStringList({";"}));
    EXPECT_EQ(righe("SELECT ImpCampo FROM xImpCampi ORDER BY ImpOrdine"), QStringList({"Codice", "Descrizione"}));
    EXPECT_EQ(c<QLabel>("lbAzione")->text(), "VARIAZIONE");
    db.esegui("DROP TRIGGER rifiuta");
    // With the trigger gone, the same screen stores the appended NonGestire.
    premiPulsante("Command13");
    EXPECT_EQ(righe("SELECT ImpCampo FROM xImpCampi ORDER BY ImpOrdine"), QStringList({"Codice", "Descrizione", NonGestire}));
}

TEST_F(GesImExForm, HintsAndTheFileOpenedByDoubleClick)
{
    // AvviatoreFinto records the files the screen asks to open.
    AvviatoreFinto avviatore;
    for (const QString modo : {"I", "E"}) {
        apri(modo);
        nomeInsieme("x");
        // The two file controls hint only in import mode, and Frame1 clears the hint.
        const QList<std::pair<QString, QString>> casi{
            {"FlxGrdLoc", "doppio click del Mouse per aggiungere il campo selezionato"},
            {"cmdMoveAll", "Aggiunge tutti i campi possibili"},
            {"FlxGrdExt", "'CANC' per cancellare il campo;    Tasto destro del Mouse per spostare il campo"},
            {"Frame1", ""},
            {"cmdViewExt", modo == "I" ? "Premere il bottone per visualizzare il file da Importare" : ""},
            {"lbFileExt", modo == "I" ? "doppio click del Mouse per visualizzare il file da Importare" : ""},
        };
        for (const auto& [nome, aiuto] : casi) {
            c<QLabel>("lbHelp")->clear();
            // A synthetic Enter event stands in for the mouse entering the control.
            QEvent entra(QEvent::Enter);
            QApplication::sendEvent(c<QWidget>(nome), &entra);
            EXPECT_EQ(c<QLabel>("lbHelp")->text(), aiuto) << nome.toStdString();
        }
    }
    c<QLabel>("lbFileExt")->setText(file("dati uno.csv", "x\r\n"));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c<QLabel>("lbFileExt"), &doppio);
    // The path, which contains a space, is passed intact.
    EXPECT_EQ(avviatore.aperti, QStringList({amb.percorso("dati uno.csv")}));
}

TEST_F(GesImExForm, TheQuickInsertDialogsOpenForAMissingClubAndCategory)
{
    // The program's own dialogs: the club stored with its name, the category left.
    InstallaInserimentiRapidiForm();
    // One athlete row whose club NUOVA and category C1 are both missing.
    const QString percorso = file("a.csv", "T1;ROSSI;NUOVA;C1\r\n");
    pilota::Passi passi;
    // The steps run for each dialog in turn: Alt+C in the club dialog stores the club, and F2
    // leaves the category dialog.
    passi.poi([](QDialog* d) {
             EXPECT_EQ(d->objectName(), "InsSocieta");
             alt(d, 'C');
         })
        .poi([](QDialog* d) {
            EXPECT_EQ(d->objectName(), "InsCateg");
            pilota::premiNellaFinestra(d, Qt::Key_F2);
        })
        .avvia();
    // Two Yes answers to the questions the import asks.
    amb.dialoghi.rispondi({Risposta::Si, Risposta::Si});
    const EsitoScambio e = ImportaAtleti(imp("I", "Atleta_GAF_26", percorso, ";", {"Tessera", "Cognome", "Societa", "Categoria"}));
    EXPECT_TRUE(passi.finiti());
    // The import stops: one new club, no category and no athlete are stored.
    EXPECT_TRUE(e.interrotta);
    EXPECT_EQ(e.societaNuove, 1);
    EXPECT_EQ(e.categorieNuove, 0);
    EXPECT_EQ(righe("SELECT SocDescrizione FROM Societa"), QStringList({"NUOVA"}));
    EXPECT_EQ(righe("SELECT COUNT(*) FROM Categoria UNION ALL SELECT COUNT(*) FROM Atleta_GAF_26"), QStringList({"0", "0"}));
    EXPECT_EQ(Proc().Esito, 0);
}

TEST_F(GesImExForm, TheMenuOpensTheScreenInItsMode)
{
    // Registers the screens so that MostraForm can find GesImEx by name.
    RegistraScambio();
    EXPECT_TRUE(FormRegistrata(NomiForm::GesImEx));
    pilota::Passi passi;
    passi.poi([](QDialog* d) {
             EXPECT_EQ(d->objectName(), "GesImEx");
             EXPECT_EQ(d->findChild<QLabel*>("lbTitolo")->text(), "ESPORTAZIONE");
             pilota::clic(d->findChild<QPushButton*>("Command10"));
         })
        .avvia();
    // The mode reaches the screen through its inputs, so the dialog shows the export label; the
    // step clicks Command10.
    Ingressi().GesImEx.plExpImp = "E";
    EXPECT_TRUE(MostraForm(NomiForm::GesImEx, nullptr));
    EXPECT_TRUE(passi.finiti());
    // Clears the registrations so later tests start without them.
    AzzeraRegistroForm();
}

// Both lists of the mapping in either mode, with every possible field and every column
// chosen: at the screen's opening size and at 1024 x 768 every column whole, its heading and
// texts fitting, no control cut or overlapping. With BRELTA_FOTO the screen is saved at both.
TEST_F(GesImExForm, EveryColumnReadableAt1024x768)
{
    for (const char* modo : {"I", "E"}) {
        apri(modo);
        nomeInsieme("Atleti dell'anno");
        // The athletes table maps the most fields, which is the widest case for the columns.
        c<QComboBox>("cbTabelle")->setCurrentText("Atleta_GAF_26");
        pilota::attendi(10);
        ASSERT_GT(loc()->Rows(), 5) << modo;
        premiPulsante("cmdMoveAll");
        const QString nome = QStringLiteral("GesImEx_") + (modo == QLatin1String("I") ? "importazione" : "esportazione");
        // A photo is taken only when the BRELTA_FOTO folder is set.
        if (!cartellaFoto().isEmpty())
            EXPECT_TRUE(fotografa(*f, nome + "_apertura"));
        EXPECT_EQ(ProblemiColonne(*f).join(u'\n').toStdString(), "") << modo << " as it opens";
        // Resized to 1024x768 and then checked again for columns and layout.
        MostraAllaDimensione(*f, 1024, 768);
        EXPECT_EQ(ProblemiColonne(*f).join(u'\n').toStdString(), "") << modo;
        EXPECT_EQ(ProblemiDisposizione(*f).join(u'\n').toStdString(), "") << modo;
        if (!cartellaFoto().isEmpty())
            EXPECT_TRUE(fotografa(*f, nome + "_1024x768"));
    }
}

// BRELTA_FOTO=/tmp build/tests/test_exchange --gtest_filter='*Fotografia'
TEST_F(GesImExForm, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    InsiemeScambio s;
    s.tipo = "E";
    s.codice = "Atleti GAF";
    s.tabella = "Atleta_GAF_26";
    s.file = amb.percorso("atleti.csv");
    s.separatore = ";";
    // NonGestire in the middle shows an unmapped column in the photo.
    s.campi = {"Tessera", "Cognome", "Nome", NonGestire, "Societa"};
    MemorizzaInsieme(s);
    apri("E");
    scegliInsieme("Atleti GAF");
    EXPECT_TRUE(fotografa(*f, "GesImEx_esportazione"));
    apri("I");
    nomeInsieme("Società");
    c<QComboBox>("cbTabelle")->setCurrentText("Societa");
    doppioClic(loc(), 1);
    doppioClic(loc(), 3);
    EXPECT_TRUE(fotografa(*f, "GesImEx_importazione"));
    // A 1x1 resize is bounded by the screen's minimum size, so the last photo shows it at its
    // smallest.
    f->resize(1, 1);
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(*f, "GesImEx_minima"));
}
