// Joining PDF files with qpdf: every source is read without qpdf's recovery of damaged files,
// its pages are copied in order into a new document, the document is written in memory and
// only then replaces the destination, so a failure leaves the destination as it was and the
// destination may also be one of the sources.
#include "platform/comlib/bcVIVOVIRaruvuz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

// qpdf without its old PointerHolder type, which nothing here uses.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace {

QString Nativo(const QString &archivo)
{
    return QDir::toNativeSeparators(archivo);
}

// The warnings qpdf gave while reading a source, which are cleared; empty when none.
QString Avisos(QPDF &pdf)
{
    QStringList textos;
    for (const QPDFExc &e : pdf.getWarnings()) textos << QString::fromStdString(e.what());
    return textos.join(QStringLiteral("; "));
}

} // namespace

bool TbcVIVOVIRaruvuz::MergeListaArchivosPDF(const QString &ListaArchivos, const QString &ArchivoDestino,
                                             QString &msgError)
{
    msgError.clear();
    QStringList archivos;
    for (const QString &nombre : ListaArchivos.split(u','))
        if (!nombre.trimmed().isEmpty()) archivos << nombre.trimmed();
    if (archivos.isEmpty()) {
        msgError = QStringLiteral("No se ha indicado ningún archivo PDF que unir.");
        return false;
    }
    const QFileInfo destino(ArchivoDestino);
    if (ArchivoDestino.trimmed().isEmpty() || destino.fileName().isEmpty() || destino.isDir()) {
        msgError = QStringLiteral("Nombre de archivo no válido: \"%1\".").arg(Nativo(ArchivoDestino));
        return false;
    }

    QPDF union_;
    union_.emptyPDF();
    QPDFPageDocumentHelper paginas(union_);
    // The sources stay open until the document is written: their objects are read from them.
    std::vector<std::unique_ptr<QPDF>> fuentes;
    for (const QString &archivo : archivos) {
        if (!QFileInfo(archivo).isFile()) {
            msgError = QStringLiteral("No existe el archivo PDF \"%1\".").arg(Nativo(archivo));
            return false;
        }
        try {
            auto pdf = std::make_unique<QPDF>();
            pdf->setSuppressWarnings(true);
            pdf->setAttemptRecovery(false);
            pdf->processFile(QFile::encodeName(archivo).constData());
            for (QPDFPageObjectHelper &pagina : QPDFPageDocumentHelper(*pdf).getAllPages())
                paginas.addPage(pagina, false);
            if (const QString avisos = Avisos(*pdf); !avisos.isEmpty())
                throw std::runtime_error(avisos.toStdString());
            fuentes.push_back(std::move(pdf));
        } catch (const std::exception &e) {
            msgError = QStringLiteral("El archivo PDF \"%1\" no se puede leer: %2").arg(Nativo(archivo), QString::fromUtf8(e.what()));
            return false;
        }
    }

    QByteArray documento;
    try {
        QPDFWriter escritor(union_);
        escritor.setOutputMemory();
        escritor.write();
        for (size_t i = 0; i < fuentes.size(); ++i)
            if (const QString avisos = Avisos(*fuentes[i]); !avisos.isEmpty()) {
                msgError = QStringLiteral("El archivo PDF \"%1\" no se puede leer: %2").arg(Nativo(archivos[qsizetype(i)]), avisos);
                return false;
            }
        const std::shared_ptr<Buffer> salida = escritor.getBufferSharedPointer();
        documento = QByteArray(reinterpret_cast<const char *>(salida->getBuffer()), qsizetype(salida->getSize()));
    } catch (const std::exception &e) {
        // qpdf's message names the file it was reading.
        msgError = QStringLiteral("No se han podido unir los archivos PDF: ") + QString::fromUtf8(e.what());
        return false;
    }

    QSaveFile archivo(destino.absoluteFilePath());
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(documento) != documento.size() || !archivo.commit()) {
        msgError = QStringLiteral("No se ha podido escribir el archivo \"%1\": %2")
                       .arg(Nativo(destino.absoluteFilePath()), archivo.errorString());
        archivo.cancelWriting();
        return false;
    }
    return true;
}
