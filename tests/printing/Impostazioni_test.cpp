// The print settings without the dialog: the confirm's checks and writes, the preview
// window's place and zoom.
#include "ProvaStampa.h"
#include "printing/ImpostazioniStampa.h"
#include "printing/StampaReport.h"
#include "printing/Stampanti.h"
#include "shell/Avvio.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"

#include <QDir>

using namespace brelta;
using namespace brelta::test;

TEST(Anteprima, WindowPlaceFromTheLayoutAndTheTaskbar)
{
    // A 1024 x 768 screen at 15 twips a pixel.
    const double W = 15360, H = 11520, p = 15;
    const struct {
        int layout;
        BarraTask barra;
        QRect atteso;
    } casi[] = {
        {0, {450, 15360, 0}, QRect(0, 0, 1023, 738)},   // taskbar 30 pixels high at the bottom
        {7, {11520, 600, 3}, QRect(40, 0, 0, 0)},       // taskbar 40 pixels wide at the left
        {1, {450, 15360, 2}, QRect(0, 30, 1023, 384)},
        {3, {450, 15360, 0}, QRect(0, 354, 1023, 384)},
        {5, {450, 15360, 0}, QRect(170, 128, 682, 512)},
        {6, {450, 15360, 0}, QRect(170, 226, 682, 512)},
        {9, {450, 15360, 0}, QRect(0, 0, 0, 0)},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RettangoloAnteprima(c.layout, W, H, p, c.barra), c.atteso) << c.layout;
    EXPECT_EQ(LivelloZoom(4), 75);
    EXPECT_EQ(LivelloZoom(3), 50);
    EXPECT_EQ(LivelloZoom(2), 2);
    EXPECT_EQ(LivelloZoom(9), 0);
    EXPECT_EQ(IndiceTipoStampa("P"), 0);
    EXPECT_EQ(IndiceTipoStampa(" "), 2);
}

using Impostazioni = ProvaStampa;

TEST_F(Impostazioni, NoPdfPrinterAndTheEngineChoice)
{
    ScelteStampa s;
    s.stampante = "  Ufficio ";
    s.tipo = 0;
    s.stampantePdf = "";      // "X" pressed: no PDF printer
    s.cartellaPdf = amb.percorso("NonEsiste");
    s.motore = 1;
    int domande = 0;
    EXPECT_EQ(ConfermaImpostazioniStampa(s, [&](const QString&) { return ++domande, false; }),
              EsitoConfermaStampa::Memorizzata);
    EXPECT_EQ(domande, 0);   // without PDF output the folder is not asked about
    auto leggi = [&](const char* s, const char* k) { return LeggiIni(Proc().FileIni, s, k); };
    EXPECT_EQ(leggi("STAMPA", "STAMPANTE"), "Ufficio");
    EXPECT_EQ(leggi("STAMPA", "TIPO"), "P");
    EXPECT_EQ(leggi("PRTPDF", "PRINTER"), "");
    EXPECT_EQ(leggi("PRTPDF", "GesStampe"), "1");
    EXPECT_FALSE(Proc().PdfAbilitato);
    EXPECT_FALSE(GestorePdf().PdfCreatorPronto());
    EXPECT_EQ(MotoreImpostato(), 1);
    ScriviIni(Proc().FileIni, "PRTPDF", "GesStampe", "7");
    EXPECT_EQ(MotoreImpostato(), 0);

    // Refusals change nothing, in the file or in memory.
    const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
    s.stampante = "Altra";
    s.stampantePdf = "PDF Writer";
    EXPECT_EQ(ConfermaImpostazioniStampa(s, {}), EsitoConfermaStampa::StampantePdfNonValida);
    s.stampantePdf = "PDFCreator";
    EXPECT_EQ(ConfermaImpostazioniStampa(s, [](const QString&) { return false; }),
              EsitoConfermaStampa::CartellaPdfInesistente);
    EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);
    EXPECT_EQ(Proc().NomeStampante, "Ufficio");
    EXPECT_FALSE(QDir(amb.percorso("NonEsiste")).exists());

    // An empty folder label takes the PDF printer's own folder.
    ScriviIni(Proc().FileIni, "PRTPDF", "AUTOSAVE", amb.percorso("Pdf/"));
    s.cartellaPdf = " ";
    EXPECT_EQ(ConfermaImpostazioniStampa(s, {}), EsitoConfermaStampa::Memorizzata);
    EXPECT_EQ(Proc().CartellaPdf, amb.percorso("Pdf"));
    EXPECT_TRUE(Proc().PdfAbilitato);
}

TEST_F(Impostazioni, PdfFolderGoneAtPrintTime)
{
    riempiClassifica(2);
    impostaStampa("PDFCreator", "D");
    Proc().CartellaPdf = amb.percorso("Sparita");
    RichiestaStampa().NomeReport = "ClassificaSpe";
    EseguiStampa({});
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("IMPOSSIBILE SCRIVERE IL FILE PDF\n" + amb.percorso("Sparita/ClassificaSpe.pdf")));
    EXPECT_EQ(StampanteCorrente(), "Ufficio");
}

// The PDF folder chosen in the printer settings is read back at the next start; with none
// chosen, PDFs go to the data location's PDF folder, never the program folder.
TEST_F(Impostazioni, PdfFolderChosenIsReadBackAfterARestart)
{
    ValoriProcesso& p = Proc();
    p.CartellaBase = amb.base();
    p.CartellaProgramma = amb.programma();
    const QString scelta = amb.percorso("Gare/Pdf");
    QDir().mkpath(scelta);
    ScelteStampa s;
    s.stampante = "Ufficio";
    s.stampantePdf = kNomeStampantePdf;
    s.cartellaPdf = scelta + "/";
    ASSERT_EQ(ConfermaImpostazioniStampa(s, {}), EsitoConfermaStampa::Memorizzata);
    EXPECT_EQ(p.CartellaPdf, scelta);
    // The main window's close puts the printer's folder back: the chosen one.
    GestorePdf().plPdfPath = p.CartellaPdfIniziale;
    GestorePdf().xRipristinaNomePDF();

    // A restart: a new run reads the settings file again.
    AzzeraGestorePdf();
    p.CartellaPdf.clear();
    p.CartellaPdfIniziale.clear();
    p.PdfAbilitato = true;
    PreparaCartellaPdf();
    EXPECT_EQ(p.CartellaPdf, scelta);
    EXPECT_EQ(p.CartellaPdfIniziale, scelta);
    GestorePdf().ApriClsPdfCreator();
    EXPECT_EQ(GestorePdf().percorsoDocumento("Registro"), scelta + "/Registro.pdf");

    // Nothing chosen anywhere: the data location's PDF folder.
    ScriviIni(p.FileIni, "PRTPDF", "AUTOSAVE", "");
    AzzeraGestorePdf();
    PreparaCartellaPdf();
    EXPECT_EQ(p.CartellaPdf, amb.base() + "/Pdf");
    EXPECT_TRUE(QDir(amb.base() + "/Pdf").exists());
    GestorePdf().ApriClsPdfCreator();
    EXPECT_EQ(GestorePdf().percorsoDocumento("Registro"), amb.base() + "/Pdf/Registro.pdf");
}
