#pragma once
// PostgreSQL's failures as the layer reports them: one table from SQLSTATE to SQL Server's
// number and text and to the kind of failure the executor reads (EngineError). A key
// violation names the declared constraint; a failure of a connection names its cause and
// never the password.
#include "platform/server/engine/EngineError.h"

struct pg_conn;
struct pg_result;

namespace server::postgres {

// The failure a statement's result reports (`result` may be null: the connection's message);
// `updating`: the statement carries out an UPDATE (a CHECK it breaks is the UPDATE's).
EngineError errorFromResult(pg_conn *connection, const pg_result *result, bool updating = false);

// The parts of a server's error report the mapping reads.
struct ErrorReport
{
    QString sqlState;
    QString message;     // the primary message
    QString detail;      // "Key (a, b)=(1, 2) already exists."
    QString constraint;  // the constraint's name
    QString table;
    QString column;
    QString schema;
    // 23505 on a unique index that is no constraint (SQL Server's 2601 rather than 2627).
    bool uniqueIndex = false;
    // 23514: the statement was an UPDATE; the column the broken CHECK was declared on, if any.
    bool updating = false;
    QString checkColumn;
};
EngineError errorFromReport(const ErrorReport &report);

// A connection that could not be opened: refused or lost (53), a login refused (18456), a
// database that does not exist (4060), anything else (50000); `user` and `target` name what
// was asked for.
ServerError connectionError(const QString &sqlState, const QString &libpqMessage, const QString &user,
                            const QString &target);

} // namespace server::postgres
