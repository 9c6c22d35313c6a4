#pragma once
// SOAP 1.1 calls in the document-literal style over the HTTP(S) client: one operation with one
// text parameter, whose answer is one text element. The parameter's value is escaped as XML
// text; the answer is read without any document type (so no entity can be declared or
// expanded) and only up to the request's size limit. Transport failures, answers that are not
// SOAP and SOAP faults raise ESOAPError.
#include "platform/net/ClienteHTTP.h"

#include <QString>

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

struct TOperacionSOAP
{
    QString Direccion;          // the port's address
    QString EspacioNombres;     // target namespace of the operation's elements
    QString Operacion;          // the wrapper element, named as the operation
    QString Parametro;          // the one parameter's element
    QString Resultado;          // the answer's result element
    QString AccionSOAP;         // the SOAPAction header's value; empty: ""
    QString ArchivoCA;          // as TPeticionHTTP
    int SegundosConexion = 20;
    int SegundosTotal = 60;
    qint64 TamanoMaximoRespuesta = 1024 * 1024;
};

// The envelope of the call with the value as the parameter's text.
QByteArray SobreSOAP(const TOperacionSOAP &Operacion, const QString &Valor);
// The text of the result element of an answer; raises ESOAPFault for a fault and ESOAPError
// when it is not XML, declares a document type, or lacks the element.
QString LeerRespuestaSOAP(const QByteArray &Respuesta, const QString &Resultado);
// Posts the envelope and reads the answer.
QString LlamarOperacionSOAP(const TOperacionSOAP &Operacion, const QString &Valor);
