/*
 * Tests of the competition register form: its list, its category and specialty filters, Escape,
 * printing to PDF, and the printer button. ProvaRegistro extends the shared fixture with
 * competition 1 of 2026 in a chosen programme. It sets the fields of the active record the form
 * reads, creates the programme's season tables with three registered athletes, and sends printing
 * to a test PDF printer. Each test builds the fixture before the form, so the data and the active
 * competition are in place when the form is created and shown.
 */
#include "competitions/moduli/RegistroGara.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"
#include "printing/Stampanti.h"
#include "support/Comandi.h"
#include "support/LetturaSeparata.h"
#include "support/StampaPdfProva.h"
#include "support/TestoPdf.h"
#include "ProvaGare.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gmock/gmock.h>

using namespace brelta;
using namespace brelta::test;

namespace {

// Competition 1 of a programme with two specialties, athletes registered, printing to our
// PDF printer with the shipped templates in the templates folder.
struct ProvaRegistro : ProvaGare {
    explicit ProvaRegistro(const QString& programma = "GAF")
    {
        // Progressive 2, dates 46150 and 46152, club 1, the same values copied into the active
        // record below.
        gara(1, 2026, programma, 2, 46150, 46152, 1);
        attiva(1, 2026, programma);
        // attiva sets only code, year and programme, so the rest of the record the form shows is
        // filled by hand; the apostrophe checks that it survives into the printout.
        RecordGaraAttiva& r = Proc().GaraAttiva;
        r.ProDescrizione = "Artistica O'Hara";
        r.BasProgressivo = 2;
        r.ProNumGare = 3;
        r.SocDescrizione = "Ginnastica Roma";
        r.BasData1 = 46150;
        r.BasData2 = 46152;
        // Only GAF has specialties in the shared data, so other programmes get the same two here.
        if (programma != "GAF")
            db.esegui("INSERT INTO uSpeXProgr VALUES (?, 'VOL', 1), (?, 'COR', 0)", {programma, programma});
        for (const char* m : {"Atleta_", "Iscrizioni_"})
            db.creaTabellaProgrammaStagione(m, programma + "_26");
        const QString sfx = programma + "_26";
        // The double quotes and the apostrophe check quoting down to the list and the PDF; A3's
        // category ZZ is in no Categoria row.
        db.esegui(QString("INSERT INTO Atleta_%1 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta) VALUES"
                          " ('A1', 'ROSSI \"MARIA\"', 'A1', 1), ('A2', 'D''ANGELO ANNA', 'J1', 2), ('A3', 'SENZA', 'ZZ', 1)")
                      .arg(sfx));
        // A and B are team letters; A3 has none.
        db.esegui(QString("INSERT INTO Iscrizioni_%1 VALUES (1, 'A1', 'A'), (1, 'A2', 'B'), (1, 'A3', '')").arg(sfx));
        StampaSuPdfProva(amb, {"RegistroGara.rep", "RegistroGaraTeam.rep", "RegistroAcrobat.rep"});
    }
    ~ProvaRegistro()
    {
        // Clears the PDF manager and the print request, so no printer setting leaks into the next
        // test.
        AzzeraGestorePdf();
        RichiestaStampa() = ValoriRichiestaStampa{};
    }
};

} // namespace

TEST(RegistroGara, ListCountersFiltersAndEsc)
{
    ProvaRegistro g;
    RegistroGara f;
    f.show();
    auto* griglia = f.findChild<GrigliaDati*>("DataGrid1");
    EXPECT_EQ(f.windowTitle(), "Registro GARA");
    // Expects the progressive 2 and the number of competitions 3 that the fixture set.
    EXPECT_EQ(f.findChild<QLabel*>("lbProgr")->text(), "2.3");
    EXPECT_EQ(f.findChild<QLabel*>("lbData")->text(), "08/05/2026");
    // Two athletes with category and club, by two specialties; A3's category is unknown.
    EXPECT_EQ(griglia->ConteggioRighe(), 4);
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "4");
    EXPECT_EQ(griglia->Testo(0, 3), "ROSSI \"MARIA\"");
    auto* categorie = f.findChild<QComboBox*>("cbCateg");
    // The two GAF categories plus one more entry; S1 belongs to no programme and is not offered.
    EXPECT_EQ(categorie->count(), 3);
    categorie->setCurrentIndex(categorie->findText("Junior 1"));
    // setCurrentIndex does not emit activated, which Qt sends only on a user choice, so the signal
    // is emitted by hand to run the filter.
    Q_EMIT categorie->activated(categorie->currentIndex());
    EXPECT_EQ(griglia->ConteggioRighe(), 2);
    // Shown rows over all rows: J1 holds only A2, across two specialties.
    EXPECT_EQ(f.findChild<QLabel*>("lbTot")->text(), "2/4");
    auto* specialita = f.findChild<QComboBox*>("cbSpecial");
    specialita->setCurrentIndex(specialita->findText("Volteggio"));
    Q_EMIT specialita->activated(specialita->currentIndex());
    // Junior 1 and Volteggio together leave one row for A2.
    EXPECT_EQ(griglia->ConteggioRighe(), 1);
    // The window must be active for the key press to reach the focused combo box.
    attivaFinestra(f);
    specialita->setFocus();
    pilota::premi(specialita, Qt::Key_Escape);
    // Escape resets only the specialty filter; the category stays on Junior 1, so two rows come
    // back.
    EXPECT_EQ(specialita->currentIndex(), 0);
    EXPECT_EQ(griglia->ConteggioRighe(), 2);
}

TEST(RegistroGara, GeneratePrintsTheListAsFilteredToThePdfFolder)
{
    ProvaRegistro g;
    RegistroGara f;
    f.show();
    auto* categorie = f.findChild<QComboBox*>("cbCateg");
    // With Allieve 1 only A1 remains, and the printout must follow this filter.
    categorie->setCurrentIndex(categorie->findText("Allieve 1"));
    Q_EMIT categorie->activated(categorie->currentIndex());
    f.findChild<QPushButton*>("Command11")->click();
    // Any message the generation showed is printed with the failure.
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty()) << g.amb.dialoghi.testiMostrati().join("|").toStdString();
    // Read back through a separate connection.
    {
        // Reading through a second connection shows the work tables were committed and not only
        // visible inside the form's own connection.
        const LetturaSeparata altra(g.amb);
        EXPECT_EQ(altra.testi("SELECT RegNome, RegSpecialita FROM wGaraRegistro ORDER BY rowid"),
                  (QStringList{"ROSSI \"MARIA\"|Corpo Libero", "ROSSI \"MARIA\"|Volteggio"}));
        // Progressive and number of competitions printed as "(2/3)", as in the heading checked
        // below.
        EXPECT_EQ(altra.testi("SELECT GatProgramma, GatProgrTxt FROM wGaraAttiva"), QStringList{"Artistica O'Hara|(2/3)"});
    }
    // The file is named after the programme and the progressive.
    const QString pdf = g.amb.percorso("Pdf/RegistroGara_GAF2.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("REGISTRO GARA - 2026 - Artistica O'Hara (2/3)"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("Categoria Allieve 1"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("ROSSI \"MARIA\""));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("Pagina 1 di 1"));
    // A2 belongs to J1, so its absence shows the category filter reached the printout.
    EXPECT_THAT(testo.toStdString(), testing::Not(testing::HasSubstr("ANGELO")));
}

TEST(RegistroGara, NoRegistrationsPrintsTheHeaderAlone)
{
    ProvaRegistro g("SQD");
    g.db.esegui("DELETE FROM Iscrizioni_SQD_26");
    RegistroGara f;
    f.show();
    EXPECT_EQ(f.findChild<GrigliaDati*>("DataGrid1")->ConteggioRighe(), 0);
    EXPECT_EQ(f.findChild<QComboBox*>("cbCateg")->count(), 1);
    // Two specialties plus one more entry, although there are no registrations.
    EXPECT_EQ(f.findChild<QComboBox*>("cbSpecial")->count(), 3);
    f.findChild<QPushButton*>("Command11")->click();
    const QString testo = TestoPdf(g.amb.percorso("Pdf/RegistroGara_SQD2.pdf"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("REGISTRO GARA - 2026"));
    // Without registrations no category heading is printed, only the page header.
    EXPECT_THAT(testo.toStdString(), testing::Not(testing::HasSubstr("Categoria")));
}

TEST(RegistroGara, AcrobaticRegisterListsTeamEntriesWithTheirJudges)
{
    ProvaRegistro g("SQA");
    g.db.esegui("INSERT INTO Giudice (GiuCodice, GiuDescrizione) VALUES (1, 'BIANCHI'), (2, 'NERI')");
    // Competition 1, category A1, specialty VOL, judges 1 and 2.
    g.db.esegui("INSERT INTO RegistroGiud VALUES (1, 'A1', 'VOL', 1, 2)");
    RegistroGara f;
    f.show();
    f.findChild<QPushButton*>("Command11")->click();
    // Four rows, the same as the two athletes across two specialties in the list.
    EXPECT_EQ(g.conta("SELECT count(*) FROM wGaraRegisAcro"), 4);
    const QString testo = TestoPdf(g.amb.percorso("Pdf/RegistroGara_SQA2.pdf"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("BIANCHI"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("NERI"));
    EXPECT_THAT(testo.toStdString(), testing::HasSubstr("Giudice 1"));
}

// The plain and the team register print the two judges assigned to each category and
// specialty under its heading.
TEST(RegistroGara, PlainAndTeamRegistersPrintTheAssignedJudges)
{
    for (const char* programma : {"GAF", "SQD"}) {
        SCOPED_TRACE(programma);
        ProvaRegistro g(programma);
        g.db.esegui("INSERT INTO Giudice (GiuCodice, GiuDescrizione) VALUES (1, 'BIANCHI O''NEIL'), (2, 'NERI')");
        g.db.esegui("INSERT INTO RegistroGiud VALUES (1, 'A1', 'VOL', 1, 2)");
        RegistroGara f;
        f.show();
        f.findChild<QPushButton*>("Command11")->click();
        const QString testo = TestoPdf(g.amb.percorso(QStringLiteral("Pdf/RegistroGara_") + programma + "2.pdf"));
        // The " +" parts allow any spacing in the text taken from the PDF; the apostrophe doubled
        // in SQL prints single.
        EXPECT_THAT(testo.toStdString(), testing::ContainsRegex("Volteggio +Giudice 1: BIANCHI O'NEIL +Giudice 2: NERI"));
        EXPECT_THAT(testo.toStdString(), testing::HasSubstr("Giudice 1:"));
    }
}

// The list shows no internal column name, the team letter only for a team programme, and
// every club name whole.
TEST(RegistroGara, ListColumnsShowWholeTextsAndTheTeamOnlyForTeams)
{
    for (const char* programma : {"GAF", "SQD"}) {
        SCOPED_TRACE(programma);
        ProvaRegistro g(programma);
        g.db.esegui("UPDATE Societa SET SocDescrizione = 'Associazione Ginnastica d''Aosta' WHERE SocCodice = 2");
        RegistroGara f;
        f.show();
        auto* griglia = f.findChild<GrigliaDati*>("DataGrid1");
        // Stops before column 6 is read if the grid has fewer columns.
        ASSERT_GT(griglia->ConteggioCampi(), 6);
        EXPECT_EQ(griglia->Caption(6), "SQ.");
        // Column 6 is the team letter, visible only for the team programme.
        EXPECT_EQ(griglia->ColVisible(6), QString(programma) == "SQD");
        const QFontMetrics fm(griglia->font());
        for (int r = 0; r < griglia->ConteggioRighe(); ++r)
            for (int c : {0, 1, 2, 3})
                EXPECT_GE(PixelDaTwips(griglia->ColWidth(c)), fm.horizontalAdvance(griglia->Testo(r, c)))
                    << griglia->Testo(r, c).toStdString();
    }
}

TEST(RegistroGara, PrinterButtonOpensThePrinterSettingsModally)
{
    ProvaRegistro g;
    RegistroGara f;
    f.show();
    QString aperto;
    pilota::Passi passi;
    // The step is queued before the click because the modal dialog blocks click until it closes;
    // rejecting it lets the test go on.
    passi.poi([&aperto](QDialog* d) {
        aperto = d->objectName();
        d->reject();
    });
    passi.avvia();
    f.findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(aperto, "frmPRT");
}

TEST(RegistroGara, Fotografia)
{
    // The screenshot runs only when a photo folder is configured.
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    ProvaRegistro g;
    RegistroGara f;
    f.show();
    pilota::attendi(30);
    EXPECT_TRUE(fotografa(f, "RegistroGara"));
}
