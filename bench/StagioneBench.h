#pragma once
// The season the benchmarks share: 36,000 stored score rows of fifteen competitions of programme
// GAF (season 2026, progressive numbers 1 to 15), each of 2,400 rows (400 athletes in four
// categories and twenty clubs, six specialties); competition 1 is active, its work table built.
// Made once a process in a temporary folder, on the shared connection.
#include <QString>

namespace brelta::bench {

inline constexpr int kAtleti = 400;
inline constexpr int kGare = 15;
inline constexpr const char* kSpecialita[] = {"COR", "PAR", "TRA", "VOL", "ANE", "CAV"};

struct Stagione {
    QString file;        // the data database
};

const Stagione& stagione();

// The benchmarks' main: the registered benchmarks under a Qt application, the database closed
// at the end.
int EseguiBenchmark(int argc, char** argv);

// Runs fixture SQL on the shared connection; ends the program when it fails.
void esegui(const QString& sql);

} // namespace brelta::bench
