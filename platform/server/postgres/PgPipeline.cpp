/*
 * Sends several statements over one libpq connection in pipeline mode and reads their answers
 * together. Steps are queued first, each getting its index from 0; finish() then syncs, collects
 * one result per step and leaves pipeline mode, after which the results can be examined or taken
 * by index. The object owns the results until take() hands one over.
 */
#include "platform/server/postgres/PgPipeline.h"

#include "platform/server/postgres/PgErrors.h"

#include <libpq-fe.h>

namespace server::postgres {

PgPipeline::PgPipeline(PGconn *connection) : m_connection(connection)
{
    if (PQenterPipelineMode(m_connection) != 1)
        throw errorFromResult(m_connection, nullptr);
}

PgPipeline::~PgPipeline()
{
    if (!m_finished && PQpipelineStatus(m_connection) != PQ_PIPELINE_OFF) {
        // Left before its end (an exception while queueing): whatever was queued is ended and
        // read, so that the connection is usable again.
        if (m_sent && m_steps > 0 && PQpipelineSync(m_connection) == 1) {
            // A null closes each step's results, and the sync result comes after the last of them;
            // the count bounds the loop should that sync never arrive.
            for (int done = 0; done <= m_steps;) {
                PGresult *r = PQgetResult(m_connection);
                if (!r) {
                    ++done;
                    continue;
                }
                const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (end)
                    break;
            }
        }
        PQexitPipelineMode(m_connection);
    }
    for (PGresult *r : m_results)
        PQclear(r);
}

// Once a send fails, m_sent stays false and the callers' && skips later sends, yet steps keep
// getting numbers; finish() reports the failure.
int PgPipeline::queued(bool sent)
{
    m_sent = m_sent && sent;
    return m_steps++;
}

// Uses PQsendQueryParams even without parameters, because libpq refuses PQsendQuery in pipeline
// mode.
int PgPipeline::command(const QByteArray &sql)
{
    return queued(m_sent
                  && PQsendQueryParams(m_connection, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
}

int PgPipeline::prepare(const QByteArray &name, const QByteArray &sql, const std::vector<unsigned int> &types)
{
    return queued(m_sent
                  && PQsendPrepare(m_connection, name.constData(), sql.constData(), int(types.size()),
                                   types.empty() ? nullptr : types.data())
                      == 1);
}

int PgPipeline::describe(const QByteArray &name)
{
    return queued(m_sent && PQsendDescribePrepared(m_connection, name.constData()) == 1);
}

// The final 1 asks for binary results, unlike command(), which asks for text.
int PgPipeline::run(const QByteArray &name, int count, const char *const *values, const int *lengths,
                    const int *formats)
{
    return queued(m_sent && PQsendQueryPrepared(m_connection, name.constData(), count, values, lengths, formats, 1) == 1);
}

void PgPipeline::finish()
{
    // Set before anything can throw, so that the destructor does not drain the connection a second
    // time.
    m_finished = true;
    const bool sent = m_sent && PQpipelineSync(m_connection) == 1;
    if (sent) {
        // Each step's results end with a null; its first result is the step's answer.
        for (int step = 0; step < m_steps; ++step) {
            PGresult *first = nullptr;
            while (PGresult *r = PQgetResult(m_connection)) {
                if (!first)
                    first = r;
                else
                    PQclear(r);
            }
            // Pushed even when null, to keep indexes equal to step numbers.
            m_results.push_back(first);
        }
        // The end of the pipeline.
        if (PGresult *sync = PQgetResult(m_connection))
            PQclear(sync);
    }
    PQexitPipelineMode(m_connection);
    if (!sent)
        throw errorFromResult(m_connection, nullptr);
}

bool PgPipeline::succeeded(int step) const
{
    const PGresult *r = result(step);
    const ExecStatusType s = PQresultStatus(r);
    return r && (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
}

const pg_result *PgPipeline::result(int step) const
{
    return step >= 0 && size_t(step) < m_results.size() ? m_results[size_t(step)] : nullptr;
}

// After an error the server skips the steps up to the sync, so the first failure is the cause.
// Call it before take(), since a taken step counts as failed.
int PgPipeline::firstFailure() const
{
    for (int step = 0; step < m_steps; ++step)
        if (!succeeded(step))
            return step;
    return -1;
}

EngineError PgPipeline::error(int step) const
{
    return errorFromResult(m_connection, result(step));
}

// The caller must PQclear what it gets; a second take of the same step gives null.
pg_result *PgPipeline::take(int step)
{
    if (step < 0 || size_t(step) >= m_results.size())
        return nullptr;
    PGresult *r = m_results[size_t(step)];
    m_results[size_t(step)] = nullptr;
    return r;
}

} // namespace server::postgres
