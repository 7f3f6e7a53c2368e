#pragma once
// The model behind the settings-file editor: a whole INI-style file held as sections and
// keys, edited in memory and written back as a whole.
//
// Names are taken exactly as they stand in the file (case and blanks count): a section's
// name is the text between "[" and the first "]", a key's name the text before its first
// "=" and its value the text after it, up to the line end. Lookups by name compare exactly.
//
// The file's lines are classified as the settings reader does: a line that, trimmed,
// begins with "[" and holds a "]" opens a section; in a section, a line whose trimmed text
// holds "=" after a non-blank name is a key. Every other line (remarks, blank lines, lines
// before the first section, text after a section's "]") is kept and written back where it
// stood, but never shown or edited.
//
// Writing: keys with an empty value and removed keys are left out, a removed section goes
// with every line it holds; keys added to a section follow its last key, sections added
// come at the end. The file is replaced atomically (temporary file and rename, mode 0600),
// so a failed write leaves the old file as it was. Text is Windows-1252 with CR LF.
#include <QList>
#include <QString>
#include <QStringList>

namespace brelta {

struct IniKey {
    QString Name;
    QString Value;
    bool Removed = false;
};

struct IniSection {
    QString Name;
    QList<IniKey> Keys;
    bool Removed = false;
};

class clsGestINI {
public:
    enum class Caricamento { Letto, Mancante, Illeggibile };

    // One row of the grid view: a section header (chiave -1) or one of its keys.
    struct RigaVista {
        int sezione = 0;
        int chiave = -1;
    };

    // Reads the whole file into a new model. A missing file gives an empty model; a file
    // that cannot be read leaves the model not loaded, so that nothing can overwrite it.
    Caricamento LoadINI(const QString& File);
    // Reads a text as if it were the file's content.
    void LoadTesto(const QString& testo);
    // Writes the model over the file; false when not loaded or the write failed.
    bool SaveINI(const QString& File) const;
    // The text SaveINI writes, each line ending in CR LF.
    QString TestoINI() const;
    // Empties the model; loaded.
    void NewINI();
    bool Caricato() const { return caricato_; }

    // ---- By name, first match in file order (removed marks are not looked at) ----
    QString GetKeyValue(const QString& SectionName, const QString& KeyName) const;
    bool SetKeyValue(const QString& SectionName, const QString& KeyName, const QString& Value);
    bool ChangeSectionName(const QString& OldName, const QString& NewName);
    bool ChangeKeyName(const QString& SectionName, const QString& OldName, const QString& NewName);
    bool RemoveKey(const QString& SectionName, const QString& KeyName);
    bool RemoveSection(const QString& SectionName);
    bool AddSection(const QString& SectionName);
    bool AddKey(const QString& SectionName, const QString& KeyName, const QString& Value);

    // Whether a section other than the given one (-1: any) already has that name, case and
    // outer blanks aside: the settings reader would only ever read the first of the two, so
    // a section is never added or renamed to such a name.
    bool SezioneGiaPresente(int sezione, const QString& nome) const;

    // ---- By position, as the grid shows them ----
    bool RinominaSezione(int sezione, const QString& nome);
    bool RinominaChiave(int sezione, int chiave, const QString& nome);
    bool ImpostaValore(int sezione, int chiave, const QString& valore);

    const QList<IniSection>& Sezioni() const { return sezioni_; }
    int SectionCount() const { return int(sezioni_.size()); }
    // Sections and their keys in order, removed ones included.
    QList<RigaVista> Vista() const;

    // Whether a text can stand as a section name, key name or value without changing how
    // the file's lines are read back.
    static bool NomeSezioneValido(const QString& nome);
    static bool NomeChiaveValido(const QString& nome);
    static bool ValoreValido(const QString& valore);

private:
    // One line of a section's body: a key (index into Keys) or a line kept as it is.
    struct RigaCorpo {
        int chiave = -1;
        QString testo;
    };
    struct Forma {
        QString primaParentesi;  // text before "[" on the header line
        QString dopoParentesi;   // text after "]" on the header line
        QList<RigaCorpo> corpo;
        int chiaviLette = 0;     // keys read from the file; those after them were added
    };

    int trovaSezione(const QString& nome) const;
    // First key of that name in the sections of that name; false when none.
    bool trovaChiave(const QString& sezione, const QString& chiave, int& s, int& k) const;
    void aggiungiSezione(const QString& nome);
    void analizzaRighe(const QStringList& righe);

    QList<IniSection> sezioni_;
    QList<Forma> forme_;          // parallel to sezioni_
    QStringList preambolo_;       // lines before the first section
    bool caricato_ = false;
};

} // namespace brelta
