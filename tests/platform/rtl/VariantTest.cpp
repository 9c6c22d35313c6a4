/*
 * Checks the Variant type: which kind each constructor gives, how each kind converts to the
 * others, when two values are equal, and that copies and moves keep kind and value. Conversions do
 * not raise on a value they cannot read; they answer with zero, false or an empty result, and the
 * tables list those cases beside the good ones. Texts are read and written with the global format
 * settings, which the fixture sets to Spanish, while debugText() ignores them and names the kind,
 * which makes it the label of failed cases.
 */
#include "platform/rtl/Variant.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The conversions read the global settings: every test starts from the Spanish defaults
// and leaves them as it found them.
class VariantTest : public ::testing::Test
{
protected:
    // Its destructor restores the earlier settings, so a test may assign FormatSettings directly
    // without undoing it.
    ScopedFormatSettings guard{SpanishFormatSettings()};
};

} // namespace

TEST_F(VariantTest, KindsOfValue)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_TRUE(Variant::null().isNull());
    // Null and Empty are two kinds; this question covers both.
    EXPECT_TRUE(Variant::null().isNullOrEmpty());
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(7).type(), VarType::Integer);
    EXPECT_EQ(Variant(qint64(7)).type(), VarType::Int64);
    // QString sizes are qsizetype, 64 bits wide on 64-bit platforms, and must reach the Int64
    // constructor without a cast.
    EXPECT_EQ(Variant(QString().size()).type(), VarType::Int64);
    EXPECT_EQ(Variant(1.5).type(), VarType::Double);
    EXPECT_EQ(Variant("á").type(), VarType::String);
    EXPECT_EQ(Variant(QByteArray("\x01")).type(), VarType::Bytes);
    EXPECT_EQ(Variant::fromByte(5).type(), VarType::Byte);
    EXPECT_EQ(Variant::fromSmallInt(-5).type(), VarType::SmallInt);
    EXPECT_EQ(Variant::fromCurrency(1.5).type(), VarType::Currency);
    EXPECT_EQ(Variant::fromDateTime(1).type(), VarType::Date);
    EXPECT_EQ(Variant::fromArray({}).type(), VarType::Array);

    for (const Variant &v : {Variant::fromByte(1), Variant::fromSmallInt(1), Variant(1),
                             Variant(qint64(1)), Variant(1.0), Variant::fromCurrency(1)})
        EXPECT_TRUE(v.isNumeric()) << v.debugText().toStdString();
    // Booleans, dates and texts made of digits are not numeric, although each of them converts to
    // a number when asked.
    for (const Variant &v : {Variant(true), Variant::fromDateTime(1), Variant("1"), Variant(),
                             Variant::null()})
        EXPECT_FALSE(v.isNumeric()) << v.debugText().toStdString();
}

TEST_F(VariantTest, ToString)
{
    const struct
    {
        Variant value;
        const char *expected;
    } cases[] = {
        {Variant(), ""},
        {Variant::null(), ""},
        {Variant(7), "7"},
        {Variant(qint64(-9000000000)), "-9000000000"},
        {Variant::fromByte(255), "255"},
        {Variant::fromSmallInt(-32768), "-32768"},
        {Variant(1234.5), "1234,5"},
        {Variant(0.1 + 0.2), "0,3"},
        {Variant::fromCurrency(1.5), "1,5"},
        {Variant::fromCurrency(-0.12345), "-0,1235"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant("texto ñ"), "texto ñ"},
        {Variant::fromDateTime(EncodeDate(2024, 3, 5)), "05/03/2024"},
        {Variant::fromDateTime(EncodeDateTime(2024, 3, 5, 10, 20, 30, 0)), "05/03/2024 10:20:30"},
        {Variant::fromDateTime(0), "30/12/1899"},
        {Variant(QByteArray("abc")), ""},
        {Variant::fromArray({Variant(1)}), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.expected))
            << c.value.debugText().toStdString();
}

TEST_F(VariantTest, ToStringFollowsTheCurrentSettings)
{
    // The settings are read at the moment of converting, not when the value is made, so a change
    // shows in the next toString().
    FormatSettings = PuntoDecimalFormatSettings();
    EXPECT_EQ(Variant(1234.5).toString(), QStringLiteral("1234.5"));
    FormatSettings.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(Variant::fromDateTime(EncodeDate(2024, 3, 5)).toString(),
              QStringLiteral("03/05/2024"));
}

TEST_F(VariantTest, ToDouble)
{
    const struct
    {
        Variant value;
        double expected;
    } cases[] = {
        {Variant(), 0},
        {Variant::null(), 0},
        {Variant("12,5"), 12.5},
        {Variant(" 12,5 "), 12.5},
        {Variant("12.5"), 0},
        {Variant("-1.234,56"), -1234.56},
        {Variant("1,2,3"), 0},
        {Variant("abc"), 0},
        {Variant(""), 0},
        {Variant(7), 7},
        {Variant(2.25), 2.25},
        {Variant::fromCurrency(1.23456), 1.2346},
        {Variant::fromDateTime(45356.5), 45356.5},
        {Variant(true), -1},
        {Variant(false), 0},
        {Variant(QByteArray("12")), 0},
        {Variant::fromArray({Variant(3)}), 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.expected) << c.value.debugText().toStdString();
}

TEST_F(VariantTest, ToIntegerRoundsHalfToEven)
{
    const struct
    {
        Variant value;
        qint64 expected;
    } cases[] = {
        {Variant(2.5), 2},
        {Variant(3.5), 4},
        {Variant(-2.5), -2},
        {Variant(-3.5), -4},
        {Variant(2.6), 3},
        {Variant(-2.4), -2},
        {Variant(0.5), 0},
        {Variant::fromCurrency(1.5), 2},
        {Variant("12"), 12},
        {Variant(" 12"), 12},
        {Variant("$1F"), 31},
        {Variant("12x"), 0},
        {Variant("2,5"), 2},
        {Variant("3,5"), 4},
        {Variant::null(), 0},
        {Variant(), 0},
        {Variant(true), -1},
        {Variant(1e30), 0},
        {Variant(std::numeric_limits<double>::quiet_NaN()), 0},
        {Variant(std::numeric_limits<double>::infinity()), 0},
        {Variant(qint64(9000000000)), 9000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.toInt64(), c.expected) << c.value.debugText().toStdString();
    // Too large for 32 bits, so the answer is 0 and not the low half of the number, which would be
    // 410065408.
    EXPECT_EQ(Variant(qint64(9000000000)).toInt(), 0);
    EXPECT_EQ(Variant(2147483647.0).toInt(), 2147483647);
    EXPECT_EQ(Variant(-7).toInt(), -7);
}

TEST_F(VariantTest, ToBool)
{
    // A text is true when it reads SI or TRUE in either letter case, or when it is a number other
    // than zero. The number is not rounded first: 0.1 would become 0 as an integer but is true.
    for (const Variant &v : {Variant("SI"), Variant("si"), Variant("TRUE"), Variant("True"),
                             Variant("1"), Variant("-2,5"), Variant(1), Variant(0.1),
                             Variant(true), Variant::fromDateTime(1)})
        EXPECT_TRUE(v.toBool()) << v.debugText().toStdString();
    // The bytes "1" are false although the text "1" is true, because bytes are not read as text
    // here.
    for (const Variant &v : {Variant("NO"), Variant("FALSE"), Variant("0"), Variant(""),
                             Variant("sí no"), Variant(0), Variant(false), Variant::null(),
                             Variant(), Variant(QByteArray("1"))})
        EXPECT_FALSE(v.toBool()) << v.debugText().toStdString();
}

TEST_F(VariantTest, ToDateTime)
{
    // A date is a count of days from 30/12/1899 with the time as its fraction, so noon adds 0.5
    // and a time alone lies between 0 and 1. A day that does not exist, like 29/02/2023, gives 0,
    // the same as a text that is no date.
    EXPECT_EQ(Variant("05/03/2024").toDateTime(), 45356);
    EXPECT_EQ(Variant("05/03/2024 12:00").toDateTime(), 45356.5);
    EXPECT_EQ(Variant("12:00").toDateTime(), 0.5);
    EXPECT_EQ(Variant("abc").toDateTime(), 0);
    EXPECT_EQ(Variant("29/02/2023").toDateTime(), 0);
    EXPECT_EQ(Variant::null().toDateTime(), 0);
    EXPECT_EQ(Variant::fromDateTime(-1.25).toDateTime(), -1.25);
    EXPECT_EQ(Variant(45356).toDateTime(), 45356);
    EXPECT_EQ(Variant(std::numeric_limits<double>::quiet_NaN()).toDateTime(), 0);
}

TEST_F(VariantTest, CurrencyKeepsFourDecimals)
{
    EXPECT_DOUBLE_EQ(Variant::fromCurrency(1.23456).toCurrency(), 1.2346);
    // A plain double is rounded when read as currency; fromCurrency() has already rounded the
    // value it holds, as the check above it shows.
    EXPECT_DOUBLE_EQ(Variant(1.23456).toCurrency(), 1.2346);
    EXPECT_DOUBLE_EQ(Variant(-1.23456).toCurrency(), -1.2346);
    EXPECT_DOUBLE_EQ(Variant("2,5").toCurrency(), 2.5);
    EXPECT_EQ(Variant::fromCurrency(std::numeric_limits<double>::infinity()).toDouble(), 0);
}

TEST_F(VariantTest, ToBytes)
{
    // Texts turn into UTF-8 bytes and numbers into the bytes of their text. The sample with a NUL
    // gives its length, or it would end before its first byte.
    EXPECT_EQ(Variant("ñ").toBytes(), QByteArray("\xC3\xB1"));
    EXPECT_EQ(Variant(QByteArray("\x00\xFF", 2)).toBytes(), QByteArray("\x00\xFF", 2));
    EXPECT_EQ(Variant(7).toBytes(), QByteArray("7"));
    EXPECT_EQ(Variant::null().toBytes(), QByteArray());
}

TEST_F(VariantTest, Arrays)
{
    const Variant a = Variant::fromArray({Variant(1), Variant("b")});
    EXPECT_TRUE(a.isArray());
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(a[1], Variant("b"));
    // An index outside the array, negative ones included, gives an Empty value instead of raising,
    // and so does indexing something that is no array.
    EXPECT_TRUE(a[2].isEmpty());
    EXPECT_TRUE(a[-1].isEmpty());
    EXPECT_TRUE(Variant(5)[0].isEmpty());
    EXPECT_EQ(Variant(5).count(), 0);
}

TEST_F(VariantTest, Equality)
{
    // Numeric kinds are compared by value, whatever their width. Across the other kinds nothing is
    // equal: the text "7", the date 7 and the boolean true differ from the numbers they would
    // convert to.
    EXPECT_EQ(Variant(7), Variant(7.0));
    EXPECT_EQ(Variant(7), Variant(qint64(7)));
    EXPECT_EQ(Variant::fromByte(7), Variant::fromSmallInt(7));
    EXPECT_EQ(Variant::fromCurrency(1.5), Variant(1.5));
    EXPECT_NE(Variant(7), Variant("7"));
    EXPECT_NE(Variant("a"), Variant("A"));
    EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
    EXPECT_EQ(Variant::null(), Variant::null());
    EXPECT_NE(Variant::null(), Variant());
    EXPECT_NE(Variant::null(), Variant(0));
    EXPECT_NE(Variant::null(), Variant(""));
    EXPECT_EQ(Variant(), Variant());
    EXPECT_NE(Variant::fromDateTime(7), Variant(7.0));
    EXPECT_EQ(Variant::fromDateTime(7), Variant::fromDateTime(7));
    EXPECT_NE(Variant(true), Variant(-1));
    EXPECT_EQ(Variant(QByteArray("x")), Variant(QByteArray("x")));
    EXPECT_NE(Variant(QByteArray("x")), Variant("x"));
    EXPECT_EQ(Variant::fromArray({Variant(1), Variant("b")}),
              Variant::fromArray({Variant(1.0), Variant("b")}));
    EXPECT_NE(Variant::fromArray({Variant(1)}), Variant::fromArray({Variant(1), Variant(2)}));
    EXPECT_NE(Variant(qint64(9007199254740993)), Variant(qint64(9007199254740992)));
}

// A variant holds one payload at a time: copies, moves and assignments between values of
// every kind give the value assigned, leave the source as the operation promises and free
// what was held (the sanitizer builds would tell).
TEST_F(VariantTest, CopiesMovesAndAssignmentsBetweenKinds)
{
    const QList<Variant> valores{Variant(),
                                 Variant::null(),
                                 Variant(true),
                                 Variant(-7),
                                 Variant(qint64(1) << 40),
                                 Variant(2.5),
                                 Variant::fromCurrency(1.25),
                                 Variant::fromDateTime(45356.5),
                                 Variant(QStringLiteral("texto")),
                                 Variant(QByteArray("\x00\xFF", 2)),
                                 Variant::fromArray({Variant(1), Variant(QStringLiteral("b"))})};
    // Each kind is assigned over each other kind and over itself, since what has to be freed
    // depends on the old payload and what has to be copied on the new.
    for (const Variant &a : valores) {
        for (const Variant &b : valores) {
            const std::string caso = a.debugText().toStdString() + " <- " + b.debugText().toStdString();
            Variant copia(a);
            copia = b;
            // debugText() is compared instead of the values, because == would accept an Integer
            // where a Double of equal value was due.
            EXPECT_EQ(copia.debugText(), b.debugText()) << caso;
            Variant origen(b);
            Variant destino(a);
            destino = std::move(origen);
            EXPECT_EQ(destino.debugText(), b.debugText()) << caso;
            Variant construida(std::move(destino));
            EXPECT_EQ(construida.debugText(), b.debugText()) << caso;
        }
        Variant mismo(a);
        // Assigning through a reference makes it a self-assignment the compiler does not warn
        // about. The payload must survive it.
        const Variant &alias = mismo;
        mismo = alias;
        EXPECT_EQ(mismo.debugText(), a.debugText());
    }
    // an array takes one of its own items
    Variant lista = Variant::fromArray({Variant(QStringLiteral("dentro")), Variant(2)});
    // The source lives inside the array being replaced: freeing the array before taking the item
    // would leave nothing valid to copy.
    lista = lista[0];
    EXPECT_EQ(lista, Variant(QStringLiteral("dentro")));
    Variant otra = Variant::fromArray({Variant::fromArray({Variant(3)})});
    // Here the item is first copied into a temporary, which is then moved in; the inner array
    // takes the place of the one that held it.
    otra = Variant(otra.items().first());
    EXPECT_EQ(otra.debugText(), QStringLiteral("Array[Integer(3)]"));
    // a moved-from variant is empty and usable
    Variant movida(QStringLiteral("x"));
    Variant nueva(std::move(movida));
    EXPECT_TRUE(movida.isEmpty());
    movida = Variant(4);
    EXPECT_EQ(movida, Variant(4));
    EXPECT_EQ(nueva, Variant(QStringLiteral("x")));
}

TEST_F(VariantTest, DebugText)
{
    EXPECT_EQ(Variant(7).debugText(), QStringLiteral("Integer(7)"));
    EXPECT_EQ(Variant("a").debugText(), QStringLiteral("String('a')"));
    EXPECT_EQ(Variant::null().debugText(), QStringLiteral("Null"));
    EXPECT_EQ(Variant().debugText(), QStringLiteral("Empty"));
    // The decimal point and the year-first date below appear in spite of the Spanish settings, so
    // these texts do not vary with the settings. Bytes show only how many they are.
    EXPECT_EQ(Variant(0.1).debugText(), QStringLiteral("Double(0.1)"));
    EXPECT_EQ(Variant::fromCurrency(2.5).debugText(), QStringLiteral("Currency(2.5)"));
    EXPECT_EQ(Variant(true).debugText(), QStringLiteral("Boolean(true)"));
    EXPECT_EQ(Variant(QByteArray("abc")).debugText(), QStringLiteral("Bytes(3)"));
    EXPECT_EQ(Variant::fromDateTime(EncodeDateTime(2024, 3, 5, 10, 20, 30, 5)).debugText(),
              QStringLiteral("Date(2024-03-05 10:20:30.005)"));
    EXPECT_EQ(Variant::fromArray({Variant(1), Variant("a")}).debugText(),
              QStringLiteral("Array[Integer(1), String('a')]"));
}

// An exact decimal keeps the digits no double holds: shown every one, regionally; read as a
// double only when asked; compared exactly with other exact numbers.
TEST_F(VariantTest, ExactDecimalsKeepEveryDigit)
{
    // The value is the first argument divided by ten to the power of the second, the scale. Asked
    // for its units, a value of another kind gives 0.
    const Variant grande = Variant::fromDecimal(999999999999999999, 2); // 9999999999999999.99
    EXPECT_EQ(grande.type(), VarType::Decimal);
    EXPECT_TRUE(grande.isNumeric());
    EXPECT_FALSE(grande.isInteger());
    EXPECT_EQ(grande.decimalUnits(), 999999999999999999);
    EXPECT_EQ(grande.decimalScale(), 2);
    EXPECT_EQ(Variant(1.5).decimalUnits(), 0);

    // Zeros at the end of the decimals are dropped, so -1812500000000000000 with scale 16 is
    // -181,25, while those after the comma are filled in: 5 with scale 18 needs seventeen. The
    // lowest qint64 has no positive counterpart in that type, so its digits cannot be had by
    // simply changing the sign.
    const struct
    {
        Variant value;
        const char *text;
    } textos[] = {
        {grande, "9999999999999999,99"},
        {Variant::fromDecimal(-999999999999999999, 2), "-9999999999999999,99"},
        {Variant::fromDecimal(123456789012345678, 6), "123456789012,345678"},
        {Variant::fromDecimal(10000000000000000, 1), "1000000000000000"},
        {Variant::fromDecimal(-1812500000000000000, 16), "-181,25"},
        {Variant::fromDecimal(5, 18), "0,000000000000000005"},
        {Variant::fromDecimal(std::numeric_limits<qint64>::min(), 2), "-92233720368547758,08"},
        {Variant::fromDecimal(0, 2), "0"},
    };
    for (const auto &t : textos)
        EXPECT_EQ(t.value.toString(), QString::fromUtf8(t.text)) << t.text;
    {
        ScopedFormatSettings punto(PuntoDecimalFormatSettings());
        EXPECT_EQ(grande.toString(), QStringLiteral("9999999999999999.99"));
    }

    EXPECT_EQ(grande.toDouble(), 9999999999999999.99); // the nearest double, 1E16
    EXPECT_EQ(Variant::fromDecimal(-1812500000000000000, 16).toDouble(), -181.25);
    EXPECT_EQ(grande.toInt64(), 10000000000000000);
    // The values are 1000000000000002.5 and, on the next line, 1000000000000003.5: the halves go
    // down to 2 and up to 4, the even neighbours. The third ends in 2.6 and rounds away from zero.
    EXPECT_EQ(Variant::fromDecimal(10000000000000025, 1).toInt64(), 1000000000000002); // half to even
    EXPECT_EQ(Variant::fromDecimal(10000000000000035, 1).toInt64(), 1000000000000004);
    EXPECT_EQ(Variant::fromDecimal(-10000000000000026, 1).toInt64(), -1000000000000003);
    EXPECT_TRUE(grande.toBool());
    EXPECT_FALSE(Variant::fromDecimal(0, 2).toBool());

    // Equal by value across scales and kinds; the neighbour that the double cannot tell apart
    // is another number.
    EXPECT_EQ(Variant::fromDecimal(123456789012345678, 6), Variant::fromDecimal(1234567890123456780, 7));
    EXPECT_NE(grande, Variant::fromDecimal(999999999999999998, 2));
    // As doubles these two are the same number, 1E16; they differ only when compared exactly, by
    // the hundredth that separates them.
    EXPECT_NE(grande, Variant(qint64(10000000000000000)));
    EXPECT_EQ(Variant::fromDecimal(10000000000000000, 1), Variant(qint64(1000000000000000)));
    EXPECT_EQ(Variant::fromDecimal(181250000000000000, 15), Variant::fromCurrency(181.25));
    EXPECT_EQ(Variant::fromDecimal(-1812500000000000000, 16), Variant(-181.25));
    EXPECT_NE(grande, Variant("9999999999999999,99"));
    // The answer is -1 when the first is smaller and 1 when it is greater. The last comparison
    // sets an exact 1.25 against a double 1.5.
    EXPECT_EQ(CompareNumbers(Variant::fromDecimal(999999999999999998, 2), grande), -1);
    EXPECT_EQ(CompareNumbers(grande, Variant(qint64(9999999999999999))), 1);
    EXPECT_EQ(CompareNumbers(Variant::fromDecimal(125, 2), Variant(1.5)), -1);

    // Copies, moves and assignments keep the scale.
    Variant copia(grande);
    Variant movida(std::move(copia));
    Variant asignada(QStringLiteral("texto"));
    asignada = movida;
    EXPECT_TRUE(copia.isEmpty());
    EXPECT_EQ(movida.debugText(), QStringLiteral("Decimal(9999999999999999.99)"));
    EXPECT_EQ(asignada.debugText(), QStringLiteral("Decimal(9999999999999999.99)"));
    Variant otra(7);
    // The variant goes from Integer to Decimal and back. A scale of 3 left behind would turn the
    // final 7 into 0.007.
    otra = Variant::fromDecimal(-5, 3);
    EXPECT_EQ(otra.debugText(), QStringLiteral("Decimal(-0.005)"));
    otra = Variant(7);
    EXPECT_EQ(otra, Variant(7));
}
