// The team screen's save and penalties on a team programme, read back through a separate
// connection: the team's standings row rewritten in the save's transaction, the absence for
// the whole competition, the penalty replacing its key's row, and a trigger failing each write
// leaving every table as it was.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "foundations/Valori.h"
#include "scoring/ClassificaTeam.h"
#include "scoring/PenalitaTeam.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"

#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

const QString kClubStrano = QStringLiteral("L'AQUILA \"B\"");
const QStringList kApparati{"COR", "PAR", "TRA", "VOL"};
const QString kCompetizione = QStringLiteral("SELECT * FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");
const QString kSquadra = QStringLiteral(
    "SELECT WptSpeCod1, WptPunti1, WptClose1, WptSpeCod2, WptPunti2, WptClose2, WptSpeCod3, WptPunti3, WptClose3,"
    " WptSpeCod4, WptPunti4, WptClose4, WptSpeCod5 FROM wPuntiTeam WHERE WptGara = ? AND WptSocieta = ? AND WptTeam = ?"
    " AND WptCatCod = ?");

class SalvataggioTeam : public ::testing::Test {
protected:
    SalvataggioTeam() : g(0, true) {}
    void SetUp() override
    {
        // A club whose name holds both quotes, with a team "B" of two in ALLIEVE.
        g.squadraB();
        g.atleta(QStringLiteral("0008"), QStringLiteral("ESPOSITO LEA"), QStringLiteral("A1"), 3, 40600, 1, QStringLiteral("B"));
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        Proc().ClassificheDaRigenerare = {false, false};
    }
    bool salva(const QString& tessera, const QString& spe, TipoSalvataggio tipo, qint64 m = 0, bool tutta = false)
    {
        return SalvaPunteggio(RichiestaPunteggio{tessera, spe, tipo, m, tutta}, PianoSalvataggioTeam()).riuscito;
    }
    QVariantList squadra(const QString& societa, const QString& team, const QString& cat = QStringLiteral("A1")) const
    {
        return g.lettura().righe(kSquadra, {1, societa, team, cat}).value(0);
    }
    void copiaUguale() const
    {
        auto l = g.lettura();
        EXPECT_EQ(l.righe(kCompetizione.arg(QStringLiteral("Punteggi_GAF_26"))), l.righe(kCompetizione.arg(QStringLiteral("wPunteggi"))));
    }
    GaraProva g;
};

} // namespace

TEST_F(SalvataggioTeam, IlSalvataggioRiscriveSoloLaRigaDellaSuaSquadra)
{
    auto l = g.lettura();
    // Rows of another team and of another competition, which the save must leave alone.
    g.db->esegui(QStringLiteral("INSERT INTO wPuntiTeam (WptGara, WptSocieta, WptCatCod, WptTeam, WptSpeCod1, WptPunti1)"
                                " VALUES (1, 'VIRTUS', 'A1', 'A', 'COR', 1), (2, 'PRO PATRIA', 'A1', 'A', 'COR', 2)"));
    // Club 1 team A in ALLIEVE: 0001, 0005, 0006; N = 3.
    ASSERT_TRUE(salva("0001", "COR", TipoSalvataggio::Punteggio, 9100));
    ASSERT_TRUE(salva("0005", "COR", TipoSalvataggio::Punteggio, 8700));
    EXPECT_EQ(squadra("PRO PATRIA", "A"),
              (QVariantList{"COR", 17.8, 0, "PAR", 0.0, 0, "TRA", 0.0, 0, "VOL", 0.0, 0, ""}));
    ASSERT_TRUE(salva("0006", "COR", TipoSalvataggio::Assente));
    EXPECT_EQ(squadra("PRO PATRIA", "A").mid(0, 3), (QVariantList{"COR", 17.8, 1}));   // every member done
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), 3);
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPuntiTeam WHERE WptSocieta = 'PRO PATRIA' AND WptGara = 1")).toInt(), 1);
    EXPECT_EQ(l.testi(QStringLiteral("SELECT WptGara, WptSocieta, WptPunti1 FROM wPuntiTeam WHERE WptSocieta <> 'PRO PATRIA'"
                                     " OR WptGara <> 1 ORDER BY WptGara")),
              (QStringList{"1|VIRTUS|1", "2|PRO PATRIA|2"}));
    copiaUguale();
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));

    // JUNIOR has no parallel bars: N = 2; the PAR slot is kept, open.
    ASSERT_TRUE(salva("0003", "TRA", TipoSalvataggio::Punteggio, 8000));
    EXPECT_EQ(squadra("PRO PATRIA", "A", "J1").mid(3, 6), (QVariantList{"PAR", 0.0, 0, "TRA", 8.0, 1}));
    // A club named with both quotes.
    ASSERT_TRUE(salva("0007", "VOL", TipoSalvataggio::Punteggio, 9350));
    EXPECT_EQ(squadra(kClubStrano, "B").mid(9, 3), (QVariantList{"VOL", 9.35, 0}));
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());

    // The standings of the category read back, by club and letter.
    ErroriPasso e;
    const auto righe = LeggiClassificaTeam(1, "A1", kApparati, e);
    ASSERT_TRUE(e.vuoto());
    QStringList lette;
    for (const RigaClassificaTeam& r : righe)
        lette << r.celle().join(u'|');
    EXPECT_EQ(lette, (QStringList{"A1|L'AQUILA \"B\"|B||||9,35|9,35|", "A1|PRO PATRIA|A|17,80||||17,80|", "A1|VIRTUS|A|1,00||||1,00|"}));
}

TEST_F(SalvataggioTeam, AssenzaPerTuttaLaGara)
{
    ASSERT_TRUE(salva("0005", "PAR", TipoSalvataggio::Punteggio, 9000));
    auto l = g.lettura();
    const int log = l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt();
    ASSERT_TRUE(salva("0005", "TRA", TipoSalvataggio::Assente, 0, true));
    EXPECT_EQ(l.testi(QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = '0005'"
                                     " ORDER BY WpnSpeCod")),
              (QStringList{"COR|0|X", "PAR|0|X", "TRA|0|X", "VOL|0|X"}));
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM wPunteggiStory")).toInt(), log + 1);
    // The team's row follows: the points gone, no apparatus closed (two members still to go).
    EXPECT_EQ(squadra("PRO PATRIA", "A").mid(3, 3), (QVariantList{"PAR", 0.0, 0}));
    copiaUguale();
    // Presence over the whole competition reopens only the rows marked "X".
    g.db->esegui(QStringLiteral("UPDATE wPunteggi SET WpnAssente = '0' WHERE WpnTessera = '0005' AND WpnSpeCod = 'VOL'"));
    ASSERT_TRUE(salva("0005", "TRA", TipoSalvataggio::Riaperto, 0, true));
    EXPECT_EQ(l.testi(QStringLiteral("SELECT WpnSpeCod, WpnAssente FROM wPunteggi WHERE WpnTessera = '0005' ORDER BY WpnSpeCod")),
              (QStringList{"COR| ", "PAR| ", "TRA| ", "VOL|0"}));
    copiaUguale();
}

TEST_F(SalvataggioTeam, PenalitaConfermataDueVolte)
{
    const ChiavePenalita chiave{1, kClubStrano, QStringLiteral("A1"), QStringLiteral("VOL"), QStringLiteral("B")};
    EXPECT_EQ(PenalitaCorrente(chiave), 0);
    ASSERT_TRUE(SalvaPenalita(chiave, 500));
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    Proc().ClassificheDaRigenerare = {false, false};
    // The key compares without regard to case: the second confirmation replaces the first.
    ASSERT_TRUE(SalvaPenalita(ChiavePenalita{1, kClubStrano.toLower(), "a1", "vol", "b"}, 750));
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    EXPECT_EQ(g.lettura().testi(QStringLiteral("SELECT * FROM Penalita_GAF_26")),
              (QStringList{QStringLiteral("1|l'aquila \"b\"|a1|vol|b|0.75")}));
    EXPECT_EQ(PenalitaCorrente(chiave), 750);

    // The standings subtract it.
    ASSERT_TRUE(salva("0007", "VOL", TipoSalvataggio::Punteggio, 9350));
    ErroriPasso e;
    const auto righe = LeggiClassificaTeam(1, "A1", kApparati, e);
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe[0].celle().mid(7), (QStringList{"8,60", "0,75"}));
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(SalvataggioTeam, UnTriggerCheRifiutaOgniScritturaNonLasciaNulla)
{
    ASSERT_TRUE(salva("0001", "COR", TipoSalvataggio::Punteggio, 9000));
    ASSERT_TRUE(SalvaPenalita(ChiavePenalita{1, "PRO PATRIA", "A1", "COR", "A"}, 300));
    auto l = g.lettura();
    const QStringList tabelle{"wPunteggi", "wPunteggiStory", "wPuntiTeam", "Punteggi_GAF_26", "Penalita_GAF_26"};
    const QString tutto = QStringLiteral("SELECT * FROM %1 ORDER BY rowid");
    QList<QList<QVariantList>> prima;
    for (const QString& t : tabelle)
        prima << l.righe(tutto.arg(t));
    const QStringList scritture{"UPDATE ON wPunteggi", "INSERT ON wPunteggiStory", "DELETE ON wPuntiTeam", "INSERT ON wPuntiTeam",
                                "DELETE ON Punteggi_GAF_26", "INSERT ON Punteggi_GAF_26", "DELETE ON Penalita_GAF_26",
                                "INSERT ON Penalita_GAF_26"};
    for (const QString& scrittura : scritture) {
        g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE ") + scrittura
                     + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END"));
        const bool penalita = scrittura.contains(QStringLiteral("Penalita"));
        Proc().ClassificheDaRigenerare = {false, false};
        g.amb.dialoghi.messaggi.clear();
        // The absence over the whole competition writes every kind of row of a save.
        EXPECT_FALSE(penalita ? SalvaPenalita(ChiavePenalita{1, "PRO PATRIA", "A1", "COR", "A"}, 900)
                              : salva("0005", "TRA", TipoSalvataggio::Assente, 0, true))
            << scrittura.toStdString();
        ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1) << scrittura.toStdString();   // shown once
        EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(QStringLiteral("scrittura rifiutata")));
        EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
        for (int i = 0; i < tabelle.size(); ++i)
            EXPECT_EQ(l.righe(tutto.arg(tabelle[i])), prima[i]) << scrittura.toStdString() << " " << tabelle[i].toStdString();
        g.db->esegui(QStringLiteral("DROP TRIGGER rifiuta"));
    }
}
