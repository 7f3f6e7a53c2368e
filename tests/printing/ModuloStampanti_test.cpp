// The platform's printers through the module brelta_stampanti, and the program without it.
#include "printing/Stampanti.h"
#include "shell/Parametri.h"
#include "shell/moduli/GesParGen.h"
#include "foundations/Globali.h"
#include "support/StampantiFinte.h"

#include <QPagedPaintDevice>

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

TEST(ModuloStampanti, LoadsAndOpensThePlatformsPrinters)
{
    installaSistemaStampanti(nullptr);
    QString errore = QStringLiteral("non letto");
    const InterfacciaStampanti* modulo = ModuloStampanti(&errore);
    ASSERT_NE(modulo, nullptr) << errore.toStdString();
    EXPECT_TRUE(errore.isEmpty());
    const QString predefinita = modulo->predefinita();
    if (!predefinita.isEmpty())
        EXPECT_TRUE(modulo->nomi().contains(predefinita));
    EXPECT_EQ(StampantePredefinitaSistema(), predefinita);
    EXPECT_EQ(sistemaStampanti().nomi(), modulo->nomi());
    EXPECT_TRUE(sistemaStampanti().errore().isEmpty());
    EXPECT_EQ(modulo->apri(QStringLiteral("Coda che non esiste")), nullptr);

    // The printer the print dialog starts from: a paged device with a page and every page chosen.
    const auto nuova = sistemaStampanti().apriNuova();
    ASSERT_NE(nuova, nullptr);
    EXPECT_GT(nuova->dispositivo().pageLayout().fullRect().width(), 0);
    int da = 5, a = 9;
    EXPECT_FALSE(nuova->intervalloPagine(da, a));
    EXPECT_EQ(da, 0);
    EXPECT_EQ(a, 0);
}

TEST(ModuloStampanti, WithoutItThereIsNoPlatformPrinterAndTheProgramCarriesOn)
{
    ModuloStampantiAssente assente;
    QString errore;
    EXPECT_EQ(ModuloStampanti(&errore), nullptr);
    EXPECT_EQ(errore, "Modulo brelta_stampanti_assente.so non disponibile: file non trovato");
    EXPECT_EQ(sistemaStampanti().errore(), errore);
    EXPECT_TRUE(NomiStampantiSistema().isEmpty());
    EXPECT_EQ(StampantePredefinitaSistema(), "");
    EXPECT_EQ(sistemaStampanti().apri(QStringLiteral("Ufficio")), nullptr);
    EXPECT_EQ(sistemaStampanti().apriNuova(), nullptr);
    // The printer lists of the printer settings and of the general settings: the PDF printer alone.
    EXPECT_EQ(ElencoStampanti(), QStringList{"PDFCreator"});
    EXPECT_EQ(StampantiDisponibili(), QStringList{"PDFCreator"});
    // The default printer looked up after the first paint stays none.
    Proc().NomeStampante.clear();
    CompletaStampantePredefinita();
    EXPECT_EQ(Proc().NomeStampante, "");
    EXPECT_EQ(TestoStampanteNonDisponibile(QStringLiteral("Ufficio")),
              "STAMPANTE NON DISPONIBILE\nUfficio\nLe stampanti del sistema non sono utilizzabili.\n" + errore);
}
