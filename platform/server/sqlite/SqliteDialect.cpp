/*
 * Turns requests for SQL fragments into SQLite text by plain string building; nothing here runs a
 * statement or keeps state. Names and string literals are quoted by the helpers of SqliteAccess,
 * while operands, argument lists and table names go in exactly as given, so callers pass finished
 * SQL for those. Most results are single fragments, but twoPhaseUpdate returns a set of statements
 * that share one temporary table.
 */
#include "platform/server/sqlite/SqliteDialect.h"

#include "platform/server/sqlite/SqliteAccess.h"

namespace server {

const SqliteDialect &SqliteDialect::instance()
{
    static const SqliteDialect dialect;
    return dialect;
}

QString SqliteDialect::quoteIdentifier(const QString &name) const
{
    return sqlite::quoteIdentifier(name);
}

QString SqliteDialect::quoteLiteral(const QString &text) const
{
    return sqlite::quoteLiteral(text);
}

QString SqliteDialect::parameter(int number) const
{
    // Number 3 gives "?3". A numbered parameter may occur several times in one statement and still
    // takes a single binding.
    return u'?' + QString::number(number);
}

QString SqliteDialect::call(const QString &name, const QStringList &arguments, bool distinct) const
{
    // ISNULL evaluates its replacement only for a NULL, as SQLite's coalesce does (a function
    // gets every argument evaluated).
    if (name == QLatin1String("t_isnull"))
        return QLatin1String("coalesce(") + arguments.join(QLatin1String(", ")) + u')';
    return name + u'(' + (distinct ? QLatin1String("DISTINCT ") : QLatin1String()) + arguments.join(QLatin1String(", "))
        + u')';
}

QString SqliteDialect::collate(const QString &operand, const QString &collation) const
{
    return u'(' + operand + QLatin1String(" COLLATE ") + quoteIdentifier(collation) + u')';
}

QString SqliteDialect::rowId() const
{
    return QStringLiteral("rowid");
}

QString SqliteDialect::binaryLiteral(const QString &hex) const
{
    return QLatin1String("X'") + hex + u'\'';
}

// SQLite has no exclusive or: (a | b) - (a & b).
QString SqliteDialect::exclusiveOr(const QString &left, const QString &right) const
{
    // For 6 and 3 this is 7 - 2 = 5. Each operand's text is written twice, so SQLite may evaluate
    // it twice.
    return QLatin1String("((") + left + QLatin1String(" | ") + right + QLatin1String(") - (") + left
        + QLatin1String(" & ") + right + QLatin1String("))");
}

QString SqliteDialect::limit(const QString &count) const
{
    return QLatin1String(" LIMIT (") + count + u')';
}

bool SqliteDialect::checksIntegerRange(SqlType) const
{
    return true;
}

QString SqliteDialect::integerInRange(const QString &value, SqlType type) const
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the value's own text
    // stays as it is.
    return QStringLiteral("t_integer(%1, '%2')").arg(value, sqlTypeName(type));
}

// A writing transaction takes the database's write lock at once, so that two sessions never
// both read and then fail to write.
QString SqliteDialect::beginTransaction() const
{
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::beginReadTransaction() const
{
    return QStringLiteral("BEGIN");
}

QString SqliteDialect::commit() const
{
    return QStringLiteral("COMMIT");
}

QString SqliteDialect::rollback() const
{
    return QStringLiteral("ROLLBACK");
}

QString SqliteDialect::savepoint(const QString &name) const
{
    return QStringLiteral("SAVEPOINT ") + quoteIdentifier(name);
}

QString SqliteDialect::rollbackToSavepoint(const QString &name) const
{
    // SQLite keeps the savepoint after ROLLBACK TO, so it can be rolled back to again and still
    // has to be released.
    return QStringLiteral("ROLLBACK TO ") + quoteIdentifier(name);
}

QString SqliteDialect::releaseSavepoint(const QString &name) const
{
    return QStringLiteral("RELEASE ") + quoteIdentifier(name);
}

SqlDialect::TwoPhaseUpdate SqliteDialect::twoPhaseUpdate(const QString &table, const QStringList &columns,
                                                         const QString &select) const
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << quoteIdentifier(c);
    const QString list = quoted.join(QLatin1String(", "));
    TwoPhaseUpdate u;
    u.cleanUp = QStringLiteral("DROP TABLE IF EXISTS temp.krm_redo");
    u.prepare << u.cleanUp
              << QStringLiteral("CREATE TEMP TABLE krm_redo (krm_rowid INTEGER PRIMARY KEY, ") + list + u')';
    // The select must yield the target's rowid first and then the columns in list order. When a
    // join yields the same rowid twice, OR IGNORE keeps the first row.
    u.fill = QStringLiteral("INSERT OR IGNORE INTO temp.krm_redo (krm_rowid, ") + list + QLatin1String(") ") + select;
    // All affected rows are deleted before any is put back, so moving unique keys 1 to 2 and 2 to
    // 3 meets no passing conflict. A column left out of the list would come back with its default.
    u.replace << QStringLiteral("DELETE FROM ") + table
                     + QStringLiteral(" WHERE rowid IN (SELECT krm_rowid FROM temp.krm_redo)")
              << QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (rowid, ") + list
                     + QStringLiteral(") SELECT krm_rowid, ") + list + QStringLiteral(" FROM temp.krm_redo");
    return u;
}

} // namespace server
