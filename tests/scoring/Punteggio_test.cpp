// The score value, the questions of Enter, the score box's key filter and automatic comma,
// and the arithmetic of the running totals.
#include "foundations/Archivi.h"
#include "scoring/Punteggio.h"
#include "scoring/Totali.h"

#include <gtest/gtest.h>

using namespace brelta;

namespace {

QList<TipoDomanda> tipi(const QList<DomandaPunteggio>& d)
{
    QList<TipoDomanda> t;
    for (const auto& x : d)
        t << x.tipo;
    return t;
}

} // namespace

// ValoreCasellaPunteggio turns the box text into thousandths of a point, so "9,35" gives 9350 and
// "9," gives 9000. Blank or unreadable text gives 0, which later raises the zero question.
TEST(Punteggio, ValoreDallaCasella)
{
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("9,35")), 9350);
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("9,")), 9000);
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("12,125")), 12125);
    EXPECT_EQ(ValoreCasellaPunteggio(QString()), 0);
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("  ")), 0);
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("abc")), 0);   // a pasted text: the zero question
    // A stored score shown with four decimals is no zero.
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("0,1234")), 123);
    // The value 123 is not zero, so TipoDopoDomande saves it as an ordinary score and not as a
    // confirmed zero.
    EXPECT_EQ(TipoDopoDomande(ValoreCasellaPunteggio(QStringLiteral("0,1234"))), TipoSalvataggio::Punteggio);
    // Stored as REAL with three decimals and read back exactly.
    for (qint64 m : {9350LL, 300LL, 301LL, 12125LL, 9999LL})
        EXPECT_EQ(MillesimiDaReale(double(float(RealeDaMillesimi(m)))), m) << m;
}

// LeggiCasellaPunteggio is the strict reader: it returns nullopt where the lenient
// ValoreCasellaPunteggio returns 0. Blank text still reads as 0. Surrounding spaces are trimmed,
// and a comma with up to three decimals is accepted. "999999" passes but "1234567" does not.
// Signs, dots, exponents, hex, four decimals and extra commas are all rejected.
TEST(Punteggio, CasellaLettaRigorosamente)
{
    // Each case pairs a raw UTF-8 text with its expected strict reading, where nullopt means
    // rejected.
    const struct {
        const char* testo;
        std::optional<qint64> valore;
    } casi[] = {
        {"9,35", 9350},   {"9,", 9000},      {",5", 500},        {"999999", 999999000}, {"  ", 0},
        {"", 0},          {"12,125", 12125}, {" 8,5 ", 8500},    {"9E99", std::nullopt}, {"1E3", std::nullopt},
        {"9.350", std::nullopt}, {"-5", std::nullopt}, {"9,3500", std::nullopt}, {"1,2,3", std::nullopt},
        {",", std::nullopt}, {"1234567", std::nullopt}, {"+5", std::nullopt}, {"\xd9\xa3", std::nullopt},
        {"nan", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : casi)
        EXPECT_EQ(LeggiCasellaPunteggio(QString::fromUtf8(c.testo)), c.valore) << c.testo;
    // The lenient value never turns a huge number into arithmetic on the 64-bit limits.
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("9E99")), 0);
    // The most negative 64-bit value as text also gives 0, like "9E99" above.
    EXPECT_EQ(ValoreCasellaPunteggio(QStringLiteral("-9223372036854775808")), 0);
}

// DomandeConferma lists the questions to ask on Enter in a fixed order: Zero, Basso, Alto,
// Anomalo. min and max are whole points compared inclusively with thousandths, so 5 and 10 mean
// 5000 and 10000. Zero asks only the zero question, and Basso excludes Alto. With the flag set,
// every case shown whose two-decimal display ends in 0 or 5 asks nothing more. The others add
// Anomalo, for example 9,544 shown as 9,54.
TEST(Punteggio, DomandeDiInvio)
{
    // One case holds the box text, the limits in whole points, the anomaly switch and the expected
    // question kinds in order.
    struct Caso {
        const char* testo;
        int min, max;
        bool anomalo;
        QList<TipoDomanda> attese;
    };
    const QList<Caso> casi = {
        {"", 5, 10, true, {TipoDomanda::Zero}},                     // zero skips the limits
        {"0", 5, 10, false, {TipoDomanda::Zero}},
        {"4,95", 5, 10, true, {TipoDomanda::Basso}},
        {"4,97", 5, 10, true, {TipoDomanda::Basso, TipoDomanda::Anomalo}},
        {"5", 5, 10, true, {}},                                     // limits inclusive
        {"10", 5, 10, true, {}},
        {"10,05", 5, 10, true, {TipoDomanda::Alto}},
        {"3", 5, 2, true, {TipoDomanda::Basso}},                    // BASSO skips ALTO
        {"9,57", 0, 10, true, {TipoDomanda::Anomalo}},
        {"9,57", 0, 10, false, {}},                                 // BABY
        {"9,575", 0, 10, true, {TipoDomanda::Anomalo}},            // shown as 9,58
        {"9,55", 0, 10, true, {}},
        {"9,549", 0, 10, true, {}},                                 // rounds to 9,55
        {"9,544", 0, 10, true, {TipoDomanda::Anomalo}},             // rounds to 9,54
    };
    for (const Caso& c : casi) {
        // The text goes through the lenient reader first, so "" reaches DomandeConferma as 0.
        const auto d = DomandeConferma(ValoreCasellaPunteggio(QString::fromUtf8(c.testo)), c.min, c.max, c.anomalo);
        EXPECT_EQ(tipi(d), c.attese) << c.testo;
    }
    const auto z = DomandeConferma(0, 5, 10, true);
    EXPECT_EQ(z[0].testo, QStringLiteral("Confermi il punteggio di ZERO"));
    EXPECT_EQ(z[0].titolo, QStringLiteral("ZERO PUNTI"));
    const auto b = DomandeConferma(1000, 5, 10, true);
    EXPECT_EQ(b[0].testo, QStringLiteral("Confermi il punteggio BASSO"));
    EXPECT_EQ(b[0].titolo, QStringLiteral("PUNTEGGIO BASSO"));
    // 11010 is above the maximum of 10 and shows as 11,01, so Alto comes first and Anomalo second.
    const auto a = DomandeConferma(11010, 5, 10, true);
    EXPECT_EQ(a[0].titolo, QStringLiteral("PUNTEGGIO ALTO"));
    EXPECT_EQ(a[1].testo, QStringLiteral("Confermi il punteggio anomalo"));
    EXPECT_EQ(a[1].titolo, QStringLiteral("PUNTEGGIO ANOMALO"));
    EXPECT_EQ(TipoDopoDomande(0), TipoSalvataggio::ZeroConfermato);
    EXPECT_EQ(TipoDopoDomande(9000), TipoSalvataggio::Punteggio);
}

// StatoAssenzaDi gives the stored state character for each save kind; a reopened score stores the
// same blank as an ordinary one. PunteggioChiuso treats a row as closed when the value is nonzero
// or the state is "X" or "0". A zero with a blank or empty state stays open.
TEST(Punteggio, TipoDiSalvataggioEStato)
{
    EXPECT_EQ(StatoAssenzaDi(TipoSalvataggio::Punteggio), QStringLiteral(" "));
    EXPECT_EQ(StatoAssenzaDi(TipoSalvataggio::ZeroConfermato), QStringLiteral("0"));
    EXPECT_EQ(StatoAssenzaDi(TipoSalvataggio::Assente), QStringLiteral("X"));
    EXPECT_EQ(StatoAssenzaDi(TipoSalvataggio::Riaperto), QStringLiteral(" "));
    EXPECT_TRUE(PunteggioChiuso(1, QStringLiteral(" ")));
    EXPECT_TRUE(PunteggioChiuso(0, QStringLiteral("X")));
    EXPECT_TRUE(PunteggioChiuso(0, QStringLiteral("0")));
    EXPECT_FALSE(PunteggioChiuso(0, QStringLiteral(" ")));
    EXPECT_FALSE(PunteggioChiuso(0, QString()));
}

// TastoCasellaPunteggio filters one key against the box text, cursor and selection; a selection
// start of -1 with length 0 means no selection. A dot is inserted as a comma, and '-' empties the
// box. Extra separators, a fourth decimal, a seventh character and letters are discarded. Enter
// reports Invio, and backspace or 0x16 pass through.
TEST(Punteggio, FiltroTasti)
{
    struct Caso {
        const char* testo;
        int cursore, selInizio, selLung;
        char16_t tasto;
        EsitoTasto esito;
        const char* dopo;
    };
    const QList<Caso> casi = {
        {"9", 1, -1, 0, u'.', EsitoTasto::Inserito, "9,"},
        {"9", 1, -1, 0, u',', EsitoTasto::Inserito, "9,"},
        {"9,5", 3, -1, 0, u',', EsitoTasto::Scartato, "9,5"},        // one separator at most
        {"9,5", 0, 0, 3, u'.', EsitoTasto::Inserito, ","},           // a selection is replaced
        {"9,35", 4, -1, 0, u'-', EsitoTasto::Svuotato, ""},
        {"9,35", 4, -1, 0, u'a', EsitoTasto::Scartato, "9,35"},
        {"9,355", 5, -1, 0, u'1', EsitoTasto::Scartato, "9,355"},   // no fourth decimal
        {"12,35", 5, -1, 0, u'5', EsitoTasto::Inserito, "12,355"},
        {"12,355", 6, -1, 0, u'5', EsitoTasto::Scartato, "12,355"}, // six characters at most
        {"9,5", 1, -1, 0, u'1', EsitoTasto::Inserito, "91,5"},
        {"9,5", 3, -1, 0, u'\r', EsitoTasto::Invio, "9,5"},
        {"9,5", 3, -1, 0, u'\b', EsitoTasto::Passa, "9,5"},
        {"9,5", 3, -1, 0, 0x16, EsitoTasto::Passa, "9,5"},
    };
    for (const Caso& c : casi) {
        CasellaTesto t{QString::fromUtf8(c.testo), c.cursore, c.selInizio, c.selLung};
        const RisultatoTasto r = TastoCasellaPunteggio(t, QChar(c.tasto));
        EXPECT_EQ(r.esito, c.esito) << c.testo << " " << char(c.tasto);
        const QString atteso = QString::fromUtf8(c.dopo);
        // Only Inserito and Svuotato return a new box; for every other outcome the test checks
        // that the input text is left as it was.
        if (r.esito == EsitoTasto::Inserito || r.esito == EsitoTasto::Svuotato)
            EXPECT_EQ(r.casella.testo, atteso) << c.testo;
        else
            EXPECT_EQ(t.testo, atteso);
    }
    // Inserting at cursor 1 of "9,5" gives "91,5" and moves the cursor to 2, just after the new
    // digit.
    const auto r = TastoCasellaPunteggio({QStringLiteral("9,5"), 1, -1, 0}, QChar(u'1'));
    EXPECT_EQ(r.casella.cursore, 2);
}

// VirgolaAutomatica proposes the text with a comma added, or nullopt to leave it alone; the second
// argument is the minimum in whole points. In these cases a single digit at or above the minimum,
// or two digits, gets the comma, and a leading zero is dropped ("08" gives "8,").
TEST(Punteggio, VirgolaAutomatica)
{
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("8"), 5), QStringLiteral("8,"));
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("1"), 5), std::nullopt);
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("12"), 5), QStringLiteral("12,"));
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("5"), 5), QStringLiteral("5,"));   // the minimum counts
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("8,5"), 5), std::nullopt);
    EXPECT_EQ(VirgolaAutomatica(QString(), 0), std::nullopt);   // an emptied box stays empty
    EXPECT_EQ(VirgolaAutomatica(QStringLiteral("08"), 5), QStringLiteral("8,"));
}

// With the flag set, AggiornaConteggi lowers both the expected and the best counts by one, while
// the missing threshold stays 3.
TEST(Totali, Conteggi)
{
    const Conteggi c = AggiornaConteggi(4, 3, false);
    EXPECT_EQ(c.NumeroAttesi, 4);
    EXPECT_EQ(c.NumeroMigliori, 3);
    EXPECT_EQ(c.SogliaMancanti, 3);
    const Conteggi s = AggiornaConteggi(4, 3, true);
    EXPECT_EQ(s.NumeroAttesi, 3);
    EXPECT_EQ(s.NumeroMigliori, 2);
    EXPECT_EQ(s.SogliaMancanti, 3);
}

TEST(Totali, TotaleETesto)
{
    // Builds sorted slots, each marked as present only when its score is positive.
    auto slot = [](std::initializer_list<std::pair<const char*, qint64>> v) {
        QList<SlotPunti> s;
        for (const auto& [cod, m] : v)
            s << SlotPunti{QString::fromUtf8(cod), m, m > 0};
        OrdinaSlot(s);
        return s;
    };
    const auto nessuna = [](const QString&) { return false; };
    const Conteggi c = AggiornaConteggi(4, 3, false);
    struct Caso {
        QList<SlotPunti> s;
        Conteggi c;
        qint32 tipo;
        qint64 totale;
        int fatti;
        const char* testo;
    };
    QList<SlotPunti> conAssente = slot({{"A", 9500}});
    conAssente << SlotPunti{QStringLiteral("B"), 0, true};
    // Expected totals, for example: the best three of 8000, 9500, 8500 and 9000 give 27000. A slot
    // of 300 never counts but 301 does. A present slot at zero still adds to fatti. A best count
    // of 0 gives total 0 shown as "   X".
    const QList<Caso> casi = {
        {slot({{"A", 8000}, {"B", 9500}, {"C", 8500}, {"D", 9000}}), c, TipoGaraGenerica, 27000, 4, "27,00"},
        {slot({{"A", 300}, {"B", 9000}}), c, TipoGaraGenerica, 9000, 2, "9,00"},     // 0,300 never counts
        {slot({{"A", 301}}), c, TipoGaraGenerica, 301, 1, "0,30"},                   // 0,301 counts
        {slot({{"A", 0}, {"B", 0}}), c, TipoGaraGenerica, 0, 0, "   X"},
        {slot({{"A", 200}, {"B", 100}}), c, TipoGaraGenerica, 0, 2, ""},             // only low scores
        {conAssente, c, TipoGaraGenerica, 9500, 2, "9,50"},
        {slot({{"A", 9000}, {"B", 9500}}), AggiornaConteggi(4, 0, false), TipoGaraGenerica, 0, 2, "   X"},
        {slot({{"A", 9000}, {"B", 8000}, {"C", 8500}}), c, TipoGaraStart, 17500, 3, "17,50"},
        {slot({{"A", 9000}, {"B", 8000}, {"C", 8500}, {"D", 7000}}), AggiornaConteggi(4, 3, true), TipoGaraGenerica,
         17500, 4, "17,50"},
    };
    for (int i = 0; i < casi.size(); ++i) {
        const Caso& k = casi[i];
        // Only the Start-type case treats slot "A" as obligatory. There 9000 plus 8500 gives
        // 17500, and B's 8000 is left out.
        const auto obbl = k.tipo == TipoGaraStart ? std::function<bool(const QString&)>(
                                                        [](const QString& s) { return s == QStringLiteral("A"); })
                                                  : std::function<bool(const QString&)>(nessuna);
        const TotaleAtleta t = CalcolaTotale(k.s, k.c, k.tipo, obbl);
        EXPECT_EQ(t.totale, k.totale) << i;
        EXPECT_EQ(t.fatti, k.fatti) << i;
        EXPECT_EQ(TestoTotaleGriglia(t), QString::fromUtf8(k.testo)) << i;
    }
    // TestoTotale shows two decimals: 27125 thousandths becomes "27,13".
    EXPECT_EQ(TestoTotale(27125), QStringLiteral("27,13"));
}

// ClasseDaFatti sorts a completed count against the expected and threshold counts. With 3
// expected, 3 done takes the colour of 4 of 4, but 2 done takes the colour that 2 of 4 gets, not
// that of 3 of 4.
TEST(Totali, ColoriPerFatti)
{
    const Conteggi tutte = AggiornaConteggi(4, 3, false);    // attesi 4, soglia 3
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(4, tutte)), 0xD0D0FF);
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(3, tutte)), 0xD0FFD0);   // one missing
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(2, tutte)), 0xC0FFFF);   // two missing
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(1, tutte)), 0xFCFCFC);
    const Conteggi senzaParallele = AggiornaConteggi(4, 3, true);   // attesi 3, soglia 3
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(3, senzaParallele)), 0xD0D0FF);
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(2, senzaParallele)), 0xC0FFFF);
    EXPECT_EQ(ColoreGrigliaTotali(ClasseDaFatti(1, senzaParallele)), 0xFCFCFC);

    EXPECT_EQ(ColoriUltimaRiga(ClasseDaFatti(4, tutte)).etichette, 0xD0D0FF);
    // For a row two short, the last-row colours differ per field, and the score cell falls back to
    // the window background.
    const ColoriUltimo indietro = ColoriUltimaRiga(ClasseDaFatti(2, tutte));
    EXPECT_EQ(indietro.etichette, 0xFFFFFF);
    EXPECT_EQ(indietro.codice, 0xFEEFE8);
    EXPECT_EQ(indietro.punteggio, ColoreSfondoFinestra);
    EXPECT_EQ(ColoriUltimaRiga(ClasseDaFatti(3, tutte)).punteggio, 0xD0FFD0);
    EXPECT_EQ(ColoreStrisciaTotale(ClasseDaFatti(4, tutte)), 0xD0D0FF);
    EXPECT_EQ(ColoreStrisciaTotale(ClasseDaFatti(1, tutte)), 0xF5FFFF);
    EXPECT_EQ(ColoreStrisciaTotale(ClasseDaFatti(3, tutte)), 0xD0FFD0);
}
