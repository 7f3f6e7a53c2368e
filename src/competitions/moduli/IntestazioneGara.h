#pragma once
// The labels the competition screens share: the header of the active competition (lbAnno,
// lbProgramma, lbProgr, lbData, lbSocieta) and the count of the status bar (lbTot).
class QLabel;
class QWidget;

namespace brelta {

// One header label: "Courier" 9.75 bold, dark blue on pale yellow.
QLabel* EtichettaGara(QWidget* padre, const char* nome);
// The count label "lbTot" of a screen's status bar: bold, dark red.
QLabel* EtichettaTotale(QWidget* padre);
// Fills the five labels found on the form from the active competition.
void MostraIntestazioneGara(QWidget* form);

} // namespace brelta
