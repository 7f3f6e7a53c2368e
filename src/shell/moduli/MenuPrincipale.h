#pragma once
// The menu bar of the main window: every menu and item under its own object name ("Mu_File",
// "Mu_end", arrays as name + index: "Mu_ArcX0", "Mu_Classif5", "Mprg_var1"), caption, access
// key and shortcut. An item opens one form or calls one routine, after raising the ranking
// flags, clearing the selection or setting an input property where it must, and reloads
// what the form may have changed when it closes.
//
// An item is available when its rule allows (the active competition set, or open for work)
// and its form exists: forms of later subsystems are looked up in the registry of
// ServiziSottosistemi.h, so their items stay visible and disabled until registered.
#include "shell/Parametri.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace brelta {

class Startup;

class MenuPrincipale : public QObject {
    Q_OBJECT
public:
    MenuPrincipale(Startup& finestra, QMenuBar* barra);

    // The redraw of the main window after a competition is loaded or chosen: "&Gara" and
    // "&Classifiche" enabled while open for work, the five "&Preparativi" items after
    // "&Gestione Gare" while a competition is set, "&Regionale Specialità" shown by the
    // programme when a competition is set.
    void AggiornaStatoGara(bool operativa, bool impostata);
    // Captions and visibility of the "&Varie" items, and of the menu.
    void ImpostaVarie(const MenuVarie& menu);
    // Enables every item by its rule and by whether its form is registered.
    void AggiornaDisponibilita();

    QAction* azione(const QString& nome) const;
    QMenu* menu(const QString& nome) const;

    // The ranking request of the "&Classifiche" items (0 results, 1 general, 2 specialty,
    // 4 regional general, 5 regional specialty).
    void RichiestaClassifica(int k);
    // The background colour items: k = 0 the window, k = 1 the header strip.
    void ColoreSfondo(int k);

private:
    QMenu* nuovoMenu(const QString& nome, const QString& titolo);
    QAction* nuovaVoce(QMenu* menu, const QString& nome, const QString& titolo, std::function<void()> azione,
                       std::function<bool()> disponibile = {});
    QAction* nuovoSeparatore(QMenu* menu, const QString& nome);
    // An item that opens a registered form, available by the rule and when registered.
    QAction* voceForm(QMenu* menu, const QString& nome, const QString& titolo, const char* form,
                      std::function<bool()> regola = {}, std::function<void()> prima = {},
                      std::function<void()> dopo = {});
    QWidget* proprietario() const;

    Startup& finestra_;
    QMenuBar* barra_;
    QHash<QString, QAction*> azioni_;
    QHash<QString, QMenu*> menu_;
    QHash<QAction*, std::function<bool()>> disponibilita_;
    bool operativa_ = false;
    bool impostata_ = false;
};

// Connects the shell's boxes to the foundations' hooks (the keyboard help of F1, the settings'
// default printer from the printers' module). Called once at program start.
void CollegaServiziShell();

} // namespace brelta
