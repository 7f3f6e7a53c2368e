#pragma once
// The printers the program knows and the one it prints on.
//
// The platform's printers come from CUPS through the module brelta_stampanti
// (stampanti/StampantiSistema.h), behind a seam that tests replace (the test machines have no
// print queue). Without the module there is no platform printer; the PDF printer still works.
// Our own virtual PDF printer (GestorePdf.h) is listed first, under the name that the PDF
// printer rule accepts.
//
// The program's current printer is the program's own: switching it never changes the
// desktop's default printer.
#include "stampanti/InterfacciaStampanti.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace brelta {

// The name of our virtual PDF printer.
inline constexpr const char* kNomeStampantePdf = "PDFCreator";

// Whether the name is our virtual PDF printer (compared without regard to case).
bool StampantePdfVirtuale(const QString& nome);

class SistemaStampanti {
public:
    virtual ~SistemaStampanti() = default;
    virtual QStringList nomi() const;          // the print queues, in the platform's order
    virtual QString predefinita() const;       // the desktop's default queue, "" when none
    // A printer on the named queue, ready to be painted on; nullptr when there is none.
    virtual std::unique_ptr<StampanteAperta> apri(const QString& nome) const;
    // A printer on no queue of ours, for the print dialog to choose one.
    virtual std::unique_ptr<StampanteAperta> apriNuova() const;
    // Why the platform's printers cannot be reached at all ("" when they can).
    virtual QString errore() const;
};

SistemaStampanti& sistemaStampanti();
// Installs a replacement (not owned); nullptr puts the platform's list back. The program's
// current printer is forgotten, so that it starts again from the new list's default.
void installaSistemaStampanti(SistemaStampanti* sistema);

// Every printer the program can print on: the virtual PDF printer, then the platform's.
QStringList ElencoStampanti();

// The program's current printer: at first the desktop's default printer ("" when there is
// none), then the last one ImpostaStampante switched to.
QString StampanteCorrente();
// Makes the named printer the program's current printer. Nothing happens when the current
// one already has that name (without regard to case); a name no printer has leaves it as it
// was. Never reports a failure and never touches the desktop's default printer.
void ImpostaStampante(const QString& nome);
// Puts back the printer remembered before a switch, exactly, even when it was none.
void RimettiStampante(const QString& nome);
// "STAMPANTE NON DISPONIBILE" for the named printer, with the reason when no platform printer
// can be reached.
QString TestoStampanteNonDisponibile(const QString& nome);

// Whether the program switched its printer in this run.
bool StampanteUsata();

// The name with the characters a file name cannot hold (path separators, control
// characters and \ / : * ? " < > |) turned into "_"; "." and ".." become "_".
QString NomeFileSicuro(const QString& nome);

} // namespace brelta
