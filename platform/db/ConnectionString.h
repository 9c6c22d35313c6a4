#pragma once
// ADO connection strings: "Name=Value;Name=Value", names without regard to case, values that
// contain ";" between double or single quotes (a quote inside doubled). Text() quotes every
// value that would not read back as it stands, so that any value, a password with ";", quotes
// or braces among them, travels whole.
#include <QList>
#include <QPair>
#include <QString>

class TConnectionString
{
public:
    TConnectionString() = default;
    explicit TConnectionString(const QString &text) { Parse(text); }
    void Parse(const QString &text);
    QString Value(const QString &name) const; // empty when absent
    bool Has(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    QString Text() const; // written back, quoting values that need it
    const QList<QPair<QString, QString>> &Items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};
