/*
 * Plays a sound file through an outside player named in the settings, or falls back to the beep,
 * and can then leave it alone, wait for it or replay it. The last player started is kept in
 * g_corrente, which FermaSuono, the repeat timer and the wait loop all read. Whether that player
 * still runs is judged from /proc, by pid, process state and process name. Each RiproduciSuono
 * first stops the previous sound and its repeat timer, so at most one player and one timer are
 * tracked at a time.
 */
#include "foundations/Suoni.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace brelta {

namespace {

// Upper bound of the wait in RiproduciSuono: 5 * 60 * 1000 = 300000 ms.
constexpr int AttesaMassimaMs = 5 * 60 * 1000;
// Period of the repeat timer's check; a sound restarts at most about 250 ms after its player ends.
constexpr int IntervalloControlloMs = 250;

// Beep replacement for tests; when empty, QApplication::beep is used.
std::function<void()> g_segnale;

// The player started last.
struct Riproduzione {
    qint64 pid = 0;
    QString nome;          // the player's process name as the system shows it
    QString programma;
    QStringList argomenti;
};
// Reset to an empty Riproduzione (pid 0) by FermaSuono, so inEsecuzione on it is false until the
// next start.
Riproduzione g_corrente;
// Null when no sound repeats.
QTimer* g_ripetizione = nullptr;

void segnaleAcustico()
{
    if (g_segnale)
        g_segnale();
    else
        QApplication::beep();
}

// Whether our player still runs: the process exists, is not a zombie and has the player's name
// (so that a number reused by another process is not taken for it).
bool inEsecuzione(const Riproduzione& r)
{
    if (r.pid <= 0)
        return false;
    // The stat line reads "pid (name) state ..."; the name is taken between the first '(' and the
    // last ')', since a name may itself contain ')'.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(r.pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray riga = stat.readAll();
    const int apre = riga.indexOf('(');
    const int chiude = riga.lastIndexOf(')');
    if (apre < 0 || chiude < apre)
        return false;
    const QString nome = QString::fromLocal8Bit(riga.mid(apre + 1, chiude - apre - 1));
    const QByteArray resto = riga.mid(chiude + 1).trimmed();
    // The state is the first field after the name; Z and X mean the process has ended but is still
    // listed.
    if (resto.startsWith('Z') || resto.startsWith('X'))
        return false;
    // An empty expected name accepts any live process with that id.
    return r.nome.isEmpty() || nome == r.nome;
}

bool avvia(Riproduzione& r)
{
    r.pid = avviatore().avviaProgramma(r.programma, r.argomenti);
    return r.pid != 0;
}

void fermaRipetizione()
{
    if (g_ripetizione) {
        g_ripetizione->stop();
        // deleteLater, not delete: this can run inside the timer's own timeout lambda, when a
        // restart fails and FermaSuono is called.
        g_ripetizione->deleteLater();
        g_ripetizione = nullptr;
    }
}

} // namespace

void impostaSegnaleAcustico(std::function<void()> segnale) { g_segnale = std::move(segnale); }

void SegnaleAcustico() { segnaleAcustico(); }

void FermaSuono()
{
    fermaRipetizione();
    // The name check keeps a reused id, now held by another program, from receiving the SIGTERM.
    if (inEsecuzione(g_corrente))
        ::kill(pid_t(g_corrente.pid), SIGTERM);
    g_corrente = Riproduzione{};
}

void RiproduciSuono(const QString& percorso, bool attendi, bool ripeti)
{
    FermaSuono();
    if (percorso.trimmed().isEmpty() || !QFileInfo(percorso).isFile())
        return;   // a missing file is silent
    // splitCommand honours quotes, so a player path with spaces can be given as "…".
    QStringList comando = QProcess::splitCommand(Proc().ProgrammaSuoni.trimmed());
    if (comando.isEmpty()) {
        segnaleAcustico();
        return;
    }
    Riproduzione r;
    r.programma = comando.takeFirst();
    r.argomenti = comando;
    r.argomenti << percorso;
    // The name the system shows is cut to 15 characters, so the comparison in inEsecuzione needs
    // the same cut.
    r.nome = QFileInfo(r.programma).fileName().left(15);
    if (!avvia(r)) {
        segnaleAcustico();
        return;
    }
    g_corrente = r;

    if (ripeti) {
        g_ripetizione = new QTimer;
        QObject::connect(g_ripetizione, &QTimer::timeout, [] {
            if (inEsecuzione(g_corrente))
                return;
            // avvia writes the new id into g_corrente itself, so later checks follow the restarted
            // player.
            if (!avvia(g_corrente))
                FermaSuono();
        });
        g_ripetizione->start(IntervalloControlloMs);
        return;
    }
    if (attendi) {
        QElapsedTimer tempo;
        tempo.start();
        // Events are processed for up to 50 ms per turn, then 20 ms of sleep.
        while (inEsecuzione(g_corrente) && tempo.elapsed() < AttesaMassimaMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    }
}

} // namespace brelta
