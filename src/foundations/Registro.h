#pragma once
// The registry of the program: a small INI store of our own, by default
// ~/.config/Brelta/registry.ini (UTF-8, mode 0600, written atomically).
//
// A registry key is a section of the store named by its path; a value is a key of that
// section ("@" for the unnamed value). The path is the sub-key with "\" as separator
// (a "/" counts as "\", separators at the ends and doubled are dropped), preceded by the
// root's name, except in the program-settings area, where the sub-key stands alone:
//
//   ImpostazioniProgrammi "Paltor\Setting"           -> [Paltor\Setting]
//   UtenteCorrente "Software\Nico Mak Computing\x"   -> [HKEY_CURRENT_USER\Software\Nico Mak Computing\x]
//   Macchina "SOFTWARE\Microsoft\Shared Tools\MSINFO" -> [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//
// A program's own groups of settings are so the sections "<program>\<group>"; its run record
// lies in "<program>\Setting". Names compare without regard to case, as the registry's do.
#include <QDateTime>
#include <QString>

namespace brelta {

enum class RadiceRegistro : quint32 {
    ImpostazioniProgrammi = 0,       // the current user's program settings: "<program>\<group>"
    UtenteCorrente = 0x80000001u,    // HKEY_CURRENT_USER
    Macchina = 0x80000002u,          // HKEY_LOCAL_MACHINE
};

// The store's path; "" puts the default back (tests point it to a file of their own).
QString FileRegistro();
void impostaFileRegistro(const QString& percorso);

// The store's section of a key; "" when the sub-key is empty or cannot be a section name
// (it holds "]" or a line break, or in the program-settings area begins with "HKEY_").
QString SezioneRegistro(RadiceRegistro radice, const QString& sottoChiave);

// Reads one value: true when it exists, with its text (blanks at its ends dropped, at most
// 1,023 characters) in valore; otherwise valore is "" and the result false.
bool LeggiRegistro(RadiceRegistro radice, const QString& sottoChiave, const QString& nomeValore, QString& valore);
// Writes one value, creating key and store as needed; false when refused (bad names, a line
// break in the value) or when the store could not be written (it is then left as it was).
bool ScriviRegistro(RadiceRegistro radice, const QString& sottoChiave, const QString& nomeValore,
                     const QString& valore);

// "17.4.0.3" -> "17.4.3": major, minor and revision (the fourth number) of a version;
// missing or non-numeric parts count as 0.
QString VersioneRecord(const QString& versione);
// "dd/mm/yyyy hh:mm:ss", independent of the machine's locale.
QString DataOraRecord(const QDateTime& quando);

// The run record left at every orderly end, in "<programma>\Setting": ExePath (the program
// folder), ExeRun (DataOraRecord of adesso), ExeVersion (VersioneRecord of versione); one
// write. programma "" stands for the executable's name (Proc().NomeProgramma).
bool ScriviRecordEsecuzione(const QString& cartellaProgramma, const QString& versione, const QDateTime& adesso,
                            const QString& programma = QString());

} // namespace brelta
