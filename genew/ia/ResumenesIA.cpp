// SHA-256 and Base64 of OpenSSL's libcrypto.
#include "genew/ia/ResumenesIA.h"

#include "genew/ia/OpenAIClient.h"

#include <openssl/evp.h>

QString ResumenSHA256Hex(const QByteArray &Datos)
{
    // The buffer fits the longest digest OpenSSL supports; largo receives the bytes really
    // written, 32 for SHA-256, which give 64 digits.
    unsigned char resumen[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    if (EVP_Digest(Datos.constData(), size_t(Datos.size()), resumen, &largo, EVP_sha256(), nullptr) != 1)
        throw EOpenAIClient(QStringLiteral("No se ha podido calcular el resumen SHA-256."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(resumen), int(largo)).toHex());
}

QByteArray CodificarBase64(const QByteArray &Datos)
{
    if (Datos.isEmpty()) return {};
    // Four characters per started group of three bytes, plus one for the terminating zero that
    // EVP_EncodeBlock writes: 4 bytes need 9, and truncate keeps 8.
    QByteArray salida(4 * ((Datos.size() + 2) / 3) + 1, '\0');
    const int largo = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(salida.data()),
                                      reinterpret_cast<const unsigned char *>(Datos.constData()), int(Datos.size()));
    salida.truncate(largo);
    return salida;
}
