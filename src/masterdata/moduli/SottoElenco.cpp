/*
 * Builds the sub-list grid: two columns and no fixed ones, one starting row, column 1 at width 0
 * to hide the code, and selection by whole row.
 */
#include "masterdata/moduli/SottoElenco.h"

namespace brelta {

Griglia* CreaSottoElenco(QWidget* genitore, const QString& nome, int alto)
{
    auto* g = new Griglia(genitore);
    g->setObjectName(nome);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setCols(2);
    g->setRows(1);
    g->setColWidth(1, 0);
    g->setAltezzaRigaPredefinita(TwipsDaPixel(alto));
    g->setSelectionMode(Griglia::ModoSelezione::PerRiga);
    g->setMinimumSize(110, 60);
    return g;
}

} // namespace brelta
