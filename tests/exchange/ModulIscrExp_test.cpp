// The dispatch screen driven by its control names, with scripted boxes and a mail double;
// the rows are read back through a connection of its own.
#include "exchange/moduli/ModulIscrExp.h"
#include "exchange/NomiModuli.h"
#include "exchange/ProvaModuli.h"
#include "support/Comandi.h"
#include "competitions/Gare.h"
#include "foundations/Colori.h"
#include "foundations/Forme.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Valori.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "support/Fotografia.h"
#include "support/ServerSmtpProva.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Fixture that joins gtest with ProvaModuli, whose amb, db, riga, colonna and iscrizioni helpers
// every test below uses to drive the screen and read its rows back.
class ProvaForm : public ::testing::Test, public ProvaModuli {
protected:
    // Each mail the screen asks to send, in call order, recorded by the double installed in the
    // constructor; tests check the count and index it by position, so mandate[0] belongs to the
    // first marked club in grid order.
    QList<IngressiInviaMail> mandate;
    QStringList rifiutati;  // recipients the server refuses
    // The mail double is a static hook on ModulIscrExp, so it is installed here for every test and
    // must be cleared again in the destructor.
    ProvaForm()
    {
        impostaPosta();
        // The double answers 3 for a refused recipient and 0 otherwise; the generation test shows
        // 3 recorded as "ERR" and 0 as "SI", while a club with no address is never passed here and
        // gets "NO".
        ModulIscrExp::impostaInvioMail([this](const IngressiInviaMail& d) {
            mandate << d;
            return rifiutati.contains(d.pLMailTo) ? 3 : 0;
        });
    }
    // Clearing the hook with an empty function keeps a later test from calling into this destroyed
    // fixture through the captured this.
    ~ProvaForm() override { ModulIscrExp::impostaInvioMail({}); }

    // Helpers find controls by their object names, so a renamed control breaks every test that
    // uses them.
    static Griglia* griglia(QWidget& f) { return f.findChild<Griglia*>("FlxGrid1"); }
    static QPushButton* pulsante(QWidget& f, const char* nome) { return f.findChild<QPushButton*>(nome); }
    static QString testo(QWidget& f, const char* nome) { return f.findChild<QLabel*>(nome)->text(); }
    // The view buttons are named "Option1" followed by the index, so vista(f, 3) finds "Option13",
    // the view checked on opening and called "Tutti" below.
    static QRadioButton* vista(QWidget& f, int i) { return f.findChild<QRadioButton*>(QString("Option1%1").arg(i)); }
    // Loading happens when the form is shown, so each test shows it and lets pending events run
    // before reading the grid.
    static void apri(ModulIscrExp& f)
    {
        f.show();
        pilota::attendi(20);
    }
};

} // namespace

// Opening lists the competition's four clubs in code order, inserts their rows into the
// competition's table, and creates both season folders.
TEST_F(ProvaForm, OpensWithEveryClubHeadingsHeaderAndFolders)
{
    ModulIscrExp f;
    apri(f);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "MODULI PER LE ISCRIZIONI");
    Griglia* g = griglia(f);
    QStringList intestazioni;
    // Only the first seven headings are checked, although the grid has 14 columns.
    for (int c = 0; c < 7; ++c)
        intestazioni << g->TextMatrix(0, c);
    EXPECT_EQ(intestazioni, (QStringList{"COD.", "SOCIETA'", "X", "INVIATO", "MAIL", "", "RICEVUTO"}));
    EXPECT_EQ(g->Cols(), 14);
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0001", "0002", "0005", "0034"}));
    EXPECT_EQ(colonna(g, ModColSocieta),
              (QStringList{"Ginnastica Roma", "Virtus d'Aosta \"La Valle\"", "Senza Posta", "Estense"}));
    EXPECT_EQ(colonna(g, ModColInviato), (QStringList{"", "", "", ""}));
    // A fresh row shows a single blank in the mail column, not an empty string.
    EXPECT_EQ(colonna(g, ModColMail), (QStringList{" ", " ", " ", " "}));
    EXPECT_EQ(testo(f, "lbTot"), "4/4");
    EXPECT_EQ(testo(f, "lbCod"), "0012");
    EXPECT_EQ(testo(f, "lbProgr"), "2.4");
    EXPECT_EQ(testo(f, "lbData"), "12/04/2026");
    EXPECT_TRUE(vista(f, 3)->isChecked());
    // The stored description is the club's current name, quotes included, taken at opening.
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 2).value(6).toString(), "Virtus d'Aosta \"La Valle\"");
    EXPECT_TRUE(QDir(iscrizioni("Inviati_2026")).exists());
    EXPECT_TRUE(QDir(iscrizioni("DaInviare_2026")).exists());
    EXPECT_EQ(f.modello(), amb.programma() + "/Iscrizioni_Base.xlsx");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());
    // A club added later is listed from the next opening; nothing is inserted twice.
    f.reject();
    db.esegui("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (7, 'Nuova')");
    ModulIscrExp h;
    apri(h);
    EXPECT_EQ(testo(h, "lbTot"), "5/5");
}

// Double-click on a row or Enter on the current row toggles its mark between "X" and "", and
// colours the club and send cells while it is marked.
TEST_F(ProvaForm, MarksByDoubleClickEnterAndForEveryClub)
{
    ModulIscrExp f;
    apri(f);
    Griglia* g = griglia(f);
    // Row 2 is club 0002 because the grid starts in code order: 0001, 0002, 0005, 0034.
    clicCella(g, 2, ModColMail, Qt::LeftButton, true);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 2).value(0).toString(), "X");
    EXPECT_EQ(g->TextMatrix(2, ModColInvia), "X");
    EXPECT_EQ(g->CellBackColor(2, ModColSocieta), ColoreDaValore(ColoreModMarcato));
    EXPECT_EQ(g->CellBackColor(2, ModColInvia), ColoreDaValore(ColoreModMarcato));
    // Twice gives "", not the blank of a fresh row; the heading row marks nothing.
    clicCella(g, 2, ModColInviato, Qt::LeftButton, true);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 2).value(0).toString(), "");
    clicCella(g, 0, ModColMail, Qt::LeftButton, true);
    g->setRow(3);
    // Enter acts on the current row, set to 3 just above, so it marks club 5 and leaves club 1 at
    // its fresh blank.
    pilota::premi(g, Qt::Key_Return);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 5).value(0).toString(), "X");
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 1).value(0).toString(), " ");

    // "&Tutte" from a view that lists nobody still marks every club of the competition.
    vista(f, 2)->click();
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(testo(f, "lbTot"), "0/4");
    // The queued No answers the confirmation, so nothing is marked; the next click is answered Si.
    amb.dialoghi.rispondi({Risposta::No});
    pulsante(f, "cmdSelez1")->click();
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Confermi l'invio dei Moduli a TUTTE le Società");
    EXPECT_EQ(amb.dialoghi.ultimo().predefinito, 1);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 1).value(0).toString(), " ");
    amb.dialoghi.rispondi({Risposta::Si});
    pulsante(f, "cmdSelez1")->click();
    for (int c : {1, 2, 5, 34})
        EXPECT_EQ(riga("xModuliGara_GAF_26", 12, c).value(0).toString(), "X") << c;
    amb.dialoghi.rispondi({Risposta::Si});
    pulsante(f, "cmdSelez0")->click();
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Confermi di non inviare nessun Modulo");
    for (int c : {1, 2, 5, 34})
        EXPECT_EQ(riga("xModuliGara_GAF_26", 12, c).value(0).toString(), "") << c;
}

// Generation with club 1 refused by the double: each marked row gets its outcome, the fixed time,
// its workbook in the matching folder, and colours.
TEST_F(ProvaForm, GenerateRecordsOutcomeTimeFolderAndColours)
{
    rifiutati << "roma@esempio.it";
    amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(10, 37, 41)));
    ModulIscrExp f;
    apri(f);
    Griglia* g = griglia(f);
    for (int r = 1; r <= 4; ++r)
        clicCella(g, r, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();
    ASSERT_EQ(mandate.size(), 3);
    const double adesso = SerialeDaData(QDateTime(QDate(2026, 5, 10), QTime(10, 37, 41)));
    struct Atteso {
        int societa;
        const char* esito;
        const char* cartella;
        qint32 colore;
    };
    // Expected values in grid order, rows 1 to 4: the refused club stays to send as "ERR", the
    // club without mail stays to send as "NO", and the two that were mailed go to the sent folder
    // as "SI".
    const Atteso attesi[] = {{1, "ERR", "DaInviare_2026", ColoreModMailErr},
                             {2, "SI", "Inviati_2026", ColoreModMailSi},
                             {5, "NO", "DaInviare_2026", ColoreModMailNo},
                             {34, "SI", "Inviati_2026", ColoreModMailSi}};
    for (int i = 0; i < 4; ++i) {
        const Atteso& a = attesi[i];
        const QVariantList r = riga("xModuliGara_GAF_26", 12, a.societa);
        EXPECT_EQ(r.value(0).toString(), "") << a.societa;
        EXPECT_EQ(r.value(1).toDouble(), adesso) << a.societa;  // to the second: a double
        EXPECT_EQ(DataDaSeriale(r.value(1).toDouble()).time(), QTime(10, 37, 41));
        EXPECT_EQ(r.value(2).toString(), a.esito) << a.societa;
        EXPECT_TRUE(QFile::exists(iscrizioni(a.cartella) + '/' + NomeModuloInviato(RadiceModulo(12, a.societa))))
            << a.societa;
        // The grid shows the send time as day/month/two-digit year and hours:minutes, so 10:37:41
        // on 10 May 2026 reads "10/05/26 10:37".
        EXPECT_EQ(g->TextMatrix(i + 1, ModColInviato), "10/05/26 10:37");
        EXPECT_EQ(g->TextMatrix(i + 1, ModColMail), a.esito);
        EXPECT_EQ(g->CellBackColor(i + 1, ModColMail), ColoreDaValore(a.colore)) << a.societa;
        EXPECT_EQ(g->CellBackColor(i + 1, ModColSocieta), ColoreDaValore(ColoreModGenerato));
    }
    // The mail names the workbook in the Iscrizioni folder itself, while afterwards it is found
    // only in the folder of its outcome.
    EXPECT_EQ(mandate[0].plNote, "Ginnastica Roma");
    EXPECT_EQ(mandate[1].plNote, "Virtus d'Aosta \"La Valle\"");
    EXPECT_EQ(mandate[1].plMailFile, iscrizioni("Iscrizioni_0012_0002.xlsx"));
    EXPECT_EQ(Proc().Esito, 0);

    // The views by state; a new generation clears the import state.
    vista(f, 0)->click();
    EXPECT_FALSE(g->isVisible());
    vista(f, 1)->click();
    EXPECT_EQ(colonna(g, ModColCodice).size(), 4);
    vista(f, 2)->click();
    // View 2 lists the clubs not yet sent, here the "ERR" club 0001 and the "NO" club 0005; view 0
    // lists nobody and view 1 lists every generated club.
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0001", "0005"}));
    // A received date of 46150.5 is shown as "08/05/26 12:00", the half day giving noon, and is
    // coloured as received in view 3.
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModDataRicez = 46150.5, ModAtlNew = 3 WHERE ModSocieta = 5");
    vista(f, 3)->click();
    EXPECT_EQ(g->TextMatrix(3, ModColRicevuto), "08/05/26 12:00");
    EXPECT_EQ(g->CellBackColor(3, ModColRicevuto), ColoreDaValore(ColoreModRicevuto));
    // Row 3 is club 5 again; generating it anew resets its received date and count to zero.
    clicCella(g, 3, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 5).value(4).toDouble(), 0.0);
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 5).value(5).toInt(), 0);
}

// Without the base template the screen warns on opening and disables generation, yet the button
// still records "NO" with a time for the marked club, sends no mail and writes no file.
TEST_F(ProvaForm, WithoutTemplateEveryMarkedClubGetsNo)
{
    QFile::remove(amb.programma() + "/Iscrizioni_Base.xlsx");
    ModulIscrExp f;
    apri(f);
    EXPECT_EQ(amb.dialoghi.ultimo().testo,
              "Non esiste il Modulo Base per la generazione\ndei 'Moduli di Iscrizione' da inviare");
    EXPECT_FALSE(f.generazioneAbilitata());
    clicCella(griglia(f), 1, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();
    EXPECT_TRUE(mandate.isEmpty());
    const QVariantList r = riga("xModuliGara_GAF_26", 12, 1);
    EXPECT_EQ(r.value(2).toString(), "NO");
    EXPECT_GT(r.value(1).toDouble(), 0.0);
    EXPECT_TRUE(QDir(iscrizioni()).entryList(QDir::Files).isEmpty());
}

TEST_F(ProvaForm, HeadingClicksOrderAndAClubChoiceListsOne)
{
    // A second row for club 2 with an older name sorts first by name, showing the order comes from
    // the stored name rather than the one displayed.
    db.esegui("INSERT INTO xModuliGara_GAF_26 (ModGara, ModSocieta, ModSocDescr, ModInvia, ModDataInvio, ModEmail)"
              " VALUES (12, 2, 'Aaa vecchio nome', ' ', 0, ' ')");
    ModulIscrExp f;
    apri(f);
    Griglia* g = griglia(f);
    // "SOCIETA'" orders by the name stored in the table, not the one shown.
    clicCella(g, 0, ModColSocieta);
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0002", "0034", "0001", "0005"}));
    // A left click on a heading sorts ascending and a right click descending; on the code column
    // this gives 0034, 0005, 0002, 0001.
    clicCella(g, 0, ModColSocieta, Qt::RightButton);
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0005", "0001", "0034", "0002"}));
    clicCella(g, 0, ModColCodice, Qt::RightButton);
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0034", "0005", "0002", "0001"}));
    // Choosing a club lists it alone, by code, in the view "Tutti".
    vista(f, 0)->click();
    auto* cb = f.findChild<QComboBox*>("cbSocieta");
    cb->setCurrentIndex(cb->findText("Estense"));
    // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's choice
    // would.
    Q_EMIT cb->activated(cb->currentIndex());
    EXPECT_EQ(colonna(g, ModColCodice), (QStringList{"0034"}));
    EXPECT_TRUE(vista(f, 3)->isChecked());
    EXPECT_EQ(testo(f, "lbTot"), "1/4");
    // Command11 clears the choice to index -1 and lists all four clubs again.
    pulsante(f, "Command11")->click();
    EXPECT_EQ(cb->currentIndex(), -1);
    EXPECT_EQ(colonna(g, ModColCodice).size(), 4);
}

TEST_F(ProvaForm, DoubleClickOnTheCodeOpensTheClubEditor)
{
    QString aperto;
    // The GtbSocieta opener is replaced so the test can read the club name the screen hands over,
    // through GtbSocieta::plSoce, without showing the editor.
    RegistraForm(NomiForm::GtbSocieta, [&](QWidget*) { aperto = GtbSocieta::plSoce(); });
    ModulIscrExp f;
    apri(f);
    clicCella(griglia(f), 2, ModColCodice, Qt::LeftButton, true);
    EXPECT_EQ(aperto, "Virtus d'Aosta \"La Valle\"");
    // A double-click on the code opens the editor instead of toggling the mark, so the row keeps
    // its fresh blank.
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 2).value(0).toString(), " ");
}

TEST_F(ProvaForm, CompetitionChoiceMovesToItsTableTemplateAndFolders)
{
    qint32 scelta = 13;
    // The chooser reads scelta each time Command2 is clicked, so the later assignments pick other
    // competitions with the same form.
    registraSceltaGara(scelta);
    ModulIscrExp f;
    apri(f);
    pulsante(f, "Command2")->click();
    EXPECT_EQ(testo(f, "lbCod"), "0013");
    // Competition 13 is a team one: its rows go to the SQD table of 2026 with the Team template,
    // and none are added to the GAF table.
    EXPECT_EQ(f.modelloDati().tabella(), "xModuliGara_SQD_26");
    EXPECT_EQ(f.modello(), amb.programma() + "/Iscrizioni_Team.xlsx");
    EXPECT_EQ(colonna(griglia(f), ModColCodice).size(), 4);
    EXPECT_EQ(riga("xModuliGara_SQD_26", 13, 34).value(2).toString(), " ");
    EXPECT_TRUE(riga("xModuliGara_GAF_26", 13, 34).isEmpty());
    clicCella(griglia(f), 4, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();
    EXPECT_EQ(riga("xModuliGara_SQD_26", 13, 34).value(2).toString(), "SI");
    EXPECT_TRUE(QFile::exists(iscrizioni("Inviati_2026/Iscrizioni_0013_0034.xlsx")));
    xlsx::ArchivioZip squadre;
    ASSERT_TRUE(squadre.apri(iscrizioni("Inviati_2026/Iscrizioni_0013_0034.xlsx"), true));
    // The sent workbook must come from the team template, recognised by its team heading in the
    // shared strings.
    EXPECT_TRUE(squadre.leggi("xl/sharedStrings.xml").value_or("").contains("SQUADRA (A, B, C ...)"));

    // Another season's competition: its own folders.
    scelta = 14;
    pulsante(f, "Command2")->click();
    EXPECT_EQ(f.modelloDati().tabella(), "xModuliGara_GAF_25");
    EXPECT_TRUE(QDir(iscrizioni("Inviati_2025")).exists());

    // No competition chosen: nothing inserted, nothing listed.
    scelta = 0;
    const int prima = db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25").toInt();
    pulsante(f, "Command2")->click();
    EXPECT_FALSE(griglia(f)->isVisible());
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25 WHERE ModGara = 0").toInt(), 0);
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25").toInt(), prima);
}

// Year 2031 makes the screen look for xModuliGara_SQD_31; that table is not there, so the screen
// names it in a message and closes. The test shows the form directly and waits longer, since apri
// would not fit a form that closes itself.
TEST_F(ProvaForm, WithoutItsTableTheScreenCloses)
{
    attiva(12, 2026, "SQD");
    Proc().GaraAttiva.BasAnno = 2031;
    ModulIscrExp f;
    f.show();
    pilota::attendi(40);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("xModuliGara_SQD_31"));
}

// The same generation through the real mail path: a loopback SMTP server that refuses addresses
// with "roma@", settings pointing at it, the SendEmail program copied beside the program, and the
// hook cleared.
TEST_F(ProvaForm, EndToEndThroughTheMailWindowAndTheLoopbackServer)
{
    ServerSmtpProva server({.rifiuta = QStringLiteral("roma@")});
    ASSERT_TRUE(server.avviato()) << server.errore().toStdString();
    ScriviImpostazione(Impostazioni::EmailServer, "127.0.0.1");
    ScriviImpostazione(Impostazioni::EmailPorta, QString::number(server.porta()));
    ScriviImpostazione(Impostazioni::EmailUtente, "");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELTA_SENDEMAIL), amb.programma() + "/SendEmail"));
    ModulIscrExp::impostaInvioMail({});
    ModulIscrExp f;
    apri(f);
    for (int r : {1, 2, 4})
        clicCella(griglia(f), r, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();

    // The club whose address the server refused: "ERR", its workbook still to send.
    EXPECT_EQ(riga("xModuliGara_GAF_26", 12, 1).value(2).toString(), "ERR");
    EXPECT_TRUE(QFile::exists(iscrizioni("DaInviare_2026/Iscrizioni_0012_0001.xlsx")));
    // The others received their workbook, byte for byte the one filed as sent.
    const auto messaggi = server.messaggi(2);
    ASSERT_EQ(messaggi.size(), 2);
    for (const auto& [societa, destinatari] : {std::pair{2, QStringList{"aosta@esempio.it"}},
                                               std::pair{34, QStringList{"uno@esempio.it", "tre@esempio.it"}}}) {
        EXPECT_EQ(riga("xModuliGara_GAF_26", 12, societa).value(2).toString(), "SI") << societa;
        const QString nome = NomeModuloInviato(RadiceModulo(12, societa));
        const QByteArray archiviato = amb.leggiFile("Iscrizioni/Inviati_2026/" + nome);
        ASSERT_FALSE(archiviato.isEmpty()) << societa;
        bool trovato = false;
        // Messages are matched by their recipient list rather than by position, since the test
        // does not fix their arrival order.
        for (const QJsonObject& m : messaggi) {
            QStringList a;
            for (const auto& d : m.value("destinatari").toArray())
                a << d.toString();
            if (a != destinatari)
                continue;
            trovato = true;
            EXPECT_EQ(m.value("oggetto").toString(), "Modulo per le Iscizioni alla gara");
            const QJsonArray allegati = m.value("allegati").toArray();
            ASSERT_EQ(allegati.size(), 1);
            EXPECT_EQ(allegati[0].toObject().value("nome").toString(), nome);
            // The server reports attachments as hex text; once decoded they must equal the filed
            // copy byte for byte.
            EXPECT_EQ(QByteArray::fromHex(allegati[0].toObject().value("dati").toString().toLatin1()), archiviato);
        }
        EXPECT_TRUE(trovato) << societa;
    }
}

// Runs only when a photo folder is set; the snapshot shows two generated rows and one marked row,
// after the window is shrunk to the smallest size its layout allows.
TEST_F(ProvaForm, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    ModulIscrExp f;
    apri(f);
    clicCella(griglia(f), 1, ModColSocieta, Qt::LeftButton, true);
    clicCella(griglia(f), 2, ModColSocieta, Qt::LeftButton, true);
    pulsante(f, "Command13")->click();
    clicCella(griglia(f), 3, ModColSocieta, Qt::LeftButton, true);
    f.resize(1, 1);
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "ModulIscrExp"));
}
