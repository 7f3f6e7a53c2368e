#pragma once
// The header of the active competition that the registrations, judge-assignment and register
// screens show: lbAnno, lbProgramma, lbProgr, lbData, lbSocieta.
class QLabel;
class QWidget;

namespace brelta {

// One header label: "Courier" 9.75 bold, dark blue on pale yellow.
QLabel* EtichettaGara(QWidget* padre, const char* nome);
// Fills the five labels found on the form from the active competition.
void MostraIntestazioneGara(QWidget* form);

} // namespace brelta
