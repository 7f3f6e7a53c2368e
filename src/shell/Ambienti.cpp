/*
 * Reads, lists and adds the data locations kept in the settings file, one section per number, and
 * guards the adding with an access code asked in an input box. ElencoAmbienti builds the entries
 * that TestoVoceAmbiente prints and that PrimoAmbienteLibero and AggiungiAmbiente take. A
 * successful AggiungiAmbiente writes the new section and then points the folder fields of Proc()
 * at it, so the process state changes only after the file is saved.
 */
#include "shell/Ambienti.h"
#include "foundations/Configurazione.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"

#include <QFileInfo>

namespace brelta {

namespace {

const QString TitoloCodice = QStringLiteral("POSIZIONE DATABASE");

bool cartellaEsistente(const QString& percorso)
{
    // A folder counts as existing only when both checks agree; the third argument of EsisteFile is
    // passed as true on every call in this file.
    return EsisteFile(percorso, AttributoCartella, true) && EsisteCartella(percorso);
}

} // namespace

QString TestoVoceAmbiente(const VoceAmbiente& voce)
{
    // Example: number 2 with a missing folder gives "3 * " followed by the folder.
    return QString::number(voce.numero + 1) + (voce.esistente ? QStringLiteral("    ") : QStringLiteral(" * "))
        + voce.cartella;
}

QList<VoceAmbiente> ElencoAmbienti()
{
    QList<VoceAmbiente> elenco;
    // Numbers with a blank FILE are skipped, so the list can have gaps, e.g. entries 0, 1 and 4.
    for (int n = 0; n < kNumeroAmbienti; ++n) {
        const QString file
            = LeggiIni(Proc().FileIni, QString::fromLatin1(Impostazioni::SezionePercorsi) + TestoAmbiente(n),
                       QString::fromLatin1(Impostazioni::ChiaveBaseAmbiente));
        if (file.isEmpty())
            continue;
        elenco << VoceAmbiente{n, file, cartellaEsistente(file)};
    }
    return elenco;
}

int PrimoAmbienteLibero(const QList<VoceAmbiente>& elenco)
{
    for (int n = 0; n < kNumeroAmbienti; ++n) {
        bool usato = false;
        // Each number is checked against every entry, so the list does not need to be sorted.
        for (const VoceAmbiente& v : elenco)
            usato = usato || v.numero == n;
        if (!usato)
            return n;
    }
    return -1;
}

QString CodiceAccessoAmbienti()
{
    const QString codice = LeggiIni(Proc().FileIni, QString::fromLatin1(kSezioneCodiceAmbienti),
                                    QString::fromLatin1(kChiaveCodiceAmbienti));
    // A blank setting and a missing one are treated the same way.
    return codice.isEmpty() ? QString::fromLatin1(kCodiceAmbientiPredefinito) : codice;
}

bool CodiceAccessoAmbientiValido(const QString& risposta)
{
    // Comparison ignores case only; spaces around the answer count.
    return risposta.toUpper() == CodiceAccessoAmbienti().toUpper();
}

EsitoCodiceAccesso ChiediCodiceAccessoAmbienti()
{
    for (int prova = 0; prova < 3; ++prova) {
        const std::optional<QString> risposta
            = dialoghi().chiediTesto(TitoloCodice, QStringLiteral("DIGITARE LA PASSWORD"), QString(), true);
        // A cancel (no value) and an answer of only spaces both end the loop without using up the
        // remaining tries.
        if (!risposta || risposta->trimmed().isEmpty())
            return EsitoCodiceAccesso::Abbandonato;
        if (CodiceAccessoAmbientiValido(*risposta))
            return EsitoCodiceAccesso::Valido;
    }
    MsgBox(QStringLiteral("PASSWORD ERRATA"));
    return EsitoCodiceAccesso::Errato;
}

EsitoNuovoAmbiente AggiungiAmbiente(const QString& cartellaScelta, const QList<VoceAmbiente>& elenco, int* numero)
{
    // The final separator is dropped so that "/Dati" and the sub-folder names are joined with
    // exactly one slash.
    const QString base = ImpostaSeparatoreFinale(cartellaScelta, false);
    if (base.isEmpty() || !cartellaEsistente(base + QStringLiteral("/Dati"))) {
        MsgBox(QStringLiteral("Cartella senza DATI"));
        return EsitoNuovoAmbiente::SenzaDati;
    }
    // The number is taken from the list passed in, not re-read from the file, so the list must be
    // current.
    const int n = PrimoAmbienteLibero(elenco);
    if (n < 0)
        return EsitoNuovoAmbiente::Completo;

    const QString numeroTesto = TestoAmbiente(n);
    const QString sezione = QString::fromLatin1(Impostazioni::SezionePercorsi) + numeroTesto;
    // chiavi[0] is FILE; the entries after it follow the order of the table rows marked for a new
    // environment, and the assignments to Proc() below read them by that position.
    QList<std::pair<const char*, QString>> chiavi = {{Impostazioni::ChiaveBaseAmbiente, base}};
    for (const CartellaAmbiente& c : TabellaCartelle())
        if (c.nuovoAmbiente)
            chiavi.append({c.chiave, base + QLatin1Char('/') + QString::fromLatin1(c.sottocartella)});

    // All the keys go in one write: a failed write leaves no half-made environment, and the
    // folder values stay those of the active one.
    ValoriProcesso& p = Proc();
    FileIni ini;
    // Any load state except unreadable is accepted, so a missing settings file is created by the
    // save.
    bool scritto = ini.carica(p.FileIni) != FileIni::Stato::Illeggibile;
    for (const auto& [chiave, valore] : chiavi)
        scritto = scritto && ini.imposta(sezione, QString::fromLatin1(chiave), valore);
    scritto = scritto && ini.salva(p.FileIni);
    if (!scritto) {
        MsgBox(QStringLiteral("Impossibile scrivere il file delle impostazioni:") + QLatin1Char('\n') + p.FileIni);
        return EsitoNuovoAmbiente::ErroreScrittura;
    }

    p.NumeroAmbiente = numeroTesto;
    p.SezionePercorsi = sezione;
    p.CartellaBase = base;
    p.CartellaDati = base + QStringLiteral("/Dati");
    p.CartellaSalvataggi = chiavi[1].second;
    p.CartellaIscrizioni = chiavi[2].second;
    p.CartellaModuli = chiavi[3].second;
    p.CartellaTemp = chiavi[4].second;
    p.CartellaSchede = chiavi[5].second;
    p.CartellaImpExp = chiavi[6].second;
    // The caller may pass null when it does not need the number.
    if (numero)
        *numero = n;
    return EsitoNuovoAmbiente::Aggiunto;
}

QString CartellaInizialeNuovoAmbiente()
{
    const QString base = Proc().CartellaBase.trimmed();
    if (base.isEmpty())
        return {};
    // absolutePath gives the parent folder, e.g. "/dati/gare" gives "/dati".
    return QFileInfo(base).absolutePath();
}

} // namespace brelta
