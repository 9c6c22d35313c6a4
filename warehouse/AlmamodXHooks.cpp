// TMDAlmacenExt: the hooks of the extensible operations, each with its neutral answer.
#include "warehouse/AlmamodX.h"

namespace {

// The neutral answer of the price-agreement hooks: an array of one unassigned element.
Variant EspecificacionNeutra()
{
    // The array has one element however many names were requested, so only index 0 exists. A
    // caller can tell it from the Null that the module's own operations give for a missing
    // article.
    return Variant::fromArray({Variant()});
}

} // namespace

double TMDAlmacenExt::PrecioCostoUnitario(const QString &, double, double &, double &, double &)
{
    // The three reference arguments are not written, so they keep whatever the caller put in them.
    return 0;
}

double TMDAlmacenExt::ConvertirCantidad(double, const QString &, const QString &)
{
    // Zero rather than the incoming quantity, so this is not an identity conversion: 12 units come
    // back as 0.
    return 0;
}

double TMDAlmacenExt::Disponible(const QString &, const QString &)
{
    return 0;
}

bool TMDAlmacenExt::InsertarMovimiento(const QString &, TDateTime, TDateTime, const QString &, int, const QString &,
                                       double, double, double, int, int, const QString &, TDateTime, const QString &,
                                       const QString &, const QString &, int &NumeroMovimiento, QString &)
{
    // Cleared so that an earlier number is not taken for a new movement. The answer is still true
    // and the error text stays as it was, so success here comes with number 0.
    NumeroMovimiento = 0;
    return true;
}

bool TMDAlmacenExt::EliminarMovimiento(int)
{
    return true;
}

bool TMDAlmacenExt::RegeneraMovimientos(const QString &, const QString &, const QString &, const QString &,
                                        const QString &, TDateTime, TDateTime, int, const QString &)
{
    return true;
}

double TMDAlmacenExt::UltimoPrecioCompra(const QString &, TDateTime, int, const QString &)
{
    return 0;
}

bool TMDAlmacenExt::InsertarMovimientosMontaje(int)
{
    return true;
}

bool TMDAlmacenExt::EliminarMovimientosMontaje(int)
{
    return true;
}

double TMDAlmacenExt::CantidadRecibidaPedido(int, int)
{
    return 0;
}

void TMDAlmacenExt::VerDetalleCantidadPendienteRecibir(const QString &) {}

bool TMDAlmacenExt::ExisteCodigoClienteArticulo(int, const QString &, QString &)
{
    // The code reference is not written, so after this true the caller reads back its own earlier
    // value.
    return true;
}

bool TMDAlmacenExt::ExisteCodigoProveedorArticulo(int, const QString &, QString &)
{
    return true;
}

Variant TMDAlmacenExt::MirarEspecificacionCliente(int, const QString &, const QString &)
{
    return EspecificacionNeutra();
}

Variant TMDAlmacenExt::MirarEspecificacionRangoCliente(int, const QString &, TDateTime, double, double)
{
    return EspecificacionNeutra();
}

Variant TMDAlmacenExt::MirarEspecificacionProveedor(int, const QString &, const QString &, double)
{
    return EspecificacionNeutra();
}

Variant TMDAlmacenExt::MirarEspecificacionRangoProveedor(int, const QString &, TDateTime, double, double)
{
    return EspecificacionNeutra();
}

double TMDAlmacenExt::CalculaImporteLinea(double, double, double, double, double, int)
{
    return 0;
}

QString TMDAlmacenExt::ListaNumerosLote(const QString &, const QString &, const QString &, double, const QString &,
                                        const QString &)
{
    return QString();
}

bool TMDAlmacenExt::EsLoteReservado(const QString &, const QString &)
{
    // Every batch counts as reserved, whatever article and batch are passed.
    return true;
}

bool TMDAlmacenExt::ExisteVersion(const QString &, const QString &)
{
    return true;
}

QString TMDAlmacenExt::GenerarInventario(const QString &, const QString &, const QString &)
{
    // The empty text is also what the module's own operation answers when an inventory could not
    // be written.
    return QString();
}

QString TMDAlmacenExt::ListaVersiones(const QString &)
{
    return QString();
}
