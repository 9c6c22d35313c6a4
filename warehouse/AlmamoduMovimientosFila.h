#pragma once
// One row of the stock ledger MOVIMTO as the warehouse operations read it through a query
// component, and the instants of the ledger's order: Fecha is a day, Hora a time of day, and
// two instants are equal when they fall on the same day and the same millisecond.
#include "platform/rtl/Variant.h"

#include <QString>

class TDataSet;

namespace almacen {

struct FilaMovimiento
{
    int Numero = 0;
    TDateTime Fecha = 0, Hora = 0, FechaCaducidad = 0;
    QString TipoMovimiento, CodigoArticulo, CodigoAlmacen, NumeroLote, Version, Ubicacion, Observaciones;
    int CodigoCuenta = 0, NumeroDocumento = 0, LineaDocumento = 0;
    double Cantidad = 0, Precio = 0, Importe = 0;
    double PrecioMedio = 0, StockArticulo = 0, StockAlmacen = 0, StockLote = 0, StockVersion = 0, StockUbicacion = 0;
};

// The current row of the data set; the columns it does not hold stay empty.
FilaMovimiento LeerFila(const TDataSet &ds);

qint64 Dia(TDateTime fecha);
qint64 Milisegundo(TDateTime hora);
bool MismoDia(TDateTime a, TDateTime b);
bool MismaHora(TDateTime a, TDateTime b);

} // namespace almacen
