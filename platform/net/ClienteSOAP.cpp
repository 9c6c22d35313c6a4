// SOAP 1.1 document-literal calls: the envelope written with QXmlStreamWriter (values escaped),
// the answer read with QXmlStreamReader, refusing any document type declaration, and read
// without recursion, no element deeper than kProfundidadMaxima inside the envelope or inside
// the element read.
#include "platform/net/ClienteSOAP.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kSobre = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kInstancia = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
constexpr int kProfundidadMaxima = 64;

[[noreturn]] void AnidaDemasiado()
{
    throw ESOAPError(QStringLiteral("La respuesta SOAP anida demasiados elementos."));
}

[[noreturn]] void NoEsXML(const QXmlStreamReader &xml)
{
    throw ESOAPError(QStringLiteral("La respuesta SOAP no es XML válido: ") + xml.errorString());
}

void ComprobarToken(QXmlStreamReader::TokenType token)
{
    if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
        throw ESOAPError(QStringLiteral("La respuesta SOAP declara un tipo de documento y no se lee."));
}

// Reads the fault the reader stands on and raises it.
[[noreturn]] void LevantarFault(QXmlStreamReader &xml)
{
    QString codigo, texto;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("faultcode"))
            codigo = LeerTextoElementoSOAP(xml).trimmed();
        else if (xml.name() == QLatin1String("faultstring"))
            texto = LeerTextoElementoSOAP(xml).trimmed();
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) NoEsXML(xml);
    throw ESOAPFault(codigo, texto);
}

// Moves the reader onto the first element of that name inside the envelope; a fault met first
// raises it, and an answer without the element raises.
void IrAElemento(QXmlStreamReader &xml, const QString &Nombre)
{
    bool enSobre = false;
    int profundidad = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        ComprobarToken(token);
        if (token == QXmlStreamReader::EndElement) --profundidad;
        if (token != QXmlStreamReader::StartElement) continue;
        if (++profundidad > kProfundidadMaxima) AnidaDemasiado();
        const QStringView nombre = xml.name();
        if (!enSobre) {
            if (nombre != QLatin1String("Envelope")) throw ESOAPError(QStringLiteral("La respuesta no es un mensaje SOAP."));
            enSobre = true;
            continue;
        }
        if (nombre == QLatin1String("Fault") && xml.namespaceUri() == kSobre) LevantarFault(xml);
        if (nombre == Nombre) return;
    }
    if (xml.hasError()) NoEsXML(xml);
    throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento ") + Nombre + u'.');
}

// The element the reader stands on, with its text and children.
TElementoSOAP LeerArbol(QXmlStreamReader &xml, int Profundidad)
{
    if (Profundidad > kProfundidadMaxima) AnidaDemasiado();
    TElementoSOAP e(xml.name().toString());
    e.EspacioNombres = xml.namespaceUri().toString();
    const QStringView nulo = xml.attributes().value(kInstancia, QStringLiteral("nil"));
    e.Nulo = nulo == QLatin1String("true") || nulo == QLatin1String("1");
    for (const QXmlStreamAttribute &a : xml.attributes())
        e.Atributos.append({a.namespaceUri().toString(), a.name().toString(), a.value().toString()});
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        ComprobarToken(token);
        if (token == QXmlStreamReader::StartElement) e.Hijos.append(LeerArbol(xml, Profundidad + 1));
        else if (token == QXmlStreamReader::Characters) e.Texto += xml.text();
        else if (token == QXmlStreamReader::EndElement) return e;
    }
    NoEsXML(xml);
}

void EscribirElemento(QXmlStreamWriter &w, const TElementoSOAP &e, const QString &EspacioPadre)
{
    const QString espacio = e.EspacioNombres.isEmpty() ? EspacioPadre : e.EspacioNombres;
    w.writeStartElement(espacio, e.Nombre);
    for (const auto &[prefijo, uri] : e.Prefijos) w.writeNamespace(uri, prefijo);
    for (const TAtributoSOAP &a : e.Atributos) {
        if (a.EspacioNombres.isEmpty()) w.writeAttribute(a.Nombre, a.Valor);
        else w.writeAttribute(a.EspacioNombres, a.Nombre, a.Valor);
    }
    for (const TElementoSOAP &h : e.Hijos) EscribirElemento(w, h, espacio);
    if (!e.Texto.isEmpty()) w.writeCharacters(e.Texto);
    w.writeEndElement();
}

QByteArray Enviar(const TOperacionSOAP &Operacion, const QByteArray &Sobre)
{
    TPeticionHTTP peticion;
    peticion.Direccion = Operacion.Direccion;
    const QByteArray codificacion = Operacion.Codificacion.isEmpty() ? QByteArray("UTF-8") : Operacion.Codificacion.toLatin1();
    peticion.Cabeceras = {{"Content-Type", "text/xml; charset=" + codificacion},
                          {"SOAPAction", '"' + AccionSOAPDe(Operacion.AccionSOAP, Operacion.Operacion).toUtf8() + '"'}};
    peticion.Cuerpo = Sobre;
    peticion.ArchivoCA = Operacion.ArchivoCA;
    peticion.SegundosConexion = Operacion.SegundosConexion;
    peticion.SegundosTotal = Operacion.SegundosTotal;
    peticion.TamanoMaximoRespuesta = Operacion.TamanoMaximoRespuesta;
    if (Operacion.AntesDeEnviar) Operacion.AntesDeEnviar(Sobre);
    TRespuestaHTTP respuesta;
    QString error;
    if (!EnviarPeticionHTTP(peticion, respuesta, error)) throw ESOAPError(error);
    if (Operacion.DespuesDeRecibir) Operacion.DespuesDeRecibir(respuesta.Cuerpo);
    // A fault comes with status 500; any other status but 200 is a transport failure.
    if (respuesta.Estado != 200 && respuesta.Estado != 500)
        throw ESOAPError(QStringLiteral("El servicio %1 ha respondido con el estado HTTP %2.")
                             .arg(Operacion.Direccion)
                             .arg(respuesta.Estado));
    return respuesta.Cuerpo;
}

} // namespace

QString LeerTextoElementoSOAP(QXmlStreamReader &xml)
{
    QString texto;
    int profundidad = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        ComprobarToken(token);
        if (token == QXmlStreamReader::StartElement) {
            if (++profundidad > kProfundidadMaxima) AnidaDemasiado();
        } else if (token == QXmlStreamReader::EndElement) {
            if (profundidad-- == 0) break;
        } else if (token == QXmlStreamReader::Characters) {
            texto += xml.text();
        }
    }
    return texto;
}

TElementoSOAP &TElementoSOAP::Agregar(TElementoSOAP Hijo)
{
    Hijos.append(std::move(Hijo));
    return Hijos.last();
}

const TElementoSOAP *TElementoSOAP::Hijo(const QString &Nombre) const
{
    for (const TElementoSOAP &h : Hijos)
        if (h.Nombre == Nombre) return &h;
    return nullptr;
}

QString TElementoSOAP::TextoHijo(const QString &Nombre) const
{
    const TElementoSOAP *h = Hijo(Nombre);
    return h ? h->Texto : QString();
}

std::optional<QString> TElementoSOAP::Atributo(const QString &Nombre) const
{
    for (const TAtributoSOAP &a : Atributos)
        if (a.Nombre == Nombre) return a.Valor;
    return std::nullopt;
}

QList<const TElementoSOAP *> TElementoSOAP::HijosDe(const QString &Nombre) const
{
    QList<const TElementoSOAP *> hijos;
    for (const TElementoSOAP &h : Hijos)
        if (h.Nombre == Nombre) hijos.append(&h);
    return hijos;
}

QString TextoSOAP(const QString &Valor)
{
    return Valor;
}

QString TextoSOAP(bool Valor)
{
    return Valor ? QStringLiteral("true") : QStringLiteral("false");
}

QString TextoSOAP(int Valor)
{
    return QString::number(Valor);
}

QString TextoSOAP(double Valor)
{
    // QString::number never uses the regional settings: the point is always ".".
    return QString::number(Valor, 'g', 15);
}

QString TextoSOAP(const QDateTime &Valor)
{
    return Valor.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

bool BooleanoSOAP(const QString &Texto)
{
    const QString t = Texto.trimmed();
    return t == QLatin1String("true") || t == QLatin1String("1");
}

void AgregarArreglo(TElementoSOAP &Padre, const QString &Nombre, const QString &NombreItem,
                    const std::optional<QList<TElementoSOAP>> &Items)
{
    if (!Items) return;
    TElementoSOAP &arreglo = Padre.Agregar(TElementoSOAP(Nombre));
    for (TElementoSOAP item : *Items) {
        item.Nombre = NombreItem;
        arreglo.Agregar(std::move(item));
    }
}

QStringList TextosArreglo(const TElementoSOAP &Padre, const QString &Nombre)
{
    QStringList textos;
    if (const TElementoSOAP *arreglo = Padre.Hijo(Nombre))
        for (const TElementoSOAP &item : arreglo->Hijos) textos << item.Texto;
    return textos;
}

QString AccionSOAPDe(const QString &Patron, const QString &Operacion)
{
    QString accion = Patron;
    return accion.replace(QLatin1String("%operationName%"), Operacion);
}

QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const TElementoSOAP &Cuerpo, const QList<TElementoSOAP> &Cabeceras)
{
    const QString codificacion = Operacion.Codificacion.isEmpty() ? QStringLiteral("UTF-8") : Operacion.Codificacion;
    QByteArray sobre;
    QXmlStreamWriter w(&sobre);
    w.writeNamespace(kSobre, QStringLiteral("soapenv"));
    if (!Operacion.EspacioNombres.isEmpty()) w.writeNamespace(Operacion.EspacioNombres, QStringLiteral("ns1"));
    w.writeStartElement(kSobre, QStringLiteral("Envelope"));
    if (!Cabeceras.isEmpty()) {
        w.writeStartElement(kSobre, QStringLiteral("Header"));
        for (const TElementoSOAP &c : Cabeceras) EscribirElemento(w, c, Operacion.EspacioNombres);
        w.writeEndElement();
    }
    w.writeStartElement(kSobre, QStringLiteral("Body"));
    EscribirElemento(w, Cuerpo, Operacion.EspacioNombres);
    w.writeEndElement();
    w.writeEndElement();
    return "<?xml version=\"1.0\" encoding=\"" + codificacion.toLatin1() + "\"?>" + sobre;
}

QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const QString &Valor)
{
    TElementoSOAP cuerpo(Operacion.Operacion);
    cuerpo.Agregar(Operacion.Parametro, Valor);
    return SobreSOAP(Operacion, cuerpo, {});
}

TElementoSOAP LeerElementoSOAP(const QByteArray &Respuesta, const QString &Elemento)
{
    QXmlStreamReader xml(Respuesta);
    IrAElemento(xml, Elemento);
    return LeerArbol(xml, 0);
}

QString LeerRespuestaSOAP(const QByteArray &Respuesta, const QString &Resultado)
{
    QXmlStreamReader xml(Respuesta);
    IrAElemento(xml, Resultado);
    const QString valor = LeerTextoElementoSOAP(xml);
    if (xml.hasError()) NoEsXML(xml);
    return valor;
}

QString LlamarOperacionSOAP(const TOperacionSOAP &Operacion, const QString &Valor)
{
    return LeerRespuestaSOAP(Enviar(Operacion, SobreSOAP(Operacion, Valor)), Operacion.Resultado);
}

TElementoSOAP LlamarSOAP(const TOperacionSOAP &Operacion, const TElementoSOAP &Cuerpo, const QString &Respuesta,
                         const QList<TElementoSOAP> &Cabeceras)
{
    return LeerElementoSOAP(Enviar(Operacion, SobreSOAP(Operacion, Cuerpo, Cabeceras)), Respuesta);
}

QByteArray EnviarSobreSOAP(const TOperacionSOAP &Operacion, const QByteArray &Sobre)
{
    return Enviar(Operacion, Sobre);
}
