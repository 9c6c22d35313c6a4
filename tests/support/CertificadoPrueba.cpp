/*
 * Builds a self-signed RSA certificate with OpenSSL and leaves it on disk as a key PEM, a
 * certificate PEM and a PKCS#12 bundle. CrearCertificadoPrueba takes a key from ClaveDelCaso,
 * fills in and signs the certificate, then serialises each form into a memory BIO whose bytes go
 * to Escribir. Keys stay for the life of the process in a cache behind a mutex. A step that fails
 * its check in Exigir ends in an exception, and the unique_ptr aliases then release the OpenSSL
 * objects.
 */
#include "tests/support/CertificadoPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// The release function is a template argument, so the deleter holds no state. It must return void,
// which is why the BIO alias takes BIO_free_all: BIO_free returns int and would not match.
template <typename T, void (*Liberar)(T *)>
struct Liberador
{
    void operator()(T *p) const { Liberar(p); }
};
using Clave = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY, EVP_PKEY_free>>;
using Certificado = std::unique_ptr<X509, Liberador<X509, X509_free>>;
using Pkcs12 = std::unique_ptr<PKCS12, Liberador<PKCS12, PKCS12_free>>;
using Bio = std::unique_ptr<BIO, Liberador<BIO, BIO_free_all>>;

void Exigir(bool condicion, const char *paso)
{
    if (!condicion) throw std::runtime_error(std::string("test certificate: ") + paso);
}

// The pointer OpenSSL hands out belongs to the BIO; QByteArray copies the bytes, so the result
// outlives it.
QByteArray ContenidoBio(BIO *bio)
{
    char *datos = nullptr;
    const long n = BIO_get_mem_data(bio, &datos);
    return QByteArray(datos, int(n));
}

void Escribir(const QString &archivo, const QByteArray &datos)
{
    QFile f(archivo);
    Exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size(),
           "cannot write a file");
}

void AgregarExtension(X509 *cert, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    Exigir(ext != nullptr, "extension");
    // X509_add_ext stores a copy (-1 appends it), so the extension made above is still ours to
    // free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Making the key is most of a certificate's cost (a 2048-bit RSA key takes tens to hundreds of
// milliseconds). Within one test case every certificate gets a key of its own, as a case that
// sets a trusted peer against an untrusted one of the same name needs; a later case of the
// process that asks for the same common name in the same order within it gets the same keys
// again, made once.
Clave ClaveDelCaso(const QString &nombreComun)
{
    static std::mutex cerrojo;
    static const ::testing::TestInfo *caso = nullptr;
    static QHash<QString, int> usadasEnElCaso;
    static std::map<QString, std::vector<Clave>> hechas;
    const std::lock_guard<std::mutex> bloqueo(cerrojo);
    const ::testing::TestInfo *actual = ::testing::UnitTest::GetInstance()->current_test_info();
    // A change of running test restarts the counts but keeps the keys. A case asking for "A" twice
    // gets keys 0 and 1; the first "A" of the next case counts from 0 again and gets key 0.
    if (actual != caso) {
        caso = actual;
        usadasEnElCaso.clear();
    }
    const int n = usadasEnElCaso[nombreComun]++;
    std::vector<Clave> &claves = hechas[nombreComun];
    while (int(claves.size()) <= n) {
        claves.emplace_back(EVP_RSA_gen(2048));
        Exigir(claves.back() != nullptr, "key generation");
    }
    EVP_PKEY *clave = claves[std::size_t(n)].get();
    // The cache keeps its own reference and the caller's Clave frees this extra one; without it
    // the first caller to finish would destroy a key still cached.
    Exigir(EVP_PKEY_up_ref(clave) == 1, "key reference");
    return Clave(clave);
}

// A serial number from the clock, distinct for every certificate of the process: two made in
// the same second with the same name and key are still two certificates.
long SerieDelReloj()
{
    static std::atomic<long> siguiente{0};
    return long((QDateTime::currentSecsSinceEpoch() + siguiente++) & 0x7fffffff);
}

} // namespace

CertificadoPrueba CrearCertificadoPrueba(const QString &carpeta, const QString &nombreComun,
                                         const QString &clavePkcs12, long numeroSerie, int diasValidez)
{
    Clave clave = ClaveDelCaso(nombreComun);

    Certificado cert(X509_new());
    Exigir(cert != nullptr, "certificate");
    // Versions are stored from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()),
                     numeroSerie > 0 ? numeroSerie : SerieDelReloj());
    constexpr long kDia = 24L * 3600;
    // With -1 days the start is -1 - 30 = -31 days and the end -1 day. A currently valid
    // certificate starts a minute back, so a peer whose clock runs slightly behind still accepts
    // it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), diasValidez > 0 ? -60 : (diasValidez - 30) * kDia);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), diasValidez * kDia);
    X509_set_pubkey(cert.get(), clave.get());
    X509_NAME *nombre = X509_get_subject_name(cert.get());
    const QByteArray cn = nombreComun.toUtf8();
    X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    // The name is copied, so the CN has to be in place before it becomes the issuer too.
    X509_set_issuer_name(cert.get(), nombre);
    AgregarExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AgregarExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    AgregarExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment,keyCertSign");
    // The signature covers the fields set above; a change made after it would break verification.
    Exigir(X509_sign(cert.get(), clave.get(), EVP_sha256()) > 0, "signing");

    QDir().mkpath(carpeta);
    const QString base = QDir(carpeta).filePath(nombreComun);
    CertificadoPrueba r;
    r.archivoClave = base + QStringLiteral(".key.pem");
    r.archivoCertificado = base + QStringLiteral(".crt.pem");
    r.archivoPkcs12 = base + QStringLiteral(".p12");
    r.clavePkcs12 = clavePkcs12;

    Bio bioClave(BIO_new(BIO_s_mem()));
    Exigir(PEM_write_bio_PrivateKey(bioClave.get(), clave.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    Escribir(r.archivoClave, ContenidoBio(bioClave.get()));

    Bio bioCert(BIO_new(BIO_s_mem()));
    Exigir(PEM_write_bio_X509(bioCert.get(), cert.get()) == 1, "certificate PEM");
    Escribir(r.archivoCertificado, ContenidoBio(bioCert.get()));

    const QByteArray clave12 = clavePkcs12.toUtf8();
    // The zeros leave encryption, iteration counts and key type to the library's defaults.
    Pkcs12 p12(PKCS12_create(clave12.constData(), cn.constData(), clave.get(), cert.get(), nullptr,
                             0, 0, 0, 0, 0));
    Exigir(p12 != nullptr, "PKCS#12");
    Bio bio12(BIO_new(BIO_s_mem()));
    Exigir(i2d_PKCS12_bio(bio12.get(), p12.get()) == 1, "PKCS#12 DER");
    Escribir(r.archivoPkcs12, ContenidoBio(bio12.get()));

    unsigned char huella[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    Exigir(X509_digest(cert.get(), EVP_sha1(), huella, &largo) == 1, "thumbprint");
    r.huellaSha1 = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(huella), int(largo)).toHex().toUpper());
    return r;
}
