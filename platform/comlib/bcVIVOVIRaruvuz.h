#pragma once
// TbcVIVOVIRaruvuz: the suite's PDF signer. It signs a PDF with the private key and the
// certificate of a PKCS#12 file, or of the user's certificate store by its thumbprint: a signature field on the first page (a widget annotation
// listed in the document's form, SigFlags 3) whose value is a signature dictionary of the
// kind /Adobe.PPKLite /adbe.pkcs7.detached, holding a detached CMS signature (SHA-256, the
// certificate and its chain included) over the whole file but the signature's own contents.
//
// The document is rewritten whole, so a signature it already holds would stop verifying:
// such a document, like an encrypted or damaged one, is refused. The signed document is
// written beside the target under a work name and only takes the target's name once complete,
// so a failed signing never leaves a half-written or half-replaced target. Source and target
// may be the same file.
//
// It also joins PDF files into one, their pages in list order, and the destination is written
// whole or not at all. Word documents (.docx, .doc, .rtf, .odt …) become PDF through
// LibreOffice (ConversionLibreOffice.h).
//
// Every operation returns success and, on failure, the reason in msgError.
#include <QString>

class TbcVIVOVIRaruvuz
{
public:
    TbcVIVOVIRaruvuz() = default;

    // The signing certificate: a PKCS#12 file with the private key and the certificate (and,
    // optionally, its chain), and the file's password. Without a file the certificate is the
    // one of FirmarPDF's thumbprint in the user's certificate store (CertificadosUsuario.h).
    void AsignarCertificado(const QString &ArchivoPKCS12, const QString &ClavePKCS12);

    // Signs PathOrigen into PathDestino. A non-empty HuellaDigital must be the certificate's
    // SHA-1 thumbprint in hexadecimal (letter case and blanks do not count); with no file
    // assigned it chooses the certificate in the user's store. The signature's
    // rectangle on the first page goes from (X1, Y1) to (X2, Y2) in points from the page's
    // lower-left corner, in either order; a visible signature shows the signer's name and the
    // signing time in it, an invisible one has an empty rectangle.
    bool FirmarPDF(const QString &PathOrigen, const QString &PathDestino, const QString &HuellaDigital,
                   bool FirmaVisible, int X1, int Y1, int X2, int Y2, QString &msgError);

    // Joins the PDF files of ListaArchivos (names separated by ",", empty names skipped, a ","
    // after the last one allowed) into ArchivoDestino, which may be one of them: every page of
    // each file, in list order. A file that cannot be read whole names itself in msgError, and
    // the destination is then left as it was.
    bool MergeListaArchivosPDF(const QString &ListaArchivos, const QString &ArchivoDestino, QString &msgError);

    // Converts the Word document into the PDF ArchivoPDF (replaced when it exists; left as it
    // was when the conversion fails). Fails when LibreOffice is not installed or cannot read the document.
    bool MSWordAPDF(const QString &ArchivoWord, const QString &ArchivoPDF, QString &msgError);

    // Bytes kept in the file for the DER signature (it is written there in hexadecimal).
    static constexpr int kTamanoFirma = 16384;

private:
    QString m_archivoPKCS12;
    QString m_clavePKCS12;
};
