#pragma once
// The window of a master-table editor: the status bar (lbTot, "&CONFERMA", "&ELIMINA",
// "&ANNULLA", the export button cmdExcel, "&USCITA"), the mode and help line (lbAzione,
// lbHelp), the edit strip Txt(1..N) with its captions Label1(i) on pctBase, and the list
// FlxGrid1. It is drawn from a DescrizioneEditor and runs on a ControlloreEditor; a concrete
// editor derives from it, passes its description and overrides the hooks below for the
// controls of its own (colour label, combos, check boxes, sub-grids).
//
// Object names: "Txt0".."TxtN", "Label11".., "Command10".."Command13" (0 "&USCITA",
// 1 "&ANNULLA", 2 "&ELIMINA", 3 "&CONFERMA"), "cmdExcel", "lbTot", "lbAzione", "lbHelp",
// "pctStatus", "Picture1", "pctBase", "TxtRic", "FlxGrid1".
//
// Dressing: the shared form dressing (Vestizione.h) gives the name, caption, window kind,
// placement (cascaded, saved size kept) and the common keys; the pattern's own keys come first.
//
// Suspended checks: leaving a box for "&USCITA", "&ANNULLA", "&ELIMINA", "&CONFERMA" or the
// export button, by the mouse or by an accelerator (Esc, F2), runs no check of the box left;
// "&CONFERMA" then runs every box's check itself before it stores.
//
// Keys: F2 "&USCITA", Esc "&ANNULLA" (while shown), Home the first box of the walk in list
// mode, Up/Down/Enter along the boxes, F4 from the key box to the list, Enter in a box of list
// mode with text moves to the list when it lists rows, Enter or a double click on a list row
// loads it, a click on a caption sorts (left ascending, right descending).
#include "foundations/Modulo.h"
#include "masterdata/ControlloreEditor.h"

#include <QList>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QWidget;

namespace brelta {

class Griglia;

class FinestraEditor : public Modulo {
    Q_OBJECT
public:
    explicit FinestraEditor(DescrizioneEditor descrizione, QWidget* parent = nullptr);

    ControlloreEditor& controllore() { return c_; }
    const DescrizioneEditor& descrizione() const { return c_.descrizione(); }

    QLineEdit* casella(int i) const { return i >= 0 && i < caselle_.size() ? caselle_.at(i) : nullptr; }
    QLabel* etichetta(int i) const { return i >= 0 && i < etichette_.size() ? etichette_.at(i) : nullptr; }
    // 0 "&USCITA", 1 "&ANNULLA", 2 "&ELIMINA", 3 "&CONFERMA"
    QPushButton* pulsante(int i) const { return pulsanti_[i]; }
    QPushButton* pulsanteEsporta() const { return esporta_; }
    Griglia* griglia() const { return griglia_; }
    QLabel* etichettaTotale() const { return lbTot_; }
    QLabel* etichettaAzione() const { return lbAzione_; }
    QLabel* etichettaAiuto() const { return lbHelp_; }
    QWidget* pannelloCaselle() const { return pctBase_; }
    QGridLayout* grigliaCaselle() const { return strato_; }

    // ---- The pattern's steps, callable by editors ----
    // Back to list mode (after a store or a delete, aggiornato is true).
    void pulisciMaschera(bool aggiornato);
    // Refills the grid from the controller (sempre: shown even without rows).
    void riempiGriglia(bool sempre = false);
    // Shows the controller's values in the boxes, without running their change handling.
    void mostraValori();
    // Shows the mode (bold disabled key box, "VARIAZIONE" / "INSERIMENTO", the buttons) and
    // moves the focus to the box after the key.
    void mostraAzione();
    // Looks up the key typed and enters change or insert mode.
    void cercaChiave();
    // Loads the list's current row for change.
    void caricaDaGriglia();
    // Moves the focus to the list, its row 1 selected across all columns (when it has rows).
    bool vaiAllElenco();
    // Gives box i the focus; when it has it already, the checks resume as if it got it.
    void daiFuoco(int i);
    // While set, the boxes' change handling and the check on leaving a box do nothing.
    bool controlliSospesi() const { return sospesi_; }
    void sospendiControlli(bool si) { sospesi_ = si; }
    int campoAttivo() const { return campoAttivo_; }

    // "&CONFERMA", "&ELIMINA", "&ANNULLA" as their buttons do (an editor may change "&ELIMINA").
    void conferma();
    virtual void elimina();
    void annulla();
    // A caption click on a field's column (left button: crescente). Default: the list runs again
    // in that order.
    virtual void ordinaDaIntestazione(int campo, bool crescente);
    // Whether the list mode being entered follows a store or a delete (pulisciMaschera(true)).
    bool puliziaAggiornata() const { return puliziaAggiornata_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    // ---- Hooks ----
    // Load: after the list's columns are set, before the first list mode (combos, widths).
    virtual void caricaPropri() {}
    // Load: after the first list mode (an input property that opens on a row).
    virtual void dopoCaricamento() {}
    // Unload: before the placement is saved (column widths).
    virtual void scaricaPropri() {}
    // List mode: reset the editor's own controls (and the controller values they carry).
    virtual void pulisciPropri() {}
    // A row was loaded (daElenco: from the list, else by the key lookup) or an insert began
    // (modo Inserimento): show the controller's values in the editor's own controls.
    virtual void mostraPropri(bool daElenco) {}
    // The mode is shown: enable or show the editor's own controls.
    virtual void azionePropria() {}
    // Box i changed by the user (not while checks are suspended). Default: "&ANNULLA" shown
    // while the box holds text, a full box moves on, in list mode the search runs.
    virtual void casellaCambiata(int i);
    // Box i was left (checks not suspended). Default: in list mode the lookup box with text
    // looks the key up; otherwise the box's check, its message and the focus back.
    virtual void campoLasciato(int i);
    // A key pressed in box i before the pattern's handling; true when used up.
    virtual bool tastoCasella(int i, QKeyEvent* evento) { return false; }
    // A key of the window (after the common keys); true when used up.
    virtual bool tastoFinestra(QKeyEvent* evento) { return false; }
    // Before "&CONFERMA" stores (the boxes' checks passed); false stops the store.
    virtual bool primaDiMemorizzare() { return true; }
    // A quick insert has stored (or failed to); the window closes next.
    virtual void dopoMemorizzato(bool memorizzato) {}
    // List mode: whether the list is run (true) or left empty and hidden (false).
    virtual bool elencoAllaPulizia(bool aggiornato) { return true; }
    // The export button. Default: the list to "Grd_" + table + ".csv", opened.
    virtual void esporta();
    // The help text of box i in list mode.
    virtual QString testoAiuto(int i) const;

    ControlloreEditor c_;

private:
    void costruisci();
    bool tastoComune(QKeyEvent* evento);
    void impostaGriglia();
    void focusEntrato(int i);
    void focusUscito(int i, QFocusEvent* evento);
    bool tastoInCasella(int i, QKeyEvent* evento);
    void posizionaAiuto(int i);
    int casellaChiave() const;

    QList<QLineEdit*> caselle_;      // 0..N
    QList<QLabel*> etichette_;       // 0..N (nullptr where none)
    QPushButton* pulsanti_[4] = {};
    QPushButton* esporta_ = nullptr;
    QFrame* pctStatus_ = nullptr;
    QFrame* picture1_ = nullptr;
    QWidget* pctBase_ = nullptr;
    QGridLayout* strato_ = nullptr;
    QLabel* lbTot_ = nullptr;
    QLabel* lbAzione_ = nullptr;
    QLabel* lbHelp_ = nullptr;
    QLineEdit* txtRic_ = nullptr;
    Griglia* griglia_ = nullptr;
    QList<int> colonne_;             // what each list column shows (DescrizioneEditor::ordineColonne)
    bool sospesi_ = false;
    int campoAttivo_ = 0;
    bool puliziaAggiornata_ = false;
};

// The background of boxes at rest and the focus colour of the pattern (0xBBGGRR).
inline constexpr qint32 ColoreChiave = 0xC0FFFF;
inline constexpr qint32 ColoreFuoco = 0xFFEFE6;
inline constexpr qint32 ColoreVariazione = 0xF0FFF0;
inline constexpr qint32 ColoreInserimento = 0xF0F0FF;

// Sets a widget's background (0xBBGGRR); a negative value puts the palette's own back.
void ImpostaSfondo(QWidget* w, qint32 colore);

} // namespace brelta
