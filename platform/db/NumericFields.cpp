#include "platform/db/NumericFields.h"

#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFormat.h"

#include "platform/rtl/FormatSettings.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace DbConsts;

QString TNumericField::FormatFor(bool displayText) const
{
    if (displayText || m_editFormat.isEmpty()) return m_displayFormat;
    return m_editFormat;
}

TIntegerField::TIntegerField(TFieldType type, QObject *owner) : TNumericField(type, owner)
{
    switch (type) {
    case TFieldType::ftSmallint: m_minRange = -32768; m_maxRange = 32767; break;
    case TFieldType::ftWord: m_minRange = 0; m_maxRange = 65535; break;
    case TFieldType::ftLargeint:
        m_minRange = std::numeric_limits<qint64>::min();
        m_maxRange = std::numeric_limits<qint64>::max();
        break;
    default: m_minRange = std::numeric_limits<qint32>::min(); m_maxRange = std::numeric_limits<qint32>::max();
    }
}

Variant TIntegerField::ToNative(const Variant &value) const
{
    qint64 n = 0;
    if (value.isText()) {
        const QString s = value.toString();
        if (s.trimmed().isEmpty()) return Variant::null();
        if (!DbFormat::TextToInt(s, n)) throw EConvertError(QString::fromUtf8(SInvalidInteger).arg(s));
    } else if (value.type() == VarType::Double || value.type() == VarType::Currency || value.isDateTime()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw EConvertError(QString::fromUtf8(SInvalidInteger).arg(DbFormat::FloatToText(d)));
        n = qint64(std::llround(d));
    } else if (value.type() == VarType::Bytes) {
        throw EConvertError(QString::fromUtf8(SInvalidVarCast));
    } else {
        n = value.toInt64();
    }
    const bool userRange = m_minValue != 0 || m_maxValue != 0;
    const qint64 lo = userRange ? m_minValue : m_minRange, hi = userRange ? m_maxValue : m_maxRange;
    if (n < lo || n > hi)
        throw EDatabaseError(QString::fromUtf8(SFieldRangeError).arg(n).arg(DisplayName()).arg(lo).arg(hi));
    if (DataType() == TFieldType::ftLargeint) return Variant(n);
    return Variant(int(n));
}

QString TIntegerField::FormatText(const Variant &value, bool displayText) const
{
    const QString fmt = FormatFor(displayText);
    if (fmt.isEmpty()) return QString::number(value.toInt64());
    return DbFormat::FormatFloat(fmt, double(value.toInt64()));
}

double TFloatField::ReadNumber(const Variant &value) const
{
    if (value.isText()) {
        double d = 0;
        if (!DbFormat::TextToFloat(value.toString(), d))
            throw EConvertError(QString::fromUtf8(SInvalidFloat).arg(value.toString()));
        return d;
    }
    if (value.type() == VarType::Bytes) throw EConvertError(QString::fromUtf8(SInvalidVarCast));
    return value.toDouble();
}

Variant TFloatField::ToNative(const Variant &value) const
{
    if (value.isText() && value.toString().trimmed().isEmpty()) return Variant::null();
    // An exact decimal stays exact: the server's digits that no double holds.
    if (value.type() == VarType::Decimal) return value;
    return Variant(ReadNumber(value));
}

QString TFloatField::PlainText(const Variant &value) const
{
    if (value.type() == VarType::Decimal) return value.toString(); // every digit
    return DbFormat::FloatToText(value.toDouble(), m_precision);
}

QString TFloatField::TextoRecordado(bool displayText, TTextoReal &Recordado) const
{
    if (OnGetText || m_currency || !FormatFor(displayText).isEmpty()) return displayText ? DisplayText() : Text();
    const Variant v = Value();
    if (v.isNullOrEmpty() || v.type() == VarType::Decimal) return v.isNullOrEmpty() ? NullText(displayText) : FormatText(v, displayText);
    // The general text is that of the number alone, at the field's precision, with the
    // settings' decimal separator (PlainText).
    const double d = v.toDouble();
    const QChar separador = FormatSettings.DecimalSeparator;
    if (!Recordado.Hecho || std::bit_cast<quint64>(Recordado.Valor) != std::bit_cast<quint64>(d)
        || Recordado.Precision != m_precision || Recordado.Separador != separador)
        Recordado = {d, m_precision, separador, PlainText(v), true};
    return Recordado.Texto;
}

QString TFloatField::FormatText(const Variant &value, bool displayText) const
{
    const QString fmt = FormatFor(displayText);
    const bool exact = value.type() == VarType::Decimal;
    const auto format = [&](const QString &mask) {
        return exact ? DbFormat::FormatDecimal(mask, value.decimalUnits(), value.decimalScale())
                     : DbFormat::FormatFloat(mask, value.toDouble());
    };
    if (!fmt.isEmpty()) return format(fmt);
    if (m_currency) {
        if (displayText) return format(QStringLiteral("#,##0.00 €"));
        return format(QStringLiteral("0.00"));
    }
    return PlainText(value);
}

Variant TBCDField::ToNative(const Variant &value) const
{
    if (value.isText() && value.toString().trimmed().isEmpty()) return Variant::null();
    const int decimals = Size() > 0 ? Size() : 4;
    // An exact decimal within the field's decimals is kept as it is, every digit.
    if (value.type() == VarType::Decimal && value.decimalScale() <= decimals) return value;
    const double d = ReadNumber(value);
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(d * scale) / scale;
    if (DataType() == TFieldType::ftBCD && decimals <= 4) return Variant::fromCurrency(rounded);
    return Variant(rounded);
}
