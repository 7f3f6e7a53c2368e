#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, with its layout kept.
#include <QString>

namespace brelta::test {

// Pages da..a, 1-based (0 for all); a test failure and "" when pdftotext fails.
QString TestoPdf(const QString& percorso, int da = 0, int a = 0);

} // namespace brelta::test
