/*
 * Turns a Vestizione record into a widget's window flags, name, caption and font. For a Modulo it
 * also records the placement and hooks the key helpers. It builds buttons and labels whose
 * palettes come from Windows colours. It maps Windows font names to installed families through a
 * fixed table, and caches each choice under a mutex so the font database is queried once per name.
 */
#include "foundations/Vestizione.h"

#include "foundations/GrigliaUnita.h"
#include "foundations/Modulo.h"
#include "foundations/Tastiera.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

namespace brelta {

// Every kind starts from Qt::Dialog except StrumentoFisso, which is a Qt::Tool. With
// CustomizeWindowHint only the listed title-bar hints show, so Dialogo gets a caption and close
// box but no min/max boxes.
Qt::WindowFlags FlagsFinestra(TipoFinestra tipo)
{
    switch (tipo) {
    case TipoFinestra::Dialogo:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
               | Qt::MSWindowsFixedSizeDialogHint;
    case TipoFinestra::DialogoSenzaChiusura:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    case TipoFinestra::Ridimensionabile:
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    case TipoFinestra::RidimensionabileSenzaMinMax:
        return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case TipoFinestra::SenzaBordo:
        return Qt::Dialog | Qt::FramelessWindowHint;
    case TipoFinestra::StrumentoFisso:
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    }
    // Reached only for a value outside the enum, for example one made by a cast.
    return Qt::Dialog;
}

static bool ridimensionabile(TipoFinestra tipo)
{
    return tipo == TipoFinestra::Ridimensionabile || tipo == TipoFinestra::RidimensionabileSenzaMinMax;
}

void VestiFinestra(QWidget* finestra, const Vestizione& v)
{
    // An empty name leaves the widget's existing object name untouched.
    if (!v.nome.isEmpty())
        finestra->setObjectName(v.nome);
    // The flags replace the widget's whole set rather than adding to it.
    finestra->setWindowFlags(FlagsFinestra(v.finestra));
    // Set on every call, false for the other kinds, so dressing a window a second time cannot
    // leave a true from an earlier kind.
    finestra->setProperty("ridimensionabile", ridimensionabile(v.finestra));
    if (!v.titolo.isEmpty())
        finestra->setWindowTitle(v.titolo);
    // Vestizione defaults carattere to "MS Sans Serif", so every dressed window gets the mapped
    // font unless the caller clears the name.
    if (!v.carattere.isEmpty())
        finestra->setFont(CarattereWindows(v.carattere, v.punti));
}

void VestiModulo(Modulo* form, const Vestizione& v)
{
    VestiFinestra(form, v);
    // This only records the mode and flag; Modulo applies the placement when the form loads and
    // saves it when it closes.
    form->impostaPosizionamento(v.posizione, v.salvaPosizione);
    // With tasti No, only the form's own handler is installed, and only when one is given; with
    // neither, no key hook is set.
    if (v.tasti == TastiComuni::Si)
        AttivaTastiComuni(form, v.tastiF2, v.tastiPropri);
    else if (v.tastiPropri)
        AttivaAnteprimaTasti(form, v.tastiPropri);
}

// ---- Standard buttons ----

StilePulsante StileStandard(Pulsante tipo)
{
    switch (tipo) {
    case Pulsante::Conferma:
        // The "&" marks the letter used as the Alt accelerator.
        return {QStringLiteral("&CONFERMA"), 0xC8D8C8};
    case Pulsante::Uscita:
        return {QStringLiteral("&USCITA"), 0xC6BAEF};
    case Pulsante::Annulla:
        return {QStringLiteral("&ANNULLA"), 0xFEFEE4};
    case Pulsante::Elimina:
        return {QStringLiteral("&ELIMINA"), 0xC0E0FF};
    case Pulsante::Ripristina:
        return {QStringLiteral("&RIPRISTINA"), 0xC0E0FF};
    case Pulsante::Abbandona:
        return {QStringLiteral("&ABBANDONA"), 0xC6BAEF};
    case Pulsante::Modifica:
        return {QStringLiteral("&MODIFICA"), 0xC0E0FF};
    }
    // A value outside the enum gives an empty caption and colour 0.
    return {};
}

void ColoraSfondo(QWidget* controllo, qint64 colore)
{
    // A negative colour keeps the style's own palette, and auto fill stays as it was.
    if (colore < 0)
        return;
    QPalette p = controllo->palette();
    p.setColor(QPalette::Button, ColoreDaWindows(colore));
    // Setting both roles covers a button's face and a plain widget's background. Auto fill is
    // needed because a QLabel paints no background otherwise.
    p.setColor(QPalette::Window, ColoreDaWindows(colore));
    controllo->setPalette(p);
    controllo->setAutoFillBackground(true);
}

void ColoraTesto(QWidget* controllo, qint64 colore)
{
    if (colore < 0)
        return;
    QPalette p = controllo->palette();
    // Three roles, so labels, buttons and edit controls all pick up the colour.
    p.setColor(QPalette::WindowText, ColoreDaWindows(colore));
    p.setColor(QPalette::ButtonText, ColoreDaWindows(colore));
    p.setColor(QPalette::Text, ColoreDaWindows(colore));
    controllo->setPalette(p);
}

QPushButton* PulsanteColorato(QWidget* genitore, const QString& nomeOggetto, const QString& didascalia, qint64 colore)
{
    auto* b = new QPushButton(didascalia, genitore);
    b->setObjectName(nomeOggetto);
    // Keeps Enter from pressing the button unless it has the focus.
    b->setAutoDefault(false);
    ColoraSfondo(b, colore);
    return b;
}

QPushButton* PulsanteStandard(QWidget* genitore, Pulsante tipo, const QString& nomeOggetto, qint64 colore)
{
    const StilePulsante s = StileStandard(tipo);
    // A colour of -1 keeps the standard one; for example Conferma with -1 gets 0xC8D8C8.
    return PulsanteColorato(genitore, nomeOggetto, s.didascalia, colore >= 0 ? colore : s.colore);
}

// ---- Labels ----

QLabel* Etichetta(QWidget* genitore, const QString& nomeOggetto, const QString& testo, const StileEtichetta& stile)
{
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nomeOggetto);
    if (stile.testoSemplice)
        l->setTextFormat(Qt::PlainText);
    // A named font replaces the whole font, and its boldness is exactly stile.grassetto. Without a
    // name, only the bold bit of the inherited font is changed.
    if (!stile.carattere.isEmpty()) {
        l->setFont(CarattereWindows(stile.carattere, stile.punti, stile.grassetto));
    } else if (stile.grassetto) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    ColoraTesto(l, stile.coloreTesto);
    ColoraSfondo(l, stile.coloreSfondo);
    if (stile.bordo)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // An empty Alignment tests false, so the label keeps its default alignment.
    if (stile.allineamento)
        l->setAlignment(stile.allineamento);
    return l;
}

// ---- Fonts ----

namespace {

// One row of the font table: the Windows names it covers, the installed families that replace
// them, and the style hint for the QFont.
struct FamigliaCandidata {
    QStringList nomiWindows;
    QStringList candidate;  // installed families to try, best first
    QFont::StyleHint stile;
};

const QList<FamigliaCandidata>& tabellaCaratteri()
{
    // A function-local static, built once on first use.
    static const QList<FamigliaCandidata> tabella = {
        {{QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
          QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("Segoe UI"), QStringLiteral("System"),
          QStringLiteral("Small Fonts"), QStringLiteral("Arial Black")},
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")},
         QFont::SansSerif},
        {{QStringLiteral("Arial Narrow")},
         {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
          QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
         QFont::SansSerif},
        {{QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("Consolas"),
          QStringLiteral("Lucida Console")},
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")},
         QFont::Monospace},
        {{QStringLiteral("Times New Roman"), QStringLiteral("Times")},
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")},
         QFont::Serif},
    };
    return tabella;
}

QString scegliFamiglia(const QString& nomeWindows)
{
    const QStringList installate = QFontDatabase::families();
    for (const FamigliaCandidata& f : tabellaCaratteri()) {
        // The first row listing the name decides the result. A table name is never used as is,
        // even when installed: "Tahoma" gives Liberation Sans, then Arimo, then DejaVu Sans, then
        // the application font.
        if (!f.nomiWindows.contains(nomeWindows, Qt::CaseInsensitive))
            continue;
        for (const QString& c : f.candidate)
            if (installate.contains(c, Qt::CaseInsensitive))
                return c;
        if (f.stile == QFont::Monospace)
            return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        return QApplication::font().family();
    }
    // A name outside the table is kept only when that family is installed.
    if (installate.contains(nomeWindows, Qt::CaseInsensitive))
        return nomeWindows;
    return QApplication::font().family();
}

} // namespace

QString FamigliaInstallata(const QString& nomeWindows)
{
    static QMutex guardia;
    static QHash<QString, QString> scelte;
    // The key is trimmed and lower-cased, so "Arial" and " arial " share one cache entry; the
    // lookup itself compares without case.
    const QString chiave = nomeWindows.trimmed().toLower();
    // The lock spans both lookup and insert, so two threads asking for a new name do not both
    // query the font database.
    QMutexLocker blocco(&guardia);
    auto it = scelte.constFind(chiave);
    if (it != scelte.constEnd())
        return *it;
    const QString famiglia = scegliFamiglia(nomeWindows.trimmed());
    scelte.insert(chiave, famiglia);
    return famiglia;
}

QFont CarattereWindows(const QString& nomeWindows, qreal punti, bool grassetto)
{
    QFont f(FamigliaInstallata(nomeWindows));
    // No name appears in two rows, so at most one hint is set; names outside the table keep
    // QFont's default hint.
    for (const FamigliaCandidata& c : tabellaCaratteri())
        if (c.nomiWindows.contains(nomeWindows.trimmed(), Qt::CaseInsensitive))
            f.setStyleHint(c.stile);
    // A size of 0 or less keeps QFont's default size.
    if (punti > 0)
        f.setPointSizeF(punti);
    // Always set, so false clears bold rather than leaving it unchanged.
    f.setBold(grassetto);
    return f;
}

} // namespace brelta
