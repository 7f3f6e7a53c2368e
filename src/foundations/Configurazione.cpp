/*
 * Fills the shared process values returned by Proc() from the settings file named in
 * Proc().FileIni: operator name, active environment, base and data folders, the sub-folders
 * (created one level deep when missing), printer, print kind and zip program. CaricaConfigurazione
 * runs these steps in a fixed order, because later steps read values that earlier ones store:
 * sottocartella reads SezionePercorsi and CartellaBase. When the stored environment's base folder
 * is missing, CercaAmbienteValido picks another and rewrites the settings file. TerminaProgramma
 * closes the database and the files, writes the run record and exits.
 */
#include "foundations/Configurazione.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/Registro.h"
#include "foundations/Servizi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace brelta {

namespace {

// Function-local holder of the installed default-printer lookup. It stays empty until
// impostaStampantePredefinita is called, so callers must test it before calling it.
std::function<QString()>& stampantePredefinitaSistema()
{
    static std::function<QString()> predefinita;
    return predefinita;
}

// Every read goes to Proc().FileIni, so that field must be set before any of these helpers runs.
QString leggi(const QString& sezione, const QString& chiave)
{
    return LeggiIni(Proc().FileIni, sezione, chiave);
}

// The section name is SezionePercorsi with the environment's number text appended. With
// TestoAmbiente, environment 0 uses the bare section name and environment 3 appends "3".
QString baseDellAmbiente(const QString& numero)
{
    return leggi(QString::fromLatin1(Impostazioni::SezionePercorsi) + numero, QString::fromLatin1(Impostazioni::ChiaveBaseAmbiente));
}

// A blank or whitespace-only path counts as missing. A plain file with the folder's name fails the
// isDir test.
bool cartellaEsistente(QString percorso)
{
    if (percorso.trimmed().isEmpty())
        return false;
    return EsisteFile(percorso, 16, true) && QFileInfo(percorso).isDir();
}

// Gives the text shown after the number in the SAVE error box. Any number not listed gets the
// general access message.
QString descrizioneErrore(int numero)
{
    switch (numero) {
    case 52: return QStringLiteral("Nome o numero di file non valido");
    case 57: return QStringLiteral("Errore di I/O sulla periferica");
    case 61: return QStringLiteral("Disco pieno");
    case 68: return QStringLiteral("Periferica non disponibile");
    case 71: return QStringLiteral("Disco non pronto");
    case 76: return QStringLiteral("Impossibile trovare il percorso");
    default: return QStringLiteral("Errore di accesso al percorso/file");
    }
}

// The sub-folder of a key, or base + default name when the key is blank; created (one level)
// when missing. On failure the file-error number is left in *errore.
QString sottocartella(const QString& chiave, const QString& predefinita, int* errore)
{
    QString valore = leggi(Proc().SezionePercorsi, chiave);
    // A blank key falls back on CartellaBase, so CartellaBase must already be resolved.
    if (valore.isEmpty())
        valore = Proc().CartellaBase + QLatin1Char('/') + predefinita;
    *errore = 0;
    if (!QFileInfo(valore).isDir()) {
        const QByteArray nativo = QFile::encodeName(valore);
        // mkdir creates only the last level, so a missing parent makes it fail. errno is then
        // turned into the program's file-error number.
        if (::mkdir(nativo.constData(), 0777) != 0)
            *errore = NumeroErroreFile(errno, valore);
    }
    // The path is returned even when creation failed, so the caller still stores it.
    return valore;
}

} // namespace

QString TestoAmbiente(int n) { return n == 0 ? QString() : QString::number(n); }

void impostaStampantePredefinita(std::function<QString()> predefinita)
{
    stampantePredefinitaSistema() = std::move(predefinita);
}

void CaricaConfigurazione(bool stampantePredefinita)
{
    ValoriProcesso& p = Proc();
    p.Esito = 0;
    p.NomeOperatore = leggi(sezioneDi(Impostazioni::BaseOperatore), chiaveDi(Impostazioni::BaseOperatore));
    // A blank setting falls back on a fixed operator name.
    if (p.NomeOperatore.isEmpty())
        p.NomeOperatore = QStringLiteral("marvo");

    p.NumeroAmbiente = leggi(sezioneDi(Impostazioni::BasePosizione), chiaveDi(Impostazioni::BasePosizione));
    QString candidata = baseDellAmbiente(p.NumeroAmbiente);
    if (!cartellaEsistente(candidata)) {
        // Besides returning the number, CercaAmbienteValido rewrites p.NumeroAmbiente and the
        // settings file. SezionePercorsi, built below, therefore follows the environment that was
        // found.
        const int n = CercaAmbienteValido();
        if (n >= 0) {
            candidata = baseDellAmbiente(TestoAmbiente(n));
        } else {
            // The parent of the program folder.
            candidata = QFileInfo(p.CartellaProgramma).absolutePath();
        }
    }
    p.CartellaBase = QDir::cleanPath(candidata.trimmed());
    // The size check keeps a lone root "/" intact; otherwise the appended "/Dati" would start with
    // a doubled slash.
    if (p.CartellaBase.size() > 1 && p.CartellaBase.endsWith(QLatin1Char('/')))
        p.CartellaBase.chop(1);
    p.SezionePercorsi = QString::fromLatin1(Impostazioni::SezionePercorsi) + p.NumeroAmbiente;
    p.CartellaDati0 = p.CartellaBase + QStringLiteral("/Dati0");
    p.CartellaDati = p.CartellaBase + QStringLiteral("/Dati");

    // A file named "Dati" is no data folder; an unreachable one shows its file error first.
    if (!cartellaEsistente(p.CartellaDati)) {
        MsgBox(QStringLiteral("Cartella con i Dati inesistente"));
        FineProcesso(1);
    }

    p.Esito = 0;
    int errore = 0;
    // SAVE is resolved on its own because only its failure is reported. The loop below skips it
    // and skips entries with an empty key, and it reuses errore without reading it.
    const CartellaAmbiente& salvataggi = CartellaDaChiave("SAVE");
    p.CartellaSalvataggi = sottocartella(QString::fromLatin1(salvataggi.chiave), QString::fromLatin1(salvataggi.sottocartella), &errore);
    if (errore != 0)
        MsgBox(QStringLiteral("ERRORE SAVE") + QLatin1Char('\n') + p.CartellaSalvataggi + QLatin1Char('\n')
               + QString::number(errore) + QLatin1Char('-') + descrizioneErrore(errore));
    for (const CartellaAmbiente& c : TabellaCartelle())
        if (*c.chiave && qstrcmp(c.chiave, "SAVE") != 0)
            p.*c.valore = sottocartella(QString::fromLatin1(c.chiave), QString::fromLatin1(c.sottocartella), &errore);

    p.NomeStampante = leggi(sezioneDi(Impostazioni::StampaStampante), chiaveDi(Impostazioni::StampaStampante));
    if (p.NomeStampante.isEmpty() && stampantePredefinita)
        p.NomeStampante = stampantePredefinitaSistema() ? stampantePredefinitaSistema()() : QString();
    p.TipoStampa = TipoStampaDa(leggi(sezioneDi(Impostazioni::StampaTipo), chiaveDi(Impostazioni::StampaTipo)));

    p.ProgrammaZip = CercaProgrammaZip();
    QString zip = p.ProgrammaZip;
    // An archiver found on the search path wins. When none is found, or EsisteFile rejects it, the
    // settings key is used instead.
    if (zip.isEmpty() || !EsisteFile(zip, 0, true))
        p.ProgrammaZip = leggi(sezioneDi(Impostazioni::EmailZip), chiaveDi(Impostazioni::EmailZip));
}

int CercaAmbienteValido()
{
    // Environments are tried in order 0..9, and the first one with an existing base folder wins.
    // Nothing is written to the settings file when none is found.
    for (int n = 0; n <= 9; ++n) {
        const QString numero = TestoAmbiente(n);
        if (cartellaEsistente(baseDellAmbiente(numero))) {
            Proc().NumeroAmbiente = numero;
            ScriviIni(Proc().FileIni, sezioneDi(Impostazioni::BasePosizione), chiaveDi(Impostazioni::BasePosizione), numero);
            return n;
        }
    }
    return -1;
}

QString CercaProgrammaZip()
{
    // 7z is preferred over zip.
    for (const char* nome : {"7z", "zip"}) {
        const QString trovato = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!trovato.isEmpty())
            return trovato;
    }
    return {};
}

QString TipoStampaDa(const QString& valore)
{
    // Only the first character counts, with exact case: "Pdf" gives "P", while "pdf" and "" give
    // "V".
    const QString primo = valore.left(1);
    if (primo == QLatin1String("V") || primo == QLatin1String("D") || primo == QLatin1String("P"))
        return primo;
    return QStringLiteral("V");
}

void TerminaProgramma()
{
    // Closes the database before the files, then writes the run record, then exits with code 0.
    ChiudiDatabase();
    ChiudiTuttiIFile();
    ScriviRecordEsecuzione(Proc().CartellaProgramma, QStringLiteral(BRELTA_VERSION), Adesso());
    FineProcesso(0);
}

} // namespace brelta
