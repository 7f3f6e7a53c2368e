/*
 * Builds and delivers the support request: the last screen capture, or a fresh one, is painted
 * onto one A4 page of the PDF printer at the place PiazzaSuPagina computes, and the request then
 * waits until that file can be read. With a mail server set, the shared mail inputs are filled and
 * the mail window is shown; the code it leaves in Proc().Esito picks the closing message. Without
 * a server, or after a failed send, the PDF is opened through the shell. Any old file at the
 * expected path is deleted first, so the wait cannot be met by an earlier request's PDF.
 */
#include "exchange/RichiestaAssistenza.h"
#include "exchange/InvioMail.h"
#include "foundations/Clessidra.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Impostazioni.h"
#include "foundations/Messaggi.h"
#include "foundations/Processi.h"
#include "foundations/Servizi.h"
#include "foundations/Tastiera.h"
#include "printing/GestorePdf.h"
#include "printing/RichiestaStampa.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <chrono>

namespace brelta {

// Worked example: a 20000x10000 twip picture is not taller than wide, so it goes landscape. On A4
// (about 16838x11906 landscape) the space is 16238x11306. The height fits, the width shrinks to
// 16238 and the height to 8119, and the rectangle starts at (300, 1893.5).
PiazzamentoPagina PiazzaSuPagina(const QSizeF& immagine, const QSizeF& areaVerticale)
{
    PiazzamentoPagina p;
    // A square picture also goes landscape, since only a strictly greater height gives portrait.
    p.orizzontale = !(immagine.height() > immagine.width());
    const QSizeF area = p.orizzontale ? areaVerticale.transposed() : areaVerticale;
    const double largoSpazio = area.width() - 2 * kMarginePaginaTwips;
    const double altoSpazio = area.height() - 2 * kMarginePaginaTwips;
    double largo = immagine.width();
    double alto = immagine.height();
    // Height is fitted first and width second; the second step can shrink the result further. Both
    // steps keep the proportions, and neither branch ever enlarges the picture.
    if (alto > altoSpazio) {
        largo = largo * altoSpazio / alto;
        alto = altoSpazio;
    }
    if (largo > largoSpazio) {
        alto = alto * largoSpazio / largo;
        largo = largoSpazio;
    }
    p.rettangolo = QRectF(kMarginePaginaTwips + (largoSpazio - largo) / 2, kMarginePaginaTwips + (altoSpazio - alto) / 2,
                          largo, alto);
    return p;
}

namespace {

constexpr double kTwipsPerPollice = 1440;

// Paints the picture on one page of the PDF printer under the document name given; the
// file's path, "" when it was not written (the printer has said why).
QString stampaCattura(const QPixmap& immagine, const QString& nome)
{
    clsGestPDF& pdf = GestorePdf();
    QPagedPaintDevice* pagina = pdf.iniziaDocumento(nome);
    const QSizeF immagineTwips = immagine.deviceIndependentSize() * TwipsPerPixel;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * kTwipsPerPollice;
    const PiazzamentoPagina posto = PiazzaSuPagina(immagineTwips, a4);
    // Zero page margins make the margin added by PiazzaSuPagina the only one on the page.
    pagina->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      posto.orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    {
        // The painter is scoped so it ends painting before fineDocumento closes the document.
        QPainter pittore(pagina);
        // Converts twips to device units: logical dots per inch over 1440 twips per inch.
        const double scala = pagina->logicalDpiX() / kTwipsPerPollice;
        const QRectF& r = posto.rettangolo;
        pittore.setRenderHint(QPainter::SmoothPixmapTransform);
        pittore.drawPixmap(QRectF(r.x() * scala, r.y() * scala, r.width() * scala, r.height() * scala), immagine,
                           QRectF(immagine.rect()));
    }
    RichiestaStampa().NomeFilePdf = nome;
    pdf.xImpostaNomePDF(true);
    if (pdf.documentoInCorso())
        pdf.fineDocumento();
    // Our printer writes in this process: a file that is not there now never will be.
    const QString percorso = pdf.percorsoDocumento(nome);
    return QFileInfo(percorso).isFile() ? percorso : QString();
}

// Waits, with the event loop running, until the file is there and can be read; false when
// the limit passed first.
bool attendiPdf(const QString& percorso)
{
    QElapsedTimer t;
    t.start();
    // Both loops share one time budget measured from a single start, not one budget each.
    const auto dentro = [&] { return t.elapsed() <= kMillisecondiAttesaPdf; };
    while (!QFileInfo(percorso).isFile() && dentro())
        PausaConEventi(std::chrono::milliseconds(50));
    for (;;) {
        QFile f(percorso);
        // A file that opens but is empty gives false at once, without waiting any longer.
        if (f.open(QIODevice::ReadOnly))
            return f.size() > 0;
        if (!dentro())
            return false;
        PausaConEventi(std::chrono::milliseconds(50));
    }
}

void apriPdf(const QString& percorso) { EseguiShell(RacchiudiTraVirgolette(percorso), QString(), QStringLiteral("Open")); }

} // namespace

void InviaRichiestaAssistenza(int tipo)
{
    ValoriProcesso& p = Proc();
    if (!p.PdfAbilitato)
        return;
    Clessidra clessidra;
    const QString titolo = p.NomeProgramma;
    // The expected path is used in the error message when no PDF path came back at all.
    const QString attesa = ImpostaSeparatoreFinale(p.CartellaPdf, true) + titolo + QStringLiteral(".pdf");
    CancellaFile(attesa);

    // The picture the key's capture took; without one (the key handler not run before) it is
    // taken now, the whole screen falling back to the active window.
    QPixmap immagine = UltimaCattura();
    if (immagine.isNull()) {
        CatturaSchermo(tipo);
        immagine = UltimaCattura();
    }
    // With no capture even after the retry, nothing is printed, and the error below names the
    // expected path.
    const QString percorso = immagine.isNull() ? QString() : stampaCattura(immagine, titolo);
    if (percorso.isEmpty() || !attendiPdf(percorso)) {
        MsgBox(QStringLiteral("ERRORE in fase di invio della richiesta di Assistenza a MARVO\n"
                              "il file PDF della videata non e' stato creato :\n")
                   + (percorso.isEmpty() ? attesa : percorso),
               Pulsanti::Ok, Icona::Nessuna, titolo);
        return;
    }

    // A blank server setting means no mail: the PDF is only opened.
    const QString server = LeggiImpostazione(Impostazioni::EmailServer).trimmed();
    if (server.isEmpty()) {
        apriPdf(percorso);
        return;
    }
    IngressiInviaMail& in = IngressiMail();
    in.plNote = QStringLiteral("Richiesta assistenza");
    in.plFreeText = true;
    // The attachment path is quoted, as it is for the shell open.
    in.plMailFile = RacchiudiTraVirgolette(percorso);
    in.plMailFrom = LeggiImpostazione(Impostazioni::EmailMittente);
    in.pLMailTo = IndirizzoAssistenza();
    in.plMailSubject = QStringLiteral("Richiesta assistenza: ") + Adesso().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    in.plMailTesto = QStringLiteral("In allegato la Videata con gli errori");
    in.plSMTPServer = server;
    in.plSMTPUser = LeggiImpostazione(Impostazioni::EmailUtente).trimmed();
    in.plSMTPPasswd = LeggiPasswordMail();
    in.plSMTPPorta = LeggiImpostazione(Impostazioni::EmailPorta).trimmed();
    {
        // The mail window's own busy state: the cursor comes back while the user types.
        NascondiClessidra();
        // The mail window fills Proc().Esito and, on failure, RisultatiMail().pgMotivo, which the
        // switch below reads.
        MostraInviaMail();
        MostraClessidra();
    }

    // Any result code not listed here ends the request with no message.
    switch (Proc().Esito) {
    case InvioEseguito:
        MsgBox(QStringLiteral("Richiesta di Assistenza a MARVO inviata correttamente"), Pulsanti::Ok, Icona::Nessuna, titolo);
        break;
    case InvioProgrammaMancante:
        MsgBox(QStringLiteral("ERRORE in fase di invio della richiesta di Assistenza a MARVO\nnon esiste il file :") + percorso,
               Pulsanti::Ok, Icona::Nessuna, titolo);
        break;
    case InvioAnnullato:
        MsgBox(QStringLiteral("Invio di richiesta di Assistenza a MARVO annullato"), Pulsanti::Ok, Icona::Nessuna, titolo);
        break;
    case InvioFallito: {
        // The reason the mail window read from the sender, on a line of its own.
        const QString motivo = RisultatiMail().pgMotivo;
        MsgBox(QStringLiteral("ERRORE in fase di invio della richiesta di Assistenza a MARVO")
                   + (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo),
               Pulsanti::Ok, Icona::Nessuna, titolo);
        // After a failed send the PDF is opened, just as when no server is set.
        apriPdf(percorso);
        break;
    }
    default:
        break;
    }
}

} // namespace brelta
