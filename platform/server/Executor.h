#pragma once
// Runs parsed T-SQL batches for a session: variables, control flow, transactions with SQL
// Server's nesting count, DDL through the catalogue, each data statement atomic (a savepoint
// per statement) with unique keys checked at the end of the statement, results converted to
// variants by the translated column types.
#include "platform/server/Builtins.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/TranslationCache.h"

#include <QHash>
#include <memory>

namespace server {

class Server;
class Session;

// What a session is, shared by the runs of its batches (nested ones included).
struct SessionState
{
    std::shared_ptr<Server> server;
    std::unique_ptr<EngineConnection> connection;
    BuiltinContext context;
    Session *session = nullptr;
    QString dateFormat = QStringLiteral("mm/dd/yyyy");
    int spid = 0;
    int tranCount = 0;
    QStringList savepoints;     // SAVE TRANSACTION names
    qint64 rowCount = 0;
    int depth = 0;              // nested batches (EXEC of text, procedures)
    bool lockTimeoutSet = false; // SET LOCK_TIMEOUT ran on the session
    TranslationCache cache;
};

class Executor
{
public:
    explicit Executor(SessionState &state);
    ~Executor();

    ExecResult run(const QString &tsql, const QHash<QString, Variant> &params);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
