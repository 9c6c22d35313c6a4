#pragma once
// A failure of the engine under the server layer, as a value: the engine's own code and text
// (SQLite's extended result code, PostgreSQL's SQLSTATE) beside the SQL Server number and
// text the layer's callers test for. It is a ServerError, so whoever reports SQL Server
// errors needs nothing else; the executor also reads what kind of failure it was.
#include "platform/server/ServerTypes.h"

#include <QString>

namespace server {

class EngineError : public ServerError
{
public:
    enum class Kind {
        Statement,   // the statement failed as written: an unknown object or column, a
                     // syntax error, an error a built-in raised (a conversion …)
        Constraint,  // a key, NOT NULL or CHECK constraint refused the change
        Busy,        // a lock was not granted in time
        Interrupted, // stopped past the command's time limit
        Other
    };

    EngineError(const ServerError &error, Kind kind, const QString &engineCode, const QString &engineText);

    Kind kind() const { return m_kind; }
    // The engine's code as the engine spells it ("19/2067", "23505").
    QString engineCode() const { return m_engineCode; }
    QString engineText() const { return m_engineText; }

private:
    Kind m_kind;
    QString m_engineCode;
    QString m_engineText;
};

} // namespace server
