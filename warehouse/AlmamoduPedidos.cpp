// TMDAlmacen: received and pending quantities of purchase-order lines.
#include "warehouse/Almamodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "warehouse/AlmamodX.h"

namespace {

double FuncionLineaPedido(const char *Funcion, int NumeroPedido, int Linea)
{
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT %1(%2, %3) ").arg(QLatin1String(Funcion)).arg(NumeroPedido).arg(Linea),
        QStringLiteral("Database"), QString());
    if (respuesta.startsWith(QLatin1String("Error"))) return 0;
    return ConvertirTextoEnReal(respuesta.section(QStringLiteral("\r\n"), 0, 0), QString());
}

} // namespace

double TMDAlmacen::CantidadRecibidaPedido(int NumeroPedido, int Linea)
{
    if (MetodoExtImplementado(QStringLiteral("CantidadRecibidaPedido")))
        return Extension().CantidadRecibidaPedido(NumeroPedido, Linea);
    return FuncionLineaPedido("dbo.fnPralix_CantidadRecibidaPedido", NumeroPedido, Linea);
}

double TMDAlmacen::CantidadPteRecibirPedido(int NumeroPedido, int Linea)
{
    return FuncionLineaPedido("dbo.fnPralix_CantidadPteRecibirPedido", NumeroPedido, Linea);
}
