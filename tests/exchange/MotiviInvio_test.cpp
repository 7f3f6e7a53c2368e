// The reason a mail did not go, from the mail window to the dispatch of the registration
// workbooks: one box at the end of the run.
#include "exchange/InvioModuli.h"
#include "ProvaModuli.h"

#include <gtest/gtest.h>

namespace brelta::test {
namespace {

class MotiviInvio : public ::testing::Test, public ProvaModuli {
protected:
    MotiviInvio() { impostaPosta(); }
};

TEST_F(MotiviInvio, TheDispatchSaysHowManyMailsDidNotGoAndWhy)
{
    InvioModuli invio;
    ASSERT_TRUE(invio.apri());
    ASSERT_TRUE(invio.InserisciSocietaMancanti());
    const QList<RigaGenerazione> righe{{"0001", "Ginnastica Roma", "X"},
                                       {"0002", "Virtus d'Aosta \"La Valle\"", "X"},
                                       {"0034", "Estense", "X"}};
    // The mail window as the dispatch sees it: Esito, and the reason it leaves.
    QMap<QString, std::pair<int, QString>> esiti{
        {"roma@esempio.it", {InvioFallito, QStringLiteral("il server di posta non risponde")}},
        {"aosta@esempio.it", {InvioFallito, QStringLiteral("il server di posta non risponde")}},
        {"uno@esempio.it;tre@esempio.it", {InvioFallito, QStringLiteral("il server di posta ha rifiutato un destinatario")}}};
    const InvioMail finta = [&](const IngressiInviaMail& mail) {
        const auto [esito, motivo] = esiti.value(mail.pLMailTo);
        RisultatiMail().pgMotivo = motivo;
        return esito;
    };
    EXPECT_EQ(invio.Genera(righe, richiestaModulo("0000", ""), finta), 3);
    ASSERT_FALSE(amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Moduli non inviati per posta: 3\n"
                                           "il server di posta non risponde\n"
                                           "il server di posta ha rifiutato un destinatario");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "INVIO MODULI");
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 1).value(2).toString(), "ERR");

    // Every mail sent: no box.
    for (auto& e : esiti)
        e = {InvioEseguito, QString()};
    const qsizetype scatole = amb.dialoghi.messaggi.size();
    EXPECT_EQ(invio.Genera(righe, richiestaModulo("0000", ""), finta), 3);
    EXPECT_EQ(amb.dialoghi.messaggi.size(), scatole);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 1).value(2).toString(), "SI");
}

} // namespace
} // namespace brelta::test
