/*
 * Builds lists of (table, fields, card field) steps for a card, name or birth-date change and runs
 * them through EseguiPiano, which issues one UPDATE per step inside a transaction and logs "table
 * - OK" for each. Before its statement runs, each step's table is checked for a valid name and for
 * its presence in sqlite_master. The first failure records the table and error, cancels the
 * transaction and returns. The three public changes trim the card, skip equal values and pass the
 * outcome to concludi. concludi either shows the failure message or marks the rankings for
 * regeneration.
 */
#include "competitions/CambiIdentita.h"

#include "competitions/Atleti.h"
#include "competitions/Gare.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"

namespace brelta {

namespace {

PassoIdentita passo(const QString& tabella, QStringList campi, const QString& tessera)
{
    return {tabella, std::move(campi), tessera};
}

// Counts the tables with this name, ignoring case. A failed query takes the recordset's first
// error (a default ErroreDb when it has none); a count of zero becomes ErroreTabellaInesistente
// with the name appended.
bool tabellaEsiste(const QString& tabella, ErroreDb* errore)
{
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {tabella})) {
        *errore = rs.Errori().value(0);
        return false;
    }
    if (rs.Campo(0).toInt() == 0) {
        *errore = {ErroreTabellaInesistente, QStringLiteral("Tabella inesistente: ") + tabella};
        return false;
    }
    return true;
}

} // namespace

// Every step writes and matches the same card field. With suffisso "P1" the tables are Atleta_P1,
// Iscrizioni_P1 and Punteggi_P1, then uAbbPodi, wIscritti and wPunteggi with no suffix.
QList<PassoIdentita> PianoCambioTessera(const QString& suffisso)
{
    return {passo(QStringLiteral("Atleta_") + suffisso, {QStringLiteral("AtlCodice")}, QStringLiteral("AtlCodice")),
            passo(QStringLiteral("Iscrizioni_") + suffisso, {QStringLiteral("GarTessera")}, QStringLiteral("GarTessera")),
            passo(QStringLiteral("Punteggi_") + suffisso, {QStringLiteral("WpnTessera")}, QStringLiteral("WpnTessera")),
            passo(QStringLiteral("uAbbPodi"), {QStringLiteral("Atleta")}, QStringLiteral("Atleta")),
            passo(QStringLiteral("wIscritti"), {QStringLiteral("IscTessera")}, QStringLiteral("IscTessera")),
            passo(QStringLiteral("wPunteggi"), {QStringLiteral("WpnTessera")}, QStringLiteral("WpnTessera"))};
}

// The written field differs from the card field that selects the rows, so a step sets the name
// wherever the old card still matches.
QList<PassoIdentita> PianoNominativo(const QString& suffisso)
{
    return {passo(QStringLiteral("Punteggi_") + suffisso, {QStringLiteral("WpnNominativo")}, QStringLiteral("WpnTessera")),
            passo(QStringLiteral("wIscritti"), {QStringLiteral("IscNome")}, QStringLiteral("IscTessera")),
            passo(QStringLiteral("wPunteggi"), {QStringLiteral("WpnNominativo")}, QStringLiteral("WpnTessera"))};
}

// Punteggi and wPunteggi take the single WpnData field and so receive the day serial; wIscritti
// has three fields and so receives day, month and year from the triple.
QList<PassoIdentita> PianoDataNascita(const QString& suffisso)
{
    return {passo(QStringLiteral("Punteggi_") + suffisso, {QStringLiteral("WpnData")}, QStringLiteral("WpnTessera")),
            passo(QStringLiteral("wIscritti"),
                  {QStringLiteral("IscNatoGG"), QStringLiteral("IscNatoMM"), QStringLiteral("IscNatoAA")},
                  QStringLiteral("IscTessera")),
            passo(QStringLiteral("wPunteggi"), {QStringLiteral("WpnData")}, QStringLiteral("WpnTessera"))};
}

QString EsitoPiano::messaggio() const
{
    // The log ends each table with a line feed. After two tables succeed and the third fails, the
    // text reads "Atleta_P1 - OK", "Iscrizioni_P1 - OK", "Punteggi_P1", then the number and
    // description.
    return log + tabellaFallita + u'\n' + QString::number(errore.numero) + QStringLiteral(" - ") + errore.descrizione;
}

EsitoPiano EseguiPiano(const QList<PassoIdentita>& piano, const QString& tessera, const QVariant& valore,
                       const QVariantList& valoreTriplo)
{
    EsitoPiano esito;
    Transazione t;
    // Every failure path returns through here. The log keeps the tables already updated, and the
    // transaction is cancelled before the copy is returned.
    auto fallisci = [&](const QString& tabella, const ErroreDb& e) {
        esito.riuscito = false;
        esito.tabellaFallita = tabella;
        esito.errore = e;
        t.Annulla();
        return esito;
    };
    // A transaction that cannot start is charged to the plan's first table, which is an empty name
    // when the plan is empty.
    if (!t.Attiva())
        return fallisci(piano.value(0).tabella, ErroriAdo().value(0));
    for (const PassoIdentita& p : piano) {
        ErroreDb e;
        if (!NomeTabellaValido(p.tabella) || !tabellaEsiste(p.tabella, &e))
            return fallisci(p.tabella, e);
        QStringList assegna;
        QVariantList valori;
        // A one-field step binds valore; otherwise field i binds valoreTriplo[i]. For a triple {5,
        // 3, 2010} this gives "IscNatoGG = ?, IscNatoMM = ?, IscNatoAA = ?" bound to 5, 3, 2010.
        for (int i = 0; i < p.campi.size(); ++i) {
            assegna << p.campi[i] + QStringLiteral(" = ?");
            valori << (p.campi.size() == 1 ? valore : valoreTriplo.value(i));
        }
        // The card is bound last because the WHERE placeholder follows all the SET placeholders.
        valori << tessera;
        // Shown once, by the caller, after the tables it changed before the failure.
        ErroriPasso errori;
        if (!EseguiPasso(QStringLiteral("UPDATE ") + IdentificatoreSql(p.tabella) + QStringLiteral(" SET ")
                             + assegna.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + p.campoTessera
                             + QStringLiteral(" = ?"),
                         valori, errori))
            return fallisci(p.tabella, PrimoErrore(errori));
        esito.log += p.tabella + QStringLiteral(" - OK\n");
    }
    // A commit failure is charged to the plan's last table.
    if (!t.Conferma())
        return fallisci(piano.last().tabella, ErroriAdo().value(0));
    return esito;
}

namespace {

// The rankings are marked for regeneration only after a run that succeeded.
bool concludi(const EsitoPiano& e)
{
    if (!e.riuscito) {
        MsgBox(e.messaggio());
        return false;
    }
    SegnaClassificheDaRigenerare();
    return true;
}

} // namespace

bool CambiaTessera(const QString& suffisso, const QString& vecchia, const QString& nuova)
{
    // The card is trimmed before the check, so " 12345 " is both checked and written as "12345".
    const QString nuovaTessera = nuova.trimmed();
    if (!TesseraBenFormata(nuovaTessera)) {
        MostraMessaggioCarattereTessera();
        return false;
    }
    Transazione t;
    // The holder is looked up inside the transaction, so no one takes the card meanwhile.
    const std::optional<QString> titolare = NomeTitolareTessera(QStringLiteral("Atleta_") + suffisso, nuovaTessera);
    // nullopt means the lookup failed and its error was already shown; a null text means no
    // athlete holds the card.
    if (!titolare)
        return false;
    if (!titolare->isNull()) {
        MsgBox(QStringLiteral("TESSERA già abbinata all'Atleta\n") + *titolare
               + QStringLiteral("\nIl suo utilizzo non è possibile"));
        return false;
    }
    const EsitoPiano e = EseguiPiano(PianoCambioTessera(suffisso), vecchia.trimmed(), nuovaTessera);
    // The plan succeeded but the outer commit did not. The outcome is turned into a failure
    // carrying the first ADO error, and its log of updated tables is kept.
    if (e.riuscito && !t.Conferma()) {
        EsitoPiano f = e;
        f.riuscito = false;
        f.errore = ErroriAdo().value(0);
        return concludi(f);
    }
    return concludi(e);
}

bool RiportaNominativo(const QString& suffisso, const QString& tessera, const QString& vecchio, const QString& nuovo)
{
    // The comparison is exact, so a change of case alone still runs the plan.
    if (vecchio == nuovo)
        return true;
    return concludi(EseguiPiano(PianoNominativo(suffisso), tessera.trimmed(), nuovo));
}

bool RiportaDataNascita(const QString& suffisso, const QString& tessera, qint32 vecchia, qint32 nuova)
{
    if (vecchia == nuova)
        return true;
    // A serial of zero or below writes 0 to the day, month and year fields as well as to WpnData.
    QVariantList triplo{0, 0, 0};
    if (nuova > 0) {
        const QDate d = GiornoDaSeriale(nuova);
        triplo = {d.day(), d.month(), d.year()};
    }
    return concludi(EseguiPiano(PianoDataNascita(suffisso), tessera.trimmed(), nuova, triplo));
}

} // namespace brelta
