#pragma once
// The platform's ADO data sets over the embedded server: TCustomADODataSet runs its command
// on a TADOConnection (or on a connection of its own built from ConnectionString) and keeps
// the rows in memory with their original values and the metadata of their columns (base
// table and column, key, identity, declared type). Posted rows are written back at once to
// the base table: INSERT (identity read back), UPDATE and DELETE located by the key and the
// original values of the changed columns; when no row is touched the post fails with "Row
// cannot be located for updating…" and the buffer keeps the user's values.
//
// EnableBCD: decimal columns become exact decimal fields (true, what components loaded with
// a form get) or floating-point fields (false, what components created by code get).
#include "platform/db/DataSet.h"
#include "platform/db/Parameters.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class TADOConnection;
namespace server {
struct ResultSet;
class NamedLock;
}

enum class TLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
enum class TCursorLocation { clUseServer, clUseClient };
enum class TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
enum class TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };

// A row changed in a copy of a data set's rows (a client data set fed by it): a new row with
// its values, a changed row with the values it was read with and its values now, or a deleted
// row with the values it was read with.
struct TRecordChange
{
    enum class TKind { Insert, Modify, Delete };
    TKind Kind = TKind::Modify;
    QList<Variant> Original;
    QList<Variant> Values;
};

class TCustomADODataSet : public TDataSet
{
    Q_OBJECT
public:
    explicit TCustomADODataSet(QObject *owner = nullptr);
    TCustomADODataSet(QObject *owner, bool enableBCD);
    ~TCustomADODataSet() override;

    // The connection used: the one assigned, else the data set's own one.
    TADOConnection *Connection() const;
    void SetConnection(TADOConnection *connection);
    QString ConnectionString() const;
    void SetConnectionString(const QString &text); // a connection of its own; clears Connection

    QString CommandText() const { return m_commandText; }
    void SetCommandText(const QString &text);
    TCommandType CommandType() const { return m_commandType; }
    void SetCommandType(TCommandType type) { m_commandType = type; }
    TParameters &Parameters() { return m_parameters; }
    bool ParamCheck() const { return m_paramCheck; }
    void SetParamCheck(bool on) { m_paramCheck = on; }

    TLockType LockType() const { return m_lockType; }
    void SetLockType(TLockType type) { m_lockType = type; }
    TCursorLocation CursorLocation() const { return m_cursorLocation; }
    void SetCursorLocation(TCursorLocation l) { m_cursorLocation = l; }
    TCursorType CursorType() const { return m_cursorType; }
    void SetCursorType(TCursorType t) { m_cursorType = t; }
    // Seconds the data set's statements may run (0: no limit); past them a statement is
    // interrupted with the server's time-out error ("Tiempo de espera de la consulta agotado.").
    int CommandTimeout() const { return m_commandTimeout; }
    void SetCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    int MaxRecords() const { return m_maxRecords; }
    void SetMaxRecords(int n) { m_maxRecords = n; }
    bool EnableBCD() const { return m_enableBCD; }
    void SetEnableBCD(bool on) { m_enableBCD = on; }

    // Runs the command again and goes to the first row; bookmarks keep pointing at the rows
    // in the same places.
    void Requery();
    // Opens this data set on a copy of `source`'s rows (current and original values) and
    // columns. Its own CommandText stays; Requery and Refresh then run the statement that
    // produced the rows (the source's).
    void Clone(TCustomADODataSet *source, TLockType lockType = TLockType::ltUnspecified);
    // Opens this data set on the rows `source`'s command returns when run now, just as
    // opening `source` and cloning it would (same columns, rows, statement for Requery and
    // Refresh), without opening `source` or copying its rows. When the command fails this
    // data set is left as it was.
    void CloneResultOf(TCustomADODataSet *source, TLockType lockType = TLockType::ltUnspecified);
    // The field definitions and rows `source`'s command returned, before a data set takes them:
    // the definitions as that data set gets them, the values as the server gave them (the data
    // set keeps them in their fields' stored form, NormalizeForType).
    using TResultCheck = std::function<bool(const TFieldDefs &defs, const QList<QList<Variant>> &rows)>;
    // As CloneResultOf, when `check` accepts the command's result; when it does not, nothing here
    // changes and the answer is false.
    bool CloneResultOf(TCustomADODataSet *source, const TResultCheck &check,
                       TLockType lockType = TLockType::ltUnspecified);
    // As the one above, for a command whose last `answers` columns say something about the
    // result instead of belonging to it (whether rows lie beyond it …): `check` sees them, the
    // data set does not; its fields and rows are the columns before them, also when Requery
    // runs the statement again.
    bool CloneResultOf(TCustomADODataSet *source, const TResultCheck &check, int answers,
                       TLockType lockType = TLockType::ltUnspecified);
    // Writes changes made to a copy of these rows (columns as `defs`, whose base-table
    // metadata place them) to the base table, in one unit of work on this data set's
    // connection: a change the server refuses, or a changed or deleted row it no longer finds,
    // undoes them all and is raised. Inside a unit of work already open the changes join it
    // and the caller ends it.
    void ApplyChanges(const TFieldDefs &defs, const QList<TRecordChange> &changes);
    // Rows touched by the last statement run by ExecSQL or a post.
    int RowsAffected() const { return m_rowsAffected; }
    // Runs the command (which must return a result set) and tells whether it returned a row,
    // without opening the data set: no fields and no records are built for the answer.
    bool CommandReturnsRows();

    void ConnectionDestroyed();

protected:
    void InternalOpen() override;
    void InternalClose() override;
    QList<Variant> InternalPost(const TRecord *record, const QList<Variant> &values) override;
    void InternalDelete(const TRecord &record) override;
    // A pessimistic data set on a server-side cursor keeps the row it edits locked against
    // every other connection, in this process or another, from Edit to Post or Cancel (or
    // Close). Another one that edits the same row waits: without end when the connection has
    // no command time-out, else up to it ("Lock request time out period exceeded.").
    void InternalEdit() override;
    void InternalEditEnded() override;
    void InternalRefresh() override;
    bool GetCanModify() const override;
    // Runs the command without reading rows; the rows touched.
    int ExecuteCommand();
    // Called when Requery or Refresh read the rows again (ids already kept by key or place).
    virtual void RowsReloaded() {}

private:
    QString StatementText() const;
    // The name of the current row's lock: its base table and key values.
    QString RowLockName() const;
    // Makes records of the result's rows, which it takes over (the rows are left empty).
    void LoadResult(server::ResultSet &result, int maxRecords);
    void DefineFields(const server::ResultSet &result);
    static TFieldDefs DefsOf(const server::ResultSet &result, bool enableBCD);
    struct PendingResult;                    // rows CloneResultOf hands to the next open
    std::unique_ptr<PendingResult> RunForClone(TCustomADODataSet *source);
    void AdoptResult(TCustomADODataSet *source, std::unique_ptr<PendingResult> pending, TLockType lockType);
    void ReloadRows();

    QPointer<TADOConnection> m_connection;
    std::unique_ptr<TADOConnection> m_ownConnection;
    QString m_commandText;
    TCommandType m_commandType = TCommandType::cmdText;
    TParameters m_parameters;
    bool m_paramCheck = true;
    TLockType m_lockType = TLockType::ltOptimistic;
    TCursorLocation m_cursorLocation = TCursorLocation::clUseClient;
    TCursorType m_cursorType = TCursorType::ctKeyset;
    int m_commandTimeout = 30;
    int m_maxRecords = 0;
    bool m_enableBCD = true;
    int m_rowsAffected = 0;
    TCustomADODataSet *m_cloneSource = nullptr;
    std::unique_ptr<PendingResult> m_pendingResult;
    QString m_sourceText;                    // statement that produced the rows
    QHash<QString, Variant> m_sourceParams;
    std::unique_ptr<server::NamedLock> m_rowLock; // held while a pessimistic edit lasts
};

class TADODataSet : public TCustomADODataSet
{
    Q_OBJECT
public:
    using TCustomADODataSet::TCustomADODataSet;
};

class TADOQuery : public TCustomADODataSet
{
    Q_OBJECT
public:
    using TCustomADODataSet::TCustomADODataSet;
    // The statement's lines: those SetSQL gave, or those of the text SetSQLText gave (split
    // when asked for).
    QStringList SQL() const;
    void SetSQL(const QStringList &lines);
    QString SQLText() const { return CommandText(); }
    void SetSQLText(const QString &text);
    // Runs the statement without opening; the rows it touched.
    int ExecSQL();

private:
    QStringList m_sql;
    bool m_sqlFromText = false; // m_sql is not kept: SQL() splits the command text
};

class TADOTable : public TCustomADODataSet
{
    Q_OBJECT
public:
    explicit TADOTable(QObject *owner = nullptr);
    TADOTable(QObject *owner, bool enableBCD);
    QString TableName() const { return CommandText(); }
    void SetTableName(const QString &name) { SetCommandText(name); }
    bool ReadOnly() const { return LockType() == TLockType::ltReadOnly; }
    void SetReadOnly(bool on) { SetLockType(on ? TLockType::ltReadOnly : TLockType::ltOptimistic); }
};
