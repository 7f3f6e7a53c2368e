// The launcher and the print password on screen: each kind opens its viewer (stub openers),
// building only while its flag is raised; the menu items come alive with their viewers; the
// password dialog typed from the keyboard: attempts and their labels, blanks around the
// password, letter case, the silent close at the third wrong entry, "&USCITA" for free.
#include "GaraClassifiche.h"
#include "foundations/Globali.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/Registrazione.h"
#include "rankings/moduli/PwdPrint.h"
#include "shell/moduli/MenuPrincipale.h"
#include "shell/Password.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "support/Fotografia.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

const QList<VisoreClassifica> kVisori = {VisoreClassifica::Risultati,         VisoreClassifica::Generale,
                                         VisoreClassifica::Specialita,        VisoreClassifica::SpecialitaSquadre,
                                         VisoreClassifica::RegionaleGenerale, VisoreClassifica::RegionaleSpecialita};

// Every viewer a stub that records which one opened and how many general rows it found.
struct Visori {
    QStringList aperti;
    explicit Visori(const GaraClassifiche& g, const QList<VisoreClassifica>& quali = kVisori)
    {
        for (VisoreClassifica v : quali)
            RegistraVisoreClassifica(v, [this, v, &g](QWidget*) {
                aperti << QStringLiteral("%1:%2").arg(int(v)).arg(g.db->valore("SELECT count(*) FROM ClassificaGen").toInt());
            });
    }
};

void lancia(int tipo)
{
    Ingressi().PwdPrint.plIndexCl = qint16(tipo);
    MostraForm(NomiForm::LanciaClassifica, nullptr);
}

void punteggi(const GaraClassifiche& g)
{
    for (const char* s : {"COR", "PAR", "TRA"})
        g.punteggio(1, "T1", s, 9);
}

// Types a password into the box from the keyboard, then Enter.
void digitaEInvio(QDialog* d, const QString& testo)
{
    auto* casella = pilota::figlio<QLineEdit>(*d, "TxtPwd");
    casella->setFocus(Qt::OtherFocusReason);
    casella->selectAll();
    digita(d, testo);
    invio(d);
}

} // namespace

TEST(Lancio, EachKindOpensItsViewerBuildingOnlyWithItsFlagRaised)
{
    GaraClassifiche g;
    punteggi(g);
    RegistraClassifiche();
    Visori v(g);

    // Results: never a build, even with both flags raised.
    lancia(0);
    EXPECT_EQ(v.aperti, QStringList{"0:0"});
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    // General: built, its flag lowered; the score table and kind are kept for the correction.
    lancia(1);
    EXPECT_EQ(v.aperti.last(), "1:1");
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(ContestoLancio().suffisso, "GAF_26");
    EXPECT_EQ(ContestoLancio().tipo, 1);
    // With the flag lowered the table is shown as it is.
    g.punteggio(1, "T2", "COR", 9);
    lancia(2);
    EXPECT_EQ(v.aperti.last(), "2:1");
    // The correction's rebuild goes through the registered entry point with the last launch.
    GeneraTabClassifica();
    EXPECT_EQ(g.db->valore("SELECT count(*) FROM ClassificaGen").toInt(), 2);
    // Regional: the season flag.
    lancia(4);
    EXPECT_EQ(v.aperti.last(), "4:2");
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(g.db->valore("SELECT count(*) FROM ClassificaReg").toInt(), 2);
    lancia(5);
    EXPECT_EQ(v.aperti.last(), "5:2");
    // Kind 3 is the menu's separator: nothing.
    lancia(3);
    EXPECT_EQ(v.aperti.size(), 5);

    // A refused build opens the viewer all the same, flag raised.
    g.db->esegui("UPDATE Programma SET ProGenNumProve = 9");
    CaricaParametriProgramma("GAF");
    Proc().ClassificheDaRigenerare = {true, true};
    lancia(1);
    EXPECT_EQ(v.aperti.last(), "1:2");
    EXPECT_TRUE(Proc().ClassificheDaRigenerare[0]);
}

TEST(Lancio, SpecialtyKindFollowsTheTeamFlag)
{
    GaraClassifiche g(true);
    RegistraClassifiche();
    RegistraVisoreClassifica(VisoreClassifica::SpecialitaSquadre, {});
    Visori v(g, {VisoreClassifica::Specialita});
    EXPECT_FALSE(ClassificaDisponibile(2));
    lancia(2);
    EXPECT_TRUE(v.aperti.isEmpty());
    RegistraVisoreClassifica(VisoreClassifica::SpecialitaSquadre, [&](QWidget*) { v.aperti << "squadre"; });
    EXPECT_TRUE(ClassificaDisponibile(2));
    lancia(2);
    EXPECT_EQ(v.aperti, QStringList{"squadre"});
}

TEST(Lancio, MenuItemsComeAliveWithTheirViewers)
{
    GaraClassifiche g;
    RegistraClassifiche();
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_TRUE(w.GaraOperativa());
    const auto abilitate = [&] {
        w.menu().AggiornaDisponibilita();
        QList<int> l;
        for (int k : {0, 1, 2, 4, 5})
            if (w.menu().azione(QStringLiteral("Mu_Classif%1").arg(k))->isEnabled())
                l << k;
        return l;
    };
    // The viewers registered with the subsystem come alive; without openers no item does.
    EXPECT_EQ(abilitate(), (QList<int>{0, 1, 2, 4, 5}));
    AzzeraVisoriClassifica();
    EXPECT_TRUE(abilitate().isEmpty());
    for (const auto& [visore, tipo] : {std::pair{VisoreClassifica::Risultati, 0}, {VisoreClassifica::Generale, 1},
                                       {VisoreClassifica::Specialita, 2}, {VisoreClassifica::RegionaleGenerale, 4},
                                       {VisoreClassifica::RegionaleSpecialita, 5}}) {
        AzzeraVisoriClassifica();
        RegistraVisoreClassifica(visore, [](QWidget*) {});
        EXPECT_EQ(abilitate(), QList<int>{tipo});
    }
    // The team specialty viewer serves kind 2 only in team programmes.
    AzzeraVisoriClassifica();
    RegistraVisoreClassifica(VisoreClassifica::SpecialitaSquadre, [](QWidget*) {});
    EXPECT_TRUE(abilitate().isEmpty());
}

TEST(Lancio, PrintPasswordFromTheKeyboard)
{
    GaraClassifiche g;
    punteggi(g);
    RegistraClassifiche();
    Visori v(g);
    impostaIterazioniPassword(1000);
    Proc().PasswordStampa = HashPassword("Segreta");

    struct Caso {
        const char* nome;
        QStringList digitate;
        bool aperta;          // the ranking opened
        QStringList etichette; // lbTent after each wrong entry that leaves the dialog open
    };
    const QList<Caso> casi = {
        {"right at once, blanks around", {"  Segreta "}, true, {}},
        {"case counts; right at the third", {"segreta", "SEGRETA", "Segreta"}, true,
         {"Password errata  Tentativi: 2/3", "Password errata  Tentativi: 3/3"}},
        {"third wrong closes silently", {"a", "b", "c"}, false,
         {"Password errata  Tentativi: 2/3", "Password errata  Tentativi: 3/3"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        v.aperti.clear();
        Proc().Esito = 1;
        Ingressi().PwdPrint.plIndexCl = 1;
        QStringList etichette;
        QString iniziale;
        QString intestazione;
        pilota::Passi passi;
        for (int i = 0; i < c.digitate.size(); ++i)
            passi.poi([&, i](QDialog* d) {
                if (i == 0) {
                    iniziale = pilota::figlio<QLabel>(*d, "lbTent")->text();
                    intestazione = pilota::figlio<QLabel>(*d, "lbProgr")->text() + " "
                                   + pilota::figlio<QLabel>(*d, "Label2")->text();
                } else {
                    etichette << pilota::figlio<QLabel>(*d, "lbTent")->text();
                }
                digitaEInvio(d, c.digitate[i]);
            });
        passi.avvia();
        MostraForm(NomiForm::PwdPrint, nullptr);
        EXPECT_TRUE(passi.finiti());
        EXPECT_EQ(iniziale, "Tentativi: 1/3");
        EXPECT_EQ(intestazione, "1.2 STAMPA CLASSIFICHE");
        EXPECT_EQ(etichette, c.etichette);
        EXPECT_EQ(v.aperti.isEmpty(), !c.aperta);
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
    }
}

TEST(Lancio, LeavingThePasswordCostsNoAttempt)
{
    GaraClassifiche g;
    RegistraClassifiche();
    Visori v(g);
    Proc().PasswordStampa = HashPassword("Segreta");
    for (const bool tastiera : {false, true}) {
        SCOPED_TRACE(tastiera ? "Alt+U" : "mouse");
        Proc().Esito = 1;
        Ingressi().PwdPrint.plIndexCl = 0;
        QString titolo;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
            titolo = pilota::figlio<QLabel>(*d, "Label2")->text();
            auto* casella = pilota::figlio<QLineEdit>(*d, "TxtPwd");
            casella->setFocus(Qt::OtherFocusReason);
            casella->setText("sbagliata");
            if (tastiera)
                alt(d, 'U');
            else
                pilota::clic(pilota::figlio<QPushButton>(*d, "cmPrint"));
        });
        passi.avvia();
        MostraForm(NomiForm::PwdPrint, nullptr);
        EXPECT_TRUE(passi.finiti());
        EXPECT_EQ(titolo, "RISULTATI GARA");
        EXPECT_EQ(Proc().Esito, 1);
        EXPECT_TRUE(v.aperti.isEmpty());
    }
}

// A picture of the print-password dialog after a wrong entry, for the record:
//   BRELTA_FOTO=/tmp build/tests/test_rankings --gtest_filter=Lancio.Fotografia
// gives /tmp/PwdPrint.png (the folder, as for the other pictures).
TEST(Lancio, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GaraClassifiche g;
    RegistraClassifiche();
    Proc().PasswordStampa = HashPassword("Segreta");
    Proc().Esito = 1;
    Ingressi().PwdPrint.plIndexCl = 1;
    pilota::Passi passi;
    passi.poi([](QDialog* d) { digitaEInvio(d, "sbagliata"); }).poi([&](QDialog* d) {
        EXPECT_TRUE(fotografa(*d, "PwdPrint"));
        d->reject();
    });
    passi.avvia();
    MostraForm(NomiForm::PwdPrint, nullptr);
    EXPECT_TRUE(passi.finiti());
}
