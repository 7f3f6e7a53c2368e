#pragma once
// The print settings as the printer settings dialog (moduli/frmPRT.h) shows and stores
// them, and where the preview window opens. No widget here: the dialog fills its controls
// from these lists and hands its choices to ConfermaImpostazioniStampa.
#include "foundations/Forme.h"

#include <functional>

#include <QRect>
#include <QString>
#include <QStringList>

namespace brelta {

// The lists of the dialog, in their order (the PDF options' lists: shell/ParametriPdf.h).
QStringList VociTipoStampa();      // "P (su stampante con richiesta)", "D ...", "V (a video)"
QStringList VociZoom();            // " 100%", "Larghezza", "Intera", "  50%", "  75%"
QStringList VociMotore();          // "Crystal Report", "Report Manager"

// The position of the output kind in VociTipoStampa; an unknown kind prints as a preview,
// so it shows as "V".
int IndiceTipoStampa(const QString& tipo);
// The engine setting [PRTPDF] GesStampe: 1 Report Manager, anything else 0.
int MotoreImpostato();

// What the dialog shows when "&CONFERMA" is pressed.
struct ScelteStampa {
    QString stampante;        // the printer box
    int tipo = 2;             // position in VociTipoStampa
    int layout = 0;           // 0..7
    int zoom = 0;             // 0..4
    QString stampantePdf;     // the PDF printer label
    QString cartellaPdf;      // the PDF folder label
    int priorita = 0;
    int timeout = 0;
    int log = 0;
    int verifica = 0;
    int motore = 0;           // position in VociMotore
};

enum class EsitoConfermaStampa {
    Memorizzata,
    StampantePdfNonValida,  // "LA STAMPANTE CHE GENERA I PDF PUO' ESSERE SOLO" "PDFCreator"
    CartellaPdfInesistente, // the PDF folder is missing and was not created
    ScritturaFallita,       // the settings file could not be written
};

// Checks every choice first and only then writes [STAMPA] STAMPANTE, TIPO, PREVIEW, ZOOM
// and [PRTPDF] PRINTER, TIMEOUT, LOGPDF, CHKCNT, GesStampe in one write, and updates the
// process-wide print settings: a refused confirm writes and changes nothing. A PDF folder
// that does not exist is created only when creaCartella says yes (it is asked the folder).
EsitoConfermaStampa ConfermaImpostazioniStampa(const ScelteStampa& scelte,
                                               const std::function<bool(const QString&)>& creaCartella);

// Where the preview window opens, in pixels, for a layout (0..7) on a screen of W x H
// twips with p twips to a pixel and the taskbar given: layout 7 (and any value outside
// 0..7) gives a null size, meaning the window's own size.
QRect RettangoloAnteprima(int layout, double W, double H, double p, const BarraTask& barra);
// The zoom of the preview: 0 full size, 1 page width, 2 whole page, 50 and 75 per cent.
int LivelloZoom(int zoomAnteprima);

} // namespace brelta
