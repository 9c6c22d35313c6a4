/*
 * Signs a PDF by adding a signature field to its first page, with a certificate taken from a
 * PKCS#12 file or from the user's store. FirmarPDF has qpdf write the whole document into memory
 * with fixed-width placeholders, finds them in the bytes, fills in /ByteRange, has OpenSSL sign
 * everything outside /Contents and puts the result there as hexadecimal. Once qpdf has written the
 * bytes, each later change must keep their length, because the signed range is made of offsets
 * into them. AsignarCertificado only stores the file and password, so it must be called before
 * FirmarPDF where that file is to be used. The destination is written last, after every other step
 * has succeeded.
 */
#include "platform/comlib/bcVIVOVIRaruvuz.h"

#include "platform/comlib/CertificadosUsuario.h"
#include "platform/rtl/TextEncoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

// qpdf without its old PointerHolder type, which nothing here uses.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QPDFXRefEntry.hh>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// ---- OpenSSL objects -----------------------------------------------------------------------

struct LiberarOpenSSL
{
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    // The stack owns its certificates, so each is freed along with it.
    void operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(CMS_ContentInfo *p) const { CMS_ContentInfo_free(p); }
};
template <typename T>
using Puntero = std::unique_ptr<T, LiberarOpenSSL>;

// The texts of OpenSSL's pending errors, which are cleared.
QString ErroresOpenSSL()
{
    // ERR_get_error takes each error off the thread's queue as it reads it. The functions that
    // report through here call ERR_clear_error first, so that errors left by earlier work do not
    // end up in their messages.
    QStringList textos;
    while (const unsigned long e = ERR_get_error()) {
        char texto[256] = {};
        ERR_error_string_n(e, texto, sizeof texto);
        textos << QString::fromLatin1(texto);
    }
    return textos.isEmpty() ? QStringLiteral("error desconocido") : textos.join(QStringLiteral("; "));
}

// The signer's key and certificate with any further certificates to embed. It owns all three;
// cadena may be null, and stays so for a certificate from the store.
struct Certificado
{
    Puntero<EVP_PKEY> clave;
    Puntero<X509> certificado;
    Puntero<STACK_OF(X509)> cadena;
};

bool CargarCertificado(const QString &archivo, const QString &clave, Certificado &c, QString &msgError)
{
    if (archivo.trimmed().isEmpty()) {
        msgError = QStringLiteral("No se ha indicado el archivo del certificado de firma electrónica.");
        return false;
    }
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        msgError = QStringLiteral("No se puede leer el archivo del certificado \"%1\": %2")
                       .arg(QDir::toNativeSeparators(archivo), f.errorString());
        return false;
    }
    const QByteArray datos = f.readAll();
    ERR_clear_error();
    // The memory BIO reads the array's own bytes without copying them, so datos has to outlive it.
    Puntero<BIO> bio(BIO_new_mem_buf(datos.constData(), int(datos.size())));
    Puntero<PKCS12> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
    EVP_PKEY *k = nullptr;
    X509 *x = nullptr;
    STACK_OF(X509) *ca = nullptr;
    const QByteArray claveUtf8 = clave.toUtf8();
    if (!p12 || !PKCS12_parse(p12.get(), claveUtf8.constData(), &k, &x, &ca)) {
        msgError = QStringLiteral("No se ha podido abrir el certificado \"%1\" (archivo no válido o clave incorrecta): %2")
                       .arg(QDir::toNativeSeparators(archivo), ErroresOpenSSL());
        return false;
    }
    // Ownership is taken before the contents are tested, so whatever the file did hold is freed
    // when the test below fails.
    c.clave.reset(k);
    c.certificado.reset(x);
    c.cadena.reset(ca);
    // PKCS12_parse also succeeds on a file that lacks the key or its certificate, leaving the
    // pointer null.
    if (!c.clave || !c.certificado) {
        msgError = QStringLiteral("El archivo \"%1\" no contiene una clave privada con su certificado.")
                       .arg(QDir::toNativeSeparators(archivo));
        return false;
    }
    return true;
}

// The certificate with that thumbprint and its key from the user's certificate store, the one
// every signer of the program finds it in. The key's PEM text is wiped once read.
bool CertificadoDelAlmacen(const QString &huella, Certificado &c, QString &msgError)
{
    TCertificadoUsuario usuario;
    const bool encontrado = BuscarCertificadoUsuario(huella, usuario, msgError);
    // The queue is emptied after the search, so that the message below holds only errors from
    // reading the PEM texts.
    ERR_clear_error();
    if (encontrado) {
        Puntero<BIO> certificado(BIO_new_mem_buf(usuario.CertificadoPEM.constData(), int(usuario.CertificadoPEM.size())));
        Puntero<BIO> clave(BIO_new_mem_buf(usuario.ClavePEM.constData(), int(usuario.ClavePEM.size())));
        if (certificado) c.certificado.reset(PEM_read_bio_X509(certificado.get(), nullptr, nullptr, nullptr));
        if (clave) c.clave.reset(PEM_read_bio_PrivateKey(clave.get(), nullptr, nullptr, nullptr));
    }
    // The wipe stands before both failure returns, so the key text is overwritten whether or not
    // the certificate was found and could be read.
    usuario.ClavePEM.fill('\0');
    if (!encontrado) return false;
    if (!c.certificado || !c.clave) {
        msgError = QStringLiteral("No se ha podido leer el certificado de la huella digital %1: %2")
                       .arg(huella.trimmed(), ErroresOpenSSL());
        return false;
    }
    return true;
}

// The SHA-1 thumbprint of the certificate's DER, upper-case hexadecimal.
QString HuellaSHA1(X509 *x)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // An empty result equals no thumbprint given by the caller, so a failed digest ends in
    // FirmarPDF's mismatch message when one was given.
    if (!X509_digest(x, EVP_sha1(), md, &n)) return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex().toUpper());
}

// Brings a typed thumbprint to the form HuellaSHA1 produces: "ab cd 12" becomes "ABCD12". Only
// white space is dropped; other separators, such as colons, stay and make the comparison fail.
QString NormalizarHuella(const QString &huella)
{
    QString r;
    for (const QChar c : huella)
        if (!c.isSpace()) r += c.toUpper();
    return r;
}

// The first common name of the subject, or an empty string when there is none or it cannot be
// converted; the signature dictionary then gets no /Name.
QString NombreComun(X509 *x)
{
    const X509_NAME *nombre = X509_get_subject_name(x);
    const int i = nombre ? X509_NAME_get_index_by_NID(nombre, NID_commonName, -1) : -1;
    if (i < 0) return QString();
    unsigned char *utf8 = nullptr;
    // OpenSSL allocates the UTF-8 text, which must be freed with OPENSSL_free once copied into the
    // QString.
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, i)));
    if (n < 0) return QString();
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

// A detached CMS signature (SHA-256) of the data, with the signer's certificate and chain.
bool FirmaCMS(const Certificado &c, const QByteArray &datos, QByteArray &der, QString &msgError)
{
    ERR_clear_error();
    // Detached leaves the data out of the result, and binary stops OpenSSL from translating line
    // ends, which would change the digest of a PDF. Partial holds back the completion until
    // CMS_final, so that the signer can be added separately with SHA-256 as its digest. The last
    // flag leaves out the S/MIME capabilities attribute.
    const int opciones = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
    Puntero<BIO> entrada(BIO_new_mem_buf(datos.constData(), int(datos.size())));
    Puntero<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, c.cadena.get(), nullptr, opciones));
    if (!entrada || !cms
        || !CMS_add1_signer(cms.get(), c.certificado.get(), c.clave.get(), EVP_sha256(), opciones)
        || !CMS_final(cms.get(), entrada.get(), nullptr, opciones)) {
        msgError = QStringLiteral("No se ha podido generar la firma: ") + ErroresOpenSSL();
        return false;
    }
    // The first call only measures. The second writes and moves the pointer it is given past the
    // end, which is why it gets the separate variable p.
    const int n = i2d_CMS_ContentInfo(cms.get(), nullptr);
    if (n <= 0) {
        msgError = QStringLiteral("No se ha podido codificar la firma: ") + ErroresOpenSSL();
        return false;
    }
    der.resize(n);
    auto *p = reinterpret_cast<unsigned char *>(der.data());
    i2d_CMS_ContentInfo(cms.get(), &p);
    return true;
}

// ---- The signature in the document -----------------------------------------------------------

// Placeholder of every /ByteRange number, wide enough for any offset written back there.
constexpr long long kMarcadorRango = 9999999999LL;

// Makes the inside of a PDF literal string, where parentheses and backslashes need a backslash:
// "Ana (SL)" becomes "Ana \(SL\)". The encoding must match the font's /WinAnsiEncoding, and it
// comes first so that the escapes are added to the final bytes.
std::string TextoPDF(const QString &texto)
{
    // A literal string in the appearance's WinAnsi font.
    std::string r;
    for (const char c : encodeText(texto, TextEncoding::Windows1252)) {
        if (c == '(' || c == ')' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

// Fixed notation with a decimal point, whatever the locale: PDF numbers allow neither exponents
// nor commas.
QString Numero(double v)
{
    return QString::number(v, 'f', 2);
}

// The visible signature's appearance: a frame with the signer's name and the signing time.
QPDFObjectHandle Apariencia(QPDF &pdf, double ancho, double alto, const QString &firmante, const QDateTime &momento)
{
    const QStringList lineas = {QStringLiteral("Firmado digitalmente por"), firmante,
                                QStringLiteral("Fecha: ") + momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))};
    // The longest line limits the font size by the width, as the height does for the three lines.
    // With 26 characters in a 200 x 50 box, the height allows 50 / 4.1 = 12.2 and the width 196 /
    // 13 = 15.1, so the cap of 8 applies; in a box 20 high the size falls to 4.88. It never goes
    // below 1, even in a rectangle of no area.
    qsizetype larga = 1;
    for (const QString &l : lineas) larga = std::max(larga, l.size());
    // Helvetica's characters are about half as wide as the size, on average.
    const double tamano = std::max(1.0, std::min({8.0, alto / (lineas.size() * 1.2 + 0.5), (ancho - 4) / (0.5 * larga)}));
    // The frame is inset by 0.25, half its line width, so the stroke stays inside the /BBox
    // instead of being cut in half. A rectangle smaller than the line gives 0, not a negative
    // size.
    QString c = QStringLiteral("q 0.5 w 0 0 0 RG 0.25 0.25 %1 %2 re S Q\nBT /F1 %3 Tf 0 g\n")
                    .arg(Numero(std::max(0.0, ancho - 0.5)), Numero(std::max(0.0, alto - 0.5)), Numero(tamano));
    std::string contenido = c.toStdString();
    // Baselines go down from the top in steps of 1.2 times the size: with height 50 and size 8
    // they are 40.4, 30.8 and 21.2.
    double y = alto - tamano * 1.2;
    for (const QString &l : lineas) {
        // Tm sets an absolute position, so no line depends on the one before. The text is joined
        // as raw bytes in a std::string, since passing it through a QString would encode it a
        // second time.
        contenido += QStringLiteral("1 0 0 1 2 %1 Tm (").arg(Numero(y)).toStdString() + TextoPDF(l) + ") Tj\n";
        y -= tamano * 1.2;
    }
    contenido += "ET\n";

    // Helvetica is one of the standard PDF fonts, so it is named here without an embedded font
    // file.
    QPDFObjectHandle fuente = QPDFObjectHandle::newDictionary();
    fuente.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    fuente.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
    fuente.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Helvetica"));
    fuente.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
    QPDFObjectHandle fuentes = QPDFObjectHandle::newDictionary();
    fuentes.replaceKey("/F1", fuente);
    QPDFObjectHandle recursos = QPDFObjectHandle::newDictionary();
    recursos.replaceKey("/Font", fuentes);

    QPDFObjectHandle ap = QPDFObjectHandle::newStream(&pdf, contenido);
    QPDFObjectHandle dic = ap.getDict();
    dic.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dic.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    // The box starts at 0,0 and has the size of the widget's /Rect, so the drawing is placed on
    // the page without scaling.
    dic.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(0, 0, ancho, alto)));
    dic.replaceKey("/Resources", recursos);
    return ap;
}

// A name for the new field that no field of the document has.
std::string NombreCampoNuevo(const std::vector<QPDFFormFieldObjectHelper> &campos)
{
    QSet<QString> usados;
    for (auto campo : campos) usados.insert(QString::fromStdString(campo.getFullyQualifiedName()));
    // Takes the first free number: with Firma1 and Firma2 in use the result is "Firma3". The set
    // is finite, so the loop ends.
    for (int n = 1;; ++n) {
        const QString nombre = QStringLiteral("Firma%1").arg(n);
        if (!usados.contains(nombre)) return nombre.toStdString();
    }
}

// Adds the signature field to the first page and the form, and returns its signature
// dictionary, whose /ByteRange and /Contents are placeholders.
QPDFObjectHandle AgregarCampoFirma(QPDF &pdf, const QString &firmante, const QDateTime &momento, bool visible,
                                   int X1, int Y1, int X2, int Y2)
{
    QPDFAcroFormDocumentHelper formulario(pdf);
    const std::vector<QPDFFormFieldObjectHelper> campos = formulario.getFormFields();
    // Only signature fields that hold a value stop the signing; an empty one is left as it is.
    // qpdf rewrites the whole file, which would move the bytes an earlier signature covers. The
    // exceptions thrown in this function reach the caller of FirmarPDF as msgError.
    for (auto campo : campos)
        if (campo.getFieldType() == "/Sig" && !campo.getValue().isNull())
            throw std::runtime_error("El archivo PDF ya contiene una firma, que dejaría de ser válida.");

    QPDFObjectHandle firma = QPDFObjectHandle::newDictionary();
    firma.replaceKey("/Type", QPDFObjectHandle::newName("/Sig"));
    firma.replaceKey("/Filter", QPDFObjectHandle::newName("/Adobe.PPKLite"));
    firma.replaceKey("/SubFilter", QPDFObjectHandle::newName("/adbe.pkcs7.detached"));
    // The same instant as in the visible text, but in UTC, where the appearance shows local time.
    firma.replaceKey("/M", QPDFObjectHandle::newString(
                               momento.toUTC().toString(QStringLiteral("'D:'yyyyMMddHHmmss'Z'")).toStdString()));
    if (!firmante.isEmpty()) firma.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(firmante.toStdString()));
    // The first number is final, as the signed range starts at byte 0. The other three are
    // ten-digit fillers that FirmarPDF overwrites once the offsets are known.
    firma.replaceKey("/ByteRange", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                       QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(kMarcadorRango),
                                       QPDFObjectHandle::newInteger(kMarcadorRango),
                                       QPDFObjectHandle::newInteger(kMarcadorRango)}));
    // These zero bytes reserve the room for the signature. Each takes two hexadecimal digits in
    // the file, hence the 2 * kTamanoFirma zeros that SituarMarcadores looks for.
    firma.replaceKey("/Contents", QPDFObjectHandle::newString(std::string(TbcVIVOVIRaruvuz::kTamanoFirma, '\0')));
    // The dictionary has to be an object of its own, because FirmarPDF finds it through its entry
    // in the cross-reference table.
    firma = pdf.makeIndirectObject(firma);

    std::vector<QPDFObjectHandle> paginas = pdf.getAllPages();
    if (paginas.empty()) throw std::runtime_error("El archivo PDF no tiene páginas.");
    QPDFObjectHandle pagina = paginas.front();

    // The corners may come in any order: X1 = 200 with X2 = 50 gives a rectangle from 50 to 200.
    const double x1 = std::min(X1, X2), y1 = std::min(Y1, Y2);
    const double x2 = std::max(X1, X2), y2 = std::max(Y1, Y2);
    QPDFObjectHandle widget = QPDFObjectHandle::newDictionary();
    widget.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
    widget.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
    widget.replaceKey("/FT", QPDFObjectHandle::newName("/Sig"));
    widget.replaceKey("/T", QPDFObjectHandle::newUnicodeString(NombreCampoNuevo(campos)));
    widget.replaceKey("/F", QPDFObjectHandle::newInteger(4)); // printed
    widget.replaceKey("/P", pagina);
    widget.replaceKey("/V", firma);
    if (visible) {
        widget.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(x1, y1, x2, y2)));
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", Apariencia(pdf, x2 - x1, y2 - y1, firmante, momento));
        widget.replaceKey("/AP", ap);
    } else {
        // An invisible signature still needs its widget; it gets a rectangle of no area and no
        // appearance stream.
        widget.replaceKey("/Rect", QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(0, 0, 0, 0)));
    }
    // Made indirect so that the page's /Annots and the form's /Fields refer to one and the same
    // object, which is both field and annotation.
    widget = pdf.makeIndirectObject(widget);

    // An existing array is extended in place, keeping the page's other annotations; a new one is
    // made only where there is none.
    QPDFObjectHandle anotaciones = pagina.getKey("/Annots");
    if (anotaciones.isArray())
        anotaciones.appendItem(widget);
    else
        pagina.replaceKey("/Annots", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{widget}));

    QPDFObjectHandle raiz = pdf.getRoot();
    QPDFObjectHandle acroForm = raiz.getKey("/AcroForm");
    // A document without a form gets an empty one here, and its /Fields array is created just
    // below.
    if (!acroForm.isDictionary()) {
        acroForm = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        raiz.replaceKey("/AcroForm", acroForm);
    }
    QPDFObjectHandle lista = acroForm.getKey("/Fields");
    if (lista.isArray())
        lista.appendItem(widget);
    else
        acroForm.replaceKey("/Fields", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{widget}));
    // SignaturesExist | AppendOnly.
    QPDFObjectHandle banderas = acroForm.getKey("/SigFlags");
    // The two bits are added to whatever flags the form already has; a missing or non-integer
    // value counts as 0.
    const long long previas = banderas.isInteger() ? banderas.getIntValue() : 0;
    acroForm.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(previas | 3));
    return firma;
}

// Where the placeholders of the signature dictionary written at `inicio` lie: the /ByteRange
// array from "[" to "]" and the /Contents string from "<" to ">", both included.
bool SituarMarcadores(const QByteArray &pdf, qsizetype inicio, qsizetype &rangoIni, qsizetype &rangoFin,
                      qsizetype &contIni, qsizetype &contFin)
{
    // The end of the object bounds the whole search, so that a /ByteRange or /Contents of a later
    // object is never taken for this one. An inicio of -1, meaning that the object was not
    // located, is refused here as well.
    const qsizetype fin = pdf.indexOf("endobj", inicio);
    if (inicio < 0 || fin < 0) return false;
    const qsizetype rango = pdf.indexOf("/ByteRange", inicio);
    const qsizetype contenido = pdf.indexOf("/Contents", inicio);
    if (rango < 0 || rango > fin || contenido < 0 || contenido > fin) return false;
    rangoIni = pdf.indexOf('[', rango);
    rangoFin = pdf.indexOf(']', rango);
    contIni = pdf.indexOf('<', contenido);
    contFin = pdf.indexOf('>', contenido);
    if (rangoIni < 0 || rangoFin < rangoIni || rangoFin > fin || contIni < 0 || contFin < contIni || contFin > fin)
        return false;
    // Both placeholders must be exactly as AgregarCampoFirma left them, all zeros and three
    // fillers, before FirmarPDF may overwrite those bytes.
    const QByteArray ceros(2 * TbcVIVOVIRaruvuz::kTamanoFirma, '0');
    return pdf.mid(contIni + 1, contFin - contIni - 1) == ceros
        && pdf.mid(rangoIni, rangoFin - rangoIni + 1).count(QByteArray::number(kMarcadorRango)) == 3;
}

} // namespace

// Nothing is opened or tested here; a wrong path or password shows up in FirmarPDF. The values
// stay for later calls, and a path that is not blank takes precedence over the user's store.
void TbcVIVOVIRaruvuz::AsignarCertificado(const QString &ArchivoPKCS12, const QString &ClavePKCS12)
{
    m_archivoPKCS12 = ArchivoPKCS12;
    m_clavePKCS12 = ClavePKCS12;
}

bool TbcVIVOVIRaruvuz::FirmarPDF(const QString &PathOrigen, const QString &PathDestino, const QString &HuellaDigital,
                                 bool FirmaVisible, int X1, int Y1, int X2, int Y2, QString &msgError)
{
    msgError.clear();
    const QFileInfo origen(PathOrigen);
    if (PathOrigen.isEmpty() || !origen.isFile()) {
        msgError = QStringLiteral("No existe el archivo PDF \"%1\".").arg(QDir::toNativeSeparators(PathOrigen));
        return false;
    }
    const QFileInfo destino(PathDestino);
    if (PathDestino.isEmpty() || destino.fileName().isEmpty() || destino.isDir()) {
        msgError = QStringLiteral("Nombre de archivo no válido: \"%1\".").arg(QDir::toNativeSeparators(PathDestino));
        return false;
    }
    // Tested before the certificate is opened, so a read-only destination is reported before any
    // signing work.
    if (destino.exists() && !destino.isWritable()) {
        msgError = QStringLiteral("No se puede reemplazar el archivo \"%1\".")
                       .arg(QDir::toNativeSeparators(destino.absoluteFilePath()));
        return false;
    }

    Certificado certificado;
    // The store is searched only when no file was assigned and a thumbprint was given. With an
    // assigned file the thumbprint is merely compared afterwards; with neither, CargarCertificado
    // reports that the file is missing.
    if (m_archivoPKCS12.trimmed().isEmpty() && !HuellaDigital.trimmed().isEmpty()) {
        if (!CertificadoDelAlmacen(HuellaDigital, certificado, msgError)) return false;
    } else if (!CargarCertificado(m_archivoPKCS12, m_clavePKCS12, certificado, msgError)) {
        return false;
    }
    const QString huella = HuellaSHA1(certificado.certificado.get());
    if (!HuellaDigital.trimmed().isEmpty() && NormalizarHuella(HuellaDigital) != huella) {
        msgError = QStringLiteral("El certificado \"%1\" (huella digital %2) no es el de la huella digital %3.")
                       .arg(QDir::toNativeSeparators(m_archivoPKCS12), huella, HuellaDigital.trimmed());
        return false;
    }
    const QString firmante = NombreComun(certificado.certificado.get());
    const QDateTime momento = QDateTime::currentDateTime();

    // The document with the signature field, written with its placeholders.
    QByteArray documento;
    // Stays at -1 unless the object's offset is found below, and SituarMarcadores then refuses it.
    qsizetype inicioFirma = -1;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // A damaged document is refused rather than signed as qpdf would rebuild it.
        pdf.setAttemptRecovery(false);
        pdf.processFile(QFile::encodeName(origen.absoluteFilePath()).constData());
        // This catches documents that open without a password but are encrypted all the same;
        // those that need one make processFile throw.
        if (pdf.isEncrypted()) {
            msgError = QStringLiteral("El archivo PDF \"%1\" está cifrado y no se puede firmar.")
                           .arg(QDir::toNativeSeparators(PathOrigen));
            return false;
        }
        const QPDFObjectHandle firma = AgregarCampoFirma(pdf, firmante, momento, FirmaVisible, X1, Y1, X2, Y2);
        QPDFWriter escritor(pdf);
        escritor.setOutputMemory();
        // Plain objects, so that the signature dictionary can be found and filled in; the
        // streams keep their data as they were.
        escritor.setObjectStreamMode(qpdf_o_disable);
        escritor.setDecodeLevel(qpdf_dl_none);
        escritor.write();
        const std::shared_ptr<Buffer> salida = escritor.getBufferSharedPointer();
        // The bytes are copied, so they outlive the writer and its buffer, which end with this
        // block.
        documento = QByteArray(reinterpret_cast<const char *>(salida->getBuffer()), qsizetype(salida->getSize()));
        const auto tabla = escritor.getWrittenXRefTable();
        // The writer renumbers the objects, so the handle's own number has to be translated before
        // the lookup. Entry type 1 is an object stored plainly at a byte offset; only for that
        // type does getOffset give a position in the file.
        const auto entrada = tabla.find(escritor.getRenumberedObjGen(firma.getObjGen()));
        if (entrada != tabla.end() && entrada->second.getType() == 1) inicioFirma = qsizetype(entrada->second.getOffset());
    } catch (const std::exception &e) {
        msgError = QStringLiteral("No se ha podido preparar el archivo PDF \"%1\" para la firma: %2")
                       .arg(QDir::toNativeSeparators(PathOrigen), QString::fromUtf8(e.what()));
        return false;
    }

    qsizetype rangoIni = 0, rangoFin = 0, contIni = 0, contFin = 0;
    if (!SituarMarcadores(documento, inicioFirma, rangoIni, rangoFin, contIni, contFin)) {
        msgError = QStringLiteral("No se ha encontrado el espacio de la firma en el archivo PDF generado.");
        return false;
    }
    // The signed bytes: all but the /Contents string, "<" and ">" included.
    const qsizetype despues = contFin + 1;
    // With "<" at 1000, ">" at 1201 and 5000 bytes in all, despues is 1202 and the text is "[0
    // 1000 1202 3798": bytes 0 to 999, then 3798 bytes from 1202 to the end.
    QByteArray rango = QStringLiteral("[0 %1 %2 %3").arg(contIni).arg(despues).arg(documento.size() - despues).toLatin1();
    const qsizetype ancho = rangoFin - rangoIni + 1;
    // The extra 1 is for the closing bracket added below.
    if (rango.size() + 1 > ancho) {
        msgError = QStringLiteral("El archivo PDF es demasiado grande para firmarlo.");
        return false;
    }
    // Blanks fill the array up to the placeholder's width, so no byte after it moves and the
    // offsets just written stay true.
    rango += QByteArray(ancho - rango.size() - 1, ' ') + ']';
    // This must come before the signing, since /ByteRange lies within the signed bytes.
    documento.replace(rangoIni, ancho, rango);

    QByteArray der;
    // The two pieces joined are exactly those /ByteRange names; a reader of the file hashes the
    // same bytes to verify the signature.
    if (!FirmaCMS(certificado, documento.left(contIni) + documento.mid(despues), der, msgError)) return false;
    const QByteArray hex = der.toHex().toUpper();
    // The room between "<" and ">" is counted in digits, two for each byte of the signature.
    if (hex.size() > contFin - contIni - 1) {
        msgError = QStringLiteral("La firma (%1 bytes) no cabe en el espacio reservado (%2 bytes).")
                       .arg(der.size())
                       .arg(kTamanoFirma);
        return false;
    }
    // Only the first digits are replaced and the zeros after them stay as filler. /Contents is
    // outside the signed range, so filling it does not alter what was signed.
    documento.replace(contIni + 1, hex.size(), hex);

    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure part-way
    // leaves an existing destination as it was.
    QSaveFile archivo(destino.absoluteFilePath());
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(documento) != documento.size() || !archivo.commit()) {
        msgError = QStringLiteral("No se ha podido escribir el archivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(destino.absoluteFilePath()), archivo.errorString());
        archivo.cancelWriting();
        return false;
    }
    return true;
}
