#pragma once
// One prepared statement of a PostgreSQL connection (see EngineStatement): prepared once by
// name on its connection, parameters sent as text (bytes as binary), results asked for in
// binary form and read straight into the layer's variants: integers, floats, numeric as the
// exact integer of a decimal's scale, timestamps as TDateTime, texts as UTF-8.
#include "platform/server/engine/EngineStatement.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server {
class EngineError;
}

namespace server::postgres {

class PgStatement final : public EngineStatement
{
public:
    // Prepares `sql` on `connection` as the statement `name`, the commands `before` (no
    // results) sent first in the same round trip. Throws EngineError: the failure of a command
    // of `before` (`*beforeFailed` then set), else the preparation's.
    PgStatement(pg_conn *connection, const QByteArray &name, const QString &sql, const QStringList &before = {},
                bool *beforeFailed = nullptr);
    // A statement without parameters whose preparation goes to the server with its first run,
    // in the same round trip (a failing preparation is then the run's failure).
    struct WithFirstRun
    {
    };
    PgStatement(pg_conn *connection, const QByteArray &name, const QString &sql, WithFirstRun);
    ~PgStatement() override;
    PgStatement(const PgStatement &) = delete;
    PgStatement &operator=(const PgStatement &) = delete;

    QByteArray name() const { return m_name; }

    // Prepares the statement again under its name, with the parameter types it was given:
    // the server plans it over the tables as they are now. Throws EngineError (the statement
    // is then not prepared on the server until it is prepared again). The name is let go of
    // first only while the server holds it: a DEALLOCATE of a name it does not hold fails,
    // and inside a transaction that failure would abort it.
    void prepareAgain();
    // The server holds the statement under its name (a refused preparation let it go).
    bool preparedOnServer() const { return m_prepared; }
    // Its preparation waits for its first run (WithFirstRun).
    bool preparedWithRun() const { return m_withRun; }
    // The text prepared, for a preparation sent with a run.
    QByteArray text() const { return m_sql.toUtf8(); }
    // A preparation sent with a run succeeded; `description` is its description's result.
    void notePreparedWithRun(const pg_result *description);
    // The failure of a statement whose plan the server kept while a table it reads changed
    // the shape of its rows ("cached plan must not change result type").
    static bool isStalePlan(const EngineError &e);

    int parameterCount() const override;
    void bindNull(int index) override;
    void bindInteger(int index, qint64 value) override;
    void bindDouble(int index, double value) override;
    void bindText(int index, const QString &value) override;
    void bindBlob(int index, const QByteArray &value) override;

    bool next() override;
    void reset() override;

    int columnCount() const override;
    QString columnName(int column) const override;
    Variant value(int column, const ColumnReading &reading, bool raw = false) const override;
    void readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const override;
    qint64 rowsChanged() const override;
    int runCount() const override { return m_runs; }
    // A SELECT: running it again changes nothing.
    bool readsOnly() const { return m_readsOnly; }
    // Answers rows: the shape of its rows is part of its plan.
    bool returnsRows() const { return m_returnsRows; }
    int recompileCount() const override { return 0; }

    // The parameters as PQsendQueryPrepared takes them.
    struct Parameters
    {
        std::vector<const char *> values;
        std::vector<int> lengths;
        std::vector<int> formats;
    };
    Parameters parameters() const;
    // The result of a run made elsewhere (a pipeline): the statement reads its rows. Throws
    // EngineError when the result is a failure.
    void adopt(pg_result *result);
    // Runs the statement as bound, on its own (one round trip); its rows are then read from
    // it. Throws EngineError.
    void run();

private:
    void bindBytes(int index, const QByteArray &bytes, int format);

    pg_conn *m_connection;
    QByteArray m_name;
    QString m_sql;
    std::vector<unsigned int> m_types; // the parameter types it was prepared with; empty: the server's
    int m_parameterCount = 0;
    // PREPARE and DEALLOCATE are no part of a transaction: a rollback neither brings back a
    // name let go of nor takes away one prepared, so what the server holds is followed here.
    bool m_prepared = false;
    bool m_withRun = false;
    bool m_readsOnly = false;
    bool m_returnsRows = false;
    bool m_updating = false; // an UPDATE, or the second phase of one (PostgresDialect::twoPhaseUpdate)
    std::vector<std::optional<QByteArray>> m_values;
    std::vector<int> m_formats;
    pg_result *m_result = nullptr;
    int m_row = -1;
    int m_runs = 0;
};

} // namespace server::postgres
