// The binding list, the hosted list and text items over libxml2.
#include "fiscal/bindings/XMLNodeCollection.h"

#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/XMLText.h"

#include <libxml/tree.h>

#include <set>

namespace XMLBinding {

namespace {

QByteArray OwnNamespace(const xmlNode *node)
{
    return (node->ns && node->ns->href) ? QByteArray(reinterpret_cast<const char *>(node->ns->href)) : QByteArray();
}

// The declaration of the namespace in scope at the element: on it or on an ancestor, not
// hidden by a nearer declaration of the same prefix.
xmlNs *DeclarationInScope(xmlNode *element, const QByteArray &ns)
{
    std::set<QByteArray> seen;
    for (xmlNode *n = element; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        for (xmlNs *d = n->nsDef; d; d = d->next) {
            const QByteArray prefix = d->prefix ? QByteArray(reinterpret_cast<const char *>(d->prefix)) : QByteArray();
            if (seen.count(prefix)) continue;
            seen.insert(prefix);
            if (d->href && SameNamespace(QByteArray(reinterpret_cast<const char *>(d->href)), ns)) return d;
        }
    }
    return nullptr;
}

} // namespace

int TXMLNodeCollection::Count()
{
    return int(Items().size());
}

IXMLNode *TXMLNodeCollection::Nodes(int index)
{
    return ItemNode(index);
}

void TXMLNodeCollection::Clear()
{
    const std::vector<TXMLNode *> items = Items();
    for (TXMLNode *item : items) OwnerDocument()->Unlink(item->DOMNode());
}

void TXMLNodeCollection::Delete(int index)
{
    OwnerDocument()->Unlink(ItemNode(index)->DOMNode());
}

int TXMLNodeCollection::Remove(IXMLNode *node)
{
    const TXMLNode *wrapper = dynamic_cast<TXMLNode *>(node);
    if (!wrapper) return -1;
    const std::vector<TXMLNode *> &items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->DOMNode() == wrapper->DOMNode()) {
            OwnerDocument()->Unlink(items[i]->DOMNode());
            return int(i);
        }
    }
    return -1;
}

void TXMLNodeCollection::AfterConstruction()
{
    m_itemNS = OwnNamespace(DOMNode());
}

void TXMLNodeCollection::SetItem(const QString &tag, TXMLNodeClass itemClass)
{
    m_itemTag = tag.toUtf8();
    m_itemClass = itemClass;
    m_itemsAt = ~quint64(0);
}

void TXMLNodeCollection::HostIn(TXMLNode *host, const QString &itemTag, TXMLNodeClass itemClass)
{
    m_host = host;
    m_document = host->m_document;
    m_node = host->m_node;
    m_class = nullptr;
    m_itemNS = OwnNamespace(host->m_node);
    SetItem(itemTag, itemClass);
}

TXMLNode *TXMLNodeCollection::ItemNode(int index)
{
    const std::vector<TXMLNode *> &items = Items();
    if (index < 0 || index >= int(items.size())) RaiseIndex(index);
    return items[size_t(index)];
}

TXMLNode *TXMLNodeCollection::AddItem()
{
    return InsertItem(-1);
}

TXMLNode *TXMLNodeCollection::InsertItem(int index)
{
    const int children = ChildCount();
    if (index < -1 || index > children) RaiseIndex(index);
    xmlNode *element = NewItemElement();
    xmlNode *before = nullptr;
    if (index >= 0 && index < children) {
        before = DOMNode()->children;
        for (int i = 0; i < index; ++i) before = before->next;
    }
    if (before) xmlAddPrevSibling(before, element);
    else xmlAddChild(DOMNode(), element);
    OwnerDocument()->Changed();
    return Host()->WrapperOf(element);
}

QString TXMLNodeCollection::ItemText(int index)
{
    return ItemNode(index)->Text();
}

IXMLNode *TXMLNodeCollection::AddItemText(const QString &text)
{
    TXMLNode *item = AddItem();
    item->SetText(text);
    return item;
}

IXMLNode *TXMLNodeCollection::InsertItemText(int index, const QString &text)
{
    TXMLNode *item = InsertItem(index);
    item->SetText(text);
    return item;
}

const std::vector<TXMLNode *> &TXMLNodeCollection::Items()
{
    if (m_itemsAt == OwnerDocument()->Changes()) return m_items;
    m_items.clear();
    for (xmlNode *c = DOMNode()->children; c; c = c->next)
        if (IsItem(c)) m_items.push_back(Host()->WrapperOf(c));
    m_itemsAt = OwnerDocument()->Changes();
    return m_items;
}

bool TXMLNodeCollection::IsItem(xmlNode *child)
{
    if (child->type != XML_ELEMENT_NODE || m_itemTag.isEmpty()) return false;
    const bool named = QualifiedNameUtf8(child) == m_itemTag
        || (m_itemTag == reinterpret_cast<const char *>(child->name) && SameNamespace(OwnNamespace(child), m_itemNS));
    if (!named) return false;
    return !m_itemClass || Host()->WrapperOf(child)->NodeClass() == m_itemClass;
}

xmlNode *TXMLNodeCollection::NewItemElement()
{
    if (m_itemTag.isEmpty()) throw EXMLBindingError(QStringLiteral("ItemTag property is not initialized"));
    xmlNs *declaration = m_itemNS.isEmpty() ? nullptr : DeclarationInScope(DOMNode(), m_itemNS);
    xmlNode *element = xmlNewDocNode(DOMNode()->doc, declaration, ToXml(m_itemTag), nullptr);
    if (!declaration && !m_itemNS.isEmpty()) xmlSetNs(element, xmlNewNs(element, ToXml(m_itemNS), nullptr));
    return element;
}

void TXMLNodeCollection::RaiseIndex(int index)
{
    throw EXMLBindingError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace XMLBinding
