#include "platform/db/Parameters.h"

#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"

namespace {

bool IsTypeMark(QChar c)
{
    return c == u'$' || c == u'#' || c == u'&';
}

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The server's name for the n-th renamed marker.
QString ServerName(int n)
{
    return QStringLiteral("__prm") + QString::number(n);
}

Variant ServerValue(const Variant &v)
{
    return v.isEmpty() ? Variant::null() : v;
}

} // namespace

QList<TParameterMarker> TParameters::ParseMarkers(const QString &sql)
{
    QList<TParameterMarker> markers;
    if (!sql.contains(u':')) return markers;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '[') { // quoted literal or name
            const QChar close = c == '[' ? QLatin1Char(']') : c;
            ++i;
            while (i < n && sql[i] != close) ++i;
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == ':' && i + 1 < n && (i == 0 || sql[i - 1] != ':')) {
            int start = i + 1;
            if (IsTypeMark(sql[start])) ++start;
            if (start < n && IsNameStart(sql[start])) {
                int j = start;
                while (j < n && IsNamePart(sql[j])) ++j;
                markers.append({i, j - i, sql.mid(i + 1, j - i - 1)});
                i = j;
                continue;
            }
        }
        ++i;
    }
    return markers;
}

namespace {

// Names equal whatever their case; names of different lengths are told apart without folding.
bool SameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

// The markers of the statements read or bound last on this thread: a statement given its text
// and then bound, or run again and again with other values, is the same text, parsed once, also
// while other statements run between its runs. A text kept from one that owns its characters
// shares them, and no one changes characters while they are shared, so a text at the same
// address is the same text; a text over characters it does not own (a literal, raw data) is
// kept as a copy of its own. Any other text is compared with those kept of its length, which
// costs far less than parsing it again: a statement written as a literal is the same text
// every time without sharing the kept one's characters.
QList<TParameterMarker> MarkersOf(const QString &sql)
{
    struct Kept
    {
        QString sql;
        QList<TParameterMarker> markers;
    };
    constexpr qsizetype kKept = 64;
    thread_local QList<Kept> kept;
    thread_local qsizetype next = 0; // the one a new text replaces once all are taken
    for (const Kept &k : std::as_const(kept))
        if (k.sql.size() == sql.size() && (k.sql.constData() == sql.constData() || k.sql == sql)) return k.markers;
    Kept nuevo{const_cast<QString &>(sql).data_ptr().d_ptr() ? sql : QString(sql.constData(), sql.size()),
               TParameters::ParseMarkers(sql)};
    const QList<TParameterMarker> markers = nuevo.markers;
    if (kept.size() < kKept) {
        kept.append(std::move(nuevo));
    } else {
        kept[next] = std::move(nuevo);
        next = (next + 1) % kKept;
    }
    return markers;
}

} // namespace

QStringList TParameters::ParseNames(const QString &sql)
{
    QStringList names;
    for (const TParameterMarker &m : MarkersOf(sql)) {
        bool seen = false;
        for (const QString &s : std::as_const(names)) seen = seen || s.compare(m.Name, Qt::CaseInsensitive) == 0;
        if (!seen) names << m.Name;
    }
    return names;
}

void TParameters::ParseSQL(const QString &sql)
{
    QList<TParameter> old = m_items;
    m_items.clear();
    for (const QString &name : ParseNames(sql)) {
        TParameter p;
        p.Name = name;
        for (const TParameter &o : old)
            if (o.Name.compare(name, Qt::CaseInsensitive) == 0) p = o;
        m_items.append(p);
    }
}

TParameter &TParameters::AddParameter(const QString &name, TFieldType type, TParameterDirection direction,
                                       int size, const Variant &value)
{
    m_items.append({name, type, direction, size, value});
    return m_items.last();
}

TParameter *TParameters::FindParam(const QString &name)
{
    for (TParameter &p : m_items)
        if (SameName(p.Name, name)) return &p;
    return nullptr;
}

TParameter &TParameters::ParamByName(const QString &name)
{
    TParameter *p = FindParam(name);
    if (!p) DatabaseError(QString::fromUtf8(DbConsts::SParameterNotFound).arg(name));
    return *p;
}

QHash<QString, Variant> TParameters::Values() const
{
    QHash<QString, Variant> values;
    for (const TParameter &p : m_items) values.insert(p.Name, ServerValue(p.Value));
    return values;
}

TBoundStatement TParameters::Bind(const QString &sql) const
{
    const QList<TParameterMarker> markers = MarkersOf(sql);
    bool typed = false;
    for (const TParameterMarker &m : markers) typed = typed || IsTypeMark(m.Name.at(0));
    if (!typed) return {sql, Values()};

    const bool byPosition = markers.size() == m_items.size();
    TBoundStatement bound;
    int copied = 0;
    for (qsizetype k = 0; k < markers.size(); ++k) {
        const TParameterMarker &m = markers[k];
        bound.Text += QStringView(sql).mid(copied, m.Position - copied);
        copied = m.Position + m.Length;
        const TParameter *p = nullptr;
        if (byPosition) {
            p = &m_items[k];
        } else {
            for (const TParameter &item : m_items)
                if (!p && item.Name.compare(m.Name, Qt::CaseInsensitive) == 0) p = &item;
        }
        if (!byPosition && !IsTypeMark(m.Name.at(0))) {
            bound.Text += sql.mid(m.Position, m.Length);
            if (p) bound.Values.insert(m.Name, ServerValue(p->Value));
            continue;
        }
        const QString name = ServerName(int(k));
        bound.Text += u':' + name;
        bound.Values.insert(name, p ? ServerValue(p->Value) : Variant::null());
    }
    bound.Text += QStringView(sql).mid(copied);
    return bound;
}
