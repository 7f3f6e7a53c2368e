/*
 * Tests the registrations screen Iscrizioni against one active competition with five athletes, two
 * already registered: C1 with team A, and C3 without a team. The screen lists athletes by a radio
 * option (0 registered, 1 not registered, 2 all) and by filters. It keeps the user's marks in
 * column 10 and stores them only on Command13, which also calls the score-table hook that
 * generazioni counts. The tests cover single and bulk marks, team letters and the team maximum, a
 * refused store, CSV export, card lookup, layout, and marking while another connection holds the
 * write lock.
 */
#include "competitions/moduli/Iscrizioni.h"
#include "foundations/Colori.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "support/AvviatoreFinto.h"
#include "support/Comandi.h"
#include "support/LetturaSeparata.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Builds the Atleta_ and Iscrizioni_ tables for the programme plus _26, so the same data serves
// both GAF and SQD. The screen shows categories A1 and J1 as Allieve 1 and Junior 1.
struct ProvaIscr : ProvaGare {
    explicit ProvaIscr(const QString& programma = "GAF")
    {
        gara(1, 2026, programma, 1);
        attiva(1, 2026, programma);
        Proc().GaraAttiva.ProDescrizione = "Programma";
        const QString sfx = programma + "_26";
        for (const char* m : {"Atleta_", "Iscrizioni_"})
            db.creaTabellaProgrammaStagione(m, sfx);
        db.esegui(QString("INSERT INTO Atleta_%1 (AtlCodice, AtlDescrizione, AtlNatoGG, AtlNatoMM, AtlNatoAA, AtlCategoria,"
                          " AtlSocieta) VALUES ('C1', 'ROSSI MARIA', 1, 2, 2010, 'A1', 1), ('C2', 'ROSSETTI ANNA', 3, 4, 2011,"
                          " 'A1', 2), ('C3', 'O''HARA \"LU\"', 5, 6, 2012, 'J1', 1), ('C4', 'BIANCHI ELE', 7, 8, 2013, 'J1', 2),"
                          " ('C5', 'VERDI IDA', 9, 9, 2009, 'J1', 2)")
                      .arg(sfx));
        db.esegui(QString("INSERT INTO Iscrizioni_%1 VALUES (1, 'C1', 'A'), (1, 'C3', '')").arg(sfx));
        // The hook only counts calls, so a test can tell whether a store reached score generation.
        RegistraGeneraTabPunteggi([this] { ++generazioni; });
    }
    // Reads competition 1's stored rows directly from the table, as card/team sorted by card, with
    // a NULL team shown empty.
    QStringList registrati(const QString& sfx = "GAF_26") const
    {
        QSqlQuery q(ConnessioneCondivisa());
        q.exec(QString("SELECT GarTessera || '/' || coalesce(GarTeam, '') FROM Iscrizioni_%1 WHERE GarCodice = 1"
                       " ORDER BY GarTessera").arg(sfx));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    int generazioni = 0;
};

// Maps 0, 1 and 2 to the radio buttons named Option10, Option11 and Option12.
QRadioButton* opzione(QWidget& f, int i) { return f.findChild<QRadioButton*>(QString("Option1%1").arg(i)); }
QPushButton* comando(QWidget& f, const char* nome) { return f.findChild<QPushButton*>(nome); }
QString tot(QWidget& f) { return f.findChild<QLabel*>("lbTot")->text(); }

} // namespace

TEST(IscrizioniForm, OpensWithTheStoredMarksAndListsByOption)
{
    ProvaIscr g;
    Proc().CategoriaScelta = "Allieve";
    Proc().ClassificheDaRigenerare = {false, false};
    Iscrizioni f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    // Opening the screen flags both rankings for regeneration and clears the chosen category.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    EXPECT_TRUE(Proc().CategoriaScelta.isEmpty());
    EXPECT_EQ(f.windowTitle(), "Gestione delle ISCRIZIONI");
    // Until an option is chosen, no athletes are listed and the counter reads 0/5.
    EXPECT_FALSE(griglia->isVisible() && griglia->Rows() > 2);
    EXPECT_EQ(tot(f), "0/5");
    EXPECT_FALSE(comando(f, "cmdSelez1")->isEnabled());
    opzione(f, 2)->click();
    // Rows are in name order (BIANCHI, O'HARA, ROSSETTI, ROSSI, VERDI), and column 10 marks the
    // two stored registrations.
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C4", "C3", "C2", "C1", "C5"}));
    EXPECT_EQ(colonna(griglia, 10), (QStringList{" ", "X", " ", "X", " "}));
    EXPECT_EQ(colonna(griglia, 7), (QStringList{"Junior 1", "Junior 1", "Allieve 1", "Allieve 1", "Junior 1"}));
    EXPECT_EQ(griglia->CellBackColor(2, 3), ColoreDaValore(0xD0D0FF));
    EXPECT_EQ(tot(f), "5/5");
    opzione(f, 0)->click();
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C3", "C1"}));
    EXPECT_EQ(tot(f), "2/5");
    opzione(f, 1)->click();
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C4", "C2", "C5"}));
    // Filters with their counter; an asterisk stands for any characters.
    opzione(f, 2)->click();
    // R*SSI matches ROSSI MARIA but not ROSSETTI ANNA, which contains no SSI.
    f.findChild<QLineEdit*>("Txt2")->setText("R*SSI");
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C1"}));
    EXPECT_EQ(tot(f), "1/5");
    // An apostrophe and a double quote in the filter match literally.
    f.findChild<QLineEdit*>("Txt2")->setText("O'HARA \"");
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C3"}));
    f.findChild<QLineEdit*>("Txt2")->setText("ZZZ");
    // A filter with no match hides the grid rather than showing it empty.
    EXPECT_FALSE(griglia->isVisible());
    EXPECT_EQ(tot(f), "0/5");
    // "&USCITA" stores nothing.
    comando(f, "Command10")->click();
    EXPECT_EQ(g.registrati(), (QStringList{"C1/A", "C3/"}));
    EXPECT_EQ(g.generazioni, 0);
}

TEST(IscrizioniForm, SingleAndBulkMarksThenConfirmStoresAndCloses)
{
    ProvaIscr g;
    Iscrizioni f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    opzione(f, 2)->click();
    // Grid rows start at 1 for the first athlete, so row 3 is index 2 of colonna.
    griglia->setRow(3);  // C2
    pilota::premi(griglia, Qt::Key_Return);
    EXPECT_EQ(colonna(griglia, 10)[2], "X");
    // A pending change shows the confirm button.
    EXPECT_TRUE(comando(f, "Command13")->isVisible());
    griglia->setRow(4);  // C1, registered: unregistered
    pilota::premi(griglia, Qt::Key_Return);
    EXPECT_EQ(colonna(griglia, 10)[3], " ");
    // "&Tutti" over the Junior category asks, then marks them all.
    auto* categorie = f.findChild<QComboBox*>("cbCateg");
    // The signal is raised by hand, because setting the index does not emit activated.
    categorie->setCurrentIndex(categorie->findText("Junior 1"));
    Q_EMIT categorie->activated(categorie->currentIndex());
    // The answer is queued before the click, so the question is answered Si.
    g.amb.dialoghi.rispondi({Risposta::Si});
    comando(f, "cmdSelez1")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Confermi l'Iscrizione alla Gara di TUTTI gli atleti");
    // The category filter narrows the list to C3, C4 and C5, all now marked.
    EXPECT_EQ(colonna(griglia, 10), (QStringList{"X", "X", "X"}));
    comando(f, "Command13")->click();
    EXPECT_FALSE(f.isVisible());
    // C1, unmarked above, is removed. C2 and the three Junior athletes are stored, and the hook
    // runs once.
    EXPECT_EQ(g.registrati(), (QStringList{"C2/", "C3/", "C4/", "C5/"}));
    EXPECT_EQ(g.generazioni, 1);
}

TEST(IscrizioniForm, TeamLetterAndTeamMaximum)
{
    ProvaIscr g("SQD");
    // Links J1 to SQD and sets the team maximum to 2, then reloads the programme parameters so the
    // screen sees them.
    g.db.esegui("INSERT INTO uCatXProgr (Programma, Categoria) VALUES ('SQD', 'J1')");
    g.db.esegui("UPDATE Programma SET ProSquadraMax = 2 WHERE ProCodice = 'SQD'");
    CaricaParametriProgramma("SQD");
    Iscrizioni f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    // A team programme shows the team letter box.
    EXPECT_TRUE(f.findChild<QLineEdit*>("Txt3")->isVisibleTo(&f));
    opzione(f, 1)->click();
    griglia->setRow(1);
    // Marking without a letter is refused with a request for the team.
    pilota::premi(griglia, Qt::Key_Return);
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Indicare la Squadra di appartenenza");
    // Three listed athletes are more than a team of two.
    comando(f, "cmdSelez1")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Vi sono più Atlete del numero massimo per Squadra");
    auto* categorie = f.findChild<QComboBox*>("cbCateg");
    categorie->setCurrentIndex(categorie->findText("Junior 1"));
    Q_EMIT categorie->activated(categorie->currentIndex());
    f.findChild<QLineEdit*>("Txt3")->setText("B");
    // Exactly the maximum passes; the letter also reaches C3, registered in the same filter.
    EXPECT_EQ(colonna(griglia, 1), (QStringList{"C4", "C5"}));
    g.amb.dialoghi.rispondi({Risposta::Si});
    comando(f, "cmdSelez1")->click();
    EXPECT_EQ(g.amb.dialoghi.ultimo().testo, "Confermi l'Iscrizione alla Gara di TUTTI gli atleti alla Squadra 'B'");
    comando(f, "Command13")->click();
    // C1 keeps its letter A, while C3, C4 and C5 all get B.
    EXPECT_EQ(g.registrati("SQD_26"), (QStringList{"C1/A", "C3/B", "C4/B", "C5/B"}));
}

TEST(IscrizioniForm, FailedConfirmationKeepsEverythingAndTheScreen)
{
    ProvaIscr g;
    Iscrizioni f;
    f.show();
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    opzione(f, 2)->click();
    griglia->setRow(3);
    pilota::premi(griglia, Qt::Key_Return);
    // The trigger makes every insert into the registrations table fail, so the store has to abort.
    g.db.esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON Iscrizioni_GAF_26 BEGIN SELECT RAISE(ABORT, 'rifiutata'); END");
    comando(f, "Command13")->click();
    // The screen stays open and shows the database's error text. It keeps the stored rows, skips
    // the hook and keeps the unsaved mark.
    EXPECT_TRUE(f.isVisible());
    EXPECT_THAT(g.amb.dialoghi.ultimo().testo.toStdString(), testing::HasSubstr("rifiutata"));
    EXPECT_EQ(g.registrati(), (QStringList{"C1/A", "C3/"}));
    EXPECT_EQ(g.generazioni, 0);
    EXPECT_EQ(colonna(griglia, 10)[2], "X");
}

TEST(IscrizioniForm, ExportByteForByteAndAMissingTableCloses)
{
    {
        ProvaIscr g;
        AvviatoreFinto avviatore;
        Proc().CartellaTemp = g.amb.percorso("Temp");
        QDir().mkpath(Proc().CartellaTemp);
        Iscrizioni f;
        f.show();
        // Option 0 lists the two registered athletes.
        opzione(f, 0)->click();
        comando(f, "cmdExcel")->click();
        // A name with double quotes is written in quotes with its inner quotes doubled, and day
        // and month are padded to two digits.
        EXPECT_EQ(g.amb.leggiFile("Temp/Grd_wIscritti.csv"),
                  QByteArray("TESSERA;NOMINATIVO;GG;MM;ANNO;CATEGORIA;SOCIETA';X;\r\n"
                             "C3;\"O'HARA \"\"LU\"\"\";05;06;2012;Junior 1;Ginnastica Roma;X;\r\n"
                             "C1;ROSSI MARIA;01;02;2010;Allieve 1;Ginnastica Roma;X;\r\n"));
    }
    ProvaIscr g;
    // Without the athletes table the screen cannot build its list, and it closes itself once
    // events are processed.
    g.db.esegui("DROP TABLE Atleta_GAF_26");
    Iscrizioni f;
    f.show();
    pilota::attendi(30);
    EXPECT_FALSE(f.isVisible());
}

TEST(IscrizioniForm, LeavingTheCardBoxLooksTheAthleteUp)
{
    ProvaIscr g;
    Iscrizioni f;
    f.show();
    attivaFinestra(f);
    auto* tessera = f.findChild<QLineEdit*>("Txt1");
    // Focus has to leave the card box for the lookup to run.
    tessera->setFocus(Qt::OtherFocusReason);
    tessera->setText("C4");
    f.findChild<QLineEdit*>("Txt2")->setFocus(Qt::OtherFocusReason);
    pilota::attendi(30);
    // Leaving the card box fills the name and category from the athlete and narrows the list to
    // that card.
    EXPECT_EQ(f.findChild<QLineEdit*>("Txt2")->text(), "BIANCHI ELE");
    EXPECT_EQ(f.findChild<QComboBox*>("cbCateg")->currentText(), "Junior 1");
    EXPECT_EQ(colonna(f.findChild<Griglia*>("FlxGrid1"), 1), (QStringList{"C4"}));
    // Home goes to the name box; F4 from the card box to the list.
    tessera->setFocus(Qt::OtherFocusReason);
    pilota::premi(tessera, Qt::Key_F4);
    EXPECT_TRUE(f.findChild<Griglia*>("FlxGrid1")->hasFocus());
}

// A list that empties leaves the bars above as they were; the card box shows its seven
// characters; opened at its designed size the window shows every column, up to the screen.
TEST(IscrizioniForm, LayoutHoldsWhenTheListEmptiesAndColumnsAreInView)
{
    ProvaIscr g;
    Iscrizioni f;
    ASSERT_TRUE(mostraFinestra(f));
    opzione(f, 2)->click();
    pilota::attendi(20);
    auto* stato = f.findChild<QWidget*>("pctStatus");
    auto* fascia = f.findChild<QWidget*>("Picture1");
    auto* griglia = f.findChild<Griglia*>("FlxGrid1");
    ASSERT_TRUE(griglia->isVisible());
    // Heights and the counter's position are taken while the list is shown, to compare after it
    // empties.
    const int altoStato = stato->height(), altoFascia = fascia->height();
    const QPoint contatore = f.findChild<QLabel*>("lbTot")->pos();
    auto* nome = f.findChild<QLineEdit*>("Txt2");
    nome->setFocus();
    digita("zzz");
    pilota::attendi(20);
    EXPECT_FALSE(griglia->isVisible());
    EXPECT_EQ(stato->height(), altoStato);
    EXPECT_EQ(fascia->height(), altoFascia);
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->pos(), contatore);
    auto* tessera = f.findChild<QLineEdit*>("Txt1");
    // Seven M characters serve as the box's minimum width.
    EXPECT_GE(tessera->width(), tessera->fontMetrics().horizontalAdvance("MMMMMMM"));
    int colonne = 0;
    for (int c = 0; c < griglia->Cols(); ++c)
        colonne += PixelDaTwips(griglia->ColWidth(c));
    EXPECT_TRUE(f.width() >= f.screen()->availableSize().width() || griglia->viewport()->width() >= colonne)
        << f.width() << " " << colonne;
}

TEST(IscrizioniForm, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    ProvaIscr g;
    Iscrizioni f;
    f.show();
    opzione(f, 2)->click();
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "Iscrizioni"));
}

// Another program holds the database's write lock: in write-ahead-log mode the marks, which
// are the screen's own, are made; in rollback-journal mode, where the list cannot be read
// again meanwhile, each click says so and the marks stay as the screen showed them.
TEST(IscrizioniForm, MarksWhileAnotherProgramHoldsTheWriteLock)
{
    for (const bool giornale : {false, true}) {
        // A true answer from the network file system detector puts the database in
        // rollback-journal mode for this pass.
        impostaRilevaFileSystemRete([giornale](const QString&) { return giornale; });
        {
            ProvaIscr g;
            Iscrizioni f;
            f.show();
            auto* griglia = f.findChild<Griglia*>("FlxGrid1");
            opzione(f, 2)->click();
            const QStringList prima = colonna(griglia, 10);
            // A second connection takes the write lock. In rollback-journal mode SQLite's
            // EXCLUSIVE also keeps readers out, while IMMEDIATE in write-ahead-log mode blocks
            // only other writers.
            LetturaSeparata altro(g.amb);
            altro.righe(giornale ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
            altro.righe("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (9, 'ALTRO')");
            griglia->setRow(3);  // C2
            pilota::premi(griglia, Qt::Key_Return);
            g.amb.dialoghi.rispondi({Risposta::Si});
            // Nessuno asks before clearing every mark, and the Si answer is queued first.
            comando(f, "cmdSelez0")->click();   // "&Nessuno"
            if (giornale) {
                EXPECT_EQ(colonna(griglia, 10), prima);
                // There are three messages: the refused single mark, the question, and the refused
                // Nessuno.
                ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 3);   // the mark, the question, "&Nessuno"
                EXPECT_TRUE(g.amb.dialoghi.messaggi[0].testo.contains("non e' stata eseguita"));
                EXPECT_TRUE(g.amb.dialoghi.messaggi[2].testo.contains("restano come prima"));
            } else {
                // In write-ahead-log mode both clicks act on the screen's own rows, so every mark
                // is cleared, including C2's.
                EXPECT_EQ(colonna(griglia, 10), (QStringList{" ", " ", " ", " ", " "}));
                EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);   // the question alone
            }
            // Ending the other transaction releases the lock.
            altro.righe("ROLLBACK");
            // The lock gone, the same click works.
            griglia->setRow(3);
            pilota::premi(griglia, Qt::Key_Return);
            EXPECT_EQ(colonna(griglia, 10)[2], "X");
            comando(f, "Command13")->click();
            // Journal mode kept C1 and C3 because Nessuno failed; write-ahead-log mode cleared
            // them, leaving only C2.
            EXPECT_EQ(g.registrati(), giornale ? (QStringList{"C1/A", "C2/", "C3/"}) : QStringList{"C2/"});
        }
        // The detector is reset after the fixture's scope has closed.
        impostaRilevaFileSystemRete({});
    }
}
