// The team score screen around its list, by control name with scripted boxes: a team's members
// scored from the keyboard while the standings grid and the current team's labels follow, the
// penalty panel opened, typed, confirmed by Enter and left by F2, "Nascondi i Chiusi", Delete,
// the roads of the list's double click and header, the history and the commands. Stored rows
// are read back through a separate connection.
#include "SchermoTeamProva.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "support/AvviatoreFinto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace brelta;
using namespace brelta::test;

namespace {

QStringList righeGriglia(Griglia* g)
{
    QStringList r;
    for (int i = g->FixedRows(); i < g->Rows(); ++i) {
        QStringList celle;
        for (int c = 0; c < g->Cols(); ++c)
            celle << g->TextMatrix(i, c);
        r << celle.join(u'|');
    }
    return r;
}

// A name typed, the one row found, a score confirmed.
void punteggio(QDialog* d, const QString& nome, const QString& punti)
{
    auto* txt = controllo<QLineEdit>(d, "Txt1");
    txt->setFocus();
    digita(d, nome);
    digita(d, punti);
    invio(d);
}

} // namespace

TEST(PunteggiTeamClassifica, SquadraDaTastieraClassificaEPenalita)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        // PRO PATRIA's team A in ALLIEVE: ROSSI, NERI, GIALLI; Corpo libero is the first apparatus.
        punteggio(d, QStringLiteral("ro"), QStringLiteral("9,5"));
        EXPECT_EQ(righeGriglia(griglia), QStringList{QStringLiteral("A1|PRO PATRIA|A|9,50||||9,50|")});
        EXPECT_EQ(controllo<QLabel>(d, "lbClos1")->text(), QStringLiteral("COR"));
        EXPECT_EQ(controllo<QLabel>(d, "lbClos2")->text(), QStringLiteral("9,5"));
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo5")->text(), QStringLiteral("0"));
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo6")->text(), QStringLiteral("9,50"));
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo3")->text().trimmed(), QStringLiteral("PRO PATRIA - A"));
        punteggio(d, QStringLiteral("ne"), QStringLiteral("8,5"));
        punteggio(d, QStringLiteral("gi"), QStringLiteral("7,5"));
        // Three members done on COR: closed; N = 3 counts all three.
        EXPECT_EQ(righeGriglia(griglia), QStringList{QStringLiteral("A1|PRO PATRIA|A|25,50||||25,50|")});
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo5")->text(), QStringLiteral("1"));
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT WptClose1 FROM wPuntiTeam WHERE WptSocieta = 'PRO PATRIA'")).toInt(), 1);
        // The strip of the last athlete: her four apparatus by code.
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar1")->text(), QStringLiteral("COR"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar2")->text(), QStringLiteral("7,5"));
        EXPECT_EQ(controllo<QLabel>(d, "lbPunPar7")->text(), QStringLiteral("VOL"));

        // The penalty: to the current athlete's team, category and apparatus.
        auto* penalita = controllo<QPushButton>(d, "cmdPenalita");
        ASSERT_TRUE(penalita->isVisible());
        penalita->click();
        pilota::attendi(20);
        auto* pannello = d->findChild<QWidget*>(QStringLiteral("pctPenalita"));
        ASSERT_NE(pannello, nullptr);
        ASSERT_TRUE(pannello->isVisible());
        EXPECT_EQ(controllo<QLabel>(d, "lbPenTeam1")->text(), QStringLiteral("A"));
        digita(d, QStringLiteral("05"));
        EXPECT_EQ(controllo<QLineEdit>(d, "TxtPenalita")->text(), QStringLiteral("0,5"));
        invio(d);
        invio(d);
        EXPECT_FALSE(pannello->isVisible());
        EXPECT_EQ(s.g.lettura().testi(QStringLiteral("SELECT HpnSocieta, HpnCatCod, HpnSpeCod, HpnTeam, HpnPenalita FROM Penalita_GAF_26")),
                  QStringList{QStringLiteral("PRO PATRIA|A1|COR|A|0.5")});
        EXPECT_EQ(righeGriglia(griglia), QStringList{QStringLiteral("A1|PRO PATRIA|A|25,50||||25,00|0,50")});
        EXPECT_TRUE(controllo<QLabel>(d, "lbPenalita")->isVisible());
        EXPECT_EQ(controllo<QLabel>(d, "lbUltimo6")->text(), QStringLiteral("25,00"));
        // Opened again it shows the stored value; F2 leaves it storing nothing.
        penalita->click();
        pilota::attendi(20);
        EXPECT_EQ(controllo<QLineEdit>(d, "TxtPenalita")->text(), QStringLiteral("0,50"));
        digita(d, QStringLiteral("9"));
        tasto(d, Qt::Key_F2);
        EXPECT_FALSE(pannello->isVisible());
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT HpnPenalita FROM Penalita_GAF_26")).toDouble(), 0.5);

        // VIRTUS's one member absent for the whole competition: its team closed everywhere.
        controllo<QPushButton>(d, "cmdNoSoc")->click();
        controllo<QLineEdit>(d, "Txt1")->setFocus();
        digita(d, QStringLiteral("bi"));
        s.g.amb.dialoghi.messaggi.clear();
        s.g.amb.dialoghi.rispondi({Risposta::Si, Risposta::Si});
        digita(d, QStringLiteral("x"));
        EXPECT_EQ(s.g.amb.dialoghi.messaggi.size(), 2);
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnTessera = '0002' AND WpnAssente = 'X'")).toInt(), 4);
        EXPECT_EQ(righeGriglia(griglia).size(), 2);
        EXPECT_EQ(righeGriglia(griglia).value(1), QStringLiteral("A1|VIRTUS|A|||||0,00|"));
        // "Nascondi i Chiusi" leaves it out.
        controllo<QCheckBox>(d, "chkNoClose")->setChecked(true);
        EXPECT_EQ(righeGriglia(griglia), QStringList{QStringLiteral("A1|PRO PATRIA|A|25,50||||25,00|0,50")});
        controllo<QCheckBox>(d, "chkNoClose")->setChecked(false);
        // Delete removes the row of the grid's current team, with no question.
        griglia->setRow(2);
        griglia->setFocus();
        tasto(d, Qt::Key_Delete);
        EXPECT_EQ(righeGriglia(griglia).size(), 1);
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPuntiTeam WHERE WptSocieta = 'VIRTUS'")).toInt(), 0);
        // A click on a team row chooses its club in the filter.
        clicCella(griglia, 1, 1);
        EXPECT_EQ(controllo<QComboBox>(d, "cbSocieta")->currentText(), QStringLiteral("PRO PATRIA"));
    });
}

TEST(PunteggiTeamClassifica, AssenzaDalloElencoOrdinamentoEStoria)
{
    Schermo s;
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        auto* l = &s.g.amb.dialoghi;
        const auto assenti = [&] {
            return s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnAssente = 'X'")).toInt();
        };
        const auto storia = [&] { return s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(); };
        ASSERT_GT(elenco->ConteggioRighe(), 0);
        // The absence cell of the first row: No, then Yes/No store nothing; Yes/Yes marks every row.
        for (const auto& risposte : {QList<Risposta>{Risposta::No}, QList<Risposta>{Risposta::Si, Risposta::No}}) {
            l->messaggi.clear();
            for (Risposta r : risposte)
                l->rispondi({r});
            elenco->setRow(0);
            elenco->setCol(ColonneTeam::Assente);
            Q_EMIT elenco->DblClick();
            EXPECT_EQ(l->messaggi.size(), risposte.size());
            EXPECT_EQ(l->ultimo().titolo, QStringLiteral("ASSENZA ATLETA"));
            EXPECT_EQ(assenti(), 0);
            EXPECT_EQ(storia(), 0);
        }
        const QString tessera = elenco->Valore(0, QStringLiteral("WpnTessera")).toString();
        l->rispondi({Risposta::Si, Risposta::Si});
        elenco->setRow(0);
        elenco->setCol(ColonneTeam::Assente);
        Q_EMIT elenco->DblClick();
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnTessera = ? AND WpnAssente = 'X'"),
                                       {tessera})
                      .toInt(),
                  4);
        EXPECT_EQ(storia(), 1);

        // A score of another club: the history with a club chosen lists that club's alone, newest first.
        controllo<QLineEdit>(d, "Txt1")->setFocus();
        digita(d, QStringLiteral("ne"));
        digita(d, QStringLiteral("8"));
        invio(d);
        EXPECT_EQ(storia(), 2);
        auto* club = controllo<QComboBox>(d, "cbSocieta");
        ASSERT_EQ(club->currentText(), QStringLiteral("PRO PATRIA"));
        d->findChild<QPushButton*>(QStringLiteral("cmdStory"))->click();
        EXPECT_EQ(controllo<GrigliaDati>(d, "DataGridStory")->ConteggioRighe(), 1);
        d->findChild<QPushButton*>(QStringLiteral("cmdStory"))->click();
        // "&Penalità" for a club other than the current athlete's: said, nothing opened.
        club->setCurrentIndex(club->findText(QStringLiteral("VIRTUS")));
        Q_EMIT club->activated(club->currentIndex());
        l->messaggi.clear();
        controllo<QPushButton>(d, "cmdPenalita")->click();
        EXPECT_EQ(l->messaggi.size(), 1);
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("pctPenalita"))->isVisible());
        controllo<QPushButton>(d, "cmdNoSoc")->click();

        // The history: opened by its button, then its row leads back to that athlete.
        auto* storiaPannello = d->findChild<QWidget*>(QStringLiteral("pctStory"));
        d->findChild<QPushButton*>(QStringLiteral("cmdStory"))->click();
        ASSERT_TRUE(storiaPannello->isVisible());
        auto* righeStoria = controllo<GrigliaDati>(d, "DataGridStory");
        ASSERT_EQ(righeStoria->ConteggioRighe(), 2);
        // Its header sorts it: the name ascending puts the absent athlete first.
        EXPECT_EQ(righeStoria->Valore(0, QStringLiteral("WpnNominativo")).toString(), QStringLiteral("NERI ELSA"));
        const QPointF intestazione(PixelDaTwips(righeStoria->griglia().ColPos(ColonneTeam::Nominativo) + 100), PixelDaTwips(100));
        QMouseEvent giu(QEvent::MouseButtonPress, intestazione, intestazione, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(righeStoria->griglia().viewport(), &giu);
        EXPECT_EQ(righeStoria->Valore(0, QStringLiteral("WpnTessera")).toString(), tessera);
        righeStoria->setRow(0);
        Q_EMIT righeStoria->DblClick();
        EXPECT_FALSE(storiaPannello->isVisible());
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(),
                  s.g.lettura().valore(QStringLiteral("SELECT AtlDescrizione FROM Atleta_GAF_26 WHERE AtlCodice = ?"), {tessera}).toString());

        // A right click on a row: its note-card menu, just under the row.
        clicCella(&elenco->griglia(), 1, ColonneTeam::Nominativo, Qt::RightButton);
        auto* menu = d->findChild<QMenu*>(QStringLiteral("Mp_popup"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().value(0)->text().startsWith(QStringLiteral("&Scheda di ")));
        menu->close();

        // "&RIPRISTINA" answered No changes nothing; Yes rebuilds from the stored scores.
        l->rispondi({Risposta::No});
        controllo<QPushButton>(d, "Command12")->click();
        EXPECT_EQ(assenti(), 4);
        l->rispondi({Risposta::Si});
        Proc().ClassificheDaRigenerare = {false, false};
        controllo<QPushButton>(d, "Command12")->click();
        EXPECT_EQ(assenti(), 4);
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    });
}

// A picture of the screen with its standings and the penalty panel open: BRELTA_FOTO names the
// file, BRELTA_FOTO_DIM the size ("889x320" is the screen's minimum).
TEST(PunteggiTeamClassifica, Fotografia)
{
    const QString file = qEnvironmentVariable("BRELTA_FOTO");
    if (file.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    Schermo s;
    s.fotografa(file, [&](QDialog* d) {
        punteggio(d, QStringLiteral("ro"), QStringLiteral("9,35"));
        punteggio(d, QStringLiteral("ne"), QStringLiteral("8,5"));
        punteggio(d, QStringLiteral("gi"), QStringLiteral("8,75"));
        controllo<QPushButton>(d, "cmdNoSoc")->click();
        punteggio(d, QStringLiteral("bi"), QStringLiteral("8,9"));
        controllo<QPushButton>(d, "cmdPenalita")->click();
        pilota::attendi(20);
        digita(d, QStringLiteral("03"));
        invio(d);
        invio(d);
        controllo<QPushButton>(d, "cmdPenalita")->click();
    });
}

// The list's double click by column, Enter on a row, the header sorts, the strip's and the last
// entry's clicks, the standings' header sort and the commands.
TEST(PunteggiTeamClassifica, ElencoStrisciaComandi)
{
    Schermo s;
    QStringList aperte;
    RegistraForm(QString::fromLatin1(NomiForm::AtletiGara), [&](QWidget*) { aperte << QStringLiteral("AtletiGara ") + Ingressi().AtletiGara.plAgNome; });
    RegistraForm(QString::fromLatin1(NomiForm::GtbSocieta), [&](QWidget*) { aperte << QStringLiteral("GtbSocieta ") + Ingressi().GtbSocieta.plSoce; });
    RegistraForm(QString::fromLatin1(NomiForm::Iscrizioni), [&](QWidget*) { aperte << QStringLiteral("Iscrizioni"); });
    RegistraForm(QString::fromLatin1(NomiForm::LanciaClassifica), [&](QWidget*) { aperte << QStringLiteral("Classifica %1").arg(Ingressi().PwdPrint.plIndexCl); });
    RegistraClassificaDisponibile([](int tipo) { return tipo == 1; });
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        auto* elenco = controllo<GrigliaDati>(d, "DataGrid1");
        const auto nomi = [&] {
            QStringList n;
            for (int r = 0; r < elenco->ConteggioRighe(); ++r)
                n << elenco->Valore(r, QStringLiteral("WpnNominativo")).toString();
            return n;
        };
        ASSERT_EQ(elenco->ConteggioRighe(), 4);
        // The editors from the card and club columns.
        elenco->setRow(0);
        const QString primo = elenco->Valore(0, QStringLiteral("WpnNominativo")).toString();
        ASSERT_EQ(primo, QStringLiteral("BIANCHI BEA"));   // VIRTUS's team A
        for (int colonna : {7, ColonneTeam::Societa}) {
            elenco->setCol(colonna);
            Q_EMIT elenco->DblClick();
        }
        EXPECT_EQ(aperte, (QStringList{QStringLiteral("AtletiGara ") + primo,
                                       QStringLiteral("GtbSocieta ") + elenco->Valore(0, QStringLiteral("WpnSocieta")).toString()}));
        // Enter on a row fills the entry with its team letter, the club filter untouched.
        elenco->griglia().setFocus();
        tasto(d, Qt::Key_Return);
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), primo);
        EXPECT_EQ(QApplication::focusWidget(), controllo<QLineEdit>(d, "Txt2"));
        EXPECT_EQ(controllo<QLineEdit>(d, "txDato3")->text(), QStringLiteral("A"));
        EXPECT_EQ(controllo<QComboBox>(d, "cbSocieta")->currentIndex(), 0);
        digita(d, QStringLiteral("9"));
        invio(d);
        EXPECT_TRUE(PunteggiTeam::Stato().CsvDaSalvare);

        // Header sorts on the score: left ascending, right descending, the same click again nothing.
        const auto clicIntestazione = [&](Qt::MouseButton b) {
            QWidget* v = elenco->griglia().viewport();
            const QPointF p(PixelDaTwips(elenco->griglia().ColPos(ColonneTeam::Punteggio) + 100), PixelDaTwips(100));
            QMouseEvent giu(QEvent::MouseButtonPress, p, v->mapToGlobal(p), b, b, Qt::NoModifier);
            QApplication::sendEvent(v, &giu);
            QMouseEvent su(QEvent::MouseButtonRelease, p, v->mapToGlobal(p), b, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &su);
            pilota::attendi(10);
        };
        controllo<QCheckBox>(d, "chkF12")->setChecked(true);
        clicIntestazione(Qt::LeftButton);
        EXPECT_EQ(nomi().last(), primo);
        clicIntestazione(Qt::RightButton);
        EXPECT_EQ(nomi().first(), primo);
        EXPECT_EQ(PunteggiTeam::Stato().ColonnaOrdine, ColonneTeam::Punteggio);
        clicIntestazione(Qt::RightButton);
        EXPECT_EQ(nomi().first(), primo);

        // A row's left click shows its strip; a pair's click jumps to that apparatus for the athlete.
        clicCella(&elenco->griglia(), 1, ColonneTeam::Nominativo);
        const QString mostrato = controllo<QLabel>(d, "lbPunPar0")->text().trimmed();
        EXPECT_EQ(mostrato, elenco->Valore(0, QStringLiteral("WpnNominativo")).toString().trimmed());
        QMouseEvent sinistro(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(controllo<QLabel>(d, "lbPunPar6"), &sinistro);
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Trave"));
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), mostrato);
        // The last entry's apparatus label goes back to it for the last athlete.
        QApplication::sendEvent(controllo<QLabel>(d, "lbClos1"), &sinistro);
        EXPECT_EQ(controllo<QLabel>(d, "lbSpec")->text(), QStringLiteral("Corpo libero"));
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), primo.trimmed());

        // The standings' header: the club descending with the right button.
        auto* griglia = controllo<Griglia>(d, "FlxGrid1");
        s.g.db->esegui(QStringLiteral("INSERT INTO wPuntiTeam (WptGara, WptSocieta, WptCatCod, WptTeam) VALUES (1, 'AAA', 'A1', 'A')"));
        controllo<QCheckBox>(d, "chkNoClose")->setChecked(true);
        controllo<QCheckBox>(d, "chkNoClose")->setChecked(false);
        EXPECT_EQ(griglia->TextMatrix(1, 1), QStringLiteral("AAA"));
        clicCella(griglia, 0, 1, Qt::RightButton);
        EXPECT_EQ(colonna(griglia, 1), (QStringList{QStringLiteral("VIRTUS"), QStringLiteral("AAA")}));

        // The commands: registrations, ranking (the backup first), the backup file, the export.
        AvviatoreFinto avvio;
        controllo<QPushButton>(d, "Command11")->click();
        EXPECT_EQ(aperte.last(), QStringLiteral("Iscrizioni"));
        EXPECT_TRUE(controllo<QPushButton>(d, "cmdClassif1")->isEnabled());
        EXPECT_FALSE(controllo<QPushButton>(d, "cmdClassif2")->isEnabled());
        controllo<QPushButton>(d, "cmdClassif1")->click();
        EXPECT_EQ(aperte.last(), QStringLiteral("Classifica 1"));
        EXPECT_FALSE(PunteggiTeam::Stato().CsvDaSalvare);
        EXPECT_EQ(QDir(Proc().CartellaTemp).entryList({QStringLiteral("Punti_*.csv")}).size(), 1);
        controllo<QPushButton>(d, "cmdExcel")->click();
        EXPECT_EQ(avvio.aperti.size(), 1);
        EXPECT_TRUE(avvio.aperti.value(0).endsWith(QStringLiteral("wPunteggi.csv")));
        // "&CREA CSV" after another score: the copy and the backup file, nothing more due.
        controllo<QPushButton>(d, "cmdNoSoc")->click();
        controllo<QLineEdit>(d, "Txt1")->setFocus();
        digita(d, QStringLiteral("ne"));
        digita(d, QStringLiteral("8"));
        invio(d);
        ASSERT_TRUE(PunteggiTeam::Stato().CsvDaSalvare);
        s.g.amb.fissaAdesso(QDateTime(QDate(2026, 5, 10), QTime(16, 0, 1)));
        controllo<QPushButton>(d, "Command13")->click();
        EXPECT_FALSE(PunteggiTeam::Stato().CsvDaSalvare);
        EXPECT_EQ(QDir(Proc().CartellaTemp).entryList({QStringLiteral("Punti_*.csv")}).size(), 2);
        EXPECT_EQ(s.g.lettura().valore(QStringLiteral("SELECT WpnPunteggio FROM Punteggi_GAF_26 WHERE WpnGara = 1 AND WpnTessera = '0005'"
                                                      " AND WpnSpeCod = 'COR'"))
                      .toDouble(),
                  8.0);
        // A double click on a team row goes back to the last entry, as its help says.
        controllo<QLineEdit>(d, "Txt1")->clear();
        clicCella(griglia, 1, 1, Qt::LeftButton, true);
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), QStringLiteral("NERI ELSA"));
        EXPECT_FALSE(controllo<QCheckBox>(d, "chkF12")->isChecked());
    });
}
