/*
 * Checks the conversions of field values. NumeroDa turns a value into a numeric kind, with
 * rounding, range checks and date serials. LeggiNumero, LeggiData and MillesimiDa read Italian
 * numbers, dates and exact thousandths, and the text helpers write them back with a comma and as
 * day/month/year. Dates are serials counted in days from 30/12/1899, with the fraction giving the
 * time of day. The last test runs one sample under English, Italian and German locales and expects
 * the same output each time.
 */
#include "foundations/Valori.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace brelta {
// Readable failures: the type and the text of a value.
void PrintTo(const ValoreCampo& v, std::ostream* os)
{
    // The name is picked by the type's number, so the order here must follow the type enumeration.
    static const char* nomi[] = {"Nullo", "Vuoto", "Testo", "Byte", "Intero",
                                 "Lungo", "Singolo", "Doppio", "Data", "Booleano"};
    *os << nomi[int(v.tipo())] << "(" << v.testo().toStdString() << ")";
}
} // namespace brelta

using namespace brelta;
using E = ErroreConversione;
using V = ValoreCampo;

namespace {

// One conversion case: the input, the target kind, the expected value and the expected error. The
// value is compared only when no error is expected.
struct CasoNumeroDa {
    V valore;
    quint8 tipo;
    V atteso;
    E errore = E::Nessuno;
};

TEST(Valori, NumeroDaConvertsByKind)
{
    // As the expectations show, kind 1 is byte, 2 integer, 3 long, 4 single and 5 double, while 0
    // keeps a numeric text or a boolean as it is. Halves round to the even neighbour: 2,5 → 2, 3,5
    // → 4, -2,5 → -2, and 255,5 → 256, which overflows a byte.
    const CasoNumeroDa casi[] = {
        {V(), 3, V::lungo(0)},
        {V(), 0, V::intero(0)},
        {V::vuoto(), 5, V::doppio(0)},
        {"  ", 2, V::intero(0)},
        {"abc", 5, V::doppio(0)},
        {"abc", 0, V::intero(0)},
        {"7", 0, "7"},          // a numeric text stays text
        {" 7 ", 9, " 7 "},      // kinds above 5 act as 0
        {"2,5", 2, V::intero(2)},
        {"3,5", 2, V::intero(4)},
        {"-2,5", 2, V::intero(-2)},
        {" 1.234,5 ", 5, V::doppio(1234.5)},
        {"9,35", 4, V::singolo(9.35f)},
        {"254,5", 1, V::byte(254)},
        {"-0,5", 1, V::byte(0)},
        {"300", 1, V(), E::Overflow},
        {"255,5", 1, V(), E::Overflow},
        {"-1", 1, V(), E::Overflow},
        {40000, 2, V(), E::Overflow},
        {-32768, 2, V::intero(-32768)},
        {70000, 3, V::lungo(70000)},
        {qint64(2147483648LL), 3, V(), E::Overflow},
        {1e39, 4, V(), E::Overflow},
        {true, 0, true},
        {true, 2, V::intero(-1)},
        {true, 1, V(), E::Overflow},
        {false, 1, V::byte(0)},
        // Two "/" make a date: its serial as a double whatever the kind.
        {"31/12/2099", 3, V::doppio(73050)},
        {"31/12/2099 12:00", 1, V::doppio(73050.5)},
        {V::data(73050.25), 2, V::doppio(73050.25)},
        {QDate(2099, 12, 31), 0, V::doppio(73050)},
        {"31/02/2099", 3, V(), E::TipoNonValido},
        {"1/2/3/4", 5, V(), E::TipoNonValido},
        {"1/2", 5, V::doppio(0)},
        // Only the first 255 characters are searched for "/".
        {QString(250, u' ') + "1/2/2000", 5, V::doppio(36557)},
        {QString(254, u' ') + "1/2/2000", 5, V::doppio(0)},
    };
    // The integer kind holds 16 bits, since 40000 overflows and -32768 fits, and long holds 32
    // bits, since 2147483648 overflows. true reads as -1, which a byte cannot hold. With 250
    // spaces the slashes sit at positions 252 and 254, inside the 255 searched, but with 254
    // spaces they sit at 256 and 258.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.valore.testo().toStdString() + " kind " + std::to_string(c.tipo));
        const auto r = NumeroDa(c.valore, c.tipo);
        EXPECT_EQ(r.errore, c.errore);
        if (c.errore == E::Nessuno) {
            EXPECT_EQ(r.valore, c.atteso);
        }
    }
}

TEST(Valori, TypedTargetsKeepTheirValueOnFailure)
{
    // AssegnaNumero writes only on success, so n keeps 4 after both the overflow and the invalid
    // date.
    qint16 n = 7;
    EXPECT_TRUE(AssegnaNumero(n, "3,5"));
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(AssegnaNumero(n, "40000"));
    EXPECT_FALSE(AssegnaNumero(n, "31/02/2000"));
    EXPECT_EQ(n, 4);
    quint8 b = 9;
    // The serial 73050 is larger than 255.
    EXPECT_FALSE(AssegnaNumero(b, "31/12/2099")); // the serial does not fit a byte
    EXPECT_EQ(b, 9);
    // 18:00 adds 0,75 to the serial, and 73050,75 rounds to 73051.
    EXPECT_EQ(NumeroCome<qint32>("31/12/2099 18:00"), 73051);
    EXPECT_EQ(NumeroCome<qint32>(QVariant()), 0);
    // The second argument is returned when the conversion fails, here by overflowing a 16-bit
    // integer.
    EXPECT_EQ(NumeroCome<qint16>("70000", -1), -1);
    EXPECT_DOUBLE_EQ(NumeroCome<double>("-0,01"), -0.01);
    // oppure returns its fallback when the result carries an error.
    EXPECT_EQ(NumeroDa("300", 1).oppure(V::byte(5)), V::byte(5));
}

TEST(Valori, NumberParserAcceptsWholeItalianNumbersOnly)
{
    // A '.' is accepted only as a thousands separator with groups of three digits. So 9.35, 1.5,
    // 12.34.567 and .5 are refused, and so are trailing text, hexadecimal and exponents beyond the
    // double range.
    const std::pair<const char*, double> buoni[] = {
        {"0", 0},        {" 9,35 ", 9.35},     {"\t-0,01", -0.01}, {"+5", 5},
        {",5", 0.5},     {"5,", 5},            {"1.234", 1234},    {"1.234.567,5", 1234567.5},
        {"1E3", 1000},   {"1,5e-3", 0.0015},   {"-0", 0},          {"007", 7},
    };
    for (const auto& [t, n] : buoni) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(LeggiNumero(t).has_value());
        EXPECT_DOUBLE_EQ(*LeggiNumero(t), n);
    }
    for (const char* t : {"", " ", "abc", "9.35", "1.5", "12.34.567", "1,2,3", "1 000", "5-",
                          "--5", "1e", "e5", ",", "-", ".5", "1E999", "0x10", "9,35abc"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(LeggiNumero(t).has_value());
    }
}

TEST(Valori, NumeroOPredefinitoReplacesZeroAndNonNumbers)
{
    // Zero, null, blank text and non-numbers become the default 5. Any other value comes back
    // unchanged, type included.
    const std::pair<V, V> casi[] = {
        {"0,00", 5}, {"abc", 5}, {V(), 5}, {"  ", 5}, {0, 5}, {false, 5},
        {"9,5", "9,5"},                         // unchanged, still text
        {"31/12/2099", "31/12/2099"},           // a date text stays text
        {V::data(73050), V::data(73050)},       // a date stays a date
        {V::singolo(1.5f), V::singolo(1.5f)},   // no change of type
    };
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore.testo().toStdString());
        EXPECT_EQ(NumeroOPredefinito(valore, 5), atteso);
    }
}

TEST(Valori, TestoCampoGivesTheDefaultForMissingText)
{
    // An empty or blank default becomes a single space.
    EXPECT_EQ(TestoCampo(V(), ""), " ");
    EXPECT_EQ(TestoCampo(V(), "  "), " ");
    EXPECT_EQ(TestoCampo(V(), "N/D"), "N/D");
    EXPECT_EQ(TestoCampo("   ", "x"), "x");
    EXPECT_EQ(TestoCampo(V::vuoto(), "x"), "x");
    // Text that starts with a NUL character counts as missing.
    EXPECT_EQ(TestoCampo(QString(QChar(0)) + "abc", "x"), "x");
    EXPECT_EQ(TestoCampo("  Rossi Anna ", ""), "  Rossi Anna ");
    // Numbers are written with a comma and dates as day/month/year.
    EXPECT_EQ(TestoCampo(9.35, ""), "9,35");
    EXPECT_EQ(TestoCampo(V::data(73050), ""), "31/12/2099");
    EXPECT_EQ(TestoCampo(QVariant(qlonglong(42)), ""), "42");
}

TEST(Valori, FlagMarksRoundTrip)
{
    // 0 and null give a space and 1 gives the mark. Any other value gives '-', including true
    // (which is -1) and a date text that cannot be read.
    EXPECT_EQ(SegnoDaValore(0, "X"), " ");
    EXPECT_EQ(SegnoDaValore(V(), "X"), " ");
    EXPECT_EQ(SegnoDaValore(1, "X"), "X");
    EXPECT_EQ(SegnoDaValore("1,0", "X"), "X");
    EXPECT_EQ(SegnoDaValore(2, "X"), "-");
    EXPECT_EQ(SegnoDaValore(true, "X"), "-");
    EXPECT_EQ(SegnoDaValore("1/2/3/4", "X"), "-");

    // The other way round, empty or blank text is 0 and exactly the mark is 1. Anything else is 2,
    // even the mark in another case or a null.
    EXPECT_EQ(ValoreDaSegno("", "X"), 0);
    EXPECT_EQ(ValoreDaSegno(" ", "X"), 0);
    EXPECT_EQ(ValoreDaSegno(V::vuoto(), "X"), 0);
    EXPECT_EQ(ValoreDaSegno("X", "X"), 1);
    EXPECT_EQ(ValoreDaSegno("x", "X"), 2);
    EXPECT_EQ(ValoreDaSegno("-", "X"), 2);
    EXPECT_EQ(ValoreDaSegno(V(), "X"), 2);
}

TEST(Valori, MinimoSkipsComparisonsWithNull)
{
    // The expectations match a running minimum that takes each next argument unless the current
    // one is known to be no greater. A comparison with null is never true, so 5, 3, null, 2 ends
    // on 2 while 5, null ends on null. "9,5" and 10 compare as numbers, "b" and "a" as text.
    EXPECT_EQ(Minimo(3, 5), V(3));
    EXPECT_EQ(Minimo(5, 3), V(3));
    EXPECT_EQ(Minimo(5, 3, 1.5, 2), V(1.5));
    EXPECT_EQ(Minimo(5, 3, V(), 2), V(2));
    EXPECT_EQ(Minimo(V(), 5), V(5));
    EXPECT_EQ(Minimo(5, V()), V());
    EXPECT_EQ(Minimo("9,5", 10), V("9,5"));
    EXPECT_EQ(Minimo("b", "a"), V("a"));
}

TEST(Valori, NumeroPerSqlWritesSinglesWithAPoint)
{
    // Values are written with a '.' and seven significant digits, as a single: 1/3 → 0.3333333,
    // 1234567.8 → 1234568, 123456789 → 1.234568E+08. Text that is not a number writes 0, but a
    // date text is refused, and 1e300 is beyond the range of a single.
    const std::pair<V, const char*> casi[] = {
        {V(), "0"},           {V::vuoto(), "0"},       {"  ", "0"},      {"X", "0"},
        {" X ", "0"},         {"9,35", "9.35"},        {"-0,01", "-0.01"}, {9.35, "9.35"},
        {1.0 / 3, "0.3333333"}, {1234567.8, "1234568"}, {123456789, "1.234568E+08"},
        {true, "-1"},         {V::data(73050), "73050"}, {"1.234,5", "1234.5"},
    };
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore.testo().toStdString());
        const auto r = NumeroPerSql(valore);
        ASSERT_TRUE(r.riuscita());
        EXPECT_EQ(r.valore, atteso);
    }
    EXPECT_EQ(NumeroPerSql("x").errore, E::TipoNonValido);
    EXPECT_EQ(NumeroPerSql("31/12/2099").errore, E::TipoNonValido);
    EXPECT_EQ(NumeroPerSql(1e300).errore, E::Overflow);
}

TEST(Valori, DatesReadAndWriteDayMonthYear)
{
    // Serial 0 is 30/12/1899. A negative serial counts its day back and its fraction forward, so
    // -1,25 is 29/12/1899 at 06:00.
    EXPECT_EQ(SerialeDaData(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(SerialeDaData(QDate(2099, 12, 31)), 73050);
    EXPECT_EQ(SerialeDaData(QDateTime(QDate(2017, 3, 5), QTime(18, 0))), 42799.75);
    EXPECT_EQ(DataDaSeriale(42799.75), QDateTime(QDate(2017, 3, 5), QTime(18, 0)));
    EXPECT_EQ(DataDaSeriale(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // Serial 3e6 gives an invalid date here, and an empty year in TestoAnno.
    EXPECT_FALSE(DataDaSeriale(3e6).isValid());

    // Two-digit years up to 29 read as 20xx and from 30 as 19xx: 1/1/29 is serial 47119, 1/1/30 is
    // 10959.
    const std::pair<const char*, double> buone[] = {
        {"31/12/2099", 73050}, {" 5/3/2017 ", 42799},  {"05/03/17", 42799},
        {"1/1/30", 10959},     {"1/1/29", 47119},      {"29/02/2000", 36585},
        {"5/3/2017 18:00", 42799.75}, {"5/3/2017  6:00:36", 42799.25 + 36 / 86400.0},
    };
    for (const auto& [t, s] : buone) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(LeggiData(t).has_value());
        EXPECT_DOUBLE_EQ(*LeggiData(t), s);
    }
    // Refused: a day the month does not have, 29/02/2100 (not a leap year), a missing year, other
    // separators, a year of 3 or 5 digits, a month or hour out of range, an hour with no minutes,
    // trailing text and a missing day.
    for (const char* t : {"", "abc", "31/02/2017", "29/02/2100", "5/3", "5-3-2017", "5.3.2017",
                          "5/3/201", "5/3/20171", "5/13/2017", "5/3/2017 24:00", "5/3/2017 6",
                          "5/3/2017x", "/3/2017"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(LeggiData(t).has_value());
    }

    EXPECT_EQ(TestoData(42799.75), "05/03/2017");
    EXPECT_EQ(TestoDataOra(QDateTime(QDate(2017, 3, 5), QTime(6, 7, 8))), "05/03/2017 06:07:08");
    EXPECT_EQ(V::data(42799.75).testo(), "05/03/2017 18:00:00");
    EXPECT_EQ(V(QDate(2017, 3, 5)).testo(), "05/03/2017");
    EXPECT_EQ(TestoGiorno(42799), "05");
    EXPECT_EQ(TestoMese(42799), "03");
    EXPECT_EQ(TestoAnno(42799), "2017");
    EXPECT_EQ(TestoMese(QDate(2017, 12, 1)), "12");
    EXPECT_EQ(TestoAnno(3e6), "");
}

TEST(Valori, FieldValuesFromAndToTheDatabase)
{
    EXPECT_TRUE(V(QVariant()).isNull());
    // A typed null QVariant, as a driver returns for SQL NULL, reads as null. An empty QString is
    // an empty text.
    EXPECT_TRUE(V(QVariant(QMetaType::fromType<QString>())).isNull()); // an SQL null
    EXPECT_EQ(V(QVariant(QString())), V(""));
    EXPECT_EQ(V(QVariant(qlonglong(42))), V::lungo(42));
    // A 64-bit integer beyond the 32-bit range becomes a double.
    EXPECT_EQ(V(QVariant(qlonglong(1) << 40)), V::doppio(double(qlonglong(1) << 40)));
    EXPECT_EQ(V(QVariant(9.35)), V::doppio(9.35));
    EXPECT_EQ(V(QVariant(true)), V(true));
    EXPECT_EQ(V(QVariant(QDate(2099, 12, 31))), V::data(73050));
    EXPECT_EQ(V(QVariant(QDateTime(QDate(2017, 3, 5), QTime(18, 0)))), V::data(42799.75));

    EXPECT_FALSE(V().toQVariant().isValid());
    // A single goes out as a double, and a date as its serial in a 64-bit integer.
    EXPECT_EQ(V::singolo(9.35f).toQVariant(), QVariant(9.35));
    EXPECT_EQ(V::data(73050).toQVariant(), QVariant(qint64(73050)));
    EXPECT_EQ(V::intero(-3).toQVariant(), QVariant(-3));
    EXPECT_EQ(V("abc").toQVariant(), QVariant(QString("abc")));

    // Doubles show up to 15 significant digits and singles 7. The exponent form takes over from
    // 1E+15 and below 0,0001. -0 shows as 0, and false as False.
    const std::pair<V, const char*> testi[] = {
        {V::doppio(9.35), "9,35"},       {V::singolo(9.35f), "9,35"}, {V::doppio(-0.0), "0"},
        {V::doppio(1e15), "1E+15"},      {V::doppio(123456789012345.0), "123456789012345"},
        {V::doppio(0.0001), "0,0001"},   {V::doppio(0.00001), "1E-05"},
        {V::doppio(1.0 / 3), "0,333333333333333"}, {V::singolo(1.0f / 3), "0,3333333"},
        {V::lungo(-70000), "-70000"},    {V(false), "False"}, {V(), ""},
    };
    for (const auto& [v, t] : testi)
        EXPECT_EQ(v.testo(), t);
}

TEST(Valori, TestoNumeroRoundsTheShownDigits)
{
    // With -1 as many digits as needed are shown. Otherwise halves round away from zero on the
    // decimal value: 2,675 → 2,68, -2,5 → -3. -0,004 to two places shows 0,00 with no minus sign.
    const std::tuple<double, int, const char*> casi[] = {
        {9.35, -1, "9,35"},  {9.35, 2, "9,35"},     {9.35, 3, "9,350"}, {2.675, 2, "2,68"},
        {-2.5, 0, "-3"},     {0.5, 0, "1"},         {-0.004, 2, "0,00"}, {1234567.891, 1, "1234567,9"},
        {9.995, 2, "10,00"}, {0.001, 3, "0,001"},   {99.96, 1, "100,0"}, {1e-7, -1, "1E-07"},
    };
    for (const auto& [n, d, t] : casi) {
        SCOPED_TRACE(t);
        EXPECT_EQ(TestoNumero(n, d), t);
    }
}

TEST(Valori, ThousandthsAreExact)
{
    // Thousandths are whole numbers scaled by 1000, so 9,35 → 9350. More than three decimal places
    // are accepted only when the extra ones are zeros (9,3500 yes, 9,3501 no). Exponents are
    // refused, and at most 15 integer digits are allowed.
    const std::pair<const char*, qint64> buoni[] = {
        {"9,35", 9350},   {" 9,35 ", 9350}, {"-0,01", -10},      {"10", 10000},
        {"0,005", 5},     {",5", 500},      {"9,3500", 9350},    {"1.234,567", 1234567},
        {"+0", 0},        {"0,1", 100},     {"999999999999999,999", 999999999999999999LL},
    };
    for (const auto& [t, m] : buoni) {
        SCOPED_TRACE(t);
        EXPECT_EQ(MillesimiDa(t), std::optional<qint64>(m));
    }
    for (const char* t : {"", "abc", "9,3501", "9.35", "1E3", "9,35x", "1000000000000000", "-"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(MillesimiDa(t).has_value());
    }

    // Halves round away from zero (-9355 → -9,36), and a result that rounds to zero loses its
    // sign. With -1 only the decimals needed are shown: 12000 → 12.
    EXPECT_EQ(TestoMillesimi(9350, 2), "9,35");
    EXPECT_EQ(TestoMillesimi(9350, 3), "9,350");
    EXPECT_EQ(TestoMillesimi(9355, 2), "9,36");
    EXPECT_EQ(TestoMillesimi(-9355, 2), "-9,36");
    EXPECT_EQ(TestoMillesimi(-4, 2), "0,00");
    EXPECT_EQ(TestoMillesimi(9999, 1), "10,0");
    EXPECT_EQ(TestoMillesimi(9350, 0), "9");
    EXPECT_EQ(TestoMillesimi(9350, 4), "9,3500");
    EXPECT_EQ(TestoMillesimi(9350, -1), "9,35");
    EXPECT_EQ(TestoMillesimi(12000, -1), "12");

    EXPECT_EQ(RealeDaMillesimi(9350), 9.35);
    EXPECT_EQ(RealeDaMillesimi(-10), -0.01);
    // A sum of thousandths has no floating error: 0,1 + 0,2 is exactly 0,3.
    EXPECT_EQ(RealeDaMillesimi(*MillesimiDa("0,1") + *MillesimiDa("0,2")), 0.3);
    // Rounding goes to the nearest thousandth, so the widened float 9,35f still gives 9350.
    EXPECT_EQ(MillesimiDaReale(9.35), 9350);
    EXPECT_EQ(MillesimiDaReale(double(9.35f)), 9350);
    EXPECT_EQ(MillesimiDaReale(-9.35), -9350);
}

// The same texts and numbers whatever the machine's locale.
QStringList campione()
{
    // One call along each formatting and parsing path, so a locale leak in any of them changes the
    // list.
    QStringList r;
    r << V(9.35).testo() << V::singolo(0.5f).testo() << V::data(42799.75).testo()
      << TestoNumero(1234.5, 2) << TestoMillesimi(9350, 2) << NumeroPerSql("9,35").valore
      << NumeroPerSql(-0.01).valore << TestoDataOra(QDateTime(QDate(2017, 3, 5), QTime(6, 7, 8)))
      << QString::number(LeggiNumero("1.234,5").value_or(-1))
      << QString::number(LeggiNumero("1,5E3").value_or(-1))
      << QString::number(LeggiData("5/3/2017").value_or(-1))
      << QString::number(MillesimiDa("9,35").value_or(-1))
      << NumeroDa("2,5", 2).valore.testo() << TestoCampo(-0.5, "");
    return r;
}

TEST(Valori, ResultsDoNotDependOnTheLocale)
{
    // Both the Qt default locale and the C locale are restored before any expectation is checked,
    // so a failure does not leave later tests under a foreign locale.
    const QLocale primaQt;
    const std::string primaC = std::setlocale(LC_ALL, nullptr);
    const QStringList atteso = {"9,35", "0,5", "05/03/2017 18:00:00", "1234,50", "9,35", "9.35",
                                "-0.01", "05/03/2017 06:07:08", "1234.5", "1500", "42799", "9350",
                                "2", "-0,5"};

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_ALL, "C");
    const QStringList inglese = campione();

    // The machine may lack these C locales; the Qt default changes regardless.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QStringList italiano = campione();
    // German is set only in Qt. The C locale stays as the Italian step left it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList tedesco = campione();

    QLocale::setDefault(primaQt);
    std::setlocale(LC_ALL, primaC.c_str());
    EXPECT_EQ(inglese, atteso);
    EXPECT_EQ(italiano, atteso);
    EXPECT_EQ(tedesco, atteso);
}

} // namespace
