#pragma once
// The general password: asked at start-up and set, changed or removed from the menu, through
// the dialog GesPasWd. Also the layout that GesPasWd and GesPwdPrt share.
#include "foundations/Modulo.h"
#include "shell/Password.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace brelta {

// Mode 0: the start-up request, shown only when a general password is set; a wrong third
// entry, or closing the request in any way, ends the program at once (FineProcesso(1)).
// Mode -1 (any other): the change from the menu; its third wrong old password also ends the
// program. Esito is 1 during the request and 0 during the change, and 0 afterwards.
void ChiediPassword(int modo, QWidget* proprietario = nullptr);

// Shows each character typed in a password box as the given character.
void ImpostaCarattereMaschera(QLineEdit* casella, QChar carattere);

// Three framed password boxes txtPasswd(0..2) in Frame1(0..2), the buttons Command2(1)
// "&CONFERMA" and Command2(0) "&ABBANDONA", and the small box Text1 whose only use is to take
// the focus after box 0, so that leaving box 0 starts the check of the request mode: it is
// there in that mode only, below the part of the window that shows. The window is as wide as
// its longest caption needs in the title bar.
class FinestraPassword : public Modulo {
    Q_OBJECT
public:
    QGroupBox* frame(int i) const { return frame_[i]; }
    QLineEdit* casella(int i) const { return casella_[i]; }
    QLineEdit* text1() const { return text1_; }
    // 0 "&ABBANDONA", 1 "&CONFERMA"
    QPushButton* pulsante(int i) const { return pulsante_[i]; }

protected:
    FinestraPassword(QWidget* parent, bool confermaASinistra);
    // Only the first frame shows (request mode); Text1 lies below the part that shows.
    void mostraSoloRichiesta();
    // The dressing of a mode: the request, the first setting (no old password) or the change.
    void preparaModo(bool richiesta, bool primaImpostazione);
    // Box 0 lost the focus to another control of the dialog, holding this text.
    virtual void casellaZeroLasciata(const QString& testo) = 0;
    virtual void conferma() = 0;
    virtual void abbandona() = 0;
    // Which key moves the focus: Enter anywhere (true), or Enter, Up and Down in the boxes.
    virtual bool invioOvunque() const = 0;
    // After a check that keeps the dialog open: empties the boxes it says and gives the focus.
    void restaAperta(int campoFocus, bool svuotaNuove);

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QGroupBox* frame_[3] = {};
    QLineEdit* casella_[3] = {};
    QLineEdit* text1_ = nullptr;
    QPushButton* pulsante_[2] = {};
    int larghezza_ = 0;
};

// The general password dialog. Mode from Esito: greater than 0 the request, else the change.
class GesPasWd : public FinestraPassword {
    Q_OBJECT
public:
    explicit GesPasWd(QWidget* parent = nullptr);
    // The program must end: third wrong entry, or the request closed without the password.
    bool terminaProgramma() const { return termina_; }
    bool modoRichiesta() const { return flusso_.modo() == FlussoPasswordGenerale::Modo::Richiesta; }

    void reject() override;

protected:
    void casellaZeroLasciata(const QString& testo) override;
    void conferma() override;
    void abbandona() override;
    bool invioOvunque() const override { return true; }

private:
    void esegui(EsitoPassword esito);

    FlussoPasswordGenerale flusso_;
    bool termina_ = false;
};

} // namespace brelta
