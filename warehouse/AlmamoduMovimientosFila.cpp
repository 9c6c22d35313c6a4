// Ledger rows read from a query component, and the day and time of the ledger's order.
#include "warehouse/AlmamoduMovimientosFila.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace almacen {

namespace {

const TField *Campo(const TDataSet &ds, const char *nombre)
{
    return ds.FindField(QString::fromLatin1(nombre));
}

QString Texto(const TDataSet &ds, const char *nombre)
{
    const TField *f = Campo(ds, nombre);
    return f && !f->IsNull() ? f->AsString() : QString();
}

double Numero(const TDataSet &ds, const char *nombre)
{
    const TField *f = Campo(ds, nombre);
    if (!f || f->IsNull()) return 0;
    try {
        const double v = f->AsFloat();
        return std::isfinite(v) ? v : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

TDateTime Fecha(const TDataSet &ds, const char *nombre)
{
    const TField *f = Campo(ds, nombre);
    if (!f || f->IsNull()) return 0;
    try {
        return f->AsDateTime();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

FilaMovimiento LeerFila(const TDataSet &ds)
{
    FilaMovimiento m;
    m.Numero = int(Numero(ds, "Numero"));
    m.Fecha = Fecha(ds, "Fecha");
    m.Hora = Fecha(ds, "Hora");
    m.FechaCaducidad = Fecha(ds, "FechaCaducidad");
    m.TipoMovimiento = Texto(ds, "TipoMovimiento");
    m.CodigoArticulo = Texto(ds, "CodigoArticulo");
    m.CodigoAlmacen = Texto(ds, "CodigoAlmacen");
    m.NumeroLote = Texto(ds, "NumeroLote");
    m.Version = Texto(ds, "Version");
    m.Ubicacion = Texto(ds, "Ubicacion");
    m.Observaciones = Texto(ds, "Observaciones");
    m.CodigoCuenta = int(Numero(ds, "CodigoCuenta"));
    m.NumeroDocumento = int(Numero(ds, "NumeroDocumento"));
    m.LineaDocumento = int(Numero(ds, "LineaDocumento"));
    m.Cantidad = Numero(ds, "Cantidad");
    m.Precio = Numero(ds, "Precio");
    m.Importe = Numero(ds, "Importe");
    m.PrecioMedio = Numero(ds, "PrecioMedio");
    m.StockArticulo = Numero(ds, "StockArticulo");
    m.StockAlmacen = Numero(ds, "StockAlmacen");
    m.StockLote = Numero(ds, "StockLote");
    m.StockVersion = Numero(ds, "StockVersion");
    m.StockUbicacion = Numero(ds, "StockUbicacion");
    return m;
}

qint64 Dia(TDateTime fecha)
{
    return qint64(std::floor(fecha + 1e-9));
}

qint64 Milisegundo(TDateTime hora)
{
    const double fraccion = hora - std::floor(hora + 1e-9);
    return qint64(std::llround(fraccion * 86400000.0));
}

bool MismoDia(TDateTime a, TDateTime b)
{
    return Dia(a) == Dia(b);
}

bool MismaHora(TDateTime a, TDateTime b)
{
    return Milisegundo(a) == Milisegundo(b);
}

} // namespace almacen
