/*
 * Tests the shell's small dialogs: the about box, help, the user programs editor GesAppl and the
 * general settings GesParGen. They are driven through the pilota helpers, which send clicks and
 * keys and run scripted steps on the nested dialogs they open. AmbienteProva records every message
 * box in amb.dialoghi and feeds queued answers to file choosers, so each test checks what would
 * have been shown and what the settings file holds afterwards. Outside actions are replaced by
 * process-wide hooks, impostaAzioniInformazioni, GesAppl::impostaVociMenu and
 * GesParGen::impostaSceltaStampante, and each is reset at the end of its test.
 */
#include "shell/moduli/GesParGen.h"
#include "shell/moduli/GesPwdPrt.h"
#include "shell/moduli/GesAppl.h"
#include "shell/moduli/frmAbout.h"
#include "shell/moduli/Help.h"
#include "shell/Parametri.h"
#include "shell/Password.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Processi.h"
#include "support/Ambiente.h"
#include "support/PilotaDialoghi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
namespace pilota = brelta::test::pilota;

using pilota::clic;
using pilota::figlio;

namespace {

QString leggi(const char* sezione, const char* chiave)
{
    // Reads a key back from the settings file of the current environment.
    return LeggiIni(Proc().FileIni, QString::fromLatin1(sezione), QString::fromLatin1(chiave));
}

} // namespace

// ---- About and help ----

TEST(InfoAiuto, AboutBoxShowsTitleVersionAndStartsItsActions)
{
    AmbienteProva amb(false);
    int aggiornamenti = 0, produttore = 0, sistema = 0;
    impostaAzioniInformazioni({[&] { ++aggiornamenti; }, [&](QWidget*) { ++produttore; }, [&] { ++sistema; }});

    frmAbout box;
    EXPECT_EQ(box.windowTitle(), " Informazioni su Paltor");
    EXPECT_EQ(figlio<QLabel>(box, "lblTitle")->text(), "Paltor");
    EXPECT_EQ(TestoVersioneInformazioni("26.02.0.07"), "Versione 26.2.7");
    EXPECT_EQ(figlio<QLabel>(box, "lblVersion")->text(), TestoVersioneInformazioni(VersioneProgramma()));
    EXPECT_EQ(figlio<QLabel>(box, "lblDescr1")->text(), "Gestione delle gare di Ginnastica ");
    EXPECT_EQ(figlio<QLabel>(box, "lblDescription")->text(),
              QString::fromUtf8("Gli elementi gestiti sono:\n   - Società, Atleti, Categorie, Giudici\n"
                                "   - Programmi, Specialità, Gare \n"));

    box.show();
    // A click on the version label runs the update action; one on Label1 runs the producer action.
    clic(figlio<QLabel>(box, "lblVersion"));
    clic(figlio<QLabel>(box, "Label1"));
    figlio<QPushButton>(box, "cmdSysInfo")->click();
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_EQ(produttore, 1);
    EXPECT_EQ(sistema, 1);
    EXPECT_TRUE(box.isVisible());  // the box stays open beneath them
    // The box must be active for the key presses below to reach it.
    pilota::attiva(&box);
    // Enter presses the button that has the focus, else OK.
    figlio<QPushButton>(box, "cmdSysInfo")->setFocus(Qt::TabFocusReason);
    pilota::premiNellaFinestra(&box, Qt::Key_Return);
    EXPECT_EQ(sistema, 2);
    EXPECT_TRUE(box.isVisible());
    pilota::premiNellaFinestra(&box, Qt::Key_F2);
    EXPECT_FALSE(box.isVisible());
    // The counting lambdas capture this test's locals, so the real actions must be restored.
    ripristinaAzioniInformazioni();
}

TEST(InfoAiuto, HelpListsTheKeysAndClosesWithF2)
{
    const auto gruppi = ContenutoAiuto();
    // Five groups holding sixteen rows in all.
    ASSERT_EQ(gruppi.size(), 5);
    QStringList titoli;
    int righe = 0;
    for (const auto& g : gruppi) {
        titoli << g.titolo;
        righe += g.righe.size();
    }
    EXPECT_EQ(titoli, QStringList({"TASTI D'USCITA", "UTILITA'", "ASSISTENZA", "PUNTEGGI", "CLASSIFICHE"}));
    EXPECT_EQ(righe, 16);

    Help box;
    EXPECT_EQ(box.windowTitle(), " HELP");
    EXPECT_EQ(figlio<QLabel>(box, "Label30")->text(), "TASTI D'USCITA");
    EXPECT_EQ(figlio<QLabel>(box, "Label12")->text(), " Ctrl + F2");
    EXPECT_EQ(figlio<QLabel>(box, "Label22")->text(), " Uscita diretta forzata dal Programma");
    EXPECT_EQ(figlio<QLabel>(box, "Label115")->text(), " DoppioClick");
    EXPECT_EQ(figlio<QLabel>(box, "Label215")->text(), " Sul Punteggio per modificarlo");
    EXPECT_EQ(figlio<QPushButton>(box, "Command1")->text(), "&USCITA");
    box.show();
    pilota::attiva(&box);
    pilota::premiNellaFinestra(&box, Qt::Key_F2);
    // Lets the close finish before the box's state is read.
    pilota::attendi(30);
    EXPECT_FALSE(box.isVisible());
    // Closing with F2 counts as Accepted.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

// ---- User programs ----

namespace {

// Records each menu item the dialog publishes (index, caption, visible) while it lives.
struct VociRegistrate {
    QMap<int, QPair<QString, bool>> voci;
    VociRegistrate()
    {
        GesAppl::impostaVociMenu([this](int i, const QString& d, bool v) { voci[i] = {d, v}; });
    }
    // Unhooks on destruction, since the hook's lambda points at this object.
    ~VociRegistrate() { GesAppl::impostaVociMenu({}); }
};

// Item 1 names an editor that exists in the test's program folder.
QString preparaEditor(const AmbienteProva& amb)
{
    amb.scriviFile("bin/editor", "#!/bin/sh\n");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie1", amb.percorso("bin/editor"));
    // Reloads the parameters so the dialogs built afterwards see the new item 1.
    LeggiParametri();
    return amb.percorso("bin/editor");
}

} // namespace

TEST(GesAppl, ConfirmWritesTheItemsAndTheMenuFollows)
{
    AmbienteProva amb(false);
    amb.scriviFile("bin/calc", "#!/bin/sh\n");
    const QString editor = preparaEditor(amb);
    ScriviIni(Proc().FileIni, "APPLICATIVI", "NomeVarie5", "Vecchio");  // a caption without program
    VociRegistrate menu;

    GesAppl d;
    EXPECT_EQ(d.windowTitle(), " GESTIONE APPLICATIVI");
    // Caption box i pairs with program box i + kVociVarie, so 1 with 12 and 11 with 22; item 1's
    // caption is fixed.
    EXPECT_FALSE(d.Txt(1)->isEnabled());
    EXPECT_EQ(d.Txt(1)->text(), "Editor di testi");
    EXPECT_EQ(d.Txt(12)->text(), editor);
    EXPECT_EQ(d.Txt(5)->text(), "");  // emptied at load: its item has no program
    EXPECT_TRUE(menu.voci[1].second);
    EXPECT_FALSE(menu.voci[5].second);

    d.Txt(2)->setText("Calcolatrice");
    // A program may carry a quoted argument after its path.
    d.Txt(13)->setText(amb.percorso("bin/calc") + " \"--modo scientifico\"");
    d.Txt(3)->setText("Sito");
    d.Txt(14)->setText("https://example.org");
    d.Txt(11)->setText("Posta");
    d.Txt(22)->setText("MailTo:gare@example.org");
    // A caption without a program is saved with an empty Varie4, and its menu item is hidden.
    d.Txt(4)->setText("Solo nome");
    d.show();
    d.Command1(0)->click();
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    EXPECT_EQ(leggi("APPLICATIVI", "NomeVarie2"), "Calcolatrice");
    EXPECT_EQ(leggi("APPLICATIVI", "Varie2"), amb.percorso("bin/calc") + " \"--modo scientifico\"");
    EXPECT_EQ(leggi("APPLICATIVI", "Varie11"), "MailTo:gare@example.org");
    EXPECT_EQ(leggi("APPLICATIVI", "NomeVarie4"), "Solo nome");
    EXPECT_EQ(leggi("APPLICATIVI", "Varie4"), "");
    EXPECT_EQ(menu.voci[2], qMakePair(QString("Calcolatrice"), true));
    EXPECT_FALSE(menu.voci[4].second);

    // The returned items are zero-based: voci[1] is item 2, voci[10] item 11, voci[3] item 4.
    const MenuVarie letto = LeggiParametri();
    EXPECT_TRUE(letto.voci[1].visibile);
    EXPECT_EQ(letto.voci[1].nome, "Calcolatrice");
    EXPECT_TRUE(letto.voci[2].visibile);
    EXPECT_TRUE(letto.voci[10].visibile);
    EXPECT_FALSE(letto.voci[3].visibile);

    // Next opening: a caption without program comes back empty.
    GesAppl di;
    EXPECT_EQ(di.Txt(4)->text(), "");
}

TEST(GesAppl, FailedChecksWriteNothing)
{
    struct Caso {
        int didascalia;
        QString testoDidascalia;
        QString programma;
        QString titolo;
        QString messaggio;
    };
    const QString manca = QStringLiteral("INDICARE IL NOME DEL PROGRAMMA\nDA VISUALIZZARE NEL MENU");
    const QString percorso = QStringLiteral("IL PERCORSO INDICATO NON ESISTE");
    // The number in each title is the box at fault: caption 4 missing gives 4, program 11 gives 11
    // + 11 = 22, and program 3 gives 14 even though a real program follows in quotes.
    const Caso casi[] = {
        {4, "", "https://example.org", "ERRORE N. 4", manca},
        {11, "Ultimo", "/non/esiste/programma", "ERRORE N. 22", percorso},
        {3, "Quotato", "/non/esiste \"/bin/sh\"", "ERRORE N. 14", percorso},
    };
    for (const Caso& c : casi) {
        AmbienteProva amb(false);
        preparaEditor(amb);
        const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
        GesAppl d;
        d.Txt(c.didascalia)->setText(c.testoDidascalia);
        d.Txt(c.didascalia + kVociVarie)->setText(c.programma);
        d.show();
        d.Command1(0)->click();
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1) << c.titolo.toStdString();
        EXPECT_EQ(amb.dialoghi.ultimo().titolo, c.titolo);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, c.messaggio);
        EXPECT_EQ(amb.dialoghi.ultimo().icona, Icona::Critica);
        EXPECT_TRUE(d.isVisible());
        // The file stays byte-identical and the dialog stays open.
        EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);
    }
}

TEST(GesAppl, RestoreAndBrowse)
{
    AmbienteProva amb(false);
    LeggiParametri();
    VociRegistrate menu;
    GesAppl d;
    d.Txt(12)->setText("/altro");
    d.Command1(1)->click();  // "&RIPRISTINA": the stored values come back
    EXPECT_EQ(d.Txt(12)->text(), EditorPredefinito());
    // After restoring, the program check is skipped until a box changes.
    EXPECT_TRUE(d.saltaControllo());

    // An empty chooser answer counts as cancelled.
    amb.dialoghi.file.push_back("");  // cancelled chooser: nothing changes
    d.ScegliProgramma(1);
    EXPECT_EQ(d.Txt(12)->text(), EditorPredefinito());
    amb.dialoghi.file.push_back("/usr/bin/scelto");
    d.ScegliProgramma(1);
    EXPECT_EQ(d.Txt(12)->text(), "/usr/bin/scelto");
    // A program picked in the chooser turns the check back on.
    EXPECT_FALSE(d.saltaControllo());

    d.Command1(2)->click();  // "&USCITA" writes nothing
    EXPECT_EQ(leggi("APPLICATIVI", "Varie1"), EditorPredefinito());
}

TEST(GesAppl, LeavingAProgramBoxChecksIt)
{
    AmbienteProva amb(false);
    LeggiParametri();
    GesAppl d;
    d.show();
    pilota::attiva(&d);
    d.Txt(13)->setFocus(Qt::OtherFocusReason);
    d.Txt(13)->setText("/non/esiste");
    // Enter moves on like Tab, and leaving the box checks it; because caption 2 is empty, the
    // error names box 2 and focus goes to that box.
    pilota::premi(d.Txt(13), Qt::Key_Return);  // Enter moves on like Tab
    pilota::attendi(30);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "ERRORE N. 2");  // no caption yet
    EXPECT_EQ(QApplication::focusWidget(), d.Txt(2));
}

// ---- General settings ----

namespace {

class ProvaGesParGen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Password hashing runs 2000 iterations during these tests; TearDown sets 0 back.
        impostaIterazioniPassword(2000);
        LeggiParametri();
        // The printer chooser hook records each title and answers with prossimaStampante; an empty
        // answer acts as a cancel.
        GesParGen::impostaSceltaStampante([this](QWidget*, const QString& titolo, const QString&) {
            titoliScelta << titolo;
            return prossimaStampante;
        });
    }
    void TearDown() override
    {
        GesParGen::impostaSceltaStampante({});
        impostaIterazioniPassword(0);
        GesPwdPrt::azzeraProprieta();
    }
    void compilaPosta(GesParGen& d)
    {
        // Boxes 2 to 6 receive server, user, password, port and sender.
        const char* valori[] = {"smtp.example.org", "gare", "Segreto 9", "587", "gare@example.org"};
        for (int i = 0; i < 5; ++i)
            d.txt(i + 2)->setText(QString::fromLatin1(valori[i]));
    }
    AmbienteProva amb{false};
    QString prossimaStampante;
    QStringList titoliScelta;
};

} // namespace

TEST_F(ProvaGesParGen, ConfirmWritesTheKeysInOrder)
{
    prossimaStampante = "PDFCreator";
    GesParGen d;
    EXPECT_EQ(d.windowTitle(), "GESTIONE PARAMETRI GENERALI");
    EXPECT_FALSE(figlio<QWidget>(d, "pctPDF")->isVisibleTo(&d));
    compilaPosta(d);
    d.show();
    figlio<QPushButton>(d, "cmdPrtPdf")->click();
    EXPECT_EQ(titoliScelta, QStringList{"GENERATORE FILE PDF"});
    // Choosing PDFCreator turns PDF on at once, before the dialog is confirmed.
    EXPECT_TRUE(Proc().PdfAbilitato);  // at once, for the run
    EXPECT_TRUE(figlio<QWidget>(d, "pctPDF")->isVisible());
    figlio<QComboBox>(d, "cbPdfLog")->setCurrentIndex(1);
    figlio<QComboBox>(d, "cbTimeOut")->setCurrentIndex(3);
    figlio<QPushButton>(d, "cmdParam0")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    EXPECT_EQ(leggi("PRTPDF", "PRINTER"), "PDFCreator");
    EXPECT_EQ(leggi("PRTPDF", "LOGPDF"), "1");
    EXPECT_EQ(leggi("PRTPDF", "TIMEOUT"), "3");
    EXPECT_EQ(LeggiPasswordMail(), "Segreto 9");
    // No print password has been set, so the key is written empty.
    EXPECT_EQ(leggi("PASSWD", "PRINT"), "");
    EXPECT_EQ(Proc().LogPdf, 1);
    EXPECT_EQ(Proc().TimeoutPdf, 3);

    const QString testo = QString::fromLatin1(amb.leggiFile("bin/Paltor.ini"));
    const QStringList ordine = {"[PASSWD]", "PRINT=",  "[PRTPDF]", "PRINTER=", "TIMEOUT=", "LOGPDF=",
                                "CHKCNT=",  "[EMAIL]", "SERVER=",  "UTENTE=",  "PASSWD=",  "NPORTA=",
                                "IDFROM=",  "WINZIP="};
    qsizetype da = 0;
    // Each key is searched from the previous one's position, so the keys must appear in this
    // order.
    for (const QString& pezzo : ordine) {
        const qsizetype i = testo.indexOf(pezzo, da);
        EXPECT_GE(i, 0) << pezzo.toStdString();
        // On a miss the search start stays put, so the later keys are still checked.
        da = i < 0 ? da : i;
    }
    // Only the owner's read and write bits may be set on the settings file.
    EXPECT_TRUE(QFile::permissions(Proc().FileIni) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
}

TEST_F(ProvaGesParGen, ChecksStopTheWrite)
{
    struct Caso {
        std::function<void(GesParGen&)> prepara;
        QString messaggio;
        QString focus;
    };
    // A port missing, a user without a server, and a PDF printer other than PDFCreator: each case
    // must bring exactly one plain OK message and put focus on the box at fault.
    const Caso casi[] = {
        {[this](GesParGen& d) {
             compilaPosta(d);
             d.txt(5)->clear();
         },
         "GESIONE EMAIL INCOMPLETA\nCAMPO OBBLIGATORIO", "txt5"},
        {[](GesParGen& d) { d.txt(3)->setText("solo account"); }, "GESIONE EMAIL INCOMPLETA\nCAMPO OBBLIGATORIO",
         "txt2"},
        {[this](GesParGen& d) {
             prossimaStampante = "HP LaserJet";
             figlio<QPushButton>(d, "cmdPrtPdf")->click();
         },
         "LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO\nPDFCreator", "cmdPrtPdf"},
    };
    for (const Caso& c : casi) {
        // The fixture's environment is shared by all the cases, so earlier messages are cleared.
        amb.dialoghi.messaggi.clear();
        const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
        GesParGen d;
        d.show();
        pilota::attiva(&d);
        c.prepara(d);
        figlio<QPushButton>(d, "cmdParam0")->click();
        ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
        EXPECT_EQ(amb.dialoghi.ultimo().testo, c.messaggio);
        EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::Ok);
        EXPECT_EQ(amb.dialoghi.ultimo().icona, Icona::Nessuna);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);
    }
}

TEST_F(ProvaGesParGen, CancelledPrinterChooserTurnsPdfOff)
{
    ScriviIni(Proc().FileIni, "PRTPDF", "PRINTER", "PDFCreator");
    LeggiParametri();
    ASSERT_TRUE(Proc().PdfAbilitato);
    prossimaStampante = "";
    GesParGen d;
    EXPECT_TRUE(figlio<QWidget>(d, "pctPDF")->isVisibleTo(&d));
    d.show();
    figlio<QPushButton>(d, "cmdPrtPdf")->click();
    // A cancelled chooser turns PDF off at once, and confirming writes an empty PRINTER.
    EXPECT_FALSE(Proc().PdfAbilitato);
    figlio<QPushButton>(d, "cmdParam0")->click();
    EXPECT_EQ(leggi("PRTPDF", "PRINTER"), "");
}

TEST_F(ProvaGesParGen, PrintPasswordNeverShowsAndIsStoredAsHash)
{
    ScriviIni(Proc().FileIni, "PASSWD", "PRINT", CodificaPassword("Vecchia"));
    GesParGen d;
    // Loading rewrites the old value as a hash; the box shows a mask, never the password.
    EXPECT_TRUE(EHashPassword(leggi("PASSWD", "PRINT")));
    EXPECT_NE(d.txt(1)->text(), "Vecchia");
    EXPECT_FALSE(d.txt(1)->text().isEmpty());
    EXPECT_FALSE(d.txt(1)->isEnabled());
    d.show();

    // The steps run on the next modal dialog opened, here GesPwdPrt from Command1.
    pilota::Passi passi;
    passi.poi([](QDialog* p) {
        EXPECT_EQ(p->objectName(), "GesPwdPrt");
        EXPECT_EQ(p->windowTitle(), "MODIFICA DELLA PASSWORD");
        p->findChild<QLineEdit*>("txtPasswd0")->setText("Vecchia");
        p->findChild<QLineEdit*>("txtPasswd1")->setText("Nuova 1");
        p->findChild<QLineEdit*>("txtPasswd2")->setText("Nuova 1");
        p->findChild<QPushButton*>("Command21")->click();
    });
    passi.avvia();
    figlio<QPushButton>(d, "Command1")->click();
    EXPECT_TRUE(passi.finiti());
    // The new password is held until the main dialog is confirmed.
    EXPECT_TRUE(VerificaHashPassword(leggi("PASSWD", "PRINT"), "Vecchia"));  // not yet written

    // Cancelling a second change keeps the new one.
    pilota::Passi annulla;
    // Rejecting the second change keeps the first one.
    annulla.poi([](QDialog* p) { p->reject(); });
    annulla.avvia();
    figlio<QPushButton>(d, "Command1")->click();

    figlio<QPushButton>(d, "cmdParam0")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(VerificaHashPassword(leggi("PASSWD", "PRINT"), "Nuova 1"));
    // The run keeps the stored hash, not the password.
    EXPECT_EQ(Proc().PasswordStampa, leggi("PASSWD", "PRINT"));
    EXPECT_TRUE(VerificaPasswordStampa("Nuova 1"));
}

TEST_F(ProvaGesParGen, MailPasswordReadsBackExactlyAndNeverInClear)
{
    // "|" and quotes, leading and trailing blanks, letters outside Windows-1252.
    const QString password = QStringLiteral("  a|\"b'Ωж€ ");
    {
        GesParGen d;
        compilaPosta(d);
        d.txt(4)->setText(password);
        d.show();
        figlio<QPushButton>(d, "cmdParam0")->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(LeggiPasswordMail(), password);
    const QByteArray file = amb.leggiFile("bin/Paltor.ini");
    // The file must not hold the password in clear, whole or trimmed.
    EXPECT_FALSE(file.contains("a|"));
    EXPECT_FALSE(QString::fromLatin1(file).contains(password.trimmed()));

    // Shown again as typed, and kept as it is when the dialog is confirmed untouched.
    {
        GesParGen d;
        EXPECT_EQ(d.txt(4)->text(), password);
        d.show();
        figlio<QPushButton>(d, "cmdParam0")->click();
    }
    EXPECT_EQ(LeggiPasswordMail(), password);

    // A value written the old way, in plain text, still reads.
    ScriviIni(Proc().FileIni, "EMAIL", "PASSWD", "Vecchia 1");
    EXPECT_EQ(LeggiPasswordMail(), "Vecchia 1");
    // An empty value survives encoding and decoding.
    EXPECT_EQ(DecodificaValoreProtetto(CodificaValoreProtetto(QString())), QString());
}

TEST_F(ProvaGesParGen, CtrlPUnmasksOnlyTheMailPasswordBeingTyped)
{
    ScriviIni(Proc().FileIni, "EMAIL", "PASSWD", "Memorizzata");
    GesParGen d;
    d.show();
    pilota::attiva(&d);
    QLineEdit* posta = d.txt(4);
    QLineEdit* stampa = d.txt(1);
    EXPECT_EQ(posta->echoMode(), QLineEdit::Password);
    // The stored password fills the box, masked.
    EXPECT_EQ(posta->text(), "Memorizzata");

    // The stored password stays masked.
    pilota::premi(posta, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(posta->echoMode(), QLineEdit::Password);

    // Typing into it starts a new password, which can be shown and hidden again; the print
    // password never.
    posta->setFocus(Qt::OtherFocusReason);
    pilota::premi(posta, Qt::Key_End);
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(posta, &tasto);
    // The first key typed replaces the stored password rather than extending it.
    EXPECT_EQ(posta->text(), "a");
    pilota::premi(posta, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(posta->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(stampa->echoMode(), QLineEdit::Password);
    d.txt(2)->setFocus(Qt::OtherFocusReason);  // the key works from any control of the form
    pilota::premi(d.txt(2), Qt::Key_P, Qt::ControlModifier);
    // A second Ctrl+P, sent from another box, masks it again.
    EXPECT_EQ(posta->echoMode(), QLineEdit::Password);
}

TEST_F(ProvaGesParGen, LongStoredValuesAreNotCut)
{
    const QString lungo = QStringLiteral("un.server.di.posta.con.un.nome.molto.lungo.example.org");
    ScriviIni(Proc().FileIni, "EMAIL", "SERVER", lungo);
    GesParGen d;
    EXPECT_EQ(d.txt(2)->text(), lungo);
    d.show();
    figlio<QPushButton>(d, "cmdParam0")->click();  // only the server: incomplete, nothing written
    // After cmdParam1 the stored server must still be whole.
    figlio<QPushButton>(d, "cmdParam1")->click();
    EXPECT_EQ(leggi("EMAIL", "SERVER"), lungo);
}

TEST_F(ProvaGesParGen, TypedPdfFolder)
{
    ScriviIni(Proc().FileIni, "PRTPDF", "PRINTER", "PDFCreator");
    LeggiParametri();
    Proc().CartellaPdf = amb.base();
    QDir(amb.base()).mkpath("Pdf");
    GesParGen d;
    d.show();
    pilota::attiva(&d);
    auto* etichetta = figlio<QLabel>(d, "lbPathSave");
    QLineEdit* cartella = d.txt(0);
    // The edit box stays hidden until the label is double-clicked.
    EXPECT_FALSE(cartella->isVisible());

    // A folder that does not exist: Cancel (the default) leaves the folder as it was.
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(etichetta, &doppio);
    ASSERT_TRUE(cartella->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), cartella);
    cartella->setText(amb.percorso("Manca"));
    pilota::premi(cartella, Qt::Key_Return);
    pilota::attendi(30);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "CARTELLA ERRATA");
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Cartella inesistente");
    // Retry or Cancel; the test dialogs answer Cancel, so the folder stays as it was.
    EXPECT_EQ(amb.dialoghi.ultimo().pulsanti, Pulsanti::RiprovaAnnulla);
    EXPECT_FALSE(cartella->isVisible());
    EXPECT_EQ(Proc().CartellaPdf, amb.base());
    EXPECT_EQ(etichetta->text(), amb.base());

    // An existing one is taken for the run; the folder browser then opens (cancelled here).
    QApplication::sendEvent(etichetta, &doppio);
    cartella->setText(amb.percorso("Pdf"));
    pilota::premi(cartella, Qt::Key_Return);
    pilota::attendi(30);
    // No second message: the existing folder is accepted.
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(Proc().CartellaPdf, amb.percorso("Pdf"));
    EXPECT_EQ(etichetta->text(), amb.percorso("Pdf"));
    EXPECT_FALSE(cartella->isVisible());
}

TEST_F(ProvaGesParGen, TypedPdfFolderKeepsALongPathWhole)
{
    ScriviIni(Proc().FileIni, "PRTPDF", "PRINTER", "PDFCreator");
    LeggiParametri();
    const QString lunga = amb.percorso("Cartella dei file PDF con un nome molto lungo");
    // The path must be longer than 31 characters for the test to mean anything.
    ASSERT_GT(lunga.size(), 31);
    QDir(amb.base()).mkpath("Cartella dei file PDF con un nome molto lungo");
    Proc().CartellaPdf = lunga;
    GesParGen d;
    d.show();
    pilota::attiva(&d);
    auto* etichetta = figlio<QLabel>(d, "lbPathSave");
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(etichetta, &doppio);
    ASSERT_TRUE(d.txt(0)->isVisible());
    EXPECT_EQ(d.txt(0)->text(), lunga);

    // Left unchanged: the folder stays the same, with no error.
    pilota::premi(d.txt(0), Qt::Key_Return);
    pilota::attendi(30);
    // Enter on the unchanged path raises no message and keeps the folder.
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(Proc().CartellaPdf, lunga);
    EXPECT_EQ(etichetta->text(), lunga);
}
