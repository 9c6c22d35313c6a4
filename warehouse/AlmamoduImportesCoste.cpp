// TMDAlmacen: the unit cost of a customer-offer line from its auxiliary costing route
// (NumeroDocumento = offer "/" line): the components' amounts, the internal and external
// operations' shares at their margined rates (alternative operations are not costed), and the
// document's margins. Every read is silent; a missing value counts as 0 and a batch size as 1.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

double NumeroCoste(const TKRMQuery &q, const char *columna)
{
    const TField *f = q.FieldByName(QString::fromLatin1(columna));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

double Finito(double x)
{
    return SustituirValorNoFinito(x, 0);
}

} // namespace

double TMDAlmacen::PrecioCostoUnitario(const QString &NumeroDocumento, double Cantidad, double &PrecioMateriales,
                                       double &PrecioOperacionesInt, double &PrecioOperacionesExt)
{
    if (MetodoExtImplementado(QStringLiteral("PrecioCostoUnitario")))
        return Extension().PrecioCostoUnitario(NumeroDocumento, Cantidad, PrecioMateriales, PrecioOperacionesInt,
                                               PrecioOperacionesExt);
    PrecioMateriales = 0;
    PrecioOperacionesInt = 0;
    PrecioOperacionesExt = 0;
    // The cost is per unit: the quantity (0 for the offer line's own) plays no part in it.
    Q_UNUSED(Cantidad);
    const QString documento = Literal(NumeroDocumento);
    PrecioMateriales = PrimerNumero(QStringLiteral("SELECT SUM(Importe) FROM COMPOAUX  WHERE NumeroDocumento = ") + documento);
    try {
        std::unique_ptr<TKRMQuery> operaciones =
            Abrir(this, QStringLiteral("SELECT *  FROM OPERAUX  WHERE NumeroDocumento = ") + documento
                            + QStringLiteral(" ORDER BY NumeroDocumento, CodigoArticulo, CodigoRuta"));
        if (operaciones) {
            double lote = 0;
            bool loteLeido = false;
            for (operaciones->First(); !operaciones->Eof(); operaciones->Next()) {
                const double precio = NumeroCoste(*operaciones, "Precio");
                const double tarifa = precio * (1 + NumeroCoste(*operaciones, "PorcentajeMargen") / 100);
                if (!loteLeido) {
                    lote = PrimerNumero(QStringLiteral("SELECT CantidadLote FROM RUTAAUX WHERE NumeroDocumento = ") + documento);
                    if (lote == 0) lote = 1;
                    loteLeido = true;
                }
                const double preparacion = NumeroCoste(*operaciones, "TiempoPreparacionPrev");
                const double ejecucion = NumeroCoste(*operaciones, "TiempoEjecucionPrev");
                if (operaciones->FieldByName(QStringLiteral("TipoOperacion"))->AsString() == QLatin1String("Interna")) {
                    PrecioOperacionesInt += Finito(preparacion * Finito(tarifa / lote));
                    const bool piezasHora =
                        operaciones->FieldByName(QStringLiteral("UnidadTiempo"))->AsString() == QLatin1String("P/Hora");
                    if (piezasHora && ejecucion != 0)
                        PrecioOperacionesInt += Finito(tarifa / ejecucion);
                    else if (!piezasHora && precio != 0)
                        PrecioOperacionesInt += ejecucion * tarifa;
                } else {
                    PrecioOperacionesExt += Finito(preparacion * Finito(tarifa / lote));
                    PrecioOperacionesExt += tarifa;
                }
            }
        }
    } catch (const std::exception &) {
        // The walk ends with the sums so far.
    }
    const double margenes =
        PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX  WHERE NumeroDocumento = ") + documento);
    return PrecioMateriales + PrecioOperacionesInt + PrecioOperacionesExt + margenes;
}
