/*
 * Builds the labels the competition screens share and fills the header from Proc().GaraAttiva.
 * MostraIntestazioneGara finds each label by object name, so each must be made with EtichettaGara
 * under that name; a label not found is skipped.
 */
#include "competitions/moduli/IntestazioneGara.h"

#include "competitions/Gare.h"
#include "foundations/Globali.h"
#include "foundations/Vestizione.h"

#include <QLabel>

namespace brelta {

QLabel* EtichettaGara(QWidget* padre, const char* nome)
{
    return Etichetta(padre, QString::fromLatin1(nome), QString(),
                     {.coloreTesto = 0xC00000,
                      .coloreSfondo = 0xF1FEFC,
                      .carattere = QStringLiteral("Courier"),
                      .punti = 9.75,
                      .grassetto = true});
}

QLabel* EtichettaTotale(QWidget* padre)
{
    return Etichetta(padre, QStringLiteral("lbTot"), QString(), {.coloreTesto = 0x000080, .grassetto = true});
}

void MostraIntestazioneGara(QWidget* form)
{
    const RecordGaraAttiva& gara = Proc().GaraAttiva;
    auto testo = [form](const char* nome, const QString& t) {
        if (auto* l = form->findChild<QLabel*>(QString::fromLatin1(nome)))
            l->setText(t);
    };
    testo("lbAnno", QString::number(gara.BasAnno));
    testo("lbProgramma", gara.ProDescrizione);
    // The progressive and ProNumGare are joined by a dot: 3 and 8 give "3.8".
    testo("lbProgr", QString::number(gara.BasProgressivo) + u'.' + QString::number(gara.ProNumGare));
    testo("lbData", GiornoDaSeriale(gara.BasData1).toString(QStringLiteral("dd/MM/yyyy")));
    testo("lbSocieta", gara.SocDescrizione);
}

} // namespace brelta
