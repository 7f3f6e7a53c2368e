#pragma once
// The print request a printing screen sets before the print run (moduli/Gstampe.h):
// the template's name and, when it wants one, the PDF document's name. One for the run,
// beside the print settings in Proc() (NomeStampante, TipoStampa, StampantePdf, ...).
#include <QString>

namespace brelta {

struct ValoriRichiestaStampa {
    // The template, with or without extension ("RegistroGara.rep"); the run leaves in it the
    // base name of the template it found ("ClassificaSpe_p" for a PDF variant).
    QString NomeReport;
    // The PDF document's name, no folder and no extension; "" for the template's name. The
    // hand-over to the PDF printer empties it.
    QString NomeFilePdf;
};

ValoriRichiestaStampa& RichiestaStampa();

} // namespace brelta
