#pragma once
// The user's signing certificates as files: the folder the program names (the user's
// certificate folder), each file a PKCS#12 bundle (".p12", ".pfx") or PEM text holding
// certificates and private keys. A certificate is chosen by the SHA-1 thumbprint of its DER
// form (hexadecimal, case, blanks and ":" ignored); its private key comes from the same
// PKCS#12 bundle, or from any PEM file of the folder whose key matches the certificate.
// Encrypted keys and bundles are opened with the folder's password, and bundles also with the
// empty one. Files over 1 MB are not read.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

struct TAlmacenCertificados
{
    QString Carpeta;
    QString Clave; // password of the bundles and encrypted keys, in clear
};

// Where the program's certificates lie; the program installs it, tests set it. Unset, the
// store is empty.
std::function<TAlmacenCertificados()> &AlmacenCertificadosUsuario();

struct TCertificadoUsuario
{
    QByteArray CertificadoPEM; // the certificate
    QByteArray ClavePEM;       // its private key, unencrypted PKCS#8
    QDateTime ValidoDesde;     // its validity, in UTC
    QDateTime ValidoHasta;
};

// The certificate with that thumbprint and its key; false with the reason in Error when the
// thumbprint is empty, the folder cannot be read, no certificate has it or its key is missing.
// A certificate found without its key still fills CertificadoPEM and the validity dates. When
// no certificate has the thumbprint, the reason names the files that could not be read (not
// certificates, or not opened with the folder's password); the password is never in it.
bool BuscarCertificadoUsuario(const QString &HuellaDigital, TCertificadoUsuario &Certificado, QString &Error);
