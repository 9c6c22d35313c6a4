// The document object over libxml2: new documents, files parsed as outside input, the root
// bindings and the wrappers of the nodes.
#include "fiscal/bindings/XMLDocument.h"

#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLText.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace XMLBinding {

namespace {

struct FreeParserContext
{
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};

// The text of a line of the file (from 1), as the parse error shows it.
QString SourceLine(const QByteArray &bytes, int line)
{
    if (line < 1) return QString();
    qsizetype start = 0;
    for (int l = 1; l < line; ++l) {
        start = bytes.indexOf('\n', start);
        if (start < 0) return QString();
        ++start;
    }
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    QByteArray text = bytes.mid(start, qMin<qsizetype>(end - start, 200));
    if (text.endsWith('\r')) text.chop(1);
    return QString::fromUtf8(text);
}

[[noreturn]] void RaiseParseError(const QString &reason, int line, const QString &source)
{
    throw EXMLBindingError(QStringLiteral("%1\nLine: %2\n%3").arg(reason.trimmed()).arg(line).arg(source));
}

// A document type declaration stops the parser: replies never carry one, and refusing it
// before its declarations are read keeps entities and external subsets out.
struct ParseState
{
    bool doctype = false;
    int doctypeLine = 0;
};

void RefuseDocumentType(void *context, const xmlChar *, const xmlChar *, const xmlChar *)
{
    xmlParserCtxt *parser = static_cast<xmlParserCtxt *>(context);
    ParseState *state = static_cast<ParseState *>(parser->_private);
    state->doctype = true;
    state->doctypeLine = parser->input ? parser->input->line : 0;
    xmlStopParser(parser);
}

// The XML text of the document is UTF-8 throughout: without a known encoding libxml2 would
// write the letters of attribute values beyond ASCII as character references.
void WriteAsUtf8(xmlDoc *doc)
{
    if (!doc->encoding) doc->encoding = xmlStrdup(ToXml(QByteArray("UTF-8")));
}

} // namespace

std::shared_ptr<TXMLDocument> TXMLDocument::New()
{
    std::shared_ptr<TXMLDocument> document(new TXMLDocument());
    document->m_doc = xmlNewDoc(ToXml(QByteArray("1.0")));
    WriteAsUtf8(document->m_doc);
    return document;
}

std::shared_ptr<TXMLDocument> TXMLDocument::Load(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) RaiseParseError(QStringLiteral("The file %1 does not exist.").arg(fileName), 0, QString());
    if (!info.isFile()) RaiseParseError(QStringLiteral("%1 is not a file.").arg(fileName), 0, QString());
    if (info.size() > kMaxFileSize)
        RaiseParseError(QStringLiteral("The file %1 exceeds the size limit of %2 bytes.").arg(fileName).arg(kMaxFileSize), 0,
                        QString());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseParseError(QStringLiteral("The file %1 cannot be read: %2").arg(fileName, file.errorString()), 0, QString());
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        RaiseParseError(QStringLiteral("The file %1 exceeds the size limit of %2 bytes.").arg(fileName).arg(kMaxFileSize), 0,
                        QString());
    std::shared_ptr<TXMLDocument> document = LoadXML(bytes, fileName);
    document->m_fileName = fileName;
    return document;
}

std::shared_ptr<TXMLDocument> TXMLDocument::LoadXML(const QByteArray &bytes, const QString &name)
{
    const QString fileName = name;
    if (bytes.size() > kMaxFileSize)
        RaiseParseError(QStringLiteral("The text exceeds the size limit of %1 bytes.").arg(kMaxFileSize), 0, QString());
    if (bytes.isEmpty()) RaiseParseError(QStringLiteral("Document is empty"), 1, QString());

    xmlInitParser();
    std::unique_ptr<xmlParserCtxt, FreeParserContext> parser(xmlNewParserCtxt());
    if (!parser) RaiseParseError(QStringLiteral("Out of memory"), 0, QString());
    ParseState state;
    parser->_private = &state;
    parser->sax->internalSubset = &RefuseDocumentType;
    // No network, no DTD loading, no entity substitution; blanks between elements are not
    // part of the document.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc *doc = xmlCtxtReadMemory(parser.get(), bytes.constData(), int(bytes.size()),
                                    fileName.toUtf8().constData(), nullptr, options);
    if (state.doctype) {
        if (doc) xmlFreeDoc(doc);
        RaiseParseError(QStringLiteral("A document type declaration is not allowed"), state.doctypeLine,
                        SourceLine(bytes, state.doctypeLine));
    }
    if (!doc || !parser->wellFormed || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        const xmlError *error = xmlCtxtGetLastError(parser.get());
        const QString reason = (error && error->message) ? QString::fromUtf8(error->message)
                                                         : QStringLiteral("Document is empty");
        const int line = error ? error->line : 1;
        RaiseParseError(reason, line, SourceLine(bytes, line));
    }
    WriteAsUtf8(doc);
    std::shared_ptr<TXMLDocument> document(new TXMLDocument());
    document->m_doc = doc;
    return document;
}

TXMLDocument::~TXMLDocument()
{
    m_current.clear();
    m_wrappers.clear();
    for (xmlNode *node : m_unlinked) xmlFreeNode(node);
    if (m_doc) xmlFreeDoc(m_doc);
}

void TXMLDocument::RegisterDocBinding(const QString &rootTag, const QString &ns, TXMLNodeClass rootClass)
{
    m_rootBindings.push_back({rootTag.toUtf8(), ns.toUtf8(), rootClass});
}

TXMLNode *TXMLDocument::DocumentElement()
{
    xmlNode *root = nullptr;
    for (xmlNode *n = m_doc->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) root = n;
    if (!root) {
        if (m_rootBindings.empty()) return nullptr;
        const RootBinding &binding = m_rootBindings.front();
        root = xmlNewDocNode(m_doc, nullptr, ToXml(binding.tag), nullptr);
        if (!binding.ns.isEmpty()) xmlSetNs(root, xmlNewNs(root, ToXml(binding.ns), nullptr));
        xmlDocSetRootElement(m_doc, root);
        Changed();
    }
    const QByteArray qualified = QualifiedNameUtf8(root);
    const QByteArray local(reinterpret_cast<const char *>(root->name));
    const QByteArray ns = (root->ns && root->ns->href) ? QByteArray(reinterpret_cast<const char *>(root->ns->href))
                                                       : QByteArray();
    for (const RootBinding &binding : m_rootBindings)
        if ((binding.tag == qualified || binding.tag == local) && SameNamespace(binding.ns, ns))
            return Wrap(root, binding.rootClass);
    return Wrap(root, nullptr);
}

QString TXMLDocument::XML() const
{
    QString text = QStringLiteral("<?xml version=\"%1\"?>").arg(m_doc->version ? FromXml(m_doc->version) : QStringLiteral("1.0"));
    for (xmlNode *n = m_doc->children; n; n = n->next)
        if (n->type != XML_DTD_NODE) text += Serialize(n);
    return text;
}

TXMLNode *TXMLDocument::Wrap(xmlNode *node, TXMLNodeClass nodeClass)
{
    if (!nodeClass) nodeClass = &TXMLNode::Make<TXMLNode>;
    if (TXMLNode *current = m_current.value(node); current && current->m_class == nodeClass) return current;
    std::unique_ptr<TXMLNode> wrapper(nodeClass());
    wrapper->m_document = this;
    wrapper->m_node = node;
    wrapper->m_class = nodeClass;
    TXMLNode *made = wrapper.get();
    // Earlier wrappers of the node stay alive: a caller may still hold them.
    m_wrappers.push_back(std::move(wrapper));
    m_current.insert(node, made);
    made->AfterConstruction();
    return made;
}

void TXMLDocument::Unlink(xmlNode *node)
{
    xmlUnlinkNode(node);
    m_unlinked.push_back(node);
    Changed();
}

} // namespace XMLBinding
