#pragma once
// The tables of the connection a statement runs on, as a server object's function that reads
// them sees it while the statement runs: statements prepared on that same connection (so they
// see the statement's transaction), reads only. Each engine gives its own.
#include <QString>

namespace server {

class EngineStatement;

class EngineReader
{
public:
    virtual ~EngineReader() = default;

    // A prepared statement for the engine's SQL text, without bindings; the reader keeps it
    // for as long as it lives. Throws EngineError.
    virtual EngineStatement &prepare(const QString &sql) = 0;
};

} // namespace server
