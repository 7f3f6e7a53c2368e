#pragma once
// The generator of new card numbers: the prefix and the last number given live in the
// settings file, section "ATLETI" (keys "TESSERAFIX" and "TESSERAPRG"); the registration
// import and the table import use the same generator.
#include <QString>

namespace brelta {

inline constexpr const char* SezioneAtleti = "ATLETI";
inline constexpr const char* ChiavePrefissoTessera = "TESSERAFIX";
inline constexpr const char* ChiaveContatoreTessera = "TESSERAPRG";
inline constexpr const char* PrefissoTesseraPredefinito = "zz";

// The card of a counter value: the prefix and the number with at least four digits.
QString TesseraGenerata(const QString& prefisso, qint64 numero);

// The next card number: the counter goes up by one (and is written back) until the card is
// held by no athlete of tabellaAtleti (no check when the name is empty). A blank prefix
// becomes "zz" and is written. "" when the lookup failed (the error is shown).
QString NuovaTessera(const QString& tabellaAtleti = QString());

} // namespace brelta
