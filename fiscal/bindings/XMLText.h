#pragma once
// Small conversions between libxml2's nodes and texts that the binding framework's units share:
// UTF-8 texts, node names, the single text node of an element, serialization, and the
// comparison of namespaces without regard to letter case. Only the framework's sources
// include it.
#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

namespace XMLBinding {

inline QString FromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

inline const xmlChar *ToXml(const QByteArray &utf8)
{
    return reinterpret_cast<const xmlChar *>(utf8.constData());
}

// The node's name with its namespace's prefix, as UTF-8.
QByteArray QualifiedNameUtf8(const xmlNode *node);
QString QualifiedName(const xmlNode *node);
// The text content of a node (an attribute's value).
QString NodeContent(const xmlNode *node);
// The element's one text or CDATA child; an element that holds nothing gets an empty text
// node first. Anything else fails with "Element "%s" does not contain a single text node".
xmlNode *SingleTextNode(xmlNode *element);
// The node and everything below it as UTF-8 XML text: no declaration, no added whitespace.
QString Serialize(xmlNode *node);
// Namespace addresses compared without regard to letter case.
bool SameNamespace(const QByteArray &a, const QByteArray &b);

} // namespace XMLBinding
