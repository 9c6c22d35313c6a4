// The enveloped XAdES signature through xmlsec1 (OpenSSL flavour), shared by the Facturae and
// TicketBAI signers.
#include "platform/comlib/FirmaXades.h"

#include "platform/comlib/CertificadosUsuario.h"

#include <QDateTime>
#include <QFile>
#include <QUuid>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <memory>
#include <mutex>

namespace {

// Signs an XML file by building an empty signature template inside its tree, filling in the XAdES
// properties and letting xmlsec compute the digests and the signature value. The order matters:
// the certificate is found and read first, the template and its properties are completed next, and
// signing comes last because it digests what the tree holds at that moment. The node pointers used
// along the way belong to the document, which is freed on leaving. Only the library's start-up
// result is shared between calls.
constexpr qint64 kTamanoMaximoDocumento = 32 * 1024 * 1024;
constexpr const char *kNsXades = "http://uri.etsi.org/01903/v1.3.2#";
constexpr const char *kNsDs = "http://www.w3.org/2000/09/xmldsig#";

} // namespace

bool IniciarBibliotecaFirma(QString &Error)
{
    // The outcome of the single attempt is remembered: after a failed start, later calls return
    // false without trying again.
    static std::once_flag una;
    static bool iniciada = false;
    std::call_once(una, [] {
        // The order is the one xmlsec needs, the core before the crypto layer, and the chain stops
        // at the first step that fails.
        iniciada = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
                   xmlSecCryptoInit() >= 0;
    });
    if (!iniciada) Error = QStringLiteral("Error: No se ha podido iniciar la biblioteca de firma XML.");
    return iniciada;
}

namespace {

// Lets the many early returns of the signing free the document, and with it the signature nodes
// attached to it.
struct LiberarDocFirma
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct LiberarX509Firma
{
    void operator()(X509 *x) const { X509_free(x); }
};

// The signing certificate's properties: SHA-256 digest of its DER, issuer and serial number.
struct DatosCertificado
{
    // Base64 text, ready to be written into DigestValue.
    QByteArray digest;
    QByteArray emisor;
    // Decimal text, as X509SerialNumber requires, not the hexadecimal form that certificate
    // viewers often show.
    QByteArray serie;
};

// Fills the three texts from the first certificate in the PEM. False when it cannot be parsed or
// digested or yields no serial number; d may then be partly filled.
bool LeerDatosCertificado(const QByteArray &pem, DatosCertificado &d)
{
    BIO *b = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    std::unique_ptr<X509, LiberarX509Firma> x(PEM_read_bio_X509(b, nullptr, nullptr, nullptr));
    BIO_free(b);
    if (!x) return false;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!X509_digest(x.get(), EVP_sha256(), md, &n)) return false;
    d.digest = QByteArray(reinterpret_cast<const char *>(md), int(n)).toBase64();
    BIO *nombre = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(nombre, X509_get_issuer_name(x.get()), 0, XN_FLAG_RFC2253);
    char *p = nullptr;
    // The pointer leads into the BIO's own memory and the text has no closing zero, so it is
    // copied by length before the BIO is freed.
    const long largo = BIO_get_mem_data(nombre, &p);
    d.emisor = QByteArray(p, int(largo));
    BIO_free(nombre);
    // Serial numbers may be longer than any built-in integer, so the conversion goes through a
    // BIGNUM: the bytes 01 00 give "256".
    BIGNUM *bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(x.get()), nullptr);
    char *dec = bn ? BN_bn2dec(bn) : nullptr;
    d.serie = dec ? QByteArray(dec) : QByteArray();
    OPENSSL_free(dec);
    BN_free(bn);
    return !d.serie.isEmpty();
}

// Adds a child and returns it, so calls can be nested to go down several levels. A null text makes
// an element without content. Other text goes through xmlNewTextChild, which escapes "&" and "<";
// xmlNewChild would not, and an issuer such as "A & B" would break.
xmlNodePtr Nodo(xmlNodePtr padre, xmlNsPtr ns, const char *nombre, const QByteArray &texto = QByteArray())
{
    return texto.isNull() ? xmlNewChild(padre, ns, BAD_CAST nombre, nullptr)
                          : xmlNewTextChild(padre, ns, BAD_CAST nombre, BAD_CAST texto.constData());
}

// ds:Object/xades:QualifyingProperties with the signed properties, their Id registered.
void PropiedadesXades(xmlDocPtr doc, xmlNodePtr objeto, const QByteArray &idFirma, const QByteArray &idPropiedades,
                      const DatosCertificado &cert, const TPoliticaFirma *politica)
{
    // Created without a namespace because the xades prefix is declared on this very element; until
    // xmlSetNs runs it carries the one inherited from its parent.
    xmlNodePtr qp = xmlNewChild(objeto, nullptr, BAD_CAST "QualifyingProperties", nullptr);
    xmlNsPtr xades = xmlNewNs(qp, BAD_CAST kNsXades, BAD_CAST "xades");
    xmlSetNs(qp, xades);
    xmlNewProp(qp, BAD_CAST "Target", BAD_CAST("#" + idFirma).constData());
    xmlNodePtr sp = Nodo(qp, xades, "SignedProperties");
    xmlAttrPtr id = xmlNewProp(sp, BAD_CAST "Id", BAD_CAST idPropiedades.constData());
    // Without a DTD libxml2 does not know that this attribute is an identifier, and the
    // signature's reference to "#SignedProperties-..." would find nothing when signing.
    xmlAddID(nullptr, doc, BAD_CAST idPropiedades.constData(), id);
    xmlNodePtr ssp = Nodo(sp, xades, "SignedSignatureProperties");
    Nodo(ssp, xades, "SigningTime", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1());
    // The nested calls leave c at CertDigest, the innermost element; its parent, Cert, takes
    // IssuerSerial further down.
    xmlNodePtr c = Nodo(Nodo(Nodo(ssp, xades, "SigningCertificate"), xades, "Cert"), xades, "CertDigest");
    // Reuses the ds prefix declared by the signature template, which is why objeto must already
    // hang from the signature.
    xmlNsPtr ds = xmlSearchNsByHref(doc, objeto, BAD_CAST kNsDs);
    xmlNodePtr metodo = Nodo(c, ds, "DigestMethod");
    xmlNewProp(metodo, BAD_CAST "Algorithm", BAD_CAST "http://www.w3.org/2001/04/xmlenc#sha256");
    Nodo(c, ds, "DigestValue", cert.digest);
    xmlNodePtr serie = Nodo(c->parent, xades, "IssuerSerial");
    Nodo(serie, ds, "X509IssuerName", cert.emisor);
    Nodo(serie, ds, "X509SerialNumber", cert.serie);
    if (!politica) return;
    // XAdES-EPES: the policy by its address and the digest of its document.
    xmlNodePtr idPolitica = Nodo(Nodo(Nodo(ssp, xades, "SignaturePolicyIdentifier"), xades, "SignaturePolicyId"), xades, "SigPolicyId");
    Nodo(idPolitica, xades, "Identifier", politica->Url.toUtf8());
    xmlNodePtr hash = Nodo(idPolitica->parent, xades, "SigPolicyHash");
    xmlNodePtr metodoPolitica = Nodo(hash, ds, "DigestMethod");
    xmlNewProp(metodoPolitica, BAD_CAST "Algorithm", BAD_CAST "http://www.w3.org/2001/04/xmlenc#sha256");
    // The digest is written as the caller gives it, apart from outer blanks; the policy document
    // is not fetched or digested here.
    Nodo(hash, ds, "DigestValue", politica->Hash.trimmed().toUtf8());
}

} // namespace

bool FirmarXades(const QString &PathArchivo, const QString &PathDestino, const QString &HuellaDigital,
                 const TPoliticaFirma *Politica, QString &Error)
{
    Error.clear();
    QFile f(PathArchivo);
    // The limit of 33,554,432 bytes is tested before reading, and it also keeps the later
    // conversions of the size to int in range.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanoMaximoDocumento) {
        Error = QStringLiteral("Error: No se puede leer el archivo ") + PathArchivo;
        return false;
    }
    const QByteArray datos = f.readAll();
    TCertificadoUsuario certificado;
    if (!BuscarCertificadoUsuario(HuellaDigital, certificado, Error)) return false;
    DatosCertificado datosCert;
    if (!LeerDatosCertificado(certificado.CertificadoPEM, datosCert)) {
        Error = QStringLiteral("Error: No se puede leer el certificado ") + HuellaDigital;
        return false;
    }
    if (!IniciarBibliotecaFirma(Error)) return false;
    std::unique_ptr<xmlDoc, LiberarDocFirma> doc(xmlReadMemory(datos.constData(), int(datos.size()), nullptr, nullptr,
                                                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        Error = QStringLiteral("Error: El archivo no es un XML válido: ") + PathArchivo;
        return false;
    }
    // Can only be tested after parsing. A DOCTYPE may declare entities and default attributes,
    // which change the content that gets digested.
    if (doc->intSubset || doc->extSubset) {
        Error = QStringLiteral("Error: El archivo no puede declarar un DOCTYPE: ") + PathArchivo;
        return false;
    }
    // One random suffix ties the identifiers of this signature together and keeps them apart from
    // those of a signature the document may already hold.
    const QByteArray sufijo = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    const QByteArray idFirma = "Signature-" + sufijo;
    const QByteArray idPropiedades = "SignedProperties-" + sufijo;
    xmlNodePtr firma = xmlSecTmplSignatureCreateNsPref(doc.get(), xmlSecTransformInclC14NId,
                                                       xmlSecTransformRsaSha256Id, BAD_CAST idFirma.constData(),
                                                       BAD_CAST "ds");
    if (!firma) {
        Error = QStringLiteral("Error: No se ha podido preparar la firma.");
        return false;
    }
    // Attached before signing, since the enveloped transform needs the signature to be inside the
    // document it digests; from here on the document owns the node.
    xmlAddChild(xmlDocGetRootElement(doc.get()), firma);
    // The empty URI means the whole document. The enveloped transform added next leaves the
    // signature itself out; otherwise the digest would have to cover its own value.
    xmlNodePtr refDocumento = xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id,
                                                              BAD_CAST("Reference-" + sufijo).constData(), BAD_CAST "",
                                                              nullptr);
    xmlSecTmplReferenceAddTransform(refDocumento, xmlSecTransformEnvelopedId);
    // The second reference brings the XAdES properties under the signature, as the first one
    // excludes everything inside it.
    xmlSecTmplSignatureAddReference(firma, xmlSecTransformSha256Id, nullptr,
                                    BAD_CAST("#" + idPropiedades).constData(),
                                    BAD_CAST "http://uri.etsi.org/01903#SignedProperties");
    xmlNodePtr infoClave = xmlSecTmplSignatureEnsureKeyInfo(firma, nullptr);
    // Adds only an empty place for the certificate; xmlsec fills it when signing, from the
    // certificate loaded with the key below.
    xmlSecTmplX509DataAddCertificate(xmlSecTmplKeyInfoAddX509Data(infoClave));
    xmlNodePtr objeto = xmlSecTmplSignatureAddObject(firma, nullptr, nullptr, nullptr);
    PropiedadesXades(doc.get(), objeto, idFirma, idPropiedades, datosCert, Politica);

    xmlSecKeyPtr clave = xmlSecCryptoAppKeyLoadMemory(
        reinterpret_cast<const xmlSecByte *>(certificado.ClavePEM.constData()), static_cast<xmlSecSize>(certificado.ClavePEM.size()),
        xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    if (!clave || xmlSecCryptoAppKeyCertLoadMemory(
                      clave, reinterpret_cast<const xmlSecByte *>(certificado.CertificadoPEM.constData()),
                      static_cast<xmlSecSize>(certificado.CertificadoPEM.size()), xmlSecKeyDataFormatPem) < 0) {
        // No context owns the key yet, so this path must destroy it itself.
        if (clave) xmlSecKeyDestroy(clave);
        // OpenSSL keeps its errors in a queue per thread; left there, they could be taken for the
        // failure of a later, unrelated call.
        ERR_clear_error();
        Error = QStringLiteral("Error: No se puede usar la clave del certificado ") + HuellaDigital;
        return false;
    }
    xmlSecDSigCtxPtr contexto = xmlSecDSigCtxCreate(nullptr);
    contexto->signKey = clave; // freed with the context
    const bool firmado = xmlSecDSigCtxSign(contexto, firma) >= 0;
    xmlSecDSigCtxDestroy(contexto);
    ERR_clear_error();
    if (!firmado) {
        Error = QStringLiteral("Error: No se ha podido firmar el documento ") + PathArchivo;
        return false;
    }
    // The signature value on one line: its readers take its first characters as they stand.
    if (xmlNodePtr valor = xmlSecFindChild(firma, xmlSecNodeSignatureValue, xmlSecDSigNs)) {
        xmlChar *contenido = xmlNodeGetContent(valor);
        QByteArray base64 = contenido ? QByteArray(reinterpret_cast<const char *>(contenido)) : QByteArray();
        xmlFree(contenido);
        // simplified() turns each line break into one blank and the blanks are then removed:
        // "AB\nCD" becomes "AB CD" and then "ABCD". SignatureValue lies outside both references,
        // so this leaves the digests intact.
        base64 = base64.simplified().replace(' ', QByteArray());
        xmlNodeSetContent(valor, BAD_CAST base64.constData());
    }
    // The copy is UTF-8 whatever the source's encoding was; canonical XML is digested as UTF-8, so
    // the change of encoding does not affect the signature.
    const QString &destino = PathDestino;
    // Written as signed, without reformatting: blanks added now would break the digests.
    if (xmlSaveFileEnc(QFile::encodeName(destino).constData(), doc.get(), "UTF-8") < 0) {
        Error = QStringLiteral("Error: No se puede escribir el archivo ") + destino;
        return false;
    }
    return true;
}
