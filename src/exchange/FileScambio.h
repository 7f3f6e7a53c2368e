#pragma once
// The delimited text file of the table exchange: one record a line, Windows-1252, CR LF
// written after every line (CR LF, LF or CR read), the columns separated by ";", "|" or a
// tab. Every exported line ends with the separator.
//
// A value holding the separator, a double quote, CR or LF is written between double quotes,
// its inner double quotes doubled (ValoreCsv), so that no column ever shifts; on import a
// piece that begins with a double quote is read back as such a value, separators and line
// breaks inside it included. Every other piece is taken exactly as it stands.
//
// Numbers are written and read the Italian way (decimal comma) by our own code, never by
// the machine's locale.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace brelta {

// The separator of a set's code: ";" for ";", "|" for "|", the tab for "T". A set with no
// separator chosen uses ";", the first of the list.
QChar CarattereSeparatore(const QString& codice);

// One exported line (without its CR LF): each value as ValoreCsv with the separator, then
// the separator.
QString RigaScambio(const QStringList& valori, QChar separatore);

// A stored value as the file carries it: Null as nothing, text as stored, a whole number in
// plain digits, any other number with the decimal comma.
QString TestoValoreScambio(const QVariant& valore);

// Whether Windows-1252 holds every character of the text (otherwise the file gets "?").
bool RappresentabileCp1252(const QString& testo);

// The text of a file's bytes: UTF-8 after a UTF-8 byte-order mark (dropped), else Windows-1252.
QString TestoFileScambio(const QByteArray& contenuto);

// The records of a file's text, each cut into its pieces (numbered from 0). A line ends at
// CR LF, LF or CR outside a quoted piece; a final line break adds no record; an empty line
// is one record with one empty piece. A trailing separator gives one more, empty, piece.
QList<QStringList> RecordScambio(const QString& testo, QChar separatore);

// The kinds of field the import converts a piece to.
enum class TipoCampoScambio { Testo, Intero, Reale };

// The piece as the value of a field of that kind: text as it stands; a number read the
// Italian way (a whole-number field takes it rounded, halves away from zero). Empty for a
// piece the field cannot take (text in a number field, a blank piece included).
std::optional<QVariant> ValorePerCampo(const QString& pezzo, TipoCampoScambio tipo);

} // namespace brelta
