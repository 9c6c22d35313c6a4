/*
 * Extracts the body text of a Word document by walking the XML tree of its main part. TextoDocx
 * opens the package, parses that part and passes the root to TextoNodo, which recurses through the
 * elements and appends to one shared string.
 */
#include "platform/comlib/TextoDocx.h"

#include "platform/comlib/PaqueteZip.h"
#include "platform/comlib/WordML.h"

#include <stdexcept>

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

void TextoNodo(const xmlNode *Nodo, QString &Texto)
{
    for (const xmlNode *h = Nodo->children; h; h = h->next) {
        // Character data is taken only through "t" elements. Field instructions and deleted text
        // sit in other elements, which the last branch enters, and their characters are skipped
        // here.
        if (h->type != XML_ELEMENT_NODE) continue;
        if (wordml::Es(h, "t")) {
            Texto += wordml::Texto(h);
        } else if (wordml::Es(h, "tab")) {
            // A tab stop inside paragraph properties is no character.
            if (wordml::Ancestro(const_cast<xmlNode *>(h), "r")) Texto += u'\t';
        } else if (wordml::Es(h, "br") || wordml::Es(h, "cr")) {
            // The kind of break is not looked at, so a page break gives a line end too.
            Texto += kFinLinea;
        } else if (wordml::Es(h, "noBreakHyphen")) {
            Texto += u'-';
        } else if (wordml::Es(h, "p")) {
            TextoNodo(h, Texto);
            // An empty paragraph still gives its CRLF.
            Texto += kFinLinea;
        } else if (xmlStrEqual(h->name, reinterpret_cast<const xmlChar *>("Fallback"))) {
            // Markup-compatibility alternatives: the first choice's text only.
        } else {
            TextoNodo(h, Texto);
        }
    }
}

} // namespace

QString TextoDocx(const QString &Documento)
{
    const TPaqueteZip paquete(Documento);
    if (!paquete.Contiene(QStringLiteral("word/document.xml")))
        throw std::runtime_error(QStringLiteral("El archivo %1 no es un documento Word").arg(Documento).toStdString());
    const wordml::Documento doc = wordml::Leer(paquete.Leer(QStringLiteral("word/document.xml")),
                                               QStringLiteral("word/document.xml"));
    QString texto;
    TextoNodo(xmlDocGetRootElement(doc.get()), texto);
    return texto;
}
