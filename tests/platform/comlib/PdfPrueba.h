#pragma once
// Small PDF documents for the tests of the PDF classes, written with qpdf: A4 pages with one
// line of text each, "<etiqueta> <n>", and the texts of a document's pages read back.
#include <QFile>
#include <QString>
#include <QStringList>

// qpdf without its old PointerHolder type, which nothing here uses.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>

// A document of `paginas` pages; with object streams the way newer producers write it.
inline void CrearPDF(const QString &archivo, int paginas, bool flujosDeObjetos,
                     const QString &etiqueta = QStringLiteral("Pagina"))
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle fuente = QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    QPDFPageDocumentHelper documento(pdf);
    for (int i = 1; i <= paginas; ++i) {
        QPDFObjectHandle pagina = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] >>");
        QPDFObjectHandle recursos = QPDFObjectHandle::newDictionary();
        recursos.replaceKey("/Font", QPDFObjectHandle::newDictionary());
        recursos.getKey("/Font").replaceKey("/F1", fuente);
        pagina.replaceKey("/Resources", recursos);
        pagina.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "BT /F1 24 Tf 72 720 Td (" + etiqueta.toStdString()
                                                                              + ' ' + std::to_string(i) + ") Tj ET"));
        documento.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(pagina)), false);
    }
    QPDFWriter w(pdf, QFile::encodeName(archivo).constData());
    w.setObjectStreamMode(flujosDeObjetos ? qpdf_o_generate : qpdf_o_disable);
    w.write();
}

// The text shown by each page of a document made by CrearPDF, in page order.
inline QStringList TextosPaginasPDF(const QString &archivo)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(archivo).constData());
    QStringList r;
    for (QPDFPageObjectHelper &pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const auto datos = pagina.getObjectHandle().getKey("/Contents").getStreamData();
        const QByteArray texto(reinterpret_cast<const char *>(datos->getBuffer()), qsizetype(datos->getSize()));
        const qsizetype a = texto.indexOf('('), b = texto.lastIndexOf(')');
        r << (a >= 0 && b > a ? QString::fromLatin1(texto.mid(a + 1, b - a - 1)) : QString());
    }
    return r;
}
