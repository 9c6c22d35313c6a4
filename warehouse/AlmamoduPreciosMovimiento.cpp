// TMDAlmacen: the price of a manufacturing-order entry, set once the order's cost is known:
// the article's standard price when production values entries at standard price, otherwise the
// manufacturing cost of the order line (asked of the production module), and the assembly cost
// when either is 0. The running figures are not regenerated here.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ServiciosProduccion.h"

using namespace almacen;

void TMDAlmacen::AsignarPrecioMovimiento(int NumeroMovimiento)
{
    std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT CodigoArticulo, TipoMovimiento, Cantidad, NumeroDocumento, "
                                                              "LineaDocumento FROM MOVIMTO "
                                                              "WHERE Numero = ")
                                                   + QString::number(NumeroMovimiento));
    if (!q || q->IsEmpty() || q->FieldByName(QStringLiteral("TipoMovimiento"))->AsString() != QLatin1String("EOF")) return;
    const QString articulo = q->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const TField *campoCantidad = q->FieldByName(QStringLiteral("Cantidad"));
    const double cantidad = campoCantidad->IsNull() ? 0 : campoCantidad->AsFloat();
    // The entry's document is the order and its line the operation's sequence.
    const int orden = q->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
    const int secuencia = q->FieldByName(QStringLiteral("LineaDocumento"))->AsInteger();
    q.reset();

    double coste = 0;
    if (PrimerValor(QStringLiteral("SELECT TipoCalculoCostes FROM PARAPROD")) == QLatin1String("A Precio Standard"))
        coste = PrimerNumero(QStringLiteral("SELECT PrecioStandard   FROM ARTICULO  WHERE Codigo = ") + Literal(articulo));
    else
        coste = ProduccionPara(QStringLiteral("TMDProduccion.CalculaPrecioCosteUnitario"))
                    .CalculaPrecioCosteUnitario(orden, secuencia, 0);
    if (coste == 0) coste = PrecioCosteMontaje(articulo, QString());
    Ejecutar(QStringLiteral("UPDATE MOVIMTO   SET Precio = ") + LiteralNumero(coste) + QStringLiteral(",       Importe = ")
             + LiteralNumero(cantidad * coste) + QStringLiteral("  WHERE Numero = ") + QString::number(NumeroMovimiento));
}
