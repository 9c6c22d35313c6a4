#include "platform/db/ConnectionString.h"

#include <QStringList>

#include <algorithm>

void TConnectionString::Parse(const QString &text)
{
    m_items.clear();
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && (text[i].isSpace() || text[i] == ';')) ++i;
        if (i >= n) break;
        const int eq = text.indexOf('=', i);
        if (eq < 0) break; // a trailing word without value is ignored
        const QString name = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == ' ') ++i;
        QString value;
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            const QChar q = text[i++];
            while (i < n) {
                if (text[i] == q) {
                    if (i + 1 < n && text[i + 1] == q) { value += q; i += 2; continue; }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            while (i < n && text[i] != ';') ++i;
        } else {
            const int semi = text.indexOf(';', i);
            const int end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        if (!name.isEmpty()) SetValue(name, value);
    }
}

QString TConnectionString::Value(const QString &name) const
{
    for (const auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) return item.second;
    return QString();
}

bool TConnectionString::Has(const QString &name) const
{
    for (const auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void TConnectionString::SetValue(const QString &name, const QString &value)
{
    for (auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    m_items.append({name, value});
}

QString TConnectionString::Text() const
{
    QStringList parts;
    for (const auto &item : m_items) {
        QString v = item.second;
        // Quoted whenever reading would not give the value back as it stands: a separator, a
        // quote of either kind (one at its start would open a quoted value), braces, blanks at
        // its ends.
        static const QString kEspeciales = QStringLiteral(";\"'{}");
        const bool especial = std::any_of(v.cbegin(), v.cend(), [](QChar c) { return kEspeciales.contains(c); });
        if (especial || (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace())))
            v = QLatin1Char('"') + v.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        parts << item.first + QLatin1Char('=') + v;
    }
    return parts.join(';');
}
