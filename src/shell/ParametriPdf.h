#pragma once
// The PDF printer settings as both settings dialogs show them (the general settings
// GesParGen and the printer settings frmPRT): the PDF-printer rule, the message of a
// printer that breaks it, and the option lists in their stored order. No widget here:
// the shared frame that shows them is moduli/RiquadroPdf.h.
#include <QString>
#include <QStringList>

namespace brelta {

// The PDF printer rule: the first 10 characters of the trimmed name, in capitals, are "PDFCREATOR".
bool StampanteGeneraPdf(const QString& nome);
// What a confirm says of a PDF printer that breaks the rule.
QString TestoStampantePdfNonValida();

// The option lists; a position is the value stored.
QStringList VociPriorita();  // "bassa" .. "real time"
QStringList VociTimeout();   // " 5 sec." .. "20 sec."
QStringList VociSiNo();      // "NO", "SI"

} // namespace brelta
