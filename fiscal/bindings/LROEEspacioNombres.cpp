/*
 * Keeps the schema host shared by the LROE units behind a mutex and builds namespaces from it.
 * Readers receive a copy taken under the lock, so a later change does not alter a namespace
 * already built.
 */
#include "fiscal/bindings/LROEEspacioNombres.h"

#include <QMutex>

namespace XMLBinding::LROE {

namespace {

// A local static is built on first use, so the lock works even during static initialisation.
QMutex &Cerrojo()
{
    static QMutex cerrojo;
    return cerrojo;
}

QString &Host()
{
    static QString host = QString::fromUtf16(kHostEsquemasPorDefecto);
    return host;
}

} // namespace

QString HostEsquemas()
{
    QMutexLocker bloqueo(&Cerrojo());
    return Host();
}

void EstablecerHostEsquemas(const QString &host)
{
    QMutexLocker bloqueo(&Cerrojo());
    // A host of blanks alone also counts as empty.
    const QString limpio = host.trimmed();
    Host() = limpio.isEmpty() ? QString::fromUtf16(kHostEsquemasPorDefecto) : limpio;
}

QString EspacioNombres(const QString &unidad)
{
    return QStringLiteral("https://") + HostEsquemas() + QStringLiteral("/fitxategiak/batuz/LROE/esquemas/") + unidad
        + QStringLiteral(".xsd");
}

} // namespace XMLBinding::LROE
