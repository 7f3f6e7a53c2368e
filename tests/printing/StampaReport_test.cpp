// The print run: template lookup, the PDF printer, the printers of the platform, the
// settings put back afterwards.
#include "ProvaStampa.h"
#include "printing/StampaReport.h"
#include "shell/ParametriPdf.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QThread>

using namespace brelta;
using namespace brelta::test;

namespace {

using Stampa = ProvaStampa;

// A run with outputs that only record what was asked of them.
struct UsciteRegistrate {
    QStringList anteprime;
    // Each print dialog request in order, as the opened printer's own name, a space, then the
    // title.
    QStringList dialoghi;
    // The dialog callback's answer; false plays a cancelled dialog, so nothing reaches the
    // printer's queue.
    bool stampaDopoDialogo = true;
    // Both callbacks capture this, so the struct must outlive every run it is handed to; the
    // second returns stampaDopoDialogo as the dialog's answer.
    UsciteStampa uscite()
    {
        return {[this](const report::DocumentoImpaginato& doc, const QString& titolo) {
                    anteprime << titolo + QStringLiteral(" pagine ") + QString::number(doc.pagine.size());
                },
                [this](StampanteAperta& p, const QString& titolo) {
                    dialoghi << p.nome() + QLatin1Char(' ') + titolo;
                    return stampaDopoDialogo;
                }};
    }
};

} // namespace

// The default fill is 110 "Allieve" rows plus 5 "Junior" rows, 115 in all, hence "Atleta 001" to
// "Atleta 115".
TEST_F(Stampa, ToThePdfPrinterWithPagesHeaderAndItalianFormats)
{
    riempiClassifica();
    impostaStampa("PDFCreator", "D");
    RichiestaStampa().NomeReport = "ClassificaSpe.rep";
    RichiestaStampa().NomeFilePdf = "Classifica Allieve/Junior";
    UsciteRegistrate u;
    // Kind "D" on the PDF printer writes straight into the PDF folder; the empty preview list
    // checked below shows no preview was asked for.
    EseguiStampa(u.uscite());

    // On failure the texts of the messages shown, joined by "|", go to the test log.
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();
    // A "/" in the name stays inside the PDF folder.
    ASSERT_EQ(filePdf(), QStringList{"Classifica Allieve_Junior.pdf"});
    const QString file = pdf("Classifica Allieve_Junior.pdf");
    const QString tutto = TestoPdf(file);
    EXPECT_TRUE(tutto.contains("2026 - GAF Gold (1.3)"));
    EXPECT_TRUE(tutto.contains("Ginnastica Brelta - dal 08/05/2026 al 10/05/2026"));
    EXPECT_TRUE(tutto.contains("Atleta 001"));
    EXPECT_TRUE(tutto.contains("Atleta 115"));
    EXPECT_TRUE(tutto.contains("06/07/2009"));   // day serial as a date
    EXPECT_TRUE(tutto.contains("0007"));         // card number "0000"
    EXPECT_TRUE(tutto.contains("7,350"));        // "0.000" with the decimal comma
    // Every one of the four pages must carry its own "Pagina n di 4" and repeat the column header.
    for (int pagina = 1; pagina <= 4; ++pagina) {
        const QString t = TestoPdf(file, pagina);
        EXPECT_TRUE(t.contains(QStringLiteral("Pagina %1 di 4").arg(pagina))) << pagina;
        EXPECT_TRUE(t.contains("Tessera")) << "column header on page " << pagina;
    }
    // The 110 rows of "Allieve" fill three pages; "Junior" starts the fourth.
    EXPECT_TRUE(TestoPdf(file, 3).contains("Atleta 110"));
    EXPECT_FALSE(TestoPdf(file, 3).contains("Junior"));
    EXPECT_TRUE(TestoPdf(file, 4).contains("Categoria Junior - Trave"));
    EXPECT_FALSE(TestoPdf(file, 4).contains("Allieve"));

    // The run puts everything back.
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
    // The stored kind is still "D" after the run.
    EXPECT_EQ(Proc().TipoStampa, "D");
    // "ClassificaSpe.rep" was asked for; the request is left holding the name without its
    // extension.
    EXPECT_EQ(RichiestaStampa().NomeReport, "ClassificaSpe");
    // The PDF name is cleared, which is why the second run below falls back to the template's
    // name.
    EXPECT_TRUE(RichiestaStampa().NomeFilePdf.isEmpty());
    // No scripted printer queue was opened, since the output went to the PDF folder.
    EXPECT_TRUE(stampanti.aperte.isEmpty());
    EXPECT_TRUE(u.anteprime.isEmpty());

    // Printing again replaces the file; with no name the template's name serves.
    EseguiStampa(u.uscite());
    // The first file is kept and a second one appears, named after the template.
    EXPECT_EQ(filePdf(), (QStringList{"Classifica Allieve_Junior.pdf", "ClassificaSpe.pdf"}));
}

TEST_F(Stampa, TemplateLookup)
{
    // Each case lists the files created under the base folder, the configured printer, the engine,
    // and the expected path, with "" meaning no template found.
    const struct {
        QStringList file;         // relative to the base folder
        const char* stampante;
        MotoreStampa motore;
        const char* atteso;       // "" none
    } casi[] = {
        {{"Moduli/X.rep"}, "Ufficio", MotoreStampa::ReportManager, "Moduli/X.rep"},
        {{"bin/X.rep"}, "Ufficio", MotoreStampa::ReportManager, "bin/X.rep"},
        {{"Moduli/X.rpt", "bin/X.rep"}, "Ufficio", MotoreStampa::ReportManager, "bin/X.rep"},
        {{"Moduli/X.rep"}, "Ufficio", MotoreStampa::Crystal, ""},
        {{"Moduli/X.rep", "bin/X_p.rep"}, "PDFCreator", MotoreStampa::ReportManager, "bin/X_p.rep"},
        {{"Moduli/X.rep", "Moduli/X_p.rep"}, "Ufficio", MotoreStampa::ReportManager, "Moduli/X.rep"},
    };
    // Every candidate file in both folders is removed first, so no case sees files left by an
    // earlier one.
    for (const auto& c : casi) {
        for (const char* d : {"Moduli", "bin"})
            for (const char* f : {"X.rep", "X.rpt", "X_p.rep"})
                QFile::remove(amb.percorso(QString::fromLatin1(d) + "/" + f));
        for (const QString& f : c.file)
            amb.scriviFile(f, "<report/>");
        impostaStampa(c.stampante, "D");
        RichiestaStampa().NomeReport = "X";
        // An empty expectation becomes a null QString, the result wanted when nothing matches.
        const QString atteso = *c.atteso ? amb.percorso(c.atteso) : QString();
        EXPECT_EQ(CercaModuloStampa(c.motore), atteso) << c.file.join(",").toStdString() << " " << c.stampante;
    }
    // The lookup shows no message, not even in the cases that find nothing.
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Stampa, ThePdfVariantWinsOnlyOnThePdfPrinter)
{
    riempiClassifica(3);
    // The variant differs from the sample only in its title text, so the PDF text tells which
    // template printed.
    amb.scriviFile("Moduli/ClassificaSpe_p.rep",
                   ModelloCampione().replace("Classifica di specialita'", "VARIANTE PDF")
                       .replace("${wGaraAttiva.GatAnno} - ", "VARIANTE PDF "));
    ScriviIni(Proc().FileIni, "PRTPDF", "GesStampe", "1");
    UsciteRegistrate u;

    impostaStampa("PDFCreator", "P");  // "P" on our PDF printer asks nothing
    RichiestaStampa().NomeReport = "ClassificaSpe.rep";
    EseguiStampa(u.uscite());
    // On the PDF printer the request is switched to the "_p" template, and the PDF is named after
    // it.
    EXPECT_EQ(RichiestaStampa().NomeReport, "ClassificaSpe_p");
    ASSERT_EQ(filePdf(), QStringList{"ClassificaSpe_p.pdf"});
    EXPECT_TRUE(TestoPdf(pdf("ClassificaSpe_p.pdf")).contains("VARIANTE PDF"));
    EXPECT_TRUE(u.dialoghi.isEmpty());

    // A scripted queue, whose output is read back from Coda/<printer name>.pdf.
    impostaStampa("Laser Piano 2", "D");
    RichiestaStampa().NomeReport = "ClassificaSpe";
    RichiestaStampa().NomeFilePdf = "Resta";
    EseguiStampa(u.uscite());
    // Exactly one queue was opened, the configured one.
    EXPECT_EQ(stampanti.aperte, QStringList{"Laser Piano 2"});
    const QString coda = TestoPdf(amb.percorso("Coda/Laser Piano 2.pdf"));
    EXPECT_TRUE(coda.contains("Atleta 002"));
    // Off the PDF printer the "_p" variant is not used, even though it exists.
    EXPECT_FALSE(coda.contains("VARIANTE"));
    EXPECT_EQ(RichiestaStampa().NomeFilePdf, "Resta");  // no hand-over off the PDF printer
    // The PDF folder still holds only the file of the first run.
    EXPECT_EQ(filePdf().size(), 1);
    // Once the run ends, the current printer is back to the fixture's "Ufficio".
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
}

TEST_F(Stampa, PrintDialogAndPreviewThroughTheOutputs)
{
    riempiClassifica(3);
    UsciteRegistrate u;
    impostaStampa("laser piano 2", "P");  // names match without regard to case
    RichiestaStampa().NomeReport = "ClassificaSpe";
    // The dialog is answered as cancelled.
    u.stampaDopoDialogo = false;
    EseguiStampa(u.uscite());
    // The dialog gets the printer's own spelling, not the lower-case name that was configured.
    EXPECT_EQ(u.dialoghi, QStringList{"Laser Piano 2 ClassificaSpe"});
    EXPECT_FALSE(QFileInfo::exists(amb.percorso("Coda/Laser Piano 2.pdf")));  // cancelled: nothing printed

    u.stampaDopoDialogo = true;
    // Confirmed this time, so the queue file holds the three rows.
    EseguiStampa(u.uscite());
    EXPECT_TRUE(TestoPdf(amb.percorso("Coda/Laser Piano 2.pdf")).contains("Atleta 003"));

    // "V", and a stored kind that names no output, both preview.
    for (const char* tipo : {"V", "X"}) {
        // "X" is a stored kind that names no output.
        impostaStampa("Ufficio", tipo);
        EseguiStampa(u.uscite());
        // The stored kind is left as it was, even when it names no output.
        EXPECT_EQ(Proc().TipoStampa, tipo);
    }
    // Both previews get the same title and 2 pages, from 3 "Allieve" rows and 5 "Junior" rows.
    EXPECT_EQ(u.anteprime, (QStringList{"Modulo:  'ClassificaSpe' pagine 2", "Modulo:  'ClassificaSpe' pagine 2"}));
    EXPECT_TRUE(filePdf().isEmpty());
    // A preview leaves the outcome value at 0.
    EXPECT_EQ(Proc().Esito, 0);
}

TEST_F(Stampa, MissingOrRefusedTemplatePrintsNothing)
{
    riempiClassifica(3);
    impostaStampa("PDFCreator", "D");
    UsciteRegistrate u;
    // The message below names 'Reg', so the name is cut at its first dot before the lookup.
    RichiestaStampa().NomeReport = "Reg.Gara.rep";
    EseguiStampa(u.uscite());
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    // The double space inside the text is part of the expected message.
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Non esiste il report  'Reg'");

    // One template reads a table that does not exist, the other reads a column that does not
    // exist.
    amb.scriviFile("Moduli/Rotto.rpt", ModelloCampione().replace("zClassificaSpe", "zNonEsiste"));
    amb.scriviFile("Moduli/Colonna.rpt", ModelloCampione().replace("wCsSocieta\"", "wCsInventata\""));
    for (const char* nome : {"Rotto", "Colonna"}) {
        RichiestaStampa().NomeReport = nome;
        EseguiStampa(u.uscite());
    }
    // Each broken template adds exactly one message: the lookup message plus two, three in all.
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 3);
    EXPECT_TRUE(amb.dialoghi.messaggi[1].testo.contains("La tabella 'zNonEsiste' non esiste"));
    EXPECT_TRUE(amb.dialoghi.messaggi[2].testo.contains("La colonna 'wCsInventata' della tabella 'zClassificaSpe' non esiste"));
    EXPECT_TRUE(filePdf().isEmpty());
    EXPECT_TRUE(stampanti.aperte.isEmpty());
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
    // A template missing when the print starts.
    const QString mancante = amb.percorso("Moduli/Sparito.rep");
    // Called directly with a template path that does not exist: it returns false and shows its own
    // message.
    EXPECT_FALSE(PreparaDocumento(mancante, amb.dati()));
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "GESTORE REPORT " + mancante + " INESISTENTE");
}

TEST_F(Stampa, PaintNowNameLater)
{
    ImpostaStampante("PDFCreator");
    EXPECT_EQ(StampanteCorrente(), "PDFCreator");
    for (const char* testo : {"PRIMA", "SECONDA"}) {
        // The document is painted first and named only afterwards.
        QPagedPaintDevice* dev = GestorePdf().iniziaDocumento("Cattura");
        {
            // The painter lives in an inner block, so painting ends before the document is named.
            QPainter painter(dev);
            painter.drawText(QPointF(200, 200), QString::fromLatin1(testo));
        }
        // The ":" must become "_", and the subfolder puts the file under Pdf/Richieste.
        RichiestaStampa().NomeFilePdf = "Assistenza:1";
        Proc().SottocartellaPdf = "Richieste";
        // With true, the call clears both the name and the subfolder and closes the document in
        // progress.
        GestorePdf().xImpostaNomePDF(true);
        EXPECT_TRUE(RichiestaStampa().NomeFilePdf.isEmpty());
        EXPECT_TRUE(Proc().SottocartellaPdf.isEmpty());
        EXPECT_FALSE(GestorePdf().documentoInCorso());
        const QString file = pdf("Richieste/Assistenza_1.pdf");
        EXPECT_EQ(GestorePdf().ultimoFile(), file);
        EXPECT_TRUE(TestoPdf(file).contains(QString::fromLatin1(testo)));  // the second replaces the first
    }
    // The program end puts the auto-save folder and the title rule back.
    GestorePdf().plPdfPath = amb.percorso("Iniziale");
    GestorePdf().xRipristinaNomePDF();
    EXPECT_EQ(GestorePdf().percorsoDocumento("T/1"), amb.percorso("Iniziale/T_1.pdf"));
    // After the restore the PDF printer no longer reports itself ready.
    EXPECT_FALSE(GestorePdf().PdfCreatorPronto());
    // A lower-case name still switches back to the listed "Ufficio".
    ImpostaStampante("ufficio");
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
}

TEST_F(Stampa, PrinterSwitchIsTheProgramsOwn)
{
    // No printer has been switched to yet.
    EXPECT_FALSE(StampanteUsata());
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
    ImpostaStampante("UFFICIO");            // same name in other letters: nothing changes
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
    EXPECT_FALSE(StampanteUsata());
    ImpostaStampante("Nessuna");            // no such printer: unchanged
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
    ImpostaStampante("laser piano 2");
    EXPECT_EQ(StampanteCorrente(), "Laser Piano 2");
    EXPECT_TRUE(StampanteUsata());
    // The desktop default is untouched: the switch changes only the program's own current printer.
    EXPECT_EQ(stampanti.predefinitaDesktop, "Ufficio");
    // The PDF printer comes first, then the scripted queues in their own order.
    EXPECT_EQ(ElencoStampanti(), (QStringList{"PDFCreator", "Ufficio", "Laser Piano 2"}));
    // Leading spaces, letter case and a trailing suffix still count as the PDF printer; "PDF
    // Writer" does not.
    EXPECT_TRUE(StampanteGeneraPdf("  pdfcreator 2"));
    EXPECT_FALSE(StampanteGeneraPdf("PDF Writer"));
    EXPECT_EQ(NomeFileSicuro("a/b\\c:d*e?f\"g<h>i|j\tk"), "a_b_c_d_e_f_g_h_i_j_k");
    // A name made only of ".." becomes a single "_".
    EXPECT_EQ(NomeFileSicuro(".."), "_");
}

TEST_F(Stampa, NoPrinterInstalledStillPrintsToPdf)
{
    // An empty scripted system, with no queues and no default, is installed in place of the
    // fixture's.
    stampanti.code.clear();
    stampanti.predefinitaDesktop.clear();
    installaSistemaStampanti(&stampanti);
    riempiClassifica(2);
    impostaStampa("PDFCreator", "D");
    RichiestaStampa().NomeReport = "ClassificaSpe";
    // Empty outputs are enough here, since kind "D" on the PDF printer needs neither a preview nor
    // a dialog.
    EseguiStampa({});
    EXPECT_EQ(filePdf(), QStringList{"ClassificaSpe.pdf"});
    EXPECT_EQ(StampanteCorrente(), "");   // none before, none after
}

TEST_F(Stampa, WithoutThePrinterModuleOnlyThePdfPrinterPrints)
{
    // The printer module is unavailable for as long as this object lives.
    ModuloStampantiAssente assente;
    riempiClassifica(2);
    // Only the PDF printer is listed, and there is no current printer.
    EXPECT_EQ(ElencoStampanti(), QStringList{"PDFCreator"});
    EXPECT_EQ(StampanteCorrente(), "");
    RichiestaStampa().NomeReport = "ClassificaSpe";
    UsciteRegistrate u;
    // Both kinds, on a system printer, must fail with a message, and no dialog is opened.
    for (const char* tipo : {"P", "D"}) {
        impostaStampa("Ufficio", tipo);
        EseguiStampa(u.uscite());
    }
    EXPECT_TRUE(u.dialoghi.isEmpty());
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2) << amb.dialoghi.testiMostrati().join("|").toStdString();
    for (const auto& m : amb.dialoghi.messaggi) {
        // Each message starts with the title line, then gives the reason the module could not be
        // loaded.
        EXPECT_TRUE(m.testo.startsWith("STAMPANTE NON DISPONIBILE\n")) << m.testo.toStdString();
        EXPECT_TRUE(m.testo.contains("Le stampanti del sistema non sono utilizzabili.\n"
                                     "Modulo brelta_stampanti_assente.so non disponibile: file non trovato"))
            << m.testo.toStdString();
    }
    EXPECT_TRUE(filePdf().isEmpty());

    // The PDF printer still prints, and no further message is added.
    impostaStampa("PDFCreator", "D");
    EseguiStampa(u.uscite());
    EXPECT_EQ(filePdf(), QStringList{"ClassificaSpe.pdf"});
    EXPECT_EQ(amb.dialoghi.messaggi.size(), 2);
}
