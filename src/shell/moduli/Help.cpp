/*
 * Builds the F1 help box from ContenutoAiuto. Each group gets a centred, coloured title, then one
 * row per entry with the key on a pale yellow label and its description beside it. Rows are
 * stacked down from the top, and the fixed size of the box comes from where the last row ended.
 * MostraAiuto builds a fresh box and shows it modally each time.
 */
#include "shell/moduli/Help.h"
#include "shell/moduli/Aggiorna.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Processi.h"
#include "foundations/Tastiera.h"
#include "foundations/Vestizione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace brelta {

Help::Help(QWidget* parent) : Modulo(parent)
{
    // Fixed; cascades each time; every key goes to the common keys (F2 presses "&USCITA").
    VestiModulo(this, {.nome = QStringLiteral("Help"), .titolo = QStringLiteral(" HELP")});

    // These sizes are pixels and go straight to setGeometry; the two widths match the twips noted
    // beside them.
    constexpr int kSinistra = 4;
    constexpr int kLarghezzaTasto = 94;        // 1410 twips
    constexpr int kLarghezzaDescrizione = 331; // 4965 twips
    constexpr int kLarghezza = kSinistra * 2 + kLarghezzaTasto + kLarghezzaDescrizione;
    int y = 6;
    int nTitolo = 0;
    int nRiga = 0;
    for (const GruppoAiuto& g : ContenutoAiuto()) {
        auto* titolo = new QLabel(g.titolo, this);
        // Titles and rows are numbered by separate counters that run across all groups, giving for
        // example Label30 for the first title and Label10 and Label20 for the first row.
        titolo->setObjectName(QStringLiteral("Label3%1").arg(nTitolo++));
        titolo->setAlignment(Qt::AlignCenter);
        titolo->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 8.25, true));
        titolo->setStyleSheet(QStringLiteral("color: %1;").arg(g.colore));
        titolo->setGeometry(kSinistra, y, kLarghezza - 2 * kSinistra, 19);
        y += 21;
        for (const RigaAiuto& r : g.righe) {
            auto* tasto = new QLabel(r.tasto, this);
            tasto->setObjectName(QStringLiteral("Label1%1").arg(nRiga));
            tasto->setStyleSheet(QStringLiteral("background-color: #ffffc0; border: 1px solid gray;"));
            const QString t = r.tasto;
            // These three key captions, compared with their leading spaces, get the larger 9.75
            // font.
            const bool grande = t == QLatin1String("  0") || t == QLatin1String("  P") || t == QLatin1String(" DoppioClick");
            tasto->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), grande ? 9.75 : 8.25, true));
            tasto->setGeometry(kSinistra, y, kLarghezzaTasto, 19);
            auto* descrizione = new QLabel(r.descrizione, this);
            descrizione->setObjectName(QStringLiteral("Label2%1").arg(nRiga));
            descrizione->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
            descrizione->setFont(CarattereWindows(QStringLiteral("MS Sans Serif"), 9.75));
            descrizione->setGeometry(kSinistra + kLarghezzaTasto, y, kLarghezzaDescrizione, 19);
            // Rows step by 18 while each label is 19 high, so the borders of neighbouring rows
            // overlap by one pixel.
            y += 18;
            ++nRiga;
        }
        y += 6;
    }
    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command1"));
    uscita->setGeometry(kSinistra, y, kLarghezza - 2 * kSinistra, 28);
    connect(uscita, &QPushButton::clicked, this, &QDialog::accept);
    // The height adds 34 below the last y: the 28-pixel button plus a margin of 6.
    setFixedSize(kLarghezza, y + 34);
}


void MostraAiuto(QWidget* proprietario)
{
    Help box(proprietario);
    box.exec();
}

} // namespace brelta
