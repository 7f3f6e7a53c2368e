/*
 * Converts field values between Italian texts, numbers, dates and Qt variants. Numeric text is
 * taken apart by scomponi into sign, whole digits, decimals and exponent. It is then rebuilt in C
 * form and read with from_chars. Dates are day serials counted from 30/12/1899, with the time of
 * day as the fraction. The readers (NumeroDa, AssegnaNumero, NumeroPerSql) pass through aTipo,
 * which rounds half to even and checks the target type's range. Thousandths are kept as 64-bit
 * integers, so their text needs no floating rounding.
 */
#include "foundations/Valori.h"

#include <QTime>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace brelta {

namespace {

// DataDaSeriale rejects whole days outside these bounds; they match the years LeggiData accepts
// (from 100, at most four digits).
constexpr double kSerialeMin = -657434; // 1/1/100
constexpr double kSerialeMax = 2958465; // 31/12/9999
// Serial 0: 31/12/1899 is 1 and 29/12/1899 is -1.
const QDate kGiornoZero(1899, 12, 30);

// Only space and tab count as blanks when trimming; newlines and other whitespace stay and make a
// text fail to parse.
bool vuotoSpazi(QChar c) { return c == u' ' || c == u'\t'; }

QStringView senzaSpazi(QStringView t)
{
    qsizetype a = 0, b = t.size();
    while (a < b && vuotoSpazi(t[a]))
        ++a;
    while (b > a && vuotoSpazi(t[b - 1]))
        --b;
    return t.mid(a, b - a);
}

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

// An Italian number taken apart: sign, whole digits (grouping removed), decimals, exponent.
struct NumeroScomposto {
    bool negativo = false;
    std::string intere;
    std::string decimali;
    std::string esponente; // with its sign, empty when none
};

// Sign, whole part, optional comma decimals, then an exponent only when conEsponente; any leftover
// character fails. Example: "-1.234,5e2" gives negativo, intere "1234", decimali "5", esponente
// "2".
std::optional<NumeroScomposto> scomponi(QStringView testo, bool conEsponente)
{
    const QStringView t = senzaSpazi(testo);
    NumeroScomposto n;
    qsizetype i = 0;
    const qsizetype fine = t.size();
    if (i < fine && (t[i] == u'+' || t[i] == u'-'))
        n.negativo = t[i++] == u'-';

    // Whole part: plain digits, or one to three digits then groups of ".ddd".
    qsizetype gruppo = 0;
    bool raggruppato = false;
    while (i < fine) {
        if (cifra(t[i])) {
            n.intere.push_back(char(t[i].unicode()));
            ++gruppo;
            ++i;
        } else if (t[i] == u'.') {
            // A first dot needs 1 to 3 digits before it, each later dot exactly 3: "12.345.678"
            // passes, while "1234.567" and "1.23.456" fail.
            if (raggruppato ? gruppo != 3 : (gruppo < 1 || gruppo > 3))
                return std::nullopt;
            raggruppato = true;
            gruppo = 0;
            ++i;
        } else {
            break;
        }
    }
    // The last group must be full too, so "1.23" fails and a dot is never read as a decimal point.
    if (raggruppato && gruppo != 3)
        return std::nullopt;

    if (i < fine && t[i] == u',') {
        ++i;
        while (i < fine && cifra(t[i]))
            n.decimali.push_back(char(t[i++].unicode()));
    }
    // At least one digit on either side of the comma: ",5" and "5," pass, while "," and "" fail.
    if (n.intere.empty() && n.decimali.empty())
        return std::nullopt;

    if (conEsponente && i < fine && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        std::string e;
        if (i < fine && (t[i] == u'+' || t[i] == u'-'))
            e.push_back(char(t[i++].unicode()));
        qsizetype cifre = 0;
        while (i < fine && cifra(t[i])) {
            e.push_back(char(t[i++].unicode()));
            ++cifre;
        }
        // "1e" and "1e+" fail.
        if (cifre == 0)
            return std::nullopt;
        n.esponente = e;
    }
    if (i != fine)
        return std::nullopt;
    return n;
}

std::optional<double> leggiDecimaleC(const std::string& s)
{
    double d = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole string must be consumed, and values out of double range give nothing.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
        return std::nullopt;
    return d;
}

// A real in C form ("." separator), as printf would write it with %.*g or %.*e.
std::string testoC(double x, std::chars_format formato, int cifre)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, formato, cifre);
    return std::string(buf, r.ptr);
}

// Text of a real by the general rule: `cifre` significant digits, trailing zeros dropped,
// an exponent below 1E-4 and from 1E+cifre on.
QString testoGeneraleC(double x, int cifre)
{
    // Zero, including -0, is written plainly as "0".
    if (x == 0)
        return QStringLiteral("0");
    // The exponent letter comes out lower case and is raised: 0.00001 becomes "1E-05".
    return QString::fromStdString(testoC(x, std::chars_format::general, cifre)).toUpper();
}

QString testoGenerale(double x, int cifre)
{
    QString s = testoGeneraleC(x, cifre);
    s.replace(u'.', u',');
    return s;
}

// Half to even.
double arrotondaPari(double x)
{
    // Example: 2.6 gives 3 and 2.4 gives 2.
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5)
        return f + 1;
    if (d < 0.5)
        return f;
    // At an exact half the even neighbour wins: 2.5 gives 2, and -2.5 (floor -3, odd) gives -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// NaN, infinities and results outside [min, max] after rounding give 0 with Overflow: 255.4 gives
// 255 for a byte, while 255.5 rounds to 256 and overflows.
Conversione<double> intero(double x, double min, double max)
{
    if (!std::isfinite(x))
        return {0, ErroreConversione::Overflow};
    const double r = arrotondaPari(x);
    if (r < min || r > max)
        return {0, ErroreConversione::Overflow};
    return {r + 0.0, ErroreConversione::Nessuno}; // + 0.0 turns -0 into 0
}

// Fits a double to the field type code tipo; any other code keeps the double as it is.
Conversione<ValoreCampo> aTipo(double x, quint8 tipo)
{
    Conversione<double> r;
    switch (tipo) {
    case NumeroByte:
        r = intero(x, 0, 255);
        return {ValoreCampo::byte(quint8(r.valore)), r.errore};
    case NumeroIntero:
        r = intero(x, -32768, 32767);
        return {ValoreCampo::intero(qint16(r.valore)), r.errore};
    case NumeroLungo:
        r = intero(x, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        return {ValoreCampo::lungo(qint32(r.valore)), r.errore};
    case NumeroSingolo: {
        const float f = float(x);
        // Only a finite double too large for a float overflows; NaN and infinities pass through as
        // floats.
        if (std::isfinite(x) && !std::isfinite(f))
            return {ValoreCampo::singolo(0), ErroreConversione::Overflow};
        return {ValoreCampo::singolo(f), ErroreConversione::Nessuno};
    }
    default:
        return {ValoreCampo::doppio(x), ErroreConversione::Nessuno};
    }
}

// The value's text holds "/" at least twice in its first 255 characters.
bool testoConDueBarre(const QString& t)
{
    // Only the first 255 characters are searched.
    const QStringView v = QStringView(t).left(255);
    const qsizetype prima = v.indexOf(u'/');
    return prima >= 0 && v.indexOf(u'/', prima + 1) >= 0;
}

bool numeroVale(const ValoreCampo& v, double n)
{
    const auto x = v.comeNumero();
    return x && *x == n;
}

// a < b as the comparisons of values go: null never compares, numbers by value, texts by
// exact character order; a number comes before a text that is no number.
bool minore(const ValoreCampo& a, const ValoreCampo& b)
{
    using T = ValoreCampo::Tipo;
    if (a.isNull() || b.isNull())
        return false;
    const bool testoA = a.tipo() == T::Testo, testoB = b.tipo() == T::Testo;
    if (testoA && testoB)
        return a.testo() < b.testo();
    if (testoA || testoB) {
        const ValoreCampo& t = testoA ? a : b;
        const auto n = t.comeNumero();
        // A text that is no number comes last: it is the smaller only when it is b, so the result
        // is true just when b is that text.
        if (!n)
            return testoB; // the number comes first
        // A numeric text compares by value: "10" against 9 is not smaller.
        return testoA ? *n < b.reale() : a.reale() < *n;
    }
    return a.reale() < b.reale();
}

QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

} // namespace

// ---------------------------------------------------------------------------------
// ValoreCampo

ValoreCampo ValoreCampo::daIntero(long double n)
{
    // Values that fit 32 bits become Lungo; larger ones become Doppio.
    if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        return lungo(qint32(n));
    return doppio(double(n));
}

ValoreCampo::ValoreCampo(const QDate& d)
    : ValoreCampo(d.isValid() ? data(SerialeDaData(d)) : ValoreCampo())
{
}

ValoreCampo::ValoreCampo(const QDateTime& dt)
    : ValoreCampo(dt.isValid() ? data(SerialeDaData(dt)) : ValoreCampo())
{
}

ValoreCampo::ValoreCampo(const QVariant& v)
{
    // A null variant leaves the default-constructed value.
    if (v.isNull())
        return;
    switch (v.typeId()) {
    case QMetaType::Bool:
        *this = ValoreCampo(v.toBool());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        *this = ValoreCampo(v.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        *this = ValoreCampo(v.toULongLong());
        break;
    case QMetaType::Float:
        *this = ValoreCampo(v.toFloat());
        break;
    case QMetaType::Double:
        *this = ValoreCampo(v.toDouble());
        break;
    case QMetaType::QDate:
        *this = ValoreCampo(v.toDate());
        break;
    case QMetaType::QDateTime:
        *this = ValoreCampo(v.toDateTime());
        break;
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        *this = t.isValid() ? data(t.msecsSinceStartOfDay() / 86400000.0) : ValoreCampo();
        break;
    }
    case QMetaType::QByteArray:
        *this = ValoreCampo(QString::fromUtf8(v.toByteArray()));
        break;
    default:
        *this = ValoreCampo(v.toString());
        break;
    }
}

bool ValoreCampo::isNumero() const
{
    switch (tipo_) {
    case Tipo::Byte:
    case Tipo::Intero:
    case Tipo::Lungo:
    case Tipo::Singolo:
    case Tipo::Doppio:
    // Booleans count as numbers, so comeNumero and reale give their stored value.
    case Tipo::Booleano:
        return true;
    default:
        return false;
    }
}

QString ValoreCampo::testo() const
{
    switch (tipo_) {
    case Tipo::Nullo:
    case Tipo::Vuoto:
        return QString();
    case Tipo::Testo:
        return testo_;
    case Tipo::Byte:
    case Tipo::Intero:
    case Tipo::Lungo:
        // Integer types print with no decimals.
        return QString::number(qint64(numero_));
    case Tipo::Singolo:
        // Singles use 7 significant digits and doubles 15, with the decimal comma.
        return testoGenerale(numero_, 7);
    case Tipo::Doppio:
        return testoGenerale(numero_, 15);
    case Tipo::Data: {
        const QDateTime dt = DataDaSeriale(numero_);
        // At midnight only "dd/mm/yyyy" is shown; otherwise " hh:mm:ss" is added.
        return dt.time() == QTime(0, 0) ? TestoData(numero_) : TestoDataOra(dt);
    }
    case Tipo::Booleano:
        return numero_ != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

std::optional<double> ValoreCampo::comeNumero() const
{
    if (isNumero())
        return numero_;
    if (tipo_ == Tipo::Testo)
        return LeggiNumero(testo_);
    return std::nullopt;
}

std::optional<double> ValoreCampo::comeData() const
{
    if (tipo_ == Tipo::Data)
        return numero_;
    if (tipo_ == Tipo::Testo)
        return LeggiData(testo_);
    return std::nullopt;
}

double ValoreCampo::reale() const
{
    if (isNumero() || tipo_ == Tipo::Data)
        return numero_;
    // A text that is no number, like null and blank values, reads as 0.
    if (tipo_ == Tipo::Testo)
        return LeggiNumero(testo_).value_or(0);
    return 0;
}

QVariant ValoreCampo::toQVariant() const
{
    switch (tipo_) {
    case Tipo::Nullo:
    case Tipo::Vuoto:
        return QVariant();
    case Tipo::Testo:
        return testo_;
    case Tipo::Byte:
    case Tipo::Intero:
    case Tipo::Lungo:
        return int(numero_);
    case Tipo::Singolo: {
        // The double that reads like the single: 9.35f binds as 9.35, not 9.350000381...
        char buf[32];
        // to_chars on a float without a precision writes the shortest text that reads back to that
        // float; reading it again as a double gives 9.35.
        const auto r = std::to_chars(buf, buf + sizeof buf, float(numero_));
        return leggiDecimaleC(std::string(buf, r.ptr)).value_or(numero_);
    }
    case Tipo::Doppio:
        return numero_;
    case Tipo::Data:
        // Whole serials below 1E15 bind as 64-bit integers, and fractional ones as doubles.
        if (numero_ == std::floor(numero_) && std::abs(numero_) < 1e15)
            return qint64(numero_);
        return numero_;
    case Tipo::Booleano:
        return numero_ != 0;
    }
    return QVariant();
}

bool ValoreCampo::operator==(const ValoreCampo& o) const
{
    // The types must match: Lungo 5 and Doppio 5 differ, as do the text "5" and the number 5.
    if (tipo_ != o.tipo_)
        return false;
    if (tipo_ == Tipo::Testo)
        return testo_ == o.testo_;
    return numero_ == o.numero_;
}

// ---------------------------------------------------------------------------------
// The readers

Conversione<ValoreCampo> NumeroDa(const ValoreCampo& valore, quint8 tipo)
{
    using T = ValoreCampo::Tipo;
    // Codes above NumeroDoppio act as NumeroInvariato.
    if (tipo > NumeroDoppio)
        tipo = NumeroInvariato;

    std::optional<double> numero;
    if (valore.tipo() == T::Nullo || valore.tipo() == T::Vuoto) {
        numero = 0;
    } else if (valore.tipo() == T::Data) {
        // A date always becomes its Doppio serial, whatever tipo asks for.
        return {ValoreCampo::doppio(*valore.comeData()), ErroreConversione::Nessuno};
    } else if (valore.tipo() == T::Testo) {
        const QString& t = valore.testo();
        if (senzaSpazi(t).isEmpty()) {
            numero = 0;
        } else if (testoConDueBarre(t)) {
            const auto d = LeggiData(t);
            if (!d)
                return {ValoreCampo(), ErroreConversione::TipoNonValido};
            return {ValoreCampo::doppio(*d), ErroreConversione::Nessuno};
        } else {
            numero = LeggiNumero(t);
            // A non-numeric text reads as 0 with no error.
            if (!numero)
                numero = 0;
            else if (tipo == NumeroInvariato)
                return {valore, ErroreConversione::Nessuno}; // a numeric text stays text
        }
    } else {
        // A stored number stays as it is, type included, under NumeroInvariato.
        if (tipo == NumeroInvariato)
            return {valore, ErroreConversione::Nessuno};
        numero = valore.reale();
    }

    // Null, blank and non-numeric values went to the 16-bit 0.
    if (tipo == NumeroInvariato)
        return {ValoreCampo::intero(0), ErroreConversione::Nessuno};
    // aTipo rounds and range-checks, so "300" as NumeroByte overflows.
    return aTipo(*numero, tipo);
}

namespace {
template <typename D>
bool assegna(D& destinazione, const ValoreCampo& valore, quint8 tipo)
{
    // Dates and numeric texts become a double first; aTipo then applies D's range. On any failure
    // destinazione is left untouched.
    const auto r = NumeroDa(valore, NumeroDoppio);
    if (!r)
        return false;
    const auto c = aTipo(r.valore.reale(), tipo);
    if (!c)
        return false;
    destinazione = static_cast<D>(c.valore.reale());
    return true;
}
} // namespace

bool AssegnaNumero(quint8& d, const ValoreCampo& v) { return assegna(d, v, NumeroByte); }
bool AssegnaNumero(qint16& d, const ValoreCampo& v) { return assegna(d, v, NumeroIntero); }
bool AssegnaNumero(qint32& d, const ValoreCampo& v) { return assegna(d, v, NumeroLungo); }
bool AssegnaNumero(float& d, const ValoreCampo& v) { return assegna(d, v, NumeroSingolo); }
bool AssegnaNumero(double& d, const ValoreCampo& v) { return assegna(d, v, NumeroDoppio); }

// Keeps a date or a nonzero number. Null, blank, non-numeric and zero values give predefinito, and
// so does a false boolean. A text such as "01/02/2020" counts as a date through LeggiData.
ValoreCampo NumeroOPredefinito(const ValoreCampo& valore, const ValoreCampo& predefinito)
{
    using T = ValoreCampo::Tipo;
    if (valore.tipo() == T::Nullo || valore.tipo() == T::Vuoto)
        return predefinito;
    if (valore.tipo() == T::Testo && senzaSpazi(valore.testo()).isEmpty())
        return predefinito;
    if (valore.comeData())
        return valore;
    const auto n = valore.comeNumero();
    if (!n || *n == 0)
        return predefinito;
    return valore;
}

QString TestoCampo(const ValoreCampo& valore, const QString& predefinito)
{
    // A blank default becomes a single space.
    const QString pred = senzaSpazi(predefinito).isEmpty() ? QStringLiteral(" ") : predefinito;
    if (valore.isNull())
        return pred;
    const QString t = valore.testo();
    // Reached only with a non-blank text, so front() has a character; a text starting with NUL
    // counts as empty.
    if (senzaSpazi(t).isEmpty() || t.front() == QChar(0))
        return pred;
    return t;
}

// 0 gives a space, 1 gives segno, and anything else gives "-". A numeric text that stays text
// still matches, since comeNumero reads it. Null becomes the 16-bit 0 and so gives a space.
QString SegnoDaValore(const ValoreCampo& valore, const QString& segno)
{
    const auto r = NumeroDa(valore, NumeroInvariato);
    if (r && numeroVale(r.valore, 0))
        return QStringLiteral(" ");
    if (r && numeroVale(r.valore, 1))
        return segno;
    return QStringLiteral("-");
}

// Inverse of SegnoDaValore: null gives 2, an empty text or a single space gives 0, segno gives 1,
// and any other text gives 2.
qint16 ValoreDaSegno(const ValoreCampo& testo, const QString& segno)
{
    if (testo.isNull())
        return 2;
    const QString t = testo.testo();
    if (t.isEmpty() || t == QStringLiteral(" "))
        return 0;
    return t == segno ? 1 : 2;
}

QString TestoGiorno(const QDate& d) { return d.isValid() ? dueCifre(d.day()) : QString(); }
QString TestoMese(const QDate& d) { return d.isValid() ? dueCifre(d.month()) : QString(); }
QString TestoAnno(const QDate& d)
{
    // The year is padded to four digits: 5 becomes "0005".
    return d.isValid() ? QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0')) : QString();
}
QString TestoGiorno(double s) { return TestoGiorno(DataDaSeriale(s).date()); }
QString TestoMese(double s) { return TestoMese(DataDaSeriale(s).date()); }
QString TestoAnno(double s) { return TestoAnno(DataDaSeriale(s).date()); }

ValoreCampo Minimo(const ValoreCampo& a, const ValoreCampo& b,
                   const std::optional<ValoreCampo>& c, const std::optional<ValoreCampo>& d)
{
    // If a and b do not compare (one is null, or they are equal), b is kept; c and d replace m
    // only when they are strictly smaller.
    ValoreCampo m = minore(a, b) ? a : b;
    if (c && minore(*c, m))
        m = *c;
    if (d && minore(*d, m))
        m = *d;
    return m;
}

// Writes the number as a C-form literal with 7 significant digits after checking that it fits a
// single. Null, blank and "X" give "0"; a non-numeric text gives TipoNonValido.
Conversione<QString> NumeroPerSql(const ValoreCampo& valore)
{
    using T = ValoreCampo::Tipo;
    if (valore.tipo() == T::Nullo || valore.tipo() == T::Vuoto)
        return {QStringLiteral("0")};
    double n = 0;
    if (valore.tipo() == T::Testo) {
        const QStringView t = senzaSpazi(valore.testo());
        if (t.isEmpty() || t == u"X")
            return {QStringLiteral("0")};
        const auto letto = LeggiNumero(valore.testo());
        if (!letto)
            return {QString(), ErroreConversione::TipoNonValido};
        n = *letto;
    } else {
        n = valore.reale();
    }
    const auto s = aTipo(n, NumeroSingolo);
    if (!s)
        return {QString(), s.errore};
    // The C-form text keeps "." as separator, since testoGeneraleC skips the comma replacement.
    return {testoGeneraleC(s.valore.reale(), 7)};
}

// ---------------------------------------------------------------------------------
// Numbers

std::optional<double> LeggiNumero(const QString& testo)
{
    // The parts are rebuilt in C form: "-1.234,5" becomes "-1234.5", and missing whole digits
    // become "0", so ",5" reads 0.5.
    const auto n = scomponi(testo, true);
    if (!n)
        return std::nullopt;
    std::string s = n->negativo ? "-" : "";
    s += n->intere.empty() ? "0" : n->intere;
    if (!n->decimali.empty())
        s += "." + n->decimali;
    if (!n->esponente.empty())
        s += "e" + n->esponente;
    const auto d = leggiDecimaleC(s);
    if (d && *d == 0)
        return 0.0; // no negative zero
    return d;
}

QString TestoNumero(double numero, int decimali)
{
    // NaN and infinities are left to QString::number.
    if (!std::isfinite(numero))
        return QString::number(numero);
    if (decimali < 0)
        return testoGenerale(numero, 15);

    // Round the decimal digits the value shows (15 significant), not its binary
    // neighbour: 2,675 with two decimals is 2,68.
    const std::string e = testoC(std::abs(numero), std::chars_format::scientific, 14);
    // With "2.67500000000000e+00" the digits are "267500000000000" and the exponent text at 17 is
    // "+00".
    std::string cifre = e.substr(0, 1) + e.substr(2, 14); // from d.ddddddddddddddde±XX
    const int esp = std::stoi(e.substr(17));               // the first digit stands for 10^esp
    // Digits of the whole part: esp + 1 (at least one, padded with leading zeros).
    int intere = esp + 1;
    // Example: 0,05 with 1 decimal has esp -2, so two zeros are prefixed, giving "005…"; the digit
    // at index 2 is '5', which rounds "00" to "01", and the result is "0,1".
    if (intere < 1) {
        cifre.insert(0, std::string(size_t(1 - intere), '0'));
        intere = 1;
    }
    const size_t tenute = size_t(intere + decimali);
    // More digits are asked for than the 15 available, so zeros are appended.
    if (cifre.size() < tenute + 1)
        cifre.append(tenute + 1 - cifre.size(), '0');
    const bool suCifra = cifre[tenute] >= '5';
    cifre.resize(tenute);
    if (suCifra) {
        // The carry runs left through the nines: 9,96 with 1 decimal turns "99" into "00", a "1"
        // is prefixed, and the result is "10,0".
        int i = int(tenute) - 1;
        for (; i >= 0 && cifre[size_t(i)] == '9'; --i)
            cifre[size_t(i)] = '0';
        if (i >= 0)
            ++cifre[size_t(i)];
        else {
            cifre.insert(0, "1");
            ++intere;
        }
    }
    std::string s = cifre.substr(0, size_t(intere));
    // Leading zeros of the whole part are dropped, keeping at least one.
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
    if (decimali > 0)
        s += "," + cifre.substr(size_t(intere));
    // A result whose digits are all zero gets no sign: -0,001 with 2 decimals prints "0,00".
    const bool zero = cifre.find_first_not_of('0') == std::string::npos;
    return QString::fromStdString((numero < 0 && !zero ? "-" : "") + s);
}

// ---------------------------------------------------------------------------------
// Dates

std::optional<double> LeggiData(const QString& testo)
{
    const QStringView t = senzaSpazi(testo);
    qsizetype i = 0;
    // Reads at most maxCifre digits and fails when fewer than minCifre are read or another digit
    // follows, so "123/1/2000" fails.
    auto numero = [&](int minCifre, int maxCifre, int* cifreLette = nullptr) -> std::optional<int> {
        int v = 0, n = 0;
        while (i < t.size() && cifra(t[i]) && n < maxCifre) {
            v = v * 10 + (t[i++].unicode() - u'0');
            ++n;
        }
        if (n < minCifre || (i < t.size() && cifra(t[i])))
            return std::nullopt;
        if (cifreLette)
            *cifreLette = n;
        return v;
    };
    auto separatore = [&](QChar c) {
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    };

    const auto g = numero(1, 2);
    if (!g || !separatore(u'/'))
        return std::nullopt;
    const auto m = numero(1, 2);
    if (!m || !separatore(u'/'))
        return std::nullopt;
    int cifreAnno = 0;
    auto a = numero(1, 4, &cifreAnno);
    // Three-digit years are rejected.
    if (!a || cifreAnno == 3)
        return std::nullopt;
    // One- or two-digit years: 0–29 become 2000–2029 and 30–99 become 1930–1999, so "5/3/29" is
    // 2029 and "5/3/30" is 1930.
    if (cifreAnno <= 2)
        *a += *a < 30 ? 2000 : 1900;
    // A four-digit year below 100, such as "0099", fails.
    if (*a < 100)
        return std::nullopt;
    const QDate giorno(*a, *m, *g);
    // QDate rejects impossible days such as 31/4/2020.
    if (!giorno.isValid())
        return std::nullopt;

    int secondi = 0;
    // The time follows blanks as h:mm or h:mm:ss, with 1 or 2 hour digits and exactly 2 digits for
    // minutes and seconds.
    if (i < t.size()) {
        if (!vuotoSpazi(t[i]))
            return std::nullopt;
        while (i < t.size() && vuotoSpazi(t[i]))
            ++i;
        const auto h = numero(1, 2);
        if (!h || !separatore(u':'))
            return std::nullopt;
        const auto mi = numero(2, 2);
        if (!mi)
            return std::nullopt;
        std::optional<int> s = 0;
        if (separatore(u':'))
            s = numero(2, 2);
        if (!s || i != t.size() || *h > 23 || *mi > 59 || *s > 59)
            return std::nullopt;
        secondi = *h * 3600 + *mi * 60 + *s;
    }
    // Example: "29/12/1899 06:00" gives -1 - 0.25 = -1.25.
    const double giorni = SerialeDaData(giorno);
    // Before 30/12/1899 the fraction still counts forward from midnight.
    return giorni < 0 ? giorni - secondi / 86400.0 : giorni + secondi / 86400.0;
}

double SerialeDaData(const QDate& data)
{
    // An invalid date gives serial 0.
    return data.isValid() ? double(kGiornoZero.daysTo(data)) : 0;
}

double SerialeDaData(const QDateTime& dataOra)
{
    if (!dataOra.isValid())
        return 0;
    const double giorni = SerialeDaData(dataOra.date());
    const double ora = dataOra.time().msecsSinceStartOfDay() / 86400000.0;
    // The same sign rule as LeggiData applies, so negative serials grow more negative as the day
    // goes on.
    return giorni < 0 ? giorni - ora : giorni + ora;
}

QDateTime DataDaSeriale(double seriale)
{
    // This first check is one day wider than the bounds, because rounding the seconds can still
    // move the day.
    if (!std::isfinite(seriale) || seriale < kSerialeMin - 1 || seriale >= kSerialeMax + 1)
        return QDateTime();
    double giorni = std::trunc(seriale);
    // Seconds come from the absolute fraction: -1.25 gives day -1 and 21600 s, which is 06:00 of
    // 29/12/1899.
    qint64 secondi = std::llround(std::abs(seriale - giorni) * 86400);
    // Rounding up to a full day moves one day away from zero.
    if (secondi >= 86400) {
        secondi -= 86400;
        giorni += seriale < 0 ? -1 : 1;
    }
    if (giorni < kSerialeMin || giorni > kSerialeMax)
        return QDateTime();
    return QDateTime(kGiornoZero.addDays(qint64(giorni)), QTime(0, 0).addSecs(int(secondi)));
}

QString TestoData(double seriale)
{
    const QDate d = DataDaSeriale(seriale).date();
    if (!d.isValid())
        return QString();
    return TestoGiorno(d) + u'/' + TestoMese(d) + u'/' + TestoAnno(d);
}

QString TestoDataOra(const QDateTime& dataOra)
{
    if (!dataOra.isValid())
        return QString();
    const QTime t = dataOra.time();
    return TestoData(SerialeDaData(dataOra.date())) + u' ' + dueCifre(t.hour()) + u':'
        + dueCifre(t.minute()) + u':' + dueCifre(t.second());
}

// ---------------------------------------------------------------------------------
// Thousandths

std::optional<qint64> MillesimiDa(const QString& testo)
{
    // No exponent is accepted. Leading whole zeros are dropped, and more than 15 whole digits
    // fail. Decimals past the third must be zeros. Example: "1.234,5" gives 1234500.
    const auto n = scomponi(testo, false);
    if (!n)
        return std::nullopt;
    std::string intere = n->intere;
    intere.erase(0, std::min(intere.find_first_not_of('0'), intere.size()));
    if (intere.size() > 15)
        return std::nullopt;
    std::string decimali = n->decimali;
    if (decimali.size() > 3) {
        if (decimali.find_first_not_of('0', 3) != std::string::npos)
            return std::nullopt;
        decimali.resize(3);
    }
    decimali.append(3 - decimali.size(), '0');
    qint64 v = 0;
    for (const char c : intere + decimali)
        v = v * 10 + (c - '0');
    return n->negativo ? -v : v;
}

QString TestoMillesimi(qint64 millesimi, int decimali)
{
    const bool negativo = millesimi < 0;
    // Negating in unsigned arithmetic also covers the smallest qint64.
    quint64 m = negativo ? quint64(0) - quint64(millesimi) : quint64(millesimi);
    int mostrate = decimali;
    // Example: 1500 leaves remainder 500, so one decimal shows and the text is "1,5".
    if (decimali < 0) { // only the decimals that are not trailing zeros
        quint64 resto = m % 1000;
        for (mostrate = 3; mostrate > 0 && resto % 10 == 0; --mostrate)
            resto /= 10;
    }
    if (mostrate < 3) {
        quint64 passo = 1;
        for (int i = mostrate; i < 3; ++i)
            passo *= 10;
        // Example: 1250 with 1 decimal has passo 100, and (1250+50)/100*100 is 1300, giving "1,3".
        m = (m + passo / 2) / passo * passo; // halves away from zero
    }
    const quint64 intere = m / 1000;
    QString s = QString::number(intere);
    if (mostrate > 0) {
        QString dec = QStringLiteral("%1").arg(m % 1000, 3, 10, QChar(u'0'));
        if (mostrate < 3)
            dec.truncate(mostrate);
        else
            dec += QString(mostrate - 3, u'0');
        s += u',' + dec;
    }
    // A value that rounds to zero prints with no "-".
    return (negativo && m != 0 ? QStringLiteral("-") : QString()) + s;
}

double RealeDaMillesimi(qint64 millesimi) { return double(millesimi) / 1000.0; }

qint64 MillesimiDaReale(double reale) { return std::llround(reale * 1000.0); }

} // namespace brelta
