#pragma once
// Search texts typed by the user turned into LIKE patterns: "*" stands for any characters,
// a typed "%" or "_" stays literal (escaped with "\", the pattern's ESCAPE character).
#include <QString>

namespace brelta {

// The escape character the patterns below use; every LIKE on them says ESCAPE '\'.
inline constexpr const char* EscapeLike = " ESCAPE '\\'";

// The pattern of "begins with": the trimmed text with "*" as "%", then "%".
QString ModelloIniziaCon(const QString& testo);

} // namespace brelta
