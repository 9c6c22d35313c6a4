#include "tools/documentos/ArchivoParametros.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/TextEncoding.h"

#include <stdexcept>

QStringList LeerLineasArchivo(const QString &Archivo)
{
    TStringList lineas;
    try {
        lineas.LoadFromFile(Archivo);
    } catch (const std::exception &) {
        throw std::runtime_error(QStringLiteral("No se puede leer el archivo %1").arg(Archivo).toStdString());
    }
    return lineas.toQStringList();
}

QString ValorParametro(const QStringList &Lineas, const QString &Nombre)
{
    const QString prefijo = Nombre + u'=';
    for (const QString &linea : Lineas)
        if (linea.startsWith(prefijo)) return linea.mid(prefijo.size());
    return QString();
}

void EscribirLineasArchivo(const QString &Archivo, const QStringList &Lineas)
{
    TStringList lista;
    for (const QString &linea : Lineas) lista.Add(linea);
    const TextEncoding codificacion = canEncodeText(Lineas.join(QString()), TextEncoding::Windows1252)
        ? TextEncoding::Windows1252
        : TextEncoding::Utf8Bom;
    lista.SaveToFile(Archivo, codificacion);
}
