#include "genew/datos/TurnoNumeracion.h"

#include "platform/db/ADOConnection.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Session.h"

TTurnoNumeracion::TTurnoNumeracion(TADOConnection *Conexion, const QString &Tabla, int EsperaMs)
{
    if (!Conexion) return;
    const QString nombre = QStringLiteral("Numeracion|") + Tabla.trimmed().toUpper();
    RunOnServer([&] {
        server::Session &sesion = Conexion->Session();
        fBloqueo = server::NamedLock::acquire(sesion.server(), sesion.currentDatabase(), nombre, EsperaMs);
    });
}

TTurnoNumeracion::~TTurnoNumeracion() = default;

void TTurnoNumeracion::Devolver()
{
    fBloqueo.reset();
}
