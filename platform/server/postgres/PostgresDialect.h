#pragma once
// PostgreSQL's spelling of the SQL the server layer writes (see SqlDialect). The layer's
// built-ins and the collations named after SQL Server's live in the schema `krm` of the site
// database; SQL's own functions (coalesce, nullif) and the aggregates are PostgreSQL's.
#include "platform/server/engine/SqlDialect.h"

namespace server {

class PostgresDialect final : public SqlDialect
{
public:
    static const PostgresDialect &instance();

    // The schema of the layer's own objects.
    static QString layerSchema();

    QString quoteIdentifier(const QString &name) const override;
    QString quoteLiteral(const QString &text) const override;

    QString parameter(int number) const override;
    QString call(const QString &name, const QStringList &arguments, bool distinct) const override;
    // A parameter under COLLATE is a bpchar, as the statement binds its texts: the server
    // would take it for text there and then for bpchar beside a column of an IN list.
    QString collate(const QString &operand, const QString &collation) const override;
    // ctid names a row version: it holds within one statement, which is all the layer asks.
    QString rowId() const override;
    QString binaryLiteral(const QString &hex) const override;
    QString exclusiveOr(const QString &left, const QString &right) const override;
    QString limit(const QString &count) const override;
    // CAST rounds here: ceil.
    QString ceiling(const QString &value) const override;
    // A float literal ("1.5E3") is double precision, where PostgreSQL reads numeric.
    QString numberLiteral(const QString &text, SqlType type) const override;
    // Numbers cast to their declared type (an untyped parameter is "unknown" to the server);
    // texts and dates as the statement's context types them.
    QString variableParameter(const QString &parameter, SqlType type, int precision, int scale) const override;
    // integer, bigint and smallint stop at their ranges by themselves; tinyint, kept in a
    // smallint, through krm.t_tinyint.
    bool checksIntegerRange(SqlType type) const override;
    QString integerInRange(const QString &value, SqlType type) const override;
    // Decimals are numeric: exact values, not scaled integers.
    bool scaledDecimals() const override;
    // bpchar, as the columns are: its comparisons ignore trailing blanks under any collation,
    // and a column compared with it keeps its index.
    QString blankPadded(const QString &text) const override;
    // bpchar over a function of the collated text: PostgreSQL moves a conversion beneath a
    // COLLATE, so a COLLATE at the top would not be the grouped expression once the select
    // list converts it; the explicit collation goes through the function.
    QString groupedText(const QString &collated) const override;
    // A bpchar keeps its trailing blanks in +, as SQL Server's char does (krm.t_text).
    QString concatenate(const QStringList &operands) const override;
    // PostgreSQL 15 matches no pattern under a nondeterministic collation: krm.t_like folds
    // both sides as the collation the translation names compares them.
    QString like(const QString &value, const QString &pattern, const QString &escape, bool negated,
                 const QString &collation) const override;
    // PostgreSQL sorts NULLs last going up: NULLS FIRST where the term may be NULL (on a NOT
    // NULL key it would keep the index from serving the order).
    QString orderTerm(const QString &term, bool descending, bool nullable) const override;
    // The new rows' IDENTITY values come back with the INSERT: the last is @@IDENTITY.
    QString returningIdentity(const QString &column) const override;

    // READ COMMITTED throughout (READ UNCOMMITTED reads as READ COMMITTED on PostgreSQL).
    QString beginTransaction() const override;
    // A transaction advisory lock keyed by the database's and the table's names (case
    // folded): two transactions reading the table WITH (UPDLOCK) take turns.
    QString lockTableForTransaction(const QString &database, const QString &table) const override;
    QString beginReadTransaction() const override;
    QString commit() const override;
    QString rollback() const override;
    QString savepoint(const QString &name) const override;
    QString rollbackToSavepoint(const QString &name) const override;
    QString releaseSavepoint(const QString &name) const override;

    // The work table is the temporary krm_redo, keyed by the target's ctid; the old rows are
    // deleted and the new ones inserted from it, so that keys see only the final rows.
    TwoPhaseUpdate twoPhaseUpdate(const QString &table, const QStringList &columns,
                                  const QString &select) const override;
};

} // namespace server
