#pragma once
// The structure updater "AggioDB" run as a child process, and the timings of the dialog
// that waits for it (the dialog itself is moduli/AggioDB.h).
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace brelta {

// One run of the updater; tests replace it.
class ProcessoAggiornatore {
public:
    virtual ~ProcessoAggiornatore() = default;
    // Starts the program with an argument list (never through a shell); false when it did not start.
    virtual bool avvia(const QString& programma, const QStringList& argomenti) = 0;
    virtual bool inEsecuzione() = 0;
    // After the end: the exit status, -1 when the process crashed or was killed.
    virtual int codiceUscita() = 0;
    // After the end: what the updater wrote on its standard error.
    virtual QString messaggioErrore() = 0;
};

// The real updater process (a child process of the program).
std::unique_ptr<ProcessoAggiornatore> NuovoProcessoAggiornatore();
// Replaces the maker of updater processes; an empty function puts the real one back.
void impostaProcessoAggiornatore(std::function<std::unique_ptr<ProcessoAggiornatore>()> fabbrica);

struct TempiAggioDB {
    std::chrono::milliseconds domanda{20000};  // the period of the question while the updater runs
    std::chrono::milliseconds controllo{100};  // how often the end of the updater is looked for
};
// Replaces the timings (tests); TempiAggioDB{} puts the usual ones back.
void impostaTempiAggioDB(const TempiAggioDB& tempi);
const TempiAggioDB& tempiAggioDB();

// The updater's name in the program folder.
QString NomeAggiornatore();
// The first of the two paths that the updater's argument text cannot carry (one holding "|",
// or beginning or ending with a blank); empty when both can.
QString PercorsoNonTrasmissibile(const QString& modello, const QString& dati);

} // namespace brelta
