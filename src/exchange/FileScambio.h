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
// The import reads the file a block and a record at a time (LettoreScambio), so that a file
// of any size costs little memory: a record longer than MassimoRecordScambio characters (no
// real row comes near it; a binary file or a quote never closed does) is passed over unkept.
//
// Numbers are written and read the Italian way (decimal comma) by our own code, never by
// the machine's locale.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <optional>

class QIODevice;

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

// The most characters (line end aside) one record of an imported file may hold.
constexpr qsizetype MassimoRecordScambio = 1024 * 1024;

// What LettoreScambio::prossimo read.
enum class RecordLetto {
    Pezzi,        // a record, cut into its pieces
    TroppoLungo,  // a record longer than the bound, passed over (no pieces)
    Fine,         // no record left: the end of the file, or a read that failed
};

// The records of a file read one at a time, with the rules of RecordScambio, the file read a
// block at a time and decoded as TestoFileScambio does. A record longer than the bound is
// passed over without being kept: from its first character past the bound it ends at the next
// line break, inside a quoted piece or not, so that a quote never closed ends there too and
// the rest of the file is read as lines again.
class LettoreScambio {
public:
    // Reads nothing until the first record is asked for: the file may be opened after.
    LettoreScambio(QIODevice& file, QChar separatore, qsizetype massimo = MassimoRecordScambio);
    // The records of a text already decoded.
    LettoreScambio(const QString& testo, QChar separatore, qsizetype massimo = std::numeric_limits<qsizetype>::max());

    // Reads the file's next block when none is in hand: false when the file cannot be read.
    bool leggibile();
    RecordLetto prossimo(QStringList& pezzi);
    // Whether a read of the file failed: the records end there, the one it cut included.
    bool erroreLettura() const { return errore_; }

private:
    int guarda();
    bool riempi(bool finoACapo = false);

    enum class Codifica { DaVedere, Utf8, Cp1252 };

    QIODevice* file_ = nullptr;
    QChar separatore_;
    qsizetype massimo_;
    Codifica codifica_ = Codifica::DaVedere;
    QByteArray buffer_;        // the bytes of every read, kept from one read to the next
    QString testo_;            // the decoded block
    qsizetype pos_ = 0;        // the next character of testo_
    QByteArray resto_;         // the bytes of a UTF-8 character cut by the end of the block
    bool inizioTesto_ = true;  // no UTF-8 text decoded yet
    bool fineFile_ = false;
    bool errore_ = false;
};

// The kinds of field the import converts a piece to.
enum class TipoCampoScambio { Testo, Intero, Reale };

// The piece as the value of a field of that kind: text as it stands; a number read the
// Italian way (a whole-number field takes it rounded, halves away from zero). Empty for a
// piece the field cannot take (text in a number field, a blank piece included).
std::optional<QVariant> ValorePerCampo(const QString& pezzo, TipoCampoScambio tipo);

} // namespace brelta
