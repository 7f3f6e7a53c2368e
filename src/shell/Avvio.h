#pragma once
// The start-up of the program, in its fixed order: the steps that run when the main window
// is created (Form_Initialize: one running copy, quiet mode, user, program folder, settings
// file, selection and ranking flags) and when it loads (Form_Load: settings, folder layout,
// colours, caption and icon, start sound, general password, structure update offer, PDF
// folder, database, placement, preview settings, active competition, score work table).
//
// Every outside entry point that a step calls goes through a table of functions (VociAvvio)
// whose defaults are the real ones, and every change to the main window through the
// interface FinestraAvvio, so that the order can be followed with stand-ins.
#include "shell/Parametri.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace brelta {

// What the start-up does to the main window.
class FinestraAvvio {
public:
    virtual ~FinestraAvvio() = default;
    virtual QWidget* finestra() = 0;
    // The window sees every key before its controls.
    virtual void AttivaAnteprimaTasti() = 0;
    // Minimum size 8200 x 3860 twips.
    virtual void ImpostaDimMinime() = 0;
    // Captions and visibility of the "&Varie" items and menu.
    virtual void ImpostaMenuVarie(const MenuVarie& menu) = 0;
    // Background colour (0x00BBGGRR): k = 0 the window, k = 1 the header strip.
    virtual void ImpostaColoreSfondo(int k, qint32 colore) = 0;
    virtual void ImpostaTitolo(const QString& titolo) = 0;
    // The icon from the file; the built-in icon when the file cannot be loaded.
    virtual void ImpostaIcona(const QString& fileIcona) = 0;
    // The category and specialty strips docked under the header.
    virtual void AncoraStrisce() = 0;
    // Chooses and loads the default active competition and builds header, menus and buttons.
    virtual void CaricaGaraAttiva() = 0;
    // Unloads the window: placement saved, program end.
    virtual void Scarica() = 0;
};

// The outside entry points of the start-up; VociAvvioReali() gives the real ones.
struct VociAvvio {
    std::function<bool(bool silenzioso)> VerificaIstanzaUnica;
    std::function<QString()> NomeUtenteWindows;
    std::function<bool(const QString& cartella)> PosizionaCartella;
    std::function<void()> ElaboraEventi;                       // the message loop once
    std::function<MenuVarie()> LeggiParametri;
    std::function<void()> CaricaConfigurazione;                // ends the program without a data folder
    std::function<void(const QString& file, bool attendi, bool ripeti)> RiproduciSuono;
    std::function<void(QWidget* finestra)> ImpostaFormPrincipale;
    std::function<void(int modo, QWidget* proprietario)> ChiediPassword;
    // Offers the structure update for the model of that date; Esito afterwards (> 0: close).
    std::function<int(double dataModello, QWidget* proprietario)> AggioDB;
    std::function<bool()> ApriDatabase;
    std::function<void(QWidget* finestra)> RipristinaDimensioniForm;
    std::function<void()> GeneraTabPunteggi;
};
VociAvvio VociAvvioReali();
// The program's own start-up: the real entry points, except that the system's default printer
// (when none is chosen) is looked up and the score work table of the active competition is
// rebuilt once the main window has shown (DopoPrimaPittura), so that the window waits for
// neither.
VociAvvio VociAvvioFinestraPrima();

// Runs the step once the window has painted for the first time, on the next turn of the event
// loop (the picture reaches the screen first). A key, click or shortcut that comes earlier
// runs it at once, before the key or click is handled, so that nothing the user does finds the
// step undone; a window that has not painted within a second runs it then. A window destroyed
// first runs nothing; no window runs the step at once.
void DopoPrimaPittura(QWidget* finestra, std::function<void()> passo);

class SequenzaAvvio {
public:
    explicit SequenzaAvvio(const QStringList& argomenti, VociAvvio voci = VociAvvioReali());

    // The first part of the start-up, before the window exists: one running copy, the user's
    // name, the program folder and the settings file. A second running copy refused by the
    // user ends the process at once.
    void Form_Initialize();
    // The rest of the start-up, with the window: settings, folders, password, structure
    // update, database and the active competition. False when the window was unloaded during
    // the start-up (the structure update asked to close the program).
    bool Form_Load(FinestraAvvio& finestra);

private:
    QStringList argomenti_;
    VociAvvio voci_;
};

// ---- Single steps, also used on their own ----

// Program folder and settings file: the file is created with its [LOCALE] section when missing.
void PreparaFileImpostazioni(const QString& cartellaProgramma);

// The paths of the model and of the data database from the folder layout.
void ImpostaPercorsiDatabase();

// The day serial of a file's last change (0 when it cannot be read).
double DataFile(const QString& percorso);
// Whether the model database (its file date) is newer than the date of the model last
// applied ([AGGIORNAMENTI] DBBASE), both day serials compared to the second.
bool ModelloPiuRecente(double applicato, double modello);
// The date of the model last applied, 0 when none is stored.
double DataModelloApplicato();

// The PDF folder: [PRTPDF] AUTOSAVE (the folder our PDF printer saves into), else the
// program folder; only while PDF output is on.
void PreparaCartellaPdf();

// Settings, folder layout (ends the program when the data folder is missing) and database.
// Returns the items of the "&Varie" menu.
MenuVarie AvviaFondamenta(const QStringList& argomenti);

// The main window's caption.
QString TitoloPrincipale();

} // namespace brelta
