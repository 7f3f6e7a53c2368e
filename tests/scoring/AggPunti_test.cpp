// The score correction dialog driven by the keyboard: every road that closes it, every
// question both ways, what reaches both score tables (read through a separate connection),
// the ranking rebuild and the flags.
#include "GaraProva.h"
#include "foundations/Archivi.h"
#include "foundations/Globali.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/AggPunti.h"
#include "shell/ServiziSottosistemi.h"
#include "support/Comandi.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Reads all of a table's columns that the checks use, with %1 taking the table name: index 0 is
// WpnGara, 4 WpnPunteggio, 5 WpnAssente, 7 WpnTessera and 10 WpnSpeCod. The ORDER BY fixes the row
// order, so two reads of an unchanged table compare equal.
const QString kTutto = q("SELECT WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData,"
                         " WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam FROM %1 ORDER BY WpnGara, WpnTessera, WpnSpeCod");
// The order here is the order of the snapshots in prima, which soloRiga walks by the same index.
const QStringList kTabelle{q("Punteggi_GAF_26"), q("wPunteggi")};

// Each test starts from two COR scores, a hooked ranking rebuild that counts its runs, and
// snapshots of both tables and of the log count taken before any dialog opens.
class Correzione : public ::testing::Test {
protected:
    explicit Correzione(int tipoGara = 0) : g(tipoGara) {}
    void SetUp() override
    {
        ASSERT_TRUE(RicostruisciTabellaPunteggi());
        // Scores are in thousandths: 9000 shows as "9" in the box and 500 as "0,5".
        ASSERT_TRUE(SalvaPunteggio({q("0001"), q("COR"), TipoSalvataggio::Punteggio, 9000}).riuscito);
        ASSERT_TRUE(SalvaPunteggio({q("0002"), q("COR"), TipoSalvataggio::Punteggio, 500}).riuscito);
        // When the hook runs, the first table can already be read and the season flag is still
        // down. That shows the flags are raised only after the rebuild.
        RegistraGeneraTabClassifica([this] {
            // The rebuild comes after the write, before the flags.
            EXPECT_EQ(g.lettura().valore(kTutto.arg(kTabelle[0])).isValid(), true);
            EXPECT_FALSE(Proc().ClassificheDaRigenerare[ClassificaStagione]);
            ++rigenerazioni;
        });
        for (const QString& t : kTabelle)
            prima << g.lettura().righe(kTutto.arg(t));
        // Baseline for the wPunteggiStory count; soloRiga expects it unchanged, so a correction
        // writes no log row.
        log = g.lettura().valore(q("SELECT count(*) FROM wPunteggiStory")).toInt();
    }

    // Opens the dialog on a cell, as a ranking grid does.
    void apri(AggPunti& f, const QString& tessera = q("0001"), qint64 punti = 9000, int tipo = 1)
    {
        // The setters are static and shared by every dialog, so each opening sets all of them
        // again before showing.
        AggPunti::setPlTipo(tipo);
        AggPunti::setPlPosX(1500);
        AggPunti::setPlPosY(3000);
        AggPunti::setPlSpeCod(q("COR"));
        AggPunti::setPlNome(q("ROSSI ANNA"));
        AggPunti::setPlTessera(tessera);
        AggPunti::setPlSocieta(q("PRO PATRIA"));
        AggPunti::setPlPunti(punti);
        // The gara flag starts raised and the season flag lowered, so the check below shows that
        // loading the dialog lowers the gara flag.
        Proc().ClassificheDaRigenerare = {true, false};
        ASSERT_TRUE(mostraFinestra(f));
        EXPECT_FALSE(Proc().ClassificheDaRigenerare[ClassificaGara]);   // lowered on load
        casella = f.findChild<QLineEdit*>(q("TxtP"));
        ASSERT_NE(casella, nullptr);
        EXPECT_EQ(fuoco(), casella);
    }
    void invio(AggPunti& f)
    {
        tasto(&f, Qt::Key_Return);
        // The wait lets the work queued by Enter run (closing, writing, the rebuild) before the
        // test checks anything.
        pilota::attendi(30);
    }

    // Both tables as before, but for the row of the card in COR.
    void soloRiga(const QString& tessera, const QVariant& punti, const QString& assente, const char* caso = "")
    {
        for (int t = 0; t < kTabelle.size(); ++t) {
            QList<QVariantList> attese = prima[t];
            for (QVariantList& r : attese)
                if (r[0].toInt() == 1 && r[7].toString() == tessera && r[10].toString() == q("COR")) {
                    r[4] = punti;
                    r[5] = assente;
                }
            EXPECT_EQ(g.lettura().righe(kTutto.arg(kTabelle[t])), attese) << kTabelle[t].toStdString() << " " << caso;
        }
        // No log row.
        EXPECT_EQ(g.lettura().valore(q("SELECT count(*) FROM wPunteggiStory")).toInt(), log) << caso;
    }
    // No row has the card "nessuna", so the expected tables are the snapshots as they were.
    void nienteScritto(const char* caso = "") { soloRiga(q("nessuna"), 0, q(" "), caso); }

    GaraProva g;
    QList<QList<QVariantList>> prima;
    int log = 0;
    int rigenerazioni = 0;
    QLineEdit* casella = nullptr;
};

} // namespace

TEST_F(Correzione, ChiusaSenzaScrivere)
{
    {
        // Enter with the text unchanged.
        AggPunti f;
        apri(f);
        // 9000 thousandths show as "9", with no decimals.
        EXPECT_EQ(casella->text(), q("9"));
        EXPECT_EQ(f.windowTitle(), q(" CORREZIONE PUNTEGGIO  'Corpo libero'"));
        EXPECT_EQ(f.findChild<QLabel*>(q("lbNome"))->text(), q("ROSSI ANNA"));
        EXPECT_EQ(f.findChild<QLabel*>(q("lbCod"))->text(), q("0001"));
        invio(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(AggPunti::pgCorretto());
    }
    // F2 and Esc both close the dialog and drop the typed "8,5".
    for (const int chiave : {Qt::Key_F2, Qt::Key_Escape}) {
        // A new value typed, then F2 or Esc.
        AggPunti f;
        apri(f);
        digita(&f, q("8,5"));
        EXPECT_EQ(casella->text(), q("8,5"));
        tasto(&f, chiave);
        EXPECT_FALSE(f.isVisible());
    }
    nienteScritto();
    EXPECT_EQ(rigenerazioni, 0);
    // When nothing is written, the gara flag lowered on load stays down.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Correzione, PuliziaEAssenza)
{
    {
        // "P" on a box at 0 does nothing.
        AggPunti f;
        // Card 0003 has no row; the box starts at "0", so "P" has nothing to clear and asks
        // nothing.
        apri(f, q("0003"), 0);
        EXPECT_EQ(casella->text(), q("0"));
        tasto(&f, Qt::Key_P, q("p"));
        EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
        EXPECT_EQ(casella->text(), q("0"));
        EXPECT_TRUE(f.isVisible());
    }
    {
        // "P" on 0,5: No gives the text back, Yes clears the score.
        AggPunti f;
        apri(f, q("0002"), 500);
        g.amb.dialoghi.rispondi({Risposta::No});
        tasto(&f, Qt::Key_P, q("P"));
        EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, q("PULISCE IL PUNTEGGIO"));
        EXPECT_EQ(g.amb.dialoghi.ultimo().predefinito, 2);
        EXPECT_EQ(casella->text(), q("0,5"));
        EXPECT_TRUE(f.isVisible());
        nienteScritto("dopo No");
        g.amb.dialoghi.rispondi({Risposta::Si});
        tasto(&f, Qt::Key_P, q("p"));
        pilota::attendi(30);
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(AggPunti::pgCorretto());
    }
    // Clearing stores 0 with the absence mark " ", while "X" below stores 0 with "X".
    soloRiga(q("0002"), 0.0, q(" "), "pulito");
    EXPECT_EQ(rigenerazioni, 1);
    // A write with plTipo 1 raises both flags after the one rebuild.
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    {
        // "X": absent.
        AggPunti f;
        apri(f, q("0002"), 0);
        g.amb.dialoghi.rispondi({Risposta::Si});
        tasto(&f, Qt::Key_X, q("x"));
        pilota::attendi(30);
        EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, q("ASSENZA DELL'ATLETA"));
        EXPECT_FALSE(f.isVisible());
    }
    soloRiga(q("0002"), 0.0, q("X"), "assente");
    EXPECT_EQ(rigenerazioni, 2);
}

TEST_F(Correzione, DomandeDelValoreDigitato)
{
    struct Caso {
        const char* testo;
        QList<Risposta> risposte;
        QStringList titoli;
        const char* casella;   // the box after the questions
        bool scritto;
        double punti;
        const char* assente;
    };
    // Traced from the table: "0" or an empty box confirmed by Yes is stored with absence mark "0"
    // and shown as "0,00". "3" and "3,1" ask PUNTEGGIO BASSO, while "11" and "12,33" ask PUNTEGGIO
    // ALTO. "3,12", "12,33" and "9,33" also ask PUNTEGGIO ANOMALO, while "9,35", "5" and "10" ask
    // nothing. "9,004" is cut to "9,00" and stored as 9. A No anywhere leaves the typed text in
    // the box and writes nothing.
    const Caso casi[] = {
        {"0", {Risposta::No}, {q("ZERO PUNTI")}, "0", false, 0, ""},
        {"0", {Risposta::Si}, {q("ZERO PUNTI")}, "0,00", true, 0, "0"},
        {"", {Risposta::Si}, {q("ZERO PUNTI")}, "0,00", true, 0, "0"},
        {"3", {Risposta::No}, {q("PUNTEGGIO BASSO")}, "3", false, 0, ""},
        {"3,12", {Risposta::Si, Risposta::Si}, {q("PUNTEGGIO BASSO"), q("PUNTEGGIO ANOMALO")}, "3,12", true, 3.12, " "},
        {"3,1", {Risposta::Si}, {q("PUNTEGGIO BASSO")}, "3,10", true, 3.1, " "},
        {"11", {Risposta::Si}, {q("PUNTEGGIO ALTO")}, "11,00", true, 11, " "},
        {"12,33", {Risposta::Si, Risposta::No}, {q("PUNTEGGIO ALTO"), q("PUNTEGGIO ANOMALO")}, "12,33", false, 0, ""},
        {"9,004", {}, {}, "9,00", true, 9, " "},
        {"9,33", {Risposta::Si}, {q("PUNTEGGIO ANOMALO")}, "9,33", true, 9.33, " "},
        {"9,35", {}, {}, "9,35", true, 9.35, " "},
        {"5", {}, {}, "5,00", true, 5, " "},
        {"10", {}, {}, "10,00", true, 10, " "},
    };
    for (const Caso& c : casi) {
        g.amb.dialoghi.messaggi.clear();
        // Called with an empty list before the case's own answers. Each answer is then queued on
        // its own, in the order the questions come.
        g.amb.dialoghi.rispondi(std::initializer_list<Risposta>{});
        for (Risposta r : c.risposte)
            g.amb.dialoghi.rispondi({r});
        AggPunti f;
        // 9500 starts the box at "9,5", which differs from every case's typed text.
        apri(f, q("0001"), 9500);
        digita(&f, q(c.testo));
        // Typing an empty string changes nothing, so Delete is what empties the box.
        if (QString::fromUtf8(c.testo).isEmpty())
            tasto(&f, Qt::Key_Delete);
        invio(f);
        QStringList titoli;
        for (const auto& m : g.amb.dialoghi.messaggi)
            titoli << m.titolo;
        EXPECT_EQ(titoli, c.titoli) << c.testo;
        EXPECT_EQ(casella->text(), q(c.casella)) << c.testo;
        EXPECT_EQ(f.isVisible(), !c.scritto) << c.testo;
        if (c.scritto) {
            soloRiga(q("0001"), c.punti, q(c.assente), c.testo);
            // The snapshots are taken again, so the next case is compared with the state this
            // write left.
            prima.clear();
            for (const QString& t : kTabelle)
                prima << g.lettura().righe(kTutto.arg(t));
        } else {
            nienteScritto(c.testo);
            // The focus is back in the box; Enter again with the same text closes with nothing written.
            EXPECT_EQ(fuoco(), casella) << c.testo;
            g.amb.dialoghi.messaggi.clear();
            invio(f);
            EXPECT_FALSE(f.isVisible()) << c.testo;
            EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty()) << c.testo;
            nienteScritto(c.testo);
        }
    }
}

TEST_F(Correzione, TipoZeroNessunaRigaEVirgolette)
{
    {
        // plTipo 0: written, nothing rebuilt, no flag.
        AggPunti f;
        // With plTipo 0 the score is written, but no rebuild runs and neither flag rises.
        apri(f, q("0001"), 9000, 0);
        digita(&f, q("8,5"));
        invio(f);
        EXPECT_FALSE(f.isVisible());
    }
    soloRiga(q("0001"), 8.5, q(" "));
    EXPECT_EQ(rigenerazioni, 0);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    EXPECT_TRUE(AggPunti::pgCorretto());
    {
        // A card matching no row: nothing changes, the rebuild and the flags still follow.
        AggPunti f;
        // No row has card 9999, so the tables stay the same. The rebuild and both flags still
        // follow, as for a real write.
        apri(f, q("9999"));
        digita(&f, q("7"));
        invio(f);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(rigenerazioni, 1);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{true, true}));
    {
        // A card holding quotes is matched as it is.
        AggPunti f;
        // A card holding a single and a double quote. The checks read it back with a bound
        // parameter, so they find it only if the write matched the text as it is.
        apri(f, q("A'\"4"), 0);
        digita(&f, q("7,5"));
        invio(f);
    }
    EXPECT_EQ(g.lettura().valore(q("SELECT WpnPunteggio FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"),
                                 {q("A'\"4")}).toDouble(), 7.5);
    EXPECT_EQ(g.lettura().valore(q("SELECT WpnPunteggio FROM Punteggi_GAF_26 WHERE WpnTessera = ? AND WpnSpeCod = 'COR'"),
                                 {q("A'\"4")}).toDouble(), 7.5);
    EXPECT_EQ(rigenerazioni, 2);
    EXPECT_TRUE(g.amb.dialoghi.messaggi.isEmpty());
}

TEST_F(Correzione, ScritturaFallitaNonCambiaNulla)
{
    // The trigger aborts every update of wPunteggi. The error text reaches the one message shown,
    // and Punteggi_GAF_26 must stay unchanged as well.
    g.db->esegui(q("CREATE TRIGGER rifiuta BEFORE UPDATE ON wPunteggi BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    AggPunti f;
    apri(f);
    digita(&f, q("8"));
    invio(f);
    ASSERT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g.amb.dialoghi.ultimo().testo.contains(q("rifiutato")));
    EXPECT_TRUE(f.isVisible());
    // On a failed write the dialog stays open with the focus in the box, and pgCorretto stays
    // false.
    EXPECT_EQ(fuoco(), casella);
    nienteScritto();
    EXPECT_EQ(rigenerazioni, 0);
    EXPECT_EQ(Proc().ClassificheDaRigenerare, (std::array<bool, 2>{false, false}));
    EXPECT_FALSE(AggPunti::pgCorretto());
}

namespace {

// Reruns the fixture with the gara created as TipoGaraBaby; the test checks that the
// anomalous-score question is asked here too.
class CorrezioneBaby : public Correzione {
protected:
    CorrezioneBaby() : Correzione(TipoGaraBaby) {}
};

} // namespace

TEST_F(CorrezioneBaby, AncheBabyChiedePunteggioAnomalo)
{
    g.amb.dialoghi.rispondi({Risposta::Si});
    AggPunti f;
    apri(f);
    digita(&f, q("9,33"));
    invio(f);
    EXPECT_EQ(g.amb.dialoghi.ultimo().titolo, q("PUNTEGGIO ANOMALO"));
    soloRiga(q("0001"), 9.33, q(" "));
}

// Looking at the dialog by eye:
//   BRELTA_FOTO=/tmp/AggPunti.png build/tests/test_scoring --gtest_filter=Correzione.Fotografia
//   (BRELTA_FOTO_DIM=1x1 asks for the smallest size; the dialog keeps its fixed size)
TEST_F(Correzione, Fotografia)
{
    const QString file = qEnvironmentVariable("BRELTA_FOTO");
    if (file.isEmpty())
        GTEST_SKIP() << "only with BRELTA_FOTO set";
    AggPunti f;
    apri(f);
    const QStringList dim = qEnvironmentVariable("BRELTA_FOTO_DIM").split(QLatin1Char('x'));
    if (dim.size() == 2)
        f.resize(dim[0].toInt(), dim[1].toInt());
    // Gives the dialog time to paint before grab takes the picture.
    pilota::attendi(50);
    EXPECT_TRUE(f.grab().save(file));
}
