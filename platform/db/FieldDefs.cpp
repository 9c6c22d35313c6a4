#include "platform/db/FieldDefs.h"

#include "platform/db/BlobFields.h"
#include "platform/db/BooleanField.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/DbFormat.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <cmath>

TFieldDef &TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    TFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    m_defs.append(def);
    return m_defs.last();
}

int TFieldDefs::IndexOf(const QString &name) const
{
    // Names equal but for case have the same length: the others are passed by it.
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].Name.size() == name.size()
            && (m_defs[i].Name == name || m_defs[i].Name.compare(name, Qt::CaseInsensitive) == 0))
            return i;
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &m_defs[i];
}

TField *CreateFieldOfType(TFieldType type, QObject *owner)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar: return new TStringField(owner);
    case TFieldType::ftWideString: return new TWideStringField(owner);
    case TFieldType::ftGuid: return new TGuidField(owner);
    case TFieldType::ftSmallint: return new TSmallintField(owner);
    case TFieldType::ftInteger: return new TIntegerField(owner);
    case TFieldType::ftWord: return new TWordField(owner);
    case TFieldType::ftAutoInc: return new TAutoIncField(owner);
    case TFieldType::ftLargeint: return new TLargeintField(owner);
    case TFieldType::ftBoolean: return new TBooleanField(owner);
    case TFieldType::ftFloat: return new TFloatField(owner);
    case TFieldType::ftCurrency: return new TCurrencyField(owner);
    case TFieldType::ftBCD: return new TBCDField(owner);
    case TFieldType::ftFMTBcd: return new TFMTBCDField(owner);
    case TFieldType::ftDate: return new TDateField(owner);
    case TFieldType::ftTime: return new TTimeField(owner);
    case TFieldType::ftDateTime: return new TDateTimeField(owner);
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo: return new TMemoField(owner);
    case TFieldType::ftWideMemo: return new TWideMemoField(owner);
    case TFieldType::ftGraphic: return new TGraphicField(owner);
    case TFieldType::ftBlob:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes: return new TBlobField(owner);
    case TFieldType::ftUnknown: break;
    }
    return new TStringField(owner);
}

QString FieldTypeName(TFieldType type)
{
    static const char *const names[] = {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
        "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes",
        "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftFixedChar",
        "ftWideString", "ftLargeint", "ftGuid", "ftFMTBcd", "ftWideMemo"};
    return QString::fromLatin1(names[int(type)]);
}

bool IsStoredForType(TFieldType type, const Variant &value)
{
    return IsStoredTypeFor(type, value.type());
}

bool IsStoredTypeFor(TFieldType type, VarType valueType)
{
    if (valueType == VarType::Empty) return false; // stored as null
    if (type == TFieldType::ftUnknown) return true;
    switch (valueType) {
    case VarType::Null:
        return true;
    case VarType::String:
        return type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftWideString
            || type == TFieldType::ftGuid || type == TFieldType::ftMemo || type == TFieldType::ftFmtMemo
            || type == TFieldType::ftWideMemo;
    case VarType::Integer:
        return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftWord
            || type == TFieldType::ftAutoInc;
    case VarType::Int64:
        return type == TFieldType::ftLargeint;
    case VarType::Double:
        return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftFMTBcd;
    case VarType::Decimal: // exact digits that no double or currency holds
        return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftFMTBcd
            || type == TFieldType::ftBCD;
    case VarType::Date:
        return type == TFieldType::ftDateTime;
    case VarType::Boolean:
        return type == TFieldType::ftBoolean;
    case VarType::Bytes:
        return type == TFieldType::ftBlob || type == TFieldType::ftGraphic || type == TFieldType::ftBytes
            || type == TFieldType::ftVarBytes;
    default:
        return false;
    }
}

Variant NormalizeForType(TFieldType type, int size, const Variant &value)
{
    if (value.isNullOrEmpty()) return Variant::null();
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
    case TFieldType::ftGuid:
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
    case TFieldType::ftWideMemo:
        if (value.type() == VarType::Bytes) return Variant(QString::fromUtf8(value.toBytes()));
        return value.isText() ? value : Variant(value.toString());
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
        return Variant(int(value.isText() ? value.toString().trimmed().toLongLong() : value.toInt64()));
    case TFieldType::ftLargeint:
        return Variant(value.isText() ? value.toString().trimmed().toLongLong() : value.toInt64());
    case TFieldType::ftBoolean:
        return Variant(value.toBool());
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd: {
        if (value.type() == VarType::Decimal) return value;
        double d = value.toDouble();
        if (value.isText()) {
            bool ok = false;
            d = value.toString().trimmed().toDouble(&ok); // the server writes "." decimals
            if (!ok) d = value.toDouble();
        }
        return Variant(d);
    }
    case TFieldType::ftBCD: {
        const int decimals = size > 0 ? size : 4;
        if (value.type() == VarType::Decimal && value.decimalScale() <= decimals) return value;
        double d = value.isText() ? value.toString().trimmed().toDouble() : value.toDouble();
        const double scale = std::pow(10.0, decimals);
        d = std::round(d * scale) / scale;
        return decimals <= 4 ? Variant::fromCurrency(d) : Variant(d);
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
        TDateTime d = 0;
        if (value.isText()) {
            if (!DbFormat::IsoToDateTime(value.toString(), d) && !DbFormat::TextToDateTime(value.toString(), d))
                return Variant::null();
        } else {
            d = value.toDouble();
        }
        if (type == TFieldType::ftDate) d = std::trunc(d);
        if (type == TFieldType::ftTime) d = std::fabs(d - std::trunc(d));
        return Variant::fromDateTime(d);
    }
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
        return Variant(value.toBytes());
    case TFieldType::ftUnknown: break;
    }
    return value;
}
