#include "platform/db/ADOUpdates.h"

#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordCompare.h"

#include <mutex>

namespace {

bool Comparable(TFieldType t)
{
    switch (t) {
    case TFieldType::ftMemo: case TFieldType::ftWideMemo: case TFieldType::ftFmtMemo:
    case TFieldType::ftBlob: case TFieldType::ftGraphic: case TFieldType::ftBytes: case TFieldType::ftVarBytes:
        return false;
    default:
        return true;
    }
}

bool SameValue(const Variant &a, const Variant &b)
{
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() == b.isNullOrEmpty();
    if (a.isText() && b.isText()) return a.toString() == b.toString(); // exact, case included
    return CompareValues(a, b) == 0;
}

void AppendQuoted(QString &out, const QString &name)
{
    out += QLatin1Char('[');
    out += name;
    out += QLatin1Char(']');
}

// The name of the n-th parameter, "pN": those of any statement of several rows (a few
// thousand values) are made once and shared.
QString ParamName(int n)
{
    static const QList<QString> names = [] {
        constexpr int kNames = 4200;
        QList<QString> list;
        list.reserve(kNames);
        for (int i = 0; i < kNames; ++i) list << QLatin1Char('p') + QString::number(i);
        return list;
    }();
    return n >= 0 && n < names.size() ? names.at(n) : QLatin1Char('p') + QString::number(n);
}

// The text of an INSERT of `rows` records into `table`'s columns `cols`, each `count` values
// bound to "pN" in turn.
QString BuildInsertText(const QString &table, const QString &cols, qsizetype count, qsizetype rows)
{
    QString marks;
    marks.reserve(rows * count * 6);
    int n = 0;
    for (qsizetype r = 0; r < rows; ++r) {
        if (r > 0) marks += QLatin1String("), (");
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0) marks += QLatin1String(", ");
            marks += QLatin1Char(':');
            marks += ParamName(n++);
        }
    }
    QString sql;
    sql.reserve(26 + table.size() + cols.size() + marks.size());
    sql += QLatin1String("INSERT INTO ");
    sql += table;
    sql += QLatin1String(" (");
    sql += cols;
    sql += QLatin1String(") VALUES (");
    sql += marks;
    sql += QLatin1Char(')');
    return sql;
}

// The same text, made once for each table, columns and number of records and shared by every
// builder after it (a run writes the same shapes over and over, also through tables made again).
QString InsertText(const QString &table, const QString &cols, qsizetype count, qsizetype rows)
{
    constexpr qsizetype kKept = 512;
    static std::mutex guard;
    static QHash<QString, QString> kept;
    QString key;
    key.reserve(table.size() + cols.size() + 12);
    key += table;
    key += QLatin1Char('\n');
    key += cols;
    key += QLatin1Char('\n');
    key += QString::number(rows);
    {
        const std::lock_guard<std::mutex> lock(guard);
        if (const auto it = kept.constFind(key); it != kept.cend()) return it.value();
    }
    QString sql = BuildInsertText(table, cols, count, rows);
    const std::lock_guard<std::mutex> lock(guard);
    if (kept.size() >= kKept) kept.clear();
    kept.insert(key, sql);
    return sql;
}

[[noreturn]] void InsufficientKeyInfo()
{
    throw EOleException(QString::fromUtf8(DbConsts::SInsufficientKeyInfo));
}

} // namespace

TADOUpdateBuilder::TADOUpdateBuilder(const TFieldDefs &defs, const QString &currentDatabase) : m_defs(defs)
{
    for (int i = 0; i < defs.Count(); ++i)
        if (defs[i].IsKey && !defs[i].BaseTable.isEmpty()) {
            m_baseTable = defs[i].BaseTable;
            m_baseDatabase = defs[i].BaseDatabase;
            break;
        }
    if (m_baseTable.isEmpty())
        for (int i = 0; i < defs.Count(); ++i)
            if (!defs[i].BaseTable.isEmpty()) {
                m_baseTable = defs[i].BaseTable;
                m_baseDatabase = defs[i].BaseDatabase;
                break;
            }
    if (m_baseTable.isEmpty()) return;
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef &d = defs[i];
        if (d.BaseColumn.isEmpty() || d.BaseTable.compare(m_baseTable, Qt::CaseInsensitive) != 0
            || d.BaseDatabase.compare(m_baseDatabase, Qt::CaseInsensitive) != 0)
            continue;
        m_columns << i;
        if (d.IsKey) m_keys << i;
        if (d.IsIdentity) m_identity = i;
    }
    const bool otherDb = !m_baseDatabase.isEmpty() && m_baseDatabase.compare(currentDatabase, Qt::CaseInsensitive) != 0;
    m_table = otherDb ? m_baseDatabase + QStringLiteral(".dbo.") + m_baseTable : m_baseTable;
}

void TADOUpdateBuilder::CheckTable() const
{
    if (m_table.isEmpty() || m_columns.isEmpty()) InsufficientKeyInfo();
}

QString TADOUpdateBuilder::Where(const QList<Variant> &original, const QList<int> &extra,
                                 QHash<QString, Variant> &params, int &n) const
{
    QList<int> cols = m_keys;
    if (cols.isEmpty()) // without a key every comparable column locates the row
        for (int c : m_columns)
            if (Comparable(m_defs[c].DataType)) cols << c;
    for (int c : extra)
        if (!cols.contains(c) && Comparable(m_defs[c].DataType)) cols << c;
    QString where;
    for (int c : cols) {
        if (!where.isEmpty()) where += QLatin1String(" AND ");
        AppendQuoted(where, m_defs[c].BaseColumn);
        if (original[c].isNullOrEmpty()) {
            where += QLatin1String(" IS NULL");
        } else {
            const QString p = ParamName(n++);
            where += QLatin1String(" = :");
            where += p;
            params.insert(p, original[c]);
        }
    }
    if (where.isEmpty()) InsufficientKeyInfo();
    return where;
}

TUpdateStatement TADOUpdateBuilder::Insert(const QList<Variant> &values, const QList<bool> &assigned) const
{
    return InsertRows({values}, assigned);
}

TUpdateStatement TADOUpdateBuilder::InsertRows(const QList<QList<Variant>> &rows, const QList<bool> &assigned) const
{
    CheckTable();
    TUpdateStatement st;
    QString cols;
    QList<int> written;
    for (int c : m_columns) {
        if (c == m_identity) continue;
        bool value = assigned.value(c);
        for (qsizetype r = 0; r < rows.size() && !value; ++r) value = !rows.at(r).value(c).isNullOrEmpty();
        if (!value) continue;
        if (!cols.isEmpty()) cols += QLatin1String(", ");
        AppendQuoted(cols, m_defs[c].BaseColumn);
        written << c;
    }
    if (written.isEmpty()) {
        if (rows.size() > 1) throw EDatabaseError(QStringLiteral("Cannot insert several rows without columns into ") + m_table);
        st.Sql = QLatin1String("INSERT INTO ") + m_table + QLatin1String(" DEFAULT VALUES");
        return st;
    }
    st.Params.reserve(written.size() * rows.size());
    st.ColumnParams.reserve(written.size() * rows.size());
    int n = 0;
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype i = 0; i < written.size(); ++i) {
            const int c = written.at(i);
            const QString p = ParamName(n++);
            const Variant &v = rows.at(r).value(c);
            st.Params.insert(p, v.isNullOrEmpty() ? Variant::null() : v);
            st.ColumnParams.append({c, p});
        }
    st.Sql = InsertText(m_table, cols, written.size(), rows.size());
    return st;
}

TUpdateStatement TADOUpdateBuilder::Update(const QList<Variant> &original, const QList<Variant> &values) const
{
    QList<int> changed;
    for (int i = 0; i < m_defs.Count(); ++i)
        if (!SameValue(original.value(i), values.value(i))) changed << i;
    TUpdateStatement st;
    if (changed.isEmpty()) return st;
    CheckTable();
    for (int c : changed)
        if (!m_columns.contains(c)) InsufficientKeyInfo(); // an expression or another table's column
    QString sets;
    int n = 0;
    for (int c : changed) {
        const QString p = ParamName(n++);
        if (!sets.isEmpty()) sets += QLatin1String(", ");
        AppendQuoted(sets, m_defs[c].BaseColumn);
        sets += QLatin1String(" = :");
        sets += p;
        st.Params.insert(p, values[c].isNullOrEmpty() ? Variant::null() : values[c]);
    }
    const QString where = Where(original, changed, st.Params, n);
    st.Sql = QLatin1String("UPDATE ") + m_table + QLatin1String(" SET ") + sets + QLatin1String(" WHERE ") + where;
    return st;
}

TUpdateStatement TADOUpdateBuilder::Delete(const QList<Variant> &original) const
{
    CheckTable();
    TUpdateStatement st;
    int n = 0;
    const QString where = Where(original, {}, st.Params, n);
    st.Sql = QLatin1String("DELETE FROM ") + m_table + QLatin1String(" WHERE ") + where;
    return st;
}
