#pragma once
// SOAP 1.1 calls in the document-literal style over the HTTP(S) client. A call sends one body
// element (a wrapper standing for the whole message, or the operation's element holding its
// parameters) with optional header elements, and reads one element of the answer as a tree.
// The simplest form sends one text parameter and reads one text element. Values are escaped
// as XML text; the answer is read without any document type (so no entity can be declared or
// expanded) and only up to the request's size limit. Transport failures, answers that are not
// SOAP or lack the expected element raise ESOAPError; SOAP faults raise ESOAPFault.
#include "platform/net/ClienteHTTP.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QXmlStreamReader;

#include <functional>
#include <optional>
#include <utility>

#include <stdexcept>

class ESOAPError : public std::runtime_error
{
public:
    explicit ESOAPError(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje)
    {
    }
    QString Message() const { return m_mensaje; }

private:
    QString m_mensaje;
};

// A SOAP fault the server answered: its code and text.
class ESOAPFault : public ESOAPError
{
public:
    ESOAPFault(const QString &codigo, const QString &texto)
        : ESOAPError(QStringLiteral("Error SOAP ") + codigo + QStringLiteral(": ") + texto), Codigo(codigo), Texto(texto)
    {
    }
    QString Codigo;
    QString Texto;
};

// An attribute of an element: without namespace it is written unqualified.
struct TAtributoSOAP
{
    QString EspacioNombres;
    QString Nombre;
    QString Valor;
};

// An element of a SOAP message: its name (written in the operation's namespace unless it
// names its own, which its children then inherit), its attributes, the namespace prefixes it
// declares itself (prefix, namespace), its text and its child elements.
struct TElementoSOAP
{
    QString Nombre;
    QString EspacioNombres;
    QString Texto;
    QList<TAtributoSOAP> Atributos;
    QList<std::pair<QString, QString>> Prefijos;
    QList<TElementoSOAP> Hijos;
    bool Nulo = false; // read: the element carried xsi:nil="true"

    TElementoSOAP() = default;
    explicit TElementoSOAP(QString nombre, QString texto = QString()) : Nombre(std::move(nombre)), Texto(std::move(texto)) {}
    // Appends a child and returns it.
    TElementoSOAP &Agregar(TElementoSOAP Hijo);
    TElementoSOAP &Agregar(const QString &Nombre, const QString &Texto) { return Agregar(TElementoSOAP(Nombre, Texto)); }
    // The first child of that name, or none.
    const TElementoSOAP *Hijo(const QString &Nombre) const;
    // The text of the first child of that name; empty when there is none.
    QString TextoHijo(const QString &Nombre) const;
    // The value of the first attribute of that local name, whatever its namespace; none when
    // the element has no such attribute.
    std::optional<QString> Atributo(const QString &Nombre) const;
    // All children of that name, in order.
    QList<const TElementoSOAP *> HijosDe(const QString &Nombre) const;
};

// The text of a value as XML Schema writes it: booleans "true"/"false", decimals with "." in
// general format (at most 15 significant digits), date-times as ISO 8601.
QString TextoSOAP(const QString &Valor);
QString TextoSOAP(bool Valor);
QString TextoSOAP(int Valor);
QString TextoSOAP(double Valor);
QString TextoSOAP(const QDateTime &Valor);
// A boolean as XML Schema reads it: "true" or "1".
bool BooleanoSOAP(const QString &Texto);

// An optional element is written only when it was set.
template <class T>
void AgregarOpcional(TElementoSOAP &Padre, const QString &Nombre, const std::optional<T> &Valor)
{
    if (Valor) Padre.Agregar(Nombre, TextoSOAP(*Valor));
}
// An optional array: its element holding one item element per value, written only when set.
void AgregarArreglo(TElementoSOAP &Padre, const QString &Nombre, const QString &NombreItem,
                    const std::optional<QList<TElementoSOAP>> &Items);
// The texts of the items of an array element (none when it is missing).
QStringList TextosArreglo(const TElementoSOAP &Padre, const QString &Nombre);

// A SOAPAction pattern with "%operationName%" replaced by the operation's name.
QString AccionSOAPDe(const QString &Patron, const QString &Operacion);

struct TOperacionSOAP
{
    QString Direccion;          // the port's address
    QString EspacioNombres;     // target namespace of the operation's elements
    QString Operacion;          // the wrapper element, named as the operation
    QString Parametro;          // the one parameter's element
    QString Resultado;          // the answer's result element
    QString AccionSOAP;         // the SOAPAction header's value; empty: ""
    QString Codificacion = QStringLiteral("UTF-8"); // as the XML declaration names it
    QString ArchivoCA;          // as TPeticionHTTP
    int SegundosConexion = 20;
    int SegundosTotal = 60;
    qint64 TamanoMaximoRespuesta = 1024 * 1024;
    // Shown the envelope just before it is sent and the answer just after it arrives.
    std::function<void(const QByteArray &)> AntesDeEnviar;
    std::function<void(const QByteArray &)> DespuesDeRecibir;
};

// The envelope of the call with the value as the parameter's text.
QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const QString &Valor);
// The text of the result element of an answer; raises ESOAPFault for a fault and ESOAPError
// when it is not XML, declares a document type, or lacks the element.
QString LeerRespuestaSOAP(const QByteArray &Respuesta, const QString &Resultado);
// The text of the element the reader stands on, its children's texts included, read without
// recursion up to its end; raises ESOAPError "La respuesta SOAP anida demasiados elementos."
// when an element inside it is more than 64 levels deep, and ESOAPError for a document type.
// A reader's error stops it: the caller checks hasError().
QString LeerTextoElementoSOAP(QXmlStreamReader &xml);
// Posts the envelope and reads the answer.
QString LlamarOperacionSOAP(const TOperacionSOAP &Operacion, const QString &Valor);

// Posts an envelope written by the caller (SOAPAction from the operation's pattern and name,
// the operation's exchange handlers, times and size limit) and returns the answer's body;
// raises ESOAPError when no answer came or its HTTP status is neither 200 nor 500.
QByteArray EnviarSobreSOAP(const TOperacionSOAP &Operacion, const QByteArray &Sobre);

// The envelope of the body element with the header elements (in the operation's namespace).
QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const TElementoSOAP &Cuerpo, const QList<TElementoSOAP> &Cabeceras);
// The first element of that name in the answer's body, as a tree; raises as LeerRespuestaSOAP.
TElementoSOAP LeerElementoSOAP(const QByteArray &Respuesta, const QString &Elemento);
// Posts the envelope of the body element (SOAPAction from the operation's pattern and name)
// and reads the element named Respuesta of the answer.
TElementoSOAP LlamarSOAP(const TOperacionSOAP &Operacion, const TElementoSOAP &Cuerpo, const QString &Respuesta,
                         const QList<TElementoSOAP> &Cabeceras = {});
