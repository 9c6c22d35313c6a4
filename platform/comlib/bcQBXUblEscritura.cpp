// TbcQBX's UBL writer: a RequestForQuotation or Quotation (UBL 2.1) from the EDI module's
// name-value blocks, over libxml2. The blocks go whole into the extension of ours; the
// document's number, dates, parties, delivery, lines and attached files also go into their
// UBL elements. Attached files are embedded as base64 under their key as reference.
#include "platform/comlib/bcQBX.h"
#include "platform/comlib/bcQBXUbl.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <memory>

using namespace qbxubl;

namespace qbxescritura {

// Measured on each file's raw bytes, before base64 makes them a third larger.
constexpr qint64 kTamanoMaximoAdjunto = 16 * 1024 * 1024;

// Only changes the pointer's type: the text must already be UTF-8 and outlive the call that
// receives it. libxml2 copies it into the tree.
const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

// Owns the whole tree, so an early error return in Escribir frees it. Pass it by reference: a copy
// would free the same tree a second time.
struct Documento
{
    xmlDocPtr doc = nullptr;
    // Borrowed pointers, released with the tree. Escribir sets the first three on the root;
    // Bloques sets the last.
    xmlNsPtr cac = nullptr, cbc = nullptr, ext = nullptr, bloques = nullptr;
    ~Documento() { xmlFreeDoc(doc); }

    // Appends after the parent's existing children, so the order of calls is the order in the
    // file. UBL's schemas fix that order, so moving a call can make the document invalid.
    xmlNodePtr Elemento(xmlNodePtr padre, xmlNsPtr ns, const char *nombre)
    {
        return xmlNewChild(padre, ns, X(nombre), nullptr);
    }
    // An element with text (escaped by libxml2); nothing when the text is empty.
    xmlNodePtr Texto(xmlNodePtr padre, xmlNsPtr ns, const char *nombre, const QString &texto)
    {
        // Callers that go on to set an attribute must allow for this null, or make sure beforehand
        // that the text is not empty.
        if (texto.isEmpty()) return nullptr;
        const QByteArray utf8 = texto.toUtf8();
        return xmlNewTextChild(padre, ns, X(nombre), X(utf8.constData()));
    }
};

void Atributo(xmlNodePtr nodo, const char *nombre, const QString &valor)
{
    const QByteArray utf8 = valor.toUtf8();
    xmlNewProp(nodo, X(nombre), X(utf8.constData()));
}

// The blocks whole: each line a Valor with its name, each document line a Linea of Valor.
void Bloques(Documento &d, xmlNodePtr raiz, const Pares &cabecera, const QList<Pares> &lineas)
{
    // UBL wants the extensions as the root's first child, which is why Escribir calls this
    // function before it adds anything else.
    xmlNodePtr extensiones = d.Elemento(raiz, d.ext, "UBLExtensions");
    xmlNodePtr extension = d.Elemento(extensiones, d.ext, "UBLExtension");
    d.Texto(extension, d.ext, "ExtensionURI", QString::fromLatin1(kNsBloques));
    xmlNodePtr contenido = d.Elemento(extension, d.ext, "ExtensionContent");
    // A namespace can be declared only on an existing node, so the element is created first,
    // taking its parent's namespace, and is then moved to ours. Declared without a prefix, ours
    // becomes the default for everything inside.
    xmlNodePtr bloques = xmlNewChild(contenido, nullptr, X("Bloques"), nullptr);
    d.bloques = xmlNewNs(bloques, X(kNsBloques), nullptr);
    xmlSetNs(bloques, d.bloques);
    auto valores = [&](xmlNodePtr padre, const Pares &pares) {
        for (const auto &p : pares) {
            const QByteArray utf8 = p.second.toUtf8();
            // Bypasses Documento::Texto on purpose: that would drop an empty value, while "a=" has
            // to come back from the reader as "a=".
            xmlNodePtr v = xmlNewTextChild(padre, d.bloques, X("Valor"), X(utf8.constData()));
            // A missing attribute marks a line without "="; the reader takes it as an empty name
            // and UnirPar then writes the value alone.
            if (!p.first.isEmpty()) Atributo(v, "nombre", p.first);
        }
    };
    valores(xmlNewChild(bloques, d.bloques, X("Cabecera"), nullptr), cabecera);
    xmlNodePtr nodoLineas = xmlNewChild(bloques, d.bloques, X("Lineas"), nullptr);
    for (const Pares &linea : lineas) valores(xmlNewChild(nodoLineas, d.bloques, X("Linea"), nullptr), linea);
}

void Direccion(Documento &d, xmlNodePtr padre, const QString &direccion, const QString &poblacion,
               const QString &codigoPostal, const QString &provincia, const QString &pais)
{
    // An address whose parts are all blank writes no element at all, rather than an empty
    // PostalAddress.
    if ((direccion + poblacion + codigoPostal + provincia + pais).trimmed().isEmpty()) return;
    xmlNodePtr dir = d.Elemento(padre, d.cac, "PostalAddress");
    d.Texto(dir, d.cbc, "StreetName", direccion);
    d.Texto(dir, d.cbc, "CityName", poblacion);
    d.Texto(dir, d.cbc, "PostalZone", codigoPostal);
    d.Texto(dir, d.cbc, "CountrySubentity", provincia);
    if (!pais.isEmpty()) d.Texto(d.Elemento(dir, d.cac, "Country"), d.cbc, "Name", pais);
}

// A party from the keys with that prefix ("PARAGENE_", "PROVEEDR_" ...).
void Parte(Documento &d, xmlNodePtr padre, const char *rol, const Pares &c, const QString &prefijo,
           const QString &nombre, const QString &cif)
{
    // The roles hold a Party, except the carrier, which is a party itself.
    xmlNodePtr parte = d.Elemento(padre, d.cac, rol);
    if (qstrcmp(rol, "CarrierParty") != 0) parte = d.Elemento(parte, d.cac, "Party");
    if (!nombre.isEmpty()) d.Texto(d.Elemento(parte, d.cac, "PartyName"), d.cbc, "Name", nombre);
    // Keys are built from the prefix, so "PROVEEDR_" reads "PROVEEDR_Direccion" and so on. Name
    // and tax number come as parameters because their keys do not follow one pattern: the
    // supplier's name is under "Nombre", the buyer's under "PARAGENE_RazonSocial".
    Direccion(d, parte, Valor(c, prefijo + QStringLiteral("Direccion")), Valor(c, prefijo + QStringLiteral("Poblacion")),
              Valor(c, prefijo + QStringLiteral("CodigoPostal")), Valor(c, prefijo + QStringLiteral("Provincia")),
              Valor(c, prefijo + QStringLiteral("Pais")));
    // The carrier is passed an empty number and so gets no tax element.
    if (!cif.isEmpty()) {
        xmlNodePtr impuesto = d.Elemento(parte, d.cac, "PartyTaxScheme");
        d.Texto(impuesto, d.cbc, "CompanyID", cif);
        d.Texto(d.Elemento(impuesto, d.cac, "TaxScheme"), d.cbc, "ID", QStringLiteral("VAT"));
    }
    const QString contacto = Valor(c, prefijo + QStringLiteral("PersonaContacto"));
    const QString telefono = Valor(c, prefijo + QStringLiteral("Telefono"));
    // Name or telephone decides whether there is a Contact; a fax number alone does not create
    // one.
    if (!contacto.isEmpty() || !telefono.isEmpty()) {
        xmlNodePtr ct = d.Elemento(parte, d.cac, "Contact");
        d.Texto(ct, d.cbc, "Name", contacto);
        d.Texto(ct, d.cbc, "Telephone", telefono);
        d.Texto(ct, d.cbc, "Telefax", Valor(c, prefijo + QStringLiteral("FAX")));
    }
}

// Embeds one file, or sets error and returns false. All checks come before the first node is
// added, so a refused file leaves no half-built reference in the tree.
bool Adjunto(Documento &d, xmlNodePtr raiz, const QString &clave, const QString &path, QString &error)
{
    // Only the file's own name goes into the document; its folder stays out, as the reader refuses
    // names with a path.
    const QString nombre = QFileInfo(path).fileName();
    if (!NombreAdjuntoValido(nombre)) {
        error = QStringLiteral("Error: Nombre de documento adjunto no válido: ") + nombre;
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Error: No se puede leer el documento adjunto ") + path;
        return false;
    }
    // Tested before readAll, so an oversized file is never loaded into memory.
    if (f.size() > kTamanoMaximoAdjunto) {
        error = QStringLiteral("Error: El documento adjunto es demasiado grande: ") + path;
        return false;
    }
    const QByteArray datos = f.readAll();
    xmlNodePtr ref = d.Elemento(raiz, d.cac, "AdditionalDocumentReference");
    d.Texto(ref, d.cbc, "ID", clave);
    xmlNodePtr objeto = d.Texto(d.Elemento(ref, d.cac, "Attachment"), d.cbc, "EmbeddedDocumentBinaryObject",
                                QString::fromLatin1(datos.toBase64()));
    // An empty file encodes to an empty text, for which Texto creates nothing. The element is then
    // added by hand, so that the file name has a place and the reader extracts a file of zero
    // bytes; ref->last is the Attachment just appended.
    if (!objeto) objeto = xmlNewChild(ref->last, d.cbc, X("EmbeddedDocumentBinaryObject"), X(""));
    Atributo(objeto, "mimeCode", QMimeDatabase().mimeTypeForFileNameAndData(nombre, datos).name());
    Atributo(objeto, "filename", nombre);
    return true;
}

// Writes the UBL view of one line. Fields without a UBL element here are not lost, since Bloques
// has already stored the whole line.
void Linea(Documento &d, xmlNodePtr raiz, const TipoDocumento &tipo, const Pares &l, int posicion)
{
    xmlNodePtr linea = d.Elemento(raiz, d.cac, tipo.elementoLinea);
    QString id = Valor(l, QStringLiteral("Linea"));
    // A line without its own number takes its place in the document, counted from 1: the second
    // line gets "2".
    if (id.isEmpty()) id = QString::number(posicion);
    xmlNodePtr articulo = d.Elemento(linea, d.cac, "LineItem");
    d.Texto(articulo, d.cbc, "ID", id);
    const QString cantidad = NumeroInvariante(Valor(l, QStringLiteral("Cantidad")));
    // A quantity that is missing or not a number gives a null node, and then neither element nor
    // unit is written. The unit is fixed, not taken from the blocks.
    if (xmlNodePtr q = d.Texto(articulo, d.cbc, "Quantity", cantidad)) Atributo(q, "unitCode", QStringLiteral("C62"));
    const QString precio = NumeroInvariante(Valor(l, QStringLiteral("Precio")));
    // The check on precio guarantees that the node below exists before its currency is set; the
    // currency is fixed too.
    if (!precio.isEmpty()) {
        xmlNodePtr p = d.Texto(d.Elemento(articulo, d.cac, "Price"), d.cbc, "PriceAmount", precio);
        Atributo(p, "currencyID", QStringLiteral("EUR"));
    }
    xmlNodePtr item = d.Elemento(articulo, d.cac, "Item");
    d.Texto(item, d.cbc, "Description", Valor(l, QStringLiteral("Descripcion")));
    // Description carries the text whole, Name only its first 250 characters.
    d.Texto(item, d.cbc, "Name", Valor(l, QStringLiteral("Descripcion")).left(250));
    const QString codigo = Valor(l, QStringLiteral("CodigoArticulo"));
    if (!codigo.isEmpty()) d.Texto(d.Elemento(item, d.cac, "BuyersItemIdentification"), d.cbc, "ID", codigo);
    const QString alternativo = Valor(l, QStringLiteral("PROVARTI_CodigoAlternativo"));
    if (!alternativo.isEmpty())
        d.Texto(d.Elemento(item, d.cac, "SellersItemIdentification"), d.cbc, "ID", alternativo);
}

// Parses the blocks, builds the whole tree in memory and opens the target only at the end, so a
// bad attachment returns its error with the target untouched. Empty text means success.
QString Escribir(const TipoDocumento &tipo, const QString &Path, const QString &Cabecera, const QString &Lineas,
                 const QString &Adjuntos, bool DescuentosEnCascada)
{
    Pares cabecera;
    for (const QString &l : LineasBloque(Cabecera)) cabecera << Par(l);
    QList<Pares> lineas;
    for (const QString &l : LineasBloque(Lineas)) {
        Pares pares;
        // "Linea=1·Cantidad=2" gives two pairs. Since every "·" parts fields, a value holding one
        // is split, and the piece after it becomes a pair of its own.
        for (const QString &p : l.split(u'\u00B7')) pares << Par(p);
        lineas << pares;
    }

    Documento d;
    d.doc = xmlNewDoc(X("1.0"));
    xmlNodePtr raiz = xmlNewNode(nullptr, X(tipo.raiz));
    xmlDocSetRootElement(d.doc, raiz);
    // Without a prefix this is the default namespace, so the root is written as plain "Quotation"
    // or "RequestForQuotation".
    xmlSetNs(raiz, xmlNewNs(raiz, X(tipo.espacio), nullptr));
    // Declared once on the root, so the elements below share these prefixes without declaring them
    // again.
    d.cac = xmlNewNs(raiz, X(kNsCac), X("cac"));
    d.cbc = xmlNewNs(raiz, X(kNsCbc), X("cbc"));
    d.ext = xmlNewNs(raiz, X(kNsExt), X("ext"));

    Bloques(d, raiz, cabecera, lineas);
    d.Texto(raiz, d.cbc, "UBLVersionID", QStringLiteral("2.1"));
    d.Texto(raiz, d.cbc, "ID", Valor(cabecera, QString::fromLatin1(tipo.claveNumero)));
    d.Texto(raiz, d.cbc, "IssueDate", FechaISO(Valor(cabecera, QStringLiteral("Fecha"))));
    const QString hora = Valor(cabecera, QStringLiteral("Hora"));
    // Only an eight-character time such as "10:30:00" goes into IssueTime; any other length stays
    // in the blocks alone.
    if (hora.size() == 8) d.Texto(raiz, d.cbc, "IssueTime", hora);
    d.Texto(raiz, d.cbc, "Note", Valor(cabecera, QStringLiteral("Observaciones")));
    // Compares addresses, not contents: tipo must be the kOferta constant itself, passed by
    // reference all the way, since a copy would be treated as a request.
    if (&tipo == &kOferta)
        d.Texto(raiz, d.cbc, "Note", DescuentosEnCascada ? QStringLiteral("DescuentosEnCascada=SI")
                                                         : QStringLiteral("DescuentosEnCascada=NO"));
    const QString limite = FechaISO(Valor(cabecera, QStringLiteral("FechaLimite")));
    // The deadline's element has a different name in each kind of document; a text that is no date
    // writes neither.
    if (!limite.isEmpty())
        d.Texto(d.Elemento(raiz, d.cac, &tipo == &kOferta ? "ValidityPeriod" : "RequestedValidityPeriod"), d.cbc,
                "EndDate", limite);
    const QString referencia = Valor(cabecera, QStringLiteral("NuestraReferencia"));
    if (!referencia.isEmpty()) d.Texto(d.Elemento(raiz, d.cac, "OriginatorDocumentReference"), d.cbc, "ID", referencia);

    QString error;
    for (const QString &l : LineasBloque(Adjuntos)) {
        // Splits at the first ";", so the path may contain one but the key may not:
        // "A1;/tmp/x;y.pdf" gives key "A1" and path "/tmp/x;y.pdf".
        const qsizetype corte = l.indexOf(u';');
        if (corte < 0) return QStringLiteral("Error: Línea de documentos adjuntos no válida: ") + l;
        if (!Adjunto(d, raiz, l.left(corte), l.mid(corte + 1), error)) return error;
    }

    Parte(d, raiz, "SellerSupplierParty", cabecera, QStringLiteral("PROVEEDR_"), Valor(cabecera, QStringLiteral("Nombre")),
          Valor(cabecera, QStringLiteral("PROVEEDR_CIF")));
    Parte(d, raiz, "BuyerCustomerParty", cabecera, QStringLiteral("PARAGENE_"),
          Valor(cabecera, QStringLiteral("PARAGENE_RazonSocial")), Valor(cabecera, QStringLiteral("PARAGENE_CIF")));
    // Joined only to test for presence: a street or a town is enough for a delivery location,
    // while a postcode alone is not.
    const QString recepcion = Valor(cabecera, QStringLiteral("DIRRECEP_Direccion")) +
                              Valor(cabecera, QStringLiteral("DIRRECEP_Poblacion"));
    const QString transporte = Valor(cabecera, QStringLiteral("TRANSPRT_Nombre"));
    if (!recepcion.isEmpty() || !transporte.isEmpty()) {
        xmlNodePtr entrega = d.Elemento(raiz, d.cac, "Delivery");
        if (!recepcion.isEmpty()) {
            xmlNodePtr lugar = d.Elemento(entrega, d.cac, "DeliveryLocation");
            // Written out here because Direccion creates a PostalAddress, whereas a delivery
            // location takes an Address.
            xmlNodePtr dir = d.Elemento(lugar, d.cac, "Address");
            d.Texto(dir, d.cbc, "StreetName", Valor(cabecera, QStringLiteral("DIRRECEP_Direccion")));
            d.Texto(dir, d.cbc, "CityName", Valor(cabecera, QStringLiteral("DIRRECEP_Poblacion")));
            d.Texto(dir, d.cbc, "PostalZone", Valor(cabecera, QStringLiteral("DIRRECEP_CodigoPostal")));
            d.Texto(dir, d.cbc, "CountrySubentity", Valor(cabecera, QStringLiteral("DIRRECEP_Provincia")));
            const QString pais = Valor(cabecera, QStringLiteral("DIRRECEP_Pais"));
            if (!pais.isEmpty()) d.Texto(d.Elemento(dir, d.cac, "Country"), d.cbc, "Name", pais);
        }
        if (!transporte.isEmpty()) {
            xmlNodePtr envio = d.Elemento(entrega, d.cac, "Shipment");
            // UBL requires an ID in a Shipment; there is only one, so the value is constant.
            d.Texto(envio, d.cbc, "ID", QStringLiteral("1"));
            Parte(d, d.Elemento(envio, d.cac, "ShipmentStage"), "CarrierParty", cabecera, QStringLiteral("TRANSPRT_"),
                  transporte, QString());
        }
    }
    int posicion = 0;
    // Incremented before the call, so the first line receives 1.
    for (const Pares &l : lineas) Linea(d, raiz, tipo, l, ++posicion);

    xmlSaveCtxtPtr ctxt = xmlSaveToFilename(QFile::encodeName(Path).constData(), "UTF-8", XML_SAVE_FORMAT);
    if (!ctxt) return QStringLiteral("Error: No se puede escribir el archivo ") + Path;
    const long escrito = xmlSaveDoc(ctxt, d.doc);
    // Closing flushes the buffer and frees the context, so a write error may show only here. It
    // stands first in the condition to run even when xmlSaveDoc has failed; with the operands
    // swapped, the context would leak in that case.
    if (xmlSaveClose(ctxt) < 0 || escrito < 0) return QStringLiteral("Error: No se puede escribir el archivo ") + Path;
    return QString();
}

} // namespace qbxescritura

QString TbcQBX::GenerarDocumentoSolicitudOfertaUBL(const QString &Path, const QString &Cabecera,
                                                   const QString &Lineas, const QString &Adjuntos)
{
    // The final false has no effect on a request, as the discount note is written for quotations
    // only.
    return qbxescritura::Escribir(kSolicitudOferta, Path, Cabecera, Lineas, Adjuntos, false);
}

QString TbcQBX::GenerarDocumentoOfertaUBL(const QString &Path, const QString &Cabecera, const QString &Lineas,
                                          bool DescuentosEnCascada, const QString &Adjuntos)
{
    return qbxescritura::Escribir(kOferta, Path, Cabecera, Lineas, Adjuntos, DescuentosEnCascada);
}
