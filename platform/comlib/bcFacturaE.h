#pragma once
// TbcFacturaE: the suite library's Facturae signer. The document gets an enveloped XML
// signature (RSA-SHA256, inclusive C14N) with the XAdES-BES qualifying properties (signing
// time and signing certificate), made with xmlsec1 over OpenSSL; the certificate is the user's
// with that SHA-1 thumbprint (CertificadosUsuario.h). Never throws; callers make one object
// per call.
#include <QString>

class TbcFacturaE
{
public:
    // Signs the file into its signed copy: the folder, the file name up to its first "." and
    // "_signed.xml" (factura.v32.xml gives factura_signed.xml); the original stays. False with
    // the reason in Error when the file is not a readable XML document (a DOCTYPE refused),
    // the certificate or its key is not found, or the copy cannot be written.
    bool FirmarFacturaE(const QString &PathArchivo, const QString &HuellaDigital, QString &Error);

    // The signed copy's path for a file.
    static QString PathFirmado(const QString &PathArchivo);
};
