/*
 * Maps registry-style keys onto sections of one UTF-8 INI store, read and written through FileIni.
 * Every read or write first turns root and sub-key into a section name with SezioneRegistro, so a
 * bad key fails before the store is touched. Each call loads the whole store afresh. A write loads
 * it through apriPerScrivere, changes it in memory and saves it in one go, so nothing is held
 * between calls.
 */
#include "foundations/Registro.h"
#include "foundations/Valori.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace brelta {

namespace {

// Empty means the default path under the generic config folder; impostaFileRegistro sets or clears
// it.
QString g_fileRegistro;

const QString kValoreSenzaNome = QStringLiteral("@");

// A blank or all-space value name becomes "@", the unnamed value, so "" and "  " reach the same
// key.
QString nomeValore(const QString& nome)
{
    const QString t = nome.trimmed();
    return t.isEmpty() ? kValoreSenzaNome : t;
}

// Only the two HKEY roots get a prefix. The program-settings area, and any value outside the enum,
// gives "", so the sub-key stands alone.
QString prefissoRadice(RadiceRegistro radice)
{
    switch (radice) {
    case RadiceRegistro::UtenteCorrente:
        return QStringLiteral("HKEY_CURRENT_USER\\");
    case RadiceRegistro::Macchina:
        return QStringLiteral("HKEY_LOCAL_MACHINE\\");
    case RadiceRegistro::ImpostazioniProgrammi:
        break;
    }
    return {};
}

// Loads the store for a change; false when it exists but cannot be read (it must not be
// replaced then) or its folder cannot be made.
bool apriPerScrivere(FileIni& ini, QString& percorso)
{
    // The folder is made first so that a first write on a new account can save. A missing store
    // still passes, but one that exists and cannot be read stops the write, so its contents are
    // never replaced by the new value alone.
    percorso = FileRegistro();
    if (!QDir().mkpath(QFileInfo(percorso).path()))
        return false;
    return ini.carica(percorso) != FileIni::Stato::Illeggibile;
}

} // namespace

QString FileRegistro()
{
    if (!g_fileRegistro.isEmpty())
        return g_fileRegistro;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Brelta/registry.ini");
}

void impostaFileRegistro(const QString& percorso) { g_fileRegistro = percorso; }

QString SezioneRegistro(RadiceRegistro radice, const QString& sottoChiave)
{
    QString t = sottoChiave.trimmed();
    t.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // " /Software//Foo/ " becomes "Software\Foo": slashes turn into backslashes, and the split
    // drops the empty parts left by doubled or end separators.
    const QStringList parti = t.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString percorso = parti.join(QLatin1Char('\\'));
    // A "]" would close the section header early and a line break or NUL would split it, so such
    // names are refused rather than escaped.
    if (percorso.isEmpty() || percorso.contains(QLatin1Char(']')) || percorso.contains(QLatin1Char('\r'))
        || percorso.contains(QLatin1Char('\n')) || percorso.contains(QChar(0)))
        return {};
    // The other roots' sections begin with "HKEY_": a program of that name would meet them.
    if (radice == RadiceRegistro::ImpostazioniProgrammi && percorso.startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive))
        return {};
    return prefissoRadice(radice) + percorso;
}

bool LeggiRegistro(RadiceRegistro radice, const QString& sottoChiave, const QString& nomeValore_, QString& valore)
{
    valore.clear();
    const QString sezione = SezioneRegistro(radice, sottoChiave);
    if (sezione.isEmpty())
        return false;
    FileIni ini(FileIni::Codifica::Utf8);
    // Any state other than Letto, a missing store included, reads as "no value".
    if (ini.carica(FileRegistro()) != FileIni::Stato::Letto)
        return false;
    const std::optional<QString> t = ini.testoChiave(sezione, nomeValore(nomeValore_));
    if (!t)
        return false;
    valore = t->left(kLunghezzaMassimaValore);
    return true;
}

bool ScriviRegistro(RadiceRegistro radice, const QString& sottoChiave, const QString& nomeValore_,
                    const QString& valore)
{
    const QString sezione = SezioneRegistro(radice, sottoChiave);
    if (sezione.isEmpty())
        return false;
    FileIni ini(FileIni::Codifica::Utf8);
    QString percorso;
    if (!apriPerScrivere(ini, percorso))
        return false;
    // salva runs only when imposta accepted the value, so a refused value leaves the file
    // untouched.
    return ini.imposta(sezione, nomeValore(nomeValore_), valore) && ini.salva(percorso);
}

QString VersioneRecord(const QString& versione)
{
    const QStringList parti = versione.split(QLatin1Char('.'));
    auto numero = [&parti](int i) {
        bool ok = false;
        const int n = i < parti.size() ? parti[i].trimmed().toInt(&ok) : 0;
        return ok ? n : 0;
    };
    return QStringLiteral("%1.%2.%3").arg(numero(0)).arg(numero(1)).arg(numero(3));
}

QString DataOraRecord(const QDateTime& quando)
{
    return quando.isValid() ? TestoDataOra(quando) : QString();
}

bool ScriviRecordEsecuzione(const QString& cartellaProgramma, const QString& versione, const QDateTime& adesso,
                            const QString& programma)
{
    // A program name beginning with "HKEY_" makes SezioneRegistro return "", so no record is
    // written.
    const QString nome = programma.trimmed().isEmpty() ? Proc().NomeProgramma : programma.trimmed();
    const QString sezione = SezioneRegistro(RadiceRegistro::ImpostazioniProgrammi, nome + QStringLiteral("\\Setting"));
    if (sezione.isEmpty())
        return false;
    FileIni ini(FileIni::Codifica::Utf8);
    QString percorso;
    if (!apriPerScrivere(ini, percorso))
        return false;
    // All three values or none.
    return ini.imposta(sezione, QStringLiteral("ExePath"), cartellaProgramma)
           && ini.imposta(sezione, QStringLiteral("ExeRun"), DataOraRecord(adesso))
           && ini.imposta(sezione, QStringLiteral("ExeVersion"), VersioneRecord(versione)) && ini.salva(percorso);
}

} // namespace brelta
