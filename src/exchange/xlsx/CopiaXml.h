#pragma once
// Copies an XML part token by token, names and namespace declarations exactly as they
// stand (the reader works without namespace processing), so that a part rewritten here
// differs from the original only where its caller changes it.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace brelta::xlsx {

// The name without its prefix ("x:c" gives "c").
QStringView NomeLocale(QStringView qualificato);
// The prefix with its colon ("x:c" gives "x:", "c" gives "").
QString PrefissoDi(QStringView qualificato);

// The value of the current element's attribute of that local name, whatever its prefix
// (namespace declarations aside); "" when it has none.
QString AttributoLocale(const QXmlStreamReader& r, QStringView locale);

// Writes the current token of the reader (anything but an element's start) to the writer.
void CopiaToken(QXmlStreamReader& r, QXmlStreamWriter& w);
// Writes the current start element with its attributes.
void CopiaInizio(QXmlStreamReader& r, QXmlStreamWriter& w);
// Skips the element the reader stands at the start of, through its end.
void SaltaElemento(QXmlStreamReader& r);

// A reader over the bytes without namespace processing.
void PreparaLettore(QXmlStreamReader& r);

// Text that XML 1.0 can hold: characters it forbids (most control characters, lone
// surrogates, U+FFFE, U+FFFF) are left out.
QString TestoXmlValido(const QString& testo);

} // namespace brelta::xlsx
