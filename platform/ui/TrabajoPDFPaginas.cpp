// PDF documents split into upright one-page documents with qpdf, each sent as a PDF job.
// The page's orientation is that of its media box after its own /Rotate: a page already turned
// upright by its rotation is left as it is.
#include "platform/ui/TrabajoPDFPaginas.h"

#include "platform/ui/Printers.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <stdexcept>

namespace {

bool EsPaginaApaisada(QPDFPageObjectHelper &Pagina)
{
    QPDFObjectHandle caja = Pagina.getMediaBox();
    // A page without a usable media box counts as upright and is not turned.
    if (!caja.isRectangle()) return false;
    const QPDFObjectHandle::Rectangle r = caja.getArrayAsRectangle();
    double ancho = std::fabs(r.urx - r.llx), alto = std::fabs(r.ury - r.lly);
    QPDFObjectHandle giro = Pagina.getAttribute("/Rotate", false);
    const int grados = giro.isInteger() ? int(giro.getIntValue()) : 0;
    // The remainder is made positive before the test, since C++ keeps the sign: -90 gives -90,
    // then 90, and 270 also gives 90, so both swap the sides; 180 gives 0 and does not. A box of
    // 842 by 595 with a rotation of 90 is therefore measured as 595 by 842, upright.
    if (((grados % 180) + 180) % 180 == 90) std::swap(ancho, alto);
    return ancho > alto;
}

QByteArray EscribirDocumentoPDF(QPDF &Pdf)
{
    QPDFWriter escritor(Pdf);
    escritor.setOutputMemory();
    escritor.write();
    const std::shared_ptr<Buffer> salida = escritor.getBufferSharedPointer();
    // The bytes are copied, as the writer's buffer is released on return.
    return QByteArray(reinterpret_cast<const char *>(salida->getBuffer()), qsizetype(salida->getSize()));
}

} // namespace

QList<QByteArray> PaginasPDFVerticales(const QByteArray &Documento)
{
    QPDF origen;
    origen.setSuppressWarnings(true);
    // Without recovery, a damaged document raises an exception instead of being rebuilt by
    // guesswork.
    origen.setAttemptRecovery(false);
    // qpdf reads from the caller's bytes without copying them, so Documento must outlive origen.
    // The name given only labels error messages.
    origen.processMemoryFile("etiqueta.pdf", Documento.constData(), size_t(Documento.size()));
    QList<QByteArray> paginas;
    for (QPDFPageObjectHelper &pagina : QPDFPageDocumentHelper(origen).getAllPages()) {
        QPDF una;
        una.emptyPDF();
        QPDFPageDocumentHelper(una).addPage(pagina, false);
        // The turn is applied to the page now inside una, so it has to be fetched from there; the
        // source document keeps its own rotation.
        QPDFPageObjectHelper copia = QPDFPageDocumentHelper(una).getAllPages().front();
        // The 90 degrees are added to the page's existing rotation.
        if (EsPaginaApaisada(copia)) copia.rotatePage(90, true);
        // Written while origen is still alive, because the copied page may still draw its stream
        // data from it.
        paginas << EscribirDocumentoPDF(una);
    }
    return paginas;
}

QString EnviarTrabajoPDFPorPaginas(const QString &Impresora, const QString &Titulo, const QByteArray &Documento)
{
    QList<QByteArray> paginas;
    // Every page is prepared before the first job goes out, so a document that fails on a later
    // page prints nothing.
    try {
        paginas = PaginasPDFVerticales(Documento);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    // Jobs already accepted are not withdrawn: if the third page fails, the first two stay sent
    // and the fourth is never tried.
    for (const QByteArray &pagina : paginas)
        if (const QString error = EnviarTrabajoPDF(Impresora, Titulo, pagina); !error.isEmpty()) return error;
    return QString();
}
