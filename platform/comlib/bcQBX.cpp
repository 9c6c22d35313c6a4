// TbcQBX: identifiers, digests and the platform's service calls (protocol in the header).
#include "platform/comlib/bcQBX.h"

#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/ClientePlataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QUuid>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

constexpr qint64 kTamanoMaximoDocumento = 64 * 1024 * 1024;

bool LeerArchivoQBX(const QString &Path, QByteArray &Datos, QString &Error)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Error: No se puede leer el archivo ") + Path;
        return false;
    }
    if (f.size() > kTamanoMaximoDocumento) {
        Error = QStringLiteral("Error: El archivo es demasiado grande: ") + Path;
        return false;
    }
    Datos = f.readAll();
    return true;
}

// A detached CMS signature (DER) of the data with the certificate of the thumbprint.
bool FirmaSeparada(const QByteArray &Datos, const QString &HuellaDigital, QByteArray &Firma, QString &Error)
{
    TCertificadoUsuario certificado;
    if (!BuscarCertificadoUsuario(HuellaDigital, certificado, Error)) return false;
    BIO *bc = BIO_new_mem_buf(certificado.CertificadoPEM.constData(), int(certificado.CertificadoPEM.size()));
    BIO *bk = BIO_new_mem_buf(certificado.ClavePEM.constData(), int(certificado.ClavePEM.size()));
    BIO *bd = BIO_new_mem_buf(Datos.constData(), int(Datos.size()));
    X509 *x = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
    EVP_PKEY *k = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
    CMS_ContentInfo *cms = (x && k) ? CMS_sign(x, k, nullptr, bd, CMS_DETACHED | CMS_BINARY) : nullptr;
    bool ok = false;
    if (cms) {
        BIO *salida = BIO_new(BIO_s_mem());
        if (i2d_CMS_bio(salida, cms)) {
            char *p = nullptr;
            const long n = BIO_get_mem_data(salida, &p);
            Firma = QByteArray(p, int(n));
            ok = true;
        }
        BIO_free(salida);
        CMS_ContentInfo_free(cms);
    }
    if (!ok) Error = QStringLiteral("Error: No se ha podido firmar el documento.");
    X509_free(x);
    EVP_PKEY_free(k);
    BIO_free(bc);
    BIO_free(bk);
    BIO_free(bd);
    ERR_clear_error();
    return ok;
}

TLlamadaServicio LlamadaQBX(const QString &Url, const QString &Usuario, const QString &Clave, const QString &Ruta,
                         const QByteArray &Metodo = "GET")
{
    TLlamadaServicio l;
    l.Base = Url;
    l.Usuario = Usuario;
    l.Clave = Clave;
    l.Ruta = Ruta;
    l.Metodo = Metodo;
    return l;
}

QString Filtros(const QString &CIF, const QString &Formato, const QString &Tipo, const QString &SuperEstado,
                const QString &Estado)
{
    return QStringLiteral("?cif=") + CodificarParteRuta(CIF) + QStringLiteral("&formato=") +
           CodificarParteRuta(Formato) + QStringLiteral("&tipo=") + CodificarParteRuta(Tipo) +
           QStringLiteral("&superestado=") + CodificarParteRuta(SuperEstado) + QStringLiteral("&estado=") +
           CodificarParteRuta(Estado);
}

bool Lista(const QString &Url, const QString &Usuario, const QString &Clave, const QString &Ruta,
           QString &ListaResultado, QString &Error)
{
    QJsonObject respuesta;
    QByteArray bytes;
    if (!LlamarServicio(LlamadaQBX(Url, Usuario, Clave, Ruta), respuesta, bytes, Error)) return false;
    ListaResultado = respuesta.value(QStringLiteral("lista")).toString();
    return true;
}

} // namespace

QString TbcQBX::GetUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString TbcQBX::GetMD5(const QString &Archivo)
{
    QByteArray datos;
    QString error;
    if (!LeerArchivoQBX(Archivo, datos, error)) return QString();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(datos.constData(), size_t(datos.size()), md, &n, EVP_md5(), nullptr)) return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex());
}

bool TbcQBX::EnviarDocumentoQBX(const QString &Archivo, const QString &HuellaDigital, const QString &Usuario,
                                const QString &Clave, const QString &Manifiesto, QString &Error, int &Numero)
{
    Error.clear();
    Numero = 0;
    QByteArray datos;
    if (!LeerArchivoQBX(Archivo, datos, Error)) return false;
    TLlamadaServicio l = LlamadaQBX(Url, Usuario, Clave, QStringLiteral("/documentos"), "POST");
    l.Cuerpo.insert(QStringLiteral("nombre"), QFileInfo(Archivo).fileName());
    l.Cuerpo.insert(QStringLiteral("contenido"), QString::fromLatin1(datos.toBase64()));
    l.Cuerpo.insert(QStringLiteral("md5"), GetMD5(Archivo));
    l.Cuerpo.insert(QStringLiteral("manifiesto"), Manifiesto);
    if (!HuellaDigital.trimmed().isEmpty()) {
        QByteArray firma;
        if (!FirmaSeparada(datos, HuellaDigital, firma, Error)) return false;
        l.Cuerpo.insert(QStringLiteral("firma"), QString::fromLatin1(firma.toBase64()));
    }
    QJsonObject respuesta;
    QByteArray bytes;
    if (!LlamarServicio(l, respuesta, bytes, Error)) return false;
    const QJsonValue numero = respuesta.value(QStringLiteral("numero"));
    const double valor = numero.toDouble(-1);
    if (!numero.isDouble() || valor < 1 || valor > 2147483647.0 || valor != double(qint64(valor))) {
        Error = QStringLiteral("Error: La plataforma no ha devuelto el número del envío.");
        return false;
    }
    Numero = int(valor);
    return true;
}

bool TbcQBX::EnviarReplicaDocumentoQBX(const QString &Usuario, const QString &Clave, int Numero,
                                       const QString &Estado, QString &Error)
{
    Error.clear();
    TLlamadaServicio l =
        LlamadaQBX(Url, Usuario, Clave, QStringLiteral("/documentos/%1/replica").arg(Numero), "POST");
    l.Cuerpo.insert(QStringLiteral("estado"), Estado);
    QJsonObject respuesta;
    QByteArray bytes;
    return LlamarServicio(l, respuesta, bytes, Error);
}

bool TbcQBX::GetListaDocumentosQBX(const QString &Usuario, const QString &Clave, const QString &CIFDestinatario,
                                   const QString &FormatoDocumento, const QString &TipoDocumento,
                                   const QString &SuperEstado, const QString &Estado, QString &ListaResultado,
                                   QString &Error)
{
    Error.clear();
    ListaResultado.clear();
    return Lista(Url, Usuario, Clave,
                 QStringLiteral("/documentos/recibidos") +
                     Filtros(CIFDestinatario, FormatoDocumento, TipoDocumento, SuperEstado, Estado),
                 ListaResultado, Error);
}

bool TbcQBX::GetListaDocumentosEnviadosQBX(const QString &Usuario, const QString &Clave, const QString &CIFOrigen,
                                           const QString &FormatoDocumento, const QString &TipoDocumento,
                                           const QString &SuperEstado, const QString &Estado,
                                           QString &ListaResultado, QString &Error)
{
    Error.clear();
    ListaResultado.clear();
    return Lista(Url, Usuario, Clave,
                 QStringLiteral("/documentos/enviados") +
                     Filtros(CIFOrigen, FormatoDocumento, TipoDocumento, SuperEstado, Estado),
                 ListaResultado, Error);
}

bool TbcQBX::GetEstadoDocumentoQBX(const QString &Usuario, const QString &Clave, int NumeroDocumento,
                                   QString &Estado, QString &Error)
{
    Error.clear();
    Estado.clear();
    QJsonObject respuesta;
    QByteArray bytes;
    if (!LlamarServicio(LlamadaQBX(Url, Usuario, Clave, QStringLiteral("/documentos/%1/estado").arg(NumeroDocumento)),
                        respuesta, bytes, Error))
        return false;
    Estado = respuesta.value(QStringLiteral("estado")).toString();
    return true;
}

bool TbcQBX::DescargarDocumentoQBX(const QString &PathArchivo, const QString &Usuario, const QString &Clave,
                                   int NumeroDocumento, const QString &FormatoDocumento, QString &Error)
{
    Error.clear();
    QJsonObject respuesta;
    QByteArray bytes;
    const QString ruta = QStringLiteral("/documentos/%1/contenido?formato=").arg(NumeroDocumento) +
                         CodificarParteRuta(FormatoDocumento);
    if (!LlamarServicio(LlamadaQBX(Url, Usuario, Clave, ruta), respuesta, bytes, Error)) return false;
    QFile f(PathArchivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        Error = QStringLiteral("Error: No se puede escribir el archivo ") + PathArchivo;
        return false;
    }
    return true;
}

bool TbcQBX::ComprobarDocumentoQBX(const QString &Usuario, const QString &Clave, const QString &PathDocumento,
                                   const QString &PathFirmaDocumento, QString &Error)
{
    Error.clear();
    QByteArray documento, firma;
    if (!LeerArchivoQBX(PathDocumento, documento, Error) || !LeerArchivoQBX(PathFirmaDocumento, firma, Error))
        return false;
    TLlamadaServicio l = LlamadaQBX(Url, Usuario, Clave, QStringLiteral("/comprobaciones"), "POST");
    l.Cuerpo.insert(QStringLiteral("documento"), QString::fromLatin1(documento.toBase64()));
    l.Cuerpo.insert(QStringLiteral("firma"), QString::fromLatin1(firma.toBase64()));
    QJsonObject respuesta;
    QByteArray bytes;
    if (!LlamarServicio(l, respuesta, bytes, Error)) return false;
    if (respuesta.value(QStringLiteral("valido")).toBool()) return true;
    Error = QStringLiteral("Error: La firma del documento no es válida.");
    return false;
}
