#pragma once
// The writes of a long import committed in batches rather than one row at a time, which
// would wait for the disk at every row. A batch is a transaction on the shared connection
// opened before the first row's writes after the last commit; it is committed once it holds
// RigheLotto rows or has been open MillisecondiLotto (whichever comes first), before any box
// of the message seam is shown (no question holds the database's write lock while the user
// reads it), before the caller opens a form of its own (Conferma) and at the end.
//
// A row's writes must be atomic by themselves (one statement, or a nested Transazione, which
// is a savepoint inside the batch): a row the database refuses takes back only its own
// writes, never the good rows of the batch. A crash loses at most the rows of the open
// batch. A batch that cannot be committed is rolled back, its errors shown once, and the
// caller told (chiuso with false), so that it no longer counts those rows as stored.
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace brelta {

class Transazione;
class DialoghiDopoLotto;

constexpr int RigheLotto = 500;
constexpr int MillisecondiLotto = 500;

class ScrittureALotti {
public:
    // chiuso runs when a batch ends: true committed, false rolled back with its rows.
    explicit ScrittureALotti(std::function<void(bool confermato)> chiuso = {});
    // Commits the open batch.
    ~ScrittureALotti();
    ScrittureALotti(const ScrittureALotti&) = delete;
    ScrittureALotti& operator=(const ScrittureALotti&) = delete;

    // Before a row's writes: opens a batch when none is open. False when it could not begin
    // (database closed or busy; the errors are in ErroriAdo()): the row's writes then run on
    // their own, as without batches.
    bool Apri();
    // After a row's writes: commits the batch once it is full or old enough.
    bool Riga();
    // Commits the open batch now; true when none was open or it was committed.
    bool Conferma();
    // Whether a batch is open.
    bool Aperto() const { return t_ != nullptr; }

private:
    std::function<void(bool)> chiuso_;
    std::unique_ptr<Transazione> t_;
    std::unique_ptr<DialoghiDopoLotto> dialoghi_;
    QElapsedTimer tempo_;
    int righe_ = 0;
};

// Test seam: the batch limits (rows, milliseconds); 0 puts the default back.
void impostaLimitiLotto(int righe, int millisecondi);

} // namespace brelta
