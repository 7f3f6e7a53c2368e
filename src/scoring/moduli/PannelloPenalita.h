#pragma once
// The team penalty panel pctPenalita of the team score screen: the title lbTitPenalita (a press
// drags the panel), "Squadra" with the team letter (lbPenTeam0..2), the club, category and
// apparatus the penalty goes to (lbPenChiave), the box TxtPenalita and "&CONFERMA" / "&USCITA"
// (cmdPen0, cmdPen1). The rules live in PenalitaTeam; the panel passes the keys and stores the
// key it was opened with, which is the one it shows.
#include "scoring/PenalitaTeam.h"

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class PannelloPenalita : public QFrame {
    Q_OBJECT
public:
    explicit PannelloPenalita(QWidget* genitore);

    // Shows the panel on the key with its current penalty, the box focused with its text
    // selected. descrizione names the club, category and apparatus for the user.
    void Apri(const ChiavePenalita& chiave, const QString& descrizione);
    // "&CONFERMA": stores the box's value and hides the panel, then runs dopoConferma; a
    // value that does not read, or a failed write, is shown once and the panel stays open.
    void conferma();
    // "&USCITA" and F2: hidden with nothing stored.
    void uscita();
    const ChiavePenalita& chiave() const { return chiave_; }

    // The screen's reload of its standings after a stored penalty.
    std::function<void()> dopoConferma;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void cambioTesto();

    ChiavePenalita chiave_;
    bool inCambio_ = false;
    QLabel* lbTitPenalita_ = nullptr;
    QLabel* lbPenTeam_[3] = {};
    QLabel* lbPenChiave_ = nullptr;
    QLineEdit* TxtPenalita_ = nullptr;
    QPushButton* cmdPen_[2] = {};
};

} // namespace brelta
