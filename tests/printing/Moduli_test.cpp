// The printing forms driven by their controls: the printer picker, the printer settings
// dialog, the preview window, and the registration of frmPRT with the shell.
#include "ProvaStampa.h"
#include "printing/ImpostazioniStampa.h"
#include "printing/Registrazione.h"
#include "printing/moduli/AnteprimaReport.h"
#include "printing/moduli/Gstampe.h"
#include "printing/moduli/SelPrint.h"
#include "printing/moduli/frmPRT.h"
#include "shell/moduli/GesParGen.h"
#include "shell/ServiziSottosistemi.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/PilotaDialoghi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

using namespace brelta;
using namespace brelta::test;
namespace pilota = brelta::test::pilota;

namespace {

// A missing control is recorded as a non-fatal failure, and null is returned.
template <class T>
T* figlio(QWidget* w, const QString& nome)
{
    T* f = w->findChild<T*>(nome);
    if (!f)
        ADD_FAILURE() << "no control " << nome.toStdString();
    return f;
}

// Reads one key of the process's settings file.
QString leggi(const char* sezione, const char* chiave)
{
    return LeggiIni(Proc().FileIni, QString::fromLatin1(sezione), QString::fromLatin1(chiave));
}

// Runs the steps on the modal dialogs that open while f runs.
template <class F>
void conPassi(pilota::Passi& passi, F f)
{
    // The steps are started before f, which opens the modal dialogs. Once f returns, every step
    // must have run.
    passi.avvia();
    f();
    EXPECT_TRUE(passi.finiti());
}

// Runs an action that opens a modal dialog once the current step has returned, so that
// the steps can go on inside the new dialog.
template <class F>
void dopo(F f)
{
    // singleShot(0) runs f from the event loop after the current step returns. The modal dialog f
    // opens then runs its own loop, where the next step can act.
    QTimer::singleShot(0, f);
}

// The radio button of the picker that carries the printer's name.
QRadioButton* voce(QDialog* d, const QString& nome)
{
    // Matches the exact text of the radio buttons. It reports a failure and returns null when no
    // button has that name.
    for (QRadioButton* o : d->findChildren<QRadioButton*>())
        if (o->text() == nome)
            return o;
    ADD_FAILURE() << "no printer " << nome.toStdString();
    return nullptr;
}

// Returns null when no radio button is checked.
QRadioButton* scelta(QDialog* d)
{
    for (QRadioButton* o : d->findChildren<QRadioButton*>())
        if (o->isChecked())
            return o;
    return nullptr;
}

class Moduli : public ProvaStampa {
protected:
    Moduli()
    {
        SelPrint::setPlPrinter(QString());
        frmPRT::setPlTopForm(0);
        frmPRT::setPlLeftForm(0);
        ScriviIni(Proc().FileIni, "BASE", "POSIZ", "0");  // a settings file to write into
    }
    ~Moduli() override
    {
        // Also clears the print-dialog hook that PrintTypePThroughTheHiddenForm installs.
        SelPrint::setPlPrinter(QString());
        Gstampe::impostaDialogoStampa({});
    }
};

} // namespace

// There are four calls, one step each. Command10 confirms the preselected "Ufficio", and closing a
// dialog with nothing selected returns the remembered "Sconosciuta". Command11 cancels with "". A
// click returns "PDFCreator" at once.
TEST_F(Moduli, SelPrintPreselectsAndAnswers)
{
    pilota::Passi passi;
    QString titolo;
    bool nessunaScelta = false;
    passi.poi([&](QDialog* d) {
            titolo = d->windowTitle();
            EXPECT_EQ(scelta(d)->text(), "Ufficio");   // the program's current printer
            EXPECT_EQ(d->findChildren<QRadioButton*>().size(), 3);
            figlio<QPushButton>(d, "Command10")->click();
        })
        .poi([&](QDialog* d) {
            nessunaScelta = scelta(d) == nullptr;      // a name no printer has
            d->close();                                // the close box confirms
        })
        .poi([&](QDialog* d) { figlio<QPushButton>(d, "Command11")->click(); })
        .poi([&](QDialog* d) {
            EXPECT_EQ(scelta(d)->text(), "Ufficio");   // after a cancel: the current printer again
            voce(d, "PDFCreator")->click();            // a click answers at once
        });
    QStringList risposte;
    conPassi(passi, [&] {
        risposte << SelPrint::Scegli(nullptr, "STAMPANTE PREDEFINITA", 0, 0);
        SelPrint::setPlPrinter("Sconosciuta");
        risposte << SelPrint::Scegli(nullptr, "STAMPANTE PREDEFINITA", 0, 0);
        risposte << SelPrint::Scegli(nullptr, "STAMPANTE PREDEFINITA", 0, 0);
        risposte << SelPrint::Scegli(nullptr, "GENERATORE FILE PDF", 0, 0);
    });
    EXPECT_EQ(titolo, "STAMPANTE PREDEFINITA");
    EXPECT_TRUE(nessunaScelta);
    EXPECT_EQ(risposte, (QStringList{"Ufficio", "Sconosciuta", "", "PDFCreator"}));
    EXPECT_EQ(StampanteCorrente(), "Ufficio");  // the picker switches nothing
}

TEST_F(Moduli, SelPrintStaysOnScreen)
{
    // The dialog is asked for 200 twips short of the screen's right edge. Its right side must
    // still end within 15 twips of that edge.
    const int schermo = TwipsDaPixel(QGuiApplication::primaryScreen()->geometry().width());
    pilota::Passi passi;
    int destra = 0;
    passi.poi([&](QDialog* d) {
        destra = TwipsDaPixel(d->x() + d->width());
        d->close();
    });
    conPassi(passi, [&] { SelPrint::Scegli(nullptr, "X", 300, schermo - 200); });
    EXPECT_LE(destra, schermo + 15);
}

TEST_F(Moduli, ConfirmStoresExactlyWhatTheDialogShowed)
{
    ValoriProcesso& p = Proc();
    p.NomeStampante = "Ufficio";
    // TipoStampa "X" is expected to show as "V (a video)" in Combo1.
    p.TipoStampa = "X";          // stored by hand: prints as a preview, shows as one
    p.LayoutAnteprima = 2;
    p.ZoomAnteprima = 1;
    p.StampantePdf.clear();
    p.PdfAbilitato = false;
    ScriviIni(p.FileIni, "PRTPDF", "GesStampe", "1");
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "GESTIONE DELLE STAMPANTI");
            EXPECT_EQ(figlio<QComboBox>(d, "Combo1")->currentText(), "V (a video)");
            EXPECT_FALSE(figlio<QComboBox>(d, "Combo1")->isEditable());
            EXPECT_TRUE(figlio<QRadioButton>(d, "Option12")->isChecked());
            EXPECT_EQ(figlio<QComboBox>(d, "cmbZoom")->currentText(), "Larghezza");
            EXPECT_EQ(figlio<QComboBox>(d, "cmbGesPrt")->currentText(), "Report Manager");
            EXPECT_FALSE(figlio<QWidget>(d, "pctPDF")->isVisible());
            // Combo1 index 1 is stored as TIPO "D", Option17 as PREVIEW 7, zoom index 4 as ZOOM 4,
            // and printing-engine index 0 as GesStampe 0.
            figlio<QComboBox>(d, "Combo1")->setCurrentIndex(1);
            figlio<QRadioButton>(d, "Option17")->setChecked(true);
            figlio<QComboBox>(d, "cmbZoom")->setCurrentIndex(4);
            figlio<QComboBox>(d, "cmbGesPrt")->setCurrentIndex(0);
            // F4 opens the printer picker modally from inside this step, so it is deferred with
            // dopo.
            dopo([d] { pilota::premiNellaFinestra(d, Qt::Key_F4); });  // the printer box's picker
        })
        .poi([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "STAMPANTE PREDEFINITA");
            voce(d, "Laser Piano 2")->click();
        })
        .poi([&](QDialog* d) { dopo([d] { figlio<QPushButton>(d, "cmdPrtPdf")->click(); }); })
        .poi([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "GENERATORE FILE PDF");
            voce(d, "PDFCreator")->click();
        })
        .poi([&](QDialog* d) {
            EXPECT_EQ(figlio<QLineEdit>(d, "Text1")->text(), "Laser Piano 2");
            EXPECT_EQ(figlio<QLabel>(d, "lbPrtPdf")->text(), "PDFCreator");
            EXPECT_TRUE(figlio<QWidget>(d, "pctPDF")->isVisible());
            figlio<QComboBox>(d, "cbPdfLog")->setCurrentIndex(1);
            figlio<QComboBox>(d, "cbTimeOut")->setCurrentIndex(3);
            figlio<QPushButton>(d, "cmds_SI")->click();
        });
    conPassi(passi, [&] { frmPRT::Mostra(nullptr); });
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    const struct {
        const char* sezione;
        const char* chiave;
        const char* valore;
    } attese[] = {{"STAMPA", "STAMPANTE", "Laser Piano 2"}, {"STAMPA", "TIPO", "D"},     {"STAMPA", "PREVIEW", "7"},
                  {"STAMPA", "ZOOM", "4"},                  {"PRTPDF", "PRINTER", "PDFCreator"},
                  {"PRTPDF", "TIMEOUT", "3"},               {"PRTPDF", "LOGPDF", "1"}, {"PRTPDF", "CHKCNT", "0"},
                  {"PRTPDF", "GesStampe", "0"}};
    // Each key must hold exactly the value the dialog showed.
    for (const auto& a : attese)
        EXPECT_EQ(leggi(a.sezione, a.chiave), a.valore) << a.chiave;
    // The PDF folder shown is the PDF printer's own from now on, for the next start too.
    EXPECT_EQ(leggi("PRTPDF", "AUTOSAVE"), amb.percorso("Pdf"));
    EXPECT_EQ(p.NomeStampante, "Laser Piano 2");
    EXPECT_EQ(p.TipoStampa, "D");
    EXPECT_EQ(p.LayoutAnteprima, 7);
    EXPECT_EQ(p.ZoomAnteprima, 4);
    EXPECT_TRUE(p.PdfAbilitato);
    EXPECT_EQ(p.LogPdf, 1);
    // Nothing but the keys the dialog shows.
    QFile ini(p.FileIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The nine keys above, AUTOSAVE and the fixture's POSIZ make 11.
    EXPECT_EQ(QString::fromLatin1(ini.readAll()).count('='), 11);
}

TEST_F(Moduli, RefusedConfirmWritesNothingAndCancelChangesNothing)
{
    ValoriProcesso& p = Proc();
    p.NomeStampante = "Ufficio";
    p.TipoStampa = "P";
    p.StampantePdf = "PDFCreator";
    p.PdfAbilitato = true;
    p.CartellaPdf = amb.percorso("Pdf");
    const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
    pilota::Passi passi;
    // The first PDF picker is cancelled, and PDFCreator stays on the label. Then print type index
    // 2 is chosen and Ufficio is picked as the PDF printer, which hides the PDF frame.
    passi.poi([&](QDialog* d) { dopo([d] { figlio<QPushButton>(d, "cmdPrtPdf")->click(); }); })
        .poi([&](QDialog* d) { figlio<QPushButton>(d, "Command11")->click(); })   // cancelled
        .poi([&](QDialog* d) {
            EXPECT_EQ(figlio<QLabel>(d, "lbPrtPdf")->text(), "PDFCreator");
            EXPECT_TRUE(figlio<QWidget>(d, "pctPDF")->isVisible());
            figlio<QComboBox>(d, "Combo1")->setCurrentIndex(2);
            dopo([d] { figlio<QPushButton>(d, "cmdPrtPdf")->click(); });
        })
        .poi([&](QDialog* d) { voce(d, "Ufficio")->click(); })                   // no PDF printer
        .poi([&](QDialog* d) {
            EXPECT_FALSE(figlio<QWidget>(d, "pctPDF")->isVisible());
            // SI is refused with the PDF printer message and the dialog stays open. NO then closes
            // it without writing anything.
            figlio<QPushButton>(d, "cmds_SI")->click();
            EXPECT_TRUE(d->isVisible());
            figlio<QPushButton>(d, "cmds_NO")->click();
        });
    conPassi(passi, [&] { frmPRT::Mostra(nullptr); });
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO\nPDFCreator");
    EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);
    EXPECT_EQ(p.TipoStampa, "P");
    EXPECT_EQ(p.StampantePdf, "Ufficio");   // the picker's choice holds at once, as the run expects
}

TEST_F(Moduli, PdfFolderThatDoesNotExist)
{
    ValoriProcesso& p = Proc();
    impostaStampa("Ufficio", "V");
    p.CartellaPdf = amb.percorso("Pdf");
    const QString nuova = amb.percorso("Nuova/Pdf");
    const QByteArray prima = amb.leggiFile("bin/Paltor.ini");

    // Typed: refused, and the PDF folder stays.
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
        // Annulla answers the question about the typed missing folder. The empty file entry
        // cancels the folder browser that follows, so the label keeps the old folder.
        amb.dialoghi.rispondi({Risposta::Annulla});
        amb.dialoghi.file.push_back(QString());  // the folder browser that follows: cancelled
        QLabel* etichetta = figlio<QLabel>(d, "lbPathSave");
        QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(etichetta, &doppio);
        QLineEdit* txt = figlio<QLineEdit>(d, "Txt0");
        EXPECT_TRUE(txt->isVisible());
        txt->setText(nuova);
        pilota::premi(txt, Qt::Key_Return);
        EXPECT_FALSE(txt->isVisible());
        EXPECT_EQ(etichetta->text(), amb.percorso("Pdf"));
        // Chosen with the browser, then refused at confirm, then created after asking.
        amb.dialoghi.file.push_back(nuova);
        // The browser returns the new folder. The first SI is answered No and the dialog stays
        // open; the second is answered Si, which creates the folder, stores it and changes the
        // settings file.
        figlio<QPushButton>(d, "cmdPathSave")->click();
        amb.dialoghi.rispondi({Risposta::No});
        figlio<QPushButton>(d, "cmds_SI")->click();
        EXPECT_TRUE(d->isVisible());
        amb.dialoghi.rispondi({Risposta::Si});
        figlio<QPushButton>(d, "cmds_SI")->click();
    });
    conPassi(passi, [&] { frmPRT::Mostra(nullptr); });
    const QStringList testi = amb.dialoghi.testiMostrati();
    // Four texts in all: the two from the typed folder, then the two from the confirms.
    ASSERT_EQ(testi.size(), 4) << testi.join("|").toStdString();
    EXPECT_EQ(testi[0], "Cartella inesistente");
    EXPECT_EQ(amb.dialoghi.messaggi[0].titolo, "CARTELLA ERRATA");
    EXPECT_TRUE(testi[1].contains("non esiste"));
    EXPECT_EQ(testi[2], "Cartella inesistente\n" + nuova);
    EXPECT_TRUE(testi[3].contains("non esiste"));
    EXPECT_EQ(p.CartellaPdf, nuova);
    EXPECT_TRUE(QDir(nuova).exists());
    EXPECT_NE(amb.leggiFile("bin/Paltor.ini"), prima);
}

TEST_F(Moduli, PreviewNavigatesZoomsAndExportsTheSamePdf)
{
    riempiClassifica();
    impostaStampa("PDFCreator", "V");
    // ZoomAnteprima 2 preselects index 2 of the preview's zoom box.
    Proc().ZoomAnteprima = 2;
    RichiestaStampa().NomeReport = "ClassificaSpe";
    const QString esportato = amb.percorso("Esportato.pdf");
    pilota::Passi passi;
    QStringList pagine;
    passi.poi([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Modulo:  'ClassificaSpe'");
        auto* a = qobject_cast<AnteprimaReport*>(d);
        ASSERT_NE(a, nullptr);
        QLabel* pagina = figlio<QLabel>(d, "lbPagina");
        pagine << pagina->text();
        figlio<QPushButton>(d, "cmdSuccessiva")->click();
        pagine << pagina->text();
        figlio<QPushButton>(d, "cmdUltima")->click();
        pagine << pagina->text();
        EXPECT_FALSE(figlio<QPushButton>(d, "cmdSuccessiva")->isEnabled());
        EXPECT_EQ(figlio<QComboBox>(d, "cmbZoom")->currentIndex(), 2);
        figlio<QComboBox>(d, "cmbZoom")->setCurrentIndex(3);
        // Zoom index 3 is half the logical DPI. At 96 that gives 48, and the page image is 210 /
        // 25.4 x 48, about 396.85, so 397 pixels wide.
        EXPECT_DOUBLE_EQ(a->risoluzione(), d->logicalDpiX() * 0.5);
        EXPECT_EQ(figlio<QLabel>(d, "lbImmagine")->pixmap().width(), qRound(210 / 25.4 * a->risoluzione()));
        amb.dialoghi.file.push_back(esportato);
        figlio<QPushButton>(d, "cmdPdf")->click();
        // Printing goes to the current printer, PDFCreator. The test expects it to write
        // pdf("ClassificaSpe.pdf") with the same text as the export and then to switch back to
        // Ufficio.
        figlio<QPushButton>(d, "cmdStampa")->click();   // on the current printer: our PDF printer
        figlio<QPushButton>(d, "cmdChiudi")->click();
    });
    conPassi(passi, [&] { Gstampe::Stampa(); });
    EXPECT_EQ(pagine, (QStringList{"Pagina 1 di 4", "Pagina 2 di 4", "Pagina 4 di 4"}));
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    ASSERT_TRUE(QFile::exists(esportato));
    const QString testo = TestoPdf(esportato);
    EXPECT_TRUE(testo.contains("Pagina 4 di 4"));
    EXPECT_EQ(testo, TestoPdf(pdf("ClassificaSpe.pdf")));
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
}

TEST_F(Moduli, PrintTypePThroughTheHiddenForm)
{
    riempiClassifica(3);
    impostaStampa("Ufficio", "P");
    QStringList titoli;
    // The hook stands in for the print dialog: it records the title and accepts. The title drops
    // the ".rep" given in NomeReport.
    Gstampe::impostaDialogoStampa([&](StampanteAperta&, const QString& titolo) {
        titoli << titolo;
        return true;
    });
    RichiestaStampa().NomeReport = "ClassificaSpe.rep";
    Gstampe::Stampa();
    EXPECT_EQ(titoli, QStringList{"ClassificaSpe"});
    EXPECT_EQ(stampanti.aperte, QStringList{"Ufficio"});
    // "Atleta 003" is the third of the three rows, found in Ufficio's queue file.
    EXPECT_TRUE(TestoPdf(amb.percorso("Coda/Ufficio.pdf")).contains("Atleta 003"));
}

TEST_F(Moduli, RegisteredWithTheShellAndModeless)
{
    AzzeraRegistroForm();
    RegistraStampa();
    ASSERT_TRUE(FormRegistrata(NomiForm::frmPRT));
    // MostraForm opens frmPRT modeless. It is found among the visible top-level windows, closed,
    // and its events are processed before the registry is cleared.
    EXPECT_TRUE(MostraForm(NomiForm::frmPRT, nullptr));
    QWidget* aperto = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPRT" && w->isVisible())
            aperto = w;
    ASSERT_NE(aperto, nullptr);
    EXPECT_FALSE(aperto->isModal());
    aperto->close();
    QApplication::processEvents();
    AzzeraRegistroForm();

    // The general settings dialog picks its PDF printer with our picker.
    pilota::Passi passi;
    QString titolo;
    // In the general settings dialog, cmdPrtPdf opens SelPrint titled "GENERATORE FILE PDF". The
    // PDFCreator picked there appears on lbPrtPdf.
    passi.poi([&](QDialog* d) { dopo([d] { figlio<QPushButton>(d, "cmdPrtPdf")->click(); }); })
        .poi([&](QDialog* d) {
            titolo = d->objectName() + " " + d->windowTitle();
            voce(d, "PDFCreator")->click();
        })
        .poi([&](QDialog* d) {
            EXPECT_EQ(figlio<QLabel>(d, "lbPrtPdf")->text(), "PDFCreator");
            d->reject();
        });
    conPassi(passi, [&] {
        GesParGen dialogo;
        dialogo.exec();
    });
    EXPECT_EQ(titolo, "SelPrint GENERATORE FILE PDF");
    // Clears the two hooks GesParGen keeps, so later tests start without them.
    GesParGen::impostaSceltaStampante({});
    GesParGen::impostaDriverPdf(nullptr);
}

// Pictures of the printing forms, to look at them:
//   BRELTA_FOTO_DIR=/tmp build/tests/test_printing --gtest_filter=Moduli.Fotografie
TEST_F(Moduli, Fotografie)
{
    const QString cartella = qEnvironmentVariable("BRELTA_FOTO_DIR");
    if (cartella.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO_DIR set";
    riempiClassifica();
    impostaStampa("PDFCreator", "V");
    RichiestaStampa().NomeReport = "ClassificaSpe";
    // Waits 50 before each grab and saves the picture under the given name.
    auto foto = [&](QDialog* d, const char* nome) {
        pilota::attendi(50);
        EXPECT_TRUE(d->grab().save(cartella + "/" + nome + ".png"));
    };
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
            foto(d, "frmPRT");
            dopo([d] { pilota::premiNellaFinestra(d, Qt::Key_F4); });
        })
        .poi([&](QDialog* d) {
            foto(d, "SelPrint");
            // The first reject closes SelPrint and the next step's reject closes frmPRT.
            d->reject();
        })
        .poi([&](QDialog* d) { d->reject(); });
    conPassi(passi, [&] { frmPRT::Mostra(nullptr); });
    pilota::Passi anteprima;
    anteprima.poi([&](QDialog* d) {
        foto(d, "Anteprima");
        figlio<QPushButton>(d, "cmdChiudi")->click();
    });
    conPassi(anteprima, [&] { Gstampe::Stampa(); });
    impostaStampa("PDFCreator", "D");
    Gstampe::Stampa();
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(cartella + "/ClassificaSpe.pdf");
    EXPECT_TRUE(QFile::copy(pdf("ClassificaSpe.pdf"), cartella + "/ClassificaSpe.pdf"));
}
