/*
 * Wraps one libpq connection: it opens it, runs plain SQL on it, keeps a cache of prepared
 * statements keyed by their text, and sends groups of commands as one pipeline. The methods that
 * send SQL first call drain(), because libpq takes no new command while results of an earlier one
 * are unread. Waiting goes through awaitResult(), which can ask the server to cancel when the
 * interrupt check says so. Raw results are freed by hand, so on failure the error is built from
 * the result first, then the result is cleared, then the error is thrown.
 */
#include "platform/server/postgres/PgConnection.h"

#include "platform/server/postgres/PgErrors.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace server::postgres {

namespace {

// Waits until a result can be read without blocking, asking `check` every 50 ms while the
// server works; once it answers true the server is asked to cancel the running statement
// (which then fails with 57014). Without a check libpq's own wait serves.
void awaitResult(PGconn *c, const std::function<bool()> &check, bool *cancelled)
{
    // Returning at once is enough here: the PQgetResult that follows blocks until the server
    // answers.
    if (!check)
        return;
    while (PQisBusy(c)) {
        pollfd fd{PQsocket(c), POLLIN, 0};
        // A negative descriptor means that there is no open connection to wait on; PQgetResult
        // then reports the failure.
        if (fd.fd < 0)
            return;
        // A timeout gives 0 and falls through to the check below. When data came, PQconsumeInput
        // must read it, or PQisBusy would stay true and the loop would not end.
        if (::poll(&fd, 1, 50) > 0 && PQconsumeInput(c) != 1)
            return; // the connection is lost: PQgetResult says so
        // The flag belongs to the caller and spans all results of one call, so a long pipeline
        // sends at most one cancel request. The loop goes on afterwards, since the server still
        // has to answer with the failure.
        if (!*cancelled && check()) {
            *cancelled = true;
            if (PGcancel *cancel = PQgetCancel(c)) {
                char error[256];
                PQcancel(cancel, error, sizeof error);
                PQfreeCancel(cancel);
            }
        }
    }
}

// Collects the results of one pipelined query, up to its end (a null result).
std::vector<PGresult *> resultsOfOneQuery(PGconn *c, const std::function<bool()> &check, bool *cancelled)
{
    // The caller owns the results and must clear each of them. In pipeline mode the null ends one
    // command, not the whole pipeline, so one call is needed per command sent.
    std::vector<PGresult *> out;
    for (;;) {
        awaitResult(c, check, cancelled);
        PGresult *r = PQgetResult(c);
        if (!r)
            break;
        out.push_back(r);
    }
    return out;
}

void clearAll(std::vector<PGresult *> &results)
{
    for (PGresult *r : results)
        PQclear(r);
    // Emptying the vector makes a second call harmless; runPipelined relies on this when it clears
    // everything after clearing some.
    results.clear();
}

} // namespace

PgConnection::PgConnection(const PgSettings &settings)
{
    // The arrays below hold pointers into these pairs, so the pairs must live until
    // PQconnectdbParams returns.
    const auto pairs = settings.keywords();
    std::vector<const char *> keys, values;
    for (const auto &p : pairs) {
        keys.push_back(p.first.constData());
        values.push_back(p.second.constData());
    }
    // libpq finds the end of both arrays by the null entry.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!m_conn)
        throw connectionError(QString(), QStringLiteral("out of memory"), settings.user, settings.target());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // libpq's message names the host and the cause; it never carries the password.
        QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        // The test for an empty password matters: replacing an empty string would put the
        // asterisks between all the characters of the message.
        if (!settings.password.isEmpty())
            message.replace(settings.password, QStringLiteral("****"));
        // libpq gives no SQLSTATE for a failed connection, so it is derived from the English
        // message text; a message that matches nothing leaves it empty.
        QString state;
        if (message.contains(QLatin1String("password authentication failed"))
            || message.contains(QLatin1String("no password supplied")))
            state = QStringLiteral("28P01");
        else if (message.contains(QLatin1String("role \"")) && message.contains(QLatin1String("does not exist")))
            state = QStringLiteral("28000");
        else if (message.contains(QLatin1String("database \"")) && message.contains(QLatin1String("does not exist")))
            state = QStringLiteral("3D000");
        // The destructor does not run when a constructor throws, so the connection is closed here
        // before the throw, as in the encoding test below.
        PQfinish(m_conn);
        m_conn = nullptr;
        throw connectionError(state, message, settings.user, settings.target());
    }
    // The server's notices ("… does not exist, skipping") are no errors: not written anywhere.
    PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    const QByteArray encoding(PQparameterStatus(m_conn, "server_encoding"));
    if (encoding != "UTF8") {
        PQfinish(m_conn);
        m_conn = nullptr;
        throw ServerError(50000, QStringLiteral("The site database %1 is encoded in %2; it must be UTF8 "
                                                "(createdb -E UTF8).")
                                     .arg(settings.target(), QString::fromUtf8(encoding)));
    }
}

PgConnection::~PgConnection()
{
    // The statements were made with m_conn, so they go before the connection is closed.
    m_statements.clear();
    if (m_conn)
        PQfinish(m_conn);
}

// An empty function turns the check off: execLast() then uses PQexec, and the other waits block
// inside libpq.
void PgConnection::setInterruptCheck(std::function<bool()> check)
{
    m_check = std::move(check);
}

int PgConnection::serverVersion() const
{
    return PQserverVersion(m_conn);
}

bool PgConnection::usedPassword() const
{
    return PQconnectionUsedPassword(m_conn) == 1;
}

void PgConnection::sendWithoutWaiting(const QString &sql)
{
    drain();
    if (PQsendQuery(m_conn, sql.toUtf8().constData()) != 1)
        throw errorFromResult(m_conn, nullptr);
    // Set only after a successful send. The next drain() throws the results away unseen, a failure
    // among them included.
    m_unread = true;
}

void PgConnection::drain()
{
    if (!m_unread)
        return;
    m_unread = false;
    // Reads up to the null result, which is what makes the connection ready for another command.
    while (PGresult *r = PQgetResult(m_conn))
        PQclear(r);
}

// Expects results in text format. SQL NULL becomes a null QString and an empty text an empty one,
// so isNull() tells them apart. The result stays the caller's to clear.
QList<QStringList> textRows(const pg_result *r)
{
    QList<QStringList> rows;
    for (int row = 0; row < PQntuples(r); ++row) {
        QStringList columns;
        for (int column = 0; column < PQnfields(r); ++column)
            columns << (PQgetisnull(r, row, column) ? QString()
                                                   : QString::fromUtf8(PQgetvalue(r, row, column),
                                                                       PQgetlength(r, row, column)));
        rows << columns;
    }
    return rows;
}

namespace {

// A null result counts as failed, because PQresultStatus gives PGRES_FATAL_ERROR for it. SQL
// without any command counts as success.
bool succeeded(const PGresult *r)
{
    const ExecStatusType status = PQresultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

// Returns the last result of the SQL, which the caller must clear, or throws with nothing left to
// clear.
PGresult *PgConnection::execLast(const QString &sql)
{
    drain();
    PGresult *r = nullptr;
    if (m_check) {
        // Sent, then waited for with the check; a failure tells, else the last result.
        if (PQsendQuery(m_conn, sql.toUtf8().constData()) != 1)
            throw errorFromResult(m_conn, nullptr);
        bool cancelled = false;
        std::vector<PGresult *> results = resultsOfOneQuery(m_conn, m_check, &cancelled);
        for (PGresult *each : results) {
            // Keeps the newest result until one fails, then holds on to that one. For three
            // commands of which the second fails, the first result is freed and the failure stays
            // in r.
            if (!r || succeeded(r)) {
                PQclear(r);
                r = each;
            } else {
                PQclear(each);
            }
        }
    } else {
        r = PQexec(m_conn, sql.toUtf8().constData());
    }
    if (!succeeded(r)) {
        const EngineError e = errorFromResult(m_conn, r);
        PQclear(r);
        throw e;
    }
    return r;
}

void PgConnection::exec(const QString &sql)
{
    PQclear(execLast(sql));
}

QList<QStringList> PgConnection::execRows(const QString &sql)
{
    PGresult *r = execLast(sql);
    const QList<QStringList> rows = textRows(r);
    PQclear(r);
    return rows;
}

// Sends all statements in one round trip and returns one list of rows for each, in order. Each
// entry must be exactly one command: three entries of which one holds two commands give four
// results, and the count test at the end throws. Outside an explicit transaction the server runs
// the whole text as one, so a failure also undoes the statements before it.
QList<QList<QStringList>> PgConnection::execEachRows(const QStringList &statements)
{
    drain();
    if (PQsendQuery(m_conn, statements.join(QLatin1String(";\n")).toUtf8().constData()) != 1)
        throw errorFromResult(m_conn, nullptr);
    bool cancelled = false;
    std::vector<PGresult *> results = resultsOfOneQuery(m_conn, m_check, &cancelled);
    QList<QList<QStringList>> out;
    for (PGresult *r : results) {
        if (!succeeded(r)) {
            const EngineError e = errorFromResult(m_conn, r);
            clearAll(results);
            throw e;
        }
        out << textRows(r);
    }
    clearAll(results);
    if (out.size() != statements.size())
        throw errorFromResult(m_conn, nullptr);
    return out;
}

// The cache key is the exact SQL text, so asking twice for the same text gives the same object,
// reset, and not a second statement to be read alongside the first.
PgStatement &PgConnection::prepare(const QString &sql, const QStringList &before, bool *beforeFailed)
{
    drain();
    if (beforeFailed)
        *beforeFailed = false;
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd()) {
        if (!before.isEmpty()) {
            // Raised before the commands run and lowered after them: if exec() throws, it stays
            // true and tells the caller that the failure came from them and not from the
            // statement.
            if (beforeFailed)
                *beforeFailed = true;
            exec(before.join(QLatin1String("; ")));
            if (beforeFailed)
                *beforeFailed = false;
        }
        it.value()->reset();
        return *it.value();
    }
    // The number is the cache size plus one: with two statements cached the next is krm_s3. It is
    // unique as long as entries are only added. A constructor that throws leaves no entry behind.
    const QByteArray name = "krm_s" + QByteArray::number(m_statements.size() + 1);
    auto statement = std::make_shared<PgStatement>(m_conn, name, sql, before, beforeFailed);
    m_statements.insert(sql, statement);
    return *statement;
}

// Works with the same cache as prepare(). A new statement made this way has its preparation sent
// by runPipelined(), in the same pipeline as its run.
PgStatement &PgConnection::prepareWithFirstRun(const QString &sql)
{
    drain();
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd()) {
        it.value()->reset();
        return *it.value();
    }
    const QByteArray name = "krm_s" + QByteArray::number(m_statements.size() + 1);
    auto statement = std::make_shared<PgStatement>(m_conn, name, sql, PgStatement::WithFirstRun{});
    m_statements.insert(sql, statement);
    return *statement;
}

// An unread command would show as active, so the connection is drained first. A failed transaction
// still counts, since it stays open until it is rolled back.
bool PgConnection::inTransaction()
{
    drain();
    const PGTransactionStatusType s = PQtransactionStatus(m_conn);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

// Needs an open transaction, as PostgreSQL refuses a savepoint outside one. ROLLBACK TO leaves the
// savepoint in place, so the failure path releases it as well.
void PgConnection::runAtomically(PgStatement &statement, const QString &savepoint)
{
    const PostgresDialect &dialect = PostgresDialect::instance();
    runPipelined({dialect.savepoint(savepoint)}, statement, {dialect.releaseSavepoint(savepoint)},
                 dialect.rollbackToSavepoint(savepoint) + u';' + dialect.releaseSavepoint(savepoint));
}

void PgConnection::runPipelined(const QStringList &before, PgStatement &statement, const QStringList &after,
                                const QString &onFailure)
{
    drain();
    const PgStatement::Parameters p = statement.parameters();
    statement.reset();
    // Refused unless the connection is idle, which drain() above provides.
    if (PQenterPipelineMode(m_conn) != 1)
        throw errorFromResult(m_conn, nullptr);
    auto sendCommand = [this](const QString &sql) {
        const QByteArray utf8 = sql.toUtf8();
        return PQsendQueryParams(m_conn, utf8.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    };
    // Once one send fails, the flag keeps all later ones from being tried.
    bool sent = true;
    for (const QString &sql : before)
        sent = sent && sendCommand(sql);
    // A statement prepared with its first run: its preparation and description first.
    const bool preparing = statement.preparedWithRun();
    const QByteArray text = preparing ? statement.text() : QByteArray();
    sent = sent
        && (!preparing
            || (PQsendPrepare(m_conn, statement.name().constData(), text.constData(), 0, nullptr) == 1
                && PQsendDescribePrepared(m_conn, statement.name().constData()) == 1));
    // The final 1 asks for the result in binary format; the commands around the statement use
    // text.
    sent = sent
        && PQsendQueryPrepared(m_conn, statement.name().constData(), statement.parameterCount(), p.values.data(),
                               p.lengths.data(), p.formats.data(), 1) == 1;
    for (const QString &sql : after)
        sent = sent && sendCommand(sql);
    // The sync marks the end of the pipeline. After an error the server skips the commands up to
    // this point, so with a failing statement the release of the savepoint does not run and
    // onFailure has to do it.
    sent = sent && PQpipelineSync(m_conn) == 1;
    std::vector<std::vector<PGresult *>> beforeResults, afterResults;
    bool cancelled = false;
    std::vector<PGresult *> statementResults, preparation, description;
    if (sent) {
        // Results come back in the order of sending, so these reads must mirror the sends above:
        // before, preparation, description, run, after.
        for (qsizetype i = 0; i < before.size(); ++i)
            beforeResults.push_back(resultsOfOneQuery(m_conn, m_check, &cancelled));
        if (preparing) {
            preparation = resultsOfOneQuery(m_conn, m_check, &cancelled);
            description = resultsOfOneQuery(m_conn, m_check, &cancelled);
        }
        statementResults = resultsOfOneQuery(m_conn, m_check, &cancelled);
        for (qsizetype i = 0; i < after.size(); ++i)
            afterResults.push_back(resultsOfOneQuery(m_conn, m_check, &cancelled));
        // The end of the pipeline.
        if (PGresult *sync = PQgetResult(m_conn))
            PQclear(sync);
    }
    // Has to come before any exec(onFailure), since PQexec is not allowed in pipeline mode.
    PQexitPipelineMode(m_conn);
    auto clearEverything = [&] {
        for (auto &rs : beforeResults)
            clearAll(rs);
        for (auto &rs : afterResults)
            clearAll(rs);
        clearAll(statementResults);
        clearAll(preparation);
        clearAll(description);
    };
    if (!sent) {
        clearEverything();
        throw errorFromResult(m_conn, nullptr);
    }
    // Commands skipped after an earlier error carry the status PGRES_PIPELINE_ABORTED, which
    // counts as failed here too.
    auto failed = [](const std::vector<PGresult *> &rs) -> const PGresult * {
        for (const PGresult *r : rs) {
            const ExecStatusType s = PQresultStatus(r);
            if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
                return r;
        }
        return nullptr;
    };
    // Checked first, because such a failure makes the rest of the pipeline skip and would
    // otherwise show up as the statement's. onFailure is not run: the savepoint it names may not
    // exist.
    for (const auto &rs : beforeResults) {
        if (const PGresult *bad = failed(rs)) {
            const EngineError e = errorFromResult(m_conn, bad);
            clearEverything();
            throw e;
        }
    }
    for (auto &rs : beforeResults)
        clearAll(rs);
    for (auto &rs : afterResults)
        clearAll(rs);
    if (preparing) {
        // A refused preparation is the statement's failure (the run was skipped).
        if (const PGresult *bad = failed(preparation)) {
            const EngineError e = errorFromResult(m_conn, bad);
            clearEverything();
            if (!onFailure.isEmpty())
                exec(onFailure);
            throw e;
        }
        // Noted even when the run itself failed: a prepared statement outlives a rollback to a
        // savepoint, so the next run need not prepare it again. The description is cleared right
        // after, so it may not be kept.
        if (!preparation.empty())
            statement.notePreparedWithRun(description.empty() ? nullptr : description.front());
        clearAll(preparation);
        clearAll(description);
    }
    PGresult *result = statementResults.empty() ? nullptr : statementResults.front();
    for (size_t i = 1; i < statementResults.size(); ++i)
        PQclear(statementResults[i]);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        // The statement takes over the result, which is why it is not cleared here.
        statement.adopt(result);
        return;
    }
    // The statement failed: the error is read before the transaction goes back to the
    // savepoint, which undoes whatever the statement did.
    const EngineError e = errorFromResult(m_conn, result);
    PQclear(result);
    if (!onFailure.isEmpty())
        exec(onFailure);
    throw e;
}

} // namespace server::postgres
