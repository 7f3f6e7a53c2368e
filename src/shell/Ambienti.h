#pragma once
// The data locations ("environments") kept in the settings file: the sections [PATH] and
// [PATH1] .. [PATH9], each naming a base folder in FILE and its sub-folders. Listing them,
// the access code that guards adding one, and the adding itself.
#include "foundations/Impostazioni.h"

#include <QList>
#include <QString>

namespace brelta {

inline constexpr int kNumeroAmbienti = 10;

// The access code asked before a new environment is added: [VARI] CODICEAMBIENTI, blank
// (or missing) gives the code the program has always used, kCodiceAmbientiPredefinito.
inline constexpr const char* kSezioneCodiceAmbienti = Impostazioni::VariCodiceAmbienti.sezione;
inline constexpr const char* kChiaveCodiceAmbienti = Impostazioni::VariCodiceAmbienti.chiave;
inline constexpr const char* kCodiceAmbientiPredefinito = "QUILZ";

struct VoceAmbiente {
    int numero = 0;          // 0 for [PATH], 1..9 for [PATH1]..[PATH9]
    QString cartella;        // its FILE
    bool esistente = false;  // FILE names an existing folder
};

// The list entry: the number plus one, four blanks (existing folder) or " * " (missing),
// then the folder.
QString TestoVoceAmbiente(const VoceAmbiente& voce);

// The environments whose FILE is not blank, in number order. Unreachable folders show the
// file-error boxes.
QList<VoceAmbiente> ElencoAmbienti();

// The smallest environment number that no entry uses; -1 when all ten are taken.
int PrimoAmbienteLibero(const QList<VoceAmbiente>& elenco);

// The access code in force (setting or default).
QString CodiceAccessoAmbienti();
// An answer is right when, upper-cased and not trimmed, it equals the code upper-cased.
bool CodiceAccessoAmbientiValido(const QString& risposta);

enum class EsitoCodiceAccesso { Valido, Abbandonato, Errato };
// Up to three input boxes "DIGITARE LA PASSWORD" titled "POSIZIONE DATABASE"; a blank or
// cancelled answer gives up at once, without a message; the third wrong answer shows
// "PASSWORD ERRATA".
EsitoCodiceAccesso ChiediCodiceAccessoAmbienti();

enum class EsitoNuovoAmbiente { Aggiunto, SenzaDati, Completo, ErroreScrittura };
// Adds the environment whose base is the chosen folder: the folder (its final separator
// dropped) must hold the sub-folder "Dati". The environment takes the first free number;
// the folder values of Proc() are pointed at it, and its FILE, SAVE, ISCRIZIONI, MODULI,
// TEMP, FOGLI and IMPEXP keys are written in one atomic write of the settings file.
// [BASE] POSIZ is not written, so a reload of the layout goes back to the active one.
// Messages: "Cartella senza DATI"; a settings file that cannot be written is reported.
// *numero gets the new environment's number when it was added.
EsitoNuovoAmbiente AggiungiAmbiente(const QString& cartellaScelta, const QList<VoceAmbiente>& elenco,
                                    int* numero = nullptr);

// Where the folder browser of a new environment starts: the folder holding the active base
// folder (a new base is most often a sibling of it); "" when no base is known.
QString CartellaInizialeNuovoAmbiente();

} // namespace brelta
