#pragma once
// Seams that tests replace: "today" and "now", the starter of outside programs and
// of files with their associated program, the program end, and the program folder.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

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
