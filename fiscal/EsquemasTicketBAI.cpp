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

QString RutaEsquemaTicketBAI(const QString &Version)
{
    QString version = Version.trimmed();
    version.replace(u'.', u'-');
    const QString nombre = QStringLiteral("ticketBaiV") + version + QStringLiteral(".xsd");
    const QString programa = generuti::AnadirSeparador(CarpetaPrograma) + QStringLiteral("XSD/") + nombre;
    if (QFileInfo(programa).isFile()) return programa;
    const QString datos = CarpetaEsquemasDatos() + nombre;
    return QFileInfo(datos).isFile() ? datos : programa;
}

QString CarpetaDeEsquemas(const QString &RutaEsquema)
{
    return QFileInfo(RutaEsquema).absolutePath();
}
