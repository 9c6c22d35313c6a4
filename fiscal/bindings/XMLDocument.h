#pragma once
// The document object of the XML bindings: one DOM document (libxml2), its table of root
// bindings and the wrappers of its nodes.
//
// Options, the same for every document and never changed: a looked-up child or attribute
// that does not exist is created; no whitespace is ever added; a new list item takes the
// prefix of a declaration of its namespace in scope, and receives a default declaration of
// its own when there is none; nothing is ever saved.
//
// A document is shared: the root interface that an entry function returns holds it, and the
// wrappers below the root live while it does. A loaded file is outside input: it is read only
// up to a size limit, parsed without network access, without loading any DTD and without
// substituting entities, and a file that declares a document type is refused.
#include "fiscal/bindings/XMLNode.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace XMLBinding {

class TXMLDocument
{
public:
    // The largest file that Load reads, in bytes.
    static constexpr qint64 kMaxFileSize = 50LL * 1024 * 1024;

    // An empty document of XML version "1.0", without root element yet.
    static std::shared_ptr<TXMLDocument> New();
    // The document parsed from the file; a file that cannot be read or parsed fails with the
    // parser's reason, the line and the text of that line.
    static std::shared_ptr<TXMLDocument> Load(const QString &fileName);
    // The document parsed from XML text received otherwise (a service's reply), under the same
    // rules and limit; `name` only names it in the parser's messages.
    static std::shared_ptr<TXMLDocument> LoadXML(const QByteArray &xml, const QString &name = QString());

    ~TXMLDocument();
    TXMLDocument(const TXMLDocument &) = delete;
    TXMLDocument &operator=(const TXMLDocument &) = delete;

    // Registers the class that binds the document element with the tag in the namespace.
    void RegisterDocBinding(const QString &rootTag, const QString &ns, TXMLNodeClass rootClass);
    // The document element's wrapper. A document without one gets it here: the first root
    // binding's tag, unprefixed, in its namespace, declared by an "xmlns" attribute.
    TXMLNode *DocumentElement();
    // The whole document: the declaration of its version, then its nodes, no whitespace added.
    QString XML() const;
    QString FileName() const { return m_fileName; }

    // Used by the wrappers.
    _xmlDoc *DOMDocument() const { return m_doc; }
    // The node's wrapper of the given class, made (and its construction hook run) when the
    // node has no wrapper of that class yet.
    TXMLNode *Wrap(_xmlNode *node, TXMLNodeClass nodeClass);
    // The node's current wrapper, or null when it has none yet.
    TXMLNode *CurrentWrapper(const _xmlNode *node) const { return m_current.value(node); }
    // Takes a node out of the tree; it is kept until the document ends, with its wrapper.
    void Unlink(_xmlNode *node);
    // A number that changes whenever elements are added to or removed from the tree.
    quint64 Changes() const { return m_changes; }
    void Changed() { ++m_changes; }

private:
    TXMLDocument() = default;

    struct RootBinding
    {
        QByteArray tag;
        QByteArray ns;
        TXMLNodeClass rootClass;
    };

    _xmlDoc *m_doc = nullptr;
    QString m_fileName;
    std::vector<RootBinding> m_rootBindings;
    std::vector<std::unique_ptr<TXMLNode>> m_wrappers;
    QHash<const _xmlNode *, TXMLNode *> m_current;
    std::vector<_xmlNode *> m_unlinked;
    quint64 m_changes = 0;
};

// The entry function of a unit that creates a document: a new document whose root element,
// with the tag in the namespace, is bound to TRoot and returned as IRoot. The returned
// reference holds the document.
template <class IRoot, class TRoot>
std::shared_ptr<IRoot> NewBoundDocument(const QString &rootTag, const QString &ns)
{
    std::shared_ptr<TXMLDocument> doc = TXMLDocument::New();
    doc->RegisterDocBinding(rootTag, ns, &TXMLNode::Make<TRoot>);
    IRoot *root = AsInterface<IRoot>(doc->DocumentElement());
    return std::shared_ptr<IRoot>(doc, root);
}

// The entry function of a unit that loads a document: the file's document, whose root element
// is bound to TRoot when it has the tag in the namespace; any other root fails with
// "Interface not supported".
template <class IRoot, class TRoot>
std::shared_ptr<IRoot> LoadBoundDocument(const QString &fileName, const QString &rootTag, const QString &ns)
{
    std::shared_ptr<TXMLDocument> doc = TXMLDocument::Load(fileName);
    doc->RegisterDocBinding(rootTag, ns, &TXMLNode::Make<TRoot>);
    IRoot *root = AsInterface<IRoot>(doc->DocumentElement());
    return std::shared_ptr<IRoot>(doc, root);
}

} // namespace XMLBinding
