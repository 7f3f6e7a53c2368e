/*
 * Builds the helpers only on the grid's public members. The caption checks first store the cell
 * under the mouse in Proc()'s RigaMouse and ColonnaMouse, then answer. The window widening turns
 * column twips into pixels and adds the grid's frame, one scroll bar's width and a small margin.
 */
#include "foundations/GrigliaAiuti.h"

#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"

#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace brelta {

void SvuotaGriglia(Griglia& griglia)
{
    griglia.setRedraw(false);
    const int fisse = griglia.FixedRows();
    // The blank row is inserted first at the first data index, so that setRows below, cutting rows
    // from the end, keeps it and drops every older data row.
    griglia.AddItem(QStringLiteral(" "), fisse);
    griglia.setRows(fisse + 1);
    griglia.setRedraw(true);
}

bool ClicSuIntestazione(Griglia& griglia, double xTwips)
{
    Proc().RigaMouse = griglia.MouseRow();
    Proc().ColonnaMouse = griglia.MouseCol();
    const int riga = Proc().RigaMouse;
    const int colonna = Proc().ColonnaMouse;
    // A press beyond the last row or column is on no caption.
    if (riga < 0 || colonna < 0 || riga >= griglia.FixedRows())
        return false;
    const double sinistra = griglia.ColPos(colonna);
    const double larghezza = griglia.ColWidth(colonna);
    // With a column starting at 1000 twips and 1500 wide, a press at x 1030 is 30 from the left,
    // and one at 2460 is 40 from the right; both give false.
    return xTwips - sinistra >= 40 && sinistra + larghezza - xTwips >= 50;
}

bool ClicSuIntestazioneDataGrid(GrigliaDati& griglia, double xTwips, double yTwips)
{
    Proc().RigaMouse = griglia.RowContaining(yTwips);
    Proc().ColonnaMouse = griglia.ColContaining(xTwips);
    return Proc().RigaMouse < 0;
}

void AllargaAlleColonne(QWidget& finestra, const Griglia& griglia)
{
    if (QLayout* l = finestra.layout())
        l->activate();
    int colonne = 0;
    for (int c = 0; c < griglia.Cols(); ++c)
        colonne += PixelDaTwips(griglia.ColWidth(c));
    // The window width not taken by the grid, such as side panels, is kept in the new width.
    const int fuori = std::max(0, finestra.width() - griglia.width());
    int larga = colonne + fuori + 2 * griglia.frameWidth() + griglia.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (QScreen* s = finestra.screen())
        larga = std::min(larga, s->availableSize().width());
    if (larga > finestra.width())
        finestra.resize(larga, finestra.height());
}

} // namespace brelta
