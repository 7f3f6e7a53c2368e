// The team score screen worked from the keyboard: opened from the main window by a
// specialty's F-key or a category button, names typed with the club filter following, scores
// typed and confirmed with each question answered both ways through the scripted boxes; every
// stored row read back through a separate connection.
#include "SchermoTeamProva.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Ini.h"
#include "foundations/Suoni.h"
#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiTeam.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "support/Disposizione.h"
#include "support/PilotaDialoghi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;
namespace pilota = brelta::test::pilota;


// A name's first letters find the athlete, the club filter follows; a score with and without
// the automatic comma, and every question of Enter answered both ways.
TEST(PunteggiTeam, DaTastieraConLeDomande)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("PunteggiTeam"));
        auto* nome = controllo<QLineEdit>(d, "Txt1");
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        auto* societa = controllo<QComboBox>(d, "cbSocieta");
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("ALLIEVE"));
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Corpo libero"));
        EXPECT_EQ(controllo<QLabel>(d, "lbTratt")->text(), QStringLiteral("-"));
        EXPECT_EQ(voci(societa), (QStringList{QStringLiteral(" "), QStringLiteral("PRO PATRIA"), QStringLiteral("VIRTUS")}));
        ASSERT_TRUE(nome->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), nome);

        // One row: the entry filled, the athlete's club chosen, a beep, the score box.
        digita(d, QStringLiteral("bi"));
        EXPECT_EQ(nome->text(), QStringLiteral("BIANCHI BEA"));
        EXPECT_EQ(societa->currentText(), QStringLiteral("VIRTUS"));
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdNoSoc")->isVisible());
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        EXPECT_EQ(controllo<QLabel>(d, "lbClTeam")->text(), QStringLiteral("A"));
        EXPECT_EQ(controllo<QLineEdit>(d, "txDato1")->text(), QStringLiteral("0002"));
        EXPECT_EQ(s.bip, 1);
        EXPECT_EQ(QApplication::focusWidget(), punti);
        EXPECT_EQ(punti->text(), QStringLiteral("0"));   // the row's score: none yet
        EXPECT_FALSE(s.cursore.isEmpty());   // the pointer follows the box through the seam
        digita(d, QStringLiteral("9.5"));
        invio(d);
        EXPECT_EQ(riga(s.g, QStringLiteral("0002"), "COR"), (QVariantList{9.5, QStringLiteral(" ")}));
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), nome);
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo1")->text(), QStringLiteral("9,50"));

        // The club filter cleared; a name that finds nothing beeps and selects its last letter.
        controllo<QPushButton>(d, "cmdNoSoc")->click();
        EXPECT_EQ(societa->currentIndex(), 0);
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdNoSoc")->isVisible());
        nome->setFocus();
        digita(d, QStringLiteral("q"));
        EXPECT_EQ(s.bip, 2);
        EXPECT_EQ(nome->selectedText(), QStringLiteral("Q"));

        // Every question both ways, on the same athlete (F12 lists her scored row too; a save
        // turns it off).
        tasto(d, Qt::Key_F12);
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkF12")->isChecked());
        const struct {
            const char* digitato;
            bool virgola;
            std::initializer_list<Risposta> risposte;
            QStringList titoli;
            QVariantList salvato;   // empty: nothing stored, the focus back on the score box
        } casi[] = {
            {"0", false, {Risposta::No}, {"ZERO PUNTI"}, {}},
            {"0", false, {Risposta::Si}, {"ZERO PUNTI"}, {0.0, QStringLiteral("0")}},
            {"", false, {Risposta::Si, Risposta::No}, {"ZERO PUNTI", "PUNTEGGIO ANOMALO"}, {}},
            {"", false, {Risposta::Si, Risposta::Si}, {"ZERO PUNTI", "PUNTEGGIO ANOMALO"}, {0.0, QStringLiteral("0")}},
            {"4", false, {Risposta::No}, {"PUNTEGGIO BASSO"}, {}},
            {"4", false, {Risposta::Si}, {"PUNTEGGIO BASSO"}, {4.0, QStringLiteral(" ")}},
            {"11", false, {Risposta::No}, {"PUNTEGGIO ALTO"}, {}},
            {"10,5", false, {Risposta::Si}, {"PUNTEGGIO ALTO"}, {10.5, QStringLiteral(" ")}},
            {"9,53", false, {Risposta::No}, {"PUNTEGGIO ANOMALO"}, {}},
            {"9,53", false, {Risposta::Si}, {"PUNTEGGIO ANOMALO"}, {9.53, QStringLiteral(" ")}},
            {"5", false, {}, {}, {5.0, QStringLiteral(" ")}},   // the minimum itself asks nothing
            {"85", true, {}, {}, {8.5, QStringLiteral(" ")}},   // "8" becomes "8," at once
        };
        for (const auto& k : casi) {
            SCOPED_TRACE(k.digitato);
            controllo<QCheckBox>(d, "chkVirgola")->setChecked(k.virgola);
            s.g.amb.dialoghi.messaggi.clear();
            s.g.amb.dialoghi.rispondi(k.risposte);
            const QVariantList prima = riga(s.g, QStringLiteral("0001"), "COR");
            controllo<QCheckBox>(d, "chkF12")->setChecked(true);
            nome->setFocus();
            digita(d, QStringLiteral("ro"));
            ASSERT_EQ(nome->text(), QStringLiteral("ROSSI ANNA"));
            punti->selectAll();
            tasto(d, Qt::Key_Backspace);
            digita(d, QString::fromLatin1(k.digitato));
            invio(d);
            QStringList titoli;
            for (const Messaggio& m : s.g.amb.dialoghi.messaggi)
                titoli << m.titolo;
            EXPECT_EQ(titoli, k.titoli);
            if (k.salvato.isEmpty()) {
                EXPECT_EQ(riga(s.g, QStringLiteral("0001"), "COR"), prima);
                EXPECT_EQ(QApplication::focusWidget(), punti);
            } else {
                EXPECT_EQ(riga(s.g, QStringLiteral("0001"), "COR"), k.salvato);
                EXPECT_EQ(QApplication::focusWidget(), nome);
            }
            tasto(d, Qt::Key_Escape);
        }
        controllo<QCheckBox>(d, "chkVirgola")->setChecked(false);

        // "P" on a stored score: the question, No keeps it, Yes clears it.
        for (const Risposta r : {Risposta::No, Risposta::Si}) {
            controllo<QCheckBox>(d, "chkF12")->setChecked(true);
            nome->setFocus();
            digita(d, QStringLiteral("ro"));
            ASSERT_EQ(punti->text(), QStringLiteral("8,5"));
            s.g.amb.dialoghi.messaggi.clear();
            s.g.amb.dialoghi.rispondi({r});
            digita(d, QStringLiteral("p"));
            EXPECT_EQ(s.g.amb.dialoghi.ultimo().testo, QStringLiteral("Confermi la Pulizia del punteggio"));
            EXPECT_EQ(s.g.amb.dialoghi.ultimo().predefinito, 2);
            EXPECT_EQ(riga(s.g, QStringLiteral("0001"), "COR").value(0).toDouble(), r == Risposta::Si ? 0.0 : 8.5);
            tasto(d, Qt::Key_Escape);
        }
    });
}

// Esc, PgDn, PgUp after a save, F11, F12 and F2 from the keyboard; the specialty F-keys.
TEST(PunteggiTeam, TastiDelloSchermo)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* nome = controllo<QLineEdit>(d, "Txt1");
        auto* punti = controllo<QLineEdit>(d, "Txt2");
        digita(d, QStringLiteral("ne"));
        ASSERT_EQ(QApplication::focusWidget(), punti);
        // Esc empties the entry: the list by category, specialty and the club the search chose.
        tasto(d, Qt::Key_Escape);
        EXPECT_TRUE(nome->text().isEmpty());
        EXPECT_FALSE(punti->isVisible());
        EXPECT_EQ(controllo<QComboBox>(d, "cbSocieta")->currentText(), QStringLiteral("PRO PATRIA"));
        EXPECT_EQ(controllo<GrigliaDati>(d, "DataGrid1")->ConteggioRighe(), 3);
        // A save, then PgUp in the name box stays on the screen.
        digita(d, QStringLiteral("ne"));
        digita(d, QStringLiteral("7"));
        invio(d);
        EXPECT_EQ(riga(s.g, QStringLiteral("0005"), "COR"), (QVariantList{7.0, QStringLiteral(" ")}));
        EXPECT_TRUE(controllo<QLabel>(d, "lbHome")->isVisible());
        tasto(d, Qt::Key_PageUp);
        EXPECT_TRUE(d->isVisible());
        // PgDn moves to the list.
        tasto(d, Qt::Key_PageDown);
        EXPECT_EQ(QApplication::focusWidget(), &controllo<GrigliaDati>(d, "DataGrid1")->griglia());
        // F11 and F12 switch their options; F6 takes the second specialty.
        for (const auto& [f, casella] : {std::pair{Qt::Key_F11, "chkF11"}, std::pair{Qt::Key_F12, "chkF12"}}) {
            const bool prima = controllo<QCheckBox>(d, casella)->isChecked();
            tasto(d, f);
            EXPECT_NE(controllo<QCheckBox>(d, casella)->isChecked(), prima) << casella;
        }
        tasto(d, Qt::Key_F6);
        EXPECT_EQ(Proc().SpecialitaScelta, QStringLiteral("Parallele"));
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Parallele"));
        // F2 never closes the screen: it hides the history.
        controllo<QWidget>(d, "pctStory")->show();
        tasto(d, Qt::Key_F2);
        EXPECT_FALSE(controllo<QWidget>(d, "pctStory")->isVisible());
        tasto(d, Qt::Key_F2);
        EXPECT_TRUE(d->isVisible());
        // A letter typed on a category button starts the name search, scored rows included.
        controllo<QCheckBox>(d, "chkF11")->setChecked(false);
        controllo<QCheckBox>(d, "chkF12")->setChecked(false);
        controllo<QPushButton>(d, "cmdCateg1")->setFocus();
        digita(d, QStringLiteral("n"));
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkF12")->isChecked());
        EXPECT_EQ(nome->text(), QStringLiteral("NERI ELSA"));
        EXPECT_EQ(QApplication::focusWidget(), punti);
    });
}

// Opened by a category button of the main window, with specialties sorting differently by code
// and by name and the main window numbering its buttons its own way: the screen presses its
// own buttons of those names and writes the main window's numbers back.
TEST(PunteggiTeam, DalPulsanteDiCategoriaConAltriOrdini)
{
    Schermo s;
    s.g.db->esegui(QStringLiteral("UPDATE Specialita SET SpeDescrizione = 'Volo' WHERE SpeCodice = 'COR'"));
    s.apri(
        [](Startup& w) {
            // A specialty chosen before on the main window, by name: Parallele, Trave, Volo, Volteggio.
            Proc().SpecialitaScelta = QStringLiteral("Trave");
            Proc().IndiceSpecialitaScelta = 2;
            w.findChild<QPushButton*>(QStringLiteral("cmdCateg2"))->click();
        },
           [&](QDialog* d) {
               EXPECT_EQ(Proc().CategoriaScelta.toUpper(), QStringLiteral("JUNIOR"));
               EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("JUNIOR"));
               EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Trave"));
               EXPECT_EQ(PunteggiTeam::Stato().IndiceSpecialita, 3);   // TRA by code
               EXPECT_EQ(Proc().IndiceSpecialitaScelta, 2);
               // A name with quotes is found and saved.
               digita(d, QStringLiteral("o'"));
               ASSERT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), QStringLiteral("O'NEIL \"DORA\""));
               digita(d, QStringLiteral("8"));
               invio(d);
               EXPECT_EQ(riga(s.g, QStringLiteral("A'\"4"), "TRA"), (QVariantList{8.0, QStringLiteral(" ")}));
               // F5 presses the first button, Volo by code, the main window's third.
               tasto(d, Qt::Key_F5);
               EXPECT_EQ(Proc().SpecialitaScelta, QStringLiteral("Volo"));
               EXPECT_EQ(Proc().IndiceSpecialitaScelta, 3);
           });
    // A number naming another category here: the name decides, and the number is put right.
    s.apriConTasto(Qt::Key_F6, QStringLiteral("JUNIOR"), [&](QDialog* d) {
        EXPECT_EQ(Proc().IndiceCategoriaScelta, 2);
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("JUNIOR"));
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Trave"));
    });
}

// Category buttons: a click selects and rebuilds the clubs (the club's buttons hidden), the
// right button disables, a disabled click only clears the entry, "&Blocca" keeps the filter.
TEST(PunteggiTeam, PulsantiDiCategoria)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QString(), [&](QDialog* d) {
        EXPECT_EQ(controllo<QLabel>(d, "lbCateg")->text(), QStringLiteral("TUTTE"));
        EXPECT_FALSE(controllo<QLineEdit>(d, "Txt1")->isVisible());   // no category: no entry
        auto* societa = controllo<QComboBox>(d, "cbSocieta");
        societa->setCurrentIndex(2);
        Q_EMIT societa->activated(2);
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        // Esc in the club list: every club, the club's buttons hidden.
        societa->setFocus();
        tasto(d, Qt::Key_Escape);
        EXPECT_EQ(societa->currentIndex(), 0);
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        societa->setCurrentIndex(2);
        Q_EMIT societa->activated(2);
        controllo<QPushButton>(d, "cmdCateg1")->click();
        EXPECT_EQ(PunteggiTeam::Stato().CategoriaScelta, QStringLiteral("ALLIEVE"));
        EXPECT_EQ(societa->currentIndex(), 0);
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdNoSoc")->isVisible());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        EXPECT_TRUE(controllo<QLineEdit>(d, "Txt1")->isVisible());
        // The right button on JUNIOR disables it; its click then selects nothing.
        auto* junior = controllo<QPushButton>(d, "cmdCateg2");
        QMouseEvent destro(QEvent::MouseButtonPress, QPointF(2, 2), junior->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(junior, &destro);
        EXPECT_EQ(junior->text(), QStringLiteral("Junior"));
        junior->click();
        EXPECT_EQ(PunteggiTeam::Stato().CategoriaScelta, QStringLiteral("ALLIEVE"));
        // "&Blocca": every button disabled, the list still ALLIEVE's.
        controllo<QPushButton>(d, "cmdBlocca")->click();
        EXPECT_EQ(controllo<QPushButton>(d, "cmdCateg1")->text(), QStringLiteral("Allieve"));
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdBlocca")->isVisible());
        EXPECT_EQ(controllo<GrigliaDati>(d, "DataGrid1")->ConteggioRighe(), 4);

        // The help bar on the controls, laid out with this screen's measures: a single pair
        // 1000 twips after the first place of 1000.
        const auto aiuto = [&](const char* nome) {
            QEvent entra(QEvent::Enter);
            QApplication::sendEvent(controllo<QWidget>(d, nome), &entra);
            return controllo<QLabel>(d, "lbHelpC0")->text() + controllo<QLabel>(d, "lbHelpD0")->text();
        };
        EXPECT_EQ(aiuto("chkF11"), QStringLiteral("Click:Se SPUNTATO cerca la stringa in tutto il Nome, altrimenti all'inizio"));
        EXPECT_EQ(controllo<QLabel>(d, "lbHelpC0")->x(), PixelDaTwips(2000));
        EXPECT_EQ(aiuto("cmdCateg2"), QStringLiteral("Tasto destro del mouse:ABILITA la Categoria"));
        EXPECT_EQ(aiuto("cmdSpec2"), QStringLiteral("Click:SELEZIONA la Specialità da gestire"));
        EXPECT_EQ(aiuto("Command10"), QStringLiteral("Click:TERMINA la gestione dei Punteggi"));
        EXPECT_EQ(aiuto("lbTot"), QString());
    });
}

// Esc in the club list with a category and a specialty chosen: every club again, the club's
// buttons hidden, the list of the whole category.
TEST(PunteggiTeam, EscNellaListaDelleSocieta)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* societa = controllo<QComboBox>(d, "cbSocieta");
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        const int tutte = elenco->ConteggioRighe();
        societa->setCurrentIndex(2);
        Q_EMIT societa->activated(2);
        ASSERT_TRUE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        ASSERT_LT(elenco->ConteggioRighe(), tutte);
        societa->setFocus();
        tasto(d, Qt::Key_Escape);
        EXPECT_EQ(societa->currentIndex(), 0);
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdNoSoc")->isVisible());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdPenalita")->isVisible());
        EXPECT_EQ(elenco->ConteggioRighe(), tutte);
    });
}

// A double click on the specialty's picture switches between its two files; with the other
// file missing the picture is hidden.
TEST(PunteggiTeam, ImmagineDellaSpecialita)
{
    Schermo s;
    QDir().mkpath(Proc().CartellaImmagini);
    QPixmap disegno(8, 8);
    disegno.fill(Qt::red);
    const QString tr = Proc().CartellaImmagini + QStringLiteral("/Corpo liberoTr.gif");
    const QString rv = Proc().CartellaImmagini + QStringLiteral("/Corpo liberoRv.gif");
    ASSERT_TRUE(disegno.save(tr, "PNG"));
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* immagine = controllo<QLabel>(d, "imgSpec");
        const auto doppioClic = [&] {
            QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(2, 2), immagine->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(immagine, &e);
            pilota::attendi(10);
        };
        ASSERT_TRUE(immagine->isVisible());
        doppioClic();   // "Rv.gif" missing
        EXPECT_TRUE(PunteggiTeam::Stato().ImmagineRovesciata);
        EXPECT_FALSE(immagine->isVisible());
        ASSERT_TRUE(disegno.save(rv, "PNG"));
        doppioClic();   // back to "Tr.gif"
        EXPECT_TRUE(immagine->isVisible());
        QFile::remove(tr);
        doppioClic();
        EXPECT_TRUE(immagine->isVisible());   // "Rv.gif" now there
        doppioClic();
        EXPECT_FALSE(immagine->isVisible());
        EXPECT_TRUE(s.g.amb.dialoghi.messaggi.isEmpty());
    });
}

// After closing, the settings hold what the screen keeps; reopening restores the grid's widths.
TEST(PunteggiTeam, ImpostazioniAllaChiusura)
{
    Schermo s;
    const QString ini = Proc().FileIni;
    ScriviIni(ini, QStringLiteral("HELP"), QStringLiteral("Attivo"), QStringLiteral("1"));
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        EXPECT_EQ(controllo<QPushButton>(d, "cmdHelp")->text(), QStringLiteral("?=SI"));
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        ASSERT_EQ(griglia->Cols(), 9);
        EXPECT_EQ(griglia->TextMatrix(0, 3), QStringLiteral("COR"));
        EXPECT_EQ(griglia->TextMatrix(0, 8), QStringLiteral("PEN."));
        griglia->setColWidth(1, 4000);
        controllo<QCheckBox>(d, "chkVirgola")->setChecked(true);
    });
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("PunteggiTeam"), QStringLiteral("FLXGRID1")),
              QStringLiteral("370;4000;260;720;720;720;720;780;620;"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("VIRGOLA")), QStringLiteral("1"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("REVERSE")), QStringLiteral("0"));
    EXPECT_EQ(LeggiIni(ini, QStringLiteral("HELP"), QStringLiteral("Attivo")), QStringLiteral("1"));   // not written at load
    EXPECT_FALSE(LeggiIni(ini, QStringLiteral("GARA"), QStringLiteral("INIZIOORA1")).isEmpty());
    EXPECT_FALSE(LeggiIni(ini, QStringLiteral("PunteggiTeam"), QStringLiteral("WSTATE")).isEmpty());
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        EXPECT_EQ(controllo<Griglia>(d, "FlxGrid1")->ColWidth(1), 4000);
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkVirgola")->isChecked());
        // "?=SI" switches the bar on and stores it.
        controllo<QPushButton>(d, "cmdHelp")->click();
        EXPECT_EQ(controllo<QPushButton>(d, "cmdHelp")->text(), QStringLiteral("?=NO"));
        EXPECT_EQ(controllo<QLabel>(d, "lbHelpD0")->text(), QStringLiteral("DISABILITA questi messaggi di AIUTO"));
        EXPECT_EQ(LeggiIni(ini, QStringLiteral("HELP"), QStringLiteral("Attivo")), QStringLiteral("0"));
    });
}

// "&USCITA" with a backup due: Cancel stays, a write that fails stays with the backup still
// due, Yes writes it and closes.
TEST(PunteggiTeam, UscitaConIlBackup)
{
    Schermo s;
    const QString temp = Proc().CartellaTemp;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9"));
        invio(d);
        ASSERT_TRUE(PunteggiTeam::Stato().CsvDaSalvare);
        auto* uscita = controllo<QPushButton>(d, "Command10");
        s.g.amb.dialoghi.rispondi({Risposta::Annulla});
        uscita->click();
        pilota::attendi(20);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(s.g.amb.dialoghi.ultimo().titolo, QStringLiteral("SALVA PUNTEGGIO IN CSV"));
        Proc().CartellaTemp = s.g.amb.percorso(QStringLiteral("manca/qui"));
        s.g.amb.dialoghi.rispondi({Risposta::Si, Risposta::Annulla});
        uscita->click();
        pilota::attendi(20);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(PunteggiTeam::Stato().CsvDaSalvare);
        Proc().CartellaTemp = temp;
        s.g.amb.dialoghi.rispondi({Risposta::Si});
        uscita->click();
        pilota::attendiChiusura(d);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(QDir(temp).entryList({QStringLiteral("Punti_*.csv")}).isEmpty());
}

// A save the database refuses keeps the typed score in its box with the error; the close box
// then leaves without the backup question.
TEST(PunteggiTeam, SalvataggioFallitoEChiusuraDallaFinestra)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        SalvataggioRifiutato(s.g, d, QStringLiteral("9,00"));
        invio(d);
        EXPECT_EQ(riga(s.g, QStringLiteral("0001"), "COR"), (QVariantList{9.0, QStringLiteral(" ")}));
        ASSERT_TRUE(PunteggiTeam::Stato().CsvDaSalvare);
        d->close();
        pilota::attendiChiusura(d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(s.g.amb.dialoghi.messaggi.size(), 1);
    });
}

// With seven specialties F11 and F12 press the seventh and eighth buttons, not the options.
TEST(PunteggiTeam, SetteSpecialitaF11)
{
    Schermo s;
    for (int i = 0; i < 3; ++i) {
        s.g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 0)"), {QStringLiteral("X%1").arg(i), QStringLiteral("Extra %1").arg(i)});
        s.g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QStringLiteral("X%1").arg(i)});
    }
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        EXPECT_EQ(controllo<QLabel>(d, "pctFunction7")->text(), QStringLiteral("F11"));
        tasto(d, Qt::Key_F11);
        EXPECT_EQ(PunteggiTeam::Stato().SpecialitaScelta, QStringLiteral("Extra 2"));
        EXPECT_FALSE(controllo<QCheckBox>(d, "chkF11")->isChecked());
        tasto(d, Qt::Key_F12);   // no eighth specialty: the option
        EXPECT_TRUE(controllo<QCheckBox>(d, "chkF12")->isChecked());
    });
}

// Resized, the standings grid keeps its width at the right edge and the list takes the rest.
TEST(PunteggiTeam, GrigliaAncorataADestra)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        const int larghezza = griglia->width();
        for (const int w : {1300, 1700}) {
            d->resize(w, 650);
            pilota::attendi(20);
            EXPECT_EQ(griglia->width(), larghezza) << w;
            EXPECT_LE(d->width() - griglia->geometry().right(), 10) << w;
            EXPECT_LT(elenco->geometry().right(), griglia->x()) << w;
        }
    });
}

// The window goes down to 13330 x 4800 twips and no further; there what does not fit its row is
// cut at the right, never laid over another control or out of the window.
TEST(PunteggiTeam, DimensioniMinime)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        d->resize(1, 1);
        pilota::attendi(20);
        EXPECT_EQ(d->size(), QSize(PixelDaTwips(13330), PixelDaTwips(4800)));
        for (const QString& problema : ProblemiDisposizione(*d))
            EXPECT_TRUE(problema.endsWith(QStringLiteral("tagliata")) || problema.endsWith(QStringLiteral("tagliato")))
                << problema.toStdString();
    });
}

// A programme beyond the screen's buttons is refused on opening, with a message.
TEST(PunteggiTeam, TroppeSpecialitaRifiutate)
{
    Schermo s;
    for (int i = 0; i < 6; ++i) {
        s.g.db->esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 0)"), {QStringLiteral("X%1").arg(i), QStringLiteral("Extra %1").arg(i)});
        s.g.db->esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QStringLiteral("X%1").arg(i)});
    }
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    pilota::premi(&w, Qt::Key_F5);   // the screen closes itself after its message
    pilota::attendi(20);
    EXPECT_EQ(s.g.amb.dialoghi.ultimo().testo,
              QStringLiteral("Il programma della gara ha 10 specialita': lo schermo dei punteggi ne gestisce al massimo 9."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Looking at the screen by eye:
//   BRELTA_FOTO=/tmp/PunteggiTeam.png build/tests/test_scoring --gtest_filter=PunteggiTeam.Fotografia
//   (BRELTA_FOTO_DIM=1x1 for the screen at its smallest)
TEST(PunteggiTeam, Fotografia)
{
    const QString file = qEnvironmentVariable("BRELTA_FOTO");
    if (file.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    Schermo s;
    s.fotografa(file, [&](QDialog* d) {
        digita(d, QStringLiteral("ro"));
        digita(d, QStringLiteral("9,35"));
        invio(d);
    });
}
