// TMDServiciosWeb: the encoders the carrier request builders share: a file as Base64 text and
// the SHA-1 digest of a text.
#include "web_services/SWEBMODU.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/Cp1252.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

// Turns a file into Base64 text and a text into its SHA-1 digest, each in one independent method
// that leaves its answer in Resultado.
void TMDServiciosWeb::ArchivoEnBase64(const QString &PathArchivo, QString &Resultado)
{
    QFile archivo(PathArchivo);
    if (!archivo.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("No se puede abrir el archivo ") + PathArchivo);
    const QByteArray codificado = archivo.readAll().toBase64();
    QStringList lineas;
    // Cuts the text into lines of 76 characters with no break after the last: 100 bytes encode to
    // 136 characters, giving lines of 76 and 60.
    for (qsizetype i = 0; i < codificado.size(); i += 76) lineas << QString::fromLatin1(codificado.mid(i, 76));
    Resultado = lineas.join(QStringLiteral("\r\n"));
}

// Gives 40 lowercase hexadecimal digits. A failure in OpenSSL raises nothing and leaves Resultado
// empty, so callers must check for that.
void TMDServiciosWeb::CalcularSHA1(const QString &Texto, QString &Resultado)
{
    // The carriers digest the text's Windows-1252 bytes.
    Resultado.clear();
    const QByteArray bytes = Cp1252::encode(Texto);
    // Owns the context, so it is freed on the early return too.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char resumen[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    if (!contexto || EVP_DigestInit_ex(contexto.get(), EVP_sha1(), nullptr) != 1
        || EVP_DigestUpdate(contexto.get(), bytes.constData(), size_t(bytes.size())) != 1
        || EVP_DigestFinal_ex(contexto.get(), resumen, &largo) != 1)
        return;
    Resultado = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(resumen), int(largo)).toHex());
}
