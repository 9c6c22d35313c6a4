#pragma once
// TField: one column of a data set as the program sees it — name, kind, display properties,
// the value of the current record with typed accessors, and its events. Typed subclasses
// convert values and texts for their type.
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TField : public QObject
{
    Q_OBJECT
public:
    explicit TField(QObject *owner = nullptr);
    ~TField() override;

    // Component name (objectName); when empty on binding it becomes data set name + field name.
    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    TFieldType DataType() const { return m_dataType; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    void SetFieldKind(TFieldKind kind) { m_fieldKind = kind; }
    bool Calculated() const { return m_fieldKind == TFieldKind::fkCalculated; }
    void SetCalculated(bool on) { m_fieldKind = on ? TFieldKind::fkCalculated : TFieldKind::fkData; }
    bool Lookup() const { return m_fieldKind == TFieldKind::fkLookup; }
    // Position of a data field's column in the record (1-based); 0 for other kinds.
    int FieldNo() const { return m_fieldNo; }
    int Index() const; // position in the data set's field list, -1 without data set
    void SetIndex(int index); // moves the field (the columns of a grid follow)

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    bool Required() const { return m_required; }
    void SetRequired(bool on) { m_required = on; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label);
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : DefaultDisplayWidth(); }
    void SetDisplayWidth(int width);
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask) { m_editMask = mask; }
    TAlignment Alignment() const { return m_alignmentSet ? m_alignment : DefaultAlignment(); }
    void SetAlignment(TAlignment a);
    virtual bool IsBlob() const { return false; }

    // Lookup fields: the value of LookupResultField in the LookupDataSet record whose
    // LookupKeyFields equal this data set's KeyFields.
    TDataSet *LookupDataSet() const;
    void SetLookupDataSet(TDataSet *ds);
    QString KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &f) { m_keyFields = f; }
    QString LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &f) { m_lookupKeyFields = f; }
    QString LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &f) { m_lookupResultField = f; }

    // The value of the current record. Setting it converts to the field's type first (a
    // failed conversion raises EConvertError and changes nothing), then the data set checks
    // its state, runs OnValidate, writes and runs OnChange.
    Variant Value() const;
    void SetValue(const Variant &value);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant &v) { SetValue(v); }
    bool IsNull() const;
    void Clear() { SetValue(Variant::null()); }
    // The value before the current edit (the stored record); null for a new record.
    Variant OldValue() const;

    virtual QString AsString() const;
    // What AsString gives for that stored value (of another row, say).
    QString AsStringOf(const Variant &value) const { return value.isNullOrEmpty() ? QString() : PlainText(value); }
    virtual void SetAsString(const QString &v) { SetValue(Variant(v)); }
    virtual qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 v) { SetValue(Variant(v)); }
    int AsInteger() const { return int(AsLargeInt()); }
    void SetAsInteger(int v) { SetValue(Variant(v)); }
    virtual double AsFloat() const;
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    double AsCurrency() const { return AsFloat(); }
    void SetAsCurrency(double v) { SetValue(Variant::fromCurrency(v)); }
    virtual bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }
    virtual TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v) { SetValue(Variant::fromDateTime(v)); }
    QByteArray AsBytes() const { return Value().toBytes(); }
    void SetAsBytes(const QByteArray &b) { SetValue(Variant(b)); }

    // Text for editing and for display; OnGetText replaces both, OnSetText replaces the
    // writer of Text.
    QString Text() const;
    void SetText(const QString &text);
    QString DisplayText() const;

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnValidate;
    TFieldNotifyEvent OnChange;

    // Converts a value to this field's stored form; raises EConvertError (or EDatabaseError
    // for range errors) when it does not fit. Null and empty give null.
    Variant ConvertValue(const Variant &value) const;

    void FocusControl();

    // Used by the data set.
    void SetFieldNoInternal(int no) { m_fieldNo = no; }
    int CalcNo() const { return m_calcNo; } // slot of a calculated or lookup field, -1 otherwise
    void SetCalcNoInternal(int no) { m_calcNo = no; }
    void SetDataTypeInternal(TFieldType t) { m_dataType = t; }
    void Validate(const Variant &newValue);
    void Change();
    bool Validating() const { return m_validating; }
    const Variant &ValidatingValue() const { return m_validatingValue; }
    void DataSetDestroyed() { m_dataSet = nullptr; }
    // A default field of a freed data set taken by another one: its kind, tag, display
    // properties, lookup and events back to those of a field just made.
    void ResetForReuse();

protected:
    explicit TField(TFieldType type, QObject *owner);
    // Type conversion of a non-null value to the stored form.
    virtual Variant ToNative(const Variant &value) const { return value; }
    // Text of a non-null stored value; displayText selects the display format.
    virtual QString FormatText(const Variant &value, bool displayText) const;
    // Text of a null value (empty; "(memo)" for memos on display).
    virtual QString NullText(bool displayText) const { return QString(); }
    // AsString of a non-null stored value.
    virtual QString PlainText(const Variant &value) const { return value.toString(); }
    virtual int DefaultDisplayWidth() const { return m_size > 0 ? m_size : 10; }
    virtual TAlignment DefaultAlignment() const { return TAlignment::taLeftJustify; }
    void NotifyLayout();

private:
    // The value of the current record: where the data set holds it, or else copied into
    // `copy`. Valid until the data set's buffer changes.
    const Variant &CurrentValue(Variant &copy) const;

    TDataSet *m_dataSet = nullptr;
    QString m_fieldName;
    TFieldType m_dataType = TFieldType::ftUnknown;
    TFieldKind m_fieldKind = TFieldKind::fkData;
    int m_fieldNo = 0;
    int m_calcNo = -1;
    int m_tag = 0;
    int m_size = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_editMask;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_alignmentSet = false;
    QPointer<QObject> m_lookupDataSet;
    QString m_keyFields, m_lookupKeyFields, m_lookupResultField;
    bool m_validating = false;
    Variant m_validatingValue;
};
