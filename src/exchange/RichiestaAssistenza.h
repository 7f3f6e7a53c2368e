#pragma once
// The support request (Ctrl+0 whole screen, Ctrl+1 active window, on every form with the
// common keys): the capture is printed on one page to our PDF printer, and the PDF mailed to
// the support address through the mail window in its free-text mode, or opened for the user
// when no mail server is set.
#include <QRectF>
#include <QSizeF>

namespace brelta {

// Where the picture goes on the page, in twips from the drawable area's top left corner.
struct PiazzamentoPagina {
    bool orizzontale = false;  // landscape
    QRectF rettangolo;
};
inline constexpr double kMarginePaginaTwips = 300;

// The page of a picture (twips): portrait when it is taller than wide, landscape otherwise;
// within a 300-twip margin of the drawable area (given for the portrait page, swapped for a
// landscape one) it is shrunk to fit with its proportions kept, never enlarged, and centred.
PiazzamentoPagina PiazzaSuPagina(const QSizeF& immagine, const QSizeF& areaVerticale);

// The request itself; tipo 0 the whole screen, any other value the active window. Nothing
// happens unless the PDF printer is enabled.
void InviaRichiestaAssistenza(int tipo);

// How long the request waits for the PDF (0.00022 of a day); tests shorten it.
inline constexpr int kMillisecondiAttesaPdf = 19008;

} // namespace brelta
