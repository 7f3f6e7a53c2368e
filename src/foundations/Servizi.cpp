/*
 * Holds process-wide services that tests can replace: the shared ValoriProcesso, the clock, the
 * program launcher and the end of the process. Children started by avviaConIngresso stay in a
 * table by pid until their status is read or they are killed. Each pid started through Avviatore
 * goes into a set, so ProcessoAvviatoDaNoi can recognise it.
 */
#include "foundations/Servizi.h"
#include "foundations/Globali.h"
#include "foundations/Processi.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QUrl>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace brelta {

ValoriProcesso& Proc()
{
    // Made on first use and shared by the whole program.
    static ValoriProcesso valori;
    return valori;
}

namespace {
std::function<QDateTime()> g_orologio;
Avviatore* g_avviatore = nullptr;
std::function<void(int)> g_fine;
} // namespace

// A clock installed with impostaOrologio replaces the system time for Adesso, and so for Oggi.
QDateTime Adesso() { return g_orologio ? g_orologio() : QDateTime::currentDateTime(); }
QDate Oggi() { return Adesso().date(); }
void impostaOrologio(std::function<QDateTime()> orologio) { g_orologio = std::move(orologio); }

qint64 Avviatore::avviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro)
{
    // Empty arguments are dropped, so an unset parameter does not reach the program as "".
    QStringList args;
    for (const QString& a : argomenti)
        if (!a.isEmpty())
            args << a;
    qint64 pid = 0;
    // Returns 0 when the start fails, which callers treat as failure.
    if (!QProcess::startDetached(programma, args, cartellaLavoro, &pid))
        return 0;
    RegistraProcessoAvviato(pid);
    return pid;
}

namespace {
QSet<qint64>& processiAvviati()
{
    static QSet<qint64> pids;
    return pids;
}
} // namespace

void RegistraProcessoAvviato(qint64 pid)
{
    // Pids of 0 or less are not recorded.
    if (pid > 0)
        processiAvviati().insert(pid);
}

bool ProcessoAvviatoDaNoi(qint64 pid) { return processiAvviati().contains(pid); }

bool Avviatore::apriConAssociato(const QString& fileOLink)
{
    const QString t = fileOLink.trimmed();
    if (t.isEmpty())
        return false;
    // An existing path opens as a file URL, made absolute first. Any other text goes to
    // fromUserInput, which reads it as a web address or a similar URL.
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath())
                                          : QUrl::fromUserInput(t);
    return QDesktopServices::openUrl(url);
}

namespace {
// The children of avviaConIngresso, kept until their exit status is read or they are ended.
std::unordered_map<qint64, std::unique_ptr<QProcess>>& figli()
{
    static std::unordered_map<qint64, std::unique_ptr<QProcess>> f;
    return f;
}
} // namespace

qint64 Avviatore::avviaConIngresso(const QString& programma, const QStringList& argomenti,
                                   const QByteArray& ingresso, const QString& cartellaLavoro)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(programma);
    p->setArguments(argomenti);
    if (!cartellaLavoro.isEmpty())
        p->setWorkingDirectory(cartellaLavoro);
    // Output and errors are discarded, so the child cannot block on a full pipe.
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted(10000))
        return 0;
    if (!ingresso.isEmpty()) {
        p->write(ingresso);
        p->waitForBytesWritten(5000);
    }
    // Closing the input gives the child end of file, also when ingresso was empty.
    p->closeWriteChannel();
    const qint64 pid = p->processId();
    RegistraProcessoAvviato(pid);
    // Held in figli until codiceUscita or terminaAvviato removes it.
    figli()[pid] = std::move(p);
    return pid;
}

bool Avviatore::inEsecuzione(qint64 pid) { return EsisteProcesso(QString(), pid); }

std::optional<int> Avviatore::codiceUscita(qint64 pid)
{
    const auto it = figli().find(pid);
    if (it == figli().end())
        return std::nullopt;
    QProcess& p = *it->second;
    // An ended child waits to be collected; the collection reads its status.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(1000))
        return std::nullopt;
    // A crash gives no code. The entry is erased once read, so a second call for the same pid
    // gives nullopt.
    const std::optional<int> esito = p.exitStatus() == QProcess::NormalExit ? std::optional<int>(p.exitCode()) : std::nullopt;
    figli().erase(it);
    return esito;
}

void Avviatore::terminaAvviato(qint64 pid)
{
    const auto it = figli().find(pid);
    if (it == figli().end())
        return;
    it->second->kill();
    // Waits up to 3 seconds for the kill to take effect before the QProcess is dropped.
    it->second->waitForFinished(3000);
    figli().erase(it);
}

Avviatore& avviatore()
{
    static Avviatore reale;
    // An installed launcher wins; installaAvviatore(nullptr) goes back to the real one.
    return g_avviatore ? *g_avviatore : reale;
}
void installaAvviatore(Avviatore* a) { g_avviatore = a; }

void FineProcesso(int codice)
{
    if (g_fine)
        g_fine(codice);
    // std::exit runs after the hook returns, so an installed hook does not by itself keep the
    // process alive.
    std::exit(codice);
}
void impostaFineProcesso(std::function<void(int)> gestore) { g_fine = std::move(gestore); }

QString CartellaProgrammaDaArgomenti(const QStringList& argomenti)
{
    const int i = argomenti.indexOf(QStringLiteral("--cartella-programma"));
    // "--cartella-programma" given as the last argument has no value and falls back to the
    // executable's folder. A relative value is taken from the current folder.
    if (i >= 0 && i + 1 < argomenti.size())
        return QDir::cleanPath(QDir(argomenti.at(i + 1)).absolutePath());
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

} // namespace brelta
