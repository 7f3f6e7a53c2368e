/*
 * Tests the update check from page parsing to the window and the network layer.
 * AnalizzaPaginaVersioni and DataVersioneInstallata are tested with literal text and dated files.
 * The Aggiorna window is then run against ServerHttpProva serving fixture pages, and its outcome,
 * caption, panels, labels and height are checked. Settings go into section [AGGIORNA] through
 * Imposta before each window is built and loaded with carica(). AvviatoreFinto records browser
 * openings and process starts, and the program ending shows up as a ProcessoTerminato exception.
 * Aggiorna::setAgInforma is process-wide, so each test sets it before building a window.
 */
#include "shell/moduli/Aggiorna.h"
#include "shell/moduli/CheckIP.h"
#include "foundations/Globali.h"
#include "foundations/ModuliDifferiti.h"
#include "rete/InterfacciaRete.h"
#include "foundations/Ini.h"
#include "foundations/Processi.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"
#include "foundations/Valori.h"
#include "shell/ServerHttpProva.h"
#include "foundations/GrigliaUnita.h"
#include "support/Ambiente.h"
#include "support/AvviatoreFinto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::AvviatoreFinto;
using brelta::test::ProcessoTerminato;
using brelta::test::ServerHttpProva;

namespace {

// Fixture folder served over HTTP; each subfolder used below, such as aggiornato/, nuova/ or
// malformata/, gives the check one kind of page.
const QString kPagine = QStringLiteral(BRELTA_FIXTURES "/aggiornamenti");


// As with any gtest ASSERT in a void helper, a failed write returns from this helper only, and the
// calling test goes on.
void Imposta(const QString& chiave, const QString& valore)
{
    ASSERT_TRUE(ScriviIni(Proc().FileIni, QStringLiteral("AGGIORNA"), chiave, valore));
}

// A file of the program folder last changed on the given day.
void FileDatato(const AmbienteProva& amb, const QString& relativo, QDate giorno)
{
    // The bin/ prefix is the environment's programma() folder, where the next line opens the same
    // file.
    amb.scriviFile(QStringLiteral("bin/") + relativo, "x");
    QFile f(amb.programma() + QLatin1Char('/') + relativo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(giorno, QTime(9, 0)), QFileDevice::FileModificationTime));
}

// The day serial as an int, the form DataVersioneInstallata returns and the reminder stores in the
// settings.
int Giorno(QDate d) { return int(SerialeDaData(d)); }

template <typename T>
T* Figlio(const QWidget& w, const QString& nome)
{
    return w.findChild<T*>(nome);
}

bool Visibile(const QWidget& finestra, const QString& nome)
{
    const QWidget* w = finestra.findChild<QWidget*>(nome);
    // Checked relative to the window, so it works before the window is shown; a missing child
    // counts as not visible.
    return w && w->isVisibleTo(&finestra);
}

QString TestoDi(const QWidget& finestra, const QString& nome)
{
    const QLabel* l = finestra.findChild<QLabel*>(nome);
    // A missing label yields a placeholder naming it, so a failed comparison shows which label was
    // absent.
    return l ? l->text() : QStringLiteral("<missing %1>").arg(nome);
}

} // namespace

TEST(ControlloAggiornamenti, VersionsPageIsReadAsItsFormatSays)
{
    struct Caso {
        const char* nome;
        const char* testo;
        bool marcatore;
        bool riga;
        int numero;
        const char* pagina;
    };
    // The marker ">MARVO<" is matched case-sensitively, yet the version line is read whether or
    // not it is found. The name must match exactly, never as the tail of XPALTOR or MY_PALTOR. A
    // version line needs exactly three numbers, a '#' page and a closing </P>. The numbers are
    // packed two digits each, so 17.4.3 gives 170403.
    const Caso casi[] = {
        {"version line", ">MARVO< <P>PALTOR=17.04.03#Paltor/novita.htm#altro</P>", true, true, 170403, "Paltor/novita.htm"},
        {"numbers, not texts", ">MARVO<PALTOR=17.4.3#p.htm</P>", true, true, 170403, "p.htm"},
        {"no version line", ">MARVO<<P>ALTRO=17.04.03#p.htm</P>", true, false, 0, ""},
        {"no closing tag", ">MARVO<PALTOR=17.04.03#p.htm", true, false, 0, ""},
        {"no site page", ">MARVO<PALTOR=17.04.03</P>", true, false, 0, ""},
        {"two numbers", ">MARVO<PALTOR=17.04#p.htm</P>", true, false, 0, ""},
        {"not a number", ">MARVO<PALTOR=17.a.03#p.htm</P>", true, false, 0, ""},
        {"four numbers", ">MARVO<PALTOR=17.4.0.3#p.htm</P>", true, false, 0, ""},
        {"longer name first", ">MARVO<XPALTOR=99.0.0#x.htm</P><P>PALTOR=17.0.1#y.htm</P>", true, true, 170001, "y.htm"},
        {"only a longer name", ">MARVO<MY_PALTOR=99.0.0#x.htm</P>", true, false, 0, ""},
        {"name case", ">MARVO<paltor=17.0.1#y.htm</P>", true, false, 0, ""},
        {"marker case", ">marvo<PALTOR=17.0.1#y.htm</P>", false, true, 170001, "y.htm"},
    };
    for (const Caso& c : casi) {
        const PaginaVersioni p = AnalizzaPaginaVersioni(QString::fromUtf8(c.testo), QStringLiteral("PALTOR"));
        EXPECT_EQ(p.marcatore, c.marcatore) << c.nome;
        EXPECT_EQ(p.rigaVersione, c.riga) << c.nome;
        EXPECT_EQ(p.numeroVersione, c.numero) << c.nome;
        EXPECT_EQ(p.paginaSito, QString::fromUtf8(c.pagina)) << c.nome;
    }
    // The updater's version is taken from "MARVOSWAGG=" anywhere in the text, here "150122".
    EXPECT_EQ(AnalizzaPaginaVersioni(QStringLiteral("x MARVOSWAGG=150122 y"), QStringLiteral("PALTOR")).versioneAggiornatore,
              "150122");
    EXPECT_EQ(VersioneInUso(QStringLiteral("26.12.0.14")), "26.12.14");
    EXPECT_EQ(VersioneInUso(QStringLiteral("7.4.0.3")), "07.04.03");
}

TEST(ControlloAggiornamenti, UpdateEntriesNeedSixFieldsAndTheirOwnClosingTag)
{
    struct Caso {
        const char* nome;
        const char* testo;
        QStringList nomi;  // field 3 of the entries read
    };
    // An entry needs six '#'-separated fields after "PALTOR:" and its own </P> before the next
    // entry starts; extra fields are ignored, and an entry with five fields or without its own tag
    // is dropped.
    const Caso casi[] = {
        {"six fields", "PALTOR:1/2/2026#a.rep#A#.rep#d#$X\\</P>", {"A"}},
        {"extra fields ignored", "PALTOR:1/2/2026#a.rep#A#.rep#d#$X\\#in piu</P>", {"A"}},
        {"five fields", "PALTOR:1/2/2026#a.rep#A#.rep#d</P><P>PALTOR:1/2/2026#b.rep#B#.rep#d#f</P>", {"B"}},
        {"no closing tag of its own",
         "PALTOR:1/2/2026#a.rep#A#.rep#d#f <P>PALTOR:1/2/2026#b.rep#B#.rep#d#f</P>", {"B"}},
        {"no closing tag at all", "PALTOR:1/2/2026#a.rep#A#.rep#d#f", {}},
        {"another program", "XPALTOR:1/2/2026#a.rep#A#.rep#d#f</P>", {}},
        {"several", "PALTOR:d#a#A#s#d#f</P>\n<P>PALTOR:d#b#B#s#d#f</P>", {"A", "B"}},
    };
    for (const Caso& c : casi) {
        QStringList nomi;
        for (const VoceAggiornamento& v : AnalizzaPaginaVersioni(QString::fromUtf8(c.testo), QStringLiteral("PALTOR")).voci)
            nomi << v.nome;
        EXPECT_EQ(nomi, c.nomi) << c.nome;
    }
    // The leading and trailing blanks around the folder field don't reach the result below.
    const VoceAggiornamento v =
        AnalizzaPaginaVersioni(QStringLiteral("PALTOR:1/2/2026#Moduli/a.rep#A#.rep#Desc# $X\\Moduli\\ </P>"), "PALTOR").voci.at(0);
    EXPECT_EQ(v.data, "1/2/2026");
    EXPECT_EQ(v.link, "Moduli/a.rep");
    EXPECT_EQ(v.suffisso, ".rep");
    EXPECT_EQ(v.descrizione, "Desc");
    EXPECT_EQ(CartellaPredefinita(v.cartella, QStringLiteral("/opt/gare/bin")), "/opt/gare/bin/Moduli/");
}

TEST(ControlloAggiornamenti, InstalledDayComesFromTheRunRecordOrTheFileDate)
{
    AmbienteProva amb;
    const QString bin = amb.programma();
    FileDatato(amb, QStringLiteral("Moduli/Classifica.rep"), QDate(2026, 5, 9));
    FileDatato(amb, QStringLiteral("Gestore/GESTORE"), QDate(2025, 1, 20));
    ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, QStringLiteral("CONVERSIONE\\Setting"),
                   QStringLiteral("ExeVersion"), QStringLiteral("17.4.3"));
    ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, QStringLiteral("CONVERSIONE\\Setting"), QStringLiteral("ExePath"),
                   bin);
    ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, QStringLiteral("GESTORE\\Setting"), QStringLiteral("ExePath"),
                   bin + QStringLiteral("/Gestore/"));
    // A program without a version in its run record: the version of the program itself.
    FileDatato(amb, QStringLiteral("Gestore/STAMPE"), QDate(2025, 1, 20));
    amb.scriviFile(QStringLiteral("bin/Gestore/STAMPE.version"), "25.3.0.7\n");

    struct Caso {
        const char* nome;
        VoceAggiornamento voce;
        QString cartella;
        int giorno;
    };
    const Caso casi[] = {
        {"file with an extension", {"", "", "Classifica", ".rep", "", ""}, bin + "/Moduli/", Giorno(QDate(2026, 5, 9))},
        {"file missing", {"", "", "Manca", ".rep", "", ""}, bin + "/Moduli", 0},
        {"no folder", {"", "", "Classifica", ".rep", "", ""}, " ", 0},
        {"run record version", {"", "", "CONVERSIONE", "?", "", ""}, "", Giorno(QDate(2017, 4, 3))},
        {"run record folder, file date", {"", "", "GESTORE", " ? ", "", ""}, "", Giorno(QDate(2025, 1, 20))},
        {"program's own version", {"", "", "STAMPE", "?", "", ""}, bin + "/Gestore", Giorno(QDate(2025, 3, 7))},
        {"no run record: default folder", {"", "", "GESTORE", "?", "", ""}, bin + "/Gestore", Giorno(QDate(2025, 1, 20))},
        {"no suffix: the folder itself", {"", "", "Moduli", "", "", ""}, bin + "/Nessuna", 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DataVersioneInstallata(c.voce, c.cartella), c.giorno) << c.nome;
}

// Every outcome against a real web server: the window's caption, its panel and its texts.
TEST(ControlloAggiornamenti, OutcomesOfTheCheckAgainstAWebServer)
{
    AmbienteProva amb;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    // A free port with nothing listening, so connections to it are refused.
    const QString spento = QStringLiteral("http://127.0.0.1:%1/").arg(test::PortaLibera());

    struct Caso {
        const char* nome;
        QString sito;
        QString altroSito, altraPagina;
        // altroSito and altraPagina fill AGGIORNAMENTI and MARVO, the second-try address and page;
        // esitoVerifica is expected both on the window and in Proc().
        EsitoControllo esito;
        const char* didascalia;
        qint32 esitoVerifica;
        const char* pannello;
        const char* messaggioNome;
        const char* messaggio;
        const char* versioneNuova;
    };
    const Caso casi[] = {
        {"up to date", server.indirizzo("aggiornato/"), {}, {}, EsitoControllo::Aggiornato, " IL PROGRAMMA E' AGGIORNATO", -1,
         "Picture11", "lbMess0", "La versione in uso è la più aggiornata", "01.00.00"},
        {"newer version", server.indirizzo("nuova/"), {}, {}, EsitoControllo::NuovaVersione,
         " DISPONIBILE NUOVO AGGIORNAMENTO", 0, "Picture10", "lbMess1", " Esiste una nuova versione del programma",
         "99.01.02"},
        {"malformed version line", server.indirizzo("malformata/"), {}, {}, EsitoControllo::VersioneNonTrovata,
         "NUOVA VERSIONE", -1, "Picture11", "lbMess0", "Errore in estrazione nuova versione", "Non trovata"},
        {"no version line", server.indirizzo("senzariga/"), {}, {}, EsitoControllo::VersioneNonTrovata, "NUOVA VERSIONE", -1,
         "Picture11", "lbMess0", "Errore in estrazione nuova versione", "Non trovata"},
        {"page without marker", server.indirizzo("senzamarcatore/"), {}, {}, EsitoControllo::PaginaNonTrovata,
         " ERRORE IN AGGIORNAMENTO", 0, "Picture12", "lbMessErr", "Non trovato il file con nuove Versioni", ""},
        {"page missing (404)", server.indirizzo("mancante/"), {}, {}, EsitoControllo::PaginaNonTrovata,
         " ERRORE IN AGGIORNAMENTO", 0, "Picture12", "lbMessErr", "Non trovato il file con nuove Versioni", ""},
        {"server unreachable", spento, {}, {}, EsitoControllo::ErroreConnessione, " ERRORE IN CONNESSIONE",
         kErroreInternetNonConnesso, "Picture12", "lbMessErr", "INTERNET non connesso", ""},
        {"second try at another address", server.indirizzo("senzamarcatore/"), server.indirizzo("alternativa"),
         "Nuove/Elenco.htm", EsitoControllo::NuovaVersione, " DISPONIBILE NUOVO AGGIORNAMENTO", 0, "Picture10", "lbMess1",
         " Esiste una nuova versione del programma", "99.01.02"},
        {"second try unreachable", server.indirizzo("mancante/"), spento, "", EsitoControllo::ErroreConnessione,
         " ERRORE IN CONNESSIONE", kErroreInternetNonConnesso, "Picture12", "lbMessErr", "INTERNET non connesso", ""},
        {"only the second-try site set", "", server.indirizzo("nuova/"), "", EsitoControllo::NuovaVersione,
         " DISPONIBILE NUOVO AGGIORNAMENTO", 0, "Picture10", "lbMess1", " Esiste una nuova versione del programma",
         "99.01.02"},
        {"no address set", "", "", "", EsitoControllo::SenzaIndirizzo, " INDIRIZZO NON IMPOSTATO", -1, "Picture12",
         "lbMessErr", "Nessun indirizzo impostato per gli aggiornamenti (chiave SITO della sezione [AGGIORNA])", ""},
    };
    const QStringList pannelli = {"Picture10", "Picture11", "Picture12"};
    // All three keys are rewritten each time, so a blank in one case never inherits the previous
    // case's value.
    for (const Caso& c : casi) {
        Imposta("SITO", c.sito);
        Imposta("AGGIORNAMENTI", c.altroSito);
        Imposta("MARVO", c.altraPagina);
        // A check the user asked for, so no stored reminder postpones it.
        Aggiorna::setAgInforma(true);
        Aggiorna finestra;
        finestra.carica();
        const RisultatoControllo& r = finestra.risultato();
        EXPECT_EQ(r.esito, c.esito) << c.nome;
        EXPECT_EQ(finestra.windowTitle(), QString::fromUtf8(c.didascalia)) << c.nome;
        EXPECT_EQ(finestra.esitoVerifica(), c.esitoVerifica) << c.nome;
        EXPECT_EQ(Proc().EsitoVerifica, c.esitoVerifica) << c.nome;
        // Exactly one of the three panels may be visible, the one the case names.
        for (const QString& p : pannelli)
            EXPECT_EQ(Visibile(finestra, p), p == QLatin1String(c.pannello)) << c.nome << " " << p.toStdString();
        EXPECT_EQ(TestoDi(finestra, c.messaggioNome), QString::fromUtf8(c.messaggio)) << c.nome;
        EXPECT_EQ(TestoDi(finestra, "lbExe"), "PALTOR") << c.nome;
        EXPECT_EQ(TestoDi(finestra, "lbVersion0"), VersioneInUso(VersioneProgramma())) << c.nome;
        EXPECT_EQ(TestoDi(finestra, "lbVersion1"), QString::fromUtf8(c.versioneNuova)) << c.nome;
        // Height is checked only where AltezzaFinestraControllo gives a nonzero value in twips,
        // converted with PixelDaTwips.
        if (const int altezza = AltezzaFinestraControllo(c.esito)) {
            EXPECT_EQ(finestra.frameGeometry().height(), PixelDaTwips(altezza)) << c.nome;
        }
    }
    EXPECT_EQ(AltezzaFinestraControllo(EsitoControllo::Aggiornato), 2800);
    EXPECT_EQ(AltezzaFinestraControllo(EsitoControllo::VersioneNonTrovata), 2900);
    EXPECT_EQ(AltezzaFinestraControllo(EsitoControllo::ErroreConnessione), 3600);
    EXPECT_EQ(AltezzaFinestraControllo(EsitoControllo::PaginaNonTrovata), 3600);
    EXPECT_EQ(AltezzaFinestraControllo(EsitoControllo::SenzaIndirizzo), 3600);

    // The page giving the running version exactly: up to date.
    Imposta("SITO", server.indirizzo("nuova/"));
    Imposta("AGGIORNAMENTI", {});
    Imposta("MARVO", {});
    Aggiorna stessa;
    stessa.carica(QStringLiteral("99.1.0.2"));
    EXPECT_EQ(stessa.risultato().esito, EsitoControllo::Aggiornato);
}

TEST(ControlloAggiornamenti, NewerVersionListsNewerFilesAndTheUpdateOnlyOpensTheBrowser)
{
    AmbienteProva amb;
    AvviatoreFinto avviatoreFinto;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    Imposta("SITO", server.indirizzo("nuova"));
    FileDatato(amb, QStringLiteral("Moduli/Classifica.rep"), QDate(2026, 5, 10));  // today, as the entry
    FileDatato(amb, QStringLiteral("Moduli/Iscritti.rep"), QDate(2026, 5, 9));     // yesterday, as the entry
    ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, QStringLiteral("GESTORE\\Setting"), QStringLiteral("ExePath"),
                   amb.programma());
    ScriviRegistro(RadiceRegistro::ImpostazioniProgrammi, QStringLiteral("GESTORE\\Setting"), QStringLiteral("ExeVersion"),
                   QStringLiteral("17.4.3"));

    Aggiorna::setAgInforma(true);
    Aggiorna finestra;
    finestra.carica();
    const RisultatoControllo& r = finestra.risultato();
    ASSERT_EQ(r.esito, EsitoControllo::NuovaVersione);
    const QString sito = server.indirizzo("nuova/");
    // Each label pads the file name to 17 characters, then a tab and the link in parentheses:
    // "Classifica.rep" (14) plus 3 blanks, "GESTORE" (7) plus 10. The link is the site address
    // plus the entry's link.
    ASSERT_EQ(r.righe.size(), 3);
    EXPECT_EQ(r.righe[0].etichetta, "Classifica.rep   \t (Moduli/Classifica.rep)");
    EXPECT_EQ(r.righe[0].collegamento, sito + "Moduli/Classifica.rep");
    EXPECT_EQ(r.righe[1].etichetta, "GESTORE          \t (Programmi/Gestore.zip)");
    EXPECT_EQ(r.righe[2].etichetta, "Nuovo.rep        \t (Moduli/Nuovo.rep)");
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(TestoDi(finestra, QStringLiteral("lbAgg%1").arg(n)), r.righe[n - 1].etichetta);
    // Labels exist only for as many rows as the list has.
    EXPECT_EQ(Figlio<QLabel>(finestra, "lbAgg4"), nullptr);
    EXPECT_TRUE(Visibile(finestra, "Picture13"));
    EXPECT_TRUE(Visibile(finestra, "cmdAggiorna1"));
    // The reminder panel stays hidden because this check was asked for.
    EXPECT_FALSE(Visibile(finestra, "pctRicorda"));

    // A double-click on a row hands its file to the browser.
    QLabel* riga = Figlio<QLabel>(finestra, "lbAgg2");
    ASSERT_NE(riga, nullptr);
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(riga, &doppio);
    EXPECT_EQ(avviatoreFinto.aperti, QStringList{sito + "Programmi/Gestore.zip"});

    // The site page comes from the version line, joined to the site address.
    finestra.vaiAlSito();
    EXPECT_EQ(avviatoreFinto.aperti.last(), sito + "Paltor/novita.htm");

    // The update opens the updater's address in the browser and ends the program; nothing is
    // downloaded or started.
    EXPECT_THROW(finestra.avviaAggiornamento(), ProcessoTerminato);
    // The updater's address uses the server root, not the "nuova" path set in SITO.
    EXPECT_EQ(avviatoreFinto.aperti.last(), server.indirizzo("Programmi/MarvoSWAgg.exe"));
    EXPECT_TRUE(avviatoreFinto.avvii.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(amb.programma() + "/MarvoSWAgg.exe"));
    EXPECT_FALSE(QFileInfo::exists(amb.programma() + "/MarvoSwAgg.exe"));
}

TEST(ControlloAggiornamenti, NewerVersionWithNothingNewerInstalledHasNoList)
{
    AmbienteProva amb;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    Imposta("SITO", server.indirizzo("alternativa"));
    // The SITO folder has no versions page with the marker, so the page is read at MARVO's path on
    // the second try.
    Imposta("MARVO", "Nuove/Elenco.htm");
    // Every entry's file installed on its day or later; the page is found at the second try.
    for (const char* f : {"Classifica.rep", "Iscritti.rep", "Rotto.rep", "Nuovo.rep"})
        FileDatato(amb, QStringLiteral("Moduli/") + f, QDate(2026, 5, 9));
    FileDatato(amb, QStringLiteral("GESTORE"), QDate(2026, 5, 9));
    // Classifica is dated again, two days after the others.
    FileDatato(amb, QStringLiteral("Moduli/Classifica.rep"), QDate(2026, 5, 11));

    Aggiorna finestra;
    finestra.carica();
    EXPECT_EQ(finestra.risultato().esito, EsitoControllo::NuovaVersione);
    EXPECT_TRUE(finestra.risultato().righe.isEmpty());
    EXPECT_TRUE(Visibile(finestra, "Picture10"));
    EXPECT_FALSE(Visibile(finestra, "Picture13"));
    EXPECT_FALSE(Visibile(finestra, "cmdAggiorna1"));
}

TEST(ControlloAggiornamenti, ReminderSilencesTheCheckTheUserDidNotAskFor)
{
    AmbienteProva amb;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    Imposta("SITO", server.indirizzo("nuova/"));

    // An automatic check: only then does the reminder panel appear.
    Aggiorna::setAgInforma(false);
    {
        Aggiorna finestra;
        finestra.carica();
        ASSERT_EQ(finestra.risultato().esito, EsitoControllo::NuovaVersione);
        EXPECT_TRUE(Visibile(finestra, "pctRicorda"));
        auto* giorni = Figlio<QComboBox>(finestra, "cmbNum");
        auto* ricorda = Figlio<QPushButton>(finestra, "cmdRicorda");
        ASSERT_TRUE(giorni && ricorda);
        // Sixteen choices, 0 to 15; the button reads "every start" on index 0 and counts days
        // otherwise.
        EXPECT_EQ(giorni->count(), 16);
        EXPECT_EQ(giorni->itemText(15), "15");
        EXPECT_EQ(ricorda->text(), "&RICORDAMI AD OGNI AVVIO");
        giorni->setCurrentIndex(3);
        EXPECT_EQ(ricorda->text(), "&RICORDAMI FRA  3  GIORNI");
        // Clicking stores today's serial plus the chosen days under the program's name in
        // [AGGIORNA].
        ricorda->click();
    }
    // The environment's clock reads 10 May 2026, so the stored day is 13 May.
    const int oggi = Giorno(QDate(2026, 5, 10));
    EXPECT_EQ(LeggiIni(Proc().FileIni, "AGGIORNA", "PALTOR"), QString::number(oggi + 3));

    struct Caso {
        QDate oggi;
        bool informa;
        EsitoControllo esito;
    };
    // On 12 May an automatic check is postponed, with esitoVerifica -2, while one the user asked
    // for runs; on 13 May the stored day has come and the check runs.
    for (const Caso& c : {Caso{QDate(2026, 5, 12), false, EsitoControllo::Rimandato},
                          Caso{QDate(2026, 5, 12), true, EsitoControllo::NuovaVersione},
                          Caso{QDate(2026, 5, 13), false, EsitoControllo::NuovaVersione}}) {
        amb.fissaAdesso(QDateTime(c.oggi, QTime(8, 0)));
        Aggiorna::setAgInforma(c.informa);
        Aggiorna finestra;
        finestra.carica();
        EXPECT_EQ(finestra.risultato().esito, c.esito) << c.oggi.toString().toStdString();
        EXPECT_EQ(finestra.esitoVerifica(), c.esito == EsitoControllo::Rimandato ? -2 : 0);
    }
    // setAgInforma is process-wide, so later tests get the asked-for mode back.
    Aggiorna::setAgInforma(true);
}

TEST(ControlloAggiornamenti, DriverShowsTheWindowOnlyWhenThereIsSomethingToShow)
{
    AmbienteProva amb;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    struct Caso {
        const char* caso;
        bool informa;
        bool mostrata;
    };
    const Caso casi[] = {
        {"aggiornato/", true, true},       {"aggiornato/", false, false}, {"nuova/", false, true},
        {"senzamarcatore/", false, true},  {"malformata/", false, false},
    };
    // A 10 ms timer polls for a modal Aggiorna while VerificaAggiornamenti blocks, notes that it
    // appeared and closes it with F2. Up to date is shown only when asked for, a new version or a
    // page without the marker always, and a malformed line never when unasked.
    for (const Caso& c : casi) {
        Imposta("SITO", server.indirizzo(c.caso));
        bool mostrata = false;
        QTimer sorveglia;
        sorveglia.setInterval(10);
        QObject::connect(&sorveglia, &QTimer::timeout, [&] {
            auto* w = qobject_cast<Aggiorna*>(QApplication::activeModalWidget());
            if (!w)
                return;
            sorveglia.stop();
            mostrata = true;
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);  // F2 closes the window
            QApplication::sendEvent(w, &f2);
        });
        sorveglia.start();
        VerificaAggiornamenti(c.informa);
        // Stopped here too, for the cases where no window ever appeared.
        sorveglia.stop();
        EXPECT_EQ(mostrata, c.mostrata) << c.caso << " " << c.informa;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The connection error of an automatic check stays unseen.
    Imposta("SITO", QStringLiteral("http://127.0.0.1:%1/").arg(test::PortaLibera()));
    // The hidden error still comes back as the return value.
    EXPECT_EQ(VerificaAggiornamenti(false), kErroreInternetNonConnesso);
}

TEST(ControlloAggiornamenti, BrowserDownloadTakesOnlyWebAddresses)
{
    AmbienteProva amb;
    AvviatoreFinto avviatoreFinto;
    ScaricaConBrowser(QStringLiteral("   "));
    ScaricaConBrowser(QStringLiteral("ftp://gare.example/file.zip"));
    ScaricaConBrowser(QStringLiteral("HTTP://gare.example/file.zip"));
    ScaricaConBrowser(QStringLiteral("https://gare.example/file.zip"));
    // Of the four addresses, exactly two bring up "indirizzo errato", and only the https one
    // reaches the browser.
    EXPECT_EQ(amb.dialoghi.testiMostrati(), (QStringList{"indirizzo errato", "indirizzo errato"}));
    EXPECT_EQ(avviatoreFinto.aperti, QStringList{"https://gare.example/file.zip"});
}

// No site is built in: blank keys give no address; SITO first, else the second-try site.
TEST(ControlloAggiornamenti, SiteAddressComesOnlyFromTheSettings)
{
    AmbienteProva amb;
    EXPECT_EQ(IndirizzoSito(), "");
    EXPECT_EQ(IndirizzoAggiornatore(), "");
    Imposta("AGGIORNAMENTI", "altro.example");
    // A bare host gets the https scheme and a trailing slash.
    EXPECT_EQ(IndirizzoSito(), "https://altro.example/");
    Imposta("SITO", "www.gare.example/gare");
    EXPECT_EQ(IndirizzoSito(), "https://www.gare.example/gare/");
    // The updater's address keeps only the host of SITO, dropping its "/gare" path.
    EXPECT_EQ(IndirizzoAggiornatore(), "https://www.gare.example/Programmi/MarvoSWAgg.exe");
}

TEST(ControlloAggiornamenti, ASilentServerIsAConnectionErrorAtTheTimeLimit)
{
    QTcpServer muto;  // accepts connections, never answers
    ASSERT_TRUE(muto.listen(QHostAddress::LocalHost, 0));
    // A 300 ms limit; running out of time counts as no internet connection, not as a generic
    // connection error.
    const LetturaWeb l = LeggiPaginaWeb(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(muto.serverPort())), 300);
    EXPECT_FALSE(l.riuscita);
    EXPECT_EQ(l.numeroErrore, kErroreInternetNonConnesso);
    EXPECT_EQ(l.descrizioneErrore, "INTERNET non connesso");
    // A file: address is not read.
    EXPECT_FALSE(LeggiPaginaWeb(QUrl(QStringLiteral("file:///etc/passwd"))).riuscita);
}

TEST(ControlloAggiornamenti, WebReadsFollowRedirectsAndClassifyTheirFailures)
{
    QTemporaryDir cartella;
    const QByteArray pagina = QStringLiteral("Versioni: città\n").toUtf8();
    ASSERT_TRUE(QDir(cartella.path()).mkpath("elenco"));
    // A UTF-8 page with an accented letter, the same page as a folder index reached through a
    // redirect, and a body 4096 bytes over 1 MiB.
    for (const auto& [nome, contenuto] : {std::pair{"pagina.htm", pagina}, std::pair{"elenco/index.html", pagina},
                                          std::pair{"grande.bin", QByteArray((1 << 20) + 4096, 'x')}}) {
        QFile f(QDir(cartella.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    ServerHttpProva server(cartella.path());
    ASSERT_TRUE(server.pronto());
    QString tls = server.indirizzo("pagina.htm");
    // https to a plain HTTP server, so no secure channel can be set up.
    tls.replace("http://", "https://");

    struct Caso {
        const char* nome;
        QString indirizzo;
        bool riuscita;
        int statoHttp;
        qint32 numeroErrore;
        const char* descrizione;  // its beginning
    };
    const Caso casi[] = {
        {"page", server.indirizzo("pagina.htm"), true, 200, 0, ""},
        {"redirect followed (folder without its slash)", server.indirizzo("elenco"), true, 200, 0, ""},
        {"missing page: an answer all the same", server.indirizzo("manca.htm"), true, 404, 0, ""},
        {"body beyond 1 MiB", server.indirizzo("grande.bin"), false, 0, kErroreConnessione, "Risposta troppo lunga"},
        {"no secure channel", tls, false, 0, kErroreConnessione, "Connessione non riuscita: "},
    };
    for (const Caso& c : casi) {
        const LetturaWeb l = LeggiPaginaWeb(QUrl(c.indirizzo));
        EXPECT_EQ(l.riuscita, c.riuscita) << c.nome;
        EXPECT_EQ(l.statoHttp, c.statoHttp) << c.nome;
        EXPECT_EQ(l.numeroErrore, c.numeroErrore) << c.nome;
        const QString inizio = QString::fromUtf8(c.descrizione);
        // Descriptions are compared by their beginning only, and must be empty exactly when the
        // case expects none.
        EXPECT_EQ(l.descrizioneErrore.left(inizio.size()), inizio) << c.nome;
        EXPECT_EQ(l.descrizioneErrore.isEmpty(), inizio.isEmpty()) << c.nome;
        if (c.statoHttp == 200)
            EXPECT_EQ(l.testo, QString::fromUtf8(pagina)) << c.nome;
    }
}

TEST(ControlloAggiornamenti, WithoutTheNetworkModuleReadsFailAndSaySo)
{
    AmbienteProva amb;
    ServerHttpProva server(kPagine);
    ASSERT_TRUE(server.pronto());
    Imposta("SITO", server.indirizzo("nuova/"));
    ASSERT_TRUE(ScriviIni(Proc().FileIni, "RETE", "IPPUBBLICO", server.indirizzo("ip/ip.php")));
    const QString messaggio =
        QStringLiteral("Lettura delle pagine web non disponibile. Modulo brelta_mancante.so non disponibile: file non trovato");

    // The network module's name is replaced with one that has no file, so each read reports the
    // missing module.
    impostaSostitutoModulo(kModuloRete, "brelta_mancante");
    const LetturaWeb l = LeggiPaginaWeb(QUrl(server.indirizzo("nuova/Aggiornamenti/Versioni.htm")));
    EXPECT_FALSE(l.riuscita);
    EXPECT_EQ(l.numeroErrore, kErroreConnessione);
    EXPECT_EQ(l.descrizioneErrore, messaggio);
    // The update window shows why; the addresses box has no public address; nothing ends.
    Aggiorna::setAgInforma(true);
    Aggiorna finestra;
    finestra.carica();
    EXPECT_EQ(finestra.risultato().esito, EsitoControllo::ErroreConnessione);
    EXPECT_TRUE(Visibile(finestra, "Picture12"));
    EXPECT_EQ(TestoDi(finestra, "lbMessErr"), messaggio);
    EXPECT_EQ(finestra.esitoVerifica(), kErroreConnessione);
    {
        // The addresses box shows kInternetScollegato instead of a public address.
        CheckIP box;
        EXPECT_EQ(TestoDi(box, "lbIpPublic"), kInternetScollegato);
    }

    // An empty name brings the real module back; reads work again, and the box shows the address
    // served by the fixture ip/ip.php.
    impostaSostitutoModulo(kModuloRete, QByteArray());
    Aggiorna dopo;
    dopo.carica();
    EXPECT_EQ(dopo.risultato().esito, EsitoControllo::NuovaVersione);
    CheckIP box;
    EXPECT_EQ(TestoDi(box, "lbIpPublic"), "93.45.1.2");
}
