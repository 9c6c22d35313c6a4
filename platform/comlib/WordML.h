#pragma once
// Helpers over the WordprocessingML parts of a .docx package, parsed with libxml2: parsing
// with no network, no entity expansion and no DTD loading, the elements of Word's main
// namespace, the text of a w:t element, and writing a part back.
#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

namespace wordml {

struct LiberarDocumento
{
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using Documento = std::unique_ptr<xmlDoc, LiberarDocumento>;

// The part parsed; raises std::runtime_error naming the part when it is not well-formed XML.
Documento Leer(const QByteArray &Xml, const QString &Parte);
// The part written back as UTF-8 with its XML declaration.
QByteArray Escribir(xmlDoc *Doc);

// True for an element of Word's main namespace with that local name.
bool Es(const xmlNode *Nodo, const char *Nombre);
// The value of a Word attribute (w:Nombre) of the element; empty when it has none.
QString Atributo(const xmlNode *Nodo, const char *Nombre);
// The nearest ancestor of the node that is the Word element of that name; null when none.
xmlNode *Ancestro(xmlNode *Nodo, const char *Nombre);
// The first descendant (or the node itself) that is the Word element of that name.
xmlNode *Buscar(xmlNode *Nodo, const char *Nombre);

QString Texto(const xmlNode *Nodo);
// Replaces the element's content by the text, written as text (escaped when written); blanks
// at either end are kept (xml:space="preserve").
void AsignarTexto(xmlNode *T, const QString &Texto);
// A new run (w:r) holding one w:t with the text.
xmlNode *NuevaEjecucion(xmlDoc *Doc, xmlNs *Ns, const QString &Texto);
// The text without the characters XML 1.0 cannot hold.
QString TextoXmlValido(const QString &Texto);

} // namespace wordml
