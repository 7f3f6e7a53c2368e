#include "masterdata/moduli/GtbSocieta.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/LarghezzeColonne.h"
#include "foundations/Schede.h"
#include "foundations/Vestizione.h"
#include "masterdata/EditoriAnagrafici.h"
#include "shell/ServiziSottosistemi.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace brelta {

void GtbSocieta::setPlSoce(const QString& nome) { Ingressi().GtbSocieta.plSoce = nome; }
QString GtbSocieta::plSoce() { return Ingressi().GtbSocieta.plSoce; }

GtbSocieta::GtbSocieta(QWidget* parent) : FinestraEditor(DescrizioneSocieta(), parent)
{
    cmdSkeda_ = PulsanteColorato(pannelloCaselle(), QStringLiteral("cmdSkeda"), QStringLiteral("&SCHEDA"), 0xFFFFFF);
    cmdSkeda_->setFont(CarattereWindows(QStringLiteral("Arial"), 8.25));
    cmdSkeda_->setFixedSize(PixelDaTwips(915), PixelDaTwips(320));
    cmdSkeda_->hide();
    grigliaCaselle()->addWidget(cmdSkeda_, 3, 10);
    // The code box stands before the name on the first line.
    grigliaCaselle()->addWidget(casella(1), 4, 0);
    connect(cmdSkeda_, &QPushButton::clicked, this, [this] { ApriSchedaSocieta(casella(1)->text()); });
}

void GtbSocieta::caricaPropri()
{
    QString colonne;
    int conteggio = 0;
    CaricaLarghezzeColonne(*griglia(), objectName(), colonne, conteggio);
}

void GtbSocieta::scaricaPropri()
{
    QString colonne;
    SalvaLarghezzeColonne(*griglia(), objectName(), colonne, 0);
}

void GtbSocieta::dopoCaricamento()
{
    const QString nome = plSoce();
    if (nome.trimmed().isEmpty())
        return;
    // Opened on a club name: the clubs whose name begins with it; one alone opens for change.
    sospendiControlli(true);
    casella(2)->setText(nome);
    sospendiControlli(false);
    c_.caricaElenco();
    riempiGriglia();
    if (c_.righeElencate() == 1) {
        griglia()->setRow(1);
        caricaDaGriglia();
    }
}

void GtbSocieta::pulisciPropri() { cmdSkeda_->hide(); }

void GtbSocieta::azionePropria()
{
    const bool variazione = c_.modo() == ControlloreEditor::Variazione;
    casella(1)->setVisible(variazione);
    cmdSkeda_->setVisible(variazione);
}

void GtbSocieta::campoLasciato(int i)
{
    if (c_.modo() == ControlloreEditor::Elenco && !ControlloreEditor::vuoto(c_.valore(i))) {
        c_.caricaElenco();
        riempiGriglia();
        if (c_.righeElencate() > 0) {
            vaiAllElenco();
            return;
        }
        if (i == 2) {
            // No club begins with this name: a new club of that name.
            c_.impostaModo(ControlloreEditor::Inserimento);
            mostraAzione();
            return;
        }
        sospendiControlli(true);
        casella(i)->clear();
    }
    FinestraEditor::campoLasciato(i);
}

} // namespace brelta
