#pragma once
// A value of any of the run-time library's simple types, as the data layer and the
// business code pass values around. Conversions never throw: a text that is not a number
// reads 0, null and empty read 0 or "", a value out of the target's range reads 0.
// Texts, numbers and dates are read and written with the global FormatSettings.
//
// A variant holds its type and one payload (a number, a text, bytes or items; a decimal also
// its scale), so that it is small and cheap to copy and destroy: rows of data sets are lists of them. A variant moved
// from is Empty.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

using TDateTime = double; // days since 30/12/1899, the time of day as the fraction

enum class VarType {
    Empty,    // never assigned
    Null,     // SQL NULL
    Byte,
    SmallInt,
    Integer,  // 32-bit
    Int64,
    Double,
    Currency, // fixed point, four decimals
    Decimal,  // exact: a 64-bit integer at a scale of decimals, for what a double cannot hold
    String,
    Date,     // TDateTime
    Boolean,
    Bytes,    // binary data (image, varbinary)
    Array
};

class Variant
{
public:
    Variant() noexcept {}                      // Empty
    // Numbers, dates, booleans, null and empty are copied, moved and ended here, without a
    // call: rows of data sets are mostly made of them.
    Variant(const Variant &other)
    {
        if (other.HoldsObject()) {
            copyPayload(other);
        } else {
            m_type = other.m_type;
            m_scale = other.m_scale;
            m_v.i = other.m_v.i; // the widest of the numbers
        }
    }
    Variant(Variant &&other) noexcept
    {
        if (other.HoldsObject()) {
            movePayload(std::move(other));
        } else {
            m_type = other.m_type;
            m_scale = other.m_scale;
            m_v.i = other.m_v.i;
            other.m_type = VarType::Empty;
            other.m_scale = 0;
            other.m_v.i = 0;
        }
    }
    Variant &operator=(const Variant &other);
    Variant &operator=(Variant &&other) noexcept;
    ~Variant()
    {
        if (HoldsObject()) release();
    }
    Variant(bool v);
    Variant(int v);
    Variant(qint64 v);
    Variant(long v);                           // Int64 (qsizetype and the like)
    Variant(double v);
    Variant(const QString &v);
    Variant(QString &&v) noexcept;
    Variant(const char *utf8);
    Variant(const QByteArray &bytes);         // Bytes

    static Variant null();
    static Variant fromByte(quint8 v);
    static Variant fromSmallInt(qint16 v);
    static Variant fromCurrency(double v);     // rounded to four decimals
    // The exact decimal units / 10^scale (scale 0 to 38): fromDecimal(999999999999999999, 2)
    // is 9999999999999999.99, which no double holds.
    static Variant fromDecimal(qint64 units, int scale);
    static Variant fromDateTime(TDateTime v);
    static Variant fromArray(const QList<Variant> &items);

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isNullOrEmpty() const { return isNull() || isEmpty(); }
    bool isArray() const { return m_type == VarType::Array; }
    bool isNumeric() const;                    // byte … decimal (not boolean, not date)
    bool isInteger() const;                    // byte, smallint, integer, int64
    bool isText() const { return m_type == VarType::String; }
    bool isDateTime() const { return m_type == VarType::Date; }

    // The integer and the scale of a Decimal (its value is units / 10^scale); 0 for any other
    // type.
    qint64 decimalUnits() const { return m_type == VarType::Decimal ? m_v.i : 0; }
    int decimalScale() const { return m_type == VarType::Decimal ? m_scale : 0; }
    // The value of an exact number as an integer at a scale: whole numbers at 0, currency at 4,
    // a decimal at its own; false for any other type (a double included).
    bool exactUnits(qint64 *units, int *scale) const;

    // Conversions that never throw.
    // Numbers as FloatToStr / CurrToStr write them (a decimal every digit, as DecimalToStr),
    // dates as DateTimeToStr (the date alone at midnight), booleans "True" / "False"; Bytes
    // and arrays give "".
    QString toString() const;
    // Text by the regional reader, else 0; true → -1; a decimal as its nearest double.
    double toDouble() const;
    // Fractions go to the nearest integer, a half to the even neighbour (2.5 → 2, 3.5 → 4);
    // texts are read as integers, else as floats rounded the same way.
    qint64 toInt64() const;
    int toInt() const;                         // 0 outside the 32-bit range
    bool toBool() const;                       // "SI"/"TRUE"/non-zero → true
    TDateTime toDateTime() const;              // text read as StrToDateTime reads it, else 0
    double toCurrency() const;                 // rounded to four decimals
    QByteArray toBytes() const;                // Bytes as they are; anything else its text as UTF-8

    // Array access; a non-array behaves as an empty array.
    const QList<Variant> &items() const;
    int count() const;
    const Variant &operator[](int i) const;

    // Same type family and equal value; text compares exactly. Null equals null only.
    // Families: empty; null; numbers (byte … decimal, compared by value as CompareNumbers
    // does); text; date; boolean; bytes; arrays (item by item).
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

    // A short description for test failures: "Integer(7)", "String('a')", "Null".
    QString debugText() const;

    // The text a String holds, for a reader that writes the next value's text over it in
    // place; null for any other type.
    QString *textRoom() noexcept { return m_type == VarType::String ? &m_v.s : nullptr; }
    // The text a String holds, read without a copy; null for any other type.
    const QString *textHeld() const noexcept { return m_type == VarType::String ? &m_v.s : nullptr; }

private:
    // The payload of the type: the member named for it is the one alive.
    union Payload {
        Payload() noexcept : i(0) {}
        ~Payload() {}
        bool b;                 // Boolean
        qint64 i;               // Byte, SmallInt, Integer, Int64; Currency scaled by 10000;
                                // Decimal scaled by 10^m_scale
        double d;               // Double, Date
        QString s;              // String
        QByteArray bytes;       // Bytes
        QList<Variant> items;   // Array
    };

    // Whether the payload is an object (text, bytes, items) whose life must be ended.
    bool HoldsObject() const
    {
        return m_type == VarType::String || m_type == VarType::Bytes || m_type == VarType::Array;
    }
    void release() noexcept;            // ends the payload's life; the variant is left empty
    void copyPayload(const Variant &other);
    void movePayload(Variant &&other) noexcept;

    VarType m_type = VarType::Empty;
    quint8 m_scale = 0;                 // Decimal: the decimals of m_v.i
    Payload m_v;
};

// The order of two numbers (-1, 0, 1): exact when both are exact (whole numbers, currency,
// decimals), else as doubles.
int CompareNumbers(const Variant &a, const Variant &b);

// A variant moves in memory as its payload does.
Q_DECLARE_TYPEINFO(Variant, Q_RELOCATABLE_TYPE);
