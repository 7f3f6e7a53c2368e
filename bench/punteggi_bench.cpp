// Speed of the score save on a season of realistic size: 36,000 stored score rows of fifteen
// competitions, the active one of 2,400 rows (400 athletes, six specialties). Confirming one
// score through the service is measured beside a bare SQLite transaction (C API, statements
// prepared once) of the same statements on the same file; the rebuild of the work table too.
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "StagioneBench.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace brelta;
using namespace brelta::bench;

RichiestaPunteggio richiesta(int i)
{
    return RichiestaPunteggio{QStringLiteral("T%1").arg(i * 7 % kAtleti, 4, 10, QLatin1Char('0')),
                              QString::fromLatin1(kSpecialita[i % 6]), TipoSalvataggio::Punteggio,
                              5000 + (i * 37 % 100) * 50, false};
}

void ConfermaServizio(benchmark::State& stato)
{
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
    sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1000);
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
    std::vector<sqlite3_stmt*> st;
    for (const char* t : testi) {
        sqlite3_stmt* p = nullptr;
        if (sqlite3_prepare_v2(db, t, -1, &p, nullptr) != SQLITE_OK) {
            stato.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        st.push_back(p);
    }
    int i = 0;
    for (auto _ : stato) {
        const RichiestaPunteggio r = richiesta(i++);
        const QByteArray tes = r.tessera.toUtf8();
        const QByteArray spe = r.specialita.toUtf8();
        for (sqlite3_stmt* p : st) {
            const int n = sqlite3_bind_parameter_count(p);
            for (int k = 1; k <= n; ++k) {
                const char* nome = sqlite3_bind_parameter_name(p, k);
                const int indice = nome ? std::atoi(nome + 1) : k;
                switch (indice) {
                case 1: sqlite3_bind_double(p, k, RealeDaMillesimi(r.millesimi)); break;
                case 2: sqlite3_bind_text(p, k, spe.constData(), int(spe.size()), SQLITE_STATIC); break;
                case 3: sqlite3_bind_text(p, k, tes.constData(), int(tes.size()), SQLITE_STATIC); break;
                case 4: sqlite3_bind_double(p, k, SerialeDaData(Adesso())); break;
                case 5: sqlite3_bind_text(p, k, "C1", 2, SQLITE_STATIC); break;
                default: sqlite3_bind_text(p, k, "ATLETA", 6, SQLITE_STATIC); break;
                }
            }
            while (sqlite3_step(p) == SQLITE_ROW) {
            }
            sqlite3_reset(p);
        }
    }
    for (sqlite3_stmt* p : st)
        sqlite3_finalize(p);
    sqlite3_close(db);
}
BENCHMARK(ConfermaSqliteC)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void Ricostruzione(benchmark::State& stato)
{
    stagione();
    for (auto _ : stato)
        if (!RicostruisciTabellaPunteggi())
            stato.SkipWithError("rebuild failed");
}
BENCHMARK(Ricostruzione)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brelta::bench::EseguiBenchmark(argc, argv); }
