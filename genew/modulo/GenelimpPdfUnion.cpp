/*
 * Turns a list of PDF files into one target, choosing by their number: a single file is read whole
 * into memory and written by Copiar, while two or more go to the COM library's merge. Both paths
 * report through the same error text, and the sources are removed only after it is set, so the
 * target must not be one of them.
 */
#include "genew/modulo/GenelimpPdfUnion.h"

#include "platform/comlib/bcVIVOVIRaruvuz.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace genelimppdf {

namespace {

// Copies the file over the target through a save file; the reason of a failure, else empty.
QString Copiar(const QString &origen, const QString &destino)
{
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return QStringLiteral("No se puede leer el archivo \"%1\": %2")
            .arg(QDir::toNativeSeparators(origen), entrada.errorString());
    const QByteArray datos = entrada.readAll();
    QSaveFile salida(destino);
    // The tests run in order, so a short write never reaches commit, and an earlier target keeps
    // its content.
    if (!salida.open(QIODevice::WriteOnly) || salida.write(datos) != datos.size() || !salida.commit()) {
        salida.cancelWriting();
        return QStringLiteral("No se ha podido escribir el archivo \"%1\": %2")
            .arg(QDir::toNativeSeparators(destino), salida.errorString());
    }
    return QString();
}

} // namespace

QString UnirArchivosPDF(const QStringList &Archivos, const QString &Destino)
{
    QString error;
    if (Archivos.size() == 1) {
        error = Copiar(Archivos.first(), Destino);
    } else if (Archivos.size() > 1) {
        TbcVIVOVIRaruvuz com;
        // The list travels as one text with a comma after each path, the last included:
        // "a.pdf,b.pdf,".
        com.MergeListaArchivosPDF(Archivos.join(u',') + u',', Destino, error);
    }
    for (const QString &archivo : Archivos) QFile::remove(archivo);
    return error;
}

} // namespace genelimppdf
