#pragma once
// How one engine spells SQL: the pieces of the translator's output that differ between
// engines (parameters, calls of the layer's built-ins, COLLATE, the row identity, LIMIT …),
// which SqlPrinter asks for as it writes, and the statements the layer runs itself:
// transactions and savepoints, and the two-phase UPDATE (the new rows computed into a work
// table first, then the old ones replaced), with which a statement's unique keys are checked
// on its final rows only. One object per engine; SqlPrinter is the one writer of translated
// SQL and holds no engine's spelling of its own.
#include "platform/server/ServerTypes.h"

#include <QString>
#include <QStringList>

namespace server {

class SqlDialect
{
public:
    virtual ~SqlDialect() = default;

    // "name" with inner double quotes doubled.
    virtual QString quoteIdentifier(const QString &name) const = 0;
    // 'text' with inner single quotes doubled.
    virtual QString quoteLiteral(const QString &text) const = 0;
    // A table: "schema"."name", or "name" when `schema` is empty (the current database).
    QString tableName(const QString &schema, const QString &name) const;

    // ---- the translator's SQL, piece by piece
    // The parameter numbered `number` (from 1); a number may occur several times.
    virtual QString parameter(int number) const = 0;
    // A call of a function by the name the translation gives it: a layer built-in ("t_len",
    // "t_cast" …, see Builtins.h), a server object's function, or an aggregate ("count"), its
    // arguments already written ("*" for COUNT(*); `distinct`: DISTINCT before them).
    virtual QString call(const QString &name, const QStringList &arguments, bool distinct) const = 0;
    // `operand` compared and sorted under the SQL Server collation `collation`.
    virtual QString collate(const QString &operand, const QString &collation) const = 0;
    // The column that names a row of a table within one statement.
    virtual QString rowId() const = 0;
    // A binary literal of hexadecimal digits (an even number of them).
    virtual QString binaryLiteral(const QString &hex) const = 0;
    // The integers' exclusive or.
    virtual QString exclusiveOr(const QString &left, const QString &right) const = 0;
    // The clause that keeps the first `count` rows (an expression), with its leading blank.
    virtual QString limit(const QString &count) const = 0;
    // The smallest integer not below the positive number `value` (a column name); the default
    // relies on CAST truncating toward zero and on comparisons being integers.
    virtual QString ceiling(const QString &value) const;
    // A number literal as written in T-SQL, of the type the translation gave it.
    virtual QString numberLiteral(const QString &text, SqlType type) const;
    // The parameter `parameter` that carries a variable declared `type` (precision and scale
    // of a decimal), for an engine that must be told the type where the expression around it
    // does not say (two variables added); as it is by default.
    virtual QString variableParameter(const QString &parameter, SqlType type, int precision, int scale) const;
    // Whether DECIMAL, NUMERIC and MONEY values are kept as integers times 10^scale
    // (SqlDecimal.h); otherwise they are the engine's exact decimals, and the scales the
    // translation passes along only say what to round to.
    virtual bool scaledDecimals() const { return true; }
    // Whether integer arithmetic of `type` (tinyint … bigint) needs integerInRange to stop at
    // the type's range as SQL Server does (8115); the default: the engine stops by itself.
    virtual bool checksIntegerRange(SqlType) const { return false; }
    // Whether the engine takes a query as grouping its rows only when its select list holds an
    // aggregate (HAVING without GROUP BY and with an aggregate only there is refused otherwise).
    virtual bool groupsOnlyWithAggregateColumn() const { return false; }
    // `value`, an integer +, - or * of `type`, checked against the type's range; with `type`
    // Numeric, a decimal kept as an integer brought to a larger scale, checked against the
    // integer's range.
    virtual QString integerInRange(const QString &value, SqlType) const { return value; }
    // `text`, a text operand of a comparison, compared as SQL Server compares texts: the
    // shorter side padded with blanks, so that trailing blanks never count. The default: as
    // it is, for an engine whose comparisons of texts ignore trailing blanks by themselves.
    virtual QString blankPadded(const QString &text) const;
    // `collated`, a text written with its COLLATE, as GROUP BY, DISTINCT and the set operators
    // take it: trailing blanks never count, and the text is one expression wherever the query
    // reads it (a grouped query's select list reads it inside other expressions). The default:
    // blankPadded.
    virtual QString groupedText(const QString &collated) const;
    // Texts joined as SQL Server's + joins them (the operands already written, two or more).
    virtual QString concatenate(const QStringList &operands) const;
    // `value` LIKE `pattern` [ESCAPE `escape`] under the collation of `value`, which the
    // translation names as `collation` (`escape` empty when there is none).
    virtual QString like(const QString &value, const QString &pattern, const QString &escape, bool negated,
                         const QString &collation) const;
    // One ORDER BY term in SQL Server's order: NULLs before every value going up, after every
    // value going down. `nullable`: false when the expression is known never to be NULL.
    virtual QString orderTerm(const QString &term, bool descending, bool nullable) const;
    // The clause after an INSERT into a table with the IDENTITY column `column` (quoted) that
    // gives back each new row's value, with its leading blank; empty where the engine tells
    // the connection its @@IDENTITY by itself (the default).
    virtual QString returningIdentity(const QString &column) const;

    virtual QString beginTransaction() const = 0;
    virtual QString beginReadTransaction() const = 0;
    virtual QString commit() const = 0;
    virtual QString rollback() const = 0;
    virtual QString savepoint(const QString &name) const = 0;
    virtual QString rollbackToSavepoint(const QString &name) const = 0;
    virtual QString releaseSavepoint(const QString &name) const = 0;
    // The statement that, inside a transaction, keeps every other transaction from locking
    // `table` of `database` the same way until this one ends (a read WITH (UPDLOCK) or
    // (HOLDLOCK)); empty where the engine's writing transaction excludes others already.
    virtual QString lockTableForTransaction(const QString &database, const QString &table) const;

    // The two-phase UPDATE of `table` (as the translation names it) over `columns`: the
    // statements, in order, that make the work table, fill it from `select` (the new rows:
    // the row's key first, then the columns), delete the old rows, insert the new ones, and
    // drop the work table (the last one also runs after a failure).
    struct TwoPhaseUpdate
    {
        QStringList prepare;  // run without results, before the fill
        QString fill;         // counts the rows of the UPDATE
        QStringList replace;  // delete the old rows, insert the new ones
        QString cleanUp;
    };
    virtual TwoPhaseUpdate twoPhaseUpdate(const QString &table, const QStringList &columns,
                                          const QString &select) const = 0;
};

} // namespace server
