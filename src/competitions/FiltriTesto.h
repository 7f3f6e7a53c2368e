#pragma once
// Search texts typed by the user turned into LIKE patterns: "*" stands for any characters,
// a typed "%" or "_" stays literal (escaped with "\", the pattern's ESCAPE character).
// Also the one rule by which a screen finds its own button from a name another screen passed.
#include <QString>
#include <QStringList>

namespace brelta {

// The escape character the patterns below use; every LIKE on them says ESCAPE '\'.
inline constexpr const char* EscapeLike = " ESCAPE '\\'";

// Whether the blanks around the typed text are dropped (the search boxes of the lists) or
// kept as typed (the name box of the score screens).
enum class SpaziRicerca { Tolti, Tenuti };

// The pattern of "begins with": the text with "*" as "%", then "%".
QString ModelloIniziaCon(const QString& testo, SpaziRicerca spazi = SpaziRicerca::Tolti);
// The pattern of "contains": "%", the text with "*" as "%", then "%".
QString ModelloContiene(const QString& testo, SpaziRicerca spazi = SpaziRicerca::Tolti);

// The button (1-based) whose caption is the name, case and blanks around aside; 0 when the
// name is blank or no caption matches.
int IndicePerNome(const QStringList& didascalie, const QString& nome);

} // namespace brelta
