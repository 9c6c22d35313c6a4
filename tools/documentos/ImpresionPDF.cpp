#include "tools/documentos/ImpresionPDF.h"

#include "platform/ui/Printers.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>
#include <stdexcept>

namespace {

[[noreturn]] void Fallo(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

} // namespace

void ImprimirDocumentoPDF(const QString &Documento, const QString &Impresora)
{
    if (!QFileInfo(Documento).isFile()) Fallo(QStringLiteral("No existe el documento %1").arg(Documento));
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(Documento);
    if (!pdf || pdf->isLocked()) Fallo(QStringLiteral("El archivo %1 no es un documento PDF válido").arg(Documento));
    pdf->setRenderHint(Poppler::Document::Antialiasing, true);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, true);
    if (Impresora.isEmpty()) {
        SeleccionarImpresoraPorDefecto();
        if (NombreImpresoraActual().isEmpty()) Fallo(QStringLiteral("No hay ninguna impresora instalada"));
    } else if (!SeleccionarImpresora(Impresora)) {
        Fallo(QStringLiteral("La impresora %1 no está instalada").arg(Impresora));
    }
    QPrinter *dispositivo = DispositivoTrabajoImpresion();
    dispositivo->setDocName(QFileInfo(Documento).fileName());
    dispositivo->setFullPage(true);
    QPainter pintor;
    if (!pintor.begin(dispositivo))
        Fallo(QStringLiteral("No se puede imprimir en la impresora %1").arg(NombreImpresoraActual()));
    const QRectF papel = dispositivo->paperRect(QPrinter::DevicePixel);
    for (int n = 0; n < pdf->numPages(); ++n) {
        std::unique_ptr<Poppler::Page> pagina = pdf->page(n);
        if (!pagina) continue;
        if (n > 0) dispositivo->newPage();
        const QSizeF puntos = pagina->pageSizeF();
        if (puntos.isEmpty()) continue;
        // Rendered at the paper's resolution, 300 dots per inch at most.
        const double escala = std::min(papel.width() / puntos.width(), papel.height() / puntos.height());
        const double ppp = qBound(36.0, escala * 72.0, 300.0);
        const QImage imagen = pagina->renderToImage(ppp, ppp);
        pintor.setRenderHint(QPainter::SmoothPixmapTransform);
        pintor.drawImage(QRectF(QPointF(0, 0), puntos * escala), imagen);
    }
    if (!pintor.end()) Fallo(QStringLiteral("No se ha podido terminar la impresión en %1").arg(NombreImpresoraActual()));
}
