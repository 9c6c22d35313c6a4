#pragma once
// One row of the stock ledger MOVIMTO as the warehouse operations read it through a query
// component, and the instants of the ledger's order: Fecha is a day, Hora a time of day, and
// two instants are equal when they fall on the same day and the same millisecond.
#include "platform/rtl/Variant.h"

#include <QString>

class TDataSet;
class TField;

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

// The ledger's columns a data set holds, looked up once: a run that reads row after row reads
// each through its fields, as LeerFila does, while the data set keeps them (it stays open).
class CamposMovimiento
{
public:
    explicit CamposMovimiento(const TDataSet &ds);
    FilaMovimiento Leer() const;

private:
    enum Columna {
        cNumero, cFecha, cHora, cFechaCaducidad, cTipoMovimiento, cCodigoArticulo, cCodigoAlmacen, cNumeroLote,
        cVersion, cUbicacion, cObservaciones, cCodigoCuenta, cNumeroDocumento, cLineaDocumento, cCantidad, cPrecio,
        cImporte, cPrecioMedio, cStockArticulo, cStockAlmacen, cStockLote, cStockVersion, cStockUbicacion, cColumnas
    };
    const TField *m_campos[cColumnas] = {};
};

qint64 Dia(TDateTime fecha);
qint64 Milisegundo(TDateTime hora);
bool MismoDia(TDateTime a, TDateTime b);
bool MismaHora(TDateTime a, TDateTime b);

} // namespace almacen
