// TbcFacturaE: the Facturae document signed with the shared XAdES-BES signer.
#include "platform/comlib/bcFacturaE.h"

#include "platform/comlib/FirmaXades.h"

#include <algorithm>

QString TbcFacturaE::PathFirmado(const QString &PathArchivo)
{
    // The first "." of the file name, never one of its folders ("/" or "\\" before it).
    const qsizetype inicio = std::max(PathArchivo.lastIndexOf(u'/'), PathArchivo.lastIndexOf(u'\\')) + 1;
    const QString nombre = PathArchivo.mid(inicio);
    return PathArchivo.left(inicio) + nombre.section(u'.', 0, 0) + QStringLiteral("_signed.xml");
}

bool TbcFacturaE::FirmarFacturaE(const QString &PathArchivo, const QString &HuellaDigital, QString &Error)
{
    return FirmarXades(PathArchivo, PathFirmado(PathArchivo), HuellaDigital, nullptr, Error);
}
