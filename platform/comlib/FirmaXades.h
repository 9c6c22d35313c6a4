#pragma once
// The suite library's enveloped XAdES signature: an XML-DSig signature (RSA-SHA256, inclusive
// C14N) appended to the document's root, with the XAdES qualifying properties (signing time,
// signing certificate and, when a policy is given, the signature policy the signature follows:
// XAdES-EPES), made with xmlsec1 over OpenSSL. The certificate is the user's with that SHA-1
// thumbprint (CertificadosUsuario.h). Never throws.
#include <QString>

struct TPoliticaFirma
{
    QString Url;  // the policy's identifier, its web address
    QString Hash; // base64 SHA-256 digest of the policy document
};

// Signs the file at PathArchivo into PathDestino (the original stays); without a policy
// (nullptr) the signature is XAdES-BES. False with the reason in Error when the file is not a
// readable XML document (a DOCTYPE refused), the certificate or its key is not found, or the
// copy cannot be written.
bool FirmarXades(const QString &PathArchivo, const QString &PathDestino, const QString &HuellaDigital,
                 const TPoliticaFirma *Politica, QString &Error);

// Starts the XML signature library once for the program; false with the reason in Error when
// it cannot start.
bool IniciarBibliotecaFirma(QString &Error);
