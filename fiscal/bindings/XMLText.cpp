#include "fiscal/bindings/XMLText.h"

#include "fiscal/bindings/EXMLBindingError.h"

#include <libxml/xmlsave.h>

namespace XMLBinding {

QByteArray QualifiedNameUtf8(const xmlNode *node)
{
    QByteArray name(reinterpret_cast<const char *>(node->name));
    if (node->ns && node->ns->prefix && *node->ns->prefix)
        return QByteArray(reinterpret_cast<const char *>(node->ns->prefix)) + ':' + name;
    return name;
}

QString QualifiedName(const xmlNode *node)
{
    return QString::fromUtf8(QualifiedNameUtf8(node));
}

QString NodeContent(const xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    const QString text = FromXml(content);
    xmlFree(content);
    return text;
}

xmlNode *SingleTextNode(xmlNode *element)
{
    xmlNode *first = element->children;
    if (!first) {
        xmlNode *empty = xmlNewDocText(element->doc, ToXml(QByteArray("")));
        xmlAddChild(element, empty);
        return empty;
    }
    if (!first->next && (first->type == XML_TEXT_NODE || first->type == XML_CDATA_SECTION_NODE)) return first;
    throw EXMLBindingError(QStringLiteral("Element \"%1\" does not contain a single text node").arg(QualifiedName(element)));
}

QString Serialize(xmlNode *node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveTree(save, node);
    xmlSaveClose(save);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buffer)),
                                           xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}

bool SameNamespace(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace XMLBinding
