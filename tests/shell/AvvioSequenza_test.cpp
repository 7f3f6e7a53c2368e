/*
 * Tests the start-up sequence, in which SequenzaAvvio runs Form_Initialize and then Form_Load
 * against a main-window interface. FinestraFinta and vociFinte record each window call and each
 * entry point in one shared log, so the test can compare its exact order; the settings, the
 * configuration and the database calls stay real. Further tests cover the comparison of the model
 * database date with the applied one, the PDF folder setting, and the real Startup window,
 * including the score table rebuild being deferred until the first paint or the first key.
 */
#include "shell/Avvio.h"
#include "foundations/Configurazione.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "shell/StatoPrincipale.h"
#include "support/DatabaseProva.h"
#include "support/PilotaDialoghi.h"
#include "stampanti/StampantiSistema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QWidget>
#include <gtest/gtest.h>

using namespace brelta;
using brelta::test::AmbienteProva;
using brelta::test::DatabaseProva;
using brelta::test::ProcessoTerminato;

namespace {

// The main window as the start-up sees it: every change is written into the log.
struct FinestraFinta : FinestraAvvio {
    QStringList& log;
    // The competition code that CaricaGaraAttiva stores as active; left at 0 there is no
    // competition, and GeneraTabPunteggi is not called.
    qint32 garaTrovata = 0;
    QWidget w;

    explicit FinestraFinta(QStringList& l) : log(l) {}
    QWidget* finestra() override { return &w; }
    void AttivaAnteprimaTasti() override { log << "AttivaAnteprimaTasti"; }
    void ImpostaDimMinime() override { log << "ImpostaDimMinime"; }
    void ImpostaMenuVarie(const MenuVarie& m) override { log << "ImpostaMenuVarie " + m.voci[0].nome; }
    void ImpostaColoreSfondo(int k, qint32 c) override { log << QStringLiteral("ImpostaColoreSfondo %1 %2").arg(k).arg(c); }
    void ImpostaTitolo(const QString& t) override { log << "ImpostaTitolo " + t; }
    void ImpostaIcona(const QString& f) override { log << "ImpostaIcona " + f; }
    void AncoraStrisce() override { log << "AncoraStrisce"; }
    void CaricaGaraAttiva() override
    {
        log << "CaricaGaraAttiva";
        Proc().GaraAttiva.BasCodice = garaTrovata;
    }
    void Scarica() override { log << "Scarica"; }
};

// Stand-ins for every entry point, each recording its call; the settings and the folder
// layout are the real ones.
VociAvvio vociFinte(QStringList& log, const QString& cartella)
{
    VociAvvio v;
    v.VerificaIstanzaUnica = [&log](bool silenzioso) {
        // Logs the flag together with the process's silent mode at call time: "quiet=0" in the
        // first test shows it is still off here, though it is true once start-up ends.
        log << QStringLiteral("VerificaIstanzaUnica %1 quiet=%2").arg(silenzioso).arg(Proc().ModalitaSilenziosa);
        return true;
    };
    v.NomeUtenteWindows = [&log] {
        log << "NomeUtenteWindows";
        // A leading blank and 16 letters; the first test expects "abcdefghijkl", so the name is
        // trimmed and cut to 12 characters.
        return QStringLiteral(" abcdefghijklmnop");
    };
    v.PosizionaCartella = [&log, cartella](const QString& c) {
        // Logs only whether the folder given is the program folder, so the expected log stays free
        // of test paths.
        log << QStringLiteral("PosizionaCartella %1").arg(c == cartella);
        return true;
    };
    v.ElaboraEventi = [&log] { log << "ElaboraEventi"; };
    v.LeggiParametri = [&log] {
        log << "LeggiParametri";
        return LeggiParametri();
    };
    v.CaricaConfigurazione = [&log] {
        log << "CaricaConfigurazione";
        CaricaConfigurazione();
    };
    v.RiproduciSuono = [&log](const QString& f, bool attendi, bool ripeti) {
        log << QStringLiteral("RiproduciSuono %1 %2 %3").arg(QFileInfo(f).fileName()).arg(attendi).arg(ripeti);
    };
    v.ImpostaFormPrincipale = [&log](QWidget*) { log << "ImpostaFormPrincipale"; };
    v.ChiediPassword = [&log](int modo, QWidget*) { log << QStringLiteral("ChiediPassword %1").arg(modo); };
    v.AggioDB = [&log](double, QWidget*) {
        log << "AggioDB";
        // Returns whatever Proc().Esito holds; tests that need another outcome replace this entry.
        return Proc().Esito;
    };
    v.ApriDatabase = [&log] {
        log << "ApriDatabase";
        return ApriDatabase();
    };
    v.RipristinaDimensioniForm = [&log](QWidget*) { log << "RipristinaDimensioniForm"; };
    v.GeneraTabPunteggi = [&log] { log << "GeneraTabPunteggi"; };
    return v;
}

QStringList argomenti(const AmbienteProva& amb) { return {"Paltor", "--cartella-programma", amb.programma()}; }

void scrivi(const char* sezione, const char* chiave, const QString& valore)
{
    ScriviIni(Proc().FileIni, sezione, chiave, valore);
}

// The model's date as the structure update stores it after applying it.
void modelloApplicato(const AmbienteProva& amb, double differenzaSecondi = 0)
{
    // DataFile's value is counted in days, so seconds are divided by 86400: -60 seconds moves the
    // date back by about 0.000694 days.
    const double data = DataFile(amb.base() + "/Dati0/FexBase0.mdb") + differenzaSecondi / 86400.0;
    scrivi("AGGIORNAMENTI", "DBBASE", TestoNumero(data));
}

// A competition of the fixture's today, the 10th May 2026.
void garaInCorso(const AmbienteProva& amb)
{
    DatabaseProva db(amb);
    // The same serial day goes into both dates, so the competition runs today only.
    const qint32 oggi = qint32(SerialeDaData(QDate(2026, 5, 10)));
    db.esegui("INSERT INTO Programma (ProCodice, ProDescrizione, ProNumGare) VALUES ('GPT', 'Gpt', 3)");
    db.esegui("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo, BasData1, BasData2) "
              "VALUES (12, 2026, 'GPT', 1, ?, ?)",
              {oggi, oggi});
}

} // namespace

TEST(AvvioSequenza, StepsRunInTheirOrder)
{
    AmbienteProva amb;
    // A file only needs to exist for the sound step to run.
    amb.scriviFile("bin/RUZEDO.WAV", "RIFF");
    modelloApplicato(amb);
    scrivi("ColoreBk", "Startup", "123");
    scrivi("ColoreBk", "Startup-Gara", "16777215");
    scrivi("STAMPA", "PREVIEW", "2");
    scrivi("STAMPA", "ZOOM", "300");  // does not fit a byte: stays 0
    // Set beforehand to show that start-up resets them ("" and 0 below).
    Proc().CategoriaScelta = "Allieve";
    Proc().IndiceSpecialitaScelta = 3;

    QStringList log;
    FinestraFinta finestra(log);
    // A non-zero code makes CaricaGaraAttiva find a competition, so GeneraTabPunteggi ends the
    // log.
    finestra.garaTrovata = 4;
    SequenzaAvvio avvio(argomenti(amb), vociFinte(log, amb.programma()));
    avvio.Form_Initialize();
    // Marks where the Form_Initialize steps end and the Form_Load steps begin.
    log << "--";
    EXPECT_TRUE(avvio.Form_Load(finestra));

    // AggioDB is absent because the applied date equals the model's file date.
    const QStringList atteso = {
        "VerificaIstanzaUnica 0 quiet=0",
        "NomeUtenteWindows",
        "PosizionaCartella 1",
        "ElaboraEventi",
        "--",
        "AttivaAnteprimaTasti",
        "ImpostaDimMinime",
        "LeggiParametri",
        "ImpostaMenuVarie Editor di testi",
        "CaricaConfigurazione",
        "ImpostaColoreSfondo 0 123",
        "ImpostaColoreSfondo 1 16777215",
        "ImpostaTitolo Paltor -   Gestione GARE di Ginnastica   (marvo)",
        "ImpostaIcona " + amb.programma() + "/Paltor.ICO",
        "RiproduciSuono RUZEDO.WAV 0 0",
        "ImpostaFormPrincipale",
        "ChiediPassword 0",
        "ApriDatabase",
        "ElaboraEventi",
        "AncoraStrisce",
        "RipristinaDimensioniForm",
        "ElaboraEventi",
        "CaricaGaraAttiva",
        "GeneraTabPunteggi",
    };
    EXPECT_EQ(log, atteso);

    const ValoriProcesso& p = Proc();
    EXPECT_EQ(p.TitoloFinestraCercata, "Paltor -");
    EXPECT_TRUE(p.ModalitaSilenziosa);
    EXPECT_EQ(p.UtenteWindows, "abcdefghijkl");
    EXPECT_EQ(p.CartellaProgramma, amb.programma());
    EXPECT_EQ(p.FileIni, amb.programma() + "/Paltor.ini");
    EXPECT_EQ(p.CategoriaScelta, "");
    EXPECT_EQ(p.IndiceSpecialitaScelta, 0);
    EXPECT_EQ(p.ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(p.PercorsoDatabaseModello, amb.base() + "/Dati0/FexBase0.mdb");
    EXPECT_EQ(p.PercorsoDatabase, amb.dati() + "/FexBase.mdb");
    EXPECT_EQ(p.StringaConnessione, CostruisciStringaConnessione(amb.dati()));
    EXPECT_EQ(Adodc1().ConnectionString(), p.StringaConnessione);
    EXPECT_EQ(Adodc3().ConnectionString(), p.StringaConnessione);
    EXPECT_TRUE(p.DatabaseAperto);
    EXPECT_EQ(p.LayoutAnteprima, 2);
    // ZOOM 300 does not fit a byte and is read as 0, while PREVIEW 2 is kept.
    EXPECT_EQ(p.ZoomAnteprima, 0);
    ChiudiDatabase();
}

TEST(AvvioSequenza, FirstStartCreatesTheSettingsFileAndSkipsWhatIsMissing)
{
    AmbienteProva amb;
    // Without the model database, the structure update cannot be offered.
    QFile::remove(amb.base() + "/Dati0/FexBase0.mdb");
    QStringList log;
    FinestraFinta finestra(log);  // no competition found
    SequenzaAvvio avvio(argomenti(amb), vociFinte(log, amb.programma()));
    avvio.Form_Initialize();
    // Form_Initialize alone creates the settings file, opening with a [LOCALE] section that uses
    // CRLF line ends.
    EXPECT_TRUE(amb.leggiFile("bin/Paltor.ini").startsWith("[LOCALE]\r\nDRIVE=\r\nPATH=" + amb.programma().toUtf8() + "\r\n"));
    EXPECT_TRUE(avvio.Form_Load(finestra));
    // No colour keys: the design colour, written for the next starts (never black); no
    // sound file, no model database, no competition.
    const QString progetto = QString::number(ColoreSfondoProgetto);
    EXPECT_TRUE(log.contains("ImpostaColoreSfondo 0 " + progetto));
    EXPECT_TRUE(log.contains("ImpostaColoreSfondo 1 " + progetto));
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup-Gara"), progetto);
    // Each step needs something missing here: the sound file, the model database, or a competition
    // code.
    for (const char* assente : {"RiproduciSuono", "AggioDB", "GeneraTabPunteggi"})
        EXPECT_TRUE(log.filter(assente).isEmpty()) << assente;
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    ChiudiDatabase();
}

TEST(AvvioSequenza, ASecondCopyRefusedEndsAtOnceWritingNothing)
{
    AmbienteProva amb;
    QStringList log;
    VociAvvio voci = vociFinte(log, amb.programma());
    // A refused single-instance check must stop everything before any other step or file write.
    voci.VerificaIstanzaUnica = [&log](bool) {
        log << "VerificaIstanzaUnica";
        return false;
    };
    SequenzaAvvio avvio(argomenti(amb), voci);
    // The end of the process surfaces as the ProcessoTerminato exception, so the test survives it.
    EXPECT_THROW(avvio.Form_Initialize(), ProcessoTerminato);
    EXPECT_EQ(log, QStringList{"VerificaIstanzaUnica"});
    EXPECT_FALSE(QFile::exists(amb.programma() + "/Paltor.ini"));
}

TEST(AvvioSequenza, ANewerModelOffersTheStructureUpdate)
{
    struct Caso {
        const char* nome;
        double secondi;  // applied date against the model's file date
        int esito;       // what the update dialog leaves in Esito
        bool offerto, prosegue;
    };
    // Negative seconds make the applied date earlier than the model's, so the model counts as
    // newer and the update is offered.
    const Caso casi[] = {
        {"same model", 0, 0, false, true},
        {"applied later", 3600, 0, false, true},
        // Less than 5.6 minutes older: still a newer model.
        {"one minute newer", -60, 0, true, true},
        {"one second newer", -1, 0, true, true},
        {"update asks to close", -60, 1, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AmbienteProva amb;
        modelloApplicato(amb, c.secondi);
        QStringList log;
        FinestraFinta finestra(log);
        VociAvvio voci = vociFinte(log, amb.programma());
        double dataOfferta = 0;
        voci.AggioDB = [&log, &dataOfferta, &c](double data, QWidget*) {
            log << "AggioDB";
            dataOfferta = data;
            // Esito 1 means "close": Form_Load returns false, the window is unloaded with Scarica,
            // and the database is never opened.
            return c.esito;
        };
        SequenzaAvvio avvio(argomenti(amb), voci);
        avvio.Form_Initialize();
        EXPECT_EQ(avvio.Form_Load(finestra), c.prosegue);
        EXPECT_EQ(log.contains("AggioDB"), c.offerto);
        if (c.offerto) {
            // The date offered to the update is the model file's own date.
            EXPECT_DOUBLE_EQ(dataOfferta, DataFile(amb.base() + "/Dati0/FexBase0.mdb"));
        }
        EXPECT_EQ(log.contains("Scarica"), !c.prosegue);
        EXPECT_EQ(log.contains("ApriDatabase"), c.prosegue);
        ChiudiDatabase();
    }
}

TEST(AvvioSequenza, ModelDatesCompareToTheSecond)
{
    const double modello = 46152.75;  // 10/05/2026 18:00
    struct Caso {
        double applicato;
        bool piuRecente;
    };
    // Differences under one second do not count: -0.3 s is not newer while -1 s is; an applied
    // date of 0 (nothing recorded) always counts as older.
    for (const Caso& c : {Caso{0, true}, Caso{modello, false}, Caso{modello - 1.0 / 86400, true},
                          Caso{modello - 200.0 / 86400, true}, Caso{modello + 1.0 / 86400, false},
                          Caso{modello - 0.3 / 86400, false}})
        EXPECT_EQ(ModelloPiuRecente(c.applicato, modello), c.piuRecente) << TestoNumero(c.applicato).toStdString();

    // The date as the settings file keeps it reads back as the same second.
    AmbienteProva amb;
    // A fraction finer than a second. TestoNumero writes it, DataModelloApplicato reads it back,
    // and the result must not appear a second older.
    const double conOra = 46152.123456789;
    ScriviIni(Proc().FileIni, "AGGIORNAMENTI", "DBBASE", TestoNumero(conOra));
    EXPECT_FALSE(ModelloPiuRecente(DataModelloApplicato(), conOra));
    // An empty DBBASE reads as 0, which with the cases above makes any model count as newer.
    ScriviIni(Proc().FileIni, "AGGIORNAMENTI", "DBBASE", "");
    EXPECT_EQ(DataModelloApplicato(), 0);
}

TEST(AvvioSequenza, PdfFolderOnlyWhilePdfOutputIsOn)
{
    struct Caso {
        bool abilitato;
        QString impostata;
        QString cartella, iniziale;
    };
    AmbienteProva amb;
    Proc().CartellaBase = amb.base();
    Proc().CartellaProgramma = amb.base() + "/bin";
    // Disabled: nothing is set, even with a folder given. Enabled and blank: base/Pdf is used,
    // with no initial folder. Enabled with " /srv/pdf/ ": the blanks and the trailing slash are
    // removed, and the result goes into both fields.
    for (const Caso& c : {Caso{false, "/srv/pdf", "", ""}, Caso{true, "", amb.base() + "/Pdf", ""},
                          Caso{true, " /srv/pdf/ ", "/srv/pdf", "/srv/pdf"}}) {
        // Both fields are cleared for each case, since a disabled round must be seen to leave them
        // empty.
        Proc().CartellaPdf.clear();
        Proc().CartellaPdfIniziale.clear();
        Proc().PdfAbilitato = c.abilitato;
        ScriviIni(Proc().FileIni, "PRTPDF", "AUTOSAVE", c.impostata);
        PreparaCartellaPdf();
        EXPECT_EQ(Proc().CartellaPdf, c.cartella) << c.impostata.toStdString();
        EXPECT_EQ(Proc().CartellaPdfIniziale, c.iniziale) << c.impostata.toStdString();
    }
}

TEST(AvvioSequenza, TheProgramStartsOnItsMainWindow)
{
    AmbienteProva amb;
    garaInCorso(amb);
    ScriviIni(Proc().FileIni, "ColoreBk", "Startup-Gara", "255");
    modelloApplicato(amb);
    // The form registry is cleared before and after, so forms from other tests are not counted.
    AzzeraRegistroForm();
    int generazioni = 0;
    // Counts the score table rebuilds, which must happen exactly once.
    RegistraGeneraTabPunteggi([&generazioni] { ++generazioni; });
    VociAvvio voci = VociAvvioReali();
    // Only the single-instance check is stubbed; every other entry point is the real one.
    voci.VerificaIstanzaUnica = [](bool) { return true; };

    Startup w;
    SequenzaAvvio avvio(argomenti(amb), voci);
    avvio.Form_Initialize();
    ASSERT_TRUE(avvio.Form_Load(w));
    EXPECT_EQ(w.windowTitle(), "Paltor -   Gestione GARE di Ginnastica   (marvo)");
    EXPECT_FALSE(w.windowIcon().isNull());
    // No colour key (a first run): the design colour, written for the next runs.
    EXPECT_EQ(w.ColoreSfondo(0), ColoreSfondoProgetto);
    EXPECT_EQ(LeggiIni(Proc().FileIni, "ColoreBk", "Startup"), QString::number(ColoreSfondoProgetto));
    EXPECT_EQ(w.centralWidget()->palette().color(QPalette::Window), QColor(0xEA, 0xF0, 0xFE));
    EXPECT_EQ(w.ColoreSfondo(1), 255);
    // A value of 255 shows as pure red, so the low byte of the stored colour is the red part.
    EXPECT_EQ(w.findChild<QWidget*>("pctGara")->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.findChild<QLabel*>("lbFisso")->text(), "GARA ATTIVA");
    EXPECT_EQ(Proc().FormPrincipale.data(), &w);
    EXPECT_EQ(generazioni, 1);
    w.impostaFineProgramma([] {});
    AzzeraRegistroForm();
    ChiudiDatabase();
}

TEST(AvvioSequenza, TheWindowShowsBeforeTheScoreTableIsRebuilt)
{
    // The program's own start-up: the rebuild waits for the window's first paint, unless a
    // key or click comes first, which then finds it done. So do the default printer and the
    // search of PATH for outside programs the settings leave blank.
    AmbienteProva amb;
    garaInCorso(amb);
    modelloApplicato(amb);
    AzzeraRegistroForm();
    // A fake executable in a folder that becomes the only PATH entry, so the search for the
    // calculator can find it.
    amb.scriviFile("percorso/kcalc", "#!/bin/sh\n");
    QFile::setPermissions(amb.percorso("percorso/kcalc"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The guard puts PATH back when the test returns, even after a failed ASSERT.
    const auto rimettiPath = qScopeGuard([percorsoPrima = qgetenv("PATH")] { qputenv("PATH", percorsoPrima); });
    qputenv("PATH", amb.percorso("percorso").toLocal8Bit());
    for (const bool tastoPrima : {false, true}) {
        SCOPED_TRACE(tastoPrima ? "a key before the first paint" : "the first paint");
        // Cleared each round, so the program must search PATH again.
        ScriviImpostazione(Impostazioni::VariCalcolatrice, QString());
        int generazioni = 0;
        int pitture = 0;
        int pittureAllaGenerazione = -1;
        int generazioniAlTasto = -1;
        Startup w;
        struct Osservatore : QObject {
            std::function<void(QEvent*)> vede;
            // Returns false so each event still reaches the window; the filter only watches.
            bool eventFilter(QObject*, QEvent* e) override
            {
                vede(e);
                return false;
            }
        } osservatore;
        // Counts paints, and records how many rebuilds had already run when a key arrives.
        osservatore.vede = [&](QEvent* e) {
            if (e->type() == QEvent::Paint)
                ++pitture;
            if (e->type() == QEvent::KeyPress)
                generazioniAlTasto = generazioni;
        };
        w.installEventFilter(&osservatore);
        RegistraGeneraTabPunteggi([&] {
            ++generazioni;
            pittureAllaGenerazione = pitture;
        });
        VociAvvio voci = VociAvvioFinestraPrima();
        voci.VerificaIstanzaUnica = [](bool) { return true; };
        SequenzaAvvio avvio(argomenti(amb), voci);
        avvio.Form_Initialize();
        ASSERT_TRUE(avvio.Form_Load(w));
        // Right after Form_Load the rebuild and the calculator search are still waiting.
        EXPECT_EQ(generazioni, 0);
        EXPECT_EQ(LeggiImpostazione(Impostazioni::VariCalcolatrice), "");
        if (tastoPrima) {
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &tasto);
            // The count is already 1 when the key reaches the observer, so a key arriving before
            // the first paint runs the rebuild first.
            EXPECT_EQ(generazioniAlTasto, 1);
        }
        w.show();
        QElapsedTimer t;
        t.start();
        // Waits up to 20 seconds, in 20 ms event slices, for the deferred rebuild, then 50 ms more
        // so that a second rebuild would be caught.
        while (generazioni == 0 && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        brelta::test::pilota::attendi(50);
        EXPECT_EQ(generazioni, 1);
        if (!tastoPrima)
            EXPECT_GT(pittureAllaGenerazione, 0);
        // No printer chosen: the system's default one, looked up after the window showed.
        EXPECT_EQ(Proc().NomeStampante, StampantePredefinitaSistema());
        EXPECT_EQ(LeggiImpostazione(Impostazioni::VariCalcolatrice), amb.percorso("percorso/kcalc"));
        w.hide();
        // Gives the window an end action that does nothing before w is destroyed at the end of the
        // round.
        w.impostaFineProgramma([] {});
        ChiudiDatabase();
    }
    AzzeraRegistroForm();
}
