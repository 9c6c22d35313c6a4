// TMDAlmacen: what the ledger writes ask of automatically assembled articles. The assembly
// movements themselves are not written yet: for an article that is assembled automatically
// they raise ENoDisponible; for every other movement there is nothing to write or remove.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

bool MontajeActivo(const QString &parametro)
{
    return parametro == QLatin1String("SI") || parametro == QLatin1String("AUTO");
}

} // namespace

bool TMDAlmacen::TieneMontajeAutomatico(const QString &CodigoArticulo)
{
    if (!MontajeActivo(ValorParametro("MontajeAutomatico"))) return false;
    return PrimerValor(QStringLiteral("SELECT MontajeAutomatico FROM ARTICULO   WHERE Codigo = ") + Literal(CodigoArticulo))
        == QLatin1String("SI");
}

bool TMDAlmacen::InsertarMovimientosMontaje(int NumeroMovimiento)
{
    if (MetodoExtImplementado(QStringLiteral("InsertarMovimientosMontaje")))
        return Extension().InsertarMovimientosMontaje(NumeroMovimiento);
    if (!MontajeActivo(ValorParametro("MontajeAutomatico")) || NumeroMovimiento == 0) return true;
    const QString articulo =
        PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM MOVIMTO WHERE Numero = ") + QString::number(NumeroMovimiento));
    if (articulo.isEmpty()) return false;
    if (!TieneMontajeAutomatico(articulo)) return true;
    throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimientosMontaje"));
}

bool TMDAlmacen::EliminarMovimientosMontaje(int NumeroMovimiento)
{
    if (MetodoExtImplementado(QStringLiteral("EliminarMovimientosMontaje")))
        return Extension().EliminarMovimientosMontaje(NumeroMovimiento);
    if (!MontajeActivo(ValorParametro("MontajeAutomatico")) || NumeroMovimiento == 0) return true;
    const QString articulo =
        PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM MOVIMTO WHERE Numero = ") + QString::number(NumeroMovimiento));
    if (articulo.isEmpty()) return false;
    if (!TieneMontajeAutomatico(articulo)) return true;
    throw ENoDisponible(QStringLiteral("TMDAlmacen.EliminarMovimientosMontaje"));
}
