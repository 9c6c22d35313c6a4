// The default purchasing parameter row.
#include "purchasing/CcomParametros.h"

#include "genew/modulo/GenemoduParametrosDefecto.h"
#include "platform/db/DataSet.h"

#include <QString>

namespace compras {

// Supplies the values of the default purchasing row as a callback, which only fills columns: the
// append, the post and what follows a failed post are left to AgregarFilaPorDefecto.
void AgregarParametrosPorDefecto(TDataSet *Parametros)
{
    genemodu::AgregarFilaPorDefecto(Parametros, [](TDataSet *t) {
        // One text serves the three description settings below, for orders, receipts and invoices,
        // so a change here alters all of them together.
        const QString descripcion = QStringLiteral("Descripcion+DescripcionAmpliada");
        genemodu::AsignarSiExiste(t, "IdRegistro", QStringLiteral("1"));
        genemodu::AsignarSiExiste(t, "TipoPortes", QStringLiteral("Pagados"));
        genemodu::AsignarSiExiste(t, "SituacionPedido", QStringLiteral("Pendiente"));
        genemodu::AsignarSiExiste(t, "TipoPedido", QStringLiteral("Normal"));
        genemodu::AsignarSiExiste(t, "CfgDescripcionPedidoC", descripcion);
        genemodu::AsignarSiExiste(t, "CfgDescripcionEntrada", descripcion);
        genemodu::AsignarSiExiste(t, "CfgDescripcionFacturaC", descripcion);
        genemodu::AsignarSiExiste(t, "SeriesSolicitudes", QStringLiteral("NO"));
        genemodu::AsignarSiExiste(t, "SeriesPedidosC", QStringLiteral("NO"));
        genemodu::AsignarSiExiste(t, "AlertaAvisosHomologacion", QStringLiteral("NO"));
    });
}

} // namespace compras
