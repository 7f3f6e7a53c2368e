/*
 * Tests for environment management: the access code prompt, the list of environments read from the
 * PATH sections of the settings file, adding a new environment, and the InfoPath dialog that shows
 * the folders, the environment list and its buttons. Each test writes the settings through the
 * helpers, optionally loads the configuration, then opens the dialog and reads its widgets by
 * object name. InfoPath keeps static properties, set through plModAmbiente, so the fixture clears
 * them around every test. Dialog answers are scripted in advance through amb.dialoghi and consumed
 * in order.
 */
#include "shell/Ambienti.h"
#include "shell/moduli/GestINI.h"
#include "shell/moduli/InfoPath.h"
#include "foundations/Configurazione.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;

namespace {

struct Ambienti : ::testing::Test {
    AmbienteProva amb{false};

    // InfoPath's properties are static, so a value set by plModAmbiente in one test would leak
    // into the next; they are cleared both before and after.
    void SetUp() override { InfoPath::azzeraProprieta(); }
    void TearDown() override { InfoPath::azzeraProprieta(); }

    // A base folder under the test's own, with or without its "Dati".
    QString base(const QString& nome, bool conDati = true)
    {
        const QString p = amb.percorso(nome);
        // mkpath creates the base folder and, when conDati holds, its "Dati" subfolder, which
        // AggiungiAmbiente requires.
        QDir().mkpath(conDati ? p + "/Dati" : p);
        return p;
    }
    void scrivi(const QString& sezione, const QString& chiave, const QString& valore)
    {
        // ASSERT_TRUE in a void helper returns only from this helper, so a failed write is
        // reported while the test itself goes on.
        ASSERT_TRUE(ScriviIni(Proc().FileIni, sezione, chiave, valore));
    }
    QString leggi(const QString& sezione, const QString& chiave) { return LeggiIni(Proc().FileIni, sezione, chiave); }

    static QStringList voci(InfoPath& f)
    {
        // Assumes the dialog has a child named "Combo1"; if it is missing, the null pointer is
        // dereferenced.
        auto* c = f.findChild<QComboBox*>("Combo1");
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    }
    // The seven folder labels are named "Path10" to "Path16", so index i picks "Path1" followed by
    // i.
    static QString cartella(InfoPath& f, int i) { return f.findChild<QLabel*>(QStringLiteral("Path1%1").arg(i))->text(); }
    static QPushButton& pulsante(InfoPath& f, const char* nome) { return *f.findChild<QPushButton*>(nome); }
};

} // namespace

// Each case gets its own AmbienteProva, so the CODICEAMBIENTI setting and the scripted answers
// never carry over; a nullopt answer stands for a cancelled prompt.
TEST_F(Ambienti, AccessCode)
{
    using E = EsitoCodiceAccesso;
    struct Caso {
        QString impostazione;
        std::vector<std::optional<QString>> risposte;
        E esito;
        int domande;
        bool errata;
    };
    const Caso casi[] = {
        {"", {"quilz"}, E::Valido, 1, false},                       // upper-cased before the compare
        {"", {"x", "y", "QUILZ"}, E::Valido, 3, false},
        {"", {"x", " QUILZ", "QUILZ "}, E::Errato, 3, true},        // blanks around count
        {"", {"x", "   "}, E::Abbandonato, 2, false},               // blank: no try counted, no message
        {"", {std::nullopt}, E::Abbandonato, 1, false},             // cancelled
        {"Segreto | scelto dal gestore", {"QUILZ", "segreto"}, E::Valido, 2, false},
        {"Segreto", {"QUILZ", "QUILZ", "QUILZ"}, E::Errato, 3, true},
    };
    // With a code set, "QUILZ" no longer opens; the case expects only the text before " | " to
    // count, matched after upper-casing ("segreto" is accepted).
    for (const Caso& c : casi) {
        AmbienteProva a(false);
        if (!c.impostazione.isEmpty())
            ScriviIni(Proc().FileIni, "VARI", "CODICEAMBIENTI", c.impostazione);
        a.dialoghi.testi.assign(c.risposte.begin(), c.risposte.end());
        // Labels failure output with the first answer, or "(annulla)" for a cancelled prompt.
        const QString nome = c.risposte.front().value_or("(annulla)");
        EXPECT_EQ(ChiediCodiceAccessoAmbienti(), c.esito) << nome.toStdString();
        EXPECT_EQ(a.dialoghi.domande.size(), c.domande) << nome.toStdString();
        EXPECT_EQ(a.dialoghi.domande.value(0), "DIGITARE LA PASSWORD");
        EXPECT_EQ(a.dialoghi.testiMostrati(), c.errata ? QStringList{"PASSWORD ERRATA"} : QStringList{})
            << nome.toStdString();
    }
}

TEST_F(Ambienti, ListMarksMissingFoldersAndNewOneTakesTheFirstFreeNumber)
{
    // The displayed number is the section number plus one, with bare "PATH" as section 0: PATH
    // shows as 1, PATH2 as 3, PATH3 as 4. A folder that does not exist gets " * " in place of the
    // four spaces, and a blank FILE (PATH4) is left out of the list.
    const QString b0 = base("uno"), b2 = base("tre"), nuova = base("nuova");
    scrivi("PATH", "FILE", b0);
    scrivi("PATH2", "FILE", b2);
    scrivi("PATH3", "FILE", amb.percorso("sparita"));
    scrivi("PATH4", "FILE", "   ");
    const QList<VoceAmbiente> elenco = ElencoAmbienti();
    QStringList testi;
    for (const VoceAmbiente& v : elenco)
        testi << TestoVoceAmbiente(v);
    EXPECT_EQ(testi, (QStringList{"1    " + b0, "3    " + b2, "4 * " + amb.percorso("sparita")}));
    // PATH1 is unused, so it is the first free number even though PATH2 and PATH3 exist.
    EXPECT_EQ(PrimoAmbienteLibero(elenco), 1);

    // A folder without "Dati": a message and nothing written.
    const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
    EXPECT_EQ(AggiungiAmbiente(base("vuota", false), elenco), EsitoNuovoAmbiente::SenzaDati);
    EXPECT_EQ(amb.dialoghi.testiMostrati(), QStringList{"Cartella senza DATI"});
    EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);

    int numero = -1;
    // The trailing slash is given on purpose: every stored path below is built from the folder
    // without it.
    ASSERT_EQ(AggiungiAmbiente(nuova + "/", elenco, &numero), EsitoNuovoAmbiente::Aggiunto);
    EXPECT_EQ(numero, 1);
    const std::pair<const char*, QString> chiavi[] = {
        {"FILE", nuova},          {"SAVE", nuova + "/Save"}, {"ISCRIZIONI", nuova + "/Iscrizioni"},
        {"MODULI", nuova + "/Moduli"}, {"TEMP", nuova + "/Temp"}, {"FOGLI", nuova + "/Skede"},
        {"IMPEXP", nuova + "/ImpExp"},
    };
    for (const auto& [chiave, valore] : chiavi)
        EXPECT_EQ(leggi("PATH1", chiave), valore) << chiave;
    // IMMAGINI gets no derived value, and adding an environment does not make it the one named in
    // [BASE] POSIZ.
    EXPECT_EQ(leggi("PATH1", "IMMAGINI"), "");
    EXPECT_EQ(leggi("BASE", "POSIZ"), "");
    // Adding still switches the process state to the new environment: its number, its section name
    // and its Dati folder.
    EXPECT_EQ(Proc().NumeroAmbiente, "1");
    EXPECT_EQ(Proc().SezionePercorsi, "PATH1");
    EXPECT_EQ(Proc().CartellaDati, nuova + "/Dati");
}

TEST_F(Ambienti, DialogShowsTheFoldersAndTheActiveEntry)
{
    scrivi("PATH1", "FILE", base("uno"));
    scrivi("PATH2", "FILE", amb.base());
    // POSIZ 2 makes PATH2, whose folder is amb.base(), the active one; its seven subfolders fill
    // the labels.
    scrivi("BASE", "POSIZ", "2");
    CaricaConfigurazione();

    InfoPath::plModAmbiente(true);
    InfoPath f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "POSIZIONE DEI FILES - " + Proc().FileIni);
    const QString attese[7] = {"Dati", "Save", "Iscrizioni", "Moduli", "Temp", "Skede", "ImpExp"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cartella(f, i), amb.base() + "/" + attese[i]) << i;
    // PATH1 is listed as "2" and PATH2 as "3", following the plus-one numbering.
    EXPECT_EQ(voci(f), (QStringList{"2    " + amb.percorso("uno"), "3    " + amb.base()}));
    // The entry of environment 2, though it stands second in the list.
    EXPECT_EQ(f.findChild<QComboBox*>("Combo1")->currentIndex(), 1);
    EXPECT_TRUE(pulsante(f, "cmdAmbiente").isVisible());

    // Without environment management the list and its button are hidden.
    InfoPath::plModAmbiente(false);
    InfoPath g;
    g.show();
    EXPECT_FALSE(g.findChild<QComboBox*>("Combo1")->isVisible());
    EXPECT_FALSE(pulsante(g, "cmdAmbiente").isVisible());
    // Without environment management, label 0 still shows the process's data folder.
    EXPECT_EQ(cartella(g, 0), amb.dati());
}

TEST_F(Ambienti, AddButtonHiddenFromNineEntries)
{
    CaricaConfigurazione();
    InfoPath::plModAmbiente(true);
    // Each round adds one section and opens a new dialog: after n rounds there are n+1 entries,
    // and the add button stays visible only while there are 8 or fewer. Folders that do not exist
    // are still listed.
    for (int n = 0; n < 9; ++n) {
        scrivi("PATH" + TestoAmbiente(n), "FILE", amb.percorso(QStringLiteral("b%1").arg(n)));
        InfoPath f;
        f.show();
        EXPECT_EQ(voci(f).size(), n + 1);
        EXPECT_EQ(pulsante(f, "cmdAmbiente").isVisible(), n + 1 <= 8) << n;
    }
}

TEST_F(Ambienti, ListIsSortedByItsText)
{
    CaricaConfigurazione();
    InfoPath::plModAmbiente(true);
    // Written from 9 down to 0, so the order seen proves a sort rather than file order; as text,
    // "10" sorts between "1" and "2".
    for (int n = 9; n >= 0; --n)
        scrivi("PATH" + TestoAmbiente(n), "FILE", amb.percorso(QStringLiteral("b%1").arg(n)));
    InfoPath f;
    f.show();
    QStringList numeri;
    for (const QString& v : voci(f))
        numeri << v.section(' ', 0, 0);
    EXPECT_EQ(numeri, (QStringList{"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The active environment's own entry stays chosen.
    auto* c = f.findChild<QComboBox*>("Combo1");
    // The combo's item data holds the environment number, while the text starts with that number
    // plus one.
    EXPECT_EQ(c->currentData().toInt(), Proc().NumeroAmbiente.toInt());
    EXPECT_TRUE(c->currentText().startsWith(QString::number(Proc().NumeroAmbiente.toInt() + 1) + " "));
}

TEST_F(Ambienti, NewEnvironmentIsStoredAndTheReloadFollowsTheActiveOne)
{
    // PATH (shown as 1) and PATH2 (shown as 3) are taken, so the new folder goes into PATH1, shown
    // as 2.
    scrivi("PATH", "FILE", amb.base());
    scrivi("PATH2", "FILE", base("due"));
    CaricaConfigurazione();
    const QString nuova = base("nuova");

    InfoPath::plModAmbiente(true);
    InfoPath f;
    f.show();
    // Scripted answers: the access code, then the folder picked in the file dialog.
    amb.dialoghi.testi = {QString("Quilz")};
    amb.dialoghi.file = {nuova};
    pulsante(f, "cmdAmbiente").click();
    // No message was shown, so the code was accepted and the folder had its "Dati".
    EXPECT_TRUE(amb.dialoghi.testiMostrati().isEmpty());
    EXPECT_EQ(leggi("PATH1", "FILE"), nuova);
    EXPECT_EQ(leggi("PATH1", "TEMP"), nuova + "/Temp");
    EXPECT_EQ(voci(f), (QStringList{"1    " + amb.base(), "2    " + nuova, "3    " + amb.percorso("due")}));
    // Stored and listed, not active: the reload went back to the environment in [BASE] POSIZ.
    EXPECT_EQ(cartella(f, 0), amb.dati());
    EXPECT_EQ(Proc().NumeroAmbiente, "");

    // Once the settings name it, "&RIPRISTINA" loads its layout.
    scrivi("BASE", "POSIZ", "1");
    // After POSIZ names environment 1, "&RIPRISTINA" reloads its layout, and the reload also
    // creates its missing Save folder.
    pulsante(f, "Command12").click();
    EXPECT_EQ(cartella(f, 0), nuova + "/Dati");
    EXPECT_EQ(cartella(f, 4), nuova + "/Temp");
    EXPECT_EQ(Proc().SezionePercorsi, "PATH1");
    EXPECT_TRUE(QDir(nuova + "/Save").exists());

    // A wrong code three times adds nothing.
    const QByteArray prima = amb.leggiFile("bin/Paltor.ini");
    // Three wrong codes in a row end the prompt as Errato; the folder dialog's answer is left
    // unused and the file is unchanged byte for byte.
    amb.dialoghi.testi = {QString("a"), QString("b"), QString("c")};
    amb.dialoghi.file = {base("altra")};
    pulsante(f, "cmdAmbiente").click();
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "PASSWORD ERRATA");
    EXPECT_EQ(amb.leggiFile("bin/Paltor.ini"), prima);

    // "&USCITA" gives back the environment number found at load and saves the placement.
    EXPECT_EQ(Proc().NumeroAmbiente, "1");
    // "&USCITA" restores the number found when the dialog loaded ("" here) and stores the window
    // state under [InfoPath].
    pulsante(f, "Command11").click();
    EXPECT_EQ(Proc().NumeroAmbiente, "");
    EXPECT_EQ(leggi("InfoPath", "WSTATE"), "0");
}

TEST_F(Ambienti, SettingsFileButtonOpensTheEditorOnIt)
{
    CaricaConfigurazione();
    InfoPath f;
    f.show();
    QString titolo;
    // The single-shot runs inside the editor's modal event loop once the click opens it. It reads
    // the title and rejects the editor so that click() returns; the ASSERT_NE inside it returns
    // only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<GestINI*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        titolo = editor->windowTitle();
        editor->reject();
    });
    pulsante(f, "cmdFileINI").click();
    EXPECT_EQ(titolo, "GESTIONE FILE:  '" + Proc().FileIni.toUpper() + "'");
}
