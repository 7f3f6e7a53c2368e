#pragma once
// The about box frmAbout (menu "Su &Brelta") and the keyboard help Help (F1 on every form).
// Both only show fixed texts and start a few outside actions.
#include "foundations/Modulo.h"
#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace brelta {

// The outside actions of the about box.
struct AzioniInformazioni {
    std::function<void()> verificaAggiornamenti;            // the update check, asked by the user
    std::function<void(QWidget* proprietario)> infoProduttore; // the maker's information program
    std::function<void()> infoSistema;                        // the system information tool
};
// Replaces the actions; a missing one keeps its default.
void impostaAzioniInformazioni(const AzioniInformazioni& azioni);
// Puts back the usual actions: the update check, RunFile of "InfoMarvo.exe", MostraInfoSistema.
void ripristinaAzioniInformazioni();
const AzioniInformazioni& azioniInformazioni();

// "Versione " and major.minor.revision of a "major.minor.build.revision" text, plain numbers.
QString TestoVersioneInformazioni(const QString& versioneCompleta);

class frmAbout : public Modulo {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastoProprio(QKeyEvent* e);
    QPushButton* cmdSysInfo_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QLabel* label1_ = nullptr;
};

// One row of the keyboard help.
struct RigaAiuto {
    QString tasto;
    QString descrizione;
};
struct GruppoAiuto {
    QString titolo;
    QString colore;  // "#rrggbb"
    QList<RigaAiuto> righe;
};
// The fixed list the help box shows, top to bottom.
QList<GruppoAiuto> ContenutoAiuto();

class Help : public Modulo {
    Q_OBJECT
public:
    explicit Help(QWidget* parent = nullptr);
};

// Open the boxes modally.
void MostraInformazioni(QWidget* proprietario);
void MostraAiuto(QWidget* proprietario);

} // namespace brelta
