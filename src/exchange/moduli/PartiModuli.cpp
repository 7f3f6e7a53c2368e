/*
 * Builds and refreshes the widgets that the two registration-workbook screens share.
 * CostruisciPartiModuli creates a command bar and a base panel on the form and returns their
 * pointers in a PartiModuli, leaving the club box and the view frame for the screen to place in
 * its own layout. MostraTestataModuli looks up "lbCod" by object name under the form, so it only
 * has an effect once the header has been built. ColoraElenco paints cell backgrounds from per-row
 * colour blocks.
 */
#include "exchange/moduli/PartiModuli.h"

#include "competitions/moduli/IntestazioneGara.h"
#include "foundations/Archivi.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/Messaggi.h"
#include "foundations/Vestizione.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace brelta {

PartiModuli CostruisciPartiModuli(QWidget* form, const QString& comando, qint64 colore, const QStringList& viste,
                                  QObject* filtro, bool contoAlFondo)
{
    PartiModuli p;
    p.stato = new QWidget(form);
    p.stato->setObjectName(QStringLiteral("pctStatus"));
    p.lbTot = EtichettaTotale(p.stato);
    // The screen's own command goes in slot 3 and slot 2 stays null, so code that walks all four
    // slots must skip the empty one.
    p.comandi[3] = PulsanteColorato(p.stato, QStringLiteral("Command13"), comando, colore);
    p.comandi[1] = PulsanteStandard(p.stato, Pulsante::Annulla, QStringLiteral("Command11"));
    p.comandi[0] = PulsanteStandard(p.stato, Pulsante::Uscita, QStringLiteral("Command10"));
    auto* riga = new QHBoxLayout(p.stato);
    riga->setContentsMargins(4, 2, 4, 2);
    // With contoAlFondo false the bar reads count, stretch, commands, so the commands sit at the
    // right; with it true the commands sit at the left and the count is pushed to the right end.
    if (!contoAlFondo) {
        riga->addWidget(p.lbTot);
        riga->addStretch();
    }
    // The order 3, 1, 0 puts the screen's own command first and the exit last; each command gets
    // the filter so the screen sees its events.
    for (int i : {3, 1, 0}) {
        p.comandi[size_t(i)]->installEventFilter(filtro);
        riga->addWidget(p.comandi[size_t(i)]);
    }
    if (contoAlFondo) {
        riga->addStretch();
        riga->addWidget(p.lbTot);
    }

    p.base = new QWidget(form);
    p.base->setObjectName(QStringLiteral("pctBase"));
    p.griglia = new QGridLayout(p.base);
    p.griglia->setContentsMargins(4, 4, 4, 4);
    p.cmdGara = PulsanteColorato(p.base, QStringLiteral("Command2"), QStringLiteral("GA&RA"), 0xC0E0FF);
    p.cmdGara->installEventFilter(filtro);
    p.griglia->addWidget(p.cmdGara, 0, 0);
    const char* testata[] = {"lbCod", "lbAnno", "lbProgramma", "lbProgr", "lbData", "lbSocieta"};
    const int larghezze[] = {1, 1, 3, 1, 2, 3};
    // Each label starts where the previous span ended: starting at column 1 with spans
    // 1,1,3,1,2,3, the labels start at columns 1,2,3,6,7,9, and the last one reaches column 11;
    // column 0 holds "GA&RA".
    for (int i = 0, c = 1; i < 6; c += larghezze[i], ++i)
        p.griglia->addWidget(EtichettaGara(p.base, testata[i]), 0, c, 1, larghezze[i]);

    p.cbSocieta = new QComboBox(p.base);
    p.cbSocieta->setObjectName(QStringLiteral("cbSocieta"));
    p.cbSocieta->setFont(CarattereWindows(QStringLiteral("Courier"), 9.75));
    p.cbSocieta->installEventFilter(filtro);
    // The code box is built and hidden but never placed in a layout here.
    p.cbSocCod = new QComboBox(p.base);
    p.cbSocCod->setObjectName(QStringLiteral("cbSocCod"));
    p.cbSocCod->hide();

    auto* visualizza = new QGroupBox(QStringLiteral("Visualizza"), p.base);
    visualizza->setObjectName(QStringLiteral("Frame1"));
    auto* rigaOpzioni = new QHBoxLayout(visualizza);
    // The button group is owned by the form, not the frame. Each option's id equals its index in
    // opzioni, and a caption missing from viste gives an empty label.
    p.viste = new QButtonGroup(form);
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(viste.value(i), visualizza);
        o->setObjectName(QStringLiteral("Option1%1").arg(i));
        p.viste->addButton(o, i);
        rigaOpzioni->addWidget(o);
        p.opzioni[size_t(i)] = o;
    }
    p.opzioni[3]->setChecked(true);
    p.visualizza = visualizza;
    return p;
}

bool MostraTestataModuli(QWidget* form)
{
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    MostraIntestazioneGara(form);
    if (auto* l = form->findChild<QLabel*>(QStringLiteral("lbCod")))
        l->setText(QStringLiteral("%1").arg(gara.BasCodice, 4, 10, QLatin1Char('0')));
    // The header is shown even when the programme cannot be loaded; only the result and the
    // message depend on it.
    if (CaricaParametriProgramma(gara.BasProgramma))
        return true;
    MsgBox(QStringLiteral("Programma inesistente"));
    return false;
}

void ColoraElenco(Griglia& griglia, const QList<QList<ColoreCelle>>& colori)
{
    // An empty list leaves the grid as it is and does not toggle drawing.
    if (colori.isEmpty())
        return;
    // Drawing stays off across the loop so the grid does not repaint after each cell. Row i of
    // colori maps to grid row i plus the fixed rows, and each block paints columns colonnaDa
    // through colonnaA inclusive; a block whose colonnaA is less than its colonnaDa paints
    // nothing.
    griglia.setRedraw(false);
    for (int i = 0; i < colori.size(); ++i)
        for (const ColoreCelle& c : colori[i])
            for (int col = c.colonnaDa; col <= c.colonnaA; ++col)
                griglia.setCellBackColor(i + griglia.FixedRows(), col, ColoreDaValore(c.colore));
    griglia.setRedraw(true);
}

} // namespace brelta
