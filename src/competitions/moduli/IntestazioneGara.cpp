#include "competitions/moduli/IntestazioneGara.h"

#include "competitions/Gare.h"
#include "foundations/Globali.h"
#include "foundations/Vestizione.h"

#include <QLabel>

namespace brelta {

QLabel* EtichettaGara(QWidget* padre, const char* nome)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFont(CarattereWindows(QStringLiteral("Courier"), 9.75, true));
    ColoraTesto(l, 0xC00000);
    ColoraSfondo(l, 0xF1FEFC);
    return l;
}

QLabel* EtichettaTotale(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("lbTot"));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    ColoraTesto(l, 0x000080);
    return l;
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
    testo("lbProgr", QString::number(gara.BasProgressivo) + u'.' + QString::number(gara.ProNumGare));
    testo("lbData", GiornoDaSeriale(gara.BasData1).toString(QStringLiteral("dd/MM/yyyy")));
    testo("lbSocieta", gara.SocDescrizione);
}

} // namespace brelta
