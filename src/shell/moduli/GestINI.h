#pragma once
// The settings-file editor: a whole INI-style file shown as one grid of sections, keys and
// values; values, key names and section names are changed in place and the whole file is
// written back on "&CONFERMA".
//
// Controls (object names): the grid MSFlexGrid1, the in-place edit box casella, Command10
// "&CONFERMA" and Command11 "&USCITA". Clicking a cell opens the box over it (a section's
// name in the first column, a key's name or value in the others); arrows and Enter move it.
// An edit reaches the model when the box leaves its cell or loses the focus.
#include "shell/EditorIni.h"

#include "foundations/Modulo.h"
#include <array>

class QLineEdit;
class QPushButton;

namespace brelta {

class Griglia;

// Shows the model in the grid: caption row "SEZIONE", "VARIABILE", "VALORE" (1800, 2000 and
// 4000 twips, left aligned), then a row per section (its name in column 0) followed by a row
// per key (name in column 1, value in column 2). Row r (from 1) shows Vista()[r - 1].
void EsponiGrid(const clsGestINI& ini, Griglia& flxGrid);

class GestINI : public Modulo {
    Q_OBJECT
public:
    explicit GestINI(QWidget* parent = nullptr);
    ~GestINI() override;

    // Input: the path of the file to edit, used exactly as given (the caption shows it in
    // upper case). Keeps its value from one opening to the next.
    static void plFileIni(const QString& LFileINI);
    // Back to the value of a fresh run (tests).
    static void azzeraProprieta();

    const clsGestINI& modello() const { return ini_; }
protected:
    void Form_Load() override;
    void Form_Unload() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void conferma();
    // Opens the edit box over cell (r, c) and gives it the focus.
    void apriCasella(int riga, int colonna);
    void posizionaCasella();
    // Hands the box's edit to the model; the cell then shows what the model holds.
    void registra();
    // Moves the box by the key (arrows, Enter); false for any other key.
    bool sposta(int tasto);
    bool modificabile(int riga, int colonna) const;
    QString testoModello(int riga, int colonna) const;
    void disponi();

    Griglia* MSFlexGrid1_ = nullptr;
    QLineEdit* casella_ = nullptr;
    std::array<QPushButton*, 2> Command1_{};

    clsGestINI ini_;
    QList<clsGestINI::RigaVista> vista_;  // what each grid row (from 1) shows
    QString file_;
    int rigaCasella_ = -1;
    int colonnaCasella_ = -1;
    QString testoIniziale_;  // the box's text, trimmed, when it was opened on its cell
    bool inRegistrazione_ = false;
};

} // namespace brelta
