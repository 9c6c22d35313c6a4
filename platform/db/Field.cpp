#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/DbFormat.h"

#include <cmath>

using namespace DbConsts;

TField::TField(QObject *owner) : QObject(owner) {}

TField::TField(TFieldType type, QObject *owner) : QObject(owner), m_dataType(type) {}

TField::~TField()
{
    if (TDataSet *lookup = LookupDataSet()) --lookup->m_lookupReferences;
    if (m_dataSet) m_dataSet->RemoveField(this);
}

void TField::ResetForReuse()
{
    m_fieldKind = TFieldKind::fkData;
    m_fieldNo = 0;
    m_calcNo = -1;
    m_tag = 0;
    m_visible = true;
    m_displayLabel.clear();
    m_displayWidth = 0;
    m_editMask.clear();
    m_alignment = TAlignment::taLeftJustify;
    m_alignmentSet = false;
    if (!m_lookupDataSet.isNull()) SetLookupDataSet(nullptr);
    m_keyFields.clear();
    m_lookupKeyFields.clear();
    m_lookupResultField.clear();
    if (OnGetText) OnGetText = nullptr;
    if (OnSetText) OnSetText = nullptr;
    if (OnValidate) OnValidate = nullptr;
    if (OnChange) OnChange = nullptr;
    m_validating = false;
    if (!m_validatingValue.isEmpty()) m_validatingValue = Variant();
}

void TField::SetDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet) return;
    if (dataSet) dataSet->AddField(this); // raises for a duplicate name or an open data set
    if (m_dataSet) m_dataSet->RemoveField(this);
    m_dataSet = dataSet;
}

int TField::Index() const
{
    return m_dataSet ? int(m_dataSet->Fields().indexOf(const_cast<TField *>(this))) : -1;
}

void TField::SetIndex(int index)
{
    if (m_dataSet) m_dataSet->MoveField(this, index);
}

TDataSet *TField::LookupDataSet() const
{
    return qobject_cast<TDataSet *>(m_lookupDataSet.data());
}

void TField::SetLookupDataSet(TDataSet *ds)
{
    if (TDataSet *before = LookupDataSet()) --before->m_lookupReferences;
    m_lookupDataSet = ds;
    if (ds) ++ds->m_lookupReferences;
}

void TField::NotifyLayout()
{
    if (m_dataSet && m_dataSet->Active()) m_dataSet->DataEvent(TDataEvent::deLayoutChange, this);
}

void TField::SetVisible(bool on)
{
    if (on == m_visible) return;
    m_visible = on;
    NotifyLayout();
}

void TField::SetDisplayLabel(const QString &label)
{
    if (label == m_displayLabel) return;
    m_displayLabel = label;
    NotifyLayout();
}

void TField::SetDisplayWidth(int width)
{
    if (width == m_displayWidth) return;
    m_displayWidth = width;
    NotifyLayout();
}

void TField::SetAlignment(TAlignment a)
{
    m_alignment = a;
    m_alignmentSet = true;
    NotifyLayout();
}

Variant TField::Value() const
{
    if (m_validating) return m_validatingValue;
    if (!m_dataSet) return Variant::null();
    return m_dataSet->GetFieldValue(this);
}

void TField::SetValue(const Variant &value)
{
    if (!m_dataSet) DatabaseError(QStringLiteral("Missing DataSet property"));
    m_dataSet->SetFieldValue(this, value);
}

Variant TField::OldValue() const
{
    return m_dataSet ? m_dataSet->GetOldFieldValue(this) : Variant::null();
}

Variant TField::ConvertValue(const Variant &value) const
{
    if (value.isNullOrEmpty()) return Variant::null();
    if (value.isArray()) throw EConvertError(QString::fromUtf8(SInvalidVarCast));
    return ToNative(value);
}

void TField::Validate(const Variant &newValue)
{
    if (!OnValidate) return;
    m_validating = true;
    m_validatingValue = newValue;
    try {
        OnValidate(this);
    } catch (...) {
        m_validating = false;
        m_validatingValue = Variant();
        throw;
    }
    m_validating = false;
    if (!m_validatingValue.isEmpty()) m_validatingValue = Variant();
}

void TField::Change()
{
    if (OnChange) OnChange(this);
}

void TField::FocusControl()
{
    if (m_dataSet) m_dataSet->DataEvent(TDataEvent::deFocusControl, this);
}

QString TField::FormatText(const Variant &value, bool) const
{
    return PlainText(value);
}

const Variant &TField::CurrentValue(Variant &copy) const
{
    // The common read of a row's value: where the data set holds it, not a copy.
    if (!m_validating && m_dataSet)
        if (const Variant *held = m_dataSet->FieldValueInBuffer(this)) return *held;
    copy = Value();
    return copy;
}

bool TField::IsNull() const
{
    Variant copy;
    return CurrentValue(copy).isNullOrEmpty();
}

QString TField::AsString() const
{
    Variant copy;
    const Variant &v = CurrentValue(copy);
    return v.isNullOrEmpty() ? QString() : PlainText(v);
}

qint64 TField::AsLargeInt() const
{
    Variant copy;
    const Variant &v = CurrentValue(copy);
    if (v.isNullOrEmpty()) return 0;
    if (v.isText()) {
        qint64 n = 0;
        if (!DbFormat::TextToInt(v.toString(), n))
            throw EConvertError(QString::fromUtf8(SInvalidInteger).arg(v.toString()));
        return n;
    }
    if (v.type() == VarType::Double || v.isDateTime() || v.type() == VarType::Currency)
        return qint64(std::llround(v.toDouble()));
    return v.toInt64();
}

double TField::AsFloat() const
{
    Variant copy;
    const Variant &v = CurrentValue(copy);
    if (v.isNullOrEmpty()) return 0;
    if (v.isText()) {
        double d = 0;
        if (!DbFormat::TextToFloat(v.toString(), d))
            throw EConvertError(QString::fromUtf8(SInvalidFloat).arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

bool TField::AsBoolean() const
{
    Variant copy;
    const Variant &v = CurrentValue(copy);
    if (v.isNullOrEmpty()) return false;
    if (v.isText()) {
        const QString s = v.toString().trimmed().toUpper();
        if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")) return true;
        if (s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0")) return false;
        throw EConvertError(QString::fromUtf8(SInvalidBoolean).arg(v.toString()));
    }
    return v.toBool();
}

TDateTime TField::AsDateTime() const
{
    Variant copy;
    const Variant &v = CurrentValue(copy);
    if (v.isNullOrEmpty()) return 0;
    if (v.isText()) {
        TDateTime d = 0;
        if (DbFormat::TextToDateTime(v.toString(), d) || DbFormat::IsoToDateTime(v.toString(), d)) return d;
        throw EConvertError(QString::fromUtf8(SInvalidDateTime).arg(v.toString()));
    }
    return v.toDouble();
}

QString TField::Text() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, false);
        return text;
    }
    const Variant v = Value();
    return v.isNullOrEmpty() ? NullText(false) : FormatText(v, false);
}

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, true);
        return text;
    }
    const Variant v = Value();
    return v.isNullOrEmpty() ? NullText(true) : FormatText(v, true);
}

void TField::SetText(const QString &text)
{
    if (OnSetText) OnSetText(this, text);
    else SetAsString(text);
}
