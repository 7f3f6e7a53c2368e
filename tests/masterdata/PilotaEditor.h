#pragma once
// Driving an editor window: the keys and clicks of tests/support, and the texts of the
// editor's list.
#include "foundations/Griglia.h"
#include "masterdata/moduli/FinestraEditor.h"
#include "support/Comandi.h"

#include <QString>
#include <QStringList>

namespace brelta::test {

// The texts of one column of an editor's list as shown (none while the list is hidden).
inline QStringList righeElenco(const FinestraEditor& f, int colonna)
{
    QStringList l;
    const Griglia* g = f.griglia();
    if (!g || !g->isVisible())
        return l;
    for (int r = 1; r < g->Rows(); ++r)
        l << g->TextMatrix(r, colonna);
    return l;
}

} // namespace brelta::test
