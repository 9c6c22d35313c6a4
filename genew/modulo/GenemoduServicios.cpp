// The one set of the general data module's services that the kernel reaches.
#include "genew/modulo/GenemoduServicios.h"

TServiciosModuloDatos &ServiciosModuloDatos()
{
    static TServiciosModuloDatos servicios;
    return servicios;
}
