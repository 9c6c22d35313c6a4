#include "tools/documentos/ImpresionPDF.h"

#include "platform/ui/Printers.h"

#include <QFile>
#include <QFileInfo>

#include <poppler-qt6.h>

#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void FalloImpresion(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

} // namespace

void ImprimirDocumentoPDF(const QString &Documento, const QString &Impresora)
{
    if (!QFileInfo(Documento).isFile()) FalloImpresion(QStringLiteral("No existe el documento %1").arg(Documento));
    QFile archivo(Documento);
    if (!archivo.open(QIODevice::ReadOnly))
        FalloImpresion(QStringLiteral("No se puede leer el documento %1: %2").arg(Documento, archivo.errorString()));
    const QByteArray datos = archivo.readAll();
    // Only a document the printer can render goes to it.
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::loadFromData(datos);
    if (!pdf || pdf->isLocked() || pdf->numPages() < 1)
        FalloImpresion(QStringLiteral("El archivo %1 no es un documento PDF válido").arg(Documento));
    QString impresora = Impresora;
    if (impresora.isEmpty()) {
        impresora = NombreImpresoraPorDefecto();
        if (impresora.isEmpty()) FalloImpresion(QStringLiteral("No hay ninguna impresora instalada"));
    } else if (!NombresImpresoras().contains(impresora)) {
        FalloImpresion(QStringLiteral("La impresora %1 no está instalada").arg(impresora));
    }
    const QString error = EnviarTrabajoPDF(impresora, QFileInfo(Documento).fileName(), datos);
    if (!error.isEmpty())
        FalloImpresion(QStringLiteral("No se ha podido imprimir %1 en la impresora %2. Motivo: %3").arg(Documento, impresora, error));
}
