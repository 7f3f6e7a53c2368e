#pragma once
// The dialog AggioDB: offers the structure update of the data database, makes a save copy
// of it, runs the updater "AggioDB" of the program folder on it and waits for its end,
// asking every 20 seconds whether the program should close. The model's date goes into the
// settings ([AGGIORNAMENTI] DBBASE) only when the updater reported success.
#include "foundations/Modulo.h"
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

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

// The updater's name in the program folder.
QString NomeAggiornatore();
// The first of the two paths that the updater's argument text cannot carry (one holding "|",
// or beginning or ending with a blank); empty when both can.
QString PercorsoNonTrasmissibile(const QString& modello, const QString& dati);

class AggioDB : public Modulo {
    Q_OBJECT
public:
    explicit AggioDB(QWidget* parent = nullptr);

    // The model database's file date as a day serial.
    double plData() const { return plData_; }
    void setPlData(double valore) { plData_ = valore; }

protected:
    void Form_Load() override;

private:
    void Conferma();
    void Timer1Tick();

    double plData_ = 0;
    bool inCorso_ = false;
    QLabel* Label1_ = nullptr;
    QLabel* lbMess_ = nullptr;
    QPushButton* Command1_[2] = {nullptr, nullptr};
    QTimer* Timer1_ = nullptr;
};

} // namespace brelta
