#pragma once
// Number fields: the integer family (TSmallintField, TIntegerField, TWordField,
// TAutoIncField, TLargeintField) with range checks, and the floating family (TFloatField,
// TCurrencyField, TBCDField, TFMTBCDField) with DisplayFormat/EditFormat.
#include "platform/db/Field.h"

class TNumericField : public TField
{
    Q_OBJECT
public:
    QString DisplayFormat() const { return m_displayFormat; }
    // Telling the data set of a layout change only when the format changes, as the other
    // display properties do.
    void SetDisplayFormat(const QString &f)
    {
        if (f == m_displayFormat) return;
        m_displayFormat = f;
        NotifyLayout();
    }
    QString EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &f) { m_editFormat = f; }

protected:
    TNumericField(TFieldType type, QObject *owner) : TField(type, owner) {}
    TAlignment DefaultAlignment() const override { return TAlignment::taRightJustify; }
    // The format for Text (edit) or DisplayText.
    QString FormatFor(bool displayText) const;

private:
    QString m_displayFormat, m_editFormat;
};

class TIntegerField : public TNumericField
{
    Q_OBJECT
public:
    explicit TIntegerField(QObject *owner = nullptr) : TIntegerField(TFieldType::ftInteger, owner) {}
    // User limits; both 0 means the type's own range.
    qint64 MinValue() const { return m_minValue; }
    void SetMinValue(qint64 v) { m_minValue = v; }
    qint64 MaxValue() const { return m_maxValue; }
    void SetMaxValue(qint64 v) { m_maxValue = v; }

protected:
    TIntegerField(TFieldType type, QObject *owner);
    Variant ToNative(const Variant &value) const override;
    QString FormatText(const Variant &value, bool displayText) const override;
    int DefaultDisplayWidth() const override { return 11; }
    qint64 m_minRange, m_maxRange;

private:
    qint64 m_minValue = 0, m_maxValue = 0;
};

class TSmallintField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TSmallintField(QObject *owner = nullptr) : TIntegerField(TFieldType::ftSmallint, owner) {}
};

class TWordField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TWordField(QObject *owner = nullptr) : TIntegerField(TFieldType::ftWord, owner) {}
};

class TAutoIncField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TAutoIncField(QObject *owner = nullptr) : TIntegerField(TFieldType::ftAutoInc, owner) {}
};

class TLargeintField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TLargeintField(QObject *owner = nullptr) : TIntegerField(TFieldType::ftLargeint, owner) {}

protected:
    int DefaultDisplayWidth() const override { return 15; }
};

// A float's text in its general form made once for a value: what a control showing the field
// keeps from one showing to the next.
struct TTextoReal
{
    double Valor = 0;
    int Precision = 0;
    QChar Separador;
    QString Texto;
    bool Hecho = false;
};

class TFloatField : public TNumericField
{
    Q_OBJECT
public:
    explicit TFloatField(QObject *owner = nullptr) : TNumericField(TFieldType::ftFloat, owner) {}
    // DisplayText (or Text) of the current value. A value in the general form (no text
    // handler, format or money) whose number, precision and decimal separator are those
    // Recordado was made from takes Recordado's text without making it again; another one
    // is made and kept there.
    QString TextoRecordado(bool displayText, TTextoReal &Recordado) const;
    int Precision() const { return m_precision; }
    void SetPrecision(int p) { m_precision = p > 0 ? p : 15; }
    // Shown as money ("1.234,50 €") when there is no display format.
    bool Currency() const { return m_currency; }
    void SetCurrency(bool on) { m_currency = on; }

protected:
    TFloatField(TFieldType type, QObject *owner) : TNumericField(type, owner) {}
    Variant ToNative(const Variant &value) const override;
    QString FormatText(const Variant &value, bool displayText) const override;
    QString PlainText(const Variant &value) const override;
    int DefaultDisplayWidth() const override { return 10; }
    double ReadNumber(const Variant &value) const;

private:
    int m_precision = 15;
    bool m_currency = false;
};

class TCurrencyField : public TFloatField
{
    Q_OBJECT
public:
    explicit TCurrencyField(QObject *owner = nullptr) : TFloatField(TFieldType::ftCurrency, owner) { SetCurrency(true); }
};

// Exact decimals: the value is kept rounded to Size decimals (4 by default).
class TBCDField : public TFloatField
{
    Q_OBJECT
public:
    explicit TBCDField(QObject *owner = nullptr) : TFloatField(TFieldType::ftBCD, owner) { SetSize(4); }

protected:
    TBCDField(TFieldType type, QObject *owner) : TFloatField(type, owner) { SetSize(4); }
    Variant ToNative(const Variant &value) const override;
};

class TFMTBCDField : public TBCDField
{
    Q_OBJECT
public:
    explicit TFMTBCDField(QObject *owner = nullptr) : TBCDField(TFieldType::ftFMTBcd, owner) { SetSize(8); }
};
