// Speed of the score save on a season of realistic size: 36,000 stored score rows of fifteen
// competitions, the active one of 2,400 rows (400 athletes, six specialties). Confirming one
// score through the service is measured beside a bare SQLite transaction (C API, statements
// prepared once) of the same statements on the same file; the rebuild of the work table too.
// On the same season the first category becomes 40 teams of its five clubs, with penalties:
// one team's standings row recomputed and the category's standings reloaded through the team
// model, beside the same statements run bare.
// Last, the rebuild of the work table on competitions of their own of 600, 2,000 and 6,000
// athletes, individual (six specialties) and acrobatic (teams of about three, three
// specialties), every row with a stored score, beside the bare INSERT ... SELECT of the same
// rows in one transaction (C API, its own connection).
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"
#include "scoring/ClassificaTeam.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "DatabaseBench.h"
#include "StagioneBench.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace brelta;
using namespace brelta::bench;

// The statements prepared once on db, in order; empty, with the benchmark skipped, when one
// cannot be prepared.
template <typename Testi>
std::vector<sqlite3_stmt*> preparaTutti(sqlite3* db, const Testi& testi, benchmark::State& stato)
{
    // Statements are kept in the order of testi, and the callers step them in that same order. The
    // order of the texts is therefore the order of the transaction: BEGIN first, then the work,
    // then COMMIT.
    std::vector<sqlite3_stmt*> st;
    for (const auto& t : testi) {
        sqlite3_stmt* p = nullptr;
        // QByteArray(t) takes both the const char* texts of ConfermaSqliteC and the QByteArray
        // texts of the other callers. A length of -1 makes SQLite read up to the terminating NUL.
        if (sqlite3_prepare_v2(db, QByteArray(t).constData(), -1, &p, nullptr) != SQLITE_OK) {
            stato.SkipWithError(sqlite3_errmsg(db));
            // At the first failure, the statements already prepared are finalized. The caller then
            // gets an empty vector and owns nothing.
            for (sqlite3_stmt* s : st)
                sqlite3_finalize(s);
            return {};
        }
        st.push_back(p);
    }
    // On success the caller owns every statement and must finalize each one before closing db.
    return st;
}

// Builds the same request for the same i, so runs repeat. For i = 1 (with kAtleti above 7) the
// card is "T0007", the specialty is kSpecialita[1] and the score is 5000 + 37 * 50 = 6850. Scores
// run from 5000 to 9950 in steps of 50. The card steps by 7 modulo kAtleti, so consecutive saves
// land on different athletes.
RichiestaPunteggio richiesta(int i)
{
    return RichiestaPunteggio{QStringLiteral("T%1").arg(i * 7 % kAtleti, 4, 10, QLatin1Char('0')),
                              QString::fromLatin1(kSpecialita[i % 6]), TipoSalvataggio::Punteggio,
                              5000 + (i * 37 % 100) * 50, false};
}

// Each iteration confirms one score through the service. A failed save marks the benchmark
// skipped, but the loop goes on.
void ConfermaServizio(benchmark::State& stato)
{
    // The returned season is not needed here. The call is made so the season's database exists and
    // is open before timing starts.
    stagione();
    int i = 0;
    for (auto _ : stato)
        if (!SalvaPunteggio(richiesta(i++)).riuscito)
            stato.SkipWithError("save failed");
}
BENCHMARK(ConfermaServizio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same statements through the C API on a connection of its own, prepared once.
void ConfermaSqliteC(benchmark::State& stato)
{
    const Stagione& s = stagione();
    sqlite3* db = nullptr;
    // Opens the season's file read-write on a second connection, beside the shared one. The busy
    // timeout lets BEGIN IMMEDIATE wait up to a second for a lock instead of failing at once.
    sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1000);
    // The statements share the numbered parameters ?1 to ?6, so one binding switch fills every
    // statement. The last DELETE and INSERT copy every work row of competition 1 into
    // Punteggi_GAF_26, not only the row that changed.
    const char* testi[] = {
        "BEGIN IMMEDIATE",
        "UPDATE wPunteggi SET WpnPunteggio = ?1, WpnAssente = ' ' WHERE WpnGara = 1 AND WpnSpeCod = ?2 AND WpnTessera = ?3",
        "SELECT WpnNominativo, WpnCatCod FROM wPunteggi WHERE WpnGara = 1 AND WpnSpeCod = ?2 AND WpnTessera = ?3 ORDER BY rowid LIMIT 1",
        "INSERT INTO wPunteggiStory (WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData,"
        " WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam, WpnTime) SELECT WpnGara, WpnCategoria, WpnSpecialita,"
        " WpnNominativo, WpnPunteggio, WpnAssente, WpnData, WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam, ?4"
        " FROM wPunteggi WHERE WpnGara = 1 AND WpnSpeCod = ?2 AND WpnTessera = ?3 ORDER BY rowid",
        "DELETE FROM wPuntiSing WHERE WptGara = 1 AND WptTessera = ?3 AND WptCatCod = ?5",
        "SELECT WpnNominativo FROM wPunteggi WHERE WpnGara = 1 AND WpnTessera = ?3 AND WpnCatCod = ?5 ORDER BY rowid LIMIT 1",
        "SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnGara = 1 AND WpnTessera = ?3 AND WpnCatCod = ?5"
        " ORDER BY WpnPunteggio DESC, WpnSpeCod",
        "INSERT INTO wPuntiSing (WptGara, WptNominativo, WptCatCod, WptTessera, WptSpeCod1, WptPunti1, WptClose1,"
        " WptSpeCod2, WptPunti2, WptClose2, WptSpeCod3, WptPunti3, WptClose3, WptSpeCod4, WptPunti4, WptClose4,"
        " WptSpeCod5, WptPunti5, WptClose5, WptSpeCod6, WptPunti6, WptClose6, WptSpeCod7, WptPunti7, WptClose7,"
        " WptSpeCod8, WptPunti8, WptClose8, WptSpeCod9, WptPunti9, WptClose9) VALUES (1, ?6, ?5, ?3,"
        " 'COR', 9.5, 1, 'PAR', 9, 1, 'TRA', 8.5, 1, 'VOL', 0, 0, 'ANE', 0, 0, 'CAV', 0, 0, '', 0, 0, '', 0, 0, '', 0, 0)",
        "DELETE FROM Punteggi_GAF_26 WHERE WpnGara = 1",
        "INSERT INTO Punteggi_GAF_26 (WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData,"
        " WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam) SELECT WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo,"
        " WpnPunteggio, WpnAssente, WpnData, WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam FROM wPunteggi"
        " WHERE WpnGara = 1 ORDER BY rowid",
        "COMMIT",
    };
    // Statements are prepared once, outside the loop, so only binding and stepping are timed.
    std::vector<sqlite3_stmt*> st = preparaTutti(db, testi, stato);
    if (st.empty())
        return;
    int i = 0;
    for (auto _ : stato) {
        const RichiestaPunteggio r = richiesta(i++);
        const QByteArray tes = r.tessera.toUtf8();
        const QByteArray spe = r.specialita.toUtf8();
        for (sqlite3_stmt* p : st) {
            const int n = sqlite3_bind_parameter_count(p);
            for (int k = 1; k <= n; ++k) {
                const char* nome = sqlite3_bind_parameter_name(p, k);
                // For a ?N parameter the name gives N, which equals k. A statement's parameter
                // count is its largest number, so slots it never uses (such as 1, 2 and 4 in the
                // wPuntiSing DELETE, which takes ?3 and ?5) have no name. Those slots are bound by
                // position, and no SQL reads them.
                const int indice = nome ? std::atoi(nome + 1) : k;
                switch (indice) {
                case 1: sqlite3_bind_double(p, k, RealeDaMillesimi(r.millesimi)); break;
                // SQLITE_STATIC makes SQLite read spe and tes at step time without copying them.
                // Both buffers live for the whole iteration, past each statement's reset.
                case 2: sqlite3_bind_text(p, k, spe.constData(), int(spe.size()), SQLITE_STATIC); break;
                case 3: sqlite3_bind_text(p, k, tes.constData(), int(tes.size()), SQLITE_STATIC); break;
                case 4: sqlite3_bind_double(p, k, SerialeDaData(Adesso())); break;
                case 5: sqlite3_bind_text(p, k, "C1", 2, SQLITE_STATIC); break;
                default: sqlite3_bind_text(p, k, "ATLETA", 6, SQLITE_STATIC); break;
                }
            }
            // Rows are stepped through but not read. Any code other than SQLITE_ROW ends the loop.
            while (sqlite3_step(p) == SQLITE_ROW) {
            }
            // The reset lets the statement run again in the next iteration. Its bindings stay
            // until they are rebound.
            sqlite3_reset(p);
        }
    }
    // Every statement is finalized before sqlite3_close, which returns SQLITE_BUSY while
    // statements remain unfinalized.
    for (sqlite3_stmt* p : st)
        sqlite3_finalize(p);
    sqlite3_close(db);
}
BENCHMARK(ConfermaSqliteC)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Rebuilds the season's work table once per iteration, with the default minimum time.
void Ricostruzione(benchmark::State& stato)
{
    stagione();
    for (auto _ : stato)
        if (!RicostruisciTabellaPunteggi())
            stato.SkipWithError("rebuild failed");
}
BENCHMARK(Ricostruzione)->Unit(benchmark::kMillisecond);

// The category C1 in teams: its 100 athletes (clubs 1, 5, 9, 13, 17) take letters A to H,
// which makes 40 teams of two or three; every team has a row and two penalties.
const QStringList& apparatiBench()
{
    // The six specialty codes. They size the slot columns and are passed to LeggiClassificaTeam.
    // Being static, the returned reference stays valid.
    static const QStringList apparati{"ANE", "CAV", "COR", "PAR", "TRA", "VOL"};
    return apparati;
}

// One team's key, exactly as SELECT DISTINCT returns it from wPunteggi.
struct SquadraBench {
    QString societa;
    QString team;
};

// Does its work on the first call only; later calls return the filled list. The steps run in
// order: create the penalty table, assign team letters, rebuild wPunteggi so its rows carry them,
// vary the scores, then in one transaction compute each team's row and add its penalties.
const QList<SquadraBench>& squadre()
{
    static QList<SquadraBench> elenco;
    if (!elenco.isEmpty())
        return elenco;
    stagione();
    QSqlDatabase db = ConnessioneCondivisa();
    CreaCopiaTabella(db, QStringLiteral("Penalita_"), QStringLiteral("GAF_26"));
    // Only cards whose number is a multiple of 4 get a letter, 'A' + (number / 20) % 8. For
    // example, T0040 gives 2 and so 'C', and T0160 gives 8 % 8 = 0 and so 'A'.
    esegui(QStringLiteral("UPDATE Iscrizioni_GAF_26 SET GarTeam = char(65 + (CAST(substr(GarTessera, 2) AS INTEGER) / 20) % 8)"
                          " WHERE GarCodice = 1 AND CAST(substr(GarTessera, 2) AS INTEGER) % 4 = 0"));
    // The rebuild copies the new GarTeam values into wPunteggi. Every team benchmark depends on
    // this, so a failure ends the whole process.
    if (!RicostruisciTabellaPunteggi())
        std::exit(1);
    // Sets the scores of cards T0000, T0004 and so on up to T0396, on every specialty except CAV.
    // The score is 8 + (i % 20) / 10. For i = 25 that gives card T0100 with score 8.5.
    for (int i = 0; i < 100; ++i)
        esegui(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = %1 WHERE WpnGara = 1 AND WpnTessera = 'T%2'"
                              " AND WpnSpeCod <> 'CAV'")
                   .arg(8 + (i % 20) / 10.0)
                   .arg(i * 4, 4, 10, QLatin1Char('0')));
    // One ErroriPasso collects the errors of every step. One Transazione groups all team rows and
    // penalty inserts until Conferma.
    ErroriPasso e;
    Transazione t;
    // The ORDER BY keeps the list, and so the round-robin of the benchmarks, in the same order on
    // every run.
    for (const QVariantList& r : RighePasso(QStringLiteral("SELECT DISTINCT WpnSocieta, WpnTeam FROM wPunteggi WHERE WpnGara = 1"
                                                           " AND WpnCatCod = 'C1' ORDER BY 1, 2"),
                                            ParametriSql(), e)) {
        elenco << SquadraBench{r[0].toString(), r[1].toString()};
        // Each team's row is written here once, so wPuntiTeam already holds all 40 rows before any
        // benchmark reads the standings.
        CalcolaRigaPuntiTeam(1, elenco.last().societa, elenco.last().team, QStringLiteral("C1"), e);
        // Each team gets two penalties of 0.3, one on COR and one on TRA.
        for (const char* a : {"COR", "TRA"})
            EseguiPasso(QStringLiteral("INSERT INTO Penalita_GAF_26 VALUES (1, ?, 'C1', ?, ?, 0.3)"),
                        ParametriSql(QVariantList{elenco.last().societa, QString::fromLatin1(a), elenco.last().team}), e);
    }
    // Any collected error, a failed commit, or a count other than 40 prints the count and ends the
    // process.
    if (!e.vuoto() || !t.Conferma() || elenco.size() != 40) {
        std::fprintf(stderr, "teams: %d\n", int(elenco.size()));
        std::exit(1);
    }
    return elenco;
}

// One team's row recomputed in a transaction, then the category's standings read.
void SquadraServizio(benchmark::State& stato)
{
    // The first call does the setup before timing starts.
    const QList<SquadraBench>& elenco = squadre();
    int i = 0;
    for (auto _ : stato) {
        // Cycles through the teams in turn: the 41st iteration is back on the first team.
        const SquadraBench& s = elenco[i++ % elenco.size()];
        ErroriPasso e;
        {
            // The transaction lives in its own block, so it ends before the standings are read
            // outside it.
            Transazione t;
            if (!CalcolaRigaPuntiTeam(1, s.societa, s.team, QStringLiteral("C1"), e) || !t.Conferma())
                stato.SkipWithError("team row failed");
        }
        const QList<RigaClassificaTeam> righe = LeggiClassificaTeam(1, QStringLiteral("C1"), apparatiBench(), e);
        // One standings row is expected per team, and there are 40 teams.
        if (righe.size() != 40 || !e.vuoto())
            stato.SkipWithError("standings failed");
        benchmark::DoNotOptimize(righe);
    }
}
BENCHMARK(SquadraServizio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same statements through the C API, prepared once, every row and column read.
void SquadraSqliteC(benchmark::State& stato)
{
    const QList<SquadraBench>& elenco = squadre();
    sqlite3* db = nullptr;
    sqlite3_open_v2(stagione().file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1000);
    // The slot column names, as CampiSlot gives them for six specialties. They are appended after
    // WptCatCod in both the insert and the read.
    const QByteArray slot = CampiSlot(int(apparatiBench().size())).toLatin1();
    QByteArray valori = " VALUES (1, ?1, ?2, 'C1'";
    // Appends six triples of a code, points and a flag, 18 values in all. The insert prepares only
    // if CampiSlot names as many columns as that.
    for (int k = 1; k <= apparatiBench().size(); ++k)
        valori += ", 'COR', 17.5, 1";
    const QByteArray inserimento = "INSERT INTO wPuntiTeam (WptGara, WptSocieta, WptTeam, WptCatCod" + slot + ")" + valori + ")";
    const QByteArray lettura = "SELECT WptSocieta, WptTeam" + slot
        + " FROM wPuntiTeam WHERE WptGara = 1 AND WptCatCod = 'C1' ORDER BY WptSocieta, WptTeam, rowid";
    // Inside the transaction run the row's delete, the category flag, the team's scores and the
    // insert. After COMMIT come the standings read, the check that the penalty table exists, and
    // the penalties read.
    const QByteArray testi[] = {
        "BEGIN IMMEDIATE",
        "DELETE FROM wPuntiTeam WHERE WptGara = 1 AND IFNULL(WptSocieta, '') = ?1 AND IFNULL(WptTeam, '') = ?2"
        " AND WptCatCod = 'C1'",
        "SELECT CatNoParallele FROM Categoria WHERE CatCodice = 'C1'",
        "SELECT WpnSpeCod, WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnGara = 1 AND IFNULL(WpnSocieta, '') = ?1"
        " AND IFNULL(WpnTeam, '') = ?2 AND WpnCatCod = 'C1' ORDER BY WpnSpeCod, WpnPunteggio DESC, rowid",
        inserimento,
        "COMMIT",
        lettura,
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Penalita_GAF_26' COLLATE NOCASE",
        "SELECT HpnSocieta, HpnTeam, HpnSpeCod, HpnPenalita FROM \"Penalita_GAF_26\" WHERE HpnGara = 1 AND HpnCatCod = 'C1'"
        " ORDER BY rowid",
    };
    std::vector<sqlite3_stmt*> st = preparaTutti(db, testi, stato);
    if (st.empty())
        return;
    int i = 0;
    for (auto _ : stato) {
        const SquadraBench& s = elenco[i++ % elenco.size()];
        const QByteArray soc = s.societa.toUtf8();
        const QByteArray team = s.team.toUtf8();
        for (sqlite3_stmt* p : st) {
            // The statements with two or more parameters are the delete, the score read and the
            // insert. Each takes the club as ?1 and the team as ?2; the other statements take
            // none.
            if (sqlite3_bind_parameter_count(p) >= 2) {
                sqlite3_bind_text(p, 1, soc.constData(), int(soc.size()), SQLITE_STATIC);
                sqlite3_bind_text(p, 2, team.constData(), int(team.size()), SQLITE_STATIC);
            }
            // Every column read, as any reader of the rows must.
            while (sqlite3_step(p) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(p); ++c)
                    if (sqlite3_column_type(p, c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text(p, c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(p, c));
            // The reset lets the statement be stepped again for the next team.
            sqlite3_reset(p);
        }
    }
    for (sqlite3_stmt* p : st)
        sqlite3_finalize(p);
    sqlite3_close(db);
}
BENCHMARK(SquadraSqliteC)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- The rebuild on competitions of their own ----

// A competition of n athletes, active, its rows rebuilt and stored: programme GAF
// (individual, six specialties) or ACR (acrobatic, three specialties, teams of about three of
// n / 20 clubs, "G" and "V" categories, some members without a birth date).
struct GaraGrande {
    // A unique_ptr lets the map entry be default-built with no folder yet. The temporary folder,
    // and the file in it, last as long as the static map, that is, to the end of the process.
    std::unique_ptr<QTemporaryDir> cartella;
    QString file;
    QString programma;
};

void apriGaraGrande(int tipo, int n)
{
    // One competition per (type, athletes) pair, built on first use and reused by both rebuild
    // benchmarks.
    static std::map<std::pair<int, int>, GaraGrande> gare;
    GaraGrande& g = gare[{tipo, n}];
    // Only the first call for a pair fills the tables and stores scores. Later calls reopen the
    // same folder.
    const bool nuova = !g.cartella;
    if (nuova) {
        g.cartella = std::make_unique<QTemporaryDir>();
        g.file = g.cartella->path() + QStringLiteral("/Dati/FexBase.mdb");
        g.programma = tipo == TipoGaraAcrobat ? QStringLiteral("ACR") : QStringLiteral("GAF");
    }
    // Closes the database open now and resets the work table's state, because consecutive
    // benchmarks switch between competitions.
    ChiudiDatabase();
    AzzeraTabellaPunteggi();
    if (!ApriDatabaseBench(g.cartella->path()))
        std::exit(1);
    const QString sfx = g.programma + QStringLiteral("_26");
    if (nuova) {
        // Acrobatic competitions take the first three codes of kSpecialita; the others take all
        // six.
        const int specialita = tipo == TipoGaraAcrobat ? 3 : 6;
        esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProNumGare, ProPunteggioMin,"
                              " ProPunteggioMax, ProTipoGara) VALUES ('%1', 'Programma', 4, 4, 5, 30, %2)")
                   .arg(g.programma)
                   .arg(tipo));
        for (int k = 0; k < specialita; ++k) {
            esegui(QStringLiteral("INSERT INTO Specialita VALUES ('%1', 'Specialita %1', 0)").arg(QLatin1String(kSpecialita[k])));
            esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('%1', '%2', 0)").arg(g.programma, QLatin1String(kSpecialita[k])));
        }
        for (int c = 1; c <= 4; ++c)
            esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatGiovaneVecchio) VALUES ('C%1', 'CAT %1', '%2')")
                       .arg(c)
                       .arg(c % 2 ? QLatin1Char('G') : QLatin1Char('V')));
        // n / 20 clubs: 30 for 600 athletes, 100 for 2000, 300 for 6000.
        const int societa = n / 20;
        for (int c = 1; c <= societa; ++c)
            esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (%1, 'SOCIETA %1')").arg(c));
        QSqlDatabase db = ConnessioneCondivisa();
        for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
            CreaCopiaTabella(db, QString::fromLatin1(m), sfx);
        // Competition 1, the code that the enrolments, the work rows and the active competition
        // all refer to.
        esegui(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo) VALUES (1, 2026, '%1', 1)")
                   .arg(g.programma));
        // Athlete i belongs to group i / 3: the group's club and team letter; a category a member.
        esegui(QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < %1 - 1)"
                              " INSERT INTO Atleta_%2 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta, AtlData)"
                              " SELECT 'T' || substr('00000' || i, -5), 'ATLETA ' || ((i * 7919) % %1), 'C' || (1 + (i / 3) % 4),"
                              " 1 + (i / 3) % %3, CASE WHEN i % 11 = 0 THEN NULL ELSE 36000 + (i * 37) % 5000 END FROM k")
                   .arg(n)
                   .arg(sfx)
                   .arg(societa));
        // Each enrolment's team letter is 'A' + (number / 3 / clubs) % 26. With 600 athletes (30
        // clubs), athletes 93 to 95 form group 31: club 1 + 31 % 30 = 2 and letter 'A' + 31 / 30 =
        // 'B'. The three share club, category and letter.
        esegui(QStringLiteral("INSERT INTO Iscrizioni_%1 (GarCodice, GarTessera, GarTeam)"
                              " SELECT 1, AtlCodice, char(65 + (CAST(substr(AtlCodice, 2) AS INTEGER) / 3 / %2) % 26)"
                              " FROM Atleta_%1 ORDER BY AtlCodice")
                   .arg(sfx)
                   .arg(societa));
    }
    // The active competition is set on every call, since an earlier benchmark may have made
    // another one active.
    Proc().GaraAttiva.BasCodice = 1;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgressivo = 1;
    Proc().GaraAttiva.ProNumGare = 4;
    Proc().GaraAttiva.BasProgramma = g.programma;
    CaricaParametriProgramma(g.programma);
    // Rebuilds the work table for this competition before timing, so the first timed rebuild does
    // not pay for the switch.
    if (!RicostruisciTabellaPunteggi())
        std::exit(1);
    if (nuova) {
        // Each row's score is 5 + (rowid % 50) / 10; rowid 123 gives 7.3. CopiaPunteggi then
        // stores them.
        esegui(QStringLiteral("UPDATE wPunteggi SET WpnPunteggio = 5 + (rowid % 50) / 10.0"));
        if (!CopiaPunteggi())
            std::exit(1);
    }
}

void RicostruzioneGara(benchmark::State& stato)
{
    const int tipo = int(stato.range(0));
    const int n = int(stato.range(1));
    apriGaraGrande(tipo, n);
    for (auto _ : stato)
        if (!RicostruisciTabellaPunteggi())
            stato.SkipWithError("rebuild failed");
    // Counts athletes, not rows, so the rate is in athletes whatever the number of specialties.
    stato.SetItemsProcessed(stato.iterations() * n);
}

// The rows of the fill alone, as the rebuild selects them, in one transaction.
void RicostruzioneGaraNuda(benchmark::State& stato)
{
    const int tipo = int(stato.range(0));
    const int n = int(stato.range(1));
    apriGaraGrande(tipo, n);
    // The suffix of the programme that apriGaraGrande has just made active.
    const QString sfx = Proc().GaraAttiva.BasProgramma + QStringLiteral("_26");
    // The joins shared by both fills: every enrolment of competition 1 paired with every specialty
    // of its programme.
    const QString origine = QStringLiteral(
        " FROM Atleta_%1 AS a INNER JOIN Iscrizioni_%1 AS r ON a.AtlCodice = r.GarTessera"
        " INNER JOIN Categoria AS c ON a.AtlCategoria = c.CatCodice INNER JOIN Societa AS so ON a.AtlSocieta = so.SocCodice"
        " INNER JOIN BaseGara AS b ON b.BasCodice = r.GarCodice INNER JOIN uSpeXProgr AS u ON u.Programma = b.BasProgramma"
        " INNER JOIN Specialita AS s ON s.SpeCodice = u.Specialita WHERE r.GarCodice = 1").arg(sfx);
    const QString campi = QStringLiteral("INSERT INTO wPunteggi (WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo,"
                                         " WpnPunteggio, WpnAssente, WpnData, WpnTessera, WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam)");
    // The acrobatic fill makes one row per club, team letter, category and specialty. DISTINCT
    // merges the members, and the card is built as club_team_category. ORDER BY 10, 4, 8, 11
    // refers to select positions: category code, the team-and-club name, the built card and the
    // specialty.
    const QString riempi = tipo == TipoGaraAcrobat
        ? campi + QStringLiteral(" SELECT DISTINCT r.GarCodice, c.CatDescrizione, s.SpeDescrizione,"
                                 " coalesce(r.GarTeam, '') || ' ' || coalesce(so.SocDescrizione, ''), 0, ' ', 0,"
                                 " (so.SocCodice || '_' || coalesce(r.GarTeam, '') || '_' || c.CatCodice),"
                                 " so.SocDescrizione, c.CatCodice, s.SpeCodice, r.GarTeam")
              + origine + QStringLiteral(" ORDER BY 10, 4, 8, 11")
        : campi + QStringLiteral(" SELECT r.GarCodice, c.CatDescrizione, s.SpeDescrizione, a.AtlDescrizione, 0, ' ', a.AtlData,"
                                 " r.GarTessera, so.SocDescrizione, c.CatCodice, s.SpeCodice, r.GarTeam")
              + origine + QStringLiteral(" ORDER BY c.CatCodice, a.AtlDescrizione, r.GarTessera, s.SpeCodice");
    sqlite3* db = nullptr;
    // A connection of its own on FexBase.mdb in Proc().CartellaDati, separate from the shared one.
    sqlite3_open_v2(QFile::encodeName(Proc().CartellaDati + QStringLiteral("/FexBase.mdb")).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1000);
    // The transaction runs once per iteration: BEGIN, empty competition 1's work rows, refill
    // them, COMMIT.
    const QByteArray testi[] = {"BEGIN IMMEDIATE", "DELETE FROM wPunteggi WHERE WpnGara = 1", riempi.toUtf8(), "COMMIT"};
    std::vector<sqlite3_stmt*> st = preparaTutti(db, testi, stato);
    if (st.empty())
        return;
    for (auto _ : stato)
        for (sqlite3_stmt* p : st) {
            // None of these statements returns rows, so one step runs each to SQLITE_DONE. Any
            // other result marks the benchmark skipped, and the remaining statements still run.
            if (sqlite3_step(p) != SQLITE_DONE)
                stato.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(p);
        }
    for (sqlite3_stmt* p : st)
        sqlite3_finalize(p);
    sqlite3_close(db);
    // Counts athletes as RicostruzioneGara does, so the two rates compare directly.
    stato.SetItemsProcessed(stato.iterations() * n);
}

// Six argument pairs: type 0 (individual) and TipoGaraAcrobat, each with 600, 2000 and 6000
// athletes.
void garePerTipo(benchmark::internal::Benchmark* b)
{
    for (const int tipo : {0, int(TipoGaraAcrobat)})
        for (const int n : {600, 2000, 6000})
            b->Args({tipo, n});
}
// The pair reaches the benchmark as range(0), the type, and range(1), the number of athletes.
BENCHMARK(RicostruzioneGara)->Apply(garePerTipo)->ArgNames({"tipo", "atleti"})->Unit(benchmark::kMillisecond);
BENCHMARK(RicostruzioneGaraNuda)->Apply(garePerTipo)->ArgNames({"tipo", "atleti"})->Unit(benchmark::kMillisecond);

} // namespace

// The command line is handed to EseguiBenchmark, whose result is the exit code.
int main(int argc, char** argv) { return brelta::bench::EseguiBenchmark(argc, argv); }
