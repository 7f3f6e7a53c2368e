/*
 * Lists the print-settings choices and applies a confirmed set of choices.
 * ConfermaImpostazioniStampa validates first, then writes every key to the ini file, and only then
 * updates the process values and the PDF control. Any early return leaves the process values as
 * they were. RettangoloAnteprima places the preview window for a layout code, and LivelloZoom maps
 * the zoom setting.
 */
#include "printing/ImpostazioniStampa.h"
#include "printing/GestorePdf.h"
#include "printing/Stampanti.h"
#include "shell/ParametriPdf.h"
#include "foundations/Impostazioni.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"

#include <QDir>
#include <cmath>

namespace brelta {

// The order matches IndiceTipoStampa, and the first letter is what gets stored.
QStringList VociTipoStampa()
{
    return {QStringLiteral("P (su stampante con richiesta)"), QStringLiteral("D (su stampante direttamente)"),
            QStringLiteral("V (a video)")};
}

QStringList VociZoom()
{
    return {QStringLiteral(" 100%"), QStringLiteral("Larghezza"), QStringLiteral("Intera"), QStringLiteral("  50%"),
            QStringLiteral("  75%")};
}

QStringList VociMotore() { return {QStringLiteral("Crystal Report"), QStringLiteral("Report Manager")}; }

// Anything other than "P" or "D", including empty, is 2, the screen preview.
int IndiceTipoStampa(const QString& tipo)
{
    if (tipo == QLatin1String("P"))
        return 0;
    if (tipo == QLatin1String("D"))
        return 1;
    return 2;
}

int MotoreImpostato()
{
    const QString valore = LeggiValore(Impostazioni::PdfGestoreStampe);
    // Only a stored 1 selects the second engine; anything else, unreadable values included, gives
    // 0.
    return NumeroCome<qint32>(ValoreCampo(valore)) == 1 ? 1 : 0;
}

namespace {

// Out of range becomes 0 rather than the bound: entro(9, 7) is 0, and so is entro(-1, 3).
int entro(int v, int massimo) { return v >= 0 && v <= massimo ? v : 0; }

} // namespace

EsitoConfermaStampa ConfermaImpostazioniStampa(const ScelteStampa& s,
                                               const std::function<bool(const QString&)>& creaCartella)
{
    ValoriProcesso& p = Proc();
    const QString stampante = s.stampante.trimmed();
    const QString stampantePdf = s.stampantePdf.trimmed();
    const bool pdfAbilitato = StampanteGeneraPdf(stampantePdf);
    // A named printer that does not produce PDFs is rejected. An empty name is allowed and turns
    // PDF output off.
    if (!stampantePdf.isEmpty() && !pdfAbilitato)
        return EsitoConfermaStampa::StampantePdfNonValida;
    QString cartella = ImpostaSeparatoreFinale(s.cartellaPdf, false);
    if (pdfAbilitato && !cartella.isEmpty() && !EsisteCartella(cartella)) {
        // A missing folder is created only when the callback exists, agrees and mkpath succeeds.
        if (!creaCartella || !creaCartella(cartella) || !QDir().mkpath(cartella))
            return EsitoConfermaStampa::CartellaPdfInesistente;
    }
    // Type 1 gives "D"; an out-of-range type falls to 0 and gives "P".
    const QString tipo = VociTipoStampa().value(entro(s.tipo, 2)).left(1);
    const struct {
        ChiaveIni chiave;
        QString valore;
    } voci[] = {
        {Impostazioni::StampaStampante, stampante},
        {Impostazioni::StampaTipo, tipo},
        {Impostazioni::StampaAnteprima, QString::number(entro(s.layout, 7))},
        {Impostazioni::StampaZoom, QString::number(entro(s.zoom, 4))},
        {Impostazioni::PdfStampante, stampantePdf},
        {Impostazioni::PdfTimeout, QString::number(entro(s.timeout, 3))},
        {Impostazioni::PdfLog, QString::number(entro(s.log, 1))},
        {Impostazioni::PdfVerificaConnessione, QString::number(entro(s.verifica, 1))},
        {Impostazioni::PdfGestoreStampe, QString::number(entro(s.motore, 1))},
    };
    FileIni file;
    // Only an unreadable file stops here; any other load state goes on to writing.
    if (file.carica(p.FileIni) == FileIni::Stato::Illeggibile)
        return EsitoConfermaStampa::ScritturaFallita;
    // The first key that cannot be set stops everything, before the file is saved.
    for (const auto& v : voci)
        if (!file.imposta(QString::fromLatin1(v.chiave.sezione), QString::fromLatin1(v.chiave.chiave), v.valore))
            return EsitoConfermaStampa::ScritturaFallita;
    if (!file.salva(p.FileIni))
        return EsitoConfermaStampa::ScritturaFallita;

    // Reached only after the file is saved.
    p.NomeStampante = stampante;
    p.TipoStampa = tipo;
    p.LayoutAnteprima = quint8(entro(s.layout, 7));
    p.ZoomAnteprima = quint8(entro(s.zoom, 4));
    p.StampantePdf = stampantePdf;
    p.PdfAbilitato = pdfAbilitato;
    p.PrioritaPdf = entro(s.priorita, 3);
    p.TimeoutPdf = entro(s.timeout, 3);
    p.LogPdf = entro(s.log, 1);
    p.VerificaConnessionePdf = entro(s.verifica, 1);
    p.CartellaPdf = cartella;
    if (pdfAbilitato) {
        clsGestPDF& pdf = GestorePdf();
        pdf.ApriClsPdfCreator();
        if (pdf.PdfCreatorPronto()) {
            const QString automatica = pdf.pClsPdfOPT().cartellaAutomatica.trimmed();
            // With no chosen folder, the process takes the printer's auto folder.
            if (p.CartellaPdf.isEmpty() && !automatica.isEmpty())
                p.CartellaPdf = automatica;
            // The chosen folder becomes the printer's own, stored with its options: the next
            // start reads it back, and the main window's close puts it back.
            if (!cartella.isEmpty()) {
                pdf.pClsPdfOPT().cartellaAutomatica = cartella;
                pdf.plPdfPath = cartella;
                p.CartellaPdfIniziale = cartella;
            }
            pdf.pClsPdfOPT().priorita = p.PrioritaPdf;
            pdf.pClsPdfOPT().formatoCarta = QStringLiteral("a4");
            pdf.ApplicaOpzioni();
            pdf.SalvaOpzioni();
            pdf.ChiudiClsPdfCreator();
        }
        // Last fallback, so PDF output always has a folder.
        if (p.CartellaPdf.isEmpty())
            p.CartellaPdf = CartellaPdfPredefinita();
    }
    return EsitoConfermaStampa::Memorizzata;
}

// The preview rectangle for layout 0–7 on a W×H screen in twips. p is twips per pixel, and the
// taskbar sits on barra.lato. Lato 0 trims the height by T, 2 moves the top down by T, 1 trims the
// width by B and 3 moves the left in by B. Layouts 0–3 are full width, 4–6 are two-thirds centred,
// 7 gives zero size, and an unknown code gives all zeros. Example: layout 3, W 19200, H 14400, p
// 15, lato 0, T 600 gives top 6600, width 19185, height 7200, so pixels (0, 440, 1279, 480).
QRect RettangoloAnteprima(int layout, double W, double H, double p, const BarraTask& barra)
{
    // Single precision, as the twips values always were.
    const float w = float(W), h = float(H), px = float(p);
    const float T = float(barra.altezza), B = float(barra.larghezza);
    float sx = 0, su = 0, la = 0, al = 0;
    const int lato = barra.lato;
    switch (layout) {
    case 0:
        la = w - px, al = h;
        if (lato == 0) al = h - T;
        if (lato == 1) la = w - px - B;
        if (lato == 2) su = T, al = h - T;
        if (lato == 3) sx = B, la = w - px - B;
        break;
    case 1:
        la = w - px, al = h / 2;
        if (lato == 1) la = w - px - B;
        if (lato == 2) su = T;
        if (lato == 3) sx = B, la = w - px - B;
        break;
    case 2:
        su = h / 4, la = w - px, al = h / 2;
        if (lato == 1) la = w - px - B;
        if (lato == 3) sx = B, la = w - px - B;
        break;
    case 3:
        su = h / 2, la = w - px, al = h / 2;
        if (lato == 0) su = h / 2 - T;
        if (lato == 1) la = w - px - B;
        if (lato == 3) sx = B, la = w - px - B;
        break;
    case 4:
        sx = w / 6, la = (w / 3) * 2, al = (h / 3) * 2;
        if (lato == 2) su = T;
        break;
    case 5:
        sx = w / 6, su = h / 6, la = (w / 3) * 2, al = (h / 3) * 2;
        break;
    case 6:
        sx = w / 6, su = h / 3, la = (w / 3) * 2, al = (h / 3) * 2;
        if (lato == 0) su = h / 3 - T;
        break;
    case 7:
        if (lato == 2) su = T;
        if (lato == 3) sx = B;
        break;
    default:
        break;
    }
    // Twips to pixels: both rounded half to even, then the whole quotient.
    const auto pixel = [px](float twips) {
        // nearbyint follows the current rounding mode. The divisor is at least 1, the integer
        // division drops the fraction, and the result is narrowed to 16 bits.
        const auto t = static_cast<qint64>(std::nearbyint(twips));
        const auto d = std::max<qint64>(1, static_cast<qint64>(std::nearbyint(px)));
        return int(static_cast<qint16>(t / d));
    };
    return QRect(pixel(sx), pixel(su), pixel(la), pixel(al));
}

// Maps the preview zoom index from VociZoom: 3 is 50 and 4 is 75. Indexes 0–2 (100%, width, whole
// page) come back unchanged, and anything else is 0.
int LivelloZoom(int zoomAnteprima)
{
    if (zoomAnteprima >= 3 && zoomAnteprima <= 4)
        return (zoomAnteprima - 3) * 25 + 50;
    return zoomAnteprima >= 0 && zoomAnteprima <= 2 ? zoomAnteprima : 0;
}

} // namespace brelta
