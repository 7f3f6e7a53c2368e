#pragma once
// Seams that tests replace: "today" and "now", the starter of outside programs and
// of files with their associated program, the program end, and the program folder.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace brelta {

// ---- Clock ----
QDateTime Adesso();
QDate Oggi();
// Replaces the clock; an empty function puts the system clock back.
void impostaOrologio(std::function<QDateTime()> orologio);

// ---- Outside programs and files ----
class Avviatore {
public:
    virtual ~Avviatore() = default;
    // Starts a program with an argument list (never through a shell); the process id, 0 on failure.
    virtual qint64 avviaProgramma(const QString& programma, const QStringList& argomenti,
                                  const QString& cartellaLavoro = QString());
    // Opens a file, folder or link with its associated program.
    virtual bool apriConAssociato(const QString& fileOLink);

    // Starts a program as our own child with an argument list (never through a shell; empty
    // arguments are kept), writes ingresso to its standard input and closes it; its output is
    // discarded. The process id, 0 on failure. Its end is awaited with AttendiFineProcesso.
    virtual qint64 avviaConIngresso(const QString& programma, const QStringList& argomenti,
                                    const QByteArray& ingresso, const QString& cartellaLavoro = QString());
    // Whether the process runs (and is the user's); what AttendiFineProcesso asks.
    virtual bool inEsecuzione(qint64 pid);
    // The exit status of a child of avviaConIngresso that has ended normally; nullopt while it
    // runs, after a crash or a kill, or for a process that is no such child. Read once.
    virtual std::optional<int> codiceUscita(qint64 pid);
    // Ends a child of avviaConIngresso, by its id; any other process is left alone.
    virtual void terminaAvviato(qint64 pid);
};
Avviatore& avviatore();
// The processes this program started through the real starter (their ids), for the rule
// that a program run as root ends only processes of its own.
void RegistraProcessoAvviato(qint64 pid);
bool ProcessoAvviatoDaNoi(qint64 pid);
// Installs a replacement (not owned); nullptr puts the real starter back.
void installaAvviatore(Avviatore* a);

// ---- Program end ----
// Ends the process at once with the given code; never returns. Tests install a handler
// that throws, so that the end can be observed.
[[noreturn]] void FineProcesso(int codice = 0);
void impostaFineProcesso(std::function<void(int)> gestore);

// ---- Program folder ----
// The folder named by "--cartella-programma DIR" among the arguments, else the executable's folder.
QString CartellaProgrammaDaArgomenti(const QStringList& argomenti);

} // namespace brelta
