// The warehouse services of the line rules.
#include "supplier_offers/AlmacenLineas.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/Almamodu.h"

namespace {

TMDAlmacen &Modulo(const char *operacion)
{
    if (!MDAlmacen) throw ENoDisponible(QString::fromLatin1(operacion));
    return *MDAlmacen;
}

} // namespace

TAlmacenLineas &AlmacenLineas()
{
    static TAlmacenLineas servicios;
    return servicios;
}

bool TAlmacenLineas::AltaArticulo(const QString &CodigoArticulo)
{
    return Modulo("TMDAlmacen.AltaArticulo").AltaArticulo(CodigoArticulo);
}

bool TAlmacenLineas::TieneUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo)
{
    return Modulo("TMDAlmacen.TieneUnidadAlternativa").TieneUnidadAlternativa(CodigoArticulo, Modo);
}

double TAlmacenLineas::ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo)
{
    return Modulo("TMDAlmacen.ConvertirCantidad").ConvertirCantidad(Cantidad, CodigoArticulo, Modo);
}

bool TAlmacenLineas::ExisteCodigoProveedorArticulo(int CodigoProveedor, const QString &CualquierCodigo, QString &CodigoArticulo)
{
    return Modulo("TMDAlmacen.ExisteCodigoProveedorArticulo")
        .ExisteCodigoProveedorArticulo(CodigoProveedor, CualquierCodigo, CodigoArticulo);
}

Variant TAlmacenLineas::MirarEspecificacionProveedor(int CodigoProveedor, const QString &CodigoArticulo, const QString &Campos,
                                                     double Cambio)
{
    return Modulo("TMDAlmacen.MirarEspecificacionProveedor")
        .MirarEspecificacionProveedor(CodigoProveedor, CodigoArticulo, Campos, Cambio);
}

Variant TAlmacenLineas::MirarEspecificacionRangoProveedor(int CodigoProveedor, const QString &CodigoArticulo, TDateTime Fecha,
                                                          double Cantidad, double Cambio)
{
    return Modulo("TMDAlmacen.MirarEspecificacionRangoProveedor")
        .MirarEspecificacionRangoProveedor(CodigoProveedor, CodigoArticulo, Fecha, Cantidad, Cambio);
}

double TAlmacenLineas::PorcentajeIVACompra(int, const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeIVACompra"));
}

double TAlmacenLineas::PorcentajeRgoCompra(int, const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeRgoCompra"));
}

double TAlmacenLineas::CalculaImporteLinea(double Cantidad, double Precio, double Dto1, double Dto2, double Dto3,
                                           int CodigoMoneda)
{
    return Modulo("TMDAlmacen.CalculaImporteLinea").CalculaImporteLinea(Cantidad, Precio, Dto1, Dto2, Dto3, CodigoMoneda);
}

void TAlmacenLineas::RecalculaTarifaAuto(const QString &CodigoArticulo)
{
    Modulo("TMDAlmacen.RecalculaTarifaAuto").RecalculaTarifaAuto(CodigoArticulo);
}
