#include "platform/server/postgres/PostgresDialect.h"

#include <QSet>

namespace server {

namespace {

// Functions every engine has under the name the translation gives them.
bool sqlFunction(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("min"),
                                        QStringLiteral("max"), QStringLiteral("avg"), QStringLiteral("coalesce"),
                                        QStringLiteral("nullif")};
    return names.contains(name);
}

} // namespace

const PostgresDialect &PostgresDialect::instance()
{
    static const PostgresDialect dialect;
    return dialect;
}

QString PostgresDialect::layerSchema()
{
    return QStringLiteral("krm");
}

QString PostgresDialect::quoteIdentifier(const QString &name) const
{
    QString s = name;
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

// standard_conforming_strings is on (the default since 9.1): a backslash is an ordinary
// character and only the quote is doubled.
QString PostgresDialect::quoteLiteral(const QString &text) const
{
    QString s = text;
    s.replace(u'\'', QLatin1String("''"));
    return u'\'' + s + u'\'';
}

QString PostgresDialect::parameter(int number) const
{
    return u'$' + QString::number(number);
}

QString PostgresDialect::call(const QString &name, const QStringList &arguments, bool distinct) const
{
    const QString lower = name.toLower();
    const QString callee = sqlFunction(lower) ? lower : layerSchema() + u'.' + quoteIdentifier(lower);
    return callee + u'(' + (distinct ? QLatin1String("DISTINCT ") : QLatin1String())
        + arguments.join(QLatin1String(", ")) + u')';
}

QString PostgresDialect::collate(const QString &operand, const QString &collation) const
{
    return u'(' + operand + QLatin1String(" COLLATE ") + layerSchema() + u'.' + quoteIdentifier(collation) + u')';
}

QString PostgresDialect::rowId() const
{
    return QStringLiteral("ctid");
}

QString PostgresDialect::binaryLiteral(const QString &hex) const
{
    return QLatin1String("'\\x") + hex + QLatin1String("'::bytea");
}

QString PostgresDialect::exclusiveOr(const QString &left, const QString &right) const
{
    return u'(' + left + QLatin1String(" # ") + right + u')';
}

QString PostgresDialect::limit(const QString &count) const
{
    return QLatin1String(" LIMIT (") + count + u')';
}

QString PostgresDialect::beginTransaction() const
{
    return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

QString PostgresDialect::beginReadTransaction() const
{
    // One snapshot for the reads of a scope, as the embedded engine's read transaction gives.
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
}

QString PostgresDialect::commit() const
{
    return QStringLiteral("COMMIT");
}

QString PostgresDialect::rollback() const
{
    return QStringLiteral("ROLLBACK");
}

QString PostgresDialect::savepoint(const QString &name) const
{
    return QStringLiteral("SAVEPOINT ") + quoteIdentifier(name);
}

QString PostgresDialect::rollbackToSavepoint(const QString &name) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + quoteIdentifier(name);
}

QString PostgresDialect::releaseSavepoint(const QString &name) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(name);
}

SqlDialect::TwoPhaseUpdate PostgresDialect::twoPhaseUpdate(const QString &table, const QStringList &columns,
                                                           const QString &select) const
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << quoteIdentifier(c);
    const QString list = quoted.join(QLatin1String(", "));
    TwoPhaseUpdate u;
    u.cleanUp = QStringLiteral("DROP TABLE IF EXISTS pg_temp.krm_redo");
    u.prepare << u.cleanUp
              << QStringLiteral("CREATE TEMP TABLE krm_redo AS SELECT ctid AS krm_rowid, ")
                     + list + QLatin1String(" FROM ") + table + QLatin1String(" WITH NO DATA");
    // A row the FROM pairs with several others takes the first pairing, as SQL Server does.
    u.fill = QStringLiteral("INSERT INTO pg_temp.krm_redo SELECT DISTINCT ON (1) * FROM (") + select
        + QLatin1String(") AS krm_new");
    u.replace << QStringLiteral("DELETE FROM ") + table
                     + QLatin1String(" WHERE ctid IN (SELECT krm_rowid FROM pg_temp.krm_redo)")
              << QStringLiteral("INSERT INTO ") + table + QLatin1String(" (") + list + QLatin1String(") SELECT ") + list
                     + QLatin1String(" FROM pg_temp.krm_redo");
    return u;
}

} // namespace server
