#pragma once
// Text comparison that SQLite's own functions make only for ASCII letters: LIKE matches
// letters of any case, accented ones too ("NICOLÒ" finds "Nicolò"). Registered on every
// connection the program opens; the stored collation stays NOCASE, so the sqlite3 shell and
// older files keep working.
#include <QString>
#include <QStringView>

struct sqlite3;

namespace brelta {

// LIKE with "%" (any run), "_" (one character) and an optional escape character, the two
// texts case-folded first.
bool SomigliaA(QStringView testo, QStringView modello, QChar escape = QChar());

// Replaces like(X,Y) and like(X,Y,Z) on the connection with SomigliaA, and adds piega(X), the
// case-folded text. False when SQLite refused.
bool RegistraConfrontoTesto(sqlite3* db);

} // namespace brelta
