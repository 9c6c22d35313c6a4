#pragma once
// The lists of the XML bindings: the generic collection interface, the binding list (a type
// whose content is one repeated child element, the item), the hosted list (the repeated
// children of a binding node that stand among other children) and the text items of typed
// lists and lists of simple items.
//
// The items of a list are the children of its element, in document order and counted from 0,
// whose name is the item tag (or whose local name is, in the item namespace) and whose
// wrapper is of the item class. A new item is made with the item tag in the item namespace:
// it takes the prefix of a declaration of that namespace in scope, or carries a default
// declaration of its own when none is. Insert at an index places the item before the child at
// that position among all children of the element; -1 appends, as add does; any other index
// outside -1 to the number of children fails, and then nothing is added.
#include "fiscal/bindings/XMLNode.h"

namespace XMLBinding {

class IXMLNodeCollection : public virtual IXMLNode
{
public:
    virtual int Count() = 0;
    // The item at the index as a generic node.
    virtual IXMLNode *Nodes(int index) = 0;
    // Removal of every item, of the item at an index, and of a given item node (returning the
    // index it had, -1 when it is no item of the list).
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual int Remove(IXMLNode *node) = 0;
};

class TXMLNodeCollection : public TXMLNode, public virtual IXMLNodeCollection
{
public:
    int Count() override;
    IXMLNode *Nodes(int index) override;
    void Clear() override;
    void Delete(int index) override;
    int Remove(IXMLNode *node) override;

    QString ItemTag() const { return QString::fromUtf8(m_itemTag); }

protected:
    // The base part of the construction hook: the item namespace is the element's own.
    void AfterConstruction() override;

    // The item: registered under the tag in the element's namespace, of the class T.
    template <class T>
    void RegisterItem(const QString &tag)
    {
        RegisterChildNode<T>(tag);
        SetItem(tag, &TXMLNode::Make<T>);
    }
    // Items of any class: the simple text items.
    void SetItem(const QString &tag, TXMLNodeClass itemClass);

    TXMLNode *ItemNode(int index);
    TXMLNode *AddItem();
    TXMLNode *InsertItem(int index);
    template <class I>
    I *ItemAs(int index)
    {
        return AsInterface<I>(ItemNode(index));
    }
    template <class I>
    I *AddAs()
    {
        return AsInterface<I>(AddItem());
    }
    template <class I>
    I *InsertAs(int index)
    {
        return AsInterface<I>(InsertItem(index));
    }

    // Text items: the item's text (empty for an empty item), and new items holding a text.
    QString ItemText(int index);
    IXMLNode *AddItemText(const QString &text);
    IXMLNode *InsertItemText(int index, const QString &text);

private:
    friend class TXMLNode;

    // A hosted list shares the element of the node that made it, and that node's registrations.
    void HostIn(TXMLNode *host, const QString &itemTag, TXMLNodeClass itemClass);
    TXMLNode *Host() { return m_host ? m_host : this; }
    const std::vector<TXMLNode *> &Items();
    bool IsItem(_xmlNode *child);
    _xmlNode *NewItemElement();
    [[noreturn]] static void RaiseIndex(int index);

    QByteArray m_itemTag;
    QByteArray m_itemNS;
    TXMLNodeClass m_itemClass = nullptr;
    TXMLNode *m_host = nullptr;
    std::vector<TXMLNode *> m_items;
    quint64 m_itemsAt = ~quint64(0);
};

template <class TList>
TList *TXMLNode::MakeHostedList(const QString &itemTag, TXMLNodeClass itemClass)
{
    auto list = std::make_unique<TList>();
    TList *made = list.get();
    made->HostIn(this, itemTag, itemClass);
    m_hostedLists.push_back(std::move(list));
    return made;
}

} // namespace XMLBinding
