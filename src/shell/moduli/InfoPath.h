#pragma once
// The data-locations dialog: the seven folders of the active environment, the list of the
// environments kept in the settings file (a "*" marks a missing base folder), the adding of
// a new environment behind the access code, and the settings-file editor.
//
// Controls (object names): caption labels Vimage0..Vimage6, value labels Path10..Path16
// (Path1 followed by the index), cmdAmbiente, Combo1, cmdFileINI, Command10 "&CONFERMA",
// Command12 "&RIPRISTINA", Command11 "&USCITA".
#include "foundations/Modulo.h"
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace brelta {

class InfoPath : public Modulo {
    Q_OBJECT
public:
    explicit InfoPath(QWidget* parent = nullptr);
    ~InfoPath() override;

    // Input: environment management on; off hides the list and "&AMBIENTI".
    // Keeps its value from one opening to the next.
    static void plModAmbiente(bool attiva);
    // Back to the value of a fresh run (tests).
    static void azzeraProprieta();

    void reject() override;  // Esc and the window's close button act as "&USCITA"

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisciElenco();
    void riempiCartelle();
    void cmdAmbiente_Click();
    void cmdFileINI_Click();
    void Command1_Click(int indice);
    void disponi();

    std::array<QLabel*, 7> Vimage_{};
    std::array<QLabel*, 7> Path1_{};
    QPushButton* cmdAmbiente_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QPushButton* cmdFileINI_ = nullptr;
    std::array<QPushButton*, 3> Command1_{};

    QString numeroAmbienteIniziale_;
    qint32 larghezzaMinima_ = 7000;  // twips, the outer frame
    qint32 altezzaMinima_ = 4395;
};

} // namespace brelta
