// Opening the registrations screen on a big meet: the working rows built from the athletes
// of the programme and season with the competition's registrations marked, at 5,000 athletes
// and 500 registrations and at 50,000 and 5,000 (linear: ten times the time). Meanwhile
// another program writes on the same file every few milliseconds; "attesa_max_ms" is the
// longest it waited for a write (the build takes no write lock of the database).
#include "competitions/ElencoIscrizioni.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Tabelle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <thread>

using namespace brelta;

namespace {

void esegui(const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery q(ConnessioneCondivisa());
    q.prepare(sql);
    for (const QVariant& v : valori)
        q.addBindValue(v);
    q.exec();
}

// A database made from the model with athletes and registrations of competition 1.
void prepara(const QString& cartella, int atleti, int iscritti)
{
    ChiudiDatabase();
    QDir().mkpath(cartella + QStringLiteral("/Dati"));
    QFile::copy(QStringLiteral(BRELTA_MODEL_DB), cartella + QStringLiteral("/Dati/FexBase.mdb"));
    QFile(cartella + QStringLiteral("/Dati/FexBase.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Proc().CartellaDati = cartella + QStringLiteral("/Dati");
    Proc().StringaConnessione = CostruisciStringaConnessione(Proc().CartellaDati);
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    ApriDatabase();
    esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione) VALUES ('GAF', 'Artistica')"));
    QSqlDatabase db = ConnessioneCondivisa();
    for (const char* m : {"Atleta_", "Iscrizioni_"})
        CreaCopiaTabella(db, QString::fromLatin1(m), QStringLiteral("GAF_26"));
    esegui(QStringLiteral("BEGIN"));
    for (int a = 0; a < atleti; ++a)
        esegui(QStringLiteral("INSERT INTO Atleta_GAF_26 VALUES (?, ?, '', ?, ?, 2010, ?, ?, ?)"),
               {QStringLiteral("T%1").arg(a, 6, 10, QLatin1Char('0')), QStringLiteral("ATLETA %1").arg(a), 1 + a % 28,
                1 + a % 12, QStringLiteral("C%1").arg(a % 20), 1 + a % 80, 40000 + a});
    // Registrations spread over the whole season, and as many again for another competition.
    for (int i = 0; i < iscritti; ++i) {
        const int passo = atleti / iscritti;
        esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (1, ?, 'A'), (2, ?, '')"),
               {QStringLiteral("T%1").arg(i * passo, 6, 10, QLatin1Char('0')),
                QStringLiteral("T%1").arg(i * passo + 1, 6, 10, QLatin1Char('0'))});
    }
    esegui(QStringLiteral("COMMIT"));
    Proc().GaraAttiva.BasCodice = 1;
}

// Another program writing on the file while the screen opens: the longest wait of a write.
class AltroScrittore {
public:
    explicit AltroScrittore(const QString& percorso)
    {
        sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 30000);
        filo_ = std::thread([this] {
            int n = 0;
            while (!fine_) {
                const auto inizio = std::chrono::steady_clock::now();
                const std::string sql =
                    "INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (" + std::to_string(100000 + n++) + ", 'x')";
                sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count();
                if (ms > massimo_)
                    massimo_ = ms;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~AltroScrittore()
    {
        fine_ = true;
        filo_.join();
        sqlite3_close(db_);
    }
    double massimo() const { return massimo_; }

private:
    sqlite3* db_ = nullptr;
    std::atomic<bool> fine_{false};
    std::atomic<double> massimo_{0};
    std::thread filo_;
};

void AperturaIscrizioni(benchmark::State& stato)
{
    const int atleti = int(stato.range(0));
    const int iscritti = int(stato.range(1));
    QTemporaryDir cartella;
    prepara(cartella.path(), atleti, iscritti);
    AltroScrittore altro(Proc().StringaConnessione);
    for (auto _ : stato) {
        if (!CostruisciIscritti(1, QStringLiteral("GAF_26")))
            stato.SkipWithError("the registrations were not built");
    }
    if (ContaIscritti(1) != atleti)
        stato.SkipWithError("not every athlete listed");
    stato.counters["attesa_max_ms"] = altro.massimo();
    stato.SetItemsProcessed(stato.iterations() * atleti);
    ChiudiDatabase();
}
BENCHMARK(AperturaIscrizioni)->Args({5000, 500})->Args({50000, 5000})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
