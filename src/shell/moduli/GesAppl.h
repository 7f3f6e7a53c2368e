#pragma once
// The user programs dialog GesAppl: the caption and the program (a path, optionally followed
// by arguments after a double quote, or a link beginning "HTTP" or "MAILTO") of each of the
// eleven items of the main window's "&Varie" menu, kept in the settings section [APPLICATIVI]
// under "NomeVarie<i>" and "Varie<i>". Item 1 is the text editor the note cards also use.
#include "foundations/Modulo.h"
#include <functional>

class QLineEdit;
class QPushButton;

namespace brelta {

inline constexpr int kVociVarie = 11;

// Sets the caption and the visibility of item i (1..11) of the main window's "&Varie" menu.
using AggiornaVoceVarie = std::function<void(int voce, const QString& didascalia, bool visibile)>;

// The check of one box: 0 when right; the item's caption box (1..11) when a program has no
// caption; the program box (12..22) when its path names no existing file. Caption boxes and
// empty program boxes are always right. Only the path before a double quote is looked at, and
// a link is not looked at.
int EsitoControlloApplicativo(int casella, const QString& didascalia, const QString& programma);
// The error box of a failed check (the number above, also its title).
void MostraErroreApplicativo(int esito);

class GesAppl : public Modulo {
    Q_OBJECT
public:
    explicit GesAppl(QWidget* parent = nullptr);

    // Where the dialog shows its changes of the menu; none by default.
    static void impostaVociMenu(AggiornaVoceVarie aggiorna);

    // Txt(1..11) captions, Txt(12..22) programs; cmdTrova(1..11); Command1(0..2).
    QLineEdit* Txt(int i) const { return txt_[i]; }
    QPushButton* cmdTrova(int i) const { return trova_[i]; }
    QPushButton* Command1(int i) const { return comandi_[i]; }
    bool saltaControllo() const { return saltaControllo_; }

    void CaricaApplicativi();
    void ScegliProgramma(int voce);
    // Checks one box; Esito gets the failing box's number or 0.
    int ControllaApplicativo(int casella);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void conferma();
    void ripristina();
    void uscita();
    void casellaLasciata(int casella);
    void focusSuCasella(int casella);
    int numeroCasella(QObject* oggetto) const;

    QLineEdit* txt_[2 * kVociVarie + 1] = {};
    QPushButton* trova_[kVociVarie + 1] = {};
    QPushButton* comandi_[3] = {};
    bool saltaControllo_ = false;
};

} // namespace brelta
