// The lines grid of a sales document's form.
#include "sales/RejillaLineasVenta.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGridColumns.h"

#include <exception>

namespace ventas {

void AbrirPrimeraLinea(TDataSet *cabecera, TDataSet *lineas)
{
    // The header must be open before it is asked whether it is empty, so the order of these
    // conditions matters.
    if (!EnEdicion(lineas) && cabecera->Active() && !TModuloDatos::EsTablaVacia(cabecera) && TModuloDatos::EsTablaVacia(lineas)) {
        try {
            // Starting the line is a convenience, so a failure is swallowed and the form stays
            // usable.
            lineas->Append();
        } catch (const std::exception &) {
        }
    }
}

bool EditarLinea(TDataSet *lineas)
{
    // A line being inserted also counts, and calling Edit is avoided.
    if (EnEdicion(lineas)) return true;
    try {
        lineas->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TitulosMonedaRejilla(TKRMDBGrid *rejilla, const QString &abreviatura)
{
    for (int i = 0; i < rejilla->Columns().Count(); ++i) {
        TColumn *c = rejilla->Columns()[i];
        const QString campo = c->FieldName();
        if (campo != QLatin1String("Precio") && campo != QLatin1String("Importe")) continue;
        // The title is built from the field name, not from the present caption, so changing
        // currency repeatedly never piles up abbreviations.
        c->Title().SetCaption(abreviatura.isEmpty() ? TModuloDatos::GetMsgIdioma(campo)
                                                    : TModuloDatos::GetMsgIdioma(campo + QStringLiteral(" ($Moneda)"),
                                                                                 QStringLiteral("Moneda=") + abreviatura));
    }
}

} // namespace ventas
