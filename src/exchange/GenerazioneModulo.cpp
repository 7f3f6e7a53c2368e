/*
 * Builds a club's entry workbook for a competition: the template is copied into the entries
 * folder, the heading is written into the workbook's "Titolo" name, the club is loaded, and, when
 * the club has any email address, the workbook is mailed through the caller's sender. The workbook
 * is then moved to the sent folder only when the sender returns 0, otherwise to the to-send
 * folder. Every return goes through fine, so Proc().Esito is reset to 0 whatever the outcome, and
 * any failure before the mail step returns EsitoModuloNonInviato.
 */
#include "exchange/GenerazioneModulo.h"

#include "exchange/NomiModuli.h"
#include "exchange/xlsx/ScritturaCartella.h"
#include "foundations/Archivi.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Valori.h"

#include <QFile>
#include <QStringList>

namespace brelta {

namespace {

// Puts the workbook in the folder, replacing a file of the same name there.
void archivia(const QString& percorso, const QString& cartella)
{
    // The workbook keeps its file name, taken from its path, inside the target folder.
    const QString destinazione = ImpostaSeparatoreFinale(cartella, true) + NomeFileDa(percorso, QStringLiteral("/"), false);
    // QFile::rename does not overwrite an existing file, so the old one is removed first.
    if (EsisteFile(destinazione, AttributoNormale, true))
        CancellaFile(destinazione);
    QFile::rename(percorso, destinazione);
}

} // namespace

QString TestoMailModulo(const RichiestaModulo& r)
{
    // Parts are joined by '~'; for progressivoGara 2 and numeroGare 5 the programme line reads
    // "... - prova 2 su 5".
    return QStringLiteral("In allegato il Modulo per le Iscrizioni delle Vs. Atlete alla seguente GARA:~")
           + QStringLiteral("Anno agonistico ") + QString::number(r.anno) + u'~'
           + QStringLiteral("Programma: ") + r.programma + QStringLiteral(" - prova ") + QString::number(r.progressivoGara)
           + QStringLiteral(" su ") + QString::number(r.numeroGare) + u'~'
           + QStringLiteral("il giorno: ") + r.data + QStringLiteral("  presso la Società: ") + r.societaOrganizzatrice;
}

QString DestinatariSocieta(const QString& email1, const QString& email2, const QString& email3)
{
    // Blank addresses are skipped and kept ones trimmed: " A ", "", "B" gives "A;B"; all blank
    // gives "".
    QStringList indirizzi;
    for (const QString& e : {email1, email2, email3})
        if (!e.trimmed().isEmpty())
            indirizzi << e.trimmed();
    return indirizzi.join(u';');
}

QString GeneraModulo(const RichiestaModulo& richiesta, const InvioMail& invia)
{
    QString esito = QString::fromLatin1(EsitoModuloNonInviato);
    // Reads esito when called, so the value set by the mail step is the one returned.
    const auto fine = [&] {
        Proc().Esito = 0;
        return esito;
    };
    if (!richiesta.generazioneAbilitata)
        return fine();

    // The copy of the template, replacing an older workbook of the same name.
    const QString percorso = ImpostaSeparatoreFinale(richiesta.cartellaIscrizioni, true) + NomeModuloInviato(richiesta.radice);
    if (EsisteFile(percorso, AttributoNormale, true))
        CancellaFile(percorso);
    // A failed copy leaves nothing to archive and returns the not-sent outcome.
    if (!CopiaFile(richiesta.modello, percorso, true))
        return fine();
    const qint32 societa = NumeroCome<qint32>(ValoreCampo(richiesta.codiceSocieta));
    // A club code read as 0 stops here, before anything is written into the copy.
    if (societa == 0)
        return fine();

    // The heading: the competition on the first row, the club and its code on the second.
    const QList<QList<std::optional<QString>>> titolo{
        {std::nullopt, richiesta.programma, richiesta.progressivo, richiesta.data, richiesta.societaOrganizzatrice},
        {std::nullopt, richiesta.nomeSocieta, std::nullopt,
         QStringLiteral("'%1'").arg(societa, 4, 10, QLatin1Char('0')), std::nullopt}};
    // Club code 7 goes in as '0007': four digits, zero-padded, between single quotes.
    if (!xlsx::ScriviNomeDefinito(percorso, QStringLiteral("Titolo"), titolo))
        return fine();
    // Fills Proc().SocietaCorrente, whose email fields are read just below.
    if (!CaricaSocietaCorrente(societa))
        return fine();

    const RecordSocieta& club = Proc().SocietaCorrente;
    const QString destinatari = DestinatariSocieta(club.SocEmail1, club.SocEmail2, club.SocEmail3);
    // With no address, or a mail not sent, the workbook goes to this to-send folder.
    QString cartella = richiesta.cartellaDaInviare;
    if (!destinatari.isEmpty()) {
        IngressiInviaMail mail;
        mail.plNote = richiesta.nomeSocieta;
        mail.plFreeText = false;
        mail.plMailFile = percorso;
        mail.plMailFrom = LeggiImpostazione(Impostazioni::EmailMittente);
        mail.pLMailTo = destinatari;
        mail.plMailSubject = QStringLiteral("Modulo per le Iscizioni alla gara");
        mail.plMailTesto = TestoMailModulo(richiesta);
        mail.plSMTPServer = LeggiImpostazione(Impostazioni::EmailServer).trimmed();
        mail.plSMTPUser = LeggiImpostazione(Impostazioni::EmailUtente).trimmed();
        mail.plSMTPPasswd = LeggiPasswordMail().trimmed();
        mail.plSMTPPorta = LeggiImpostazione(Impostazioni::EmailPorta).trimmed();
        // Only a mail the window reports as sent counts as sent.
        if (invia && invia(mail) == 0) {
            esito = QString::fromLatin1(EsitoModuloInviato);
            cartella = richiesta.cartellaInviati;
        } else {
            // A missing sender also lands here.
            esito = QString::fromLatin1(EsitoModuloErrore);
        }
    }
    archivia(percorso, cartella);
    return fine();
}

} // namespace brelta
