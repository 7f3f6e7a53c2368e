#pragma once
#include "scoring/SchermoPunteggi.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace brelta {

class GrigliaDati;

// The help bar along the bottom of a score screen (pctHelp): the history button cmdStory at its
// left and four pairs, a key lbHelpC(i) and its description lbHelpD(i), laid out with the
// screen's measures. It acts only while the screen's help is on, unless forced.
class BarraAiuto : public QWidget {
public:
    BarraAiuto(QWidget* genitore, MisureAiuto misure, const bool& attivo);
    void Pulisci(bool forza);
    void Mostra(const QList<CoppiaAiuto>& coppie, bool forza);
    // The pairs of a control (CoppieAiuto): the bar emptied when it has none, and not redrawn
    // while it already shows the same first description, except for the entry boxes.
    void MostraPer(const QString& controllo, const QString& extra = QString());
    // The score list's pairs under the pointer: the header band sorts, a row's column says
    // what its double click does; below the last row nothing changes.
    void MostraPerElenco(const GrigliaDati& elenco, double y);
    QPushButton* cmdStory = nullptr;
    QLabel* lbHelpC[4] = {};
    QLabel* lbHelpD[4] = {};
    QString messaggio;   // the first description shown, "" when the bar is empty

private:
    MisureAiuto misure_;
    const bool& attivo_;
};

} // namespace brelta
