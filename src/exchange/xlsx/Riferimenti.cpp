/*
 * Converts between row and column numbers and A1-style references, and reads a defined name's text
 * as a sheet plus a rectangle of cells. LeggiArea splits off the sheet name and passes each end of
 * the range to LeggiRiferimentoCella, which turns letters into a column number the same way
 * ColonnaDi does. Every function checks against MaxRighe and MaxColonne, so a result lies inside
 * the sheet or comes back empty, 0 or absent.
 */
#include "exchange/xlsx/Riferimenti.h"

#include <algorithm>

namespace brelta::xlsx {

QString LettereColonna(int colonna)
{
    if (colonna < 1 || colonna > MaxColonne)
        return {};
    QString lettere;
    // The letters form a base 26 with no zero digit, hence the minus 1 before each step: 27 gives
    // (26 % 26) = 'A', then n = 26 / 26 = 1 gives another 'A', so "AA"; 26 gives 'Z' and n becomes
    // 0.
    for (int n = colonna; n > 0; n = (n - 1) / 26)
        lettere.prepend(QChar(u'A' + (n - 1) % 26));
    return lettere;
}

QString RiferimentoCella(const Cella& c)
{
    if (c.riga < 1 || c.riga > MaxRighe || c.colonna < 1 || c.colonna > MaxColonne)
        return {};
    return LettereColonna(c.colonna) + QString::number(c.riga);
}

int ColonnaDi(QStringView riferimento)
{
    int colonna = 0;
    for (const QChar ch : riferimento) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        colonna = colonna * 26 + (u - u'A' + 1);
        // The check runs after every letter, so the value stays small: "XFD" is 24*676 + 6*26 + 4
        // = 16384, the last column, and "XFE" returns 0.
        if (colonna > MaxColonne)
            return 0;
    }
    return colonna;
}

std::optional<Cella> LeggiRiferimentoCella(QStringView testo)
{
    qsizetype i = 0;
    const qsizetype n = testo.size();
    if (i < n && testo[i] == u'$')
        ++i;
    int colonna = 0;
    const qsizetype inizioLettere = i;
    while (i < n) {
        const char16_t u = testo[i].toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        colonna = colonna * 26 + (u - u'A' + 1);
        if (colonna > MaxColonne)
            return std::nullopt;
        ++i;
    }
    if (i == inizioLettere)
        return std::nullopt;
    if (i < n && testo[i] == u'$')
        ++i;
    const qsizetype inizioCifre = i;
    qint64 riga = 0;
    // isDigit also accepts non-ASCII digits; the check below 128 keeps only 0 to 9, for which
    // subtracting '0' gives the digit's value.
    while (i < n && testo[i].isDigit() && testo[i].unicode() < 128) {
        riga = riga * 10 + (testo[i].unicode() - u'0');
        if (riga > MaxRighe)
            return std::nullopt;
        ++i;
    }
    // The text needs at least one digit and nothing after it, and row 0 is refused; "A01" reads as
    // row 1.
    if (i == inizioCifre || i != n || riga < 1)
        return std::nullopt;
    return Cella{static_cast<int>(riga), colonna};
}

std::optional<Area> LeggiArea(QStringView testo)
{
    const QStringView t = testo.trimmed();
    Area area;
    qsizetype i = 0;
    if (t.startsWith(u'\'')) {
        // A quoted sheet name: '' stands for one apostrophe.
        for (i = 1;; ++i) {
            if (i >= t.size())
                return std::nullopt;
            if (t[i] == u'\'') {
                if (i + 1 < t.size() && t[i + 1] == u'\'') {
                    area.foglio += u'\'';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            area.foglio += t[i];
        }
        if (i >= t.size() || t[i] != u'!')
            return std::nullopt;
    } else {
        const qsizetype esclamativo = t.indexOf(u'!');
        if (esclamativo <= 0)
            return std::nullopt;
        area.foglio = t.first(esclamativo).toString();
        i = esclamativo;
    }
    const QStringView celle = t.sliced(i + 1);
    // A second "!" (as in "#REF!") or a comma (several areas) after the sheet means the text is
    // not one area.
    if (area.foglio.isEmpty() || celle.contains(u',') || celle.contains(u'!'))
        return std::nullopt;
    const qsizetype duePunti = celle.indexOf(u':');
    const auto inizio = LeggiRiferimentoCella(duePunti < 0 ? celle : celle.first(duePunti));
    const auto fine = duePunti < 0 ? inizio : LeggiRiferimentoCella(celle.sliced(duePunti + 1));
    if (!inizio || !fine)
        return std::nullopt;
    // The corners are ordered whichever way the range is written: "B5:A2" gives inizio at row 2,
    // column 1 and fine at row 5, column 2.
    area.inizio = {std::min(inizio->riga, fine->riga), std::min(inizio->colonna, fine->colonna)};
    area.fine = {std::max(inizio->riga, fine->riga), std::max(inizio->colonna, fine->colonna)};
    return area;
}

} // namespace brelta::xlsx
