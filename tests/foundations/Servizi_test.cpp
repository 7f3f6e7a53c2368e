/*
 * Tests the replaceable seams of the message box, clock, process end and program folder. These let
 * the other tests run with no real dialogs, time or exit.
 */
#include "foundations/Messaggi.h"
#include "foundations/Servizi.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

TEST(Messaggi, DefaultButtonGivesItsAnswerAndTitleFallsBackToProgramName)
{
    AmbienteProva amb(false);
    // With no answer queued, the default button's answer comes back: button 2 of Yes/No gives No.
    EXPECT_EQ(MsgBox("Sicuro?", Pulsanti::SiNo, Icona::Domanda, "DOMANDA", 2), Risposta::No);
    amb.dialoghi.rispondi({Risposta::Riprova});
    EXPECT_EQ(MsgBox("Bloccato", Pulsanti::RiprovaAnnulla, Icona::Critica), Risposta::Riprova);
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 2);
    EXPECT_EQ(amb.dialoghi.messaggi[0].titolo, "DOMANDA");
    EXPECT_EQ(amb.dialoghi.messaggi[1].icona, Icona::Critica);
    EXPECT_EQ(TitoloApplicazione(), "Paltor");
}

TEST(Servizi, ClockEndAndProgramFolderAreReplaceable)
{
    AmbienteProva amb(false);
    amb.fissaAdesso(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(Oggi(), QDate(2030, 1, 2));
    // The test environment turns ending the process into this exception.
    EXPECT_THROW(FineProcesso(3), brelta::test::ProcessoTerminato);
    // The path following the flag is normalized, so "/tmp/x/../y" becomes "/tmp/y".
    EXPECT_EQ(CartellaProgrammaDaArgomenti({"Paltor", "--cartella-programma", "/tmp/x/../y"}), "/tmp/y");
}
