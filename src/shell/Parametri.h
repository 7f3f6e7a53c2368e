#pragma once
// The general settings copied from the settings file into process-wide values, and the
// items of the user-program menu "&Varie".
#include <QString>
#include <array>

namespace brelta {

struct VoceVarie {
    QString nome;       // caption of the menu item
    QString programma;  // program, or a link beginning "HTTP" or "MAILTO"
    bool visibile = false;
};

struct MenuVarie {
    std::array<VoceVarie, 11> voci;  // items 1..11 at indexes 0..10
    bool visibile = false;           // the menu shows when at least one item does
};

// Reads the general settings into Proc() (printer, output kind, deletion time-out, print
// password, PDF printer) and returns the "&Varie" items. Writes the defaults of item 1 when blank.
// With no printer set the printer is the system's default one, and outside programs left blank
// are looked for (CercaProgrammiEsterni); completaSubito false leaves both for later, to
// CompletaStampantePredefinita and CercaProgrammiEsterni.
MenuVarie LeggiParametri(bool completaSubito = true);
// With no printer chosen, the system's default printer.
void CompletaStampantePredefinita();
// The calculator, file finder and system-information program left blank in the settings get
// the first of their kind installed, when there is one. A kind with none installed is looked
// for again (through PATH) at every start.
void CercaProgrammiEsterni();

// The default program of item 1: the desktop's text editor.
QString EditorPredefinito();

} // namespace brelta
