#include "tools/documentos/ImpresoraArchivoPDF.h"

#include "platform/ui/Printers.h"

#include <QDir>
#include <QFile>

void UsarImpresoraArchivoPDFSiSePide()
{
    const QString carpeta = qEnvironmentVariable("KRM_CARPETA_IMPRESORA_PDF");
    if (carpeta.isEmpty()) return;
    TServiciosImpresoras &servicios = ServiciosImpresoras();
    servicios.nombres = [] { return QStringList{QStringLiteral("PDF")}; };
    servicios.porDefecto = [] { return QStringLiteral("PDF"); };
    servicios.trabajoPDF = [carpeta](const QString &, const QString &, const QByteArray &Documento) {
        if (!QDir().mkpath(carpeta)) return QStringLiteral("No se puede crear la carpeta %1").arg(carpeta);
        const QDir destino(carpeta);
        int n = 1;
        while (QFile::exists(destino.filePath(QStringLiteral("trabajo-%1.pdf").arg(n)))) ++n;
        QFile trabajo(destino.filePath(QStringLiteral("trabajo-%1.pdf").arg(n)));
        // A new file only: a job never overwrites another one.
        if (!trabajo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return trabajo.errorString();
        if (trabajo.write(Documento) != Documento.size() || !trabajo.flush()) {
            const QString error = trabajo.errorString();
            trabajo.remove();
            return error;
        }
        return QString();
    };
}
