#pragma once
// Column definitions of a data set (name, type, size) and the field factory that makes the
// TField subclass of each type.
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

class QObject;

struct TFieldDef
{
    QString Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;        // characters of text columns; decimals of BCD columns
    int Precision = 0;   // digits of decimal columns
    bool Required = false;
    bool ReadOnly = false;
    // Where the column comes from (ADO record sets): base table and column, key and identity.
    QString BaseTable;
    QString BaseColumn;
    QString BaseDatabase;
    bool IsKey = false;
    bool IsIdentity = false;
    QString SqlTypeName; // declared SQL type ("int", "varchar", "decimal" …)
};

class TFieldDefs
{
public:
    void Clear() { m_defs.clear(); }
    TFieldDef &Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    void Append(const TFieldDef &def) { m_defs.append(def); }
    int Count() const { return int(m_defs.size()); }
    const TFieldDef &operator[](int i) const { return m_defs[i]; }
    TFieldDef &operator[](int i) { return m_defs[i]; }
    int IndexOf(const QString &name) const; // case-insensitive, -1 when absent
    const TFieldDef *Find(const QString &name) const;
    const QList<TFieldDef> &Items() const { return m_defs; }

private:
    QList<TFieldDef> m_defs;
};

// A new field of the class that holds `type` (TStringField for ftString …), owned by `owner`.
TField *CreateFieldOfType(TFieldType type, QObject *owner);
// The stored form of a value read from outside for a column of `type` (texts of numbers and
// ISO dates converted, numbers to the field's width); never raises: what does not convert
// gives null.
Variant NormalizeForType(TFieldType type, int size, const Variant &value);
// Whether the value is in its stored form for a column of `type` already (NormalizeForType
// would give it back unchanged): null, a text for a text column, an Integer for an integer
// column and so on. Cheap: loading rows asks it of every value.
bool IsStoredForType(TFieldType type, const Variant &value);
// The same asked of a kind of value: whether a value of type `valueType` is in its stored form
// for a column of `type` (an Empty value never is).
bool IsStoredTypeFor(TFieldType type, VarType valueType);
// The field type's name as the platform writes it ("ftString", "ftInteger" …).
QString FieldTypeName(TFieldType type);
