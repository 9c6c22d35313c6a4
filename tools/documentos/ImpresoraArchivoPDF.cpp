#include "tools/documentos/ImpresoraArchivoPDF.h"

#include "platform/ui/Printers.h"

#include <QDir>
#include <QPrinter>

#include <memory>
#include <vector>

void UsarImpresoraArchivoPDFSiSePide()
{
    const QString carpeta = qEnvironmentVariable("KRM_CARPETA_IMPRESORA_PDF");
    if (carpeta.isEmpty()) return;
    static std::vector<std::unique_ptr<QPrinter>> trabajos;
    TServiciosImpresoras &servicios = ServiciosImpresoras();
    servicios.nombres = [] { return QStringList{QStringLiteral("PDF")}; };
    servicios.porDefecto = [] { return QStringLiteral("PDF"); };
    servicios.dispositivoTrabajo = [carpeta](const QString &) {
        QDir().mkpath(carpeta);
        int n = 1;
        while (QFile::exists(QDir(carpeta).filePath(QStringLiteral("trabajo-%1.pdf").arg(n)))) ++n;
        auto dispositivo = std::make_unique<QPrinter>(QPrinter::HighResolution);
        dispositivo->setOutputFormat(QPrinter::PdfFormat);
        dispositivo->setOutputFileName(QDir(carpeta).filePath(QStringLiteral("trabajo-%1.pdf").arg(n)));
        trabajos.push_back(std::move(dispositivo));
        return trabajos.back().get();
    };
}
