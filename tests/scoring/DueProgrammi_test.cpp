// Two programs on one database file, as the score tables of a big meet run: this test
// process is the first program, a child process (this binary again, started with the
// steps to run) is the second, and a third connection reads back what is stored. Each case
// runs in write-ahead-log and in rollback-journal mode.
#include "GaraProva.h"
#include "competitions/ElencoIscrizioni.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/ServiziSottosistemi.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace brelta;
using namespace brelta::test;

namespace {

void scrivi(const QString& file, const QString& riga)
{
    QFile f(file);
    if (f.open(QIODevice::Append))
        f.write(riga.toUtf8() + '\n');
}

bool rollback(const QString& giornale) { return giornale == QLatin1String("DELETE"); }

class DueProgrammi : public ::testing::TestWithParam<const char*> {
protected:
    DueProgrammi()
    {
        const bool delete_ = rollback(QString::fromLatin1(GetParam()));
        impostaRilevaFileSystemRete([delete_](const QString&) { return delete_; });
        g = std::make_unique<GaraProva>();
        GeneraTabPunteggiRegistrato();
    }
    ~DueProgrammi() override
    {
        g.reset();
        impostaRilevaFileSystemRete({});
    }
    static void GeneraTabPunteggiRegistrato() { RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); }); }

    // Runs the second program through its steps and returns what it reported (boxes and
    // results), one a line.
    QStringList secondo(const QString& passi)
    {
        const QString rapporto = g->amb.percorso(QStringLiteral("secondo.txt"));
        QFile::remove(rapporto);
        QProcess figlio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRELTA_SECONDO_DATI"), g->amb.dati());
        env.insert(QStringLiteral("BRELTA_SECONDO_PASSI"), passi);
        env.insert(QStringLiteral("BRELTA_SECONDO_RAPPORTO"), rapporto);
        env.insert(QStringLiteral("BRELTA_SECONDO_GIORNALE"), QString::fromLatin1(GetParam()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        figlio.setProcessEnvironment(env);
        figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        figlio.setStandardOutputFile(QProcess::nullDevice());
        figlio.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SecondoProgramma.Passi")});
        EXPECT_TRUE(figlio.waitForFinished(120000));
        EXPECT_EQ(figlio.exitCode(), 0) << passi.toStdString();
        QFile f(rapporto);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QVariant valore(const QString& sql, const QVariantList& v = {}) const { return g->lettura().valore(sql, v); }
    double salvato(const char* tabella, int gara, const char* tessera, const char* spe) const
    {
        return valore(QStringLiteral("SELECT WpnPunteggio FROM %1 WHERE WpnGara = ? AND WpnTessera = ? AND WpnSpeCod = ?")
                          .arg(QLatin1String(tabella)),
                      {gara, QString::fromLatin1(tessera), QString::fromLatin1(spe)})
            .toDouble();
    }
    bool salva(const char* tessera, const char* spe, qint64 millesimi)
    {
        return SalvaPunteggio(RichiestaPunteggio{QString::fromLatin1(tessera), QString::fromLatin1(spe),
                                                 TipoSalvataggio::Punteggio, millesimi, false})
            .riuscito;
    }

    std::unique_ptr<GaraProva> g;
};

} // namespace

// The second program: runs only when a DueProgrammi test starts it. Steps, ";" between them:
// gara=N, ricostruisci, salva=CARD,SPECIALTY,THOUSANDTHS, copia, iscritti, marca=CARD,X|-, conferma.
TEST(SecondoProgramma, Passi)
{
    const QString dati = qEnvironmentVariable("BRELTA_SECONDO_DATI");
    if (dati.isEmpty())
        GTEST_SKIP() << "started only by the DueProgrammi tests";
    const QString rapporto = qEnvironmentVariable("BRELTA_SECONDO_RAPPORTO");
    const bool delete_ = rollback(qEnvironmentVariable("BRELTA_SECONDO_GIORNALE"));
    impostaRilevaFileSystemRete([delete_](const QString&) { return delete_; });
    // The child's boxes go to its report file, one a line.
    DialoghiFiglio dialoghi([&rapporto](const Messaggio& m) {
        scrivi(rapporto, QStringLiteral("box: ") + QString(m.testo).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    });
    RegistraGeneraTabPunteggi([] { RicostruisciTabellaPunteggi(); });
    ASSERT_TRUE(ApriDatabaseDellaCartella(dati));
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgramma = QStringLiteral("GAF");
    ASSERT_TRUE(CaricaParametriProgramma(QStringLiteral("GAF")));
    for (const QString& passo : qEnvironmentVariable("BRELTA_SECONDO_PASSI").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = passo.section(QLatin1Char('='), 0, 0);
        const QStringList a = passo.section(QLatin1Char('='), 1).split(QLatin1Char(','));
        const qint32 gara = Proc().GaraAttiva.BasCodice;
        bool ok = true;
        if (nome == QLatin1String("gara"))
            Proc().GaraAttiva.BasCodice = a.value(0).toInt();
        else if (nome == QLatin1String("ricostruisci"))
            ok = RicostruisciTabellaPunteggi();
        else if (nome == QLatin1String("salva"))
            ok = SalvaPunteggio(RichiestaPunteggio{a.value(0), a.value(1), TipoSalvataggio::Punteggio, a.value(2).toLongLong(), false})
                     .riuscito;
        else if (nome == QLatin1String("copia"))
            ok = CopiaPunteggi();
        else if (nome == QLatin1String("iscritti"))
            ok = CostruisciIscritti(gara, SuffissoProgrammaStagione());
        else if (nome == QLatin1String("marca"))
            ok = MarcaIscritto(gara, a.value(0), a.value(1) == QLatin1String("X"), QString());
        else if (nome == QLatin1String("conferma"))
            ok = ConfermaIscrizioni(gara, SuffissoProgrammaStagione());
        else
            FAIL() << "unknown step " << passo.toStdString();
        scrivi(rapporto, passo + (ok ? QStringLiteral(": ok") : QStringLiteral(": rifiutato")));
    }
    ChiudiDatabase();
    impostaRilevaFileSystemRete({});
}

INSTANTIATE_TEST_SUITE_P(Giornali, DueProgrammi, ::testing::Values("WAL", "DELETE"));

TEST_P(DueProgrammi, AnotherCompetitionsRebuildLeavesOurScores)
{
    EXPECT_EQ(valore(QStringLiteral("PRAGMA journal_mode")).toString().toUpper(), QString::fromLatin1(GetParam()));
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    ASSERT_TRUE(salva("0001", "COR", 9000));
    ASSERT_TRUE(salva("0002", "PAR", 8500));
    const QVariant righe = valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = 1"));
    EXPECT_EQ(righe.toInt(), 16);

    // The second program starts on competition 2: its rebuild touches only competition 2's rows.
    EXPECT_EQ(secondo(QStringLiteral("gara=2;ricostruisci")),
              (QStringList{QStringLiteral("gara=2: ok"), QStringLiteral("ricostruisci: ok")}));
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = 1")), righe);
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM wPunteggi WHERE WpnGara = 2")).toInt(), 8);

    // "CREA CSV" of the first program: the stored scores stay every one.
    EXPECT_TRUE(CopiaPunteggi());
    EXPECT_TRUE(g->amb.dialoghi.messaggi.isEmpty());
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnGara = 1")).toInt(), 16);
    EXPECT_EQ(salvato("Punteggi_GAF_26", 1, "0001", "COR"), 9.0);
    EXPECT_EQ(salvato("Punteggi_GAF_26", 1, "0002", "PAR"), 8.5);
    EXPECT_EQ(salvato("Punteggi_GAF_26", 2, "0001", "COR"), 8.75);
}

TEST_P(DueProgrammi, SameCompetitionEveryConfirmationOfBothKept)
{
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    ASSERT_TRUE(salva("0001", "COR", 9000));
    // The second program saves on the same competition: each save writes both tables at once.
    EXPECT_EQ(secondo(QStringLiteral("gara=1;ricostruisci;salva=0002,PAR,8500;salva=0003,TRA,7250")).size(), 4);
    EXPECT_EQ(salvato("Punteggi_GAF_26", 1, "0002", "PAR"), 8.5);

    // The first program's next save finds its rows rebuilt since it read them: nothing is
    // stored, it says so and reads them again; the save repeated is stored.
    EXPECT_FALSE(salva("0003", "VOL", 6000));
    ASSERT_EQ(g->amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g->amb.dialoghi.messaggi[0].testo.contains(QStringLiteral("ricostruiti o rimossi da un altro programma")));
    EXPECT_EQ(salvato("Punteggi_GAF_26", 1, "0003", "VOL"), 0.0);
    EXPECT_TRUE(salva("0003", "VOL", 6000));
    // And the second program's saves go on while the first one saves.
    EXPECT_EQ(secondo(QStringLiteral("gara=1;ricostruisci;salva=0001,PAR,9100")).size(), 3);
    g->amb.dialoghi.messaggi.clear();
    EXPECT_FALSE(CopiaPunteggi());   // rebuilt again by the second: refused, read again
    EXPECT_EQ(g->amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(CopiaPunteggi());
    EXPECT_TRUE(salva("0002", "COR", 8000));

    const struct {
        const char* tessera;
        const char* spe;
        double punti;
    } attesi[] = {{"0001", "COR", 9.0}, {"0002", "PAR", 8.5}, {"0003", "TRA", 7.25},
                  {"0003", "VOL", 6.0}, {"0001", "PAR", 9.1}, {"0002", "COR", 8.0}};
    for (const auto& a : attesi)
        for (const char* t : {"wPunteggi", "Punteggi_GAF_26"})
            EXPECT_EQ(salvato(t, 1, a.tessera, a.spe), a.punti) << t << " " << a.tessera << " " << a.spe;
}

TEST_P(DueProgrammi, MissingRowsAreReloadedNeverCopiedOverStoredScores)
{
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    ASSERT_TRUE(salva("0001", "COR", 9000));
    // An older program empties the work table for every competition.
    {
        LetturaSeparata l(g->percorsoDb());
        l.righe(QStringLiteral("DELETE FROM wPunteggi"));
        l.righe(QStringLiteral("DELETE FROM wRicostruzioni"));
    }
    EXPECT_FALSE(CopiaPunteggi());
    ASSERT_EQ(g->amb.dialoghi.messaggi.size(), 1);
    EXPECT_TRUE(g->amb.dialoghi.messaggi[0].testo.contains(QStringLiteral("ricaricati")));
    EXPECT_EQ(salvato("Punteggi_GAF_26", 1, "0001", "COR"), 9.0);
    // Reloaded from the stored scores.
    EXPECT_EQ(salvato("wPunteggi", 1, "0001", "COR"), 9.0);
    EXPECT_TRUE(CopiaPunteggi());
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnGara = 1")).toInt(), 16);

    // The copy step on its own never copies an empty set over stored rows.
    {
        LetturaSeparata l(g->percorsoDb());
        l.righe(QStringLiteral("DELETE FROM wPunteggi WHERE WpnGara = 1"));
    }
    Transazione t;
    ASSERT_TRUE(t.Attiva());
    ErroriPasso errori;
    EXPECT_FALSE(CopiaBloccoPunteggi(1, QStringLiteral("GAF_26"), errori));
    t.Annulla();
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Punteggi_GAF_26 WHERE WpnGara = 1")).toInt(), 16);
}

TEST_P(DueProgrammi, RegistrationsMarksBelongToTheProgramThatShowsThem)
{
    const qint32 gara = 1;
    ASSERT_TRUE(CostruisciIscritti(gara, QStringLiteral("GAF_26")));
    ASSERT_TRUE(MarcaIscritto(gara, QStringLiteral("0002"), false, QString()));
    // The second program opens its registrations screen (another competition, then ours) and
    // confirms its own change.
    EXPECT_EQ(secondo(QStringLiteral("gara=2;iscritti;gara=1;iscritti;marca=0003,-;conferma")).size(), 6);
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(GarTessera) FROM (SELECT GarTessera FROM Iscrizioni_GAF_26"
                                    " WHERE GarCodice = 1 ORDER BY GarTessera)")),
              QStringLiteral("0001,0002,A'\"4"));
    // Our confirmation stores our marks: every one of ours is there.
    ASSERT_TRUE(ConfermaIscrizioni(gara, QStringLiteral("GAF_26")));
    EXPECT_EQ(valore(QStringLiteral("SELECT group_concat(GarTessera) FROM (SELECT GarTessera FROM Iscrizioni_GAF_26"
                                    " WHERE GarCodice = 1 ORDER BY GarTessera)")),
              QStringLiteral("0001,0003,A'\"4"));
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarCodice = 2")).toInt(), 2);
    // The database's own wIscritti was never written by either.
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM wIscritti")).toInt(), 0);

    // Working rows that are no longer those built (the connection opened again): refused.
    ChiudiDatabase();
    ASSERT_TRUE(ApriDatabase());
    EXPECT_FALSE(ConfermaIscrizioni(gara, QStringLiteral("GAF_26")));
    ASSERT_FALSE(g->amb.dialoghi.messaggi.isEmpty());
    EXPECT_TRUE(g->amb.dialoghi.messaggi.last().testo.contains(QStringLiteral("nessuna iscrizione e' stata salvata")));
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarCodice = 1")).toInt(), 3);
}

TEST_P(DueProgrammi, MarksUnderAnotherProgramsWriteLock)
{
    const qint32 gara = 1;
    ASSERT_TRUE(CostruisciIscritti(gara, QStringLiteral("GAF_26")));
    LetturaSeparata altro(g->percorsoDb());
    altro.righe(QStringLiteral("BEGIN IMMEDIATE"));
    altro.righe(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (9, 'ALTRO')"));
    // The marks are the program's own: they are made while the other program writes.
    EXPECT_TRUE(FotografaMarche(gara));
    EXPECT_TRUE(MarcaIscritto(gara, QStringLiteral("0001"), false, QString()));
    FiltroIscrizioni f;
    f.gara = gara;
    f.nome = QStringLiteral("*");
    EXPECT_TRUE(MarcaTutti(f, true, QString()));
    EXPECT_TRUE(g->amb.dialoghi.messaggi.isEmpty());
    // A change that could not be shown again is put back as it was.
    EXPECT_TRUE(RipristinaMarche(gara));
    Recordset rs(NomeConnessioneCondivisa());
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT group_concat(IscTessera) FROM (SELECT IscTessera FROM wIscritti"
                                       " WHERE IscGara = 1 AND IscIscritto = 'X' ORDER BY IscTessera)")));
    EXPECT_EQ(rs.Campo(0).toString(), QStringLiteral("0001,0002,0003,A'\"4"));
    // The confirmation needs the database's write lock: refused with a message, nothing stored.
    EXPECT_FALSE(ConfermaIscrizioni(gara, QStringLiteral("GAF_26")));
    EXPECT_FALSE(g->amb.dialoghi.messaggi.isEmpty());
    altro.righe(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(valore(QStringLiteral("SELECT count(*) FROM Iscrizioni_GAF_26 WHERE GarCodice = 1")).toInt(), 4);
    EXPECT_TRUE(ConfermaIscrizioni(gara, QStringLiteral("GAF_26")));
}
