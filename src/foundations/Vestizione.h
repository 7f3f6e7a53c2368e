#pragma once
// The dressing every form shares: one call gives a form its name, caption, window kind,
// font, placement mode and common keys, and the standard buttons come with their caption,
// colour and object name. No form sets its own window flags, builds a standard button or
// names a font family: a Windows font name goes through CarattereWindows, which maps it
// once to an installed family.
//
// How a new form uses it:
//
//   class GtbSocieta : public Modulo { ... };
//
//   GtbSocieta::GtbSocieta(QWidget* parent) : Modulo(parent)
//   {
//       VestiModulo(this, {.nome = QStringLiteral("GtbSocieta"),
//                          .titolo = QStringLiteral("GESTIONE SOCIETA'"),
//                          .finestra = TipoFinestra::Ridimensionabile,
//                          .salvaPosizione = true});      // cascades, saves on close
//       auto* conferma = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("cmdConferma"));
//       auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("cmdUscita"));
//       auto* stampa = PulsanteColorato(this, QStringLiteral("cmdStampa"), QStringLiteral("&STAMPA"), 0xC0FFFF);
//       Txt_[1]->setFont(CarattereWindows(QStringLiteral("Courier New"), 9.75));
//       connect(uscita, &QPushButton::clicked, this, [this] { reject(); });
//   }
//
// The placement is applied by Modulo itself when the form loads (before Form_Load), and
// saved when it closes (after Form_Unload) when salvaPosizione is set: a form that is
// dressed never calls RipristinaPosizioneForm or SalvaPosizioneForm itself. The common keys
// (Esc presses Alt+A, F2 the "&USCITA" button, F1 help ...) are on unless tasti says No;
// keys of the form's own go in tastiPropri and are seen first.
#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace brelta {

class Modulo;

// The border and the title-bar buttons of a form.
enum class TipoFinestra {
    Dialogo,                     // fixed size, caption and close box
    DialogoSenzaChiusura,        // fixed size, caption only (no close box)
    Ridimensionabile,            // sizable, close, minimise and maximise boxes
    RidimensionabileSenzaMinMax, // sizable, close box only
    SenzaBordo,                  // no border and no caption
    StrumentoFisso,              // fixed tool window: small caption, no boxes, not in the task bar
};

// Where the form opens when it loads.
enum class ModoPosizione {
    Cascata,           // saved size and maximised state, opened cascaded from the main window
    PosizioneSalvata,  // saved size, state and position (an empty section cascades)
    SottoRiferimento,  // 20 twips below the reference window
    Centrata,          // the middle of the screen
    Nessuna,           // left where the form put itself
};

enum class TastiComuni { Si, No };

struct Vestizione {
    QString nome;    // object name, and the form's settings section
    QString titolo;  // caption (empty: none set)
    TipoFinestra finestra = TipoFinestra::Dialogo;
    QString carattere = QStringLiteral("MS Sans Serif");  // Windows font name of the form
    qreal punti = 8.25;
    ModoPosizione posizione = ModoPosizione::Cascata;
    bool salvaPosizione = false;  // write state, size and position when the form closes
    TastiComuni tasti = TastiComuni::Si;
    QString tastiF2 = QStringLiteral("%U");
    std::function<bool(QKeyEvent*)> tastiPropri;  // true uses the key up
};

// Dresses the form: name, caption, window flags (and the "ridimensionabile" property of
// sizable kinds), font, the placement Modulo applies at load and save at unload, and the
// common keys.
void VestiModulo(Modulo* form, const Vestizione& vestizione);
// The window flags of a kind (for windows that are no Modulo).
Qt::WindowFlags FlagsFinestra(TipoFinestra tipo);
// The same window dressing for any top-level widget: flags, name, caption and font.
void VestiFinestra(QWidget* finestra, const Vestizione& vestizione);

// ---- Standard buttons ----
enum class Pulsante { Conferma, Uscita, Annulla, Elimina, Ripristina, Abbandona, Modifica };
struct StilePulsante {
    QString didascalia;  // "&CONFERMA" ...
    qint64 colore;       // Windows colour 0x00BBGGRR
};
// "&CONFERMA" 0xC8D8C8, "&USCITA" 0xC6BAEF, "&ANNULLA" 0xFEFEE4, "&ELIMINA" 0xC0E0FF,
// "&RIPRISTINA" 0xC0E0FF, "&ABBANDONA" 0xC6BAEF, "&MODIFICA" 0xC0E0FF.
StilePulsante StileStandard(Pulsante tipo);
// A standard button on the form: caption, colour and object name; never the dialog's
// default button (Enter does not press it unless it has the focus). colore >= 0 replaces
// the standard colour where a form gives its own.
QPushButton* PulsanteStandard(QWidget* genitore, Pulsante tipo, const QString& nomeOggetto, qint64 colore = -1);
// Any other button dressed the same way: caption, Windows colour (-1: the style's own).
QPushButton* PulsanteColorato(QWidget* genitore, const QString& nomeOggetto, const QString& didascalia,
                              qint64 colore = -1);
// ---- Labels ----
// How a label is dressed; every part is optional.
struct StileEtichetta {
    qint64 coloreTesto = -1;          // Windows colour; -1: the style's own
    qint64 coloreSfondo = -1;         // Windows colour; -1: none
    QString carattere;                // Windows font name; empty: the form's own font
    qreal punti = 8.25;
    bool grassetto = false;           // bold (the form's own font when no name is given)
    bool bordo = false;               // a plain single-line box
    Qt::Alignment allineamento = {};  // none: the style's own
    bool testoSemplice = false;       // the text shown as it is, never read as rich text
};
// A label on its parent: object name, text and dressing. Every form makes its labels here.
//
//   Etichetta(this, QStringLiteral("lbTot"), {}, {.coloreTesto = 0x000080, .grassetto = true});
QLabel* Etichetta(QWidget* genitore, const QString& nomeOggetto, const QString& testo = QString(),
                  const StileEtichetta& stile = {});

// Any other control with a caption (a check box, a radio button): object name and text.
template <class Controllo>
Controllo* ControlloNominato(QWidget* genitore, const QString& nomeOggetto, const QString& testo = QString())
{
    auto* c = new Controllo(testo, genitore);
    c->setObjectName(nomeOggetto);
    return c;
}

// Sets a control's background (buttons: their face) from a Windows colour.
void ColoraSfondo(QWidget* controllo, qint64 colore);
// Sets a control's text colour from a Windows colour.
void ColoraTesto(QWidget* controllo, qint64 colore);

// ---- Fonts ----
// The installed family that stands for a Windows font name ("MS Sans Serif", "Arial",
// "Arial Narrow", "Courier New", "Consolas", "Times New Roman", "System" ...), looked up
// once a name; an unknown name gives the application's own family.
QString FamigliaInstallata(const QString& nomeWindows);
// A font from a Windows font name and point size.
QFont CarattereWindows(const QString& nomeWindows, qreal punti = 8.25, bool grassetto = false);

} // namespace brelta
