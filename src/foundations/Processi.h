#pragma once
// Other processes and the desktop: the lookup, existence test and end of the user's own
// processes, the waits for an outside program, the opening of files and links with their
// associated program, the start of outside programs (RunFile, the optional programs of the
// "&Varie" menu, the system information tool) and the version text of an executable.
//
// Processes are read from /proc: a process's name is its "comm" (the executable's name, cut
// by the kernel at 15 characters; a longer name is taken from the first word of "cmdline").
// Only the user's own processes (real and effective uid equal to ours) are ever found or
// ended, and names match exactly: a Windows image name "X.exe" stands for the program "X".
// Outside programs start through avviatore() with an argument list, never through a shell.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <functional>

class QWidget;

namespace brelta {

// ---- Processes ----

struct InfoProcesso {
    qint64 pid = 0;
    QString nome;       // comm, or the full executable name when comm was cut
    bool proprio = false; // real and effective uid are the user's
    bool zombie = false;  // ended, waiting to be collected by its parent
};

// The folder the process list is read from: "/proc" unless tests gave another.
QString RadiceProc();
void impostaRadiceProc(const QString& radice);  // "" puts "/proc" back

// Every process listed under the root, by pid; entries that cannot be read are left out.
QList<InfoProcesso> ElencoProcessi();
// The Linux name of a program named the Windows way: trimmed, enclosing double quotes and a
// final ".exe" (any case) dropped. "PDFCreator.exe" -> "PDFCreator".
QString NomeProgrammaLinux(const QString& nomeImmagine);

// The pid of a running process of the user with exactly that name (".exe" dropped); 0 when
// there is none. The lowest pid wins.
qint64 CercaProcessoUtente(const QString& nomeImmagine);
// With a non-blank name: whether a process of the user with that name runs. With a blank
// name: whether the process pid runs and is the user's. Blank name and pid 0: false.
// A process that has ended but was not yet collected (zombie) does not count.
bool EsisteProcesso(const QString& nomeImmagine, qint64 pid = 0);
// Asks every process of the user with that name (".exe" dropped) to end (SIGTERM), this
// process excepted, and does not wait for them. True when none runs or the end was asked.
// Outside quiet mode and without silenzioso it first shows name + " gia' in esecuzione!"
// (Retry and Cancel): Retry looks again (true once none is left), Cancel gives false.
// Run as root, every process counts as the user's own: then only a process this program
// started (through the starter, or a descendant of this process) is ended.
bool TerminaProcesso(const QString& nomeImmagine, bool silenzioso);
// Whether the process found by name may be ended: always for a user other than root; as
// root (comeRoot) only a process this program started or one descending from this process.
bool ProcessoTerminabile(qint64 pid, bool comeRoot);

// ---- Waits ----

// Lets the event loop run for the given time (timers and user events of open forms go on).
void PausaConEventi(std::chrono::milliseconds durata);
// Waits, with the event loop running, until the process pid no longer exists (as the starter
// sees it: avviatore().inEsecuzione), testing it every intervallo. continua (optional) is asked
// after every test: false stops the wait.
// True when the process ended, false when continua stopped the wait.
bool AttendiFineProcesso(qint64 pid, const std::function<bool()>& continua = {},
                         std::chrono::milliseconds intervallo = std::chrono::milliseconds(100));

// ---- Files, links and programs ----

// Whether the text is a web or mail link of the "&Varie" menu: it begins with "HTTP" or
// "MAILTO", in any case.
bool EUnLinkWebOMail(const QString& valore);
// Opens a file or a link (http:, mailto:, ...) with its associated program; the file may be
// given in double quotes. A file is only ever opened, never run, even when it is executable.
// parametri and verbo are accepted for the callers' sake: every caller opens ("Open") with no
// parameters. On failure: "ERRORE DI ESECUZIONE DEL PROGRAMMA  '<file>'" (critical, OK).
void EseguiShell(const QString& file, const QString& parametri = QString(),
                 const QString& verbo = QStringLiteral("Open"));

// RunFile's result when the program started or the file was opened (any value above 32).
inline constexpr int RunFileRiuscito = 42;
// Starts a program (an executable file, or a bare name found in the current folder or on the
// search path; "X.exe" stands for "X") with the parameters as one argument (enclosing double
// quotes dropped, no argument when blank), in the working folder when one is given. A path
// naming a document or a folder is opened with its associated program instead. Failures show
// the "RunFile: Errore di esecuzione" box with the Percorso/Cartella/Parametri lines and give 0:
//   "Impossibile trovare il file. "        nothing at the path
//   "Impossibile trovare la cartella. "    the path's folder or the working folder is missing
//   "Il formato del file non è valido. "   an executable that could not be started
//   the association text                   a document that no program opened
// proprietario and modoFinestra are accepted for the callers' sake.
int RunFile(QWidget* proprietario, const QString& percorso, const QString& parametri = QString(),
            const QString& cartellaLavoro = QString(), int modoFinestra = 1);
// The texts RunFile shows (the box's text for a failure text, path, folder and parameters).
QString TestoAssociazioneMancante();
QString MessaggioRunFile(const QString& testo, const QString& percorso, const QString& cartella,
                         const QString& parametri);

// Launcher of one optional outside program of the "&Varie" menu; a new one serves each launch.
class ModuliOpzionali {
public:
    // The program's name, also its key in the settings section [APPLICATIVI] ("Varie3").
    void nomeProceduraChiamata(const QString& nome) { nome_ = nome; }
    QString nomeProceduraChiamata() const { return nome_; }
    // Finds the program: the key's value; when blank, or naming no file, the program folder +
    // name; else the name itself (current folder). Starts it with no argument, or says
    // name + " non presente su " + the settings file.
    void attivaProcedura();

private:
    void LanciaModulo(const QString& percorso);
    QString nome_;
};
void EseguiModuloOpzionale(const QString& nome);
// Item of the "&Varie" menu by its key ("Varie1".."Varie11"): a web or mail link is opened
// with its associated program (its outcome not looked at), anything else goes to
// EseguiModuloOpzionale.
void EseguiVoceVarie(const QString& chiave);

// ---- Versions ----

// The four 16-bit numbers of a file version.
struct VersioneFissa {
    quint16 maggiore = 0;
    quint16 minore = 0;
    quint16 build = 0;
    quint16 revisione = 0;
};
// The program's own version, as the build gives it: "year.month.0.day" ("26.12.0.14").
QString VersioneProgramma();
// Reads the version of an executable: this program's own from the build; another program's
// from a text file "<program>.version" beside it (the program's path without ".exe", plus
// ".version") holding "major.minor.build.revision". Linux executables carry no version
// record of their own. False when the file is missing or no version is found.
bool LeggiInfoVersione(const QString& percorso, VersioneFissa& versione);
// "major.minor.build.revision" -> the version; false unless four whole numbers of 0..65535.
bool VersioneDaTesto(const QString& testo, VersioneFissa& versione);
// The version as six digits yymmdd: major and minor with two digits each, then build and
// revision written together and read as a number, with two digits ("26.12.0.14" -> "261214").
QString TestoVersione(const VersioneFissa& v);
// The yymmdd text of an executable; "" when its version cannot be read.
QString VersioneFile(const QString& percorso);

// ---- System information ----

// The system information tool: the command of [VARI] INFOSISTEMA (program and arguments,
// split like a command line, no shell), else the first of the usual Linux tools found on the
// search path. When there is none, or it does not start: "Le informazioni sul sistema non
// sono attualmente disponibili.".
void MostraInfoSistema();
// The tools tried, in order, when the setting is blank.
QStringList ProgrammiInfoSistemaPredefiniti();

// ---- Default outside programs ----
// The full path of the first of the programs installed on the search path; empty when none is.
QString PrimoProgrammaInstallato(const QStringList& candidati);
// The calculators and file-search tools tried, in order, for a blank setting.
QStringList CalcolatriciPredefinite();
QStringList RicercheFilePredefinite();

} // namespace brelta
