/*
 * Encrypts texts with AES-256-GCM and turns them back, keeping each one as a marked line of
 * base64. Both directions take the same key from a file, which is made with random bytes the first
 * time it is needed. The file's path is worked out again on every use, from a variable, an INI
 * entry or a default place. Encrypting reports failure by an exception, while decrypting answers
 * with an empty text. A value without the mark passes through decryption unchanged, so clear and
 * encrypted values can stand side by side.
 */
#include "platform/comlib/CifradoSecretos.h"

#include "platform/rtl/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

// When set, this path wins over the INI entry and the default place.
QString ArchivoClaveSecretos;

std::function<QString()> &ArchivoINISecretos()
{
    static std::function<QString()> archivo;
    return archivo;
}

namespace {

// The mark is the only sign that a value is encrypted. If it changed, values already stored would
// be taken for clear text and returned as they are.
const QString kMarca = QStringLiteral("KRMSEC1:");
constexpr int kLongitudClave = 32;
constexpr int kLongitudNonce = 12;
constexpr int kLongitudTag = 16;

struct LiberarContexto
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Contexto = std::unique_ptr<EVP_CIPHER_CTX, LiberarContexto>;

// The first place that yields a path wins: the variable, then the INI entry, then the user's
// configuration folder. A missing INI file or a blank entry simply moves on to the next.
QString RutaClave()
{
    if (!ArchivoClaveSecretos.isEmpty()) return ArchivoClaveSecretos;
    const QString archivoINI = ArchivoINISecretos() ? ArchivoINISecretos()() : QString();
    if (!archivoINI.isEmpty() && QFileInfo::exists(archivoINI)) {
        try {
            const QString valor = TIniFile(archivoINI)
                                      .ReadString(QStringLiteral("Configuración"), QStringLiteral("ArchivoClaveSecretos"), QString())
                                      .trimmed();
            if (!valor.isEmpty()) return valor;
        } catch (const std::exception &) {
            // An unreadable INI file leaves the default place.
        }
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Dorvantix/ClaveSecretos.key");
}

// The key of the file, made with fresh random bytes when the file does not exist.
QByteArray Clave()
{
    // The lock keeps two threads of this process from making the key at once; between processes
    // O_EXCL does that.
    static QMutex mutex;
    QMutexLocker bloqueo(&mutex);
    const QString ruta = RutaClave();
    const QByteArray nombre = QFile::encodeName(ruta);
    QFile archivo(ruta);
    if (!archivo.exists()) {
        const QString carpeta = QFileInfo(ruta).absolutePath();
        if (!QDir(carpeta).exists()) {
            // Only a folder made here is closed to other users; one that already exists keeps its
            // permissions.
            QDir().mkpath(carpeta);
            ::chmod(QFile::encodeName(carpeta).constData(), 0700);
        }
        QByteArray nueva(kLongitudClave, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(nueva.data()), kLongitudClave) != 1)
            throw std::runtime_error("No es posible generar la clave de cifrado de secretos");
        // The 32 bytes become 44 characters of base64, 45 with the line end that the reading trims
        // off.
        const QByteArray texto = nueva.toBase64() + '\n';
        // O_EXCL: when another process made the file meanwhile, its key is the one read below.
        const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            const bool escrito = ::write(fd, texto.constData(), size_t(texto.size())) == texto.size();
            ::close(fd);
            // A half-written key would fail the length check on every later use, so it is removed
            // and the next call can make a new one.
            if (!escrito) {
                ::unlink(nombre.constData());
                throw std::runtime_error("No es posible grabar la clave de cifrado de secretos en " + ruta.toStdString());
            }
        } else if (!archivo.exists()) {
            throw std::runtime_error("No es posible crear la clave de cifrado de secretos en " + ruta.toStdString());
        }
    }
    if (!archivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("No es posible leer la clave de cifrado de secretos de " + ruta.toStdString());
    // A key just made is also read back from the file, so one path serves new keys, existing ones
    // and those made by another process.
    const QByteArray clave = QByteArray::fromBase64(archivo.readAll().trimmed());
    if (clave.size() != kLongitudClave)
        throw std::runtime_error("La clave de cifrado de secretos de " + ruta.toStdString() + " no es válida");
    return clave;
}

const unsigned char *U(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

} // namespace

bool EsSecretoCifrado(const QString &Valor)
{
    return Valor.startsWith(kMarca);
}

// An empty text stays empty and needs no key. For a text of 5 bytes the result is the mark
// followed by 44 characters, the base64 of 12 bytes of nonce, 5 of ciphertext and 16 of tag.
QString CifrarSecreto(const QString &Claro)
{
    if (Claro.isEmpty()) return QString();
    const QByteArray clave = Clave();
    // GCM must not use a nonce twice with the same key, so each call draws a new one; the same
    // text thus encrypts differently each time.
    QByteArray nonce(kLongitudNonce, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), kLongitudNonce) != 1)
        throw std::runtime_error("No es posible cifrar el secreto");
    const QByteArray claro = Claro.toUtf8();
    QByteArray cifrado(claro.size() + 16, '\0');
    QByteArray tag(kLongitudTag, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, total = 0;
    // The order matters: the nonce length is set before key and nonce are given, and the tag
    // exists only after the final step. total saves the first count because the final call
    // overwrites n.
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kLongitudNonce, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(clave), U(nonce)) == 1
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()), &n, U(claro), int(claro.size())) == 1
        && (total = n, EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(cifrado.data()) + total, &n) == 1)
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kLongitudTag, tag.data()) == 1;
    if (!ok) throw std::runtime_error("No es posible cifrar el secreto");
    cifrado.truncate(total + n);
    return kMarca + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

QString DescifrarSecreto(const QString &Guardado)
{
    if (!EsSecretoCifrado(Guardado)) return Guardado;
    const QByteArray datos = QByteArray::fromBase64(Guardado.mid(kMarca.size()).toLatin1());
    // Fewer than 28 bytes cannot hold nonce and tag. The check also keeps the length of the middle
    // part below from going negative.
    if (datos.size() < kLongitudNonce + kLongitudTag) return QString();
    const QByteArray nonce = datos.left(kLongitudNonce);
    const QByteArray tag = datos.right(kLongitudTag);
    const QByteArray cifrado = datos.mid(kLongitudNonce, datos.size() - kLongitudNonce - kLongitudTag);
    QByteArray clave;
    try {
        clave = Clave();
    } catch (const std::exception &) {
        return QString();
    }
    QByteArray claro(cifrado.size() + 16, '\0');
    Contexto ctx(EVP_CIPHER_CTX_new());
    int n = 0, total = 0;
    // The control call takes a pointer to writable memory, so it gets a copy of its own.
    QByteArray tagCopia = tag;
    // The expected tag has to be set before the final step, which compares it with the data. Until
    // that step succeeds, claro holds unverified bytes and is not used.
    const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kLongitudNonce, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(clave), U(nonce)) == 1
        && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()), &n, U(cifrado), int(cifrado.size())) == 1
        && (total = n, EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kLongitudTag, tagCopia.data()) == 1)
        && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(claro.data()) + total, &n) == 1;
    // A different key or an altered value ends here, so the caller sees the same empty text as for
    // a key that cannot be read.
    if (!ok) return QString();
    claro.truncate(total + n);
    return QString::fromUtf8(claro);
}
