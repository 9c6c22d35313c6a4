// The binding node over libxml2. Names are compared as libxml2 keeps them (UTF-8), letter
// case counting; namespaces without regard to letter case.
#include "fiscal/bindings/XMLNode.h"

#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/XMLText.h"

#include <libxml/tree.h>

namespace XMLBinding {

void RaiseInterfaceNotSupported()
{
    throw EXMLBindingError(QStringLiteral("Interface not supported"));
}

namespace {

// An integer is an optional "-" followed by decimal digits, within 32 bits.
bool ReadInteger(const QString &text, int &value)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative) i = 1;
    if (i >= text.size()) return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = int(v);
    return true;
}

} // namespace

QString TXMLNode::NodeName() const
{
    return QualifiedName(m_node);
}

QString TXMLNode::LocalName() const
{
    return FromXml(m_node->name);
}

QString TXMLNode::Prefix() const
{
    return (m_node->ns && m_node->ns->prefix) ? FromXml(m_node->ns->prefix) : QString();
}

QString TXMLNode::NamespaceURI() const
{
    return m_node->ns ? FromXml(m_node->ns->href) : QString();
}

IXMLNode *TXMLNode::ParentNode()
{
    xmlNode *parent = m_node->parent;
    if (!parent || parent->type != XML_ELEMENT_NODE) return nullptr;
    if (TXMLNode *current = m_document->CurrentWrapper(parent)) return current;
    return m_document->Wrap(parent, nullptr);
}

int TXMLNode::ChildCount()
{
    int count = 0;
    for (xmlNode *c = m_node->children; c; c = c->next) ++count;
    return count;
}

IXMLNode *TXMLNode::ChildNodes(const QString &tag)
{
    return ChildElement(tag);
}

QString TXMLNode::Text()
{
    if (m_node->type != XML_ELEMENT_NODE) return FromXml(m_node->content);
    return FromXml(SingleTextNode(m_node)->content);
}

void TXMLNode::SetText(const QString &text)
{
    if (m_node->type != XML_ELEMENT_NODE) {
        xmlNodeSetContent(m_node, ToXml(text.toUtf8()));
        return;
    }
    xmlNodeSetContent(SingleTextNode(m_node), ToXml(text.toUtf8()));
}

QString TXMLNode::Attribute(const QString &name)
{
    const QByteArray n = name.toUtf8();
    for (xmlAttr *a = m_node->properties; a; a = a->next) {
        const xmlNode *asNode = reinterpret_cast<const xmlNode *>(a);
        if (QualifiedNameUtf8(asNode) == n || n == reinterpret_cast<const char *>(a->name))
            return NodeContent(asNode);
    }
    xmlNewProp(m_node, ToXml(n), ToXml(QByteArray("")));
    return QString();
}

void TXMLNode::SetAttribute(const QString &name, const QString &value)
{
    xmlSetNsProp(m_node, nullptr, ToXml(name.toUtf8()), ToXml(value.toUtf8()));
}

QString TXMLNode::XML() const
{
    return Serialize(m_node);
}

TXMLNodeClass TXMLNode::RegisteredClassFor(const xmlNode *child) const
{
    if (child->type != XML_ELEMENT_NODE) return nullptr;
    for (const Registration &r : m_registrations)
        if (Matches(child, r.tag, r.ns)) return r.nodeClass;
    return nullptr;
}

void TXMLNode::RegisterChildNode(const QString &tag, TXMLNodeClass nodeClass)
{
    const QByteArray t = tag.toUtf8();
    const QByteArray ns = (m_node->ns && m_node->ns->href) ? QByteArray(reinterpret_cast<const char *>(m_node->ns->href))
                                                           : QByteArray();
    for (Registration &r : m_registrations) {
        if (r.tag == t && r.ns == ns) {
            r.nodeClass = nodeClass;
            return;
        }
    }
    m_registrations.push_back({t, ns, nodeClass});
}

TXMLNode *TXMLNode::ChildElement(const QString &tag)
{
    const QByteArray t = tag.toUtf8();
    const QByteArray ns = (m_node->ns && m_node->ns->href) ? QByteArray(reinterpret_cast<const char *>(m_node->ns->href))
                                                           : QByteArray();
    for (xmlNode *c = m_node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Matches(c, t, ns)) return WrapperOf(c);
    // Absent: a new element in the parent's namespace and with its prefix, as the last child.
    xmlNode *element = xmlNewDocNode(m_node->doc, m_node->ns, ToXml(t), nullptr);
    xmlAddChild(m_node, element);
    m_document->Changed();
    return WrapperOf(element);
}

QString TXMLNode::ChildText(const QString &tag)
{
    return ChildElement(tag)->Text();
}

void TXMLNode::SetChildText(const QString &tag, const QString &text)
{
    ChildElement(tag)->SetText(text);
}

int TXMLNode::ChildInteger(const QString &tag)
{
    const QString text = ChildElement(tag)->Text();
    if (text.isEmpty()) return 0;
    int value = 0;
    if (!ReadInteger(text, value))
        throw EXMLBindingError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

void TXMLNode::SetChildInteger(const QString &tag, int value)
{
    ChildElement(tag)->SetText(QString::number(value));
}

TXMLNode *TXMLNode::WrapperOf(xmlNode *node)
{
    return m_document->Wrap(node, RegisteredClassFor(node));
}

QByteArray TXMLNode::EffectiveNamespace(const xmlNode *node)
{
    for (const xmlNode *n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        if (n->ns && n->ns->href && *n->ns->href) return QByteArray(reinterpret_cast<const char *>(n->ns->href));
    return QByteArray();
}

bool TXMLNode::Matches(const xmlNode *node, const QByteArray &tag, const QByteArray &ns)
{
    if (node->type != XML_ELEMENT_NODE) return false;
    if (tag != reinterpret_cast<const char *>(node->name) && QualifiedNameUtf8(node) != tag) return false;
    if (ns.isEmpty()) return true;
    return SameNamespace(EffectiveNamespace(node), ns);
}

} // namespace XMLBinding
