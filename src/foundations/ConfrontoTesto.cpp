/*
 * Provides a LIKE comparison in which both the text and the pattern are case-folded, and installs
 * it on an SQLite connection as the two- and three-argument like functions, next to piega, which
 * returns folded text. SQLite calls somiglia with the pattern first, and somiglia swaps the
 * arguments for SomigliaA. A NULL argument gives NULL.
 */
#include "foundations/ConfrontoTesto.h"

#include <sqlite3.h>

namespace brelta {

bool SomigliaA(QStringView testo, QStringView modello, QChar escape)
{
    const QString t = testo.toString().toCaseFolded();
    const QString m = modello.toString().toCaseFolded();
    // The escape character is folded too, so that it matches its occurrences in the folded
    // pattern.
    const QChar esc = escape.isNull() ? QChar() : QString(escape).toCaseFolded().at(0);
    // Greedy match with one point of return: the last "%" seen and where the text stood.
    qsizetype i = 0, j = 0, stella = -1, ritorno = 0;
    while (i < t.size()) {
        if (j < m.size()) {
            const QChar c = m[j];
            // An escape followed by a character matches that character literally. An escape at the
            // pattern's end falls through and is compared as an ordinary character.
            if (!esc.isNull() && c == esc && j + 1 < m.size()) {
                if (m[j + 1] == t[i]) {
                    ++i;
                    j += 2;
                    continue;
                }
            } else if (c == QLatin1Char('%')) {
                stella = j++;
                ritorno = i;
                continue;
            } else if (c == QLatin1Char('_') || c == t[i]) {
                ++i;
                ++j;
                continue;
            }
        }
        // On a mismatch, the last "%" absorbs one more text character. For the pattern "a%c" and
        // the text "abbc", both "b" characters fail against "c", so ritorno moves to 2 and then 3,
        // where "c" matches.
        if (stella < 0)
            return false;
        j = stella + 1;
        i = ++ritorno;
    }
    // Trailing "%" characters match the empty rest of the text.
    while (j < m.size() && m[j] == QLatin1Char('%'))
        ++j;
    return j == m.size();
}

namespace {

QString testoDi(sqlite3_value* v)
{
    const void* dati = sqlite3_value_text16(v);
    if (!dati)
        return {};
    // The length in bytes divided by 2 gives the count of UTF-16 units.
    return QString(static_cast<const QChar*>(dati), sqlite3_value_bytes16(v) / 2);
}

// like(modello, testo [, escape]): SQLite passes the pattern first.
void somiglia(sqlite3_context* ctx, int n, sqlite3_value** argv)
{
    for (int i = 0; i < n; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (n == 3) {
        const QString e = testoDi(argv[2]);
        // The escape must be exactly one UTF-16 unit.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, SomigliaA(testoDi(argv[1]), testoDi(argv[0]), escape) ? 1 : 0);
}

void piega(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString p = testoDi(argv[0]).toCaseFolded();
    // SQLITE_TRANSIENT makes SQLite copy the result, since p is destroyed on return.
    sqlite3_result_text16(ctx, p.utf16(), int(p.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

bool RegistraConfrontoTesto(sqlite3* db)
{
    if (!db)
        return false;
    const int modo = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Both like arities are replaced, since a LIKE with ESCAPE calls the three-argument form. The
    // && chain stops at the first refusal.
    return sqlite3_create_function_v2(db, "like", 2, modo, nullptr, somiglia, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "like", 3, modo, nullptr, somiglia, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, "piega", 1, modo, nullptr, piega, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace brelta
