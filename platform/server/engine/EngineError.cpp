/*
 * Copies the given SQL Server error into the base and keeps the engine's own details beside it.
 */
#include "platform/server/engine/EngineError.h"

namespace server {

EngineError::EngineError(const ServerError &error, Kind kind, const QString &engineCode,
                         const QString &engineText)
    : ServerError(error), m_kind(kind), m_engineCode(engineCode), m_engineText(engineText)
{
}

} // namespace server
