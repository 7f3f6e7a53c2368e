// Speed of the score screen over a whole competition: 2,400 registrations in four categories,
// four specialties. A score confirmed with Enter on PunteggiGara, through the form (name box
// filled, score typed, Enter sent to the score box), is measured at the start of the
// competition (confirmations 1 to 40) and at its end (confirmations 2,400 to 2,439, with 2,399
// scores saved and logged before), beside the save service alone on the same database.
// Run by hand: build/bench/brelta_bench_schermo --benchmark_repetitions=5
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Modulo.h"
#include "foundations/Tabelle.h"
#include "scoring/SalvataggioPunteggi.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiGara.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace brelta;

namespace {

// Athlete a is registered in category C(1 + a % 4), so each of the four categories gets 600
// athletes, and athletes 0, 4, 8 ... all fall in C1.
constexpr int kIscritti = 2400;
constexpr int kCategorie = 4;
// Both screen benchmarks and the service benchmark run exactly this many iterations, so iteration
// i confirms athlete 4 * i. That covers athletes 0 to 156, and none is confirmed twice.
constexpr int kConferme = 40;
const char* const kSpecialita[] = {"COR", "PAR", "TRA", "VOL"};

// A function-local static, so the Dati folder and both model files share one directory that is
// created once and removed when the program exits.
QTemporaryDir& cartella()
{
    static QTemporaryDir d;
    return d;
}
QString dati() { return cartella().path() + QStringLiteral("/Dati"); }
QString modelloInizio() { return cartella().path() + QStringLiteral("/inizio.mdb"); }
QString modelloFine() { return cartella().path() + QStringLiteral("/fine.mdb"); }

// Binds the values positionally in list order. Any failed statement prints the SQL and ends the
// whole process, so no benchmark ever runs on a half-built fixture.
void esegui(const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery q(ConnessioneCondivisa());
    q.prepare(sql);
    for (const QVariant& v : valori)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "fixture: %s\n", qPrintable(sql));
        std::exit(1);
    }
}

// Zero-pads to four digits: athlete 7 gives "T0007" here and "ATLETA 0007" from nome, so every
// athlete's name is distinct.
QString tessera(int a) { return QStringLiteral("T%1").arg(a, 4, 10, QLatin1Char('0')); }
QString nome(int a) { return QStringLiteral("ATLETA %1").arg(a, 4, 10, QLatin1Char('0')); }

// Matches the BaseGara row inserted in prepara (code 1, year 2026, program GAF). It is called
// after every ApriDatabase in this file.
void impostaGara()
{
    Proc().GaraAttiva.BasCodice = 1;
    Proc().GaraAttiva.BasAnno = 2026;
    Proc().GaraAttiva.BasProgramma = QStringLiteral("GAF");
    Proc().GaraAttiva.ProDescrizione = QStringLiteral("Artistica");
    CaricaParametriProgramma(QStringLiteral("GAF"));
}

// Gives each benchmark, and each repetition, a fresh copy of the chosen model, so scores saved by
// an earlier run never carry over. The old file is removed first because QFile::copy does not
// overwrite an existing file.
bool apri(const QString& modello)
{
    ChiudiDatabase();
    QFile::remove(dati() + QStringLiteral("/FexBase.mdb"));
    QFile::copy(modello, dati() + QStringLiteral("/FexBase.mdb"));
    // Owner read and write are set so the copy is writable whatever the model file's permissions.
    QFile::setPermissions(dati() + QStringLiteral("/FexBase.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    // On failure it returns before setting the competition, and callers skip the benchmark.
    if (!ApriDatabase())
        return false;
    impostaGara();
    return true;
}

// The database at the start of the competition (work table built, nothing scored) and the
// same at its end (2,399 scores confirmed through the save service, so logged and totalled).
void prepara()
{
    QDir().mkpath(dati());
    // Starts from the model database named by BRELTA_MODEL_DB; every table filled below is added
    // to that copy.
    QFile::copy(QStringLiteral(BRELTA_MODEL_DB), dati() + QStringLiteral("/FexBase.mdb"));
    QFile::setPermissions(dati() + QStringLiteral("/FexBase.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    Proc().CartellaDati = dati();
    Proc().StringaConnessione = CostruisciStringaConnessione(dati());
    Proc().FileIni = cartella().path() + QStringLiteral("/Paltor.ini");
    Proc().CartellaTemp = cartella().path();
    // All three executors get the same connection string as the shared connection.
    for (EsecutoreQuery* e : {&Adodc1(), &Adodc2(), &Adodc3()})
        e->setConnectionString(Proc().StringaConnessione);
    if (!ApriDatabase())
        std::exit(1);
    esegui(QStringLiteral("INSERT INTO Programma (ProCodice, ProDescrizione, ProGenNumProve, ProPunteggioMin,"
                          " ProPunteggioMax, ProTipoGara) VALUES ('GAF', 'Artistica', 4, 5, 10, 0)"));
    // Each specialty code gets a Specialita row whose description is "Specialita " plus the code,
    // and a link to program GAF. ConfermeSchermo later picks "Specialita COR" by that description.
    for (const char* c : kSpecialita) {
        esegui(QStringLiteral("INSERT INTO Specialita VALUES (?, ?, 255)"),
               {QString::fromLatin1(c), QStringLiteral("Specialita %1").arg(QLatin1String(c))});
        esegui(QStringLiteral("INSERT INTO uSpeXProgr VALUES ('GAF', ?, 0)"), {QString::fromLatin1(c)});
    }
    // Categories C1 to C4 are described as "CAT 1" to "CAT 4", with level equal to their number.
    // ConfermeSchermo picks "CAT 1".
    for (int c = 1; c <= kCategorie; ++c) {
        esegui(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione, CatLivello, CatGiovaneVecchio)"
                              " VALUES (?, ?, ?, 'G')"),
               {QStringLiteral("C%1").arg(c), QStringLiteral("CAT %1").arg(c), c});
        esegui(QStringLiteral("INSERT INTO uCatXProgr VALUES ('GAF', ?, 0, 0)"), {QStringLiteral("C%1").arg(c)});
    }
    // Forty societies; athlete a belongs to society 1 + a % 40.
    for (int s = 1; s <= 40; ++s)
        esegui(QStringLiteral("INSERT INTO Societa (SocCodice, SocDescrizione) VALUES (?, ?)"),
               {s, QStringLiteral("SOCIETA %1").arg(s)});
    esegui(QStringLiteral("INSERT INTO BaseGara (BasCodice, BasAnno, BasProgramma, BasProgressivo, BasSocieta,"
                          " BasData1, BasData2) VALUES (1, 2026, 'GAF', 1, 1, 46150, 46150)"));
    QSqlDatabase db = ConnessioneCondivisa();
    // The inserts below write to Atleta_GAF_26 and Iscrizioni_GAF_26, so these copies must exist
    // first.
    for (const char* m : {"Atleta_", "Iscrizioni_", "Punteggi_"})
        CreaCopiaTabella(db, QString::fromLatin1(m), QStringLiteral("GAF_26"));
    // The 4,800 inserts share one transaction rather than each committing on its own.
    esegui(QStringLiteral("BEGIN"));
    for (int a = 0; a < kIscritti; ++a) {
        // Athlete 5, for example, becomes T0005, ATLETA 0005, category C2, society 6, AtlData
        // 39005.
        esegui(QStringLiteral("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlCategoria, AtlSocieta, AtlData)"
                              " VALUES (?, ?, ?, ?, ?)"),
               {tessera(a), nome(a), QStringLiteral("C%1").arg(1 + a % kCategorie), 1 + a % 40, 39000 + a});
        esegui(QStringLiteral("INSERT INTO Iscrizioni_GAF_26 VALUES (1, ?, '')"), {tessera(a)});
    }
    esegui(QStringLiteral("COMMIT"));
    impostaGara();
    // The work table is rebuilt only after all registrations exist and the competition is set.
    if (!RicostruisciTabellaPunteggi())
        std::exit(1);
    // The database is closed before its file is copied, so the start model is the file as written
    // by a closed connection.
    ChiudiDatabase();
    QFile::copy(dati() + QStringLiteral("/FexBase.mdb"), modelloInizio());
    if (!ApriDatabase())
        std::exit(1);
    impostaGara();
    // The last 2,399 score slots, athlete by athlete, leaving the first athletes of category 1
    // (the ones the benchmarks confirm on specialty COR) unscored.
    int fatti = 0;
    // Walks from the last athlete down, four specialties each, and stops after 2,399 saves. That
    // is 599 full athletes (2,399 to 1,801) plus COR, PAR and TRA of athlete 1,800, so athletes 0
    // to 156 stay unscored on COR.
    for (int a = kIscritti - 1; a >= 0 && fatti < kIscritti - 1; --a)
        for (const char* s : kSpecialita) {
            // The outer condition is checked only between athletes, so this break stops the count
            // inside one.
            if (fatti == kIscritti - 1)
                break;
            // The score is 5000 + (a * 37 % 100) * 50, which ranges from 5000 to 9950. For athlete
            // 2,399, 2399 * 37 % 100 = 63, giving 8150.
            const RichiestaPunteggio r{tessera(a), QString::fromLatin1(s), TipoSalvataggio::Punteggio,
                                       5000 + (a * 37 % 100) * 50, false};
            if (!SalvaPunteggio(r).riuscito)
                std::exit(1);
            ++fatti;
        }
    ChiudiDatabase();
    QFile::copy(dati() + QStringLiteral("/FexBase.mdb"), modelloFine());
}

// sendEvent delivers each event synchronously, so the key has been handled when premi returns.
void premi(QWidget* w, int codice, const QString& testo)
{
    QKeyEvent giu(QEvent::KeyPress, codice, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, codice, Qt::NoModifier, testo);
    QApplication::sendEvent(w, &su);
}

// Confirms kConferme scores on the screen, athletes 0, 4, 8 ... of category 1 on COR; only
// the Enter and the work it queues are timed.
void ConfermeSchermo(benchmark::State& stato, const QString& modello)
{
    if (!apri(modello)) {
        stato.SkipWithError("database");
        return;
    }
    // The description strings match the rows inserted in prepara.
    Proc().CategoriaScelta = QStringLiteral("CAT 1");
    Proc().IndiceCategoriaScelta = 1;
    Proc().SpecialitaScelta = QStringLiteral("Specialita COR");
    Proc().IndiceSpecialitaScelta = 1;
    // Assigning a default-constructed StatoPunteggiGara keeps state left by an earlier run of this
    // benchmark from affecting the new form.
    ProprietaModulo<StatoPunteggiGara>() = StatoPunteggiGara{};
    PunteggiGara f;
    f.show();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();   // the first activation picks the category and the specialty
    auto* casellaNome = f.findChild<QLineEdit*>(QStringLiteral("Txt1"));
    auto* casellaPunti = f.findChild<QLineEdit*>(QStringLiteral("Txt2"));
    int i = 0;
    // Every iteration selects athlete 4 * i, which is in C1 and unscored on COR in both models.
    for (auto _ : stato) {
        // Filling the name and typing the score are untimed, so only the Enter below is measured.
        stato.PauseTiming();
        casellaNome->setText(nome(kCategorie * i++));
        QApplication::processEvents();
        // The score box showing is taken as the sign that the name matched one athlete. Otherwise
        // the run is marked skipped and the loop ends.
        if (!casellaPunti->isVisible()) {
            stato.SkipWithError("the name did not pick one athlete");
            break;
        }
        casellaPunti->setFocus();
        // For '9', ',', '3' and '5' the Qt key code equals the character's Unicode value, so each
        // press acts like a real keystroke.
        for (const QChar c : QStringLiteral("9,35"))
            premi(casellaPunti, c.unicode(), QString(c));
        stato.ResumeTiming();
        premi(casellaPunti, Qt::Key_Return, QStringLiteral("\r"));
        // Processing events inside the timed part also counts the work the Enter queued.
        QApplication::processEvents();
    }
    // Closes the form and the database, so the next benchmark's apri replaces a file no connection
    // is using.
    f.close();
    ChiudiDatabase();
}

void InvioAllInizio(benchmark::State& stato) { ConfermeSchermo(stato, modelloInizio()); }
// The iteration count is fixed because each iteration uses up one unscored athlete. Repetitions
// call the function again, and apri restores the model.
BENCHMARK(InvioAllInizio)->Unit(benchmark::kMillisecond)->Iterations(kConferme);

void InvioAllaFine(benchmark::State& stato) { ConfermeSchermo(stato, modelloFine()); }
BENCHMARK(InvioAllaFine)->Unit(benchmark::kMillisecond)->Iterations(kConferme);

// The save service alone, the same confirmations at the end of the competition.
void ServizioAllaFine(benchmark::State& stato)
{
    if (!apri(modelloFine())) {
        stato.SkipWithError("database");
        return;
    }
    int i = 0;
    for (auto _ : stato)
        if (!SalvaPunteggio(RichiestaPunteggio{tessera(kCategorie * i++), QStringLiteral("COR"),
                                               TipoSalvataggio::Punteggio, 9350, false})
                 .riuscito)
            stato.SkipWithError("save failed");
    ChiudiDatabase();
}
BENCHMARK(ServizioAllaFine)->Unit(benchmark::kMillisecond)->Iterations(kConferme);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the form can be shown without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The fixture is built once, before any benchmark runs and before the benchmark flags are
    // parsed.
    prepara();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
