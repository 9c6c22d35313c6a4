#pragma once
// One libpq connection to a PostgreSQL site: opened from PgSettings (refused, lost or refused
// logins and a site database not in UTF8 are SQL Server-style errors naming the cause, never
// the password), SQL run without results, prepared statements kept by their text so that each
// is parsed and planned once per connection, and a statement run atomically inside a
// transaction: SAVEPOINT, the statement and RELEASE go in one round trip (pipeline mode); a
// failure rolls back to the savepoint, so the transaction lives on without the statement.
#include "platform/server/postgres/PgSettings.h"

#include <QHash>
#include <functional>
#include <QStringList>
#include <memory>

struct pg_conn;
struct pg_result;

namespace server::postgres {

class PgStatement;

// The rows of a result, each column as text; a NULL is a null QString.
QList<QStringList> textRows(const pg_result *result);

class PgConnection
{
public:
    explicit PgConnection(const PgSettings &settings);
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // The libpq connection, with nothing left unread (see sendWithoutWaiting).
    pg_conn *handle()
    {
        drain();
        return m_conn;
    }
    // The server's version number (150004 for 15.4).
    int serverVersion() const;
    // Whether the server asked for the password when this connection logged in.
    bool usedPassword() const;

    // While set, a command waiting for the server asks `check` now and then, and has the
    // server cancel it (EngineError of kind Interrupted) once it answers true. Null: no check.
    // Serves exec and runPipelined.
    void setInterruptCheck(std::function<bool()> check);
    bool hasInterruptCheck() const { return bool(m_check); }

    // Runs SQL without results, several statements allowed. Throws EngineError.
    void exec(const QString &sql);
    // Runs SQL, several statements allowed; the rows of the last (textRows). Throws EngineError.
    QList<QStringList> execRows(const QString &sql);
    // Runs several statements in one round trip; the rows of each (textRows), in their order.
    // The first failure is thrown (EngineError), the statements after it not run.
    QList<QList<QStringList>> execEachRows(const QStringList &statements);
    // Sends SQL without results and goes on without waiting for the server's answer, which
    // is read, and dropped, before the connection's next use: for a command whose failure
    // leaves nothing to report (the end of a read-only transaction), so that its round trip
    // overlaps with the caller's work. Throws EngineError when it cannot be sent.
    void sendWithoutWaiting(const QString &sql);
    // The prepared statement of `sql`, from the cache; reset, its bindings kept. The commands
    // `before` (single commands without results) go first, in the preparation's round trip;
    // the failure of one is thrown (`*beforeFailed` then set), the statement not prepared.
    PgStatement &prepare(const QString &sql, const QStringList &before = {}, bool *beforeFailed = nullptr);
    // The same for a statement without parameters (`sql` holds no $n); a new one is prepared
    // on the server with its first run, in the same round trip (PgStatement::WithFirstRun).
    PgStatement &prepareWithFirstRun(const QString &sql);
    bool hasStatement(const QString &sql) const { return m_statements.contains(sql); }
    int preparedCount() const { return int(m_statements.size()); }

    // True inside a transaction block (also after a failure that aborted it).
    bool inTransaction();
    // Runs `statement` as bound between SAVEPOINT `savepoint` and its RELEASE in one round
    // trip; its rows (if any) are then read from it. On failure the transaction goes back to
    // the savepoint and the error is thrown (EngineError). Inside a transaction only.
    void runAtomically(PgStatement &statement, const QString &savepoint);
    // Runs the commands `before` (SAVEPOINT, RELEASE …, no results), `statement` as bound and
    // the commands `after` in one round trip; the statement's rows (if any) are then read
    // from it. A failing command of `before` is thrown (the statement did not run); a failing
    // statement is thrown after `onFailure` (run without results, may be empty) has run, the
    // commands of `after` being skipped by the server.
    void runPipelined(const QStringList &before, PgStatement &statement, const QStringList &after,
                      const QString &onFailure);

private:
    // The last result of `sql` (several statements allowed), the caller's to clear.
    pg_result *execLast(const QString &sql);
    // Reads what sendWithoutWaiting left unread.
    void drain();

    pg_conn *m_conn = nullptr;
    bool m_unread = false;
    QHash<QString, std::shared_ptr<PgStatement>> m_statements;
    std::function<bool()> m_check;
};

} // namespace server::postgres
