#pragma once
// SHA-256 digests and Base64 through OpenSSL.
#include <QByteArray>
#include <QString>

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits.
QString ResumenSHA256Hex(const QByteArray &Datos);
// The Base64 encoding of the bytes, without line breaks.
QByteArray CodificarBase64(const QByteArray &Datos);
