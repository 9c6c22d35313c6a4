// TMDVRX: the readers that pick one value out of a reply of the service, always walking
// element 0 of each array on their path.
#include "fiscal/VRXMODU.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

// Being [[noreturn]], it lets Primero and Texto go on after the check as if the value were
// present.
[[noreturn]] void Falta(const QString &Nombre)
{
    throw std::runtime_error(("Falta el valor JSON \"" + Nombre + "\".").toStdString());
}

// Malformed text and valid JSON with another kind of root, such as "[]", both end in the same
// exception.
QJsonObject Raiz(const QString &Respuesta)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(Respuesta.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject())
        throw std::runtime_error("La respuesta de VRX no es un objeto JSON.");
    return documento.object();
}

// Element 0 of the array member; false when the array is empty.
bool Primero(const QJsonObject &Objeto, const QString &Nombre, QJsonObject &Elemento)
{
    const QJsonValue valor = Objeto.value(Nombre);
    // An absent member reads as Undefined, which is not an array, so it throws just as a wrong
    // type does. An empty array is a normal reply without data and returns false.
    if (!valor.isArray()) Falta(Nombre);
    const QJsonArray lista = valor.toArray();
    if (lista.isEmpty()) return false;
    // An element that is not an object, as in [5], becomes an empty object; the next lookup inside
    // it then throws through Falta or, in EstadoDe, gives an empty text.
    Elemento = lista.at(0).toObject();
    return true;
}

// Only an absent member throws. A null, a boolean or a nested object gives an empty text, since
// toString() converts strings alone.
QString Texto(const QJsonObject &Objeto, const QString &Nombre)
{
    const QJsonValue valor = Objeto.value(Nombre);
    if (valor.isUndefined()) Falta(Nombre);
    // Seventeen significant digits keep a double exact: 1105 gives "1105", while 0.1 gives
    // "0.10000000000000001".
    if (valor.isDouble()) return QString::number(valor.toDouble(), 'g', 17);
    return valor.toString();
}

// The status of the object member, empty when it is missing or has no members.
QString EstadoDe(const QJsonObject &Objeto, const QString &Nombre)
{
    const QJsonObject cabecera = Objeto.value(Nombre).toObject();
    // A header that has members but no "status" is not treated as empty: Texto throws for it.
    if (cabecera.isEmpty()) return QString();
    return Texto(cabecera, QStringLiteral("status"));
}

// results[0].veriFactuConsultaResults[0].authorityDetailResponses[0].Nombre
QString Detalle(const QString &Respuesta, const QString &Nombre)
{
    // Each step feeds the object found to the next one. An empty array at any of the three levels
    // gives an empty text, whereas an absent array throws, so callers must be ready for both
    // outcomes.
    QJsonObject resultado, consulta, detalle;
    if (!Primero(Raiz(Respuesta), QStringLiteral("results"), resultado)) return QString();
    if (!Primero(resultado, QStringLiteral("veriFactuConsultaResults"), consulta)) return QString();
    if (!Primero(consulta, QStringLiteral("authorityDetailResponses"), detalle)) return QString();
    return Texto(detalle, Nombre);
}

} // namespace

// Here the header hangs directly from results[0].
QString TMDVRX::LeerEstadoCabecera(const QString &Respuesta)
{
    QJsonObject resultado;
    if (!Primero(Raiz(Respuesta), QStringLiteral("results"), resultado)) return QString();
    return EstadoDe(resultado, QStringLiteral("authorityHeaderResponse"));
}

// In a query's reply the header sits one level deeper, inside veriFactuConsultaResults[0], beside
// the details that Detalle reads.
QString TMDVRX::LeerEstadoCabeceraConsulta(const QString &Respuesta)
{
    QJsonObject resultado, consulta;
    if (!Primero(Raiz(Respuesta), QStringLiteral("results"), resultado)) return QString();
    if (!Primero(resultado, QStringLiteral("veriFactuConsultaResults"), consulta)) return QString();
    return EstadoDe(consulta, QStringLiteral("authorityHeaderResponse"));
}

QString TMDVRX::LeerEstadoDetalle(const QString &Respuesta)
{
    return Detalle(Respuesta, QStringLiteral("status"));
}

// The code may arrive as a number or as a string; both come back as text. A detail entry without
// "errorCode" throws, while a null one reads as empty.
QString TMDVRX::LeerCodigoErrorDetalle(const QString &Respuesta)
{
    return Detalle(Respuesta, QStringLiteral("errorCode"));
}

QString TMDVRX::LeerDescripcionDetalle(const QString &Respuesta)
{
    return Detalle(Respuesta, QStringLiteral("description"));
}
