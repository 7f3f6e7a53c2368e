#pragma once
// The keys common to the forms, the keys the program presses itself, focus moves along a
// form's text boxes and the character filters of input boxes.
//
// Key codes are Qt key codes (Qt::Key_F1 ...); modifiers are Qt's. A handler that clears
// the key code (sets it to 0) has used the key up: the control never sees it.
#include <QChar>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

class QKeyEvent;
class QPixmap;
class QLineEdit;
class QWidget;

namespace brelta {

// ---- Hooks for boxes built elsewhere ----
// F1: the help box, shown modally over the form. By default nothing happens.
void impostaMostraAiuto(std::function<void(QWidget* form)> mostra);
// Ctrl+0 / Ctrl+1 with a PDF printer: the support request for the whole screen (0) or the
// active window (1). Without one installed, the new mail to the support address opens.
void impostaRichiestaAssistenza(std::function<void(int tipo)> richiesta);

// Puts a picture of the whole screen (0) or of the active window (any other value) on the
// clipboard. A whole screen the desktop will not give (Wayland) falls back to the active
// window. The picture is also kept for the support request (UltimaCattura; null when none).
void CatturaSchermo(int quale);
QPixmap UltimaCattura();
// The calculator program with its arguments: [VARI] CALCOLATRICE; blank = the first installed
// of CalcolatriciPredefinite() ("gnome-calculator" when none is).
QString ProgrammaCalcolatrice();
// The support mailbox: [EMAIL] ASSISTENZA, blank = kIndirizzoAssistenza.
inline constexpr const char* kIndirizzoAssistenza = "assistenza@brelta.example";
QString IndirizzoAssistenza();

// ---- The common keys ----
// F1 help; Ctrl+Shift+C calculator; Ctrl+F file search on the root folder; Ctrl+Z puts
// TestoPrimaModifica back into the focused text box; Ctrl+F2 the forced end after a
// question (default No); Esc presses Alt+A; F2 presses the F2 keys ("%U": the "&USCITA"
// button); Ctrl+F8 switches the caption between the form's name + " !" and its own;
// Ctrl+0 / Ctrl+1 (main keyboard) the support request. Ctrl+F and Ctrl+Z clear the key code.
// True when the key was one of these and acted.
bool GestisciTastiComuni(int& tasto, Qt::KeyboardModifiers stato, QWidget* form,
                         const QString& tastiF2 = QStringLiteral("%U"));
// The same for a key event; the event is accepted when the key acted.
bool GestisciTastiComuni(QWidget* form, QKeyEvent* evento, const QString& tastiF2 = QStringLiteral("%U"));

// Key preview: the form sees every key pressed in any of its controls before the control
// does. The handler returns true to use the key up.
void AttivaAnteprimaTasti(QWidget* form, std::function<bool(QKeyEvent*)> gestore);
// Key preview with the common keys: the form's own keys first (tastiPropri, true to stop
// there), then GestisciTastiComuni. A key that the common handler acted on never reaches
// the control (Qt's controls give Esc and F2 meanings of their own).
void AttivaTastiComuni(QWidget* form, const QString& tastiF2 = QStringLiteral("%U"),
                       std::function<bool(QKeyEvent*)> tastiPropri = {});

// ---- Keys the program presses ----
// How a key text reads: "+" first means Shift (modifier 16), "%" Alt (modifier 18, the key
// is the last character), "{WORD}" one of TAB HOME END UP RIGHT DOWN LEFT PGUP PGDN (exact
// case; any other word is no key), otherwise the first character. Nothing for no key.
struct TastoEmulato {
    int tasto = 0;
    Qt::KeyboardModifiers modificatori;
    QString testo;
};
std::optional<TastoEmulato> InterpretaTasti(const QString& tasti, int& modificatore);
// Presses and releases the key once the current event handler has returned, on the widget
// that has the focus then (the release on the one that has it after the press). Alt+letter presses the control whose caption carries that
// accelerator ("&USCITA" for "%U").
void InviaTasti(const QString& tasti, int& modificatore);
void InviaTasti(const QString& tasti);
void InviaTab();
void InviaShiftTab();
// Alt+letter at once in a window: an action or shortcut bound to it, else the button, the
// label's buddy, the tab or the menu whose caption carries the accelerator. False when none.
bool PremiAcceleratore(QWidget* finestra, QChar lettera);

// ---- Focus ----
// Up and Down move along the form's text boxes Txt<primo>..Txt<ultimo> (wrapping, skipping
// hidden and disabled ones); Enter presses Tab; other keys do nothing.
void SpostaFocus(QWidget* form, int& tasto, int& indice, int ultimo, int primo);
void SpostaFocus(const std::function<QWidget*(int)>& casella, int& tasto, int& indice, int ultimo, int primo);
// Tab when the box is full; a box without text never moves on. A box moves on once per
// filling, whatever event its screen calls this from (change, key press or release): a full
// box that the focus reaches, or that has already moved on with its text, stays; the Tab is
// pressed only while the box still holds the focus.
void AvanzaSeCompleto(QLineEdit* casella);
// Selects the box's text (at most its first 110 characters) and remembers it, trimmed, in
// TestoPrimaModifica. Called when the box gets the focus.
void SelezionaTesto(QWidget* casella);
// Calls SelezionaTesto each time the box gets the focus.
void AttivaSelezioneTesto(QWidget* casella);

// ---- Character filters ----
// Each returns the character code to keep (the argument is set to it too), 0 to swallow.
int FiltraCifre(int& codice);      // 8, 3, 18, 22 and digits
int FiltraData(int& codice);       // as FiltraCifre, and "/"
int FiltraDecimali(int& codice);   // as FiltraCifre, "-" and the decimal separator ("." and "," become it)
int FiltraMaiuscole(int& codice);  // "a".."z" to capitals, everything else unchanged
QChar SeparatoreDecimale();
enum class FiltroTasti { Cifre, Data, Decimali, Maiuscole };
std::function<int(int&)> FunzioneFiltro(FiltroTasti tipo);
// Applies a filter to the characters typed into a box (keys that type no character, Enter,
// Tab, Esc and Delete pass untouched).
void InstallaFiltroTasti(QWidget* casella, std::function<int(int&)> filtro);
void InstallaFiltroTasti(QWidget* casella, FiltroTasti tipo);

} // namespace brelta
