#pragma once
// Passwords that the program only checks: the general password and the print password.
//
// They lie in the settings section [PASSWD] as salted hashes, never in clear:
//   "PBKDF2$<iterations>$<salt>$<hash>"   PBKDF2-HMAC-SHA256, 16-byte random salt, 32-byte
//                                         hash, salt and hash in Base64.
// A blank value means that no password is set. A value written the old way (scrambled by
// CodificaPassword, or plain text written by hand) is still accepted at its first right entry,
// and then rewritten as a hash.
//
// The attempts, the messages and the outcome of the two password dialogs live here too, in
// plain classes the dialogs drive: the dialogs only read boxes and move the focus.
#include <QString>
#include "foundations/Impostazioni.h"

namespace brelta {

// Iterations of a new hash: about a quarter of a second on a desktop machine.
inline constexpr int kIterazioniPassword = 100000;
// Changes the iterations of the hashes made from now on (tests); 0 puts the usual count back.
// Stored hashes carry their own count, so a change never invalidates them.
void impostaIterazioniPassword(int iterazioni);

QString HashPassword(const QString& chiaro);
// Whether the text has the shape of a stored hash.
bool EHashPassword(const QString& memorizzata);
// Whether the typed text gives the stored hash; false when the text is not a hash.
bool VerificaHashPassword(const QString& memorizzata, const QString& digitata);

// Section and keys of the checked passwords.
inline constexpr const char* kSezionePassword = Impostazioni::SezionePassword;
inline constexpr const char* kChiavePasswordGenerale = Impostazioni::PasswordGenerale.chiave;
inline constexpr const char* kChiavePasswordStampa = Impostazioni::PasswordStampa.chiave;

// One password of the section [PASSWD] of the settings file.
class PasswordSalvata {
public:
    // Esatta: case and blanks count. Maiuscole: compared and stored in upper case.
    enum class Forma { Esatta, Maiuscole };
    PasswordSalvata(const QString& chiave, Forma forma);

    QString memorizzata() const;  // the key's value as stored (trimmed)
    bool impostata() const;       // false for a blank value or an old-way empty password
    // Whether the typed text is the password; with none set only the empty text is.
    // An old-way value that matches is rewritten as a hash.
    bool verifica(const QString& digitata) const;
    // What the key should hold for a new password: "" for an empty one (no password), else
    // the hash of the password trimmed (and upper-cased for Maiuscole).
    QString formaDaMemorizzare(const QString& nuova) const;
    // Writes the key; false when the settings file could not be written.
    bool scrivi(const QString& forma) const;

private:
    QString normalizza(const QString& testo) const;
    QString chiaroVecchioModo(const QString& memorizzata) const;

    QString chiave_;
    Forma forma_;
};

// ---- The print password ----

// Loads [PASSWD] PRINT into Proc().PasswordStampa in its stored form: "" when none is set,
// otherwise its hash (an old-way value is rewritten as a hash at once). Never the clear text.
void CaricaPasswordStampa();
// Whether the typed text is the print password (exact: case and blanks count). With no
// password set only the empty text matches. Also accepts a clear password left in
// Proc().PasswordStampa by an older loader, and then rewrites it as a hash in the file and there.
bool VerificaPasswordStampa(const QString& digitata);

// ---- Attempts ----

// The attempts of one opening of a password dialog: the third wrong entry is the last.
class TentativiPassword {
public:
    explicit TentativiPassword(int massimo = 3) : massimo_(massimo) {}
    // Counts a wrong entry: true while another try is left.
    bool errore() { return ++errori_ < massimo_; }
    int errori() const { return errori_; }
    void azzera() { errori_ = 0; }

private:
    int massimo_;
    int errori_ = 0;
};

// What a password dialog does after a check.
enum class EsitoPassword {
    Resta,    // stays open; the focus goes to campoFocus()
    Chiudi,   // closes
    Termina,  // closes and the program ends at once
};

// ---- The general password (start-up request and change from the menu) ----

// Whether the start-up asks the general password: whenever one is set.
bool PasswordGeneraleDaChiedere();
// Whether a new general password can be stored: empty (removes the password) or, trimmed and
// upper-cased, made only of the letters A to Z and the digits 0 to 9, the characters the
// start-up request takes.
bool PasswordGeneraleAmmessa(const QString& nuova);

class FlussoPasswordGenerale {
public:
    enum class Modo { Richiesta, Modifica };
    explicit FlussoPasswordGenerale(Modo modo);

    Modo modo() const { return modo_; }
    // Change mode with no password set: only the two new-password boxes are shown.
    bool primaImpostazione() const { return primaImpostazione_; }

    // Request: the typed text (upper-cased) against the password. A wrong one shows
    // "PASSWORD ERRATA"; the third ends the program.
    EsitoPassword richiesta(const QString& digitata);
    // Change, "&CONFERMA": old password, new password and its repetition.
    EsitoPassword conferma(const QString& vecchia, const QString& nuova, const QString& ripetuta);
    // The box that takes the focus when the dialog stays open (0 old, 1 new).
    int campoFocus() const { return campoFocus_; }
    // Whether the two new-password boxes are to be emptied.
    bool svuotaNuove() const { return svuotaNuove_; }

private:
    Modo modo_;
    bool primaImpostazione_ = false;
    TentativiPassword tentativi_;
    int campoFocus_ = 0;
    bool svuotaNuove_ = false;
};

// ---- A password of the settings asked or changed on behalf of a caller ----

class FlussoPasswordSezione {
public:
    FlussoPasswordSezione(const QString& chiave, bool richiesta);

    bool richiestaAttiva() const { return richiesta_; }
    bool primaImpostazione() const { return primaImpostazione_; }

    // Request: exact comparison. Right: result "OK". Wrong: "PASSWORD ERRATA"; the third
    // closes with "#".
    EsitoPassword richiesta(const QString& digitata);
    // Change, "&CONFERMA": the third wrong old password closes with "!"; a confirmed change
    // gives the stored form of the new password ("" removes it).
    EsitoPassword conferma(const QString& vecchia, const QString& nuova, const QString& ripetuta);
    // Closed without an answer: "#" for the request (not granted), "!" for the change.
    void abbandona();

    // "OK" or "#" (request); "!" or the stored form of the new password (change).
    QString risultato() const { return risultato_; }
    int campoFocus() const { return campoFocus_; }
    bool svuotaNuove() const { return svuotaNuove_; }

private:
    PasswordSalvata password_;
    bool richiesta_;
    bool primaImpostazione_ = false;
    TentativiPassword tentativi_;
    QString risultato_;
    int campoFocus_ = 0;
    bool svuotaNuove_ = false;
};

// Texts of the password messages.
QString MsgPasswordErrata();
QString MsgVecchiaPasswordErrata();
QString MsgConfermaDiversa();
QString MsgPasswordNonAmmessa();
QString MsgPasswordNonSalvata();

} // namespace brelta
