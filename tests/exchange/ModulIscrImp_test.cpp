// The returned-workbook screen driven by its control names with scripted boxes: the opening,
// the marks and the copy of a picked workbook, the import run, the competition choice, the
// opening of a workbook, and the layout panel; rows read back through a connection of its own.
#include "exchange/moduli/ModulIscrImp.h"
#include "exchange/NomiModuli.h"
#include "exchange/ProvaRicezione.h"
#include "exchange/Registrazione.h"
#include "competitions/Gare.h"
#include "foundations/Colori.h"
#include "foundations/Griglia.h"
#include "foundations/Valori.h"
#include "masterdata/moduli/GtbSocieta.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/Disposizione.h"
#include "support/Fotografia.h"
#include "support/StampaValori.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

class ProvaImp : public ProvaRicezione {
protected:
    static Griglia* griglia(QWidget& f) { return f.findChild<Griglia*>("FlxGrid1"); }
    static QPushButton* pulsante(QWidget& f, const char* nome) { return pilota::figlio<QPushButton>(f, nome); }
    static QString testo(QWidget& f, const char* nome) { return pilota::figlio<QLabel>(f, nome)->text(); }
    static QLineEdit* casella(QWidget& f, int i) { return pilota::figlio<QLineEdit>(f, QString("Txt%1").arg(i)); }
    static QComboBox* tipo(QWidget& f) { return pilota::figlio<QComboBox>(f, "cbParam"); }
    static QFrame* pannello(QWidget& f) { return pilota::figlio<QFrame>(f, "pctParam"); }
    static void apri(ModulIscrImp& f)
    {
        f.resize(1500, 700);
        f.show();
        pilota::attendi(20);
    }
    // The grid row of a club, 0 when not listed.
    static int rigaDi(Griglia* g, qint32 societa)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, RicColCodice) == QStringLiteral("%1").arg(societa, 4, 10, QLatin1Char('0')))
                return r;
        return 0;
    }
    QStringList parametri() const
    {
        return LetturaSeparata(amb).testi("SELECT IxCodice, IxPrimaRiga, IxColErr, IxSquadra, IxTessera, IxSocieta, IxNome,"
                                          " IxCategoria, IxDataNasc, IxLivello, IxFoglio FROM xImpIscrizioni ORDER BY rowid");
    }
};

TEST_F(ProvaImp, OpensWithEveryClubTheFoundWorkbooksAndTheDefaultLayout)
{
    amb.scriviFile("Iscrizioni/roma.XLSX", "x");
    ModulIscrImp f;
    apri(f);
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), "IMPORTAZIONE MODULI ISCRIZIONI");
    Griglia* g = griglia(f);
    QStringList intestazioni;
    for (int c = 0; c < ColonneRicevuti; ++c)
        intestazioni << g->TextMatrix(0, c);
    EXPECT_EQ(intestazioni, (QStringList{"COD.", "SOCIETA'", "", "INVIATO", "", "X", "RICEVUTO", "NEW", "OLD", "ERR", "F",
                                         "E", "SIGLA"}));
    EXPECT_EQ(colonna(g, RicColCodice), (QStringList{"0034", "0001", "0005", "0002"}));
    // Found under the short name in another letter case.
    const int roma = rigaDi(g, 1);
    EXPECT_EQ(g->TextMatrix(roma, RicColFile), "S");
    EXPECT_EQ(g->CellBackColor(roma, RicColFile), ColoreDaValore(ColoreRicTrovato));
    EXPECT_EQ(spedizione(1).value(5).toString(), "S");
    EXPECT_EQ(spedizione(2).value(5).toString(), " ");
    EXPECT_EQ(testo(f, "lbFiles"), "1");
    EXPECT_EQ(testo(f, "lbTot"), "4/4");
    EXPECT_EQ(testo(f, "lbCod"), "0012");
    EXPECT_EQ(testo(f, "lbParam"), "INDIVIDUALE");
    EXPECT_FALSE(pannello(f)->isVisible());
    EXPECT_TRUE(QDir(iscrizioni("Ricevuti_2026")).exists());
    // The built-in layout is stored in the empty table and is the one in use.
    EXPECT_EQ(parametri(), QStringList{"INDIVIDUALE|5|6|1|2|0|3|4|5|0|MODULO INDIVIDUALI"});
    EXPECT_EQ(f.ParametroCorrente().IxFoglio, "MODULO INDIVIDUALI");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty()) << amb.dialoghi.testiMostrati().join("|").toStdString();

    // A club choice puts its workbook in the file label; a club without one colours it.
    auto* cb = pilota::figlio<QComboBox>(f, "cbSocieta");
    auto* etichetta = pilota::figlio<QLabel>(f, "lbFileExt");
    cb->setCurrentIndex(cb->findText("Ginnastica Roma"));
    Q_EMIT cb->activated(cb->currentIndex());
    EXPECT_EQ(etichetta->text(), iscrizioni("roma.XLSX"));
    EXPECT_EQ(colonna(g, RicColCodice), QStringList{"0001"});
    cb->setCurrentIndex(cb->findText("Estense"));
    Q_EMIT cb->activated(cb->currentIndex());
    EXPECT_EQ(etichetta->text(), "");
    EXPECT_EQ(etichetta->palette().color(QPalette::Window), ColoreDaValore(ColoreFileMancante));
    pulsante(f, "Command11")->click();
    EXPECT_EQ(colonna(g, RicColCodice).size(), 4);

    // A header press orders in place: "NEW" numerically, the right button descending.
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModAtlNew = 12 WHERE ModSocieta = 5");
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModAtlNew = 9 WHERE ModSocieta = 2");
    pulsante(f, "Command11")->click();
    clicCella(g, 0, RicColNuovi, Qt::RightButton);
    EXPECT_EQ(colonna(g, RicColCodice), (QStringList{"0005", "0002", "0034", "0001"}));
    pulsante(f, "Command11")->click();
    EXPECT_EQ(colonna(g, RicColCodice), (QStringList{"0005", "0002", "0034", "0001"}));
}

TEST_F(ProvaImp, MarksAskForAMissingWorkbookAndCopyThePickedOne)
{
    amb.scriviFile("Iscrizioni/ROMA.xls", "x");
    ModulIscrImp f;
    apri(f);
    Griglia* g = griglia(f);
    // A found workbook: marked without a question; a second click clears the mark.
    clicCella(g, rigaDi(g, 1), RicColRicevi);
    EXPECT_EQ(spedizione(1).value(0).toString(), "X");
    EXPECT_EQ(g->TextMatrix(rigaDi(g, 1), RicColRicevi), "X");
    EXPECT_EQ(g->CellBackColor(rigaDi(g, 1), RicColSocieta), ColoreDaValore(ColoreRicMarcato));
    clicCella(g, rigaDi(g, 1), RicColRicevi);
    EXPECT_EQ(spedizione(1).value(0).toString(), "");
    EXPECT_TRUE(amb.dialoghi.messaggi.isEmpty());

    // No workbook: No, a cancelled dialog, a path that is not there change nothing.
    amb.scriviFile("altrove/Estense Modulo.XLSX", "scelto");
    amb.dialoghi.rispondi({Risposta::No, Risposta::Si, Risposta::Si, Risposta::Si});
    amb.dialoghi.file = {"", amb.percorso("altrove/manca.xlsx"), amb.percorso("altrove/Estense Modulo.XLSX")};
    for (int i = 0; i < 3; ++i) {
        clicCella(g, rigaDi(g, 34), RicColRicevi);
        EXPECT_EQ(spedizione(34).value(0).toString(), " ") << i;
    }
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Il file da importare non esiste nella cartella\n" + iscrizioni() + "\nLO VUOI CERCARE");
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "FILE INESISTENTE");
    // Yes with a workbook picked: copied under the sent name with its ending, and marked.
    clicCella(g, rigaDi(g, 34), RicColRicevi);
    EXPECT_EQ(spedizione(34).value(0).toString(), "X");
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Iscrizioni_0012_0034.xlsx"), "scelto");
    EXPECT_EQ(testo(f, "lbFileExt"), iscrizioni("Iscrizioni_0012_0034.xlsx"));
    EXPECT_EQ(g->TextMatrix(rigaDi(g, 34), RicColFile), "S");
    // Enter on a row toggles too.
    g->setRow(rigaDi(g, 34));
    pilota::premi(g, Qt::Key_Return);
    EXPECT_EQ(spedizione(34).value(0).toString(), "");
}

TEST_F(ProvaImp, ImportRunsOverTheMarkedClubsAndRefreshes)
{
    scriviModulo(iscrizioni("ROMA.xlsx"), {{"", "AT01234", "rossi anna", "a2", nata2015}});
    const QByteArray pulito = amb.leggiFile("Iscrizioni/ROMA.xlsx");
    amb.scriviFile("Iscrizioni/SP.xlsx", "rotto");
    ModulIscrImp f;
    apri(f);
    Griglia* g = griglia(f);
    clicCella(g, rigaDi(g, 1), RicColRicevi);
    clicCella(g, rigaDi(g, 5), RicColRicevi);
    pulsante(f, "Command13")->click();
    EXPECT_EQ(ricostruzioni, 1);
    EXPECT_EQ(iscritte(), QStringList{"1234|ROSSI ANNA|A2|1"});
    EXPECT_EQ(amb.leggiFile("Iscrizioni/Ricevuti_2026/ROMA.xlsx"), pulito);
    // The list shows the outcome; the reason of the unreadable workbook is shown once, last.
    const int roma = rigaDi(g, 1);
    EXPECT_EQ(g->TextMatrix(roma, RicColRicevi), " ");
    EXPECT_EQ(g->TextMatrix(roma, RicColRicevuto), "10/05/26 10:37");
    EXPECT_EQ(g->TextMatrix(roma, RicColNuovi), "1");
    EXPECT_EQ(g->TextMatrix(roma, RicColFile), "S");   // now in the received folder
    EXPECT_EQ(g->CellBackColor(roma, RicColSocieta), ColoreDaValore(ColoreRicRicevuto));
    EXPECT_EQ(g->TextMatrix(rigaDi(g, 5), RicColErrori), "E");
    ASSERT_EQ(amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.startsWith("ERRORE\n" + QString::number(ErroreInatteso) + " - SP.xlsx: "));
}

TEST_F(ProvaImp, CompetitionChoiceResolvesTableFolderAndHeader)
{
    qint32 scelta = 14;
    registraSceltaGara(scelta);
    ModulIscrImp f;
    apri(f);
    pannello(f)->show();
    pulsante(f, "Command2")->click();
    EXPECT_FALSE(pannello(f)->isVisible());
    EXPECT_EQ(testo(f, "lbCod"), "0014");
    EXPECT_EQ(f.modelloDati().tabella(), "xModuliGara_GAF_25");
    EXPECT_EQ(f.modelloDati().cartellaRicevuti(), iscrizioni("Ricevuti_2025"));
    EXPECT_TRUE(QDir(iscrizioni("Ricevuti_2025")).exists());
    EXPECT_EQ(colonna(griglia(f), RicColCodice).size(), 4);
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25 WHERE ModGara = 14").toInt(), 4);

    // No competition chosen: nothing inserted, nothing listed.
    scelta = 0;
    const int prima = db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25").toInt();
    pulsante(f, "Command2")->click();
    EXPECT_FALSE(griglia(f)->isVisible());
    EXPECT_EQ(testo(f, "lbTot"), "0/0");
    EXPECT_EQ(db.valore("SELECT COUNT(*) FROM xModuliGara_GAF_25").toInt(), prima);
}

TEST_F(ProvaImp, WorkbooksOpenWithTheirProgramAndTheClubEditorFromTheCode)
{
    AvviatoreFinto avviatore;
    QString aperto;
    RegistraForm(NomiForm::GtbSocieta, [&](QWidget*) { aperto = GtbSocieta::plSoce(); });
    amb.scriviFile("Iscrizioni/AOSTA.xlsx", "x");
    amb.scriviFile("altrove/scelto.xls", "x");
    ModulIscrImp f;
    apri(f);
    Griglia* g = griglia(f);
    clicCella(g, rigaDi(g, 2), RicColCodice, Qt::LeftButton, true);
    EXPECT_EQ(aperto, "Virtus d'Aosta \"La Valle\"");
    clicCella(g, rigaDi(g, 2), RicColRicevuto, Qt::LeftButton, true);
    // Not found: asked, picked, opened.
    amb.dialoghi.rispondi({Risposta::Si});
    amb.dialoghi.file = {amb.percorso("altrove/scelto.xls")};
    clicCella(g, rigaDi(g, 1), RicColNuovi, Qt::LeftButton, true);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "File XLS da visualizzare non trovato\nLO VUOI CERCARE");
    EXPECT_EQ(avviatore.aperti, (QStringList{iscrizioni("AOSTA.xlsx"), amb.percorso("altrove/scelto.xls")}));
    // The file label: a double click opens its file, or says it is not there.
    auto* etichetta = pilota::figlio<QLabel>(f, "lbFileExt");
    etichetta->setText(amb.percorso("altrove/manca.xls"));
    QMouseEvent doppio(QEvent::MouseButtonDblClick, QPointF(2, 2), etichetta->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(etichetta, &doppio);
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Il file non esiste");
    EXPECT_EQ(avviatore.aperti.size(), 2);
}

TEST_F(ProvaImp, LayoutPanelStoresChangesAndDeletesLayouts)
{
    ModulIscrImp f;
    apri(f);
    pulsante(f, "cmdPctPar")->click();
    ASSERT_TRUE(pannello(f)->isVisible());
    EXPECT_EQ(tipo(f)->currentText(), "INDIVIDUALE");
    QStringList valori;
    for (int i = 0; i < 10; ++i)
        valori << casella(f, i)->text();
    EXPECT_EQ(valori, (QStringList{"5", "6", "1", "2", "0", "3", "4", "5", "0", "MODULO INDIVIDUALI"}));
    EXPECT_TRUE(pulsante(f, "cmdParam2")->isVisible());

    // A new name: stored beside the default, in use at once; the setting stays.
    tipo(f)->setEditText("SQUADRE");
    const QStringList nuovi{"3", "7", "1", "2", "x", "3", "4", "", "0", "MODULO SQUADRE"};
    for (int i = 0; i < 10; ++i)
        casella(f, i)->setText(nuovi[i]);
    pulsante(f, "cmdParam0")->click();
    EXPECT_FALSE(pannello(f)->isVisible());
    EXPECT_EQ(parametri(), (QStringList{"INDIVIDUALE|5|6|1|2|0|3|4|5|0|MODULO INDIVIDUALI",
                                        "SQUADRE|3|7|1|2|0|3|4|0|0|MODULO SQUADRE"}));
    EXPECT_EQ(testo(f, "lbParam"), "SQUADRE");
    EXPECT_EQ(f.ParametroCorrente().IxColErr, 7);
    EXPECT_EQ(LeggiValore(Impostazioni::IscrizioniParametro), "");

    // Chosen in the box: the setting remembers it; stored again under another letter case,
    // it replaces its row.
    pulsante(f, "cmdPctPar")->click();
    tipo(f)->setCurrentIndex(tipo(f)->findText("SQUADRE"));
    Q_EMIT tipo(f)->activated(tipo(f)->currentIndex());
    EXPECT_EQ(LeggiValore(Impostazioni::IscrizioniParametro), "SQUADRE");
    EXPECT_EQ(casella(f, 1)->text(), "7");
    tipo(f)->setEditText("squadre");
    casella(f, 0)->setText("9");
    pulsante(f, "cmdParam0")->click();
    EXPECT_EQ(parametri().value(1), "squadre|9|7|1|2|0|3|4|0|0|MODULO SQUADRE");
    EXPECT_EQ(parametri().size(), 2);

    // A blank sheet or a blank name: the message, nothing stored, the panel stays.
    pulsante(f, "cmdPctPar")->click();
    casella(f, 9)->setText("   ");
    pulsante(f, "cmdParam0")->click();
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "FOGLIO UTILE");
    EXPECT_EQ(amb.dialoghi.ultimo().testo,
              "Indicare il nome del Foglio o parte di esso\nInserire '*' per importazione da più fogli");
    EXPECT_TRUE(pannello(f)->isVisible());
    tipo(f)->setEditText("  ");
    casella(f, 9)->setText("FOGLIO");
    pulsante(f, "cmdParam0")->click();
    EXPECT_EQ(amb.dialoghi.ultimo().titolo, "NOME DEL TIPO");
    EXPECT_EQ(parametri().size(), 2);

    // Delete: No keeps it; Yes deletes it and the panel stays open with empty boxes.
    tipo(f)->setCurrentIndex(tipo(f)->findText("squadre"));
    Q_EMIT tipo(f)->activated(tipo(f)->currentIndex());
    amb.dialoghi.rispondi({Risposta::No});
    pulsante(f, "cmdParam2")->click();
    EXPECT_EQ(amb.dialoghi.ultimo().testo, "Confermi l'eliminazione del Tipo\nsquadre");
    EXPECT_EQ(amb.dialoghi.ultimo().predefinito, 2);
    EXPECT_EQ(parametri().size(), 2);
    amb.dialoghi.rispondi({Risposta::Si});
    pulsante(f, "cmdParam2")->click();
    EXPECT_EQ(parametri(), QStringList{"INDIVIDUALE|5|6|1|2|0|3|4|5|0|MODULO INDIVIDUALI"});
    EXPECT_TRUE(pannello(f)->isVisible());
    EXPECT_EQ(casella(f, 9)->text(), "");
    EXPECT_FALSE(pulsante(f, "cmdParam2")->isVisible());
    // The only layout deleted: the refill stores the built-in one again.
    tipo(f)->setCurrentIndex(tipo(f)->findText("INDIVIDUALE"));
    Q_EMIT tipo(f)->activated(tipo(f)->currentIndex());
    amb.dialoghi.rispondi({Risposta::Si});
    pulsante(f, "cmdParam2")->click();
    EXPECT_EQ(parametri(), QStringList{"INDIVIDUALE|5|6|1|2|0|3|4|5|0|MODULO INDIVIDUALI"});
    EXPECT_EQ(tipo(f)->count(), 2);

    // F2 closes the panel only; the second closes the screen.
    pilota::attiva(&f);
    pilota::premiNellaFinestra(&f, Qt::Key_F2);
    pilota::attendi(30);
    EXPECT_FALSE(pannello(f)->isVisible());
    EXPECT_TRUE(f.isVisible());
    pilota::premiNellaFinestra(&f, Qt::Key_F2);
    pilota::attendi(30);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ProvaImp, ALayoutNamedAfterTheProgrammeIsCurrentAtOpening)
{
    db.esegui("INSERT INTO xImpIscrizioni VALUES ('INDIVIDUALE', 5, 6, 1, 2, 0, 3, 4, 5, 0, 'MODULO INDIVIDUALI'),"
              " ('MODULI GAF', 4, 8, 1, 2, 0, 3, 4, 5, 0, 'ISCRITTE')");
    ScriviImpostazione(Impostazioni::IscrizioniParametro, " INDIVIDUALE ");
    ModulIscrImp f;
    apri(f);
    EXPECT_EQ(testo(f, "lbParam"), "MODULI GAF");
    EXPECT_EQ(f.ParametroCorrente().IxColErr, 8);
    EXPECT_EQ(f.ParametroCorrente().IxFoglio, "ISCRITTE");
    EXPECT_EQ(LeggiValore(Impostazioni::IscrizioniParametro), "INDIVIDUALE");
}

TEST_F(ProvaImp, WithoutItsTableTheScreenCloses)
{
    attiva(12, 2026, "SQD");
    Proc().GaraAttiva.BasAnno = 2031;
    ModulIscrImp f;
    f.show();
    pilota::attendi(40);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(amb.dialoghi.ultimo().testo.contains("xModuliGara_SQD_31"));
    EXPECT_FALSE(QDir(iscrizioni("Ricevuti_2031")).exists());
}

TEST_F(ProvaImp, TheMenuItemOpensTheScreen)
{
    RegistraScambio();
    EXPECT_TRUE(FormRegistrata(NomiForm::ModulIscrImp));
    pilota::Passi passi;
    QString titolo;
    passi.poi([&](QDialog* d) {
        titolo = d->windowTitle();
        pilota::premiNellaFinestra(d, Qt::Key_F2);
    });
    passi.avvia();
    EXPECT_TRUE(MostraForm(NomiForm::ModulIscrImp, nullptr));
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(titolo, "IMPORTAZIONE MODULI ISCRIZIONI");
}

// The list as the screen opens and at 1024 x 768: every column whole, its headings and texts
// fitting, no control cut or overlapping, also with a long club name, dates and counts in
// every row. With
// BRELTA_FOTO the screen is saved as it opens (on the screen the offscreen platform was
// given) and at 1024 x 768.
TEST_F(ProvaImp, EveryColumnReadableAt1024x768)
{
    db.esegui("UPDATE Societa SET SocDescrizione = 'Polisportiva Ginnastica V. Aosta' WHERE SocCodice = 2");
    amb.scriviFile("Iscrizioni/ROMA.xlsx", "x");
    ModulIscrImp f;
    f.show();
    pilota::attendi(30);
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModDataInvio = 46150.5, ModDataRicez = 46151.25, ModAtlNew = 128,"
              " ModAtlOld = 114, ModAtlErr = 112, ModRicevi = 'X', ModErrori = 'E'");
    pulsante(f, "Command11")->click();
    pilota::attendi(30);
    if (!cartellaFoto().isEmpty())
        EXPECT_TRUE(fotografa(f, "ModulIscrImp_apertura"));
    EXPECT_EQ(ProblemiColonne(f).join(u'\n').toStdString(), "") << "as it opens";
    MostraAllaDimensione(f, 1024, 768);
    EXPECT_EQ(ProblemiColonne(f).join(u'\n').toStdString(), "");
    EXPECT_EQ(ProblemiDisposizione(f).join(u'\n').toStdString(), "");
    if (!cartellaFoto().isEmpty())
        EXPECT_TRUE(fotografa(f, "ModulIscrImp_1024x768"));
}

TEST_F(ProvaImp, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    amb.scriviFile("Iscrizioni/ROMA.xlsx", "x");
    ModulIscrImp f;
    apri(f);
    clicCella(griglia(f), 2, RicColRicevi);
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModDataInvio = 46150.5");
    db.esegui("UPDATE xModuliGara_GAF_26 SET ModDataRicez = 46151.25, ModAtlNew = 8, ModErrori = 'E', ModAtlErr = 1"
              " WHERE ModSocieta = 2");
    pulsante(f, "Command11")->click();
    f.resize(1300, 600);
    pulsante(f, "cmdPctPar")->click();
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "ModulIscrImp"));
    f.resize(1, 1);
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "ModulIscrImp-minima"));
}

} // namespace
