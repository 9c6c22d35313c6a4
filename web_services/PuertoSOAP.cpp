// The settings of a port's call.
#include "web_services/PuertoSOAP.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"

namespace servicios_web {

// Builds the call's settings from a copy of the transport, when there is one. The address is set
// after that copy, so one held by the transport is always replaced.
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte)
{
    if (UseWSDL) throw ENoDisponible(Factoria + QStringLiteral(" (WSDL)"));
    TOperacionSOAP o;
    if (Transporte) o = *Transporte;
    o.Direccion = Addr.trimmed().isEmpty() ? PorDefecto.trimmed() : Addr.trimmed();
    // Blank addresses count as empty, so this is raised only when neither the given address nor
    // the default has text.
    if (o.Direccion.isEmpty())
        throw ESOAPError(QStringLiteral("No se ha configurado la dirección del servicio (") + Factoria + u')');
    return o;
}

TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte, const QString &EspacioNombres, const QString &AccionSOAP)
{
    // The shorter overload makes the checks, so its exceptions also apply here.
    TOperacionSOAP o = Operacion(Factoria, UseWSDL, Addr, PorDefecto, Transporte);
    o.EspacioNombres = EspacioNombres;
    o.AccionSOAP = AccionSOAP;
    return o;
}

QString AjusteServicio(const QString &Clave)
{
    // A key that is missing and one holding only spaces both give an empty text.
    return TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("ServiciosWeb"), Clave, QString()).trimmed();
}

QString LlamarOperacion(TOperacionSOAP Puerto, const QString &Nombre, const QString &Parametro, const QString &Resultado,
                        const QString &Valor)
{
    // Puerto is a copy, so the caller can reuse its settings for another operation.
    Puerto.Operacion = Nombre;
    Puerto.Parametro = Parametro;
    Puerto.Resultado = Resultado;
    return LlamarOperacionSOAP(Puerto, Valor);
}

} // namespace servicios_web
