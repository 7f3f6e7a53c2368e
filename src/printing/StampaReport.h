#pragma once
// The print run: from the request (RichiestaStampa) and the print settings in Proc() to a
// preview, a printed document or a PDF. Both settings values of [PRTPDF] GesStampe run our
// own report engine; they only choose which template ending is looked for first (".rpt"
// for 0, ".rep" for 1), and when none of that ending exists the other one is taken.
//
// The parts of a run that need a window (the preview, the print dialog) come through
// UsciteStampa; the hidden print form Gstampe (moduli/Gstampe.h) gives the real ones.
#include "printing/report/Impaginazione.h"
#include "stampanti/InterfacciaStampanti.h"

#include <QString>
#include <functional>
#include <optional>

namespace brelta {

enum class MotoreStampa { Crystal = 0, ReportManager = 1 };

struct UsciteStampa {
    // "V": shows the document; returns when the preview closes.
    std::function<void(const report::DocumentoImpaginato& doc, const QString& titolo)> anteprima;
    // "P": the print dialog on the printer; true to print.
    std::function<bool(StampanteAperta& stampante, const QString& titolo)> dialogoStampa;
};

// The template's file for the engine: with the configured printer the PDF printer, the
// "_p" variant first; the templates folder before the program folder. "" when none exists.
QString CercaModuloStampa(MotoreStampa motore);

// Reads a template and its rows and lays them out; on a refusal shows why and gives nothing
// ("GESTORE REPORT <path> INESISTENTE" for a template that is not there).
std::optional<report::DocumentoImpaginato> PreparaDocumento(const QString& percorsoModulo, const QString& cartellaDb);

// Prints a laid-out document on the named printer: our PDF printer writes its file, any
// other goes to the platform's queue. With a printer already prepared (by the print
// dialog) that one is used. False when nothing could be printed.
bool StampaDocumento(const report::DocumentoImpaginato& doc, const QString& stampante,
                     StampanteAperta* preparata = nullptr);

// The whole run. cartellaDb is the folder of the data database ("" for CartellaDati).
// On return the program's printer and TipoStampa are as before and Esito is 0.
void EseguiStampa(const UsciteStampa& uscite, const QString& cartellaDb = QString());

} // namespace brelta
