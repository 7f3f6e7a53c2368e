#include "foundations/GrigliaAiuti.h"

#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"

namespace brelta {

void SvuotaGriglia(Griglia& griglia)
{
    griglia.setRedraw(false);
    const int fisse = griglia.FixedRows();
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
    return xTwips - sinistra >= 40 && sinistra + larghezza - xTwips >= 50;
}

bool ClicSuIntestazioneDataGrid(GrigliaDati& griglia, double xTwips, double yTwips)
{
    Proc().RigaMouse = griglia.RowContaining(yTwips);
    Proc().ColonnaMouse = griglia.ColContaining(xTwips);
    return Proc().RigaMouse < 0;
}

} // namespace brelta
