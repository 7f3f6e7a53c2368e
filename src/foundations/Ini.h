#pragma once
// The settings file "Paltor.ini": an INI text read and written with the rules of the
// Windows profile functions.
//
// - A line "[name]" opens a section (text after the first "]" is ignored); a line
//   "name=value" in a section is a key. Lines are read with blanks around them dropped,
//   names are compared trimmed and without regard to case; the first matching section,
//   and in it the first matching key, wins. Any other line (blank, remark, a "[" without
//   "]", a line without "=", keys before the first section) is kept but never read.
// - A write replaces the value of an existing key in place, or adds the key at the end
//   of its section, or adds the section at the end of the file; every other line stays as
//   it was. Lines are written with CR LF.
// - The text is Windows-1252. The file is replaced atomically (temporary file and rename)
//   with mode 0600, since it holds the mail account password; a failed write leaves the
//   old file as it was.
// - LeggiIni keeps the last text read of each file and reads the file again only when it
//   changed on disk (device, inode, size, change and modification times) or after a write
//   of ours; a file changed within the last two seconds is read again every time, since a
//   second change within the same tick of the file system's clock would leave its times
//   as they were.
#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

// A value read is cut to this many characters (the 99 of the Windows buffer would cut long
// folder paths).
inline constexpr int kLunghezzaMassimaValore = 1023;

class FileIni {
public:
    enum class Codifica { Windows1252, Utf8 };
    enum class Stato { Letto, Mancante, Illeggibile };

    // How the reader sees one line.
    struct Voce {
        enum class Tipo { Sezione, Chiave, Altro };
        Tipo tipo = Tipo::Altro;
        QString nome;   // trimmed section or key name
        QString testo;  // a key's text after the first "=", blanks around it dropped
    };
    static Voce analizza(const QString& riga);

    explicit FileIni(Codifica codifica = Codifica::Windows1252);

    // Reads the whole file. Missing and unreadable files leave no lines; only an
    // unreadable one must not be written over (its content would be lost).
    Stato carica(const QString& percorso);
    void impostaTesto(const QString& testo);
    QString testo() const;  // the lines joined, each ending in CR LF

    const QStringList& righe() const { return righe_; }
    QStringList sezioni() const;                        // in file order, as written
    QStringList chiavi(const QString& sezione) const;   // of the first matching section

    // The key's text as the profile functions hold it; nothing when section or key is missing.
    std::optional<QString> testoChiave(const QString& sezione, const QString& chiave) const;
    // The settings value: enclosing quotes dropped, cut to kLunghezzaMassimaValore
    // characters, at the first character of code 0 and before the first "|", then trimmed.
    QString valore(const QString& sezione, const QString& chiave) const;

    // Sets a key, creating section and key as needed; the value is written unchanged.
    // Refused (false, nothing changed) for an empty name, a section name holding "]", a key
    // name holding "=" or beginning with "[", or any line break or code 0 in names or value,
    // which would add lines of their own to the file.
    bool imposta(const QString& sezione, const QString& chiave, const QString& valore);

    // Writes the whole text atomically with mode 0600; false when the file could not be
    // written (the old one is then untouched). The folder must exist.
    bool salva(const QString& percorso) const;

private:
    int rigaSezione(const QString& sezione) const;  // -1 when missing
    int rigaChiave(int rigaSez, const QString& chiave) const;

    Codifica codifica_;
    QStringList righe_;
};

// One key of the settings file; "" when the file, section or key is missing or the value blank.
QString LeggiIni(const QString& file, const QString& sezione, const QString& chiave);
// How many times LeggiIni has read a file from disk (tests and the start-up measurement).
quint64 LettureIni();
// Writes one key; false when the write was refused or failed (nothing is shown, and the file
// is left as it was). Callers may ignore the result.
bool ScriviIni(const QString& file, const QString& sezione, const QString& chiave, const QString& valore);

// The login name of the user running the program; "" when it cannot be read.
QString NomeUtenteWindows();

// The keyless scramble of the passwords kept in the settings file. The stored text begins
// with one filler character below "0"; a stored text beginning with "0" or above is a plain
// password written by hand and reads back unchanged. The scramble works on Windows-1252 codes:
// printable ASCII at positions 1 to 12 becomes codes 0x96 to 0xFF, none of which the reader
// trims or cuts at; other characters of that code page round-trip through memory exactly but
// carry no such promise for the file.
QString CodificaPassword(const QString& chiaro);
QString DecodificaPassword(const QString& memorizzato);

} // namespace brelta
