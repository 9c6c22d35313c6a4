// Salted PBKDF2-HMAC-SHA256 hashes of access keys through the system's crypto library.
#include "platform/comlib/HashClaveAcceso.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

// Derives a slow hash from a key and later checks typed keys against the stored text. That text
// carries its iteration count and salt, so a check repeats the derivation with the stored values
// and not with this variable; changing it affects new hashes only.
int IteracionesHashClaveAcceso = 600000;

namespace {

// Also tells hashes from keys in clear, so changing it would make existing hashes be compared as
// plain text.
const QString kPrefijo = QStringLiteral("pbkdf2-sha256");
constexpr int kBytesSal = 16;
constexpr int kBytesHash = 32;
// A stored cost beyond this is refused rather than computed (a damaged or hostile row must not
// hold the login for minutes).
constexpr int kIteracionesMaximas = 10000000;

QByteArray Derivar(const QByteArray &clave, const QByteArray &sal, int iteraciones, int longitud)
{
    QByteArray salida(longitud, '\0');
    if (PKCS5_PBKDF2_HMAC(clave.constData(), int(clave.size()),
                          reinterpret_cast<const unsigned char *>(sal.constData()), int(sal.size()),
                          iteraciones, EVP_sha256(), longitud,
                          reinterpret_cast<unsigned char *>(salida.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return salida;
}

bool IgualesTiempoConstante(const QByteArray &a, const QByteArray &b)
{
    // Lengths are not secret; the contents are compared whole.
    if (a.size() != b.size()) {
        // Compares a with itself and drops the result, so that unequal lengths cost a pass over
        // the contents as well.
        CRYPTO_memcmp(a.constData(), a.constData(), size_t(a.size()));
        return false;
    }
    return a.isEmpty() || CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

struct Hash
{
    int iteraciones = 0;
    QByteArray sal;
    QByteArray valor;
};

// Use h only when this returns true, as the iteration count is stored before it is checked.
bool Leer(const QString &texto, Hash &h)
{
    // Base64 has no "$", so a well-formed text splits into exactly four parts.
    const QStringList partes = texto.split(u'$');
    if (partes.size() != 4 || partes[0] != kPrefijo) return false;
    bool ok = false;
    h.iteraciones = partes[1].toInt(&ok);
    if (!ok || h.iteraciones < 1 || h.iteraciones > kIteracionesMaximas) return false;
    const auto sal = QByteArray::fromBase64Encoding(partes[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto valor = QByteArray::fromBase64Encoding(partes[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty hash must be refused: zero bytes would be derived and would equal it for any key.
    // The 64-byte limit bounds the length derived later.
    if (!sal || !valor || sal.decoded.isEmpty() || valor.decoded.isEmpty() || valor.decoded.size() > 64) return false;
    h.sal = sal.decoded;
    h.valor = valor.decoded;
    return true;
}

} // namespace

QString CalcularHashClaveAcceso(const QString &Clave)
{
    QByteArray sal(kBytesSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sal.data()), kBytesSal) != 1)
        throw std::runtime_error("no random salt");
    // Held to the range Leer accepts, so that what is written can be read back: 0 becomes 1 and
    // 20000000 becomes 10000000.
    const int iteraciones = qBound(1, IteracionesHashClaveAcceso, kIteracionesMaximas);
    const QByteArray valor = Derivar(Clave.toUtf8(), sal, iteraciones, kBytesHash);
    return kPrefijo + u'$' + QString::number(iteraciones) + u'$' + QString::fromLatin1(sal.toBase64())
        + u'$' + QString::fromLatin1(valor.toBase64());
}

bool EsHashClaveAcceso(const QString &Almacenada)
{
    Hash h;
    return Leer(Almacenada, h);
}

bool ClaveAccesoCoincide(const QString &Clave, const QString &Almacenada)
{
    if (Almacenada.startsWith(kPrefijo + u'$')) {
        Hash h;
        // Must not fall through to the comparison in clear, where typing the damaged text itself
        // would match.
        if (!Leer(Almacenada, h)) return false;
        try {
            // The length comes from the stored hash, so hashes of a size other than kBytesHash can
            // still be checked.
            return IgualesTiempoConstante(Derivar(Clave.toUtf8(), h.sal, h.iteraciones, int(h.valor.size())), h.valor);
        } catch (const std::exception &) {
            return false;
        }
    }
    return IgualesTiempoConstante(Clave.toUtf8(), Almacenada.toUtf8());
}
