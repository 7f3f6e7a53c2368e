// A competition killed mid-save: a child process confirms scores through the service and
// reports each one after the save returned; the test kills it with SIGKILL at random moments
// and starts it again until every confirmation is reported. Every reported score must then
// be stored, in the work table and in the programme-and-season table alike. On an acrobatic
// competition the child confirms element panels and score corrections in turn; on a team
// programme scores, absences and presences over the whole competition, and team penalties.
#include "GaraProva.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "scoring/ClassificaTeam.h"
#include "scoring/CorrezionePunteggio.h"
#include "scoring/PannelloAcro.h"
#include "scoring/PenalitaTeam.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace brelta;
using namespace brelta::test;

namespace {

constexpr int kConferme = 1000;
const QStringList kSpecialita = {QStringLiteral("COR"), QStringLiteral("PAR"), QStringLiteral("TRA"), QStringLiteral("VOL")};

QString tesseraDi(int k) { return QStringLiteral("C%1").arg(k / 4, 4, 10, QLatin1Char('0')); }
QString specialitaDi(int k) { return kSpecialita[k % 4]; }
qint64 punteggioDi(int k) { return 5000 + (k * 37 % 100) * 50; }

// The acrobatic run: 52 team entries (two clubs, two categories, letters A to M) of two
// members each. Even steps confirm an element panel (start value 10, a penalty) in COR or
// PAR, odd steps correct a score in TRA or VOL.
constexpr int kConfermeAcro = 200;
constexpr int kSquadre = 52;
QString chiaveDi(int e)
{
    return QStringLiteral("%1_%2_%3").arg(1 + e % 2).arg(QChar(u'A' + e / 4)).arg(e / 2 % 2 ? QStringLiteral("J1") : QStringLiteral("A1"));
}
QString chiaveAcroDi(int k) { return chiaveDi((k / 2) % kSquadre); }
QString specialitaAcroDi(int k) { return kSpecialita[(k % 2) * 2 + (k / 2) / kSquadre]; }
qint64 penalitaDi(int k) { return 100 * (1 + k % 9); }
qint64 correzioneDi(int k) { return 6000 + (k % 50) * 10; }

// The steps of a run, from the first not yet reported.
void confermaAcro(int k)
{
    if (k % 2 == 0) {
        PannelloAcro p;
        ASSERT_TRUE(p.Apri(1, 2026, chiaveAcroDi(k), specialitaAcroDi(k), 3)) << k;
        p.impostaTesto(1, QStringLiteral("10,00"));
        p.impostaTesto(2, TestoMillesimi(penalitaDi(k), 2));
        ASSERT_TRUE(p.Conferma()) << k;
    } else {
        ASSERT_TRUE(ScriviCorrezione(RichiestaCorrezione{specialitaAcroDi(k), chiaveAcroDi(k), 1}, TipoSalvataggio::Punteggio,
                                     correzioneDi(k)))
            << k;
    }
}

// The team run: 60 athletes in 12 teams of five (two clubs, two categories, letters A to C).
// Every tenth step from the fourth marks an athlete absent for the whole competition, every
// tenth from the eighth present again, every tenth from the tenth gives his team a penalty
// on the step's apparatus; the others confirm a score.
constexpr int kAtletiTeam = 60;
enum class PassoTeam { Punteggio, Assenza, Presenza, Penalita };
PassoTeam passoTeam(int k)
{
    switch (k % 10) {
    case 3: return PassoTeam::Assenza;
    case 7: return PassoTeam::Presenza;
    case 9: return PassoTeam::Penalita;
    default: return PassoTeam::Punteggio;
    }
}
int atletaTeam(int k) { return k * 7 % kAtletiTeam; }
QString tesseraTeam(int a) { return QStringLiteral("S%1").arg(a, 3, 10, QLatin1Char('0')); }
QString societaTeam(int a) { return a % 2 ? QStringLiteral("VIRTUS") : QStringLiteral("PRO PATRIA"); }
QString categoriaTeam(int a) { return a / 2 % 2 ? QStringLiteral("J1") : QStringLiteral("A1"); }
QString letteraTeam(int a) { return QString(QChar(u'A' + a / 4 % 3)); }
qint64 penalitaTeamDi(int k) { return 100 * (1 + k % 7); }

bool confermaTeam(int k)
{
    const int a = atletaTeam(k);
    switch (passoTeam(k)) {
    case PassoTeam::Penalita:
        return SalvaPenalita(ChiavePenalita{1, societaTeam(a), categoriaTeam(a), specialitaDi(k), letteraTeam(a)},
                             penalitaTeamDi(k));
    case PassoTeam::Assenza:
    case PassoTeam::Presenza:
        return SalvaPunteggio(RichiestaPunteggio{tesseraTeam(a), specialitaDi(k),
                                                 passoTeam(k) == PassoTeam::Assenza ? TipoSalvataggio::Assente
                                                                                    : TipoSalvataggio::Riaperto,
                                                 0, true},
                              PianoSalvataggioTeam())
            .riuscito;
    case PassoTeam::Punteggio: break;
    }
    return SalvaPunteggio(RichiestaPunteggio{tesseraTeam(a), specialitaDi(k), TipoSalvataggio::Punteggio, punteggioDi(k), false},
                          PianoSalvataggioTeam())
        .riuscito;
}

int righeRiportate(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Only whole lines count.
    return int(f.readAll().count('\n'));
}

} // namespace

// The child: runs only when the parent test starts it.
TEST(InterruzioneFiglio, ConfermaPunteggi)
{
    const QString dati = qEnvironmentVariable("BRELTA_INTERRUZIONE_DATI");
    if (dati.isEmpty())
        GTEST_SKIP() << "started only by Interruzione.KillDuranteIlSalvataggio";
    const QString rapporto = qEnvironmentVariable("BRELTA_INTERRUZIONE_RAPPORTO");
    // The child's boxes: written to its error output.
    DialoghiFiglio dialoghi([](const Messaggio& m) { qWarning("box: %s", qPrintable(m.testo)); });
    ASSERT_TRUE(ApriDatabaseDellaCartella(dati));
    Proc().GaraAttiva.BasCodice = 1;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgramma = QStringLiteral("GAF");
    ASSERT_TRUE(CaricaParametriProgramma(QStringLiteral("GAF")));
    const bool acrobatica = Proc().ParametriProgramma.ProTipoGara == TipoGaraAcrobat;
    const bool squadre = Proc().ParametriProgramma.ProSquadraSiNo != 0;
    // As the program's start does.
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    const int fd = ::open(rapporto.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    for (int k = righeRiportate(rapporto); k < (acrobatica ? kConfermeAcro : kConferme); ++k) {
        if (acrobatica) {
            confermaAcro(k);
            if (HasFatalFailure())
                return;
        } else if (squadre) {
            ASSERT_TRUE(confermaTeam(k)) << k;
        } else {
            const EsitoSalvataggio e = SalvaPunteggio(
                RichiestaPunteggio{tesseraDi(k), specialitaDi(k), TipoSalvataggio::Punteggio, punteggioDi(k), false});
            ASSERT_TRUE(e.riuscito) << k;
        }
        const QByteArray riga = QByteArray::number(k) + '\n';
        ASSERT_EQ(::write(fd, riga.constData(), size_t(riga.size())), riga.size());
    }
    ::close(fd);
    ChiudiDatabase();
}

namespace {

// Starts the child on the test's database until it has reported totale confirmations,
// killing it at a random moment up to attesaMassima microseconds after its first one; the
// number of kills.
int interrompi(const GaraProva& g, const QString& rapporto, int totale, int attesaMassima = 120000)
{
    int avvii = 0;
    int uccisi = 0;
    QRandomGenerator caso(20261214);
    while (righeRiportate(rapporto) < totale) {
        EXPECT_LT(avvii, 400) << "too many restarts";
        if (avvii >= 400)
            break;
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRELTA_INTERRUZIONE_DATI"), g.amb.dati());
        env.insert(QStringLiteral("BRELTA_INTERRUZIONE_RAPPORTO"), rapporto);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        figlio.setProcessEnvironment(env);
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.setStandardOutputFile(QProcess::nullDevice());
        figlio.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=InterruzioneFiglio.ConfermaPunteggi")});
        EXPECT_TRUE(figlio.waitForStarted());
        ++avvii;
        const int prima = righeRiportate(rapporto);
        // Wait until it confirms, however long a loaded machine takes to start it, then a
        // random moment more (most land inside a save).
        QElapsedTimer attesa;
        attesa.start();
        while (righeRiportate(rapporto) == prima && figlio.state() == QProcess::Running && attesa.elapsed() < 120000)
            figlio.waitForFinished(2);
        QThread::usleep(caso.bounded(1, attesaMassima));
        if (figlio.state() == QProcess::Running) {
            figlio.kill();   // SIGKILL
            ++uccisi;
        }
        figlio.waitForFinished(10000);
        if (figlio.exitStatus() == QProcess::NormalExit && figlio.exitCode() != 0) {
            ADD_FAILURE() << "the child failed";
            break;
        }
    }
    std::printf("avvii %d, uccisi %d\n", avvii, uccisi);
    return uccisi;
}

} // namespace

TEST(Interruzione, KillDuranteIlSalvataggio)
{
    GaraProva g;
    g.db->esegui(QStringLiteral("DELETE FROM Iscrizioni_GAF_26 WHERE GarCodice = 1"));
    for (int a = 0; a < kConferme / 4; ++a)
        g.atleta(tesseraDi(a * 4), QStringLiteral("ATLETA %1").arg(a), a % 2 ? QStringLiteral("J1") : QStringLiteral("A1"),
                 1 + a % 2, 39000 + a);
    g.db.reset();   // the child owns the database while it runs
    const QString rapporto = g.amb.percorso(QStringLiteral("rapporto.txt"));
    EXPECT_GT(interrompi(g, rapporto, kConferme), 10);

    LetturaSeparata l(g.percorsoDb());
    EXPECT_EQ(l.valore(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const QString riga = QStringLiteral("SELECT WpnPunteggio FROM %1 WHERE WpnGara = 1 AND WpnTessera = ? AND WpnSpeCod = ?");
    int mancanti = 0;
    for (int k = 0; k < kConferme; ++k) {
        const double atteso = RealeDaMillesimi(punteggioDi(k));
        for (const char* t : {"wPunteggi", "Punteggi_GAF_26"})
            if (l.valore(riga.arg(QString::fromUtf8(t)), {tesseraDi(k), specialitaDi(k)}).toDouble() != atteso)
                ++mancanti;
    }
    EXPECT_EQ(mancanti, 0);
    const QString tutto = QStringLiteral("SELECT * FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPunteggi"))), l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26"))));
}

TEST(Interruzione, KillSuPannelloECorrezioni)
{
    GaraProva g(TipoGaraAcrobat);
    g.db->esegui(QStringLiteral("DELETE FROM Iscrizioni_GAF_26 WHERE GarCodice = 1"));
    for (int e = 0; e < kSquadre; ++e) {
        const QStringList parti = chiaveDi(e).split(QLatin1Char('_'));
        for (int m = 0; m < 2; ++m)
            g.atleta(QStringLiteral("S%1_%2").arg(e).arg(m), QStringLiteral("ATLETA %1 %2").arg(e).arg(m), parti[2],
                     parti[0].toInt(), 39000 + e, 1, parti[1]);
    }
    g.db.reset();   // the child owns the database while it runs
    const QString rapporto = g.amb.percorso(QStringLiteral("rapporto.txt"));
    EXPECT_GT(interrompi(g, rapporto, kConfermeAcro, 4000), 10);

    LetturaSeparata l(g.percorsoDb());
    EXPECT_EQ(l.valore(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    const QString riga = QStringLiteral("SELECT WpnPunteggio FROM %1 WHERE WpnGara = 1 AND WpnTessera = ? AND WpnSpeCod = ?");
    int mancanti = 0;
    for (int k = 0; k < kConfermeAcro; ++k) {
        const QVariantList chiave{chiaveAcroDi(k), specialitaAcroDi(k)};
        const double atteso = RealeDaMillesimi(k % 2 == 0 ? 10000 - penalitaDi(k) : correzioneDi(k));
        for (const char* t : {"wPunteggi", "Punteggi_GAF_26"})
            if (l.valore(riga.arg(QString::fromUtf8(t)), chiave).toDouble() != atteso)
                ++mancanti;
        if (k % 2 == 0) {
            // One element row, agreeing with the score.
            const auto parziali = l.righe(QStringLiteral("SELECT WpaPunt01, WpaPunt02 FROM Parziali_GAF_26"
                                                         " WHERE WpaGara = 1 AND WpaTessera = ? AND WpaSpeCod = ?"),
                                          chiave);
            if (parziali != QList<QVariantList>{{10.0, RealeDaMillesimi(penalitaDi(k))}})
                ++mancanti;
        }
    }
    EXPECT_EQ(mancanti, 0);
    const QString tutto = QStringLiteral("SELECT * FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPunteggi"))), l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26"))));
}

TEST(Interruzione, KillSuPunteggiAssenzeEPenalitaDiSquadra)
{
    GaraProva g(0, true);
    g.db->esegui(QStringLiteral("DELETE FROM Iscrizioni_GAF_26 WHERE GarCodice = 1"));
    for (int a = 0; a < kAtletiTeam; ++a)
        g.atleta(tesseraTeam(a), QStringLiteral("ATLETA %1").arg(a), categoriaTeam(a), 1 + a % 2, 39000 + a, 1, letteraTeam(a));
    g.db.reset();   // the child owns the database while it runs
    const QString rapporto = g.amb.percorso(QStringLiteral("rapporto.txt"));
    EXPECT_GT(interrompi(g, rapporto, kConferme), 10);

    // What the reported steps leave, replayed in order.
    QMap<QPair<QString, QString>, QPair<qint64, QString>> righe;   // card and apparatus: score and state
    QMap<QString, qint64> penalita;                               // club|category|apparatus|letter
    for (int k = 0; k < kConferme; ++k) {
        const int a = atletaTeam(k);
        const QPair<QString, QString> chiave{tesseraTeam(a), specialitaDi(k)};
        switch (passoTeam(k)) {
        case PassoTeam::Punteggio: righe[chiave] = {punteggioDi(k), QStringLiteral(" ")}; break;
        case PassoTeam::Assenza:
            for (const QString& s : kSpecialita)
                righe[{tesseraTeam(a), s}] = {0, QStringLiteral("X")};
            break;
        case PassoTeam::Presenza:
            for (const QString& s : kSpecialita)
                if (s == specialitaDi(k) || righe.value({tesseraTeam(a), s}).second == QStringLiteral("X"))
                    righe[{tesseraTeam(a), s}] = {0, QStringLiteral(" ")};
            break;
        case PassoTeam::Penalita:
            penalita[QStringList{societaTeam(a), categoriaTeam(a), specialitaDi(k), letteraTeam(a)}.join(u'|')] = penalitaTeamDi(k);
            break;
        }
    }

    LetturaSeparata l(g.percorsoDb());
    EXPECT_EQ(l.valore(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    int diversi = 0;
    for (auto it = righe.cbegin(); it != righe.cend(); ++it) {
        const auto letta = l.righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnGara = 1"
                                                  " AND WpnTessera = ? AND WpnSpeCod = ?"),
                                   {it.key().first, it.key().second});
        if (letta != QList<QVariantList>{{RealeDaMillesimi(it.value().first), it.value().second}})
            ++diversi;
    }
    EXPECT_EQ(diversi, 0);
    // One penalty row a key, with the last value.
    QMap<QString, qint64> lette;
    for (const QVariantList& r : l.righe(QStringLiteral("SELECT HpnSocieta, HpnCatCod, HpnSpeCod, HpnTeam, HpnPenalita"
                                                        " FROM Penalita_GAF_26 WHERE HpnGara = 1")))
        lette[QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|')] +=
            MillesimiDaReale(r[4].toDouble());
    EXPECT_EQ(lette, penalita);
    EXPECT_EQ(l.valore(QStringLiteral("SELECT count(*) FROM Penalita_GAF_26")).toInt(), penalita.size());
    // Each team's row equals its recomputation from the work table (N = 3, 2 without parallel bars).
    const auto squadre = l.righe(QStringLiteral("SELECT * FROM wPuntiTeam WHERE WptGara = 1 ORDER BY rowid"));
    EXPECT_EQ(squadre.size(), 12);
    for (const QVariantList& t : squadre) {
        QList<RigaMembro> membri;
        for (const QVariantList& r : l.righe(QStringLiteral("SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi"
                                                            " WHERE WpnGara = 1 AND WpnSocieta = ? AND WpnCatCod = ? AND WpnTeam = ?"),
                                             {t[1], t[2], t[3]}))
            membri << RigaMembro{r[0].toString(), MillesimiDaReale(r[1].toDouble()), r[2].toString()};
        const QList<SlotTeam> attesi = CalcolaSlotTeam(membri, t[2].toString() == QStringLiteral("J1") ? 2 : 3);
        QList<SlotTeam> salvati;
        for (int i = 0; i < attesi.size(); ++i)
            salvati << SlotTeam{t[4 + 3 * i].toString(), MillesimiDaReale(t[5 + 3 * i].toDouble()), t[6 + 3 * i].toInt() == 1};
        EXPECT_EQ(salvati, attesi) << t[1].toString().toStdString() << " " << t[2].toString().toStdString() << " "
                                   << t[3].toString().toStdString();
    }
    const QString tutto = QStringLiteral("SELECT * FROM %1 WHERE WpnGara = 1 ORDER BY WpnTessera, WpnSpeCod");
    EXPECT_EQ(l.righe(tutto.arg(QStringLiteral("wPunteggi"))), l.righe(tutto.arg(QStringLiteral("Punteggi_GAF_26"))));
}
