// ASM's B2B port: the envelope carries the document as written; the reply is read once for
// faults and the result element (no document type, bounded size), then its document with
// attributes.
#include "web_services/SerASM.h"

#include "web_services/PuertoSOAP.h"

#include <QXmlStreamReader>

#include <utility>

namespace {

// Sends an XML document to ASM and returns the reply's document as a tree of TNodoASM. Both
// operations go through PuertoASM::Llamar, which checks the document, wraps it in an envelope,
// sends it and hands the answer to DocumentoResultadoASM. There LeerElementoSOAP must accept the
// reply before LeerNodoASM walks it recursively. LeerNodoASM expects the reader on a start tag and
// leaves it on the matching end tag.
TNodoASM LeerNodoASM(QXmlStreamReader &xml)
{
    TNodoASM nodo;
    nodo.Nombre = xml.name().toString();
    // Attributes are keyed by local name, so of two that differ only in prefix the later one
    // remains.
    for (const QXmlStreamAttribute &a : xml.attributes()) nodo.Atributos.insert(a.name().toString(), a.value().toString());
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        // The recursive call consumes the child up to its end tag, so an end tag seen by this loop
        // is the node's own. For <a>x<b>y</b>z</a> the node's text is "xz" and its one child holds
        // "y".
        if (t == QXmlStreamReader::StartElement) nodo.Hijos << LeerNodoASM(xml);
        else if (t == QXmlStreamReader::Characters) nodo.Texto += xml.text();
        else if (t == QXmlStreamReader::EndElement) break;
    }
    return nodo;
}

// The only element inside the result element of the answer.
TNodoASM DocumentoResultadoASM(const QByteArray &Respuesta, const QString &Resultado)
{
    LeerElementoSOAP(Respuesta, Resultado); // faults, document types and a missing result raise
    QXmlStreamReader xml(Respuesta);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != Resultado) continue;
        const TNodoASM resultado = LeerNodoASM(xml);
        // A parse error ends LeerNodoASM with a partial node, so the error is tested before the
        // node is used.
        if (xml.hasError()) break;
        if (resultado.Hijos.size() != 1)
            throw ESOAPError(QStringLiteral("La respuesta %1 de ASM no contiene un único documento.").arg(Resultado));
        return resultado.Hijos.first();
    }
    throw ESOAPError(QStringLiteral("La respuesta de ASM no se puede leer: ") + xml.errorString());
}

// The document is later placed in the envelope without escaping, so it is parsed on its own first
// and refused if it has a document type, an error or no single root.
void ComprobarDocumentoASM(const QString &Documento)
{
    QXmlStreamReader xml(Documento);
    int raices = 0, profundidad = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD) throw ESOAPError(QStringLiteral("El documento para ASM declara un tipo de documento."));
        // Only a start tag at depth 0 counts as a root: in <a><b/></a>, a raises raices to 1 and b
        // is met at depth 1. The depth grows only on start tags because && skips the increment
        // otherwise.
        if (t == QXmlStreamReader::StartElement && profundidad++ == 0) ++raices;
        if (t == QXmlStreamReader::EndElement) --profundidad;
    }
    if (xml.hasError() || raices != 1)
        throw ESOAPError(QStringLiteral("El documento para ASM no es XML bien formado: ") + xml.errorString());
}

class PuertoASM : public b2bSoap
{
public:
    explicit PuertoASM(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    TNodoASM GrabaServicios(const QString &docIn) override { return Llamar(QStringLiteral("GrabaServicios"), docIn); }
    TNodoASM Anula(const QString &docIn) override { return Llamar(QStringLiteral("Anula"), docIn); }

private:
    TNodoASM Llamar(const QString &Nombre, const QString &Documento)
    {
        ComprobarDocumentoASM(Documento);
        // Works on a copy, so the stored operation keeps no name from an earlier call.
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        // The namespace becomes an attribute value in hand-built XML, so its markup characters and
        // quotes must be escaped.
        QString espacio = o.EspacioNombres.toHtmlEscaped();
        const QString sobre = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                             "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><")
            + Nombre + QStringLiteral(" xmlns=\"") + espacio + QStringLiteral("\"><docIn>") + Documento + QStringLiteral("</docIn></")
            + Nombre + QStringLiteral("></soap:Body></soap:Envelope>");
        // The result element is named after the operation, for example AnulaResult for Anula.
        return DocumentoResultadoASM(EnviarSobreSOAP(o, sobre.toUtf8()), Nombre + QStringLiteral("Result"));
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<b2bSoap> Getb2bSoap(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    const QString espacio = servicios_web::AjusteServicio(QStringLiteral("ASM.EspacioNombres"));
    // The action holds a placeholder because one port serves both operations and the name is
    // chosen only in Llamar.
    return std::make_unique<PuertoASM>(servicios_web::Operacion(QStringLiteral("Getb2bSoap"), UseWSDL, Addr,
                                                                servicios_web::AjusteServicio(QStringLiteral("ASM.Direccion")),
                                                                Transporte, espacio, espacio + QStringLiteral("%operationName%")));
}
