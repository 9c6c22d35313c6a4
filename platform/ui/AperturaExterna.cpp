/*
 * Turns a text into a file or web address and hands it to the hook, else to the desktop.
 */
#include "platform/ui/AperturaExterna.h"

#include <QDesktopServices>
#include <QFileInfo>

std::function<bool(const QUrl &)> &AperturaExterna()
{
    static std::function<bool(const QUrl &)> gancho;
    return gancho;
}

bool AbrirConProgramaDelUsuario(const QString &ArchivoODireccion)
{
    if (ArchivoODireccion.trimmed().isEmpty())
        return false;
    QUrl direccion(ArchivoODireccion);
    // A drive letter parses as a one-letter scheme ("C:/a.txt" gives "c"), so it counts as a path;
    // so does the name of an existing file.
    if (direccion.scheme().size() <= 1 || QFileInfo::exists(ArchivoODireccion))
        direccion = QUrl::fromLocalFile(ArchivoODireccion);
    if (AperturaExterna())
        return AperturaExterna()(direccion);
    return QDesktopServices::openUrl(direccion);
}
