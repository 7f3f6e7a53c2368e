/*
 * Shows the regional general ranking, switching between a general view and a per-specialty view,
 * on top of VisoreRegionale. cmdCosa_ flips vistaGenerale_ and rebuilds both the heading and the
 * rows. Check2 ("all scores") changes the general view's columns, so it rebuilds the heading too,
 * while Check1 (podium) only changes the specialty view's rows. carica starts in the general view
 * and offers the switch only when regole_.livSpeNumProve is nonzero. A print takes either the
 * chosen category from the grid or every category from the general listing, then resets to every
 * category.
 */
#include "rankings/moduli/ClassifRegG.h"

#include "foundations/Clessidra.h"
#include "foundations/Colori.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "printing/RichiestaStampa.h"
#include "printing/moduli/Gstampe.h"
#include "rankings/moduli/GrigliaRegionale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brelta {

ClassifRegG::ClassifRegG(QWidget* parent)
    : VisoreRegionale(QStringLiteral("ClassifRegG"), QStringLiteral("STAMPA CLASSIFICA GENERALE REGIONALE"), parent)
{
    QWidget* comandi = lbTot_->parentWidget();
    // Check2 starts checked, and cmdCosa_ stays hidden until carica decides on it. Both check
    // boxes and the button are inserted at positions 1, 2 and 4 of the existing command row.
    Check1_ = new QCheckBox(QStringLiteral("Podio Classifica Generale"), comandi);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Check2_ = new QCheckBox(QStringLiteral("Visualizza tutti i punteggi "), comandi);
    Check2_->setObjectName(QStringLiteral("Check2"));
    Check2_->setChecked(true);
    cmdCosa_ = PulsanteColorato(comandi, QStringLiteral("cmdCosa"), QStringLiteral("&SPECIALITA'"), 0xC0FFC0);
    cmdCosa_->setFixedSize(PixelDaTwips(1140), PixelDaTwips(320));
    rigaComandi_->insertWidget(1, Check1_);
    rigaComandi_->insertWidget(2, Check2_);
    rigaComandi_->insertWidget(4, cmdCosa_);
    cmdCosa_->hide();
    connect(cmdCosa_, &QPushButton::clicked, this, [this] {
        vistaGenerale_ = !vistaGenerale_;
        ImpostaGrigliaReg();
        MostraVistaReg();
    });
    connect(Check1_, &QCheckBox::clicked, this, [this] { MostraVistaReg(); });
    connect(Check2_, &QCheckBox::clicked, this, [this] {
        ImpostaGrigliaReg();
        MostraVistaReg();
    });
}

void ClassifRegG::Mostra(QWidget* proprietario)
{
    ClassifRegG form(proprietario);
    form.exec();
}

void ClassifRegG::carica()
{
    vistaGenerale_ = true;
    cmdCosa_->setVisible(regole_.livSpeNumProve != 0);
}

QString ClassifRegG::codiceEsportazione() const
{
    // In the general view this returns an empty code; only the specialty view uses the base
    // class's code.
    return vistaGenerale_ ? QString() : VisoreRegionale::codiceEsportazione();
}

void ClassifRegG::ImpostaGrigliaReg()
{
    // The specialty strip, its label and the podium box appear only in the specialty view, and the
    // all-scores box only in the general view.
    azzeraSpecialita();
    cmdCosa_->setText(vistaGenerale_ ? QStringLiteral("&SPECIALITA'") : QStringLiteral("&GENERALE"));
    pctSpecialita_->setVisible(!vistaGenerale_);
    lbSpec_->setVisible(!vistaGenerale_);
    Check1_->setVisible(!vistaGenerale_);
    Check2_->setVisible(vistaGenerale_);
    ImpostaIntestazioneReg(*FlxGrid1_, ColonneRegionaleG(regole_, vistaGenerale_, Check2_->isChecked()));
}

void ClassifRegG::MostraVistaReg()
{
    // Nothing is listed until valido_ is set.
    if (!valido_)
        return;
    const ValoriProcesso& p = Proc();
    if (!vistaGenerale_ && p.CategoriaScelta.isEmpty()) {
        // Nothing listed: neither the print nor the export may take the rows left in the grid.
        FlxGrid1_->hide();
        mostraComandi(false, false);
        return;
    }
    MostraClessidra();
    const int indice = p.IndiceCategoriaScelta;
    const QString gv = indice > 0 && indice <= categorie_.size() ? categorie_[indice - 1].giovaneVecchio : QString();
    const QList<RigaRegionale> righe = RigheRegionaliAttive(codici());
    const ElencoReg elenco =
        vistaGenerale_ ? ElencoRegionaleGenerale(righe, regole_, p.CategoriaScelta, gv, Check2_->isChecked())
                       : ElencoRegionaleVistaSpecialita(righe, regole_, p.CategoriaScelta, gv, p.IndiceSpecialitaScelta,
                                                        Check1_->isChecked());
    // The total is elenco.lette. The first command flag is set only in the general view with rows,
    // and the second whenever there are rows.
    lbTot_->setText(QString::number(elenco.lette));
    RiempiElencoReg(*FlxGrid1_, elenco);
    const bool piena = !elenco.righe.isEmpty();
    mostraComandi(piena && vistaGenerale_, piena);
    NascondiClessidra();
}

void ClassifRegG::StampaClassificaReg()
{
    MostraClessidra();
    ValoriProcesso& p = Proc();
    const bool tutte = p.CategoriaScelta.isEmpty();
    QList<BloccoStampaReg> blocchi;
    if (!tutte) {
        // The grid as it shows the chosen category, a header sort included.
        blocchi << BloccoStampaReg{testoStampa_, righeGriglia()};
    } else {
        // Every category button in turn, each with its own places, G/V and print text.
        const QList<RigaRegionale> righe = RigheRegionaliAttive(codici());
        for (const PulsanteStriscia& c : categorie_) {
            BloccoStampaReg b{c.perStampa(), {}};
            for (const RigaElencoReg& r :
                 ElencoRegionaleGenerale(righe, regole_, c.descrizione, c.giovaneVecchio, Check2_->isChecked()).righe)
                b.righe << r.celle;
            blocchi << b;
            testoStampa_ = c.perStampa();
        }
    }
    ErroriPasso errori;
    if (ScriviStampaRegionale(blocchi, regole_, errori)) {
        RichiestaStampa().NomeReport = ModelloClassificaReg(p.ParametriProgramma.ProNumGare, p.ParametriProgramma.ProCodice);
        RichiestaStampa().NomeFilePdf = NomePdfClassificaReg(p.CategoriaScelta, p.GaraAttiva.BasCodice);
        Gstampe::Stampa(this);
    } else {
        errori.mostra();
    }
    // The reset also happens when writing failed. lbCateg_ is hidden because no category is chosen
    // any more.
    if (tutte) {
        // After a print of every category the grid shows every category again.
        p.IndiceCategoriaScelta = 0;
        p.CategoriaScelta.clear();
        lbCateg_->hide();
        MostraVistaReg();
    }
    NascondiClessidra();
}

} // namespace brelta
