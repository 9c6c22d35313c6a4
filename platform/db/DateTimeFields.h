#pragma once
// Date and time fields. TDateTimeField keeps a TDateTime; TDateField drops the time of day
// and TTimeField the date. Texts follow the regional settings unless DisplayFormat says
// otherwise; a text that is not a date raises the platform's conversion error.
#include "platform/db/Field.h"

class TDateTimeField : public TField
{
    Q_OBJECT
public:
    explicit TDateTimeField(QObject *owner = nullptr) : TField(TFieldType::ftDateTime, owner) {}
    QString DisplayFormat() const { return m_displayFormat; }
    // Telling the data set of a layout change only when the format changes, as the other
    // display properties do.
    void SetDisplayFormat(const QString &f)
    {
        if (f == m_displayFormat) return;
        m_displayFormat = f;
        NotifyLayout();
    }

protected:
    TDateTimeField(TFieldType type, QObject *owner) : TField(type, owner) {}
    Variant ToNative(const Variant &value) const override;
    QString FormatText(const Variant &value, bool displayText) const override;
    QString PlainText(const Variant &value) const override;
    int DefaultDisplayWidth() const override { return 18; }

private:
    QString m_displayFormat;
};

class TDateField : public TDateTimeField
{
    Q_OBJECT
public:
    explicit TDateField(QObject *owner = nullptr) : TDateTimeField(TFieldType::ftDate, owner) {}

protected:
    int DefaultDisplayWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField
{
    Q_OBJECT
public:
    explicit TTimeField(QObject *owner = nullptr) : TDateTimeField(TFieldType::ftTime, owner) {}

protected:
    int DefaultDisplayWidth() const override { return 10; }
};
