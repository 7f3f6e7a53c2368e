#pragma once
// What the about box (moduli/frmAbout.h) and the keyboard help (moduli/Help.h) show and start.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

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

} // namespace brelta
