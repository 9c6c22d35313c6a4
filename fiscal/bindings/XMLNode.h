#pragma once
// The binding node: the wrapper of one element of a bound document, and the generic node
// interface that every binding interface extends.
//
// A wrapper is made by its document (TXMLDocument) the first time its element is reached, in
// the class that the parent's registrations name for the element's tag, and lives as long as
// the document. Right after it is made, its construction hook (AfterConstruction) registers
// the classes of its complex children. Looking up a child or an attribute that does not exist
// creates it as the last one of its element, so a document built through the bindings keeps
// the order in which its writer first touched each element. Every failure is raised as
// EXMLBindingError; nothing is caught, and whatever was created before a failure stays.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct _xmlNode;

namespace XMLBinding {

class TXMLDocument;
class TXMLNode;

// The class of a wrapper, as a registration names it: the function that makes a bare one.
using TXMLNodeClass = TXMLNode *(*)();

// The generic node interface.
class IXMLNode
{
public:
    virtual ~IXMLNode() = default;

    // Qualified name (with prefix), local name, prefix and namespace of the node.
    virtual QString NodeName() const = 0;
    virtual QString LocalName() const = 0;
    virtual QString Prefix() const = 0;
    virtual QString NamespaceURI() const = 0;
    // The element that holds this node; null for the document element.
    virtual IXMLNode *ParentNode() = 0;
    // The number of child nodes (elements, texts and the rest).
    virtual int ChildCount() = 0;
    // The child element with the tag, created at the end when there is none.
    virtual IXMLNode *ChildNodes(const QString &tag) = 0;
    // The element's single text; an empty element gets an empty text node first.
    virtual QString Text() = 0;
    virtual void SetText(const QString &text) = 0;
    // The attribute with the name; an absent one is added, empty, when read.
    virtual QString Attribute(const QString &name) = 0;
    virtual void SetAttribute(const QString &name, const QString &value) = 0;
    // The node and everything below it as XML text: no declaration, no added whitespace.
    virtual QString XML() const = 0;
    virtual TXMLDocument *OwnerDocument() const = 0;
};

// The node as the interface, or null when the node is absent or its class does not implement
// it (the interface of another unit's copy of a type among them).
template <class I>
I *Supports(IXMLNode *node)
{
    return dynamic_cast<I *>(node);
}

// The node as the interface, failing with "Interface not supported" when it is not one.
[[noreturn]] void RaiseInterfaceNotSupported();
template <class I>
I *AsInterface(IXMLNode *node)
{
    I *result = dynamic_cast<I *>(node);
    if (!result) RaiseInterfaceNotSupported();
    return result;
}

class TXMLNode : public virtual IXMLNode
{
public:
    TXMLNode() = default;
    TXMLNode(const TXMLNode &) = delete;
    TXMLNode &operator=(const TXMLNode &) = delete;
    ~TXMLNode() override = default;

    template <class T>
    static TXMLNode *Make()
    {
        return new T();
    }

    QString NodeName() const override;
    QString LocalName() const override;
    QString Prefix() const override;
    QString NamespaceURI() const override;
    IXMLNode *ParentNode() override;
    int ChildCount() override;
    IXMLNode *ChildNodes(const QString &tag) override;
    QString Text() override;
    void SetText(const QString &text) override;
    QString Attribute(const QString &name) override;
    void SetAttribute(const QString &name, const QString &value) override;
    QString XML() const override;
    TXMLDocument *OwnerDocument() const override { return m_document; }

    // The class that made this wrapper.
    TXMLNodeClass NodeClass() const { return m_class; }
    _xmlNode *DOMNode() const { return m_node; }

    // The class that this element registers for a child element (null: a plain wrapper).
    TXMLNodeClass RegisteredClassFor(const _xmlNode *child) const;

protected:
    // The construction hook: registrations of the complex children, in the type's order.
    virtual void AfterConstruction() {}

    // Registers the class that wraps the children with the tag, in this element's own
    // namespace; a second registration of the same tag and namespace replaces the class.
    void RegisterChildNode(const QString &tag, TXMLNodeClass nodeClass);
    template <class T>
    void RegisterChildNode(const QString &tag)
    {
        RegisterChildNode(tag, &TXMLNode::Make<T>);
    }

    // The accessors of the binding types.
    TXMLNode *ChildElement(const QString &tag);
    QString ChildText(const QString &tag);
    void SetChildText(const QString &tag, const QString &text);
    int ChildInteger(const QString &tag);
    void SetChildInteger(const QString &tag, int value);
    template <class I>
    I *ChildAs(const QString &tag)
    {
        return AsInterface<I>(ChildElement(tag));
    }
    // Makes a hosted list over this element's repeated children with the item tag, wrapped in
    // the item class (null: every such child, as text items); it lives as long as this node.
    // Defined with the lists (XMLNodeCollection.h).
    template <class TList>
    TList *MakeHostedList(const QString &itemTag, TXMLNodeClass itemClass);

    // The wrapper of a DOM node below this element, made when it has none yet.
    TXMLNode *WrapperOf(_xmlNode *node);
    // The effective namespace of the element: its own, or the nearest ancestor's.
    static QByteArray EffectiveNamespace(const _xmlNode *node);
    // Whether a node matches a tag in a namespace (lookup rule; empty namespace: names only).
    static bool Matches(const _xmlNode *node, const QByteArray &tag, const QByteArray &ns);

private:
    friend class TXMLDocument;
    friend class TXMLNodeCollection;

    struct Registration
    {
        QByteArray tag;
        QByteArray ns;
        TXMLNodeClass nodeClass;
    };

    TXMLDocument *m_document = nullptr;
    _xmlNode *m_node = nullptr;
    TXMLNodeClass m_class = nullptr;
    std::vector<Registration> m_registrations;
    std::vector<std::unique_ptr<TXMLNode>> m_hostedLists;
};

} // namespace XMLBinding
