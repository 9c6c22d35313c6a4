#pragma once
// How one engine spells the SQL the server layer writes itself, beside the translator's
// output: quoting, transactions and savepoints, and the statements of the two-phase UPDATE
// (the new rows computed into a work table first, then the old ones replaced), with which a
// statement's unique keys are checked on its final rows only. One object per engine.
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

    virtual QString beginTransaction() const = 0;
    virtual QString beginReadTransaction() const = 0;
    virtual QString commit() const = 0;
    virtual QString rollback() const = 0;
    virtual QString savepoint(const QString &name) const = 0;
    virtual QString rollbackToSavepoint(const QString &name) const = 0;
    virtual QString releaseSavepoint(const QString &name) const = 0;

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
