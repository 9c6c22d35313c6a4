#pragma once
// TbcUtilidades: small utilities of the suite's library. CalcularSHA256 signs a message for a
// card-payment gateway under its scheme "HMAC_SHA256_V1": the merchant key (base64 of a
// 24-byte 3DES key) encrypts the operation's identifier (3DES in CBC mode, zero initial vector,
// the identifier padded with zero bytes to a multiple of 8); the result is the key of an
// HMAC-SHA256 of the message's UTF-8 bytes, returned in base64.
#include <QString>

class TbcUtilidades
{
public:
    // The signature in `Resultado`; false, with the reason in msgError and `Resultado` empty,
    // when the key is not base64 of 24 bytes, the identifier is empty or the library fails.
    // The key never appears in msgError.
    bool CalcularSHA256(const QString &texto, const QString &textoOperacion, const QString &Clave,
                        QString &Resultado, QString &msgError);
};
