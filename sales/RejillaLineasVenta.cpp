// The lines grid of a sales document's form.
#include "sales/RejillaLineasVenta.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"

#include <exception>

namespace ventas {

void AbrirPrimeraLinea(TDataSet *cabecera, TDataSet *lineas)
{
    if (!EnEdicion(lineas) && cabecera->Active() && !TModuloDatos::EsTablaVacia(cabecera) && TModuloDatos::EsTablaVacia(lineas)) {
        try {
            lineas->Append();
        } catch (const std::exception &) {
        }
    }
}

bool EditarLinea(TDataSet *lineas)
{
    if (EnEdicion(lineas)) return true;
    try {
        lineas->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

} // namespace ventas
