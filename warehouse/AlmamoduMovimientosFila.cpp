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

QString TextoFila(const TDataSet &ds, const char *nombre)
{
    const TField *f = Campo(ds, nombre);
    return f && !f->IsNull() ? f->AsString() : QString();
}

double NumeroFila(const TDataSet &ds, const char *nombre)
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
    m.Numero = int(NumeroFila(ds, "Numero"));
    m.Fecha = Fecha(ds, "Fecha");
    m.Hora = Fecha(ds, "Hora");
    m.FechaCaducidad = Fecha(ds, "FechaCaducidad");
    m.TipoMovimiento = TextoFila(ds, "TipoMovimiento");
    m.CodigoArticulo = TextoFila(ds, "CodigoArticulo");
    m.CodigoAlmacen = TextoFila(ds, "CodigoAlmacen");
    m.NumeroLote = TextoFila(ds, "NumeroLote");
    m.Version = TextoFila(ds, "Version");
    m.Ubicacion = TextoFila(ds, "Ubicacion");
    m.Observaciones = TextoFila(ds, "Observaciones");
    m.CodigoCuenta = int(NumeroFila(ds, "CodigoCuenta"));
    m.NumeroDocumento = int(NumeroFila(ds, "NumeroDocumento"));
    m.LineaDocumento = int(NumeroFila(ds, "LineaDocumento"));
    m.Cantidad = NumeroFila(ds, "Cantidad");
    m.Precio = NumeroFila(ds, "Precio");
    m.Importe = NumeroFila(ds, "Importe");
    m.PrecioMedio = NumeroFila(ds, "PrecioMedio");
    m.StockArticulo = NumeroFila(ds, "StockArticulo");
    m.StockAlmacen = NumeroFila(ds, "StockAlmacen");
    m.StockLote = NumeroFila(ds, "StockLote");
    m.StockVersion = NumeroFila(ds, "StockVersion");
    m.StockUbicacion = NumeroFila(ds, "StockUbicacion");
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
