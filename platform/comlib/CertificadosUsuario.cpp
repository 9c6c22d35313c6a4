// The user's certificate files: thumbprint search over PKCS#12 bundles and PEM files, with
// OpenSSL; the key found is handed on as unencrypted PEM in memory only.
#include "platform/comlib/CertificadosUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace {

// 1 << 20 is 1,048,576 bytes; a file of exactly this size is still read.
constexpr qint64 kTamanoMaximoCertificado = 1 << 20;

struct LiberarX509Almacen
{
    void operator()(X509 *x) const { X509_free(x); }
};
struct LiberarClaveAlmacen
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, LiberarX509Almacen>;
using ClavePtr = std::unique_ptr<EVP_PKEY, LiberarClaveAlmacen>;

// The result has to take the form Huella produces, as the two are compared as plain text: "ab:cd
// 12" becomes "ABCD12".
QString Normalizada(QString huella)
{
    huella.remove(u' ');
    huella.remove(u':');
    huella.remove(u'\t');
    return huella.toUpper();
}

// The 20 bytes of the SHA-1 digest become 40 upper-case digits. A failed digest gives an empty
// text, which matches nothing because the search refuses an empty thumbprint.
QString Huella(X509 *x)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!X509_digest(x, EVP_sha1(), md, &n)) return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex()).toUpper();
}

// The pointer obtained from the BIO leads into the BIO's own memory, so the bytes are copied into
// the result before it is freed. ClavePEM follows the same order.
QByteArray CertificadoPEM(X509 *x)
{
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, x);
    char *p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, int(n));
    BIO_free(b);
    return r;
}

QByteArray ClavePEM(EVP_PKEY *k)
{
    BIO *b = BIO_new(BIO_s_mem());
    // The null cipher is what makes the output unencrypted; no password is needed to write or to
    // read it.
    PEM_write_bio_PKCS8PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    char *p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    QByteArray r(p, int(n));
    BIO_free(b);
    return r;
}

struct ContenidoArchivo
{
    bool leido = false; // something was read from it
    std::vector<X509Ptr> certificados;
    std::vector<ClavePtr> claves;
    // Kept apart from claves because it is tried only against the certificate of its own file,
    // whereas claves are tried across the whole folder.
    ClavePtr claveDelPaquete; // the key a PKCS#12 bundle holds with its certificate
};

// Data that is no PKCS#12 structure, or that neither password opens, leaves c as it was, with
// leido false. The objects parsed pass to the smart pointers of c, which free them.
void LeerPkcs12(const QByteArray &datos, const QByteArray &clave, ContenidoArchivo &c)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(datos.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, datos.size());
    if (!p12) return;
    for (const QByteArray &intento : {clave, QByteArray()}) {
        EVP_PKEY *k = nullptr;
        X509 *x = nullptr;
        STACK_OF(X509) *otros = nullptr;
        if (PKCS12_parse(p12, intento.constData(), &k, &x, &otros)) {
            if (x) c.certificados.emplace_back(x);
            if (k) c.claveDelPaquete.reset(k);
            // The further certificates of the bundle, such as those of its issuers, are dropped,
            // so a thumbprint can only find the bundle's main certificate.
            sk_X509_pop_free(otros, X509_free);
            c.leido = true;
            break;
        }
    }
    PKCS12_free(p12);
}

// OpenSSL takes the password by the returned length, so no terminating zero is written; size
// bounds the copy.
int ClaveCallback(char *buf, int size, int, void *u)
{
    const QByteArray *clave = static_cast<const QByteArray *>(u);
    const int n = std::min<int>(size, int(clave->size()));
    memcpy(buf, clave->constData(), size_t(n));
    return n;
}

// Certificates and keys are read in two passes from the start of the data, because each reader
// skips blocks of the other kind. Their order in the file therefore does not matter.
void LeerPEM(const QByteArray &datos, QByteArray clave, ContenidoArchivo &c)
{
    {
        BIO *b = BIO_new_mem_buf(datos.constData(), int(datos.size()));
        while (X509 *x = PEM_read_bio_X509(b, nullptr, nullptr, nullptr)) c.certificados.emplace_back(x);
        BIO_free(b);
    }
    BIO *b = BIO_new_mem_buf(datos.constData(), int(datos.size()));
    while (EVP_PKEY *k = PEM_read_bio_PrivateKey(b, nullptr, ClaveCallback, &clave)) c.claves.emplace_back(k);
    BIO_free(b);
    // A key that the password does not open stops the reading: the file counts as unread.
    const bool tieneClave = datos.contains("PRIVATE KEY-----");
    // A file with a certificate and a key that does not open keeps its certificate for the search
    // but still counts as unread, so an error message can name it.
    c.leido = (tieneClave ? !c.claves.empty() : !c.certificados.empty());
}

// The certificate's validity as UTC date-times; invalid when it cannot be read.
QDateTime FechaCertificado(const ASN1_TIME *t)
{
    struct tm partes = {};
    if (!t || ASN1_TIME_to_tm(t, &partes) != 1) return QDateTime();
    // The C record counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025.
    return QDateTime(QDate(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday),
                     QTime(partes.tm_hour, partes.tm_min, partes.tm_sec), Qt::UTC);
}

} // namespace

// The static inside the function is built on first use, so a provider can be installed even during
// the start-up of other units. The caller assigns through the reference.
std::function<TAlmacenCertificados()> &AlmacenCertificadosUsuario()
{
    static std::function<TAlmacenCertificados()> almacen;
    return almacen;
}

// The whole folder is loaded first, then the certificate is chosen and after it the key, since the
// key may lie in a file read before or after the certificate's. Error is written only when the
// answer is false.
bool BuscarCertificadoUsuario(const QString &HuellaDigital, TCertificadoUsuario &Certificado, QString &Error)
{
    const QString huella = Normalizada(HuellaDigital);
    if (huella.isEmpty()) {
        Error = QStringLiteral("Error: No se ha indicado la huella digital del certificado.");
        return false;
    }
    const TAlmacenCertificados almacen = AlmacenCertificadosUsuario() ? AlmacenCertificadosUsuario()()
                                                                      : TAlmacenCertificados{};
    if (almacen.Carpeta.isEmpty()) {
        Error = QStringLiteral("Error: No se ha indicado la carpeta de certificados.");
        return false;
    }
    const QDir dir(almacen.Carpeta);
    if (!dir.exists() || !dir.isReadable()) {
        Error = QStringLiteral("Error: No es posible abrir la carpeta de certificados ") + almacen.Carpeta;
        return false;
    }
    const QByteArray clave = almacen.Clave.toUtf8();
    // This list owns all certificates and keys; elegido and claveElegida below merely point into
    // it. It must live until both have been turned into PEM.
    std::vector<ContenidoArchivo> archivos;
    QStringList noLeidos;
    // The order by name settles which file wins when several hold the same certificate.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name)) {
        // Files that are too large or cannot be opened are passed over silently and do not appear
        // in noLeidos.
        if (info.size() > kTamanoMaximoCertificado) continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray datos = f.readAll();
        ContenidoArchivo c;
        const QString ext = info.suffix().toLower();
        if (ext == QLatin1String("p12") || ext == QLatin1String("pfx")) LeerPkcs12(datos, clave, c);
        else LeerPEM(datos, clave, c);
        if (!c.leido) noLeidos << info.fileName();
        archivos.push_back(std::move(c));
    }
    X509 *elegido = nullptr;
    EVP_PKEY *claveElegida = nullptr;
    for (ContenidoArchivo &c : archivos)
        for (X509Ptr &x : c.certificados)
            if (!elegido && Huella(x.get()) == huella) {
                elegido = x.get();
                // A key from the same bundle goes first, but only if it really belongs to the
                // certificate; otherwise the search over the PEM keys below decides.
                if (c.claveDelPaquete && X509_check_private_key(elegido, c.claveDelPaquete.get()) == 1)
                    claveElegida = c.claveDelPaquete.get();
            }
    ERR_clear_error(); // files that are not bundles or keys leave their errors queued
    if (!elegido) {
        Error = QStringLiteral("Error: No se encuentra el certificado con la huella digital ") + huella;
        if (!noLeidos.isEmpty())
            Error += QStringLiteral(". No se han podido leer con la clave de la carpeta: ") + noLeidos.join(QStringLiteral(", "));
        return false;
    }
    // These fields are filled before the key is looked for, so they are valid even when the key
    // turns out to be missing; ClavePEM is then left untouched.
    Certificado.CertificadoPEM = CertificadoPEM(elegido);
    Certificado.ValidoDesde = FechaCertificado(X509_get0_notBefore(elegido));
    Certificado.ValidoHasta = FechaCertificado(X509_get0_notAfter(elegido));
    // The first matching key in file order is taken, and none is tried once the bundle has
    // supplied one.
    for (ContenidoArchivo &c : archivos)
        for (ClavePtr &k : c.claves)
            if (!claveElegida && X509_check_private_key(elegido, k.get()) == 1) claveElegida = k.get();
    ERR_clear_error(); // keys tried against the certificate leave their mismatches queued
    if (!claveElegida) {
        Error = QStringLiteral("Error: No se encuentra la clave privada del certificado ") + huella;
        if (!noLeidos.isEmpty())
            Error += QStringLiteral(". No se han podido leer con la clave de la carpeta: ") + noLeidos.join(QStringLiteral(", "));
        return false;
    }
    Certificado.ClavePEM = ClavePEM(claveElegida);
    return true;
}
