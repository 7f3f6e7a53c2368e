/*
 * Places and sizes forms from their settings sections and writes those sections back when forms
 * close. RipristinaPosizioneForm fills a ContestoPosizione from the screen, the detected taskbar,
 * the form and a reference window, reads the form's section, and applies what CalcolaPosizioneForm
 * returns. Three globals are shared: g_schermo replaces the screen in tests, g_riferimento names
 * the cascade source for one placement only, and g_ultimaCornice remembers the last measured
 * frame. A form sized before it is shown gets a CorreggiCornice filter, which fixes its outer size
 * at the first Show. The file also handles dragging, always-on-top, pointer moves and a message
 * box wrapper.
 */
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Valori.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>

namespace brelta {

// ---------------------------------------------------------------------------------
// Twips

QPoint TwipsDaPixel(const QPoint& p) { return {TwipsDaPixel(p.x()), TwipsDaPixel(p.y())}; }
QSize TwipsDaPixel(const QSize& s) { return {TwipsDaPixel(s.width()), TwipsDaPixel(s.height())}; }
// The corner and the size are converted separately, so the width and height are scaled directly
// rather than derived from the inclusive right and bottom edges.
QRect TwipsDaPixel(const QRect& r) { return {TwipsDaPixel(r.topLeft()), TwipsDaPixel(r.size())}; }

namespace {

// The brelta:: qualifier is needed because these local overloads hide the int versions from
// unqualified lookup inside this namespace.
QSize PixelDaTwips(const QSize& s) { return {brelta::PixelDaTwips(s.width()), brelta::PixelDaTwips(s.height())}; }
QPoint PixelDaTwips(const QPoint& p) { return {brelta::PixelDaTwips(p.x()), brelta::PixelDaTwips(p.y())}; }

// When set, SchermoCorrente returns this provider's geometry instead of the primary screen's.
std::function<GeometriaSchermo()> g_schermo;
// A QPointer, so a reference window that has been destroyed reads as null and the main window is
// used instead.
QPointer<QWidget> g_riferimento;

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int arrotonda(double v) { return static_cast<int>(std::lround(v)); }

// The frame last seen around a window; none before any was seen (a default QSize would be
// -1 by -1, and every window sized from it would grow by a pixel).
QSize g_ultimaCornice(0, 0);

// Frame size is the outer geometry minus the client geometry, floored at 0 on each axis. For
// example, an 816x639 frame around an 800x600 client gives 16x39.
QSize corniceMisurata(const QWidget* form)
{
    const QSize d = form->frameGeometry().size() - form->geometry().size();
    return {std::max(0, d.width()), std::max(0, d.height())};
}

// The frame around the client area, in pixels. The window system frames a window only when
// it is shown: before that, the frame of the main window, or the last one seen, stands in,
// so that a size saved with its frame does not grow by it at each opening.
QSize cornice(const QWidget* form)
{
    // The measurement is cached only when it is non-zero, but it is returned even when zero, so a
    // visible window that has no frame keeps the cached value intact.
    if (form->isVisible()) {
        const QSize c = corniceMisurata(form);
        if (!c.isNull())
            g_ultimaCornice = c;
        return c;
    }
    if (QWidget* m = Proc().FormPrincipale.data(); m && m != form && m->isVisible()) {
        const QSize c = corniceMisurata(m);
        if (!c.isNull())
            return c;
    }
    return g_ultimaCornice;
}

// The client size is the outer size minus the frame, at least 1 pixel on each axis. For example,
// an outer 600x400 with a 16x39 frame resizes the client to 584x361.
void ridimensionaEsterno(QWidget* form, const QSize& esterno, const QSize& cornice)
{
    const QSize interno = esterno - cornice;
    form->resize(std::max(1, interno.width()), std::max(1, interno.height()));
}

// A window sized before it was shown gets its outer size right once it is framed.
class CorreggiCornice : public QObject {
public:
    // This object name lets impostaDimensioneEsterna find and delete an earlier filter on the same
    // form.
    static constexpr const char* kNome = "brelta_correggiCornice";
    // The form is the parent, so the filter is destroyed with the form if Show never arrives.
    CorreggiCornice(QWidget* form, const QSize& esterno) : QObject(form), esterno_(esterno) { setObjectName(kNome); }

protected:
    // At the first Show the real frame is measured. The outer size is corrected only in the normal
    // state, only when it differs, and only when the frame is non-zero. The filter then deletes
    // itself in every case, and it returns false so the Show still proceeds.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            auto* form = static_cast<QWidget*>(o);
            const QSize c = corniceMisurata(form);
            if (!(form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
                form->frameGeometry().size() != esterno_ && !c.isNull())
                ridimensionaEsterno(form, esterno_, c);
            deleteLater();
        }
        return false;
    }

private:
    QSize esterno_;
};

// Resizes the outer frame to the given twips.
void impostaDimensioneEsterna(QWidget* form, const QSize& twips)
{
    // The stored target is in pixels, so the later correction at Show needs no conversion.
    const QSize esterno = PixelDaTwips(twips);
    ridimensionaEsterno(form, esterno, cornice(form));
    // Any earlier correcting filter is removed before the new one is installed, so only the latest
    // requested size is applied at Show.
    if (!form->isVisible()) {
        const QString nome = QString::fromLatin1(CorreggiCornice::kNome);
        for (QObject* vecchio : form->findChildren<QObject*>(nome, Qt::FindDirectChildrenOnly)) {
            form->removeEventFilter(vecchio);
            delete vecchio;
        }
        form->installEventFilter(new CorreggiCornice(form, esterno));
    }
}

// A form not yet shown takes the size of its design before it is measured.
void preparaDimensioni(QWidget* form)
{
    // Polishing and activating the layout make the size hints current. adjustSize runs only when
    // nothing has resized the form yet (WA_Resized unset), so an explicitly set size is kept.
    form->ensurePolished();
    if (form->layout())
        form->layout()->activate();
    if (!form->isVisible() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
}

// Returns the window given to ImpostaFormRiferimento while it is alive, otherwise FormPrincipale,
// which may be null.
QWidget* riferimentoAttuale()
{
    if (g_riferimento)
        return g_riferimento.data();
    return Proc().FormPrincipale.data();
}

} // namespace

// ---------------------------------------------------------------------------------
// Forms

QString NomeForm(const QWidget* form)
{
    if (!form)
        return {};
    if (!form->objectName().isEmpty())
        return form->objectName();
    QString classe = QString::fromLatin1(form->metaObject()->className());
    const int i = classe.lastIndexOf(QLatin1String("::"));
    // A class named "ns::Scheda" yields "Scheda"; a name without "::" is returned whole.
    return i >= 0 ? classe.mid(i + 2) : classe;
}

bool FormRidimensionabile(QWidget* form)
{
    if (!form)
        return false;
    // An explicit property wins, then a fixed-size dialog hint. Otherwise the layout is activated
    // first so that its size constraint has set the minimum and maximum before they are compared.
    const QVariant v = form->property("ridimensionabile");
    if (v.isValid())
        return v.toBool();
    if (form->windowFlags() & Qt::MSWindowsFixedSizeDialogHint)
        return false;
    form->ensurePolished();
    if (form->layout())
        form->layout()->activate();
    return form->minimumSize() != form->maximumSize();
}

void TieniPostoNascosto(QWidget* controllo)
{
    // sizePolicy returns a copy, so the changed policy has to be set back on the control.
    QSizePolicy politica = controllo->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    controllo->setSizePolicy(politica);
}

bool FormMassimizzabile(const QWidget* form)
{
    return form && (form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

GeometriaForm GeometriaDi(const QWidget* form)
{
    GeometriaForm g;
    if (!form)
        return g;
    g.esterno = TwipsDaPixel(form->frameGeometry());
    QSize interno = form->geometry().size();
    // For a QMainWindow, the height of a shown menu bar is taken from the inner size, so the menu
    // counts as frame. A null form yields empty rectangles.
    if (auto* mw = qobject_cast<const QMainWindow*>(form)) {
        if (QWidget* menu = mw->menuWidget(); menu && !menu->isHidden())
            interno.setHeight(interno.height() - menu->sizeHint().height());
    }
    g.interno = TwipsDaPixel(interno);
    return g;
}

// ---------------------------------------------------------------------------------
// Screen and taskbar

GeometriaSchermo SchermoCorrente()
{
    // The test provider takes priority. Without a primary screen, both rectangles stay empty.
    if (g_schermo)
        return g_schermo();
    GeometriaSchermo g;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        g.intero = s->geometry();
        g.disponibile = s->availableGeometry();
    }
    return g;
}

void impostaGeometriaSchermo(std::function<GeometriaSchermo()> fornitore) { g_schermo = std::move(fornitore); }

QSize DimensioniSchermo() { return TwipsDaPixel(SchermoCorrente().intero.size()); }

// Example: a full screen of (0,0) 1920x1080 with a free area of (0,0) 1920x1040. d.bottom() is
// 1039 and i.bottom() is 1079, so r is {0,1040,1920,1080}. An empty rectangle on either side
// yields all zeros.
RettangoloPixel RettangoloBarraTask(const GeometriaSchermo& s)
{
    const QRect& i = s.intero;
    const QRect& d = s.disponibile;
    RettangoloPixel r;
    if (i.isEmpty() || d.isEmpty())
        return r;
    // Windows rectangles: right and bottom one past the last pixel.
    const int sx = i.left(), sy = i.top(), dx = i.right() + 1, dy = i.bottom() + 1;
    // The edges are tried bottom, right, top, left, so when panels reserve two edges only the
    // first one in that order is reported.
    if (d.bottom() < i.bottom())
        r = {sx, d.bottom() + 1, dx, dy};
    else if (d.right() < i.right())
        r = {d.right() + 1, sy, dx, dy};
    else if (d.top() > i.top())
        r = {sx, sy, dx, d.top()};
    else if (d.left() > i.left())
        r = {sx, sy, d.left(), dy};
    else
        return r;
    // The offsets make the rectangle relative to the screen: for a screen starting at x=1920, a
    // right panel at 3780..3840 becomes 1860..1920.
    r.left -= sx;
    r.right -= sx;
    r.top -= sy;
    r.bottom -= sy;
    return r;
}

// Example with a 1080-pixel screen (16200 twips): {0,1040,1920,1080} gives height 600 and side 0.
// {0,0,1920,40} is under half the height, so side 2. {0,0,60,1080} gives side 3. An all-zero
// rectangle gives side 2 and zero sizes.
BarraTask BarraTaskDaRettangolo(const RettangoloPixel& r, int altezzaSchermoTwips)
{
    BarraTask b;
    b.altezza = (r.bottom - r.top) * TwipsPerPixel;
    b.larghezza = (r.right - r.left) * TwipsPerPixel;
    if (r.top >= 2)
        b.lato = 0;
    else if (r.left >= 2)
        b.lato = 1;
    else if (b.altezza < altezzaSchermoTwips / 2.0)
        b.lato = 2;
    else
        b.lato = 3;
    return b;
}

// The results are stored in Proc(), where RipristinaPosizioneForm reads them back.
void RilevaBarraTask()
{
    const GeometriaSchermo s = SchermoCorrente();
    const BarraTask b = BarraTaskDaRettangolo(RettangoloBarraTask(s), TwipsDaPixel(s.intero.height()));
    Proc().AltezzaBarraTask = b.altezza;
    Proc().LarghezzaBarraTask = b.larghezza;
    Proc().LatoBarraTask = b.lato;
}

// ---------------------------------------------------------------------------------
// Placement

ImpostazioniForm LeggiImpostazioniForm(const QString& sezione)
{
    const QString& ini = Proc().FileIni;
    // The lambda takes auto& so that each field keeps its own integer type (qint16 for the state,
    // qint32 for the rest).
    auto numero = [&](const char* chiave, auto& destinazione) {
        AssegnaNumero(destinazione, ValoreCampo(LeggiIni(ini, sezione, QString::fromLatin1(chiave))));
    };
    ImpostazioniForm v;
    numero(Impostazioni::FormStato, v.stato);
    numero(Impostazioni::FormLarghezza, v.dimX);
    numero(Impostazioni::FormAltezza, v.dimY);
    numero(Impostazioni::FormSinistra, v.posX);
    numero(Impostazioni::FormAlto, v.posY);
    return v;
}

Posizionamento CalcolaPosizioneForm(const ImpostazioniForm& s, const ContestoPosizione& c, bool usaPosizioneSalvata,
                                    bool sottoRiferimento)
{
    Posizionamento p;
    const int larghezzaSchermo = c.schermo.width();
    const int altezzaSchermo = c.schermo.height();
    QSize form = c.formAttuale;
    int left = 0, top = 0;

    // Placement below the reference needs a reference; without one, the result asks for no change
    // at all. Otherwise the form goes 20 twips below the reference's outer bottom edge.
    if (sottoRiferimento) {
        if (!c.riferimento)
            return p;
        left = c.riferimento->esterno.left();
        top = c.riferimento->esterno.top() + c.riferimento->esterno.height() + 20;
    } else {
        // A saved maximised state is honoured only by forms that have a maximise button.
        if (s.stato == 2 && c.massimizzabile) {
            p.massimizza = true;
            return p;
        }
        // Saved sizes count only for sizable forms, and 0 means the form's current size. A size
        // larger than the screen drops to 500 twips under it: a saved width of 20000 on a
        // 19200-twip screen becomes 18700.
        int larghezza = c.ridimensionabile ? s.dimX : 0;
        int altezza = c.ridimensionabile ? s.dimY : 0;
        if (larghezza == 0)
            larghezza = form.width();
        if (altezza == 0)
            altezza = form.height();
        if (larghezzaSchermo < larghezza)
            larghezza = larghezzaSchermo - 500;
        if (altezzaSchermo < altezza)
            altezza = altezzaSchermo - 500;
        // A negative saved coordinate means centred: with a screen 19200 twips wide and a width of
        // 6000, left is 6600.
        left = s.posX < 0 ? arrotonda((larghezzaSchermo - larghezza) / 2.0) : s.posX;
        top = s.posY < 0 ? arrotonda((altezzaSchermo - altezza) / 2.0) : s.posY;
        if (c.ridimensionabile) {
            p.ridimensiona = true;
            p.dimensione = QSize(larghezza, altezza);
            // The planned size is used for the taskbar checks below, so those checks test the size
            // the form will have.
            form = p.dimensione;
        }
        const bool sezioneVuota = s.stato == 0 && s.posX == 0 && s.posY == 0;
        // Cascade example: reference outer box at (1000,2000), 9000x7000, with inner size
        // 8760x6000. Top is 2000+1000-90 = 2910 and left is 1000+120 = 1120.
        if ((!usaPosizioneSalvata || sezioneVuota) && c.riferimento) {
            const GeometriaForm& r = *c.riferimento;
            top = r.esterno.top() + std::abs(r.esterno.height() - r.interno.height()) - 90;
            left = r.esterno.left() + arrotonda(std::abs(r.esterno.width() - r.interno.width()) / 2.0);
        }
    }

    // Clear of the taskbar.
    const int barraAltezza = c.barra.lato == 0 ? c.barra.altezza : 0;
    // Only a bottom, right or left taskbar is taken into account. Example: screen 16200 high,
    // bottom bar 600, form 7000, top 9500. Since 16500 is more than 15600, top becomes 8600.
    if (form.height() + top > altezzaSchermo - barraAltezza)
        top = std::max(0, altezzaSchermo - form.height() - barraAltezza);
    const int barraLarghezza = c.barra.lato == 1 ? c.barra.larghezza : 0;
    if (form.width() + left > larghezzaSchermo - barraLarghezza)
        left = larghezzaSchermo - form.width() - barraLarghezza;
    if (c.barra.lato == 3 && left < c.barra.larghezza)
        left = c.barra.larghezza;

    // Every path that reaches this point moves the form; only the two early returns leave the
    // position alone.
    p.sposta = true;
    p.posizione = QPoint(left, top);
    return p;
}

QRect CalcolaDimensioniPrincipale(const ImpostazioniForm& s, const QSize& schermo)
{
    // Example with defaults on a 28800x16200-twip screen and negative positions: left is 11450 and
    // top is 4640.
    const int larghezza = s.dimX == 0 ? 5900 : s.dimX;
    const int altezza = s.dimY == 0 ? 6920 : s.dimY;
    const int left = s.posX < 0 ? arrotonda((schermo.width() - larghezza) / 2.0) : s.posX;
    const int top = s.posY < 0 ? arrotonda((schermo.height() - altezza) / 2.0) : s.posY;
    return QRect(left, top, larghezza, altezza);
}

ValoriSalvati CalcolaValoriSalvati(bool massimizzataOMinimizzata, bool ridimensionabile, const QRect& esterno)
{
    ValoriSalvati v;
    // A non-normal window saves only state 2. In the normal state, the size is saved only for
    // sizable forms, and the position is floored at 0: (-120,300) is saved as (0,300).
    v.stato = massimizzataOMinimizzata ? 2 : 0;
    if (v.stato == 0) {
        if (ridimensionabile)
            v.dimensione = esterno.size();
        v.posizione = QPoint(std::max(0, esterno.left()), std::max(0, esterno.top()));
    }
    return v;
}

void ImpostaFormRiferimento(QWidget* form) { g_riferimento = form; }

void RipristinaPosizioneForm(QWidget* form, bool usaPosizioneSalvata, bool sottoRiferimento)
{
    if (!form)
        return;
    // Dimensions are prepared before formAttuale is read, so an unshown form is measured at its
    // design size. The taskbar is redetected so each placement sees the current screen.
    preparaDimensioni(form);
    RilevaBarraTask();

    ContestoPosizione c;
    c.schermo = DimensioniSchermo();
    c.barra = {Proc().AltezzaBarraTask, Proc().LarghezzaBarraTask, Proc().LatoBarraTask};
    c.formAttuale = TwipsDaPixel(form->frameGeometry().size());
    c.ridimensionabile = FormRidimensionabile(form);
    c.massimizzabile = FormMassimizzabile(form);
    // The form never serves as its own reference.
    QWidget* rif = riferimentoAttuale();
    if (rif && rif != form)
        c.riferimento = GeometriaDi(rif);

    // Placement below the reference ignores the section and uses all-zero settings.
    const ImpostazioniForm s = sottoRiferimento ? ImpostazioniForm{} : LeggiImpostazioniForm(NomeForm(form));
    const Posizionamento p = CalcolaPosizioneForm(s, c, usaPosizioneSalvata, sottoRiferimento);
    // The reference serves one placement; the next one starts from the main window again.
    g_riferimento = nullptr;

    if (p.massimizza) {
        // Minimised is cleared and other state flags are kept when maximising.
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    // Resizing happens before moving. For a top-level window, move places the outer frame, which
    // matches a position measured on the outer frame.
    if (p.ridimensiona)
        impostaDimensioneEsterna(form, p.dimensione);
    if (p.sposta)
        form->move(PixelDaTwips(p.posizione));
}

void SalvaPosizioneForm(QWidget* form)
{
    if (!form)
        return;
    const Qt::WindowStates st = form->windowState();
    // Full screen is saved like maximised, as state 2.
    const bool nonNormale = st & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    const ValoriSalvati v =
        CalcolaValoriSalvati(nonNormale, FormRidimensionabile(form), TwipsDaPixel(form->frameGeometry()));
    // The return value is ignored: the call only refreshes g_ultimaCornice from a visible form, so
    // forms placed before being shown can borrow its frame.
    cornice(form);
    const QString sezione = NomeForm(form);
    const QString& ini = Proc().FileIni;
    if (v.dimensione) {
        ScriviIni(ini, sezione, QString::fromLatin1(Impostazioni::FormLarghezza), QString::number(v.dimensione->width()));
        ScriviIni(ini, sezione, QString::fromLatin1(Impostazioni::FormAltezza), QString::number(v.dimensione->height()));
    }
    if (v.posizione) {
        ScriviIni(ini, sezione, QString::fromLatin1(Impostazioni::FormSinistra), QString::number(v.posizione->x()));
        ScriviIni(ini, sezione, QString::fromLatin1(Impostazioni::FormAlto), QString::number(v.posizione->y()));
    }
    ScriviIni(ini, sezione, QString::fromLatin1(Impostazioni::FormStato), QString::number(v.stato));
}

void RipristinaDimensioniForm(QWidget* form)
{
    if (!form)
        return;
    const QRect r = CalcolaDimensioniPrincipale(LeggiImpostazioniForm(NomeForm(form)), DimensioniSchermo());
    // Maximised and minimised states are cleared first, so the size and position apply to a normal
    // window.
    form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // Exactly what was saved, but always whole inside the screen's free area, so that the
    // title bar can be reached.
    const QRect pixel = DentroAreaLibera(QRect(PixelDaTwips(r.topLeft()), PixelDaTwips(r.size())),
                                         SchermoCorrente().disponibile);
    impostaDimensioneEsterna(form, TwipsDaPixel(pixel.size()));
    form->move(pixel.topLeft());
}

QRect DentroAreaLibera(const QRect& esterno, const QRect& libera)
{
    if (!libera.isValid())
        return esterno;
    // The size is capped first so that each std::clamp range is valid. Example: free area
    // (0,0,1920,1040) and rectangle (1800,-20) 400x300 give (1520,0) 400x300. An invalid free area
    // returns the rectangle unchanged.
    QRect r(esterno.topLeft(), esterno.size().boundedTo(libera.size()));
    r.moveLeft(std::clamp(r.left(), libera.left(), libera.left() + libera.width() - r.width()));
    r.moveTop(std::clamp(r.top(), libera.top(), libera.top() + libera.height() - r.height()));
    return r;
}

void ApplicaDimensioniMinime(QWidget* form, qint32& larghezzaMinima, qint32& altezzaMinima)
{
    if (!form)
        return;
    const QSize schermo = DimensioniSchermo();
    // When the screen is narrower than the minimum, the caller's minimum drops to the screen width
    // and nothing is resized on this call. Height is checked the same way only after width passes.
    if (schermo.width() < larghezzaMinima) {
        larghezzaMinima = schermo.width();
        return;
    }
    if (schermo.height() < altezzaMinima) {
        altezzaMinima = schermo.height();
        return;
    }
    if (form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize attuale = TwipsDaPixel(form->frameGeometry().size());
    // Width is fixed first; a too-short height waits for the next call.
    if (attuale.width() < larghezzaMinima)
        impostaDimensioneEsterna(form, QSize(larghezzaMinima, attuale.height()));
    else if (attuale.height() < altezzaMinima)
        impostaDimensioneEsterna(form, QSize(attuale.width(), altezzaMinima));
}

void CentraForm(QWidget* form)
{
    if (!form)
        return;
    preparaDimensioni(form);
    const QSize schermo = DimensioniSchermo();
    // The form is centred on the screen's size in twips, so the screen's origin is not added to
    // the position.
    const QSize f = TwipsDaPixel(form->frameGeometry().size());
    form->move(PixelDaTwips(QPoint(arrotonda((schermo.width() - f.width()) / 2.0),
                                   arrotonda((schermo.height() - f.height()) / 2.0))));
}

namespace {

// Moves a panel with the mouse inside its parent until the button is released.
class Trascinamento : public QObject {
public:
    // The drag origin is the cursor and panel position at creation. The filter is installed on the
    // whole application, so moves are seen wherever the pointer goes. The object has no parent and
    // deletes itself.
    Trascinamento(QWidget* pannello) : pannello_(pannello), partenza_(QCursor::pos()), origine_(pannello->pos())
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // If the panel has been destroyed mid-drag, the drag object removes itself.
        if (!pannello_) {
            deleteLater();
            return false;
        }
        // Moves are consumed, and the panel follows the cursor's offset from the start, kept
        // inside its parent. With a parent 800 wide and a panel 200 wide, x=700 becomes 600.
        // std::max(0,…) keeps the range valid when the panel is larger than its parent.
        if (e->type() == QEvent::MouseMove) {
            const QPoint globale = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            QPoint nuova = origine_ + (globale - partenza_);
            if (QWidget* genitore = pannello_->parentWidget()) {
                nuova.setX(std::clamp(nuova.x(), 0, std::max(0, genitore->width() - pannello_->width())));
                nuova.setY(std::clamp(nuova.y(), 0, std::max(0, genitore->height() - pannello_->height())));
            }
            pannello_->move(nuova);
            return true;
        }
        // Release ends the drag; the event is not consumed, so the widget under the pointer still
        // receives it.
        if (e->type() == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> pannello_;
    QPoint partenza_;
    QPoint origine_;
};

} // namespace

void TrascinaForm(QWidget* pannello)
{
    if (!pannello)
        return;
    // A top-level window is handed to the window system's own move, which needs a native handle;
    // without one, nothing happens.
    if (pannello->isWindow()) {
        if (QWindow* w = pannello->windowHandle())
            w->startSystemMove();
        return;
    }
    new Trascinamento(pannello);
}

void ImpostaInPrimoPiano(QWidget* form, bool inPrimoPiano)
{
    if (!form || !form->isWindow())
        return;
    // The window is re-shown without activation so that toggling the flag does not take focus; the
    // attribute is reset afterwards for later shows.
    form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, inPrimoPiano);
    form->show();  // changing the flags hides the window
    form->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The pointer's global position is stored in Proc() for later use.
void SalvaPosizioneCursore() { Proc().PosizioneCursore = QCursor::pos(); }

namespace {
// A function-local static, so the seam exists before first use regardless of initialisation order.
std::function<void(int, int)>& spostaCursore()
{
    static std::function<void(int, int)> sposta;
    return sposta;
}
} // namespace

void impostaSpostaCursore(std::function<void(int, int)> sposta) { spostaCursore() = std::move(sposta); }

void SpostaCursore(int x, int y)
{
    if (spostaCursore()) {
        spostaCursore()(x, y);
        return;
    }
    // On Wayland platforms the pointer is left where it is.
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        QCursor::setPos(x, y);
}

Risposta MostraMessaggio(const QString& testo, Pulsanti pulsanti, Icona icona, const QString& titolo, int predefinito)
{
    // Forwards all arguments unchanged to MsgBox.
    return MsgBox(testo, pulsanti, icona, titolo, predefinito);
}

} // namespace brelta
