#pragma once
// Several commands of one libpq connection sent in one round trip (pipeline mode): each step
// is queued, then the end of the pipeline goes with them and every step's result is read.
// After a step that fails the server skips the steps that follow it up to the end (their
// results read as aborted). Results are read only once the pipeline has ended, so that an
// error read from one may ask the connection again.
#include "platform/server/engine/EngineError.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct pg_conn;
struct pg_result;

namespace server::postgres {

class PgPipeline
{
public:
    // Enters pipeline mode on `connection`, which has nothing left unread. Throws EngineError.
    explicit PgPipeline(pg_conn *connection);
    ~PgPipeline();
    PgPipeline(const PgPipeline &) = delete;
    PgPipeline &operator=(const PgPipeline &) = delete;

    // Each queues one step and answers its number.
    int command(const QByteArray &sql);
    // PREPARE `sql` as `name`, with the parameter types `types` (empty: the server's choice).
    int prepare(const QByteArray &name, const QByteArray &sql, const std::vector<unsigned int> &types = {});
    int describe(const QByteArray &name);
    // Runs the prepared statement `name` with `count` parameters, its rows asked for in binary.
    int run(const QByteArray &name, int count, const char *const *values, const int *lengths, const int *formats);

    // Ends the pipeline, waits for every step's result and leaves pipeline mode. Throws
    // EngineError when a step could not be sent (nothing is then known of what ran).
    void finish();

    // After finish: whether `step` succeeded, its result (the pipeline's), the first step
    // that failed (-1: none) and a step's failure as the layer reports it.
    bool succeeded(int step) const;
    const pg_result *result(int step) const;
    int firstFailure() const;
    EngineError error(int step) const;
    // The result of `step`, now the caller's to clear.
    pg_result *take(int step);

private:
    int queued(bool sent);

    pg_conn *m_connection;
    bool m_sent = true;
    bool m_finished = false;
    int m_steps = 0;
    std::vector<pg_result *> m_results;
};

} // namespace server::postgres
