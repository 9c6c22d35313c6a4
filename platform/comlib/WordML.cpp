/*
 * Reads a WordprocessingML part into a libxml2 tree, finds and changes nodes in it, and turns the
 * tree back into bytes. Leer hands over the tree in a Documento, which frees it; the node pointers
 * that Ancestro and Buscar return point into that tree and die with it. Element lookups go through
 * Es, so elements outside Word's main namespace are passed over.
 */
#include "platform/comlib/WordML.h"

#include <libxml/parser.h>

#include <stdexcept>

namespace wordml {

namespace {

const char kNamespaceWord[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

} // namespace

Documento Leer(const QByteArray &Xml, const QString &Parte)
{
    xmlDoc *doc = xmlReadMemory(Xml.constData(), int(Xml.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc || !xmlDocGetRootElement(doc)) {
        // The tree has no owner until the Documento is built below, so it must be freed here
        // before throwing.
        if (doc) xmlFreeDoc(doc);
        throw std::runtime_error(QStringLiteral("La parte %1 del documento no es XML válido").arg(Parte).toStdString());
    }
    return Documento(doc);
}

QByteArray Escribir(xmlDoc *Doc)
{
    xmlChar *memoria = nullptr;
    int tamano = 0;
    xmlDocDumpMemoryEnc(Doc, &memoria, &tamano, "UTF-8");
    // The array copies the buffer, which libxml2 allocated and xmlFree must release. If the dump
    // fails, the pointer stays null and the size 0, giving an empty array.
    QByteArray datos(reinterpret_cast<const char *>(memoria), tamano);
    xmlFree(memoria);
    return datos;
}

bool Es(const xmlNode *Nodo, const char *Nombre)
{
    // The type test must come before ns is read: Ancestro climbs as far as the document node,
    // whose structure has no ns field. The namespace is compared by its URI, so the prefix used in
    // the part does not matter.
    return Nodo && Nodo->type == XML_ELEMENT_NODE && Nodo->ns && Nodo->ns->href
        && xmlStrEqual(Nodo->ns->href, X(kNamespaceWord)) && xmlStrEqual(Nodo->name, X(Nombre));
}

QString Atributo(const xmlNode *Nodo, const char *Nombre)
{
    xmlChar *valor = xmlGetNsProp(Nodo, X(Nombre), X(kNamespaceWord));
    const QString texto = valor ? QString::fromUtf8(reinterpret_cast<const char *>(valor)) : QString();
    xmlFree(valor);
    return texto;
}

xmlNode *Ancestro(xmlNode *Nodo, const char *Nombre)
{
    // The climb starts at the parent, so the node itself is never the answer, unlike in Buscar.
    for (xmlNode *n = Nodo ? Nodo->parent : nullptr; n; n = n->parent)
        if (Es(n, Nombre)) return n;
    return nullptr;
}

xmlNode *Buscar(xmlNode *Nodo, const char *Nombre)
{
    if (Es(Nodo, Nombre)) return Nodo;
    // Depth first, children in order, so the match returned is the earliest in document order. A
    // null node yields null.
    for (xmlNode *h = Nodo ? Nodo->children : nullptr; h; h = h->next)
        if (xmlNode *n = Buscar(h, Nombre)) return n;
    return nullptr;
}

QString Texto(const xmlNode *Nodo)
{
    // Joins the text of all descendants, so for a paragraph the text of its runs comes out as one
    // string. The returned copy has to be freed.
    xmlChar *contenido = xmlNodeGetContent(Nodo);
    const QString texto = contenido ? QString::fromUtf8(reinterpret_cast<const char *>(contenido)) : QString();
    xmlFree(contenido);
    return texto;
}

QString TextoXmlValido(const QString &Texto)
{
    QString limpio;
    limpio.reserve(Texto.size());
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto.at(i);
        // Characters above U+FFFF take two units and are kept as a pair: U+1F600 arrives as D83D
        // DE00 and both are copied. A surrogate without its partner falls through to the test
        // below and is dropped.
        if (c.isHighSurrogate() && i + 1 < Texto.size() && Texto.at(i + 1).isLowSurrogate()) {
            limpio += c;
            limpio += Texto.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool valido = (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF) || u == u'\t'
            || u == u'\n' || u == u'\r';
        if (valido) limpio += c;
    }
    return limpio;
}

void AsignarTexto(xmlNode *T, const QString &Texto)
{
    // Unlinking moves T->children on to the next child, which ends the loop; xmlFreeNode does not
    // unlink by itself, so the order matters.
    while (xmlNode *h = T->children) {
        xmlUnlinkNode(h);
        xmlFreeNode(h);
    }
    const QByteArray utf8 = TextoXmlValido(Texto).toUtf8();
    // xmlNewText takes the string literally, so "A & B" needs no escaping here; the serializer
    // writes the "&" as an entity.
    xmlAddChild(T, xmlNewText(X(utf8.constData())));
    xmlNodeSetSpacePreserve(T, 1);
}

// The run comes back unlinked. The caller must insert it into the tree or free it, because freeing
// the document only reaches linked nodes. Ns is borrowed, not copied, so it must live as long as
// the run.
xmlNode *NuevaEjecucion(xmlDoc *Doc, xmlNs *Ns, const QString &Texto)
{
    xmlNode *r = xmlNewDocNode(Doc, Ns, X("r"), nullptr);
    xmlNode *t = xmlNewChild(r, Ns, X("t"), nullptr);
    AsignarTexto(t, Texto);
    return r;
}

} // namespace wordml
