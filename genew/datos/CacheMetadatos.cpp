#include "genew/datos/CacheMetadatos.h"

#include "platform/db/ADOConnection.h"
#include "platform/server/Session.h"

#include <QHash>
#include <QObject>

namespace {

// The answers kept for one connection; a child of it, so that they go with it.
class RespuestasCatalogo : public QObject
{
public:
    explicit RespuestasCatalogo(QObject *conexion) : QObject(conexion) { setObjectName(QStringLiteral("RespuestasCatalogo")); }

    struct Respuesta
    {
        QString baseDatos;
        qint64 generacion = -1;
        QString texto;
    };
    QHash<QString, Respuesta> respuestas;
};

// Enough for the tables of every form of a session; past it the answers start again.
constexpr qsizetype kMaximoRespuestas = 4096;

RespuestasCatalogo &RespuestasDe(TADOConnection &conexion)
{
    for (QObject *hijo : conexion.children())
        if (auto *r = dynamic_cast<RespuestasCatalogo *>(hijo)) return *r;
    return *new RespuestasCatalogo(&conexion);
}

} // namespace

bool VersionEsquemaActual(TADOConnection &conexion, VersionEsquema &version)
{
    if (!conexion.Connected() || conexion.InTransaction()) return false;
    RunOnServer([&] {
        server::Session &sesion = conexion.Session();
        version.baseDatos = sesion.currentDatabase();
        version.generacion = sesion.schemaGeneration();
    });
    return true;
}

QString RespuestaCatalogo(TADOConnection &conexion, const QString &sentencia, const std::function<QString()> &leer)
{
    if (!conexion.Connected() || conexion.InTransaction()) return leer();
    // One reading of the generation serves the check, the statement and the answer kept. A
    // change of the schema meanwhile keeps the answer under the generation read before it,
    // which the schema never has again: the next check reads the catalogue anew.
    const RetencionEsquema retencion(&conexion);
    VersionEsquema version;
    VersionEsquemaActual(conexion, version);
    RespuestasCatalogo &cache = RespuestasDe(conexion);
    const auto it = cache.respuestas.constFind(sentencia);
    if (it != cache.respuestas.cend() && it->generacion == version.generacion
        && it->baseDatos.compare(version.baseDatos, Qt::CaseInsensitive) == 0)
        return it->texto;
    QString texto = leer();
    if (cache.respuestas.size() >= kMaximoRespuestas) cache.respuestas.clear();
    cache.respuestas.insert(sentencia, {version.baseDatos, version.generacion, texto});
    return texto;
}

RetencionEsquema::RetencionEsquema(TADOConnection *conexion)
{
    if (!conexion || !conexion->Connected()) return;
    server::Session &sesion = conexion->Session();
    sesion.holdSchemaGenerations();
    fConexion = conexion;
    fSesion = &sesion;
}

RetencionEsquema::~RetencionEsquema()
{
    if (fConexion && fConexion->Connected() && &fConexion->Session() == fSesion) fSesion->releaseSchemaGenerations();
}
