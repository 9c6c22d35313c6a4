// The TicketBAI schema's path below the program folder or the writable data folder.
#include "fiscal/EsquemasTicketBAI.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiArchivos.h"

#include <QFileInfo>
#include <QStandardPaths>

QString CarpetaEsquemasDatos()
{
    return generuti::AnadirSeparador(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + QStringLiteral("XSD/");
}

namespace {

// The schema file named by the prefix and the version with every "." as "-", in the first of
// the two folders that holds it, else in the program folder's "XSD".
QString RutaEsquema(const QString &Prefijo, const QString &Version)
{
    QString version = Version.trimmed();
    version.replace(u'.', u'-');
    const QString nombre = Prefijo + version + QStringLiteral(".xsd");
    const QString programa = generuti::AnadirSeparador(CarpetaPrograma) + QStringLiteral("XSD/") + nombre;
    if (QFileInfo(programa).isFile()) return programa;
    const QString datos = CarpetaEsquemasDatos() + nombre;
    return QFileInfo(datos).isFile() ? datos : programa;
}

} // namespace

QString RutaEsquemaTicketBAI(const QString &Version)
{
    return RutaEsquema(QStringLiteral("ticketBaiV"), Version);
}

QString RutaEsquemaAnulacionTicketBAI(const QString &Version)
{
    return RutaEsquema(QStringLiteral("Anula_ticketBaiV"), Version);
}

QString CarpetaDeEsquemas(const QString &RutaEsquema)
{
    return QFileInfo(RutaEsquema).absolutePath();
}
