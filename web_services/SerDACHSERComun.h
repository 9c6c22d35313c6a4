#pragma once
// What Dachser's three SOAP services share: the operation's data and result value objects,
// and the call of a port's single operation. Each service is document style with wrapped
// parameters: the body element is named after the operation and holds "arg0" (the operation's
// data, in the carrier's general value-object namespace) and "arg1" (the request, in the
// operation's value-object namespace); the reply element, the operation's name followed by
// "Response", holds "return". The SOAP action is empty and the encoding utf-8.
//
// The namespaces and default addresses are settings (PuertoSOAP.h): "DACHSER.EspacioNombresVO"
// for the general value objects, and for each service its unit's name followed by
// ".EspacioNombres", ".EspacioNombresVO" and ".Direccion".
#include "platform/net/ClienteSOAP.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dachser {

// The operation's data: always sent with no field set.
struct DatosOperacionVO
{
    std::optional<QString> codigoIdioma;
    std::optional<int> idUsuario;
    std::optional<int> numMaxRegConsulta;
    std::optional<QStringList> permisos;
    std::optional<QStringList> roles;
    std::optional<QString> tipoUsuario;
    std::optional<QString> usuario;
    TElementoSOAP Elemento(const QString &Nombre) const;
};

// The outcome of an operation: codigoResultado 0 is success.
struct ResultadoOperacionVO
{
    int codigoResultado = 0;
    QString descripcionResultado;
    // Read from the reply element's child "resultadoOperacion"; a reply without it, or whose
    // code is not a whole number, is no reply of the service (raises ESOAPError).
    static ResultadoOperacionVO Leer(const TElementoSOAP &Padre);
};

// The items of a list member of a reply: the children named NombreItem of each element of that
// name, or the elements themselves when they hold no such child.
QList<const TElementoSOAP *> ItemsLista(const TElementoSOAP &Padre, const QString &Nombre, const QString &NombreItem);

// A port's settings: the unit's namespace, address (empty: the setting) and the transport lent.
TOperacionSOAP OperacionDACHSER(const QString &Factoria, const QString &Unidad, bool UseWSDL, const QString &Addr,
                                const TOperacionSOAP *Transporte);

// Calls the operation with arg0 and arg1 (named here, arg1 in the unit's value-object
// namespace) and answers the reply's "return" element; raises as LlamarSOAP, and ESOAPError when
// the reply has no "return".
TElementoSOAP LlamarOperacionDACHSER(const TOperacionSOAP &Puerto, const QString &Unidad, const QString &Operacion,
                                     const DatosOperacionVO &arg0, TElementoSOAP arg1);

} // namespace dachser
