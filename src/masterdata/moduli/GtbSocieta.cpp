/*
 * Lays out and drives the clubs editor: the constructor adds a hidden note-card button and
 * rearranges the common boxes into two columns, and caricaPropri and scaricaPropri read and save
 * the list's column widths under the window's object name. dopoCaricamento opens the list on a
 * club name left in Ingressi().GtbSocieta.plSoce. In list mode a field left with a value reloads
 * the list and moves to it when rows are found; an unmatched name becomes an insert, and the code
 * box and button show only in change mode.
 */
#include "masterdata/moduli/GtbSocieta.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/LarghezzeColonne.h"
#include "foundations/Schede.h"
#include "foundations/Vestizione.h"
#include "masterdata/EditoriAnagrafici.h"
#include "shell/ServiziSottosistemi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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
    disponiCaselle();
    connect(cmdSkeda_, &QPushButton::clicked, this, [this] { ApriSchedaSocieta(casella(1)->text()); });
}

void GtbSocieta::disponiCaselle()
{
    // Two columns that fit an 800 x 600 screen: the club's name, address, place, contact and
    // import code on the left; the three e-mail addresses, each with its label, then the code
    // and the note-card button on the right. The long boxes narrow with the window down to a
    // third of their width and grow back to it.
    QGridLayout* g = grigliaCaselle();
    // Boxes 1 to 11 and their labels leave the grid before being placed again, so none stays in
    // its old cell.
    for (int i = 1; i <= 11; ++i) {
        g->removeWidget(casella(i));
        if (etichetta(i))
            g->removeWidget(etichetta(i));
    }
    for (int i : {2, 3, 5, 7, 8, 9, 10, 11}) {
        const int larga = casella(i)->maximumWidth();
        // Example: a box 300 pixels wide may narrow to 100 and grow back to 300.
        casella(i)->setMinimumWidth(larga / 3);
        casella(i)->setMaximumWidth(larga);
        casella(i)->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto aggiungi = [g](QWidget* etichetta, QLayoutItem* contenuto, QWidget* casella, int riga, int colonna) {
        if (etichetta)
            g->addWidget(etichetta, riga, colonna, Qt::AlignRight | Qt::AlignVCenter);
        if (contenuto)
            g->addItem(contenuto, riga, colonna + 1);
        else
            g->addWidget(casella, riga, colonna + 1);
    };
    aggiungi(etichetta(2), nullptr, casella(2), 0, 0);
    aggiungi(etichetta(3), nullptr, casella(3), 1, 0);
    auto* luogo = new QHBoxLayout;
    luogo->setContentsMargins(0, 0, 0, 0);
    luogo->addWidget(casella(4));
    luogo->addWidget(casella(5), 1);
    luogo->addWidget(casella(6));
    aggiungi(etichetta(4), luogo, nullptr, 2, 0);
    aggiungi(etichetta(7), nullptr, casella(7), 3, 0);
    aggiungi(etichetta(11), nullptr, casella(11), 4, 0);
    // The three e-mail boxes fill rows 0 to 2 of columns 2 and 3; a label is made when the
    // description gives none.
    for (int n = 1; n <= 3; ++n) {
        QLabel* l = etichetta(7 + n);
        if (!l) {
            l = new QLabel(QStringLiteral("E-Mail %1").arg(n), pannelloCaselle());
            l->setObjectName(QStringLiteral("Label1%1").arg(7 + n));
            l->setBuddy(casella(7 + n));
        }
        aggiungi(l, nullptr, casella(7 + n), n - 1, 2);
    }
    auto* codice = new QHBoxLayout;
    codice->setContentsMargins(0, 0, 0, 0);
    codice->addWidget(casella(1));
    codice->addWidget(cmdSkeda_);
    codice->addStretch(1);
    aggiungi(nullptr, codice, nullptr, 3, 2);
    // Only the two box columns, 1 and 3, take the extra width.
    for (int c = 0; c < g->columnCount(); ++c)
        g->setColumnStretch(c, c == 1 || c == 3 ? 1 : 0);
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
    // An empty or blank name leaves the window as it opened.
    if (nome.trimmed().isEmpty())
        return;
    // Opened on a club name: the clubs whose name begins with it; one alone opens for change.
    sospendiControlli(true);
    casella(2)->setText(nome);
    sospendiControlli(false);
    c_.caricaElenco();
    riempiGriglia();
    // A single matching club is selected in grid row 1 and loaded.
    if (c_.righeElencate() == 1) {
        griglia()->setRow(1);
        caricaDaGriglia();
    }
}

void GtbSocieta::pulisciPropri() { cmdSkeda_->hide(); }

void GtbSocieta::azionePropria()
{
    const bool variazione = c_.modo() == ControlloreEditor::Variazione;
    // The code box and the note-card button show only in change mode and are hidden in every other
    // mode.
    casella(1)->setVisible(variazione);
    cmdSkeda_->setVisible(variazione);
}

void GtbSocieta::campoLasciato(int i)
{
    // In list mode a field left with a value reloads the list: any rows move the focus to the list
    // and skip the common handling.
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
        // Any other field with no match is cleared with controls suspended, and the common
        // handling still runs.
        sospendiControlli(true);
        casella(i)->clear();
    }
    FinestraEditor::campoLasciato(i);
}

} // namespace brelta
