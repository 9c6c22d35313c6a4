#pragma once
// The statements with which an ADO record set writes a posted row back to its base table:
// INSERT of the assigned columns, UPDATE of the changed columns and DELETE, both located by
// the key columns and the original values of the changed columns (what optimistic
// concurrency compares), with ":pN" parameters.
#include "platform/db/FieldDefs.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

struct TUpdateStatement
{
    QString Sql;
    QHash<QString, Variant> Params;
    // For an insert: each column it writes, with the name of the parameter carrying its value,
    // in the statement's order.
    QList<std::pair<int, QString>> ColumnParams;
    bool Empty() const { return Sql.isEmpty(); }
};

class TADOUpdateBuilder
{
public:
    // currentDatabase: the session's catalog; columns of another catalog are qualified.
    TADOUpdateBuilder(const TFieldDefs &defs, const QString &currentDatabase);

    // Raise EOleException "Insufficient key column information for updating or refreshing."
    // when the row has no base table, or a changed column belongs to another table.
    // The INSERT of a new record: every column with a value, and those the program set to NULL
    // (`assigned`); the others are left out, so the table's defaults fill them.
    TUpdateStatement Insert(const QList<Variant> &values, const QList<bool> &assigned = {}) const;
    // The INSERT of several new records in one statement, in their order: the columns Insert
    // writes for any of them (a record without a value there writes NULL), the parameters
    // numbered on from the first record's ("pN"); ColumnParams names each record's in turn. With
    // no column to write, only one record can be inserted (DEFAULT VALUES): several raise
    // EDatabaseError.
    TUpdateStatement InsertRows(const QList<QList<Variant>> &rows, const QList<bool> &assigned = {}) const;
    TUpdateStatement Update(const QList<Variant> &original, const QList<Variant> &values) const;
    TUpdateStatement Delete(const QList<Variant> &original) const;
    // Column of the base table's identity, -1 when none.
    int IdentityColumn() const { return m_identity; }

private:
    QString Where(const QList<Variant> &original, const QList<int> &extra, QHash<QString, Variant> &params,
                  int &n) const;
    void CheckTable() const;
    const TFieldDefs &m_defs;
    QString m_table;      // qualified name of the base table
    QString m_baseTable;
    QString m_baseDatabase;
    QList<int> m_columns; // columns of the base table
    QList<int> m_keys;
    int m_identity = -1;
};
