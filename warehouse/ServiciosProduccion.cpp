// The production module the warehouse asks, as set by the module itself.
#include "warehouse/ServiciosProduccion.h"

#include "genew/modulo/GeneinicExcepciones.h"

TServiciosProduccion *ServiciosProduccion = nullptr;

TServiciosProduccion &ProduccionPara(const QString &Servicio)
{
    if (!ServiciosProduccion) throw ENoDisponible(Servicio);
    return *ServiciosProduccion;
}
