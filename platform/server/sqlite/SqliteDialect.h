#pragma once
// SQLite's spelling of the SQL the server layer writes itself (see SqlDialect).
#include "platform/server/engine/SqlDialect.h"

namespace server {

class SqliteDialect final : public SqlDialect
{
public:
    static const SqliteDialect &instance();

    QString quoteIdentifier(const QString &name) const override;
    QString quoteLiteral(const QString &text) const override;

    // The built-ins are functions registered on each connection under their own names.
    QString parameter(int number) const override;
    QString call(const QString &name, const QStringList &arguments, bool distinct) const override;
    // The collations are registered under SQL Server's names.
    QString collate(const QString &operand, const QString &collation) const override;
    QString rowId() const override;
    QString binaryLiteral(const QString &hex) const override;
    QString exclusiveOr(const QString &left, const QString &right) const override;
    QString limit(const QString &count) const override;
    // Integers are 64-bit here: every integer type's range is checked by t_integer.
    bool checksIntegerRange(SqlType type) const override;
    QString integerInRange(const QString &value, SqlType type) const override;
    bool groupsOnlyWithAggregateColumn() const override { return true; }

    QString beginTransaction() const override;
    QString beginReadTransaction() const override;
    QString commit() const override;
    QString rollback() const override;
    QString savepoint(const QString &name) const override;
    QString rollbackToSavepoint(const QString &name) const override;
    QString releaseSavepoint(const QString &name) const override;

    // The work table is temp.krm_redo, keyed by the target's rowid.
    TwoPhaseUpdate twoPhaseUpdate(const QString &table, const QStringList &columns,
                                  const QString &select) const override;
};

} // namespace server
