#pragma once
// The program's own layer over files and folders: the existence test, the Italian
// file-error boxes with their Retry/Cancel rule, text files opened under a file number
// (Windows-1252, CR LF), the current folder, copy and delete, and the path-text helpers.
//
// File failures are named by the classic file-error numbers (52 bad name, 53 file not
// found, 55 already open, 57 I/O error, 61 disk full, 68 device unavailable, 71 disk not
// ready, 75 path/file access error, 76 path not found, ...); NumeroErroreFile maps the
// system's error codes onto them. The folder separator is "/".
#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace brelta {

// ---- Attributes of EsisteFile ----
constexpr int AttributoNormale = 0;   // ordinary files only
constexpr int AttributoNascosto = 2;  // hidden files (names starting with ".") too
constexpr int AttributoSistema = 4;   // accepted for compatibility; nothing is a system file here
constexpr int AttributoCartella = 16; // folders as well as files

// ---- Results of MostraErroreFile ----
constexpr int ErroreFileRiprova = 0;     // the user chose Retry
constexpr int ErroreFileRinuncia = 2;    // Cancel or OK: give up
constexpr int ErroreFileFuoriTabella = 3; // no box for this number
constexpr int ErroreFileGiaAperto = 9;   // 55, file already open: no box

// ---- Modes of ApriFile ----
constexpr int ModoScrittura = 1; // create or empty a text file and write lines
constexpr int ModoLettura = 2;   // read the lines of a text file

// Whether a file (attributes 0), or a file or folder (attributes 16), matches the path.
// A blank path gives false. A path in double quotes loses them, in the caller's variable
// too. A failure of the search other than "not there" is shown with MostraErroreFile
// when mostraErrori is true (Retry searches again); the answer is then false.
bool EsisteFile(QString& percorso, int attributi, bool mostraErrori);
bool EsisteFile(const QString& percorso, int attributi, bool mostraErrori);

// Whether the path names an existing folder (a file of that name is not one). No boxes.
bool EsisteCartella(const QString& percorso);

// Whether something other than a folder (a file, or a link even when broken) is at the
// path. No boxes. Used by CancellaFile.
bool EsisteFileApi(const QString& percorso);

// Shows the file-error box of the given number for the path; see the results above.
int MostraErroreFile(int numero, const QString& percorso);

// The file-error number of a failed system call on the path (errno value):
//   ENOENT                  53 when the folder of the path exists, else 76
//   ENOTDIR                 76
//   EACCES EPERM EROFS EISDIR 75
//   ENOSPC EDQUOT           61
//   EIO                     57
//   ENAMETOOLONG EINVAL ELOOP EILSEQ EBADF  52
//   ENXIO ENODEV            68
//   ENOMEDIUM               71
//   EBUSY ETXTBSY           70 (permission denied: in use; no box)
//   EEXIST                  58 (file already exists; no box)
//   EMFILE ENFILE           67 (too many files; no box)
//   anything else           75
int NumeroErroreFile(int codiceSistema, const QString& percorso);

// ---- Text files under a file number ----
// The lowest free file number (1..255), 0 when all are taken.
int LiberoNumeroFile();
// Opens the file under the given number (1..511) in ModoScrittura or ModoLettura.
// A name holding ; < = > ? [ * ] or a blank name is refused with the "Nome errato" box;
// an opening failure goes through MostraErroreFile (Retry opens again). The result is the
// file number, 0 when the file is not open. A missing file in ModoLettura gives 0 without
// a box.
int ApriFile(const QString& percorso, int numero, int modo);
// The same opening without any box and without the name check: 0 when open, else the
// file-error number (54 for a mode other than the two above, 55 when the number is in use
// or the file is already open for writing under another number).
int ApriFileSenzaMessaggi(const QString& percorso, int numero, int modo);
// Writes one line in Windows-1252 followed by CR LF; false when the number is not open
// for writing or the write failed.
bool ScriviRiga(int numero, const QString& testo);
// Reads the next line (ended by CR LF, LF or CR); false at the end of the file or when the
// number is not open for reading.
bool LeggiRiga(int numero, QString& riga);
// True when no line is left to read (also for a number not open for reading).
bool FineFile(int numero);
// Whether the number is in use.
bool NumeroFileInUso(int numero);
// Closes the file; false when the number was not open or buffered data could not be written.
bool ChiudiFile(int numero);
// Closes every open file (program end).
void ChiudiTuttiIFile();

// ---- Folders ----
// Makes the folder current, creating it (one level) when missing.
bool PosizionaCartella(const QString& cartella);
// Creates the folder (one level) unless a folder of that name exists; false when it cannot
// be created, also when a file has that name.
bool CreaCartella(const QString& cartella);

// Copies one file; the target may be a folder path ending in "/". Without sovrascrivi an
// existing target is a failure. The target is replaced whole or not at all.
bool CopiaFile(const QString& origine, const QString& destinazione, bool sovrascrivi);

// Deletes the file, trying again while that fails, for at most (tries + 1) periods
// (20 seconds each); a negative count takes Proc().TimeoutCancellazione. Between tries it
// pauses briefly with the event loop running. True when no file is left at the path.
bool CancellaFile(const QString& percorso, int tentativi = -1);

struct TempiCancellazione {
    std::chrono::milliseconds periodo{20000}; // one period of the deletion wait
    std::chrono::milliseconds pausa{150};     // the pause between two tries
};
// Replaces the deletion timings (tests); TempiCancellazione{} puts the usual ones back.
void impostaTempiCancellazione(const TempiCancellazione& tempi);

// ---- Path text ----
// The trimmed text after the last separator; "" when the separator does not occur.
QString TestoDopoUltimo(const QString& testo, const QString& separatore);
// The last path part, trimmed, double quotes turned into blanks and trimmed again; with
// togliEstensione cut before its first "."; "" when the separator does not occur.
QString NomeFileDa(const QString& percorso, const QString& separatore, bool togliEstensione);
// The trimmed path up to and including its last separator; the whole trimmed path when
// there is none.
QString CartellaDa(const QString& percorso, const QString& separatore = QStringLiteral("/"));
// Trims the text (in the caller's variable too) and adds (unless already there, or the
// text is "." or "..") or removes one trailing separator; "" for a blank text.
QString ImpostaSeparatoreFinale(QString& testo, bool aggiungi, const QString& separatore = QStringLiteral("/"));
QString ImpostaSeparatoreFinale(const QString& testo, bool aggiungi, const QString& separatore = QStringLiteral("/"));
// The path in double quotes when it is not blank, holds a blank and is not quoted already.
QString RacchiudiTraVirgolette(const QString& percorso);

// ---- Desktop ----
// Starts the desktop's file search on the folder: the program of
// Proc().ProgrammaRicercaFile (its arguments, then the folder) when set, otherwise the
// folder opened with its associated program. A blank folder means the current folder.
bool ApriRicercaWindows(const QString& cartella);
// The folder picker at the initial folder (none when blank); "" when cancelled.
QString ScegliCartella(QWidget* proprietario, const QString& iniziale, const QString& titolo);
// The system's program folder, ending in exactly one "/".
// The data location's PDF folder, "Pdf" under its base folder: where PDFs go when no folder
// is chosen (never the program folder). Created when missing.
QString CartellaPdfPredefinita();
QString CartellaSistema();
// The same normalisation for a folder as the system reports it.
QString CartellaSistemaDa(const QString& riportata);
// The text before its first NUL character, or the whole text.
QString TroncaANul(const QString& testo);

// ---- Test seam ----
enum class OperazioneFile { Ricerca, Apertura, Cancellazione, CreazioneCartella, Copia };
// When set, every file operation asks it first: a non-zero errno value makes the operation
// fail as if the system had reported it. An empty function removes it.
void impostaGuastoFile(std::function<int(OperazioneFile, const QString&)> guasto);

} // namespace brelta
