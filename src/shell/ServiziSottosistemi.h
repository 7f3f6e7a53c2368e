#pragma once
// What the main window and its menus call in the subsystems built on top of the shell:
// their forms, the rebuild of the score work table, the ranking request. Each subsystem
// registers its entry points at program start (before the main window is built); a menu
// item or button whose entry point is not registered stays visible and disabled.
//
// Also here: the ranking flags and the specialty and category selection (process-wide
// values in Proc()), and the input properties that the menus give to forms of later
// subsystems (kept from one opening to the next, as their forms expect).
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

namespace brelta {

// ---- Names of the entry points ----
namespace NomiForm {
// Master data
inline constexpr const char* GtbSocieta = "GtbSocieta";
inline constexpr const char* GtbSpecial = "GtbSpecial";
inline constexpr const char* GtbCateg = "GtbCateg";
inline constexpr const char* BlocchiAtl = "BlocchiAtl";
inline constexpr const char* GtbGiudici = "GtbGiudici";
inline constexpr const char* GtbProgram = "GtbProgram";
// Competitions and registrations
inline constexpr const char* ChkGara = "ChkGara";
inline constexpr const char* GtbGara = "GtbGara";
inline constexpr const char* AtletiGara = "AtletiGara";
inline constexpr const char* Iscrizioni = "Iscrizioni";
inline constexpr const char* AssGiudici = "AssGiudici";
inline constexpr const char* RegistroGara = "RegistroGara";
// Score entry
inline constexpr const char* PunteggiGara = "PunteggiGara";
inline constexpr const char* PunteggiTeam = "PunteggiTeam";
// Rankings: the print-password dialog, and the ranking launcher it calls
inline constexpr const char* PwdPrint = "PwdPrint";
inline constexpr const char* LanciaClassifica = "PwdPrint.LanciaClassifica";
// Registration forms exchange
inline constexpr const char* ModulIscrExp = "ModulIscrExp";
inline constexpr const char* ModulIscrImp = "ModulIscrImp";
inline constexpr const char* GesImEx = "GesImEx";
// Report printing: the printer settings (shown modeless by its opener)
inline constexpr const char* frmPRT = "frmPRT";
// Shell dialogs: opened through their own classes (shell/*.h), never through the registry
inline constexpr const char* frmAbout = "frmAbout";
inline constexpr const char* GesPasWd = "GesPasWd";
inline constexpr const char* GesParGen = "GesParGen";
inline constexpr const char* GesAppl = "GesAppl";
inline constexpr const char* SalvaArk = "SalvaArk";
inline constexpr const char* InfoPath = "InfoPath";
inline constexpr const char* CheckIP = "CheckIP";
inline constexpr const char* VerificaAggiornamenti = "VerificaAggiornamenti";
inline constexpr const char* AggioDB = "AggioDB";
} // namespace NomiForm

// ---- Registry of forms ----
// Opens a form (normally modally; the opener decides) owned by the given window.
using ApriForm = std::function<void(QWidget* proprietario)>;

// Registers the opener of a form under its name; an empty function removes it.
void RegistraForm(const QString& nome, ApriForm apri);
// Registers a form class opened modally: made on its owner, run, destroyed on closing.
template <class Form>
void RegistraFormModale(const char* nome)
{
    RegistraForm(QString::fromLatin1(nome), [](QWidget* proprietario) {
        Form form(proprietario);
        form.exec();
    });
}
bool FormRegistrata(const QString& nome);
// Opens the form; false (and nothing happens) when none is registered under the name.
bool MostraForm(const QString& nome, QWidget* proprietario);
// Removes every registration (tests).
void AzzeraRegistroForm();

// ---- Result of the competition chooser ----
// The chooser tells its opener whether it closed with a choice: the opener clears the result
// before it opens the chooser and reads it after. A chooser that says nothing leaves it
// unset, and the opener then goes by the active competition's code alone.
void ImpostaSceltaGara(std::optional<bool> scelta);
std::optional<bool> SceltaGara();

// ---- Score work table ----
// Rebuilds wPunteggi for the active competition through the registered builder; does
// nothing while none is registered.
void GeneraTabPunteggi();
void RegistraGeneraTabPunteggi(std::function<void()> genera);

// ---- Ranking tables ----
// Rebuilds the ranking tables of the active competition through the registered builder;
// does nothing while none is registered.
void GeneraTabClassifica();
void RegistraGeneraTabClassifica(std::function<void()> genera);
// Whether the ranking of a kind (0 results, 1 general, 2 specialty, 4 regional general,
// 5 regional specialty) can be shown; false for every kind while nothing is registered.
bool ClassificaDisponibile(int tipo);
void RegistraClassificaDisponibile(std::function<bool(int tipo)> disponibile);

// ---- Ranking flags and selection ----
inline constexpr int ClassificaGara = 0;      // index of the competition flag
inline constexpr int ClassificaStagione = 1;  // index of the season flag
// Raises both ranking flags.
void SegnaClassificheDaRigenerare();
// Clears the specialty and category selection.
void AzzeraSelezione();

// ---- Input properties of forms of later subsystems ----
// The menus set them before they open the form; the form reads them when it loads.
struct IngressiForme {
    struct {
        QString plSoce;             // a club name to look up when the editor opens; "" none
    } GtbSocieta;
    struct {
        QString plAgNome;           // a name to look up when the screen opens (set by the score screens)
    } AtletiGara;
    struct {
        QString plExpImp;           // "E" export, anything else import
    } GesImEx;
    struct {
        qint16 plIndexCl = 0;       // 0 results, 1 general, 2 specialty, 4 regional general, 5 regional specialty
    } PwdPrint;
};
IngressiForme& Ingressi();

} // namespace brelta
