/*
 * Tests the Startup window's menu against the form registry. Each Menu fixture gives a fresh
 * environment and database holding one 'GAF' programme. It clears the form registry on entry and
 * exit, and it can register a recording stub for every later form or insert competition 7 on days
 * counted from a base day. Tests insert the competition, then build Startup and call
 * CaricaGaraAttiva. They then read items by object name for enabling and visibility, or trigger
 * them and check the recorded openings, the Proc() and Ingressi() inputs, and the settings file.
 */
#include "shell/moduli/MenuPrincipale.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "support/DatabaseProva.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;

namespace {

// Gives the serial number of the base day moved by delta days. Day 0 is the day the tests treat as
// today: a competition from 0 to 0 is said to run today.
qint32 giorno(int delta) { return qint32(SerialeDaData(QDate(2026, 5, 10).addDays(delta))); }

// Every form of the later subsystems registered, each opening recorded.
const char* const kForme[] = {NomiForm::GtbSocieta, NomiForm::GtbSpecial,   NomiForm::GtbCateg,
                              NomiForm::BlocchiAtl, NomiForm::GtbGiudici,   NomiForm::GtbProgram,
                              NomiForm::ChkGara,    NomiForm::GtbGara,      NomiForm::AtletiGara,
                              NomiForm::Iscrizioni, NomiForm::AssGiudici,   NomiForm::RegistroGara,
                              NomiForm::PunteggiGara, NomiForm::PunteggiTeam, NomiForm::PwdPrint,
                              NomiForm::LanciaClassifica, NomiForm::ModulIscrExp, NomiForm::ModulIscrImp,
                              NomiForm::GesImEx,    NomiForm::frmPRT};

struct Menu {
    AmbienteProva amb;
    DatabaseProva db{amb};
    // Each entry is the form name followed by "flags" if both ranking-regeneration flags were
    // raised when the form opened, or by "-" otherwise.
    QStringList aperte;  // "form flags-raised"

    Menu()
    {
        // The registry is cleared so that forms registered by an earlier test do not enable items
        // here. The destructor clears it again.
        AzzeraRegistroForm();
        // ProLivSpeNumProve 1 makes the regional specialty item Mu_Classif5 visible.
        // RegionalSpecialtyFollowsTheProgramme sets it to 0 to hide the item.
        db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare, ProLivSpeNumProve) "
                  "VALUES ('GAF', 'Artistica', 3, 1)");
    }
    ~Menu() { AzzeraRegistroForm(); }

    void registraTutte()
    {
        // f points to a static string, so capturing the pointer by value keeps it valid for as
        // long as the registration lasts.
        for (const char* f : kForme)
            RegistraForm(f, [this, f](QWidget*) {
                const auto& c = Proc().ClassificheDaRigenerare;
                aperte << QStringLiteral("%1 %2").arg(f).arg(c[0] && c[1] ? "flags" : "-");
            });
        // Every ranking is reported as available, so the ranking items depend only on the
        // competition.
        RegistraClassificaDisponibile([](int) { return true; });
    }
    void gara(int d1, int d2)
    {
        // Code 7, with its start and end days bound as parameters. The Menu fixture inserts no
        // other competition.
        db.esegui("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasData1, BasData2) VALUES (7, 2026, 'GAF', ?, ?)",
                  {giorno(d1), giorno(d2)});
    }
};

QAction* voce(Startup& w, const char* nome) { return w.menu().azione(nome); }

// Availability is recomputed first, because registering a form after the window was built changes
// it. An item counts only if it is both enabled and visible.
bool disponibile(Startup& w, const char* nome)
{
    w.menu().AggiornaDisponibilita();
    return voce(w, nome)->isEnabled() && voce(w, nome)->isVisible();
}

// These preparation items become available once a competition is set, even before it starts.
const char* const kPreparativi[] = {"Mu_IscrModuli", "MU_ImpIscr", "MU_AtletiG", "Mu_IscrGest", "Mu_GrRegi"};

} // namespace

// With d1 = 999 no competition is inserted. "tomorrow" (days 1 to 2) is set but not yet running,
// and "running" (days 0 to 1) is both set and running. The work and ranking menus and the
// running-only items follow operativa, the preparation items follow impostata, and the last group
// is available in every case.
TEST(Menu, EnablingFollowsTheActiveCompetition)
{
    struct Caso {
        const char* nome;
        int d1, d2;  // no competition when d1 > 900
        bool impostata, operativa;
    };
    for (const Caso& c : {Caso{"none", 999, 0, false, false}, Caso{"tomorrow", 1, 2, true, false},
                          Caso{"running", 0, 1, true, true}}) {
        SCOPED_TRACE(c.nome);
        Menu m;
        m.registraTutte();
        if (c.d1 < 900)
            m.gara(c.d1, c.d2);
        Startup w;
        w.CaricaGaraAttiva();
        EXPECT_EQ(w.menu().menu("Mu_Work")->menuAction()->isEnabled(), c.operativa);
        EXPECT_EQ(w.menu().menu("Mu_Class")->menuAction()->isEnabled(), c.operativa);
        for (const char* v : kPreparativi)
            EXPECT_EQ(disponibile(w, v), c.impostata) << v;
        for (const char* v : {"Mu_GrCheck", "Mu_grGiudici", "Mu_GrPunti", "Mu_Classif0", "Mu_Classif4"})
            EXPECT_EQ(disponibile(w, v), c.operativa) << v;
        for (const char* v : {"Mu_GrNew", "Mu_ArcX0", "Mu_ArcX7", "Mu_UtyImEX1", "Mu_ParPrt", "Mu_end", "Mu_IP",
                              "Mu_UtyColor1", "Mu_UtySaveDB1", "Mu_newexe", "Mu_Hexe", "Mu_ParGen", "Mu_ParPwd",
                              "Mu_ParAppl", "Mu_Path", "Mu_marvo", "Mu_Storici"})
            EXPECT_TRUE(disponibile(w, v)) << v;
        // The regional specialty ranking follows the programme once a competition is set.
        EXPECT_TRUE(voce(w, "Mu_Classif5")->isVisible());
        // Mu_ArcX6 stays hidden in all three cases.
        EXPECT_FALSE(voce(w, "Mu_ArcX6")->isVisible());
    }
}

// No form is registered here, so every item that needs a form keeps its place in the menu but
// stays disabled.
TEST(Menu, ItemsOfFormsNotYetThereStayVisibleAndDisabled)
{
    Menu m;
    m.gara(0, 1);
    Startup w;
    w.CaricaGaraAttiva();
    for (const char* v : {"Mu_ArcX0", "Mu_GrNew", "Mu_IscrGest", "Mu_GrPunti", "Mu_Classif1", "Mu_UtyImEX0",
                          "Mu_ParPrt"}) {
        EXPECT_TRUE(voce(w, v)->isVisible()) << v;
        EXPECT_FALSE(disponibile(w, v)) << v;
    }
    // Registering a form enables its item.
    RegistraForm(NomiForm::GtbSocieta, [](QWidget*) {});
    EXPECT_TRUE(disponibile(w, "Mu_ArcX0"));
    // Triggered anyway, an item without its form does nothing.
    voce(w, "Mu_IscrGest")->trigger();
    EXPECT_TRUE(m.aperte.isEmpty());
}

TEST(Menu, HandlersRaiseFlagsAndSetInputsBeforeTheirForms)
{
    Menu m;
    m.registraTutte();
    m.gara(0, 1);
    Startup w;
    w.CaricaGaraAttiva();
    struct Caso {
        const char* voce;
        QString aperta;
    };
    const Caso casi[] = {
        {"Mu_IscrGest", "Iscrizioni flags"},  {"Mu_GrCheck", "Iscrizioni flags"},
        {"MU_ImpIscr", "ModulIscrImp flags"}, {"Mu_IscrModuli", "ModulIscrExp -"},
        {"MU_AtletiG", "AtletiGara -"},       {"Mu_GrRegi", "RegistroGara -"},
        {"Mu_grGiudici", "AssGiudici -"},     {"Mu_ArcX1", "GtbSpecial -"},
        {"Mu_ParPrt", "frmPRT -"},
    };
    for (const Caso& c : casi) {
        // The flags are reset before each trigger, so "flags" in the record means the handler
        // itself raised both flags before opening its form. Only the entry and import handlers do
        // this.
        Proc().ClassificheDaRigenerare = {false, false};
        m.aperte.clear();
        voce(w, c.voce)->trigger();
        EXPECT_EQ(m.aperte, QStringList{c.aperta}) << c.voce;
    }

    // The company field is preset so that the check can show the handler clears it before the
    // companies form opens.
    Ingressi().GtbSocieta.plSoce = "Ginnastica Roma";
    voce(w, "Mu_ArcX0")->trigger();
    EXPECT_EQ(Ingressi().GtbSocieta.plSoce, "");
    // Item 1 sets the direction to "E" and item 0 sets it to "I".
    voce(w, "Mu_UtyImEX1")->trigger();
    EXPECT_EQ(Ingressi().GesImEx.plExpImp, "E");
    voce(w, "Mu_UtyImEX0")->trigger();
    EXPECT_EQ(Ingressi().GesImEx.plExpImp, "I");

    // After the programmes editor the active programme is loaded again.
    m.db.esegui("UPDATE Programma SET ProNumGare = 9");
    voce(w, "Mu_ArcX7")->trigger();
    EXPECT_EQ(Proc().ParametriProgramma.ProNumGare, 9);
}

// The stub records the chosen specialty and category and whether both flags are up. The handler
// clears both choices and raises both flags, so the record reads "[|] 1", with true printed as 1.
TEST(Menu, ScoresOpenWithNoSelection)
{
    Menu m;
    m.registraTutte();
    m.gara(0, 1);
    QString selezione;
    RegistraForm(NomiForm::PunteggiGara, [&selezione](QWidget*) {
        selezione = QStringLiteral("[%1|%2] %3").arg(Proc().SpecialitaScelta, Proc().CategoriaScelta)
                        .arg(Proc().ClassificheDaRigenerare[0] && Proc().ClassificheDaRigenerare[1]);
    });
    Startup w;
    w.CaricaGaraAttiva();
    Proc().SpecialitaScelta = "Trave";
    Proc().CategoriaScelta = "Allieve";
    Proc().ClassificheDaRigenerare = {false, false};
    voce(w, "Mu_GrPunti")->trigger();
    EXPECT_EQ(selezione, "[|] 1");
}

// The database starts with no competition. The stub for the competitions editor inserts one
// running today, and after the item returns the header and menus are refreshed, the score table
// generator has run once and both flags are up.
TEST(Menu, CompetitionsEditorRedrawsTheHeader)
{
    Menu m;
    m.registraTutte();
    int generazioni = 0;
    RegistraGeneraTabPunteggi([&generazioni] { ++generazioni; });
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_EQ(w.findChild<QLabel*>("lbFisso")->text(), "NESSUNA GARA PROGRAMMATA");
    // The editor adds a competition running today.
    RegistraForm(NomiForm::GtbGara, [&m](QWidget*) { m.gara(0, 0); });
    Proc().ClassificheDaRigenerare = {false, false};
    voce(w, "Mu_GrNew")->trigger();
    EXPECT_EQ(w.findChild<QLabel*>("lbFisso")->text(), "GARA ATTIVA");
    EXPECT_TRUE(w.menu().menu("Mu_Work")->menuAction()->isEnabled());
    EXPECT_EQ(generazioni, 1);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
}

// With no print password the item opens the form recorded as "PwdPrint.LanciaClassifica", and with
// a password it opens PwdPrint. Either way, Esito becomes 1, plIndexCl becomes 4 from Mu_Classif4
// and the chosen specialty is cleared.
TEST(Menu, RankingRequestAsksThePrintPasswordOnlyWhenSet)
{
    for (const QString& password : {QString(), QStringLiteral("hash")}) {
        Menu m;
        m.registraTutte();
        m.gara(0, 1);
        Startup w;
        w.CaricaGaraAttiva();
        Proc().PasswordStampa = password;
        Proc().Esito = 0;
        Proc().SpecialitaScelta = "Trave";
        voce(w, "Mu_Classif4")->trigger();
        EXPECT_EQ(m.aperte, QStringList{password.isEmpty() ? "PwdPrint.LanciaClassifica -" : "PwdPrint -"});
        EXPECT_EQ(Proc().Esito, 1);
        EXPECT_EQ(Ingressi().PwdPrint.plIndexCl, 4);
        EXPECT_EQ(Proc().SpecialitaScelta, "");
    }
}

TEST(Menu, RegionalSpecialtyFollowsTheProgramme)
{
    Menu m;
    m.db.esegui("UPDATE Programma SET ProLivSpeNumProve = 0");
    m.gara(0, 1);
    Startup w;
    w.CaricaGaraAttiva();
    // The programme has ProLivSpeNumProve 0, so Mu_Classif5 is hidden.
    EXPECT_FALSE(voce(w, "Mu_Classif5")->isVisible());
    // With no competition the item keeps its state.
    Proc().GaraAttiva.BasCodice = 0;
    // With BasCodice 0 there is no competition, and the item must keep the hidden state it already
    // had.
    w.MostraGaraAttiva(true);
    EXPECT_FALSE(voce(w, "Mu_Classif5")->isVisible());
}

TEST(Menu, BackgroundColourIsStoredAndShownAtOnce)
{
    Menu m;
    std::optional<QColor> scelta;
    // The colour dialog is replaced by a function that returns scelta, where nullopt stands for a
    // cancelled dialog.
    impostaFinestraColori([&scelta](QWidget*, const QColor&, ColoriDialogo&) { return scelta; });
    Startup w;

    scelta = std::nullopt;  // cancelled
    voce(w, "Mu_UtyColor1")->trigger();
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup-Gara"), "");
    const qint32 prima = w.ColoreSfondo(1);

    scelta = QColor(0x12, 0x34, 0x56);
    voce(w, "Mu_UtyColor1")->trigger();
    // QColor(0x12, 0x34, 0x56) is stored with red in the low byte, as 0x563412, written in decimal
    // as 5649426. Item 1 writes the "Startup-Gara" key and repaints pctGara, and it leaves the
    // "Startup" key alone.
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup-Gara"), QString::number(0x563412));
    EXPECT_NE(w.ColoreSfondo(1), prima);
    EXPECT_EQ(w.findChild<QWidget*>("pctGara")->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup"), "");

    scelta = QColor(Qt::white);
    voce(w, "Mu_UtyColor0")->trigger();
    // White is 0xFFFFFF whichever way the bytes are ordered, so it is written as 16777215.
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup"), "16777215");
    EXPECT_EQ(w.ColoreSfondo(0), 0xFFFFFF);
    // The real dialog is put back so that later tests are not affected.
    impostaFinestraColori({});
}

TEST(Menu, UserProgramsAndLinks)
{
    // Installs itself as the program launcher for its lifetime and records each call instead of
    // starting anything.
    struct AvviatoreFinto : Avviatore {
        QStringList chiamate;
        AvviatoreFinto() { installaAvviatore(this); }
        ~AvviatoreFinto() override { installaAvviatore(nullptr); }
        qint64 avviaProgramma(const QString& p, const QStringList&, const QString&) override
        {
            chiamate << "avvia " + p;
            return 1;
        }
        bool apriConAssociato(const QString& f) override
        {
            chiamate << "apri " + f;
            return true;
        }
    } avvio;
    Menu m;
    ScriviIni(Proc().FileIni, "APPLICATIVI", "NomeVarie3", "Federazione");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie3", "hTtP://www.federginnastica.it");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "NomeVarie5", "Senza programma");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "NomeVarie6", "Calcolatrice");
    ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie6", "/bin/true");
    Startup w;
    // Only items with both a caption and a program are shown. Item 5 has a caption alone and item
    // 11 has nothing, so both stay hidden.
    w.ImpostaMenuVarie(LeggiParametri());
    EXPECT_TRUE(w.menu().menu("Mprg_base")->menuAction()->isVisible());
    EXPECT_EQ(voce(w, "Mprg_var3")->text(), "Federazione");
    EXPECT_TRUE(voce(w, "Mprg_var3")->isVisible());
    EXPECT_FALSE(voce(w, "Mprg_var5")->isVisible());
    EXPECT_FALSE(voce(w, "Mprg_var11")->isVisible());

    voce(w, "Mprg_var3")->trigger();
    voce(w, "Mprg_var6")->trigger();
    EXPECT_EQ(avvio.chiamate, QStringList({"apri hTtP://www.federginnastica.it", "avvia /bin/true"}));
}

TEST(Menu, UserProgramsDialogRebuildsTheVarieMenuOnReturn)
{
    Menu m;
    Startup w;
    w.ImpostaMenuVarie(LeggiParametri());
    ASSERT_FALSE(voce(w, "Mprg_var4")->isVisible());
    // While the dialog is open another item gets its caption and program; then it closes.
    QTimer::singleShot(0, [] {
        ScriviIni(Proc().FileIni, "APPLICATIVI", "NomeVarie4", "Foglio");
        ScriviIni(Proc().FileIni, "APPLICATIVI", "Varie4", "/bin/true");
        if (QWidget* d = QApplication::activeModalWidget())
            d->close();
    });
    voce(w, "Mu_ParAppl")->trigger();
    // After the dialog returns, the handler has rebuilt the Varie menu from the settings file.
    EXPECT_TRUE(voce(w, "Mprg_var4")->isVisible());
    EXPECT_EQ(voce(w, "Mprg_var4")->text(), "Foglio");
}
