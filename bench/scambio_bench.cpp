// Speed of the table exchange on 20,000 athletes: the export beside a bare loop (SQLite C
// API select, Windows-1252 encoding, one write), and the import of the exported file beside
// the same statements a line, prepared once, through the C API. Then the import of 20,000
// new athletes into an empty table beside the same lookups and inserts in one bare
// transaction (C API): the import commits in batches, the bare loop once.
// The reader on 20,000 lines handed out 1 or 7 bytes a read, as by a pipe or a slow share,
// beside reads of a block: a read costs what it returns, so the time a byte stays close.
// Last, two hostile files made at start in the temporary folder: 200 MB without a line break,
// and an opening quote never closed followed by 50 MB of text lines. Each import must end
// with its one over-long record discarded; MB_picco is the most memory one import takes above
// what the process held before it.
#include "exchange/FileScambio.h"
#include "exchange/ScambioTesto.h"
#include "foundations/Archivi.h"
#include "foundations/Cp1252.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/ScrittureALotti.h"
#include "foundations/Tabelle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DatabaseBench.h"
#include "support/FileAPezzi.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

using namespace brelta;
using namespace brelta::bench;

namespace {

constexpr int kAtleti = 20000;
const QStringList kColonne{"Tessera", "Cognome", "Nome", "NatoGG", "NatoMM", "NatoAA", "Categoria", "Societa", "Data"};

QString g_cartella;

// Every box answers with its default: the run's summary is shown and passed over.
class DialoghiMuti : public Dialoghi {
public:
    Risposta messaggio(const Messaggio& m) override
    {
        if (qEnvironmentVariableIsSet("BRELTA_BENCH_MESSAGGI"))
            std::fprintf(stderr, "%s\n", qPrintable(m.testo));
        return RispostaPredefinita(m);
    }
    std::optional<QString> chiediTesto(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString scegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliFileDaSalvare(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliCartella(const QString&, const QString&) override { return {}; }
};

void prepara(const QString& cartella)
{
    ApriDatabaseBench(cartella);
    Proc().FileIni = cartella + QStringLiteral("/Paltor.ini");
    QSqlDatabase db = ConnessioneCondivisa();
    CreaCopiaTabella(db, QStringLiteral("Atleta_"), QStringLiteral("GAF_26"));
    EseguiBench(QStringLiteral("BEGIN"));
    for (int c = 0; c < 20; ++c)
        EseguiBench(QStringLiteral("INSERT INTO Categoria (CatCodice, CatDescrizione) VALUES (?, ?)"),
               {QStringLiteral("C%1").arg(c), QStringLiteral("Cat %1").arg(c)});
    for (int s = 1; s <= 80; ++s)
        EseguiBench(QStringLiteral("INSERT INTO Societa (SocDescrizione) VALUES (?)"), {QStringLiteral("Società %1").arg(s)});
    for (int a = 0; a < kAtleti; ++a)
        EseguiBench(QStringLiteral("INSERT INTO Atleta_GAF_26 VALUES (?, ?, ?, ?, ?, 2010, ?, ?, ?)"),
               {QStringLiteral("T%1").arg(a, 5, 10, QLatin1Char('0')), QStringLiteral("ATLETA %1").arg(a),
                QStringLiteral("Nome à %1").arg(a % 97), 1 + a % 28, 1 + a % 12, QStringLiteral("C%1").arg(a % 20),
                1 + a % 80, 40000 + a});
    EseguiBench(QStringLiteral("COMMIT"));
    Proc().ParametriProgramma.ProCodice = QStringLiteral("GAF");
    Proc().GaraAttiva.BasAnno = 2026;
}

ImpostazioniScambio impostazioni(const QString& modo, const QString& file)
{
    ImpostazioniScambio s;
    s.modo = modo;
    s.tabella = QStringLiteral("Atleta_GAF_26");
    s.file = file;
    s.separatore = QStringLiteral(";");
    s.mappatura = kColonne;
    return s;
}

QString fileProva() { return g_cartella + QStringLiteral("/atleti.csv"); }
QString fileNudo() { return g_cartella + QStringLiteral("/nudo.csv"); }

sqlite3* apriNudo()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(Proc().CartellaDati + QStringLiteral("/FexBase.mdb")).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void Esporta(benchmark::State& stato)
{
    for (auto _ : stato)
        if (!EsportaTabella(impostazioni(QStringLiteral("E"), fileProva())))
            stato.SkipWithError("the export failed");
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(Esporta)->Unit(benchmark::kMillisecond);

void EsportaNudo(benchmark::State& stato)
{
    sqlite3* db = apriNudo();
    for (auto _ : stato) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Atleta_GAF_26 ORDER BY AtlCodice", -1, &s, nullptr);
        QByteArray uscita;
        QString riga;
        while (sqlite3_step(s) == SQLITE_ROW) {
            riga.clear();
            for (int c = 0; c < 9; ++c) {
                riga += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
                riga += QLatin1Char(';');
            }
            uscita += Cp1252DaTesto(riga);
            uscita += "\r\n";
        }
        sqlite3_finalize(s);
        FILE* f = std::fopen(QFile::encodeName(fileNudo()).constData(), "wb");
        std::fwrite(uscita.constData(), 1, size_t(uscita.size()), f);
        std::fclose(f);
    }
    sqlite3_close(db);
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(EsportaNudo)->Unit(benchmark::kMillisecond);

void Importa(benchmark::State& stato)
{
    EsportaTabella(impostazioni(QStringLiteral("E"), fileProva()));
    for (auto _ : stato) {
        const EsitoScambio e = ImportaAtleti(impostazioni(QStringLiteral("I"), fileProva()));
        if (e.modificati != kAtleti) {
            const std::string testo = QStringLiteral("the import changed %1 athletes, added %2, discarded %3")
                                          .arg(e.modificati).arg(e.aggiunti).arg(e.scartati).toStdString();
            stato.SkipWithError(testo.c_str());
            break;
        }
    }
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(Importa)->Unit(benchmark::kMillisecond);

// The bare import of a file a line, through the C API: the card, club (by name, then by code)
// and category lookups, then the row's write (`scrittura`: nine fields bound in file order,
// the rowid of the card found tenth when the statement takes it), each statement prepared once.
class ImportazioneNuda {
public:
    explicit ImportazioneNuda(const char* scrittura)
        : db_(apriNudo())
    {
        sqlite3_prepare_v2(db_, "SELECT rowid, * FROM Atleta_GAF_26 WHERE AtlCodice = ? ORDER BY AtlCodice LIMIT 1", -1,
                           &atleta_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT SocCodice FROM Societa WHERE SocDescrizione = ? ORDER BY SocCodice LIMIT 1", -1,
                           &socNome_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT SocCodice FROM Societa WHERE SocCodice = ?", -1, &socCodice_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT 1 FROM Categoria WHERE CatCodice = ? LIMIT 1", -1, &categoria_, nullptr);
        sqlite3_prepare_v2(db_, scrittura, -1, &scrittura_, nullptr);
    }
    ~ImportazioneNuda()
    {
        for (sqlite3_stmt* s : {atleta_, socNome_, socCodice_, categoria_, scrittura_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    ImportazioneNuda(const ImportazioneNuda&) = delete;
    ImportazioneNuda& operator=(const ImportazioneNuda&) = delete;

    sqlite3* db() const { return db_; }

    // Every line of the file, each written; how many writes were done.
    int importa(const QString& file)
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QStringList righe = TestoDaCp1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        int scritte = 0;
        for (const QString& riga : righe) {
            const QStringList p = riga.split(QLatin1Char(';'));
            const sqlite3_int64 rowid = cerca(atleta_, p[0].trimmed().toUtf8());
            if (cerca(socNome_, p[7].toUtf8()) == 0)
                cerca(socCodice_, p[7].toUtf8());
            cerca(categoria_, p[6].toUtf8());
            for (int c = 0; c < 9; ++c) {
                const QByteArray v = p[c].toUtf8();
                if (c >= 3 && c != 6)
                    sqlite3_bind_int64(scrittura_, c + 1, v.toLongLong());
                else
                    sqlite3_bind_text(scrittura_, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_bind_parameter_count(scrittura_) > 9)
                sqlite3_bind_int64(scrittura_, 10, rowid);
            if (sqlite3_step(scrittura_) == SQLITE_DONE)
                ++scritte;
            sqlite3_reset(scrittura_);
        }
        return scritte;
    }

private:
    static sqlite3_int64 cerca(sqlite3_stmt* s, const QByteArray& valore)
    {
        sqlite3_bind_text(s, 1, valore.constData(), int(valore.size()), SQLITE_TRANSIENT);
        const bool trovata = sqlite3_step(s) == SQLITE_ROW;
        const sqlite3_int64 primo = trovata ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_reset(s);
        return primo;
    }

    sqlite3* db_;
    sqlite3_stmt* atleta_ = nullptr;
    sqlite3_stmt* socNome_ = nullptr;
    sqlite3_stmt* socCodice_ = nullptr;
    sqlite3_stmt* categoria_ = nullptr;
    sqlite3_stmt* scrittura_ = nullptr;
};

// The import of the exported file done bare: each line's lookups and update, a statement a line.
void ImportaNudo(benchmark::State& stato)
{
    EsportaTabella(impostazioni(QStringLiteral("E"), fileProva()));
    ImportazioneNuda nuda("UPDATE Atleta_GAF_26 SET AtlCodice = ?, AtlDescrizione = ?, AtlNome = ?, AtlNatoGG = ?, "
                          "AtlNatoMM = ?, AtlNatoAA = ?, AtlCategoria = ?, AtlSocieta = ?, AtlData = ? WHERE rowid = ?");
    for (auto _ : stato)
        if (nuda.importa(fileProva()) != kAtleti)
            stato.SkipWithError("the bare import did not change every athlete");
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(ImportaNudo)->Unit(benchmark::kMillisecond);

// The exported file with every card changed: 20,000 athletes the table does not hold.
QString fileNuovi() { return g_cartella + QStringLiteral("/nuovi.csv"); }

void preparaNuovi()
{
    EsportaTabella(impostazioni(QStringLiteral("E"), fileProva()));
    QFile f(fileProva());
    f.open(QIODevice::ReadOnly);
    QByteArray testo = f.readAll();
    testo.replace("\r\nT", "\r\nN");
    if (testo.startsWith('T'))
        testo[0] = 'N';
    QFile n(fileNuovi());
    n.open(QIODevice::WriteOnly);
    n.write(testo);
}

void svuotaNuovi(sqlite3* db)
{
    sqlite3_exec(db, "DELETE FROM Atleta_GAF_26 WHERE AtlCodice LIKE 'N%'", nullptr, nullptr, nullptr);
}

// The argument: rows a batch (0: the program's own limits, 500 rows or half a second).
void ImportaNuovi(benchmark::State& stato)
{
    if (stato.range(0) > 0)
        impostaLimitiLotto(int(stato.range(0)), 3600 * 1000);
    preparaNuovi();
    sqlite3* db = apriNudo();
    for (auto _ : stato) {
        stato.PauseTiming();
        svuotaNuovi(db);
        stato.ResumeTiming();
        const EsitoScambio e = ImportaAtleti(impostazioni(QStringLiteral("I"), fileNuovi()));
        if (e.aggiunti != kAtleti) {
            stato.SkipWithError("the import did not add every athlete");
            break;
        }
    }
    svuotaNuovi(db);
    sqlite3_close(db);
    impostaLimitiLotto(0, 0);
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(ImportaNuovi)->ArgName("righe_lotto")->Arg(0)->Arg(1)->Arg(kAtleti)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same lookups a line and the inserts, done bare, all in one transaction.
void ImportaNuoviNudo(benchmark::State& stato)
{
    preparaNuovi();
    ImportazioneNuda nuda("INSERT INTO Atleta_GAF_26 (AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlNatoMM, "
                          "AtlNatoAA, AtlCategoria, AtlSocieta, AtlData) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (auto _ : stato) {
        stato.PauseTiming();
        svuotaNuovi(nuda.db());
        stato.ResumeTiming();
        sqlite3_exec(nuda.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const int aggiunti = nuda.importa(fileNuovi());
        sqlite3_exec(nuda.db(), "COMMIT", nullptr, nullptr, nullptr);
        if (aggiunti != kAtleti)
            stato.SkipWithError("the bare import did not add every athlete");
    }
    svuotaNuovi(nuda.db());
    stato.SetItemsProcessed(stato.iterations() * kAtleti);
}
BENCHMARK(ImportaNuoviNudo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void LetturaAPezzi(benchmark::State& stato)
{
    static const QByteArray testo = [] {
        QByteArray t;
        for (int i = 0; i < kAtleti; ++i)
            t += "T" + QByteArray::number(i) + ";ROSSI;MARIA;12;5;2012;ALLIEVE;S" + QByteArray::number(i % 300) +
                 ";10/05/2026;\r\n";
        return t;
    }();
    for (auto _ : stato) {
        test::FileAPezzi file(testo, stato.range(0));
        LettoreScambio lettore(file, QLatin1Char(';'));
        QStringList pezzi;
        int righe = 0;
        while (lettore.prossimo(pezzi) != RecordLetto::Fine)
            ++righe;
        if (righe != kAtleti) {
            stato.SkipWithError("the lines read are not the lines written");
            break;
        }
    }
    stato.SetBytesProcessed(stato.iterations() * testo.size());
}
BENCHMARK(LetturaAPezzi)->ArgName("byte_a_lettura")->Arg(1)->Arg(7)->Arg(4096)->Arg(65536)->Unit(benchmark::kMillisecond);

// A value of /proc/self/status, in kB.
long statoKb(const char* campo)
{
    long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char riga[256];
        const size_t n = std::strlen(campo);
        while (std::fgets(riga, sizeof riga, f))
            if (std::strncmp(riga, campo, n) == 0 && riga[n] == ':')
                kb = std::atol(riga + n + 1);
        std::fclose(f);
    }
    return kb;
}

// The file made of inizio, pezzo repeated up to about mb megabytes, and fine; written a
// megabyte at a time.
QString fileOstile(const QString& nome, const QByteArray& inizio, const QByteArray& pezzo, int mb,
                   const QByteArray& fine)
{
    const QString percorso = g_cartella + QLatin1Char('/') + nome;
    QFile f(percorso);
    f.open(QIODevice::WriteOnly);
    f.write(inizio);
    const QByteArray mega = pezzo.repeated(1024 * 1024 / pezzo.size());
    for (int i = 0; i < mb; ++i)
        f.write(mega);
    f.write(fine);
    return percorso;
}

// The athletes' import of a hostile file: its one over-long record discarded, nothing stored.
void importaOstile(benchmark::State& stato, const QString& file)
{
    const auto importa = [&] { return ImportaAtleti(impostazioni(QStringLiteral("I"), file)); };
    for (auto _ : stato) {
        const EsitoScambio e = importa();
        if (e.scartati != 1 || e.aggiunti + e.modificati != 0) {
            stato.SkipWithError("the hostile file was not discarded as one record");
            break;
        }
    }
    // Memory freed but still held by the process would take the import's allocations without
    // showing: it goes back first, and the peak resident size is reset.
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    const long prima = statoKb("VmRSS");
    importa();
    stato.counters["MB_picco"] = double(statoKb("VmHWM") - prima) / 1024.0;
    stato.counters["MB_file"] = double(QFile(file).size()) / (1024.0 * 1024.0);
}

void UnaRigaDa200MB(benchmark::State& stato)
{
    static const QString file = fileOstile(QStringLiteral("riga.csv"), "T1;", "ABCDEFGHI;", 200, "");
    importaOstile(stato, file);
}
BENCHMARK(UnaRigaDa200MB)->Unit(benchmark::kMillisecond);

void VirgolettaApertaSu50MB(benchmark::State& stato)
{
    static const QString file = fileOstile(QStringLiteral("virgoletta.csv"), "T1;\"",
                                           "testo di una lettera, non un elenco di atleti\r\n", 50, "");
    importaOstile(stato, file);
}
BENCHMARK(VirgolettaApertaSu50MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialoghiMuti muti;
    installaDialoghi(&muti);
    QTemporaryDir cartella;
    g_cartella = cartella.path();
    prepara(cartella.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ChiudiDatabase();
    installaDialoghi(nullptr);
    return 0;
}
