#pragma once
// The element panel pctAcroPunti of the score screen in acrobatic programmes: the start values
// list, the value boxes txtAp1..txtAp20 (five rows a group, shown by members), the team
// penalties, the totals and "CONFERMA" / "&USCITA". The rules and the arithmetic live in
// PannelloAcro; the panel only shows its boxes, passes the keys and moves the focus. It works
// on the screen's own state (suspended events, active box, help bar, score save).
#include "scoring/PannelloAcro.h"

#include <QFrame>
#include <QList>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class PunteggiGara;

class PannelloAcrobatico : public QFrame {
    Q_OBJECT
public:
    PannelloAcrobatico(PunteggiGara* schermo, QWidget* genitore);

    // Opens the panel on the entry and specialty of the row picked last: false (with a
    // message) when it cannot.
    bool ApriValoriAcro();
    // The panel's keys while it is open (the screen's key preview asks first): true when used.
    bool tasto(QKeyEvent* evento);
    // "CONFERMA" and "&USCITA".
    void conferma();
    void uscita();
    // Hidden with nothing stored.
    void nascondi();
    // "&PULISCI": every box empty, totals again.
    void pulisci();
    const PannelloAcro& modello() const { return modello_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    int indiceCasella(QObject* oggetto) const;
    QLineEdit* casella(int i) const;
    void mostraCaselle();
    void CalcolaTotaliAcro();
    void entrata(int i);
    void uscitaCasella(int i);
    bool tastoCasella(int i, QKeyEvent* e);
    void invio(int i);
    void sposta(int i, int verso);
    void scegliValore(int indice);

    PunteggiGara* schermo_;
    PannelloAcro modello_;
    bool chiusura_ = false;
    QComboBox* cbValIniz_ = nullptr;
    QPushButton* cmdAPAzzera_ = nullptr;
    QLineEdit* txtAp_[CaselleAcro + 1] = {};
    QLineEdit* txtApSq_[3] = {};
    QLabel* lbApTot_[3] = {};
    QLabel* lbApTotale_ = nullptr;
    QPushButton* cmdAP_[2] = {};
};

} // namespace brelta
