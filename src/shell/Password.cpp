/*
 * Keeps passwords in the password section of the settings file as "PBKDF2$count$salt$hash" texts,
 * with salt and hash in base64. HashPassword makes such a text, leggiHash parses it, and
 * VerificaHashPassword recomputes and compares. PasswordSalvata ties one key to a form, exact or
 * capitals, and turns an older value read through DecodificaPassword into a hash on the first
 * right entry. CaricaPasswordStampa caches the print password in Proc().PasswordStampa before
 * VerificaPasswordStampa uses it. The two Flusso classes drive the password dialogs, saying
 * whether to stay, close or end and which field to focus.
 */
#include "shell/Password.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"

#include <QByteArray>
#include <optional>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace brelta {

namespace {

// 16 bytes of salt, filled as four 32-bit words, which base64 writes as 24 characters.
constexpr int kLunghezzaSale = 16;
// 32 bytes of hash, which base64 writes as 44 characters.
constexpr int kLunghezzaHash = 32;
// A stored count above this is not taken as a hash: a hand-edited value must not stall a check.
constexpr int kIterazioniMassime = 5000000;
const QLatin1String kEtichetta("PBKDF2");

// Used only for new hashes; a check always uses the count stored with the hash.
int g_iterazioni = kIterazioniPassword;

// PBKDF2-HMAC-SHA256 of the UTF-8 text (RFC 8018), one block: the hash is exactly one SHA-256
// output long. Written on QtCore so that the program does not need Qt Network for it.
QByteArray deriva(const QString& chiaro, const QByteArray& sale, int iterazioni)
{
    static_assert(kLunghezzaHash == 32, "one SHA-256 block");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, chiaro.toUtf8());
    hmac.addData(sale);
    // The literal holds zero bytes, so its length is given explicitly.
    hmac.addData("\0\0\0\1", 4);  // block number 1, big-endian
    QByteArray u = hmac.result();
    QByteArray t = u;
    char* somma = t.data();
    // Each round hashes the previous output under the same key (reset clears only the message) and
    // XORs it into the sum. With one iteration, the result is the first HMAC alone.
    for (int i = 1; i < iterazioni; ++i) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            somma[k] = char(somma[k] ^ u.at(k));
    }
    return t;
}

struct HashLetto {
    int iterazioni = 0;
    QByteArray sale;
    QByteArray hash;
};

std::optional<HashLetto> leggiHash(const QString& memorizzata)
{
    // Base64 never contains '$', so a well-formed text splits into exactly four parts: label,
    // count, salt and hash.
    const QStringList parti = memorizzata.split(QLatin1Char('$'));
    if (parti.size() != 4 || parti[0] != kEtichetta)
        return std::nullopt;
    bool ok = false;
    HashLetto h;
    h.iterazioni = parti[1].toInt(&ok);
    if (!ok || h.iterazioni < 1 || h.iterazioni > kIterazioniMassime)
        return std::nullopt;
    const auto sale = QByteArray::fromBase64Encoding(parti[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parti[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An undecodable part, an empty salt or a hash of any length other than 32 makes the text a
    // non-hash. Callers then treat it as an older value.
    if (!sale || !hash || (*sale).isEmpty() || (*hash).size() != kLunghezzaHash)
        return std::nullopt;
    h.sale = *sale;
    h.hash = *hash;
    return h;
}

// Compares without stopping at the first difference.
bool ugualiTempoCostante(const QByteArray& a, const QByteArray& b)
{
    // Only differing lengths end the check early; for parsed hashes both sides are 32 bytes.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString leggiChiave(const QString& chiave)
{
    return LeggiIni(Proc().FileIni, QString::fromLatin1(kSezionePassword), chiave);
}

bool scriviChiave(const QString& chiave, const QString& valore)
{
    return ScriviIni(Proc().FileIni, QString::fromLatin1(kSezionePassword), chiave, valore);
}

void mostra(const QString& testo) { MsgBox(testo, Pulsanti::Ok, Icona::Nessuna); }

} // namespace

void impostaIterazioniPassword(int iterazioni)
{
    // Zero or a negative count puts back kIterazioniPassword.
    g_iterazioni = iterazioni > 0 ? iterazioni : kIterazioniPassword;
}

QString HashPassword(const QString& chiaro)
{
    QByteArray sale(kLunghezzaSale, Qt::Uninitialized);
    // A fresh salt on each call, so hashing the same text twice gives different strings that both
    // verify.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sale.data()), kLunghezzaSale / 4);
    const QByteArray hash = deriva(chiaro, sale, g_iterazioni);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kEtichetta)
        .arg(g_iterazioni)
        .arg(QString::fromLatin1(sale.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool EHashPassword(const QString& memorizzata) { return leggiHash(memorizzata).has_value(); }

bool VerificaHashPassword(const QString& memorizzata, const QString& digitata)
{
    const auto h = leggiHash(memorizzata);
    if (!h)
        return false;
    return ugualiTempoCostante(deriva(digitata, h->sale, h->iterazioni), h->hash);
}

// ---- PasswordSalvata ----

PasswordSalvata::PasswordSalvata(const QString& chiave, Forma forma) : chiave_(chiave), forma_(forma) {}

QString PasswordSalvata::memorizzata() const { return leggiChiave(chiave_); }

QString PasswordSalvata::normalizza(const QString& testo) const
{
    // The capitals form upper-cases entries, so the general password is case-insensitive.
    return forma_ == Forma::Maiuscole ? testo.toUpper() : testo;
}

QString PasswordSalvata::chiaroVecchioModo(const QString& memorizzata) const
{
    const QString chiaro = DecodificaPassword(memorizzata);
    return forma_ == Forma::Maiuscole ? chiaro.trimmed().toUpper() : chiaro;
}

bool PasswordSalvata::impostata() const
{
    const QString m = memorizzata();
    if (m.isEmpty())
        return false;
    // A stored hash counts as set even if it was made from an empty text. An older value counts
    // only when it decodes to something.
    return EHashPassword(m) || !chiaroVecchioModo(m).isEmpty();
}

bool PasswordSalvata::verifica(const QString& digitata) const
{
    const QString m = memorizzata();
    const QString d = normalizza(digitata);
    // Hashed values are checked against the normalized entry, and the stored text is not changed.
    if (EHashPassword(m))
        return VerificaHashPassword(m, d);
    const QString chiaro = chiaroVecchioModo(m);
    // An older value that decodes to nothing accepts only an empty entry and is left as it is.
    if (chiaro.isEmpty())
        return d.isEmpty();
    if (chiaro != d)
        return false;
    // After a right entry against an older value, the normalized entry is stored as a hash from
    // then on.
    scrivi(HashPassword(d));
    return true;
}

QString PasswordSalvata::formaDaMemorizzare(const QString& nuova) const
{
    const QString n = normalizza(nuova.trimmed());
    // A value that is blank after trimming means no password, so the empty text is what gets
    // stored.
    return n.isEmpty() ? QString() : HashPassword(n);
}

bool PasswordSalvata::scrivi(const QString& forma) const { return scriviChiave(chiave_, forma); }

// ---- The print password ----

void CaricaPasswordStampa()
{
    const PasswordSalvata p(QString::fromLatin1(kChiavePasswordStampa), PasswordSalvata::Forma::Esatta);
    const QString m = p.memorizzata();
    // Empty or already hashed values are used as stored. An older value is decoded, hashed (or
    // cleared) and written back, so the file no longer holds it.
    if (m.isEmpty() || EHashPassword(m)) {
        Proc().PasswordStampa = m;
        return;
    }
    const QString chiaro = DecodificaPassword(m);
    Proc().PasswordStampa = chiaro.isEmpty() ? QString() : HashPassword(chiaro);
    p.scrivi(Proc().PasswordStampa);
}

bool VerificaPasswordStampa(const QString& digitata)
{
    QString& m = Proc().PasswordStampa;
    // Without a stored password only an empty entry passes. There is no normalization here,
    // because the print password is exact.
    if (m.isEmpty())
        return digitata.isEmpty();
    if (EHashPassword(m))
        return VerificaHashPassword(m, digitata);
    // A clear password left by a loader that unscrambled it.
    if (m != digitata)
        return false;
    m = HashPassword(digitata);
    scriviChiave(QString::fromLatin1(kChiavePasswordStampa), m);
    return true;
}

// ---- General password ----

namespace {
PasswordSalvata passwordGenerale()
{
    return PasswordSalvata(QString::fromLatin1(kChiavePasswordGenerale), PasswordSalvata::Forma::Maiuscole);
}
} // namespace

bool PasswordGeneraleDaChiedere() { return passwordGenerale().impostata(); }

bool PasswordGeneraleAmmessa(const QString& nuova)
{
    const QString n = nuova.trimmed().toUpper();
    // Examples: "" is allowed and removes the password, "   " is refused, "ab12" passes as "AB12",
    // and "A-1" is refused.
    if (n.isEmpty())
        return nuova.isEmpty();  // blanks alone are not a password the request could take
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

FlussoPasswordGenerale::FlussoPasswordGenerale(Modo modo) : modo_(modo)
{
    // When no password is set yet, the change dialog does not ask for the old one.
    primaImpostazione_ = modo == Modo::Modifica && !passwordGenerale().impostata();
}

EsitoPassword FlussoPasswordGenerale::richiesta(const QString& digitata)
{
    if (passwordGenerale().verifica(digitata))
        return EsitoPassword::Chiudi;
    mostra(MsgPasswordErrata());
    // When tentativi_.errore() returns false the flow ends with Termina; otherwise the first field
    // takes the focus again.
    if (!tentativi_.errore())
        return EsitoPassword::Termina;
    campoFocus_ = 0;
    return EsitoPassword::Resta;
}

EsitoPassword FlussoPasswordGenerale::conferma(const QString& vecchia, const QString& nuova, const QString& ripetuta)
{
    svuotaNuove_ = false;
    const PasswordSalvata p = passwordGenerale();
    if (!primaImpostazione_ && !p.verifica(vecchia)) {
        mostra(MsgVecchiaPasswordErrata());
        if (!tentativi_.errore())
            return EsitoPassword::Termina;
        campoFocus_ = 0;
        return EsitoPassword::Resta;
    }
    // From here on, errors concern the new password, so the second field gets the focus.
    campoFocus_ = 1;
    if (nuova != ripetuta) {
        mostra(MsgConfermaDiversa());
        // Asks the dialog to clear the two new-password fields; a write failure below keeps them.
        svuotaNuove_ = true;
        return EsitoPassword::Resta;
    }
    if (!PasswordGeneraleAmmessa(nuova)) {
        mostra(MsgPasswordNonAmmessa());
        svuotaNuove_ = true;
        return EsitoPassword::Resta;
    }
    // An empty new password is stored as the empty text, which removes the password.
    if (!p.scrivi(p.formaDaMemorizzare(nuova))) {
        mostra(MsgPasswordNonSalvata());
        return EsitoPassword::Resta;
    }
    return EsitoPassword::Chiudi;
}

// ---- A password of the settings ----

FlussoPasswordSezione::FlussoPasswordSezione(const QString& chiave, bool richiesta)
    : password_(chiave.trimmed(), PasswordSalvata::Forma::Esatta), richiesta_(richiesta)
{
    primaImpostazione_ = !richiesta && !password_.impostata();
    // The default result is "#" for a request and "!" for a change. These are the same codes that
    // a failed or abandoned dialog leaves.
    risultato_ = richiesta ? QStringLiteral("#") : QStringLiteral("!");
}

EsitoPassword FlussoPasswordSezione::richiesta(const QString& digitata)
{
    if (password_.verifica(digitata)) {
        // "OK" marks a right password; the caller reads risultato_ after Chiudi.
        risultato_ = QStringLiteral("OK");
        return EsitoPassword::Chiudi;
    }
    mostra(MsgPasswordErrata());
    if (!tentativi_.errore()) {
        risultato_ = QStringLiteral("#");
        return EsitoPassword::Chiudi;
    }
    campoFocus_ = 0;
    return EsitoPassword::Resta;
}

EsitoPassword FlussoPasswordSezione::conferma(const QString& vecchia, const QString& nuova, const QString& ripetuta)
{
    svuotaNuove_ = false;
    if (!primaImpostazione_ && !password_.verifica(vecchia)) {
        mostra(MsgVecchiaPasswordErrata());
        if (!tentativi_.errore()) {
            risultato_ = QStringLiteral("!");
            return EsitoPassword::Chiudi;
        }
        campoFocus_ = 0;
        return EsitoPassword::Resta;
    }
    campoFocus_ = 1;
    if (nuova != ripetuta) {
        mostra(MsgConfermaDiversa());
        svuotaNuove_ = true;
        return EsitoPassword::Resta;
    }
    // There is no character check and no writing here. The result is the form to store, or the
    // empty text for a blank password, and storing it is left to the caller.
    risultato_ = password_.formaDaMemorizzare(nuova);
    return EsitoPassword::Chiudi;
}

void FlussoPasswordSezione::abbandona()
{
    // Reverts to the mode's default code, even after a change that has partly run.
    risultato_ = richiesta_ ? QStringLiteral("#") : QStringLiteral("!");
}

QString MsgPasswordErrata() { return QStringLiteral("PASSWORD ERRATA"); }
QString MsgVecchiaPasswordErrata() { return QStringLiteral("VECCHIA PASSWORD ERRATA"); }
QString MsgConfermaDiversa() { return QStringLiteral("LA NUOVA PASSWORD E LA SUA CONFERMA NON COINCIDONO"); }
QString MsgPasswordNonAmmessa()
{
    return QStringLiteral("LA PASSWORD PUO' CONTENERE SOLO LETTERE (A-Z) E CIFRE (0-9)");
}
QString MsgPasswordNonSalvata()
{
    return QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE DEI PARAMETRI:\nLA PASSWORD NON E' STATA CAMBIATA");
}

} // namespace brelta
