/*
 * Implements the settings-file model. Loading splits the lines into sezioni_, a parallel forme_
 * list and a preamble: each Forma keeps the text around its header's brackets and the section's
 * body, where each body line either points to a key by index or is kept as it stands. TestoINI
 * walks these forms back into text, slotting keys added since the load after the section's last
 * key line. The by-name methods find their target with trovaSezione or trovaChiave and, for
 * renames and values, hand it to the by-position methods, which do the validation. Every edit and
 * save is refused while caricato_ is false; an unreadable load leaves it false.
 */
#include "shell/EditorIni.h"
#include "foundations/Ini.h"

namespace brelta {

namespace {

bool haInterruzioni(const QString& s)
{
    // A CR, LF or NUL inside a name or value would split or cut the line when written, so the text
    // would read back differently.
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

} // namespace

// ---------------------------------------------------------------- reading and writing

clsGestINI::Caricamento clsGestINI::LoadINI(const QString& File)
{
    FileIni file;
    // Mancante goes through NewINI, so the model counts as loaded and a later save creates the
    // file. Illeggibile falls through to the reset below.
    switch (file.carica(File)) {
    case FileIni::Stato::Letto:
        analizzaRighe(file.righe());
        return Caricamento::Letto;
    case FileIni::Stato::Mancante:
        NewINI();
        return Caricamento::Mancante;
    case FileIni::Stato::Illeggibile:
        break;
    }
    // With caricato_ false, SaveINI cannot overwrite a file that could not be read.
    sezioni_.clear();
    forme_.clear();
    preambolo_.clear();
    caricato_ = false;
    return Caricamento::Illeggibile;
}

void clsGestINI::LoadTesto(const QString& testo)
{
    // No status comes back; analizzaRighe always marks the model loaded.
    FileIni file;
    file.impostaTesto(testo);
    analizzaRighe(file.righe());
}

void clsGestINI::analizzaRighe(const QStringList& righe)
{
    // All three are cleared together so that forme_ stays index-for-index with sezioni_.
    sezioni_.clear();
    forme_.clear();
    preambolo_.clear();
    for (const QString& riga : righe) {
        const FileIni::Voce voce = FileIni::analizza(riga);
        if (voce.tipo == FileIni::Voce::Tipo::Sezione) {
            // The reader saw a trimmed line beginning with "[" and holding "]" after it:
            // the name is taken exactly as it stands between the two.
            const qsizetype apre = riga.indexOf(QLatin1Char('['));
            // The search starts after "[". For "  [A]]x": apre 2, chiude 4, Name "A",
            // primaParentesi "  ", dopoParentesi "]x".
            const qsizetype chiude = riga.indexOf(QLatin1Char(']'), apre + 1);
            IniSection s;
            s.Name = riga.mid(apre + 1, chiude - apre - 1);
            Forma f;
            f.primaParentesi = riga.left(apre);
            f.dopoParentesi = riga.mid(chiude + 1);
            sezioni_ << s;
            forme_ << f;
            continue;
        }
        // Lines before the first header, key-like ones included, go to the preamble and are never
        // edited.
        if (sezioni_.isEmpty()) {
            preambolo_ << riga;
            continue;
        }
        IniSection& s = sezioni_.last();
        Forma& f = forme_.last();
        if (voce.tipo == FileIni::Voce::Tipo::Chiave) {
            const qsizetype uguale = riga.indexOf(QLatin1Char('='));
            // Nothing is trimmed: " a = b" gives Name " a " and Value " b".
            s.Keys << IniKey{riga.left(uguale), riga.mid(uguale + 1), false};
            f.corpo << RigaCorpo{int(s.Keys.size()) - 1, QString()};
            // Keys with an index of at least chiaviLette are the ones added later.
            f.chiaviLette = int(s.Keys.size());
        } else {
            // Remarks and blank lines keep their exact text and position.
            f.corpo << RigaCorpo{-1, riga};
        }
    }
    caricato_ = true;
}

QString clsGestINI::TestoINI() const
{
    QStringList righe = preambolo_;
    for (int i = 0; i < sezioni_.size(); ++i) {
        const IniSection& s = sezioni_[i];
        // A removed section drops its header and its whole body, remarks included.
        if (s.Removed)
            continue;
        const Forma& f = forme_[i];
        righe << f.primaParentesi + QLatin1Char('[') + s.Name + QLatin1Char(']') + f.dopoParentesi;

        auto chiave = [&](int k) {
            const IniKey& c = s.Keys[k];
            // An emptied value is how a key is taken out of the file.
            if (!c.Removed && !c.Value.isEmpty())
                righe << c.Name + QLatin1Char('=') + c.Value;
        };
        auto aggiunte = [&] {
            for (int k = f.chiaviLette; k < s.Keys.size(); ++k)
                chiave(k);
        };
        // Keys added since the load follow the section's last key line (or its header).
        int dopo = 0;
        // dopo is the body position just after the last key line. It stays 0 when the body has no
        // key, which puts added keys right after the header. For a body of key, remark, key,
        // blank, dopo is 3, so added keys go before the blank line.
        for (int j = 0; j < f.corpo.size(); ++j)
            if (f.corpo[j].chiave >= 0)
                dopo = j + 1;
        for (int j = 0; j < f.corpo.size(); ++j) {
            if (j == dopo)
                aggiunte();
            if (f.corpo[j].chiave >= 0)
                chiave(f.corpo[j].chiave);
            else
                righe << f.corpo[j].testo;
        }
        // When dopo equals the body's size (the body ends with a key, or is empty), the loop never
        // reaches j == dopo, so the added keys are written here.
        if (dopo == f.corpo.size())
            aggiunte();
    }
    QString testo;
    for (const QString& r : righe) {
        testo += r;
        // The last line also ends in CR LF.
        testo += QLatin1String("\r\n");
    }
    return testo;
}

bool clsGestINI::SaveINI(const QString& File) const
{
    if (!caricato_)
        return false;
    FileIni file;
    file.impostaTesto(TestoINI());
    return file.salva(File);
}

void clsGestINI::NewINI()
{
    sezioni_.clear();
    forme_.clear();
    preambolo_.clear();
    caricato_ = true;
}

// ---------------------------------------------------------------- checks

bool clsGestINI::NomeSezioneValido(const QString& nome)
{
    // A "]" would end the name early on reload.
    return !nome.trimmed().isEmpty() && !nome.contains(QLatin1Char(']')) && !haInterruzioni(nome);
}

bool clsGestINI::NomeChiaveValido(const QString& nome)
{
    const QString t = nome.trimmed();
    // A leading "[" would be read as a header, and an "=" would end the name early. A value may
    // hold "=".
    return !t.isEmpty() && !t.startsWith(QLatin1Char('[')) && !nome.contains(QLatin1Char('='))
        && !haInterruzioni(nome);
}

bool clsGestINI::ValoreValido(const QString& valore) { return !haInterruzioni(valore); }

// ---------------------------------------------------------------- by name

int clsGestINI::trovaSezione(const QString& nome) const
{
    // Exact match, removed sections included.
    for (int i = 0; i < sezioni_.size(); ++i)
        if (sezioni_[i].Name == nome)
            return i;
    return -1;
}

bool clsGestINI::trovaChiave(const QString& sezione, const QString& chiave, int& s, int& k) const
{
    // An empty key name never matches.
    if (!caricato_ || chiave.isEmpty())
        return false;
    // Every section of that name is searched in order, so a key can be found in a later section of
    // the same name.
    for (int i = 0; i < sezioni_.size(); ++i) {
        if (sezioni_[i].Name != sezione)
            continue;
        const QList<IniKey>& chiavi = sezioni_[i].Keys;
        for (int j = 0; j < chiavi.size(); ++j) {
            if (chiavi[j].Name == chiave) {
                s = i;
                k = j;
                return true;
            }
        }
    }
    return false;
}

QString clsGestINI::GetKeyValue(const QString& SectionName, const QString& KeyName) const
{
    int s = 0, k = 0;
    if (!trovaChiave(SectionName, KeyName, s, k))
        return {};
    return sezioni_[s].Keys[k].Value;
}

bool clsGestINI::SetKeyValue(const QString& SectionName, const QString& KeyName, const QString& Value)
{
    int s = 0, k = 0;
    return trovaChiave(SectionName, KeyName, s, k) && ImpostaValore(s, k, Value);
}

bool clsGestINI::ChangeSectionName(const QString& OldName, const QString& NewName)
{
    if (!caricato_)
        return false;
    const int s = trovaSezione(OldName);
    // Only the first section of that name is renamed.
    return s >= 0 && RinominaSezione(s, NewName);
}

bool clsGestINI::ChangeKeyName(const QString& SectionName, const QString& OldName, const QString& NewName)
{
    int s = 0, k = 0;
    return trovaChiave(SectionName, OldName, s, k) && RinominaChiave(s, k, NewName);
}

bool clsGestINI::RemoveKey(const QString& SectionName, const QString& KeyName)
{
    int s = 0, k = 0;
    if (!trovaChiave(SectionName, KeyName, s, k))
        return false;
    // Only marked, so the body indices stay valid. trovaChiave still finds the key afterwards.
    sezioni_[s].Keys[k].Removed = true;
    return true;
}

bool clsGestINI::RemoveSection(const QString& SectionName)
{
    if (!caricato_)
        return false;
    bool trovata = false;
    // Unlike the other by-name methods, this marks every section of that name.
    for (IniSection& s : sezioni_) {
        if (s.Name == SectionName) {
            s.Removed = true;
            trovata = true;
        }
    }
    return trovata;
}

void clsGestINI::aggiungiSezione(const QString& nome)
{
    IniSection s;
    s.Name = nome;
    sezioni_ << s;
    // With an empty Forma, chiaviLette is 0 and the body is empty, so all of its keys count as
    // added and are written straight after its header.
    forme_ << Forma{};
}

bool clsGestINI::SezioneGiaPresente(int sezione, const QString& nome) const
{
    for (int i = 0; i < sezioni_.size(); ++i)
        if (i != sezione && !sezioni_[i].Removed
            && sezioni_[i].Name.trimmed().compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool clsGestINI::AddSection(const QString& SectionName)
{
    // trovaSezione rejects an exact match, removed sections included. SezioneGiaPresente rejects a
    // live section that differs only in case or outer blanks.
    if (!caricato_ || !NomeSezioneValido(SectionName) || trovaSezione(SectionName) >= 0
        || SezioneGiaPresente(-1, SectionName))
        return false;
    aggiungiSezione(SectionName);
    return true;
}

bool clsGestINI::AddKey(const QString& SectionName, const QString& KeyName, const QString& Value)
{
    int s = 0, k = 0;
    if (!caricato_ || !NomeChiaveValido(KeyName) || !ValoreValido(Value) || trovaChiave(SectionName, KeyName, s, k))
        return false;
    // The key goes to the last section of that name.
    int ultima = -1;
    for (int i = 0; i < sezioni_.size(); ++i)
        if (sezioni_[i].Name == SectionName)
            ultima = i;
    if (ultima < 0) {
        // Fails when the name is invalid or clashes with a live section by case.
        if (!AddSection(SectionName))
            return false;
        ultima = int(sezioni_.size()) - 1;
    }
    sezioni_[ultima].Keys << IniKey{KeyName, Value, false};
    return true;
}

// ---------------------------------------------------------------- by position

bool clsGestINI::RinominaSezione(int sezione, const QString& nome)
{
    if (!caricato_ || sezione < 0 || sezione >= sezioni_.size() || !NomeSezioneValido(nome)
        || SezioneGiaPresente(sezione, nome))
        return false;
    sezioni_[sezione].Name = nome;
    return true;
}

bool clsGestINI::RinominaChiave(int sezione, int chiave, const QString& nome)
{
    if (!caricato_ || sezione < 0 || sezione >= sezioni_.size() || chiave < 0
        || chiave >= sezioni_[sezione].Keys.size() || !NomeChiaveValido(nome))
        return false;
    sezioni_[sezione].Keys[chiave].Name = nome;
    return true;
}

bool clsGestINI::ImpostaValore(int sezione, int chiave, const QString& valore)
{
    if (!caricato_ || sezione < 0 || sezione >= sezioni_.size() || chiave < 0
        || chiave >= sezioni_[sezione].Keys.size() || !ValoreValido(valore))
        return false;
    // An empty value is accepted, and TestoINI then leaves the key out.
    sezioni_[sezione].Keys[chiave].Value = valore;
    return true;
}

QList<clsGestINI::RigaVista> clsGestINI::Vista() const
{
    QList<RigaVista> righe;
    if (!caricato_)
        return righe;
    for (int i = 0; i < sezioni_.size(); ++i) {
        // Each section's header row comes first, with chiave -1, followed by its key rows.
        righe << RigaVista{i, -1};
        for (int k = 0; k < sezioni_[i].Keys.size(); ++k)
            righe << RigaVista{i, k};
    }
    return righe;
}

} // namespace brelta
