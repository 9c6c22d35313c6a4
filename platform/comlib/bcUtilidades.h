#pragma once
// TbcUtilidades: small utilities of the suite's library. CalcularSHA256 signs a message for a
// card-payment gateway under its scheme "HMAC_SHA256_V1": the merchant key (base64 of a
// 24-byte 3DES key) encrypts the operation's identifier (3DES in CBC mode, zero initial vector,
// the identifier padded with zero bytes to a multiple of 8); the result is the key of an
// HMAC-SHA256 of the message's UTF-8 bytes, returned in base64. EsCertificadoExpirado tests a
// certificate of the user's certificate folder; ValidarXMLConEsquema validates a document
// with libxml2's schema validator.
#include "platform/rtl/DateTime.h"

#include <QString>

class TbcUtilidades
{
public:
    // The signature in `Resultado`; false, with the reason in msgError and `Resultado` empty,
    // when the key is not base64 of 24 bytes, the identifier is empty or the library fails.
    // The key never appears in msgError.
    bool CalcularSHA256(const QString &texto, const QString &textoOperacion, const QString &Clave,
                        QString &Resultado, QString &msgError);

    // True when the certificate of the thumbprint is expired or cannot be used (not found,
    // without its key, not yet valid); FechaExpiracion gets its expiry date when it is found
    // (0 otherwise).
    bool EsCertificadoExpirado(const QString &HuellaDigital, TDateTime &FechaExpiracion);

    // Validates the document at pathXML against the schema at pathXDS. The schemas it imports
    // or includes are read only from files under basePathImportXSD (the schema's own folder
    // when empty); nothing is read from the network and the document's entities are not
    // expanded. Resultado is empty when the document is valid, else the validation messages
    // (or why the document or the schema could not be read).
    void ValidarXMLConEsquema(const QString &pathXML, const QString &pathXDS, const QString &basePathImportXSD,
                              QString &Resultado);
};
