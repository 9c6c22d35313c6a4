#pragma once
// A key and a self-signed certificate made on the spot for tests that need TLS peers or
// signatures: PEM files and a PKCS#12 bundle in a folder of the test.
#include <QString>

struct CertificadoPrueba
{
    QString archivoClave;        // PEM private key (RSA 2048, unencrypted)
    QString archivoCertificado;  // PEM self-signed certificate
    QString archivoPkcs12;       // PKCS#12 with key and certificate
    QString clavePkcs12;         // the PKCS#12 password
    QString huellaSha1;          // upper-case hexadecimal SHA-1 of the certificate's DER
};

// CN=nombreComun, subjectAltName DNS:localhost and IP:127.0.0.1, valid from now for
// `diasValidez` days (a year by default); with 0 or fewer days it expired that many days ago
// (-1: yesterday) after being valid for a month. Files are named after nombreComun inside
// carpeta; throws std::runtime_error on failure. The serial number is `numeroSerie` when
// positive, else taken from the clock (and distinct within the process). Certificates made in
// one test case have keys of their own; a later case gets the same keys again for the same
// names asked in the same order.
CertificadoPrueba CrearCertificadoPrueba(const QString &carpeta, const QString &nombreComun,
                                         const QString &clavePkcs12 = QStringLiteral("prueba"),
                                         long numeroSerie = 0, int diasValidez = 365);
