#include "platform/db/ADOUpdates.h"

#include "platform/db/DbConsts.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordCompare.h"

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

QString Quoted(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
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
    QStringList parts;
    for (int c : cols) {
        const QString col = Quoted(m_defs[c].BaseColumn);
        if (original[c].isNullOrEmpty()) {
            parts << col + QStringLiteral(" IS NULL");
        } else {
            const QString p = QStringLiteral("p%1").arg(n++);
            parts << col + QStringLiteral(" = :") + p;
            params.insert(p, original[c]);
        }
    }
    if (parts.isEmpty()) InsufficientKeyInfo();
    return parts.join(QStringLiteral(" AND "));
}

TUpdateStatement TADOUpdateBuilder::Insert(const QList<Variant> &values, const QList<bool> &assigned) const
{
    CheckTable();
    TUpdateStatement st;
    QStringList cols, marks;
    int n = 0;
    for (int c : m_columns) {
        if (c == m_identity || (values[c].isNullOrEmpty() && !assigned.value(c))) continue;
        const QString p = QStringLiteral("p%1").arg(n++);
        cols << Quoted(m_defs[c].BaseColumn);
        marks << QLatin1Char(':') + p;
        st.Params.insert(p, values[c].isNullOrEmpty() ? Variant::null() : values[c]);
    }
    if (cols.isEmpty()) st.Sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
    else st.Sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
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
    QStringList sets;
    int n = 0;
    for (int c : changed) {
        const QString p = QStringLiteral("p%1").arg(n++);
        sets << Quoted(m_defs[c].BaseColumn) + QStringLiteral(" = :") + p;
        st.Params.insert(p, values[c].isNullOrEmpty() ? Variant::null() : values[c]);
    }
    const QString where = Where(original, changed, st.Params, n);
    st.Sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), where);
    return st;
}

TUpdateStatement TADOUpdateBuilder::Delete(const QList<Variant> &original) const
{
    CheckTable();
    TUpdateStatement st;
    int n = 0;
    const QString where = Where(original, {}, st.Params, n);
    st.Sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where);
    return st;
}
