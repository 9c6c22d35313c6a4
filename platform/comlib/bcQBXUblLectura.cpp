// TbcQBX's UBL reader: a RequestForQuotation or Quotation back into the EDI module's
// name-value blocks, over libxml2. Outside input: the file is read up to 32 MB, parsed without
// network, DTD loading or entity substitution, and refused when it declares a DOCTYPE. The
// blocks come from the extension of ours when the document carries it, else from the UBL
// elements. Attached files are written next to the document, under their own file names,
// only when every name of the document is a plain file name.
#include "platform/comlib/bcQBX.h"
#include "platform/comlib/bcQBXUbl.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

using namespace qbxubl;

namespace qbxlectura {

constexpr qint64 kTamanoMaximoUbl = 32 * 1024 * 1024;
const QString kCRLF = QStringLiteral("\r\n");

struct LiberarDocUbl
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};

bool Es(xmlNodePtr n, const char *ns, const char *nombre)
{
    return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, BAD_CAST ns) &&
           xmlStrEqual(n->name, BAD_CAST nombre);
}

xmlNodePtr Hijo(xmlNodePtr padre, const char *ns, const char *nombre)
{
    for (xmlNodePtr n = padre ? padre->children : nullptr; n; n = n->next)
        if (Es(n, ns, nombre)) return n;
    return nullptr;
}

QString Texto(xmlNodePtr n)
{
    if (!n) return QString();
    xmlChar *c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c));
    xmlFree(c);
    return t;
}

QString Atributo(xmlNodePtr n, const char *nombre)
{
    xmlChar *c = xmlGetProp(n, BAD_CAST nombre);
    if (!c) return QString();
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c));
    xmlFree(c);
    return t;
}

// The text of the element reached by the cbc/cac path ("cac:LineItem/cbc:ID").
QString Ruta(xmlNodePtr n, const QStringList &pasos)
{
    for (const QString &paso : pasos) {
        const bool basico = paso.startsWith(QLatin1String("cbc:"));
        n = Hijo(n, basico ? kNsCbc : kNsCac, paso.mid(4).toLatin1().constData());
        if (!n) return QString();
    }
    return Texto(n);
}

// A header value as its block carries it, on one line: a line break inside it stands as "·",
// as in every name-value text of the suite (InsertSQL's "SustituirCRLF" turns it back).
QString ValorCabecera(QString Valor)
{
    Valor.replace(QStringLiteral("\r\n"), QStringLiteral("\u00B7"));
    Valor.replace(u'\r', u'\u00B7');
    Valor.replace(u'\n', u'\u00B7');
    return Valor;
}

// A line value as its block carries it, where "·" parts the fields: a line break or a "·"
// inside it stands as a blank, so that it never becomes a field of its own.
QString ValorLinea(QString Valor)
{
    Valor.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : Valor)
        if (c == u'\r' || c == u'\n' || c == u'\u00B7') c = u' ';
    return Valor;
}

Pares Valores(xmlNodePtr padre)
{
    Pares pares;
    for (xmlNodePtr v = padre->children; v; v = v->next)
        if (Es(v, kNsBloques, "Valor")) pares.append({Atributo(v, "nombre"), Texto(v)});
    return pares;
}

// The blocks carried whole by the extension; false when the document has none.
bool BloquesExtension(xmlNodePtr raiz, TbcQBX::TDocumentoUBLLeido &Documento)
{
    xmlNodePtr ext = Hijo(raiz, kNsExt, "UBLExtensions");
    for (xmlNodePtr e = ext ? ext->children : nullptr; e; e = e->next) {
        if (!Es(e, kNsExt, "UBLExtension")) continue;
        xmlNodePtr bloques = Hijo(Hijo(e, kNsExt, "ExtensionContent"), kNsBloques, "Bloques");
        if (!bloques) continue;
        if (xmlNodePtr c = Hijo(bloques, kNsBloques, "Cabecera")) Documento.Cabecera = Valores(c);
        if (xmlNodePtr ls = Hijo(bloques, kNsBloques, "Lineas"))
            for (xmlNodePtr l = ls->children; l; l = l->next)
                if (Es(l, kNsBloques, "Linea")) Documento.Lineas << Valores(l);
        return true;
    }
    return false;
}

// A UBL date (yyyy-mm-dd) in the regional short form the blocks carry; other text as it is.
QString FechaRegional(const QString &Iso)
{
    const QDate d = QDate::fromString(Iso.trimmed(), Qt::ISODate);
    TDateTime fecha = 0;
    return d.isValid() && TryEncodeDate(d.year(), d.month(), d.day(), fecha) ? DateToStr(fecha) : Iso;
}

// A UBL number (invariant, "." as decimal point) in the regional form the blocks carry.
QString NumeroRegional(const QString &Invariante)
{
    double valor = 0;
    return TryStrToFloatInvariant(Invariante.trimmed(), valor) ? FloatToStr(valor) : Invariante;
}

// The blocks from the UBL elements of a document written elsewhere, in the blocks' regional
// forms of dates and numbers.
void BloquesUbl(xmlNodePtr raiz, const TipoDocumento &tipo, TbcQBX::TDocumentoUBLLeido &Documento)
{
    auto par = [&](const QString &nombre, const QString &valor) {
        if (!valor.isEmpty()) Documento.Cabecera.append({nombre, valor});
    };
    par(QString::fromLatin1(tipo.claveNumero), Ruta(raiz, {QStringLiteral("cbc:ID")}));
    par(QStringLiteral("Fecha"), FechaRegional(Ruta(raiz, {QStringLiteral("cbc:IssueDate")})));
    par(QStringLiteral("Observaciones"), Ruta(raiz, {QStringLiteral("cbc:Note")}));
    const QString parteVendedor = QStringLiteral("cac:SellerSupplierParty");
    par(QStringLiteral("Nombre"), Ruta(raiz, {parteVendedor, QStringLiteral("cac:Party"), QStringLiteral("cac:PartyName"),
                                              QStringLiteral("cbc:Name")}));
    par(QStringLiteral("PROVEEDR_CIF"), Ruta(raiz, {parteVendedor, QStringLiteral("cac:Party"),
                                                    QStringLiteral("cac:PartyTaxScheme"), QStringLiteral("cbc:CompanyID")}));
    par(QStringLiteral("CLIENTE_CIF"), Ruta(raiz, {QStringLiteral("cac:BuyerCustomerParty"), QStringLiteral("cac:Party"),
                                                   QStringLiteral("cac:PartyTaxScheme"), QStringLiteral("cbc:CompanyID")}));
    for (xmlNodePtr l = raiz->children; l; l = l->next) {
        if (!Es(l, tipo.espacio, tipo.elementoLinea) && !Es(l, kNsCac, tipo.elementoLinea)) continue;
        Pares pares;
        auto campo = [&](const QString &nombre, const QStringList &ruta, bool numero = false) {
            const QString v = numero ? NumeroRegional(Ruta(l, ruta)) : Ruta(l, ruta);
            if (!v.isEmpty()) pares.append({nombre, v});
        };
        const QString item = QStringLiteral("cac:LineItem");
        campo(QStringLiteral("Linea"), {item, QStringLiteral("cbc:ID")});
        campo(QStringLiteral("Cantidad"), {item, QStringLiteral("cbc:Quantity")}, true);
        campo(QStringLiteral("Precio"), {item, QStringLiteral("cac:Price"), QStringLiteral("cbc:PriceAmount")}, true);
        campo(QStringLiteral("Descripcion"), {item, QStringLiteral("cac:Item"), QStringLiteral("cbc:Description")});
        campo(QStringLiteral("CodigoArticulo"), {item, QStringLiteral("cac:Item"), QStringLiteral("cac:BuyersItemIdentification"),
                                                 QStringLiteral("cbc:ID")});
        campo(QStringLiteral("PROVARTI_CodigoAlternativo"),
              {item, QStringLiteral("cac:Item"), QStringLiteral("cac:SellersItemIdentification"), QStringLiteral("cbc:ID")});
        Documento.Lineas << pares;
    }
}

// The blocks as text: the header's pairs one a line, a line break inside a value as "·"; each
// line's pairs joined by "·", a line break or "·" inside a value as a blank.
void BloquesTexto(const TbcQBX::TDocumentoUBLLeido &Documento, QString &Cabecera, QString &Lineas)
{
    QStringList cabecera, lineas;
    for (const auto &[nombre, valor] : Documento.Cabecera) cabecera << UnirPar({nombre, ValorCabecera(valor)});
    for (const Pares &linea : Documento.Lineas) {
        QStringList pares;
        for (const auto &[nombre, valor] : linea) pares << UnirPar({nombre, ValorLinea(valor)});
        lineas << pares.join(u'\u00B7');
    }
    Cabecera = cabecera.join(kCRLF);
    Lineas = lineas.join(kCRLF);
}

struct AdjuntoLeido
{
    QString clave, nombre;
    QByteArray datos;
};

QString Leer(const TipoDocumento &tipo, const QString &Path, TbcQBX::TDocumentoUBLLeido &Documento)
{
    Documento = {};
    QString &Adjuntos = Documento.Adjuntos;
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Error: No se puede leer el archivo ") + Path;
    if (f.size() > kTamanoMaximoUbl) return QStringLiteral("Error: El documento UBL supera el tamaño máximo: ") + Path;
    const QByteArray datos = f.read(kTamanoMaximoUbl + 1);
    if (datos.size() > kTamanoMaximoUbl) return QStringLiteral("Error: El documento UBL supera el tamaño máximo: ") + Path;
    std::unique_ptr<xmlDoc, LiberarDocUbl> doc(
        xmlReadMemory(datos.constData(), int(datos.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR |
                                                                                  XML_PARSE_NOWARNING));
    if (!doc) return QStringLiteral("Error: El documento UBL no es un XML válido: ") + Path;
    if (doc->intSubset || doc->extSubset)
        return QStringLiteral("Error: El documento UBL no puede declarar un DOCTYPE: ") + Path;
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    if (!Es(raiz, tipo.espacio, tipo.raiz))
        return QStringLiteral("Error: El documento no es un %1 UBL: ").arg(QString::fromLatin1(tipo.raiz)) + Path;

    QList<AdjuntoLeido> adjuntos;
    const QString propio = QFileInfo(Path).fileName();
    for (xmlNodePtr r = raiz->children; r; r = r->next) {
        if (!Es(r, kNsCac, "AdditionalDocumentReference")) continue;
        xmlNodePtr objeto = Hijo(Hijo(r, kNsCac, "Attachment"), kNsCbc, "EmbeddedDocumentBinaryObject");
        if (!objeto) continue;
        AdjuntoLeido a{Ruta(r, {QStringLiteral("cbc:ID")}), Atributo(objeto, "filename"), QByteArray()};
        if (!NombreAdjuntoValido(a.nombre) || a.nombre.compare(propio, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Error: Nombre de documento adjunto no válido: ") + a.nombre;
        const auto decodificado = QByteArray::fromBase64Encoding(Texto(objeto).toLatin1().simplified().replace(' ', ""),
                                                                 QByteArray::AbortOnBase64DecodingErrors);
        if (!decodificado) return QStringLiteral("Error: El documento adjunto no está en base64: ") + a.nombre;
        a.datos = *decodificado;
        adjuntos << a;
    }
    if (!BloquesExtension(raiz, Documento)) BloquesUbl(raiz, tipo, Documento);

    const QString carpeta = QFileInfo(Path).path();
    for (const AdjuntoLeido &a : adjuntos) {
        const QString destino = carpeta + u'/' + a.nombre;
        QFile salida(destino);
        if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate) || salida.write(a.datos) != a.datos.size())
            return QStringLiteral("Error: No se puede escribir el documento adjunto ") + destino;
        Adjuntos += a.clave + u';' + destino + kCRLF;
    }
    return QString();
}

} // namespace qbxlectura

QString TbcQBX::ImportarDocumentoSolicitudOfertaUBL(const QString &Path, QString &Cabecera, QString &Lineas,
                                                    QString &Adjuntos)
{
    TDocumentoUBLLeido documento;
    const QString r = qbxlectura::Leer(kSolicitudOferta, Path, documento);
    qbxlectura::BloquesTexto(documento, Cabecera, Lineas);
    Adjuntos = documento.Adjuntos;
    return r;
}

QString TbcQBX::ImportarDocumentoOfertaUBL(const QString &Path, QString &Cabecera, QString &Lineas, QString &Adjuntos)
{
    TDocumentoUBLLeido documento;
    const QString r = qbxlectura::Leer(kOferta, Path, documento);
    qbxlectura::BloquesTexto(documento, Cabecera, Lineas);
    Adjuntos = documento.Adjuntos;
    return r;
}

QString TbcQBX::LeerDocumentoOfertaUBL(const QString &Path, TDocumentoUBLLeido &Documento)
{
    return qbxlectura::Leer(kOferta, Path, Documento);
}
