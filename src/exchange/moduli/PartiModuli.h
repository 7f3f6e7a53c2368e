#pragma once
// The parts the two registration-workbook screens share: the command bar with the count,
// the header of the active competition beside "GA&RA", the club box with its hidden code
// box, the view options, the header's refresh, and the painting of the list's colours.
#include "exchange/InvioModuli.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace brelta {

class Griglia;

struct PartiModuli {
    QWidget* stato = nullptr;              // the command bar "pctStatus"
    QLabel* lbTot = nullptr;
    std::array<QPushButton*, 4> comandi{};  // Command1(0) "&USCITA", (1) "&ANNULLA", (3) the screen's own
    QWidget* base = nullptr;               // "pctBase", header in row 0 of its grid
    QGridLayout* griglia = nullptr;
    QPushButton* cmdGara = nullptr;
    QComboBox* cbSocieta = nullptr;        // not placed: the screen puts it
    QComboBox* cbSocCod = nullptr;
    QWidget* visualizza = nullptr;         // the frame "Visualizza", not placed
    QButtonGroup* viste = nullptr;
    std::array<QRadioButton*, 4> opzioni{};
};

// Builds the parts on the form: the screen's own command (caption, colour), the four views
// (the last one selected), the three commands, "GA&RA" and the club box watched by filtro.
// The command bar lists the commands before the count when contoAlFondo, after it otherwise.
PartiModuli CostruisciPartiModuli(QWidget* form, const QString& comando, qint64 colore, const QStringList& viste,
                                  QObject* filtro, bool contoAlFondo);

// Shows the active competition in the header (its code in four digits) and loads its
// programme; "Programma inesistente" when it cannot be. True when loaded.
bool MostraTestataModuli(QWidget* form);

// Paints each listed row's colour blocks, with drawing off.
void ColoraElenco(Griglia& griglia, const QList<QList<ColoreCelle>>& colori);

} // namespace brelta
