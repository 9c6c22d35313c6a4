// The signature of payment-gateway messages over OpenSSL: 3DES for the operation's key, then
// HMAC-SHA256. Every buffer that held key material is cleared before it is freed.
#include "platform/comlib/bcUtilidades.h"

#include <QByteArray>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

namespace {

// Lets unique_ptr free the cipher context however ClaveOperacion ends.
struct LiberarCifrado
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

// Clears the bytes when it goes out of scope.
struct Borrar
{
    // This refers to the array, not to its buffer at the time, so an array filled after the guard
    // is declared is cleared too. The guard must be declared after its array, so that it is
    // destroyed first.
    QByteArray &datos;
    ~Borrar()
    {
        if (!datos.isEmpty()) OPENSSL_cleanse(datos.data(), size_t(datos.size()));
    }
};

// Three 8-byte DES keys, one after the other.
constexpr int kLongitudClave3DES = 24;
constexpr int kBloque3DES = 8;

// The identifier encrypted with the key: 3DES-CBC, zero vector, zero padding, no other padding.
bool ClaveOperacion(const QByteArray &clave, QByteArray identificador, QByteArray &resultado)
{
    // A 12-byte identifier leaves a remainder of 4 and gets 4 zero bytes, making 16; one of 16
    // bytes is left as it is. The cipher's own padding is off, so a length that is no multiple of
    // 8 would make the final step fail.
    const int resto = int(identificador.size() % kBloque3DES);
    if (resto != 0) identificador.append(QByteArray(kBloque3DES - resto, '\0'));
    std::unique_ptr<EVP_CIPHER_CTX, LiberarCifrado> ctx(EVP_CIPHER_CTX_new());
    const unsigned char vector[kBloque3DES] = {};
    // One block more than the input, the room that EVP asks for in an output buffer; the
    // truncation below cuts it to the bytes written.
    resultado = QByteArray(identificador.size() + kBloque3DES, '\0');
    int escritos = 0, finales = 0;
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_des_ede3_cbc(), nullptr,
                              reinterpret_cast<const unsigned char *>(clave.constData()), vector) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(resultado.data()), &escritos,
                             reinterpret_cast<const unsigned char *>(identificador.constData()),
                             int(identificador.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(resultado.data()) + escritos, &finales) == 1;
    // On failure the result is left empty, so no partial key remains for the caller to use.
    resultado.truncate(ok ? escritos + finales : 0);
    return ok;
}

} // namespace

bool TbcUtilidades::CalcularSHA256(const QString &texto, const QString &textoOperacion, const QString &Clave,
                                   QString &Resultado, QString &msgError)
{
    Resultado.clear();
    msgError.clear();
    // This decoding skips characters outside the base64 alphabet instead of failing, so the length
    // test below is what rejects a wrong key. A right one has 32 characters, giving 24 bytes.
    QByteArray clave = QByteArray::fromBase64(Clave.trimmed().toLatin1());
    Borrar borrarClave{clave};
    // EVP_EncryptInit_ex gets a bare pointer and reads 24 bytes from it, so a shorter key must not
    // get past this point.
    if (clave.size() != kLongitudClave3DES) {
        msgError = QStringLiteral("La clave de firma no es válida: debe ser el base64 de 24 bytes.");
        return false;
    }
    // An empty identifier would encrypt to zero bytes, and the HMAC key would then no longer
    // depend on the merchant's key.
    if (textoOperacion.isEmpty()) {
        msgError = QStringLiteral("Falta el número de la operación que se firma.");
        return false;
    }
    QByteArray derivada;
    Borrar borrarDerivada{derivada};
    if (!ClaveOperacion(clave, textoOperacion.toUtf8(), derivada)) {
        msgError = QStringLiteral("No se ha podido cifrar la clave de la operación.");
        return false;
    }
    const QByteArray mensaje = texto.toUtf8();
    unsigned char firma[EVP_MAX_MD_SIZE];
    unsigned int longitud = 0;
    if (!HMAC(EVP_sha256(), derivada.constData(), int(derivada.size()),
              reinterpret_cast<const unsigned char *>(mensaje.constData()), size_t(mensaje.size()), firma, &longitud)) {
        msgError = QStringLiteral("No se ha podido calcular la firma HMAC-SHA256.");
        return false;
    }
    // The 32 bytes of the HMAC become 44 base64 characters.
    Resultado = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(firma), int(longitud)).toBase64());
    return true;
}
