#pragma once
// The update window Aggiorna: shows the outcome of one update check (see ControlloAggiornamenti.h).
#include "foundations/Modulo.h"
#include "shell/ControlloAggiornamenti.h"

class QLabel;
class QComboBox;
class QPushButton;
class QFrame;

namespace brelta {

class Aggiorna : public Modulo {
    Q_OBJECT
public:
    explicit Aggiorna(QWidget* parent = nullptr);

    // Input property, set before carica(); keeps its value from one opening to the next.
    static void setAgInforma(bool informa);
    static bool agInforma();

    // The load: runs the check and builds the panels for its outcome, for the running
    // version or for the one given ("year.month.0.day").
    void carica();
    void carica(const QString& versioneProgramma);
    qint32 esitoVerifica() const { return risultato_.esitoVerifica; }
    const RisultatoControllo& risultato() const { return risultato_; }

    void chiudi();
    // "&AGGIORNA": opens the updater's download address in the browser and ends the program.
    void avviaAggiornamento();
    // "&VAI AL SITO": the new version's page in the browser.
    void vaiAlSito();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void costruisciPannelli();
    void coloraRighe(QLabel* evidenziata);

    RisultatoControllo risultato_;
    QLabel* lbExe_;
    QLabel* lbVersione_[2];
    QFrame* pannello_[4];
    QLabel* lbMess0_;
    QLabel* lbMessErr_;
    QPushButton* cmdAggiorna_[2];
    QFrame* pctRicorda_;
    QComboBox* cmbNum_;
    QPushButton* cmdRicorda_;
    QList<QLabel*> righe_;
};

// Runs one check (informa: asked for by the user) and shows its window when there is
// something to show; the answer is also left in Proc().EsitoVerifica.
qint32 VerificaAggiornamenti(bool informa);

} // namespace brelta
