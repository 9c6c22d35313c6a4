#pragma once
// The statements run on a connection while a LecturaUnica lives read one snapshot of the
// database: they share one read transaction of the connection's session instead of opening
// one each. Without an open connection, or inside a unit of work or another such reading, it
// does nothing; a statement that is not a plain read ends it on the server.
#include "platform/db/ADOConnection.h"
#include "platform/server/Session.h"

#include <optional>

class LecturaUnica
{
public:
    explicit LecturaUnica(TADOConnection *conexion)
    {
        if (conexion && conexion->Connected()) m_ambito.emplace(conexion->Session());
    }
    LecturaUnica(const LecturaUnica &) = delete;
    LecturaUnica &operator=(const LecturaUnica &) = delete;

private:
    std::optional<server::ReadScope> m_ambito;
};
