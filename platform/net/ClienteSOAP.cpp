// SOAP 1.1 document-literal calls: the envelope written with QXmlStreamWriter (values escaped),
// the answer read with QXmlStreamReader, refusing any document type declaration.
#include "platform/net/ClienteSOAP.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kSobre = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The text of the current element and of its descendants.
QString TextoElemento(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

} // namespace

QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const QString &Valor)
{
    QByteArray sobre;
    QXmlStreamWriter w(&sobre);
    w.writeStartDocument();
    w.writeNamespace(kSobre, QStringLiteral("soapenv"));
    w.writeStartElement(kSobre, QStringLiteral("Envelope"));
    w.writeStartElement(kSobre, QStringLiteral("Body"));
    if (!Operacion.EspacioNombres.isEmpty()) w.writeNamespace(Operacion.EspacioNombres, QStringLiteral("ns1"));
    w.writeStartElement(Operacion.EspacioNombres, Operacion.Operacion);
    w.writeTextElement(Operacion.EspacioNombres, Operacion.Parametro, Valor);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return sobre;
}

QString LeerRespuestaSOAP(const QByteArray &Respuesta, const QString &Resultado)
{
    QXmlStreamReader xml(Respuesta);
    bool enSobre = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            throw ESOAPError(QStringLiteral("La respuesta SOAP declara un tipo de documento y no se lee."));
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView nombre = xml.name();
        if (!enSobre) {
            if (nombre != QLatin1String("Envelope"))
                throw ESOAPError(QStringLiteral("La respuesta no es un mensaje SOAP."));
            enSobre = true;
            continue;
        }
        if (nombre == QLatin1String("Fault") && xml.namespaceUri() == kSobre) {
            QString codigo, texto;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("faultcode")) codigo = TextoElemento(xml).trimmed();
                else if (xml.name() == QLatin1String("faultstring")) texto = TextoElemento(xml).trimmed();
                else xml.skipCurrentElement();
            }
            if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                throw ESOAPError(QStringLiteral("La respuesta SOAP no es XML válido: ") + xml.errorString());
            throw ESOAPFault(codigo, texto);
        }
        if (nombre == Resultado) {
            const QString valor = TextoElemento(xml);
            if (xml.hasError()) break;
            return valor;
        }
    }
    if (xml.hasError())
        throw ESOAPError(QStringLiteral("La respuesta SOAP no es XML válido: ") + xml.errorString());
    throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento ") + Resultado + u'.');
}

QString LlamarOperacionSOAP(const TOperacionSOAP &Operacion, const QString &Valor)
{
    TPeticionHTTP peticion;
    peticion.Direccion = Operacion.Direccion;
    peticion.Cabeceras = {{"Content-Type", "text/xml; charset=UTF-8"},
                          {"SOAPAction", '"' + Operacion.AccionSOAP.toUtf8() + '"'}};
    peticion.Cuerpo = SobreSOAP(Operacion, Valor);
    peticion.ArchivoCA = Operacion.ArchivoCA;
    peticion.SegundosConexion = Operacion.SegundosConexion;
    peticion.SegundosTotal = Operacion.SegundosTotal;
    peticion.TamanoMaximoRespuesta = Operacion.TamanoMaximoRespuesta;
    TRespuestaHTTP respuesta;
    QString error;
    if (!EnviarPeticionHTTP(peticion, respuesta, error)) throw ESOAPError(error);
    // A fault comes with status 500; any other status but 200 is a transport failure.
    if (respuesta.Estado != 200 && respuesta.Estado != 500)
        throw ESOAPError(QStringLiteral("El servicio %1 ha respondido con el estado HTTP %2.")
                             .arg(Operacion.Direccion)
                             .arg(respuesta.Estado));
    return LeerRespuestaSOAP(respuesta.Cuerpo, Operacion.Resultado);
}
