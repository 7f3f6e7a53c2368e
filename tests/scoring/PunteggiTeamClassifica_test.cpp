// The team score screen around its list, by control name with scripted boxes: a team's members
// scored from the keyboard while the standings grid and the current team's labels follow, the
// penalty panel opened, typed, confirmed by Enter and left by F2, "Nascondi i Chiusi", Delete,
// the roads of the list's double click and header, the history and the commands. Stored rows
// are read back through a separate connection.
#include "SchermoTeamProva.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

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

        // The history: opened by its button, then its row leads back to that athlete.
        auto* storiaPannello = d->findChild<QWidget*>(QStringLiteral("pctStory"));
        d->findChild<QPushButton*>(QStringLiteral("cmdStory"))->click();
        ASSERT_TRUE(storiaPannello->isVisible());
        auto* righeStoria = controllo<GrigliaDati>(d, "DataGridStory");
        ASSERT_EQ(righeStoria->ConteggioRighe(), 1);
        righeStoria->setRow(0);
        Q_EMIT righeStoria->DblClick();
        EXPECT_FALSE(storiaPannello->isVisible());
        EXPECT_EQ(controllo<QLineEdit>(d, "Txt1")->text(), elenco->Valore(0, QStringLiteral("WpnNominativo")).toString().trimmed());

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
    s.apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
        const QStringList dim = qEnvironmentVariable("BRELTA_FOTO_DIM", QStringLiteral("1400x650")).split(QLatin1Char('x'));
        d->resize(dim.value(0).toInt(), dim.value(1).toInt());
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
        pilota::attendi(50);
        EXPECT_TRUE(d->grab().save(file));
    });
}
