// TMDAlmacen: default entry and exit locations of warehouses, production processes,
// manufacturing orders and work orders. Under location control (PARAALMA.ControlUbicaciones
// "SI") they come from the warehouse (under warehouse control) or from the company-wide
// defaults of PARAALMA; without it there is none, except for a process's, which falls back on
// the production warehouse or the company-wide default.
#include "warehouse/Almamodu.h"

#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The location column of the row with that code; the look-up shows the server's error.
QString Ubicacion(const char *tabla, const char *columna, const QString &codigo)
{
    return PrimerValorConAviso(QStringLiteral("SELECT ") + QLatin1String(columna) + QStringLiteral(" FROM ")
                               + QLatin1String(tabla) + QStringLiteral(" WHERE Codigo = ") + Literal(codigo));
}

} // namespace

QString TMDAlmacen::UbicacionEntrada(const QString &CodigoAlmacen)
{
    return Ubicacion("NALMACEN", "UbicacionEntrada", CodigoAlmacen);
}

QString TMDAlmacen::UbicacionSalida(const QString &)
{
    return QString();
}

QString TMDAlmacen::UbicacionEntradaAlmacen(const QString &CodigoAlmacen)
{
    if (!SwitchSI("ControlUbicaciones")) return QString();
    if (SwitchSI("ControlAlmacenes")) return Ubicacion("NALMACEN", "UbicacionEntrada", CodigoAlmacen);
    return ValorParametro("UbicacionEntrada");
}

QString TMDAlmacen::UbicacionSalidaAlmacen(const QString &CodigoAlmacen)
{
    if (!SwitchSI("ControlUbicaciones")) return QString();
    if (SwitchSI("ControlAlmacenes")) return Ubicacion("NALMACEN", "UbicacionSalida", CodigoAlmacen);
    return ValorParametro("UbicacionSalida");
}

QString TMDAlmacen::UbicacionEntradaProceso(const QString &CodigoProceso)
{
    QString ubicacion;
    if (SwitchSI("ControlUbicaciones")) ubicacion = Ubicacion("PROCESO", "UbicacionEntrada", CodigoProceso);
    if (!ubicacion.isEmpty()) return ubicacion;
    if (SwitchSI("ControlAlmacenes")) return Ubicacion("NALMACEN", "UbicacionEntrada", ValorParametro("AlmacenProduccion"));
    return ValorParametro("UbicacionEntrada");
}

QString TMDAlmacen::UbicacionSalidaProceso(const QString &CodigoProceso)
{
    QString ubicacion;
    if (SwitchSI("ControlUbicaciones")) ubicacion = Ubicacion("PROCESO", "UbicacionSalida", CodigoProceso);
    if (!ubicacion.isEmpty()) return ubicacion;
    if (SwitchSI("ControlAlmacenes")) return Ubicacion("NALMACEN", "UbicacionSalida", ValorParametro("AlmacenProduccion"));
    return ValorParametro("UbicacionSalida");
}

QString TMDAlmacen::UbicacionSalidaOF(const QString &NumeroOrden)
{
    if (!SwitchSI("ControlUbicaciones")) return QString();
    if (!SwitchSI("ControlAlmacenes")) return ValorParametro("UbicacionSalida");
    // An order number that is not a whole number names no order.
    bool esNumero = false;
    const int orden = NumeroOrden.trimmed().toInt(&esNumero);
    QString almacen;
    if (esNumero)
        almacen = PrimerValorConAviso(QStringLiteral("SELECT CodigoAlmacen FROM ORDEN WHERE Numero = ") + QString::number(orden));
    if (almacen.isEmpty()) almacen = ValorParametro("AlmacenProduccion");
    return Ubicacion("NALMACEN", "UbicacionSalida", almacen);
}

QString TMDAlmacen::UbicacionSalidaOT(const QString &)
{
    if (!SwitchSI("ControlUbicaciones")) return QString();
    if (SwitchSI("ControlAlmacenes")) return Ubicacion("NALMACEN", "UbicacionSalida", ValorParametro("AlmacenFabricacion"));
    return ValorParametro("UbicacionSalida");
}
