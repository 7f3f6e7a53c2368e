// The team standings as pure arithmetic in thousandths: a team's slots, its row met with the
// programme's apparatus and penalties, colours, hidden closed teams, the current team's labels
// and the strip; then the penalty box's typing.
#include "scoring/ClassificaTeam.h"
#include "scoring/PenalitaTeam.h"

#include <gtest/gtest.h>

using namespace brelta;

namespace {

RigaMembro m(const char* codice, qint64 millesimi, const char* assente = " ")
{
    return RigaMembro{QString::fromUtf8(codice), millesimi, QString::fromUtf8(assente)};
}

const QStringList kApparati{"COR", "PAR", "TRA", "VOL"};

} // namespace

TEST(ClassificaTeam, SlotDiUnaSquadra)
{
    struct Caso {
        const char* nome;
        QList<RigaMembro> righe;
        int migliori;
        QList<SlotTeam> attesi;
    };
    const QList<Caso> casi{
        {"N = 0: nothing counts", {m("COR", 9000), m("COR", 8000)}, 0, {{"COR", 0, true}}},
        // 0,200 is third best: it does not count; the 0 not marked is not done.
        {"threshold and a member not yet scored",
         {m("TRA", 8700), m("TRA", 0), m("TRA", 200), m("TRA", 9100)}, 3, {{"TRA", 17800, false}}},
        {"0,300 never counts, 0,301 does", {m("VOL", 300), m("VOL", 301)}, 3, {{"VOL", 301, true}}},
        {"absent and confirmed zero members are done",
         {m("COR", 9000), m("COR", 0, "X"), m("COR", 0, "0")}, 3, {{"COR", 9000, true}}},
        {"only the N best", {m("PAR", 7000), m("PAR", 9000), m("PAR", 8000)}, 2, {{"PAR", 17000, true}}},
        // Slots by code whatever the order or case the rows come in.
        {"slots by code", {m("vol", 8000), m("COR", 9000), m("VOL", 7000)}, 3,
         {{"COR", 9000, true}, {"vol", 15000, true}}},
        {"no rows", {}, 3, {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CalcolaSlotTeam(c.righe, c.migliori), c.attesi) << c.nome;

    // Nine apparatus keep nine slots; a tenth is left out.
    QList<RigaMembro> nove;
    for (int i = 1; i <= 10; ++i)
        nove << RigaMembro{QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), 9000 + i, QStringLiteral(" ")};
    const QList<SlotTeam> slot = CalcolaSlotTeam(nove, 3);
    ASSERT_EQ(slot.size(), MaxSlotTeam);
    EXPECT_EQ(slot.last(), (SlotTeam{"A09", 9009, true}));
}

TEST(ClassificaTeam, RigaPerCodiceTotaleMenoPenalitaEColori)
{
    PenalitaCategoria pen;
    pen.aggiungi("Virtus", "A", "TRA", 500);
    pen.aggiungi("VIRTUS", "a", "cor", 250);
    pen.aggiungi("VIRTUS", "B", "COR", 9000);   // another team
    pen.aggiungi("VIRTUS", "A", "ANE", 9000);   // not an apparatus of the programme

    // The team has no row on PAR: PAR stays empty and TRA's points stay under TRA.
    const QList<SlotTeam> salvati{{"COR", 27000, true}, {"TRA", 17800, false}, {"VOL", 0, true}, {}, {}};
    const RigaClassificaTeam r = ComponiRigaTeam("A1", "VIRTUS", "A", salvati, kApparati, pen);
    EXPECT_EQ(r.celle(), (QStringList{"A1", "VIRTUS", "A", "27,00", "", "17,80", "", "44,05", "0,75"}));
    EXPECT_EQ(r.totale, 44800);
    EXPECT_EQ(r.penalita, 750);
    EXPECT_EQ(r.netto(), 44050);
    EXPECT_EQ(r.chiusi, 2);
    EXPECT_FALSE(r.chiusa);
    EXPECT_EQ(r.colori(), (QList<qint32>{ColoreSfondoFinestra, ColoreSfondoFinestra, ColoreSfondoFinestra, ColoreTeamChiuso,
                                         ColoreApparatoAperto, ColoreApparatoAperto, ColoreTeamChiuso, ColoreTotaleAperto,
                                         ColorePenalita}));

    // Every apparatus closed, no penalty: the total closed, no "PEN." text or colour.
    const RigaClassificaTeam chiusa = ComponiRigaTeam(
        "A1", "PRO PATRIA", "B", {{"COR", 9000, true}, {"PAR", 0, true}, {"TRA", 8000, true}, {"VOL", 7000, true}}, kApparati, pen);
    EXPECT_TRUE(chiusa.chiusa);
    EXPECT_EQ(chiusa.celle().mid(3), (QStringList{"9,00", "", "8,00", "7,00", "24,00", ""}));
    EXPECT_EQ(chiusa.colori().mid(7), (QList<qint32>{ColoreTeamChiuso, ColoreSfondoFinestra}));

    // Eight and nine apparatus meet their columns like the others.
    const QStringList nove{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    const RigaClassificaTeam larga = ComponiRigaTeam("A1", "VIRTUS", "A", {{"A8", 8000, true}, {"A9", 9000, false}}, nove, {});
    EXPECT_EQ(larga.celle().mid(10), (QStringList{"8,00", "9,00", "17,00", ""}));

    // "Nascondi i Chiusi" leaves out only teams closed on every apparatus.
    EXPECT_EQ(RigheVisibili({r, chiusa}, false).size(), 2);
    const auto visibili = RigheVisibili({r, chiusa}, true);
    ASSERT_EQ(visibili.size(), 1);
    EXPECT_EQ(visibili[0].societa, "VIRTUS");
    EXPECT_TRUE(SquadraCorrente(r, "virtus", "a", "a1"));
    EXPECT_FALSE(SquadraCorrente(r, "VIRTUS", "B", "A1"));
}

TEST(ClassificaTeam, EtichetteDellaSquadraCorrente)
{
    PenalitaCategoria pen;
    pen.aggiungi("VIRTUS", "A", "COR", 300);
    const RigaClassificaTeam aperta =
        ComponiRigaTeam("A1", "VIRTUS", "A", {{"COR", 9500, true}, {"PAR", 0, true}, {"TRA", 0, false}}, kApparati, pen);
    struct Caso {
        const char* apparato;
        const char* codice;
        const char* punti;
        qint32 coloreCodice;
        qint32 colorePunti;
    };
    for (const Caso& c : {Caso{"COR", "COR", "9,5", ColoreTeamChiuso, 0xD0D0FF}, Caso{"PAR", "PAR", "0", ColoreTeamChiuso, 0xD0D0FF},
                          Caso{"TRA", "TRA", "", 0xFEEFE8, ColoreSfondoFinestra}}) {
        const EtichetteSquadra e = EtichetteSquadraCorrente(aperta, QString::fromUtf8(c.apparato));
        EXPECT_EQ(e.codice, c.codice);
        EXPECT_EQ(e.punti, c.punti) << c.apparato;
        EXPECT_EQ(e.coloreCodice, c.coloreCodice) << c.apparato;
        EXPECT_EQ(e.colorePunti, c.colorePunti) << c.apparato;
    }
    EtichetteSquadra e = EtichetteSquadraCorrente(aperta, "COR");
    EXPECT_EQ(e.chiusi, "2");
    EXPECT_EQ(e.netto, "9,20");
    EXPECT_TRUE(e.penalitaVisibile);
    EXPECT_EQ(e.penalita, " 0,30");
    EXPECT_EQ(e.coloreUltimo, ColoreSfondoFinestra);
    EXPECT_EQ(e.coloreChiusi, 0xFEEFE8);

    const RigaClassificaTeam chiusa =
        ComponiRigaTeam("A1", "VIRTUS", "A", {{"COR", 9500, true}, {"PAR", 0, true}, {"TRA", 0, true}, {"VOL", 0, true}}, kApparati, {});
    e = EtichetteSquadraCorrente(chiusa, "VOL");
    EXPECT_FALSE(e.penalitaVisibile);
    EXPECT_EQ(e.coloreUltimo, 0xD0D0FF);
    EXPECT_EQ(e.coloreChiusi, ColoreTeamChiuso);
}

TEST(ClassificaTeam, StrisciaPerCodice)
{
    const QHash<QString, qint32> colori{{"cor", 0x1111}, {"par", 0x2222}, {"tra", 0x3333}, {"vol", 0x4444}};
    const QList<CoppiaStriscia> coppie =
        CoppieStrisciaTeam({m("VOL", 0, "X"), m("COR", 9500), m("TRA", 0, " "), m("PAR", 0, "0")}, colori);
    ASSERT_EQ(coppie.size(), 4);
    const QStringList attesi{"COR|9,5|4369", "PAR|0|8738", "TRA| |-1", "VOL|x|17476"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(coppie[i].codice, coppie[i].testo).arg(coppie[i].coloreCodice), attesi[i]);
    // Seven apparatus: six pairs.
    QList<RigaMembro> sette;
    for (int i = 7; i >= 1; --i)
        sette << RigaMembro{QStringLiteral("S%1").arg(i), 8000, QStringLiteral(" ")};
    const auto sei = CoppieStrisciaTeam(sette, {});
    ASSERT_EQ(sei.size(), 6);
    EXPECT_EQ(sei.first().codice, "S1");
    EXPECT_EQ(sei.last().codice, "S6");
}

TEST(PenalitaTeam, DigitazioneDellaCasella)
{
    // Keys typed one after the other, each followed by the change rule, from an empty box.
    struct Caso {
        const char* tasti;
        const char* testo;
    };
    for (const Caso& c : {Caso{"75", "7,5"}, Caso{".", "0,"}, Caso{",", "0,"}, Caso{"7,5", "7,5"}, Caso{"7.", "7,"},
                          Caso{"75-", ""}, Caso{"-3", "3,"}, Caso{"a7b", "7,"}, Caso{"1,2345", "1,234"},
                          Caso{"9,12345", "9,123"}}) {
        CasellaTesto box;
        for (const QChar t : QString::fromUtf8(c.tasti)) {
            const RisultatoTasto r = TastoPenalita(box, t);
            if (r.esito == EsitoTasto::Inserito || r.esito == EsitoTasto::Svuotato)
                box = r.casella;
            if (r.esito == EsitoTasto::Inserito)
                if (const auto nuovo = CambioPenalita(box.testo))
                    box = CasellaTesto{*nuovo, int(nuovo->size())};
        }
        EXPECT_EQ(box.testo, QString::fromUtf8(c.testo)) << c.tasti;
    }
    EXPECT_EQ(TastoPenalita(CasellaTesto{"7,5", 3}, QChar(u'\r')).esito, EsitoTasto::Invio);
    // Deleting the comma back to one digit brings it back; a longer text stays as it is.
    EXPECT_EQ(CambioPenalita("7"), std::optional<QString>("7,"));
    EXPECT_EQ(CambioPenalita("75"), std::nullopt);
    EXPECT_EQ(CambioPenalita(""), std::nullopt);
    // A ten is typed before the comma: "1," then "0" at the start.
    EXPECT_EQ(TastoPenalita(CasellaTesto{"1,", 1}, QChar(u'0')).casella.testo, "10,");

    struct Valore {
        const char* testo;
        std::optional<qint64> millesimi;
    };
    for (const Valore& v : {Valore{"", 0}, Valore{"  ", 0}, Valore{"0,", 0}, Valore{"7,5", 7500}, Valore{"10,25", 10250},
                            Valore{"1.5", std::nullopt}, Valore{"-1", std::nullopt}, Valore{"x", std::nullopt}})
        EXPECT_EQ(LeggiPenalita(QString::fromUtf8(v.testo)), v.millesimi) << v.testo;
    EXPECT_EQ(TestoPenalita(7500), "7,50");
    EXPECT_EQ(TestoPenalita(0), "");

    EXPECT_TRUE(MotivoPenalitaNonAmmessa(false, true, "VIRTUS", "VIRTUS").has_value());
    EXPECT_TRUE(MotivoPenalitaNonAmmessa(true, false, "VIRTUS", "VIRTUS").has_value());
    EXPECT_TRUE(MotivoPenalitaNonAmmessa(true, true, "VIRTUS", "PRO PATRIA").has_value());
    EXPECT_TRUE(MotivoPenalitaNonAmmessa(true, true, "VIRTUS", "").has_value());
    EXPECT_FALSE(MotivoPenalitaNonAmmessa(true, true, "Virtus", "VIRTUS ").has_value());
}
