#pragma once
// Where forms open and how big they are, remembered in the settings file one section a
// form (the form's name): WSTATE, DIMX, DIMY, POSX, POSY. Sizes and positions are in
// twips, 15 to a pixel, measured on the outer frame of the window.
//
// The arithmetic is in plain functions (CalcolaPosizioneForm, CalcolaDimensioniPrincipale,
// BarraTaskDaRettangolo) that tests drive without a screen; the widget functions read the
// form, the screen and the settings, call them and apply the result.
#include "foundations/GrigliaUnita.h"
#include "foundations/Messaggi.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace brelta {

// ---- Twips ----
// TwipsDaPixel(int) and PixelDaTwips (rounded to the nearest pixel) are in GrigliaUnita.h.
QPoint TwipsDaPixel(const QPoint& pixel);
QSize TwipsDaPixel(const QSize& pixel);
QRect TwipsDaPixel(const QRect& pixel);

// ---- Forms ----
// The form's name: its object name, or its class name without namespace when it has none.
// It names the form's settings section.
QString NomeForm(const QWidget* form);
// A sizable form may be resized by the user: a "ridimensionabile" property when set,
// otherwise any form whose minimum and maximum sizes differ.
bool FormRidimensionabile(QWidget* form);
// A form may reopen maximised when it carries a maximise button.
bool FormMassimizzabile(const QWidget* form);
// The control keeps its place empty while it is hidden, so that nothing beside or below it
// moves (a list hidden in insert mode, a grid hidden until it is filled).
void TieniPostoNascosto(QWidget* controllo);
// Outer frame in twips, and inner (client) size; a main window's menu bar counts as frame.
struct GeometriaForm {
    QRect esterno;
    QSize interno;
};
GeometriaForm GeometriaDi(const QWidget* form);

// ---- Screen and taskbar ----
// The primary screen in pixels: the whole of it and the part that panels leave free.
struct GeometriaSchermo {
    QRect intero;
    QRect disponibile;
};
GeometriaSchermo SchermoCorrente();
// Test seam: replaces the screen; an empty function puts the real one back.
void impostaGeometriaSchermo(std::function<GeometriaSchermo()> fornitore);
QSize DimensioniSchermo();  // twips

// The taskbar as a Windows rectangle (right and bottom exclusive), in pixels from the
// screen's top left corner; all zero when no panel takes an edge. The first reserved edge
// found, in the order bottom, right, top, left, is taken.
struct RettangoloPixel {
    int left = 0, top = 0, right = 0, bottom = 0;
};
RettangoloPixel RettangoloBarraTask(const GeometriaSchermo& schermo);

struct BarraTask {
    qint32 altezza = 0;    // twips
    qint32 larghezza = 0;  // twips
    quint8 lato = 2;       // 0 bottom, 1 right, 2 top, 3 left
};
BarraTask BarraTaskDaRettangolo(const RettangoloPixel& r, int altezzaSchermoTwips);
// Fills AltezzaBarraTask, LarghezzaBarraTask and LatoBarraTask from the screen.
void RilevaBarraTask();

// ---- Placement ----
struct ImpostazioniForm {
    qint16 stato = 0;  // WSTATE: 0 normal, 2 maximised
    qint32 dimX = 0, dimY = 0, posX = 0, posY = 0;
};
// The section's values; missing, blank or non-numeric read as 0.
ImpostazioniForm LeggiImpostazioniForm(const QString& sezione);

struct ContestoPosizione {
    QSize schermo;                          // twips
    BarraTask barra;
    QSize formAttuale;                      // the form's outer size now, twips
    bool ridimensionabile = false;
    bool massimizzabile = false;
    std::optional<GeometriaForm> riferimento;  // the window it cascades from
};
struct Posizionamento {
    bool massimizza = false;
    bool ridimensiona = false;
    QSize dimensione;  // outer, twips (when ridimensiona)
    bool sposta = false;
    QPoint posizione;  // outer top left, twips (when sposta)
};
// The placement of a form when it loads.
Posizionamento CalcolaPosizioneForm(const ImpostazioniForm& salvate, const ContestoPosizione& c,
                                    bool usaPosizioneSalvata, bool sottoRiferimento = false);
// The main window's size and position at start-up (never maximised, not capped).
QRect CalcolaDimensioniPrincipale(const ImpostazioniForm& salvate, const QSize& schermo);
// The values SalvaPosizioneForm writes: WSTATE always; the rest only in normal state.
struct ValoriSalvati {
    qint16 stato = 0;
    std::optional<QSize> dimensione;
    std::optional<QPoint> posizione;
};
ValoriSalvati CalcolaValoriSalvati(bool massimizzataOMinimizzata, bool ridimensionabile, const QRect& esterno);

// The window the next cascade starts from; nullptr (and after every placement that used
// it) means the main window FormPrincipale.
void ImpostaFormRiferimento(QWidget* form);

// Places and sizes a form from its section before it is shown. With usaPosizioneSalvata
// false, or when the section's state and position all read 0, the form cascades from the
// reference window; sottoRiferimento puts it 20 twips below that window instead, without
// reading the section. Then the form is kept clear of the taskbar.
void RipristinaPosizioneForm(QWidget* form, bool usaPosizioneSalvata, bool sottoRiferimento = false);
// Writes the form's state, and in normal state its size (sizable forms) and position.
void SalvaPosizioneForm(QWidget* form);
// The main window at start-up: saved size (5900 by 6920 twips by default) and position,
// exactly as saved but moved (and at most as large as) inside the screen's free area.
void RipristinaDimensioniForm(QWidget* form);
// A rectangle (pixels) moved inside the free area, and cut to its size when larger.
QRect DentroAreaLibera(const QRect& esterno, const QRect& libera);
// Raises one dimension below the minimum per call (resize handlers call it); on a smaller
// screen lowers the caller's minimum instead.
void ApplicaDimensioniMinime(QWidget* form, qint32& larghezzaMinima, qint32& altezzaMinima);
void CentraForm(QWidget* form);
// Lets the user drag a window, or a panel inside its form, with the mouse until the button
// is released; called from the mouse-press handler of its title label.
void TrascinaForm(QWidget* pannello);
void ImpostaInPrimoPiano(QWidget* form, bool inPrimoPiano);

// ---- Mouse pointer ----
void SalvaPosizioneCursore();
// Moves the pointer to a point of the screen (pixels), where the window system lets a program
// move it (Wayland does not: there the pointer stays where the user left it).
void SpostaCursore(int x, int y);
// Test seam: replaces the move; an empty function puts the real one back.
void impostaSpostaCursore(std::function<void(int x, int y)> sposta);

// ---- Message box ----
Risposta MostraMessaggio(const QString& testo, Pulsanti pulsanti = Pulsanti::Ok, Icona icona = Icona::Nessuna,
                         const QString& titolo = QString(), int predefinito = 1);

} // namespace brelta
