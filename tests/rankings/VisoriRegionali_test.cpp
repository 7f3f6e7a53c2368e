// The regional viewers on screen, opened from the launcher after the season's build: both
// views of the regional general viewer, its check boxes, choices, sort and all-categories
// print; the regional specialty viewer's choices, exclusion and "Solo i primi 10" kept in the
// settings.
#include "GaraClassifiche.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Impostazioni.h"
#include "rankings/LancioClassifiche.h"
#include "rankings/Registrazione.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Comandi.h"
#include "support/Fotografia.h"
#include "support/StampaPdfProva.h"
#include "support/TestoPdf.h"
#include "support/PilotaDialoghi.h"
#include "support/Ripristino.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

const bool ripristino = registraRipristino([] {
    AzzeraVisoriClassifica();
    AzzeraRegistroForm();
    Ingressi() = IngressiForme{};
});

// Two competitions of the season: T1 best overall, T2 best at PAR, T3 in the other category.
void stagione(const GaraClassifiche& g)
{
    for (int gara : {1, 2})
        for (const char* s : {"COR", "PAR", "TRA", "VOL"}) {
            const bool par = QByteArray(s) == "PAR";
            g.punteggio(gara, "T1", s, par ? 7 : 9.5, " ", "C1");
            g.punteggio(gara, "T2", s, par ? 9.9 : 8, " ", "C1");
            g.punteggio(gara, "T3", s, 7, " ", "C2");
        }
}

void lancia(int tipo)
{
    Ingressi().PwdPrint.plIndexCl = qint16(tipo);
    MostraForm(NomiForm::LanciaClassifica, nullptr);
}

} // namespace

TEST(VisoreRegionaleGenerale, BothViewsChecksChoicesSortAndPrint)
{
    GaraClassifiche g;
    stagione(g);
    RegistraClassifiche();
    EXPECT_TRUE(ClassificaDisponibile(4));
    EXPECT_TRUE(ClassificaDisponibile(5));
    Proc().CategoriaScelta.clear();
    Proc().IndiceCategoriaScelta = 0;
    QStringList una, ordinata, larghezze, colonnaSpe;
    QString tot, cosa, dopoCosa;
    bool stampaVisibile = false;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             EXPECT_EQ(d->windowTitle(), "STAMPA CLASSIFICA GENERALE REGIONALE");
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "cmdCateg0")->isVisible());
             // Nothing chosen: the grid shows only its header.
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "Command13")->isVisible());
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCateg1"));
             una = colonna(griglia, 1);
             tot = pilota::figlio<QLabel>(*d, "lbTot")->text();
             stampaVisibile = pilota::figlio<QPushButton>(*d, "Command13")->isVisible();
             // Columns: 6 + n + G + G*n, the specialty columns shown while Check2 is ticked.
             EXPECT_EQ(griglia->Cols(), 6 + 4 + 2 + 8);
             EXPECT_EQ(griglia->TextMatrix(0, 10), "TOT.1");
             EXPECT_EQ(griglia->ColWidth(12), 800);
             EXPECT_EQ(griglia->TextMatrix(1, 13), "07,00");
             pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
             larghezze << QString::number(griglia->ColWidth(12)) << griglia->TextMatrix(1, 12);
             pilota::clic(pilota::figlio<QCheckBox>(*d, "Check2"));
             // Header sort: the card column descending by the right button.
             clicCella(griglia, 0, 1, Qt::RightButton);
             ordinata = colonna(griglia, 1);
             // The specialty view ("&SPECIALITA'" shares its letter with "&STAMPANTE").
             cosa = pilota::figlio<QPushButton>(*d, "cmdCosa")->text();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
             dopoCosa = pilota::figlio<QPushButton>(*d, "cmdCosa")->text();
             EXPECT_TRUE(pilota::figlio<QCheckBox>(*d, "Check1")->isVisible());
             EXPECT_FALSE(pilota::figlio<QPushButton>(*d, "Command13")->isVisible());
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             colonnaSpe = colonna(griglia, 1);
             EXPECT_EQ(Proc().SpecialitaScelta, "Specialità PAR");
             EXPECT_EQ(pilota::figlio<QLabel>(*d, "lbSpec")->text(), "Specialità PAR");
             alt(d, 'G');
             EXPECT_EQ(Proc().IndiceSpecialitaScelta, 0);
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(4);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(una, (QStringList{"T1", "T2"}));
    EXPECT_EQ(tot, "2");
    EXPECT_TRUE(stampaVisibile);
    EXPECT_EQ(larghezze, (QStringList{"0", " "}));
    EXPECT_EQ(ordinata, (QStringList{"T2", "T1"}));
    EXPECT_EQ(cosa, "&SPECIALITA'");
    EXPECT_EQ(dopoCosa, "&GENERALE");
    EXPECT_EQ(colonnaSpe, (QStringList{"T2", "T1"}));
}

TEST(VisoreRegionaleGenerale, AllCategoriesPrintFillsEveryCategoryAndShowsThemAgain)
{
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep"});
    RegistraClassifiche();
    Proc().CategoriaScelta = "JUNIOR";
    Proc().IndiceCategoriaScelta = 2;
    QStringList prima, dopo;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             prima = colonna(griglia, 1);
             // Every category: deselect by printing with none chosen.
             Proc().CategoriaScelta.clear();
             Proc().IndiceCategoriaScelta = 0;
             alt(d, 'T');
             dopo = colonna(griglia, 1);
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(4);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(prima, QStringList{"T3"});
    EXPECT_EQ(dopo, (QStringList{QString(12, u'-'), "T1", "T2", QString(12, u'-'), "T3"}));
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrCategoria, ClrTessera FROM zClassificaReg ORDER BY rowid"),
              (QStringList{"1|ALLIEVE|T1", "2|ALLIEVE|T2", "1|JUNIOR|T3"}));
    // Two competitions, programme GAF: the two-competition template, named by the competition.
    const QString pdf = g.amb.percorso("Pdf/ClassificaRegionale_0001.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"regionale 2026 - Artistica", "Categoria ALLIEVE", "Categoria JUNIOR", "ATLETA T2", "Tot.2",
                               "Pagina 1 di 2"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
}

TEST(VisoreRegionaleSpecialita, ChoicesExclusionAndTopTenKept)
{
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegSpecialita.rep"});
    RegistraClassifiche();
    Proc().CategoriaScelta = "ALLIEVE";
    Proc().IndiceCategoriaScelta = 1;
    Proc().IndiceSpecialitaScelta = 3;   // cleared at each opening
    QStringList righe, stati;
    QString colonnaSpe;
    bool nascosta = false;
    pilota::Passi passi;
    passi.poi([&](QDialog* d) {
             auto* griglia = pilota::figlio<Griglia>(*d, "FlxGrid1");
             EXPECT_EQ(d->windowTitle(), "STAMPA CLASSIFICA REGIONALE DI SPECIALITA'");
             colonnaSpe = pilota::figlio<QLabel>(*d, "lbSpec")->text();
             nascosta = griglia->isHidden();
             pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
             righe = colonna(griglia, 1);
             EXPECT_EQ(griglia->Cols(), 2 + 6);
             EXPECT_EQ(griglia->TextMatrix(0, 6), "Gara 1");
             EXPECT_EQ(griglia->TextMatrix(1, 5), "09,90");   // the better competition counts
             auto* topTen = pilota::figlio<QCheckBox>(*d, "chkTopTen");
             stati << QString::number(topTen->isChecked());
             pilota::clic(topTen);
             alt(d, 'T');
         })
        .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    passi.avvia();
    lancia(5);
    EXPECT_TRUE(passi.finiti());
    EXPECT_EQ(colonnaSpe, "ATTREZZO");
    EXPECT_TRUE(nascosta);
    EXPECT_EQ(righe, (QStringList{"T2", "T1"}));
    EXPECT_EQ(LeggiValore(Impostazioni::TopTenAbilitato), "1");
    EXPECT_EQ(g.testi("SELECT ClrProgr, ClrTessera, ClrTotale, ClrSpecialita, ClrTotGara1 FROM zClassificaReg ORDER BY rowid"),
              (QStringList{"1|T2|09,90|Specialità PAR|09,90", "2|T1|07,00|Specialità PAR|07,00"}));
    const QString pdf = g.amb.percorso("Pdf/ALLIEVE_Reg_PAR.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString testo = TestoPdf(pdf);
    for (const char* atteso : {"Categoria ALLIEVE - Specialità PAR", "ATLETA T2", "09,90", "Gara 2", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    // Kept across openings.
    pilota::Passi ancora;
    ancora.poi([&](QDialog* d) {
              stati << QString::number(pilota::figlio<QCheckBox>(*d, "chkTopTen")->isChecked());
              tasto(d, Qt::Key_F2);
          });
    ancora.avvia();
    lancia(5);
    EXPECT_EQ(stati, (QStringList{"0", "1"}));
}

// Both viewers by eye (both views of the general one), as they open and at their minimum size,
// and the all-categories print:
//   BRELTA_FOTO=/tmp build/tests/test_rankings --gtest_filter=VisoriRegionali.Fotografia
// gives /tmp/ClassifRegG.png, ClassifRegG_spec.png, ClassifRegG_min.png, ClassifRegS.png,
// ClassifRegS_min.png and ClassifReg.pdf (pdftoppm -png -r 60 -f 1 -l 1 for a picture of a page).
TEST(VisoriRegionali, Fotografia)
{
    if (cartellaFoto().isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    GaraClassifiche g;
    stagione(g);
    StampaSuPdfProva(g.amb, {"ClassifRegTeam.rep"});
    RegistraClassifiche();
    for (const int tipo : {4, 5}) {
        Proc().CategoriaScelta = "ALLIEVE";
        Proc().IndiceCategoriaScelta = 1;
        pilota::Passi passi;
        passi.poi([&](QDialog* d) {
                 const QString nome = d->objectName();
                 if (tipo == 5)
                     pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
                 d->resize(PixelDaTwips(12375), PixelDaTwips(6000));
                 pilota::attendi(50);
                 EXPECT_TRUE(fotografa(*d, nome));
                 if (tipo == 4) {
                     pilota::clic(pilota::figlio<QPushButton>(*d, "cmdCosa"));
                     pilota::clic(pilota::figlio<QPushButton>(*d, "cmdSpec2"));
                     pilota::attendi(50);
                     EXPECT_TRUE(fotografa(*d, nome + "_spec"));
                 }
                 d->resize(d->minimumSize());
                 pilota::attendi(50);
                 EXPECT_TRUE(fotografa(*d, nome + "_min"));
             })
            .poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
        passi.avvia();
        lancia(tipo);
        EXPECT_TRUE(passi.finiti());
    }
    pilota::Passi stampa;
    stampa
        .poi([](QDialog* d) {
            Proc().CategoriaScelta.clear();
            Proc().IndiceCategoriaScelta = 0;
            alt(d, 'T');
        }).poi([](QDialog* d) { tasto(d, Qt::Key_F2); });
    stampa.avvia();
    lancia(4);
    QFile::remove(cartellaFoto() + "/ClassifReg.pdf");
    EXPECT_TRUE(QFile::copy(g.amb.percorso("Pdf/ClassificaRegionale_0001.pdf"), cartellaFoto() + "/ClassifReg.pdf"));
}
