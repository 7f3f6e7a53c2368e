/*
 * Builds the regional specialty ranking dialog on VisoreRegionale's frame, and the header routes
 * impostaGriglia, mostra and stampa to the three methods here. The constructor adds the
 * greyed-podium and top-ten boxes to the inherited command row. MostraClassificaRegSpe lists one
 * category in one specialty from the active regional rows into the grid and the count label.
 * StampaClassificaRegSpe sends the grid's rows to the print and hands the report and PDF name to
 * Gstampe.
 */
#include "rankings/moduli/ClassifRegS.h"

#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "printing/RichiestaStampa.h"
#include "printing/moduli/Gstampe.h"
#include "rankings/moduli/GrigliaRegionale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brelta {

ClassifRegS::ClassifRegS(QWidget* parent)
    : VisoreRegionale(QStringLiteral("ClassifRegS"), QStringLiteral("STAMPA CLASSIFICA REGIONALE DI SPECIALITA'"),
                      parent)
{
    // The boxes go into the inherited command row, so they take the total label's parent and
    // become the row's second and third items.
    QWidget* comandi = lbTot_->parentWidget();
    Check1_ = new QCheckBox(QStringLiteral("Podio Classifica Generale"), comandi);
    Check1_->setObjectName(QStringLiteral("Check1"));
    chkTopTen_ = new QCheckBox(QStringLiteral("Solo i primi 10"), comandi);
    chkTopTen_->setObjectName(QStringLiteral("chkTopTen"));
    rigaComandi_->insertWidget(1, Check1_);
    rigaComandi_->insertWidget(2, chkTopTen_);
    // A window made wider widens only the grid: the strips and the choice labels keep their width.
    for (QWidget* w : {pctSpec_, pctSpecialita_, lbCateg_->parentWidget()})
        w->setMaximumWidth(PixelDaTwips(LarghezzaStrisceRegionali));
    // The podium box changes what the listing leaves out, so a click relists at once.
    connect(Check1_, &QCheckBox::clicked, this, [this] { MostraClassificaRegSpe(); });
    connect(chkTopTen_, &QCheckBox::clicked, this, [this](bool si) {
        if (!caricamento_)
            ScriviTopTen(si);
    });
}

void ClassifRegS::Mostra(QWidget* proprietario)
{
    ClassifRegS form(proprietario);
    form.exec();
}

void ClassifRegS::carica()
{
    // setChecked emits no clicked signal, so showing the stored choice writes nothing back.
    chkTopTen_->setChecked(LeggiTopTen());
}

void ClassifRegS::ImpostaGrigliaRegSpe()
{
    azzeraSpecialita();
    ImpostaIntestazioneReg(*FlxGrid1_, ColonneRegionaleS(regole_));
    FlxGrid1_->hide();
}

void ClassifRegS::MostraClassificaRegSpe()
{
    if (!valido_)
        return;
    const ValoriProcesso& p = Proc();
    // With no category, or specialty index 0, the grid and the commands are hidden rather than
    // leaving an earlier listing on screen.
    if (p.CategoriaScelta.isEmpty() || p.IndiceSpecialitaScelta == 0) {
        FlxGrid1_->hide();
        mostraComandi(false, false);
        return;
    }
    MostraClessidra();
    const int indice = p.IndiceCategoriaScelta;
    // The 1-based button index picks the category's young/old marker: index 3 reads categorie_[2],
    // and an index outside categorie_ gives an empty marker.
    const QString gv = indice > 0 && indice <= categorie_.size() ? categorie_[indice - 1].giovaneVecchio : QString();
    const ElencoReg elenco = ElencoRegionaleSpecialita(RigheRegionaliAttive(codici()), regole_, p.CategoriaScelta, gv,
                                                       p.IndiceSpecialitaScelta, Check1_->isChecked());
    lbTot_->setText(QString::number(elenco.lette));
    RiempiElencoReg(*FlxGrid1_, elenco);
    // The commands show only when at least one row was listed.
    const bool piena = !elenco.righe.isEmpty();
    mostraComandi(piena, piena);
    NascondiClessidra();
}

void ClassifRegS::StampaClassificaRegSpe()
{
    MostraClessidra();
    const ValoriProcesso& p = Proc();
    ErroriPasso errori;
    // The print takes righeGriglia(), the rows as the grid holds them; on failure the collected
    // errors are shown and nothing is printed.
    if (ScriviStampaRegionaleSpecialita(BloccoStampaReg{testoStampa_, righeGriglia()}, regole_, p.SpecialitaScelta,
                                        chkTopTen_->isChecked(), errori)) {
        RichiestaStampa().NomeReport = ModelloClassificaRegSpe;
        RichiestaStampa().NomeFilePdf = NomePdfClassificaRegSpe(p.CategoriaScelta, codiceEsportazione());
        Gstampe::Stampa(this);
    } else {
        errori.mostra();
    }
    NascondiClessidra();
}

} // namespace brelta
