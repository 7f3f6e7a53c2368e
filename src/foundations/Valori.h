#pragma once
// Values of varying type (database fields, settings entries, control texts) and the
// null-safe readers every screen uses on them. Numbers and dates are read and written
// by the Italian rules (decimal comma, "." grouping, day/month/year with "/") fixed
// here in code: the machine's locale never changes a result.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <concepts>
#include <optional>

namespace brelta {

// ---------------------------------------------------------------------------------
// ValoreCampo: null, empty, text, byte, 16-bit, 32-bit, single, double, date (a day
// serial: days since 30/12/1899, the time of day as the fraction) or boolean.
class ValoreCampo {
public:
    enum class Tipo { Nullo, Vuoto, Testo, Byte, Intero, Lungo, Singolo, Doppio, Data, Booleano };

    ValoreCampo() = default; // null
    ValoreCampo(const QString& testo) : tipo_(Tipo::Testo), testo_(testo) {}
    ValoreCampo(const char* testo) : ValoreCampo(QString::fromUtf8(testo)) {}
    // Whole numbers become 32-bit; beyond that range, a double.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    ValoreCampo(T n) : ValoreCampo(daIntero(static_cast<long double>(n))) {}
    ValoreCampo(double n) : tipo_(Tipo::Doppio), numero_(n) {}
    ValoreCampo(float n) : tipo_(Tipo::Singolo), numero_(n) {}
    ValoreCampo(bool b) : tipo_(Tipo::Booleano), numero_(b ? -1 : 0) {}
    ValoreCampo(const QDate& d);
    ValoreCampo(const QDateTime& dt);
    // A database field: an SQL null is null, texts are text, integers 32-bit (double
    // beyond), reals double, dates and times a date, booleans boolean.
    ValoreCampo(const QVariant& v);

    static ValoreCampo nullo() { return {}; }
    static ValoreCampo vuoto() { return ValoreCampo(Tipo::Vuoto, 0); }
    static ValoreCampo byte(quint8 n) { return ValoreCampo(Tipo::Byte, n); }
    static ValoreCampo intero(qint16 n) { return ValoreCampo(Tipo::Intero, n); }
    static ValoreCampo lungo(qint32 n) { return ValoreCampo(Tipo::Lungo, n); }
    static ValoreCampo singolo(float n) { return ValoreCampo(Tipo::Singolo, n); }
    static ValoreCampo doppio(double n) { return ValoreCampo(Tipo::Doppio, n); }
    static ValoreCampo data(double seriale) { return ValoreCampo(Tipo::Data, seriale); }

    Tipo tipo() const { return tipo_; }
    bool isNull() const { return tipo_ == Tipo::Nullo; }
    // Byte, 16-bit, 32-bit, single, double or boolean.
    bool isNumero() const;

    // The value as text: numbers with the decimal comma and no grouping (singles to 7
    // significant digits, doubles to 15), dates "dd/mm/yyyy" plus " hh:mm:ss" when they
    // carry a time, booleans "True"/"False", null and empty "".
    QString testo() const;
    // Reads as a number: a number, a boolean (-1/0) or a text the number parser accepts whole.
    std::optional<double> comeNumero() const;
    // Reads as a date (its serial): a date, or a text the date parser accepts.
    std::optional<double> comeData() const;
    // Numbers, booleans and dates by value, a numeric text by its number, anything else 0.
    double reale() const;
    // For binding into SQL: null and empty bind as NULL, a date as its serial.
    QVariant toQVariant() const;

    bool operator==(const ValoreCampo& o) const;

private:
    ValoreCampo(Tipo t, double n) : tipo_(t), numero_(n) {}
    static ValoreCampo daIntero(long double n);

    Tipo tipo_ = Tipo::Nullo;
    double numero_ = 0;
    QString testo_;
};

// ---------------------------------------------------------------------------------
// Conversions that can fail give the failure back; callers usually keep their previous
// value (`oppure`).
enum class ErroreConversione { Nessuno, Overflow, TipoNonValido };

template <typename T>
struct Conversione {
    T valore{};
    ErroreConversione errore = ErroreConversione::Nessuno;

    bool riuscita() const { return errore == ErroreConversione::Nessuno; }
    explicit operator bool() const { return riuscita(); }
    T oppure(T precedente) const { return riuscita() ? valore : precedente; }
};

// Kinds of NumeroDa; 6 to 255 act as 0.
enum TipoNumero : quint8 {
    NumeroInvariato = 0,
    NumeroByte = 1,
    NumeroIntero = 2,
    NumeroLungo = 3,
    NumeroSingolo = 4,
    NumeroDoppio = 5,
};

// The reader of every numeric field and settings number. Null and blank give the
// 16-bit 0, a text holding "/" twice (in its first 255 characters) gives its date serial
// as a double whatever the kind (fails when it is no date), anything not numeric gives
// 0; then the kind converts (whole numbers round half to even; a value outside byte
// 0..255, 16-bit or 32-bit fails with Overflow; true is -1).
Conversione<ValoreCampo> NumeroDa(const ValoreCampo& valore, quint8 tipo = NumeroInvariato);

// NumeroDa into a typed target (quint8, qint16, qint32, float, double), converted by the
// same rules; on failure the target keeps its value and false comes back.
bool AssegnaNumero(quint8& destinazione, const ValoreCampo& valore);
bool AssegnaNumero(qint16& destinazione, const ValoreCampo& valore);
bool AssegnaNumero(qint32& destinazione, const ValoreCampo& valore);
bool AssegnaNumero(float& destinazione, const ValoreCampo& valore);
bool AssegnaNumero(double& destinazione, const ValoreCampo& valore);
// The same as a value: NumeroCome<qint16>(campo), seFallisce on failure.
template <typename T>
T NumeroCome(const ValoreCampo& valore, T seFallisce = T{})
{
    T r = seFallisce;
    AssegnaNumero(r, valore);
    return r;
}

// Null, blank, non-numeric and zero values give the default; a date or a date text comes
// back unchanged; any other value comes back unchanged, type included.
ValoreCampo NumeroOPredefinito(const ValoreCampo& valore, const ValoreCampo& predefinito);

// The reader of every text field: null, blank and texts starting with the character of
// code 0 give the default (" " when the default is empty or blank); any other value
// comes back as text, untrimmed.
QString TestoCampo(const ValoreCampo& valore, const QString& predefinito);

// Flag columns: 0 gives " ", 1 gives the mark, anything else "-".
QString SegnoDaValore(const ValoreCampo& valore, const QString& segno);
// The inverse: "" or " " gives 0, the mark (case-sensitive) 1, anything else (null too) 2.
qint16 ValoreDaSegno(const ValoreCampo& testo, const QString& segno);

// Day and month with two digits, year with four; "" for no valid date.
QString TestoGiorno(double seriale);
QString TestoMese(double seriale);
QString TestoAnno(double seriale);
QString TestoGiorno(const QDate& data);
QString TestoMese(const QDate& data);
QString TestoAnno(const QDate& data);

// The smallest of two to four values; a comparison with null is never true, so
// Minimo(null, 5) is 5 and Minimo(5, null) is null.
ValoreCampo Minimo(const ValoreCampo& a, const ValoreCampo& b,
                   const std::optional<ValoreCampo>& c = std::nullopt,
                   const std::optional<ValoreCampo>& d = std::nullopt);

// A number as text for SQL: null, blank and "X" give "0"; otherwise the value as a single
// real, at most 7 significant digits, "." as decimal separator. A text that is no number
// fails with TipoNonValido, a number beyond the single range with Overflow.
Conversione<QString> NumeroPerSql(const ValoreCampo& valore);

// ---------------------------------------------------------------------------------
// Italian numbers.

// The whole text as a number: blanks around, optional sign, digits with "." grouping in
// threes, "," before the decimals, optional exponent ("1,5E3"). Anything else: nullopt.
std::optional<double> LeggiNumero(const QString& testo);
// Decimal comma, no grouping; decimali < 0: up to 15 significant digits, trailing zeros
// dropped; otherwise exactly that many decimals, halves away from zero.
QString TestoNumero(double numero, int decimali = -1);

// ---------------------------------------------------------------------------------
// Dates as day serials (days since 30/12/1899; 31/12/2099 is 73050).

// "d/m/yyyy" (a one- or two-digit year falls in 1930..2029), optionally followed by
// " h:mm" or " h:mm:ss", blanks around; nullopt when it is no real date.
std::optional<double> LeggiData(const QString& testo);
double SerialeDaData(const QDate& data);        // 0 for an invalid date
double SerialeDaData(const QDateTime& dataOra); // the time of day as the fraction
// Invalid outside 1/1/100 .. 31/12/9999. The time is rounded to the second.
QDateTime DataDaSeriale(double seriale);
QString TestoData(double seriale);             // "dd/mm/yyyy", "" when invalid
QString TestoDataOra(const QDateTime& dataOra); // "dd/mm/yyyy hh:mm:ss"

// ---------------------------------------------------------------------------------
// Scores in whole thousandths ("9,35" is 9350), exact.

// Italian number text to thousandths: blanks around, sign, "." grouping, at most three
// decimals (further zeros allowed); nullopt for anything else.
std::optional<qint64> MillesimiDa(const QString& testo);
// Exactly `decimali` decimals (halves away from zero); decimali < 0: as many as needed.
QString TestoMillesimi(qint64 millesimi, int decimali);
// The nearest double to the three-decimal number.
double RealeDaMillesimi(qint64 millesimi);
// A stored real back to thousandths (rounded, halves away from zero).
qint64 MillesimiDaReale(double reale);

} // namespace brelta
