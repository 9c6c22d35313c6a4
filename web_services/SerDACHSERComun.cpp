// Dachser's services: the shared value objects and the wrapped call of a port's operation.
#include "web_services/SerDACHSERComun.h"

#include "web_services/PuertoSOAP.h"

namespace dachser {

namespace {

// Builds the requests and reads the reply parts common to Dachser's ports. A port keeps the
// settings made by OperacionDACHSER and hands them to LlamarOperacionDACHSER, which wraps both
// arguments in the operation's element, sends it and gives back the return element. The port then
// reads its outcome with ResultadoOperacionVO::Leer and its lists with ItemsLista. No state is
// kept here between calls.
QList<TElementoSOAP> Textos(const QStringList &Valores)
{
    QList<TElementoSOAP> items;
    for (const QString &v : Valores) items << TElementoSOAP(QString(), v);
    return items;
}

// An unset list stays unset and a set but empty one becomes an empty list of items, so
// AgregarArreglo receives them as two different cases.
std::optional<QList<TElementoSOAP>> Lista(const std::optional<QStringList> &Valores)
{
    if (!Valores) return std::nullopt;
    return Textos(*Valores);
}

} // namespace

TElementoSOAP DatosOperacionVO::Elemento(const QString &Nombre) const
{
    TElementoSOAP e(Nombre);
    AgregarOpcional(e, QStringLiteral("codigoIdioma"), codigoIdioma);
    AgregarOpcional(e, QStringLiteral("idUsuario"), idUsuario);
    AgregarOpcional(e, QStringLiteral("numMaxRegConsulta"), numMaxRegConsulta);
    AgregarArreglo(e, QStringLiteral("permisos"), QStringLiteral("string"), Lista(permisos));
    AgregarArreglo(e, QStringLiteral("roles"), QStringLiteral("string"), Lista(roles));
    AgregarOpcional(e, QStringLiteral("tipoUsuario"), tipoUsuario);
    AgregarOpcional(e, QStringLiteral("usuario"), usuario);
    return e;
}

ResultadoOperacionVO ResultadoOperacionVO::Leer(const TElementoSOAP &Padre)
{
    const TElementoSOAP *r = Padre.Hijo(QStringLiteral("resultadoOperacion"));
    if (!r) throw ESOAPError(QStringLiteral("La respuesta de DACHSER no contiene el resultado de la operación."));
    ResultadoOperacionVO resultado;
    bool entero = false;
    resultado.codigoResultado = r->TextoHijo(QStringLiteral("codigoResultado")).trimmed().toInt(&entero);
    // toInt gives 0 when it fails, and 0 is the success code, so without this test an unreadable
    // code would pass for a success.
    if (!entero) throw ESOAPError(QStringLiteral("La respuesta de DACHSER no contiene un código de resultado válido."));
    resultado.descripcionResultado = r->TextoHijo(QStringLiteral("descripcionResultado"));
    return resultado;
}

// Accepts both shapes of a list: one element holding three NombreItem children gives three items,
// and two elements without such children give those two. An empty element of that name therefore
// counts as one item. The pointers lead into Padre, which must outlive them.
QList<const TElementoSOAP *> ItemsLista(const TElementoSOAP &Padre, const QString &Nombre, const QString &NombreItem)
{
    QList<const TElementoSOAP *> items;
    for (const TElementoSOAP *e : Padre.HijosDe(Nombre)) {
        const QList<const TElementoSOAP *> dentro = e->HijosDe(NombreItem);
        if (dentro.isEmpty()) items << e;
        else items << dentro;
    }
    return items;
}

TOperacionSOAP OperacionDACHSER(const QString &Factoria, const QString &Unidad, bool UseWSDL, const QString &Addr,
                                const TOperacionSOAP *Transporte)
{
    TOperacionSOAP o = servicios_web::Operacion(Factoria, UseWSDL, Addr,
                                                servicios_web::AjusteServicio(Unidad + QStringLiteral(".Direccion")), Transporte,
                                                servicios_web::AjusteServicio(Unidad + QStringLiteral(".EspacioNombres")), QString());
    // Set after Operacion has built the settings, so utf-8 holds whatever encoding they came with.
    o.Codificacion = QStringLiteral("utf-8");
    return o;
}

TElementoSOAP LlamarOperacionDACHSER(const TOperacionSOAP &Puerto, const QString &Unidad, const QString &Operacion,
                                     const DatosOperacionVO &arg0, TElementoSOAP arg1)
{
    // The port's settings are copied, so naming the operation leaves the port unchanged for its
    // next call.
    TOperacionSOAP o = Puerto;
    o.Operacion = Operacion;
    TElementoSOAP cuerpo(Operacion);
    TElementoSOAP datos = arg0.Elemento(QStringLiteral("arg0"));
    datos.EspacioNombres = servicios_web::AjusteServicio(QStringLiteral("DACHSER.EspacioNombresVO"));
    cuerpo.Agregar(std::move(datos));
    // Replaces whatever name the caller gave the element.
    arg1.Nombre = QStringLiteral("arg1");
    arg1.EspacioNombres = servicios_web::AjusteServicio(Unidad + QStringLiteral(".EspacioNombresVO"));
    cuerpo.Agregar(std::move(arg1));
    const TElementoSOAP respuesta = LlamarSOAP(o, cuerpo, Operacion + QStringLiteral("Response"));
    const TElementoSOAP *r = respuesta.Hijo(QStringLiteral("return"));
    if (!r) throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento return."));
    // Returned by value, because r points into respuesta, which ends with this call.
    return *r;
}

} // namespace dachser
