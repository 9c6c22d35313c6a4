// Ledger rows read from a query component, and the day and time of the ledger's order.
#include "warehouse/AlmamoduMovimientosFila.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <QHash>

#include <cmath>

namespace almacen {

namespace {

// Reading a row takes two stages: the CamposMovimiento constructor matches column names to field
// pointers, then Leer fetches the current values through them into a FilaMovimiento. One object
// can therefore serve many rows of the same data set, as long as its fields stay alive. Absent or
// null fields become empty text or zero on the way. The day and time functions reduce a TDateTime
// to whole numbers, so that comparisons ignore floating-point noise.
QString TextoFila(const TField *f)
{
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A missing field, a null, a failed conversion and a NaN or infinity all give 0. The finite check
// matters to Leer, which casts some results to int, and casting a NaN is undefined.
double NumeroFila(const TField *f)
{
    if (!f || f->IsNull()) return 0;
    try {
        const double v = f->AsFloat();
        return std::isfinite(v) ? v : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

// Zero stands for no date, so callers cannot tell it from a stored zero.
TDateTime Fecha(const TField *f)
{
    if (!f || f->IsNull()) return 0;
    try {
        return f->AsDateTime();
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

CamposMovimiento::CamposMovimiento(const TDataSet &ds)
{
    // The order must match the column constants, because a name's position here is the index Leer
    // uses in m_campos.
    static const QString nombres[cColumnas] = {
        QStringLiteral("Numero"), QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("FechaCaducidad"),
        QStringLiteral("TipoMovimiento"), QStringLiteral("CodigoArticulo"), QStringLiteral("CodigoAlmacen"),
        QStringLiteral("NumeroLote"), QStringLiteral("Version"), QStringLiteral("Ubicacion"),
        QStringLiteral("Observaciones"), QStringLiteral("CodigoCuenta"), QStringLiteral("NumeroDocumento"),
        QStringLiteral("LineaDocumento"), QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Importe"),
        QStringLiteral("PrecioMedio"), QStringLiteral("StockArticulo"), QStringLiteral("StockAlmacen"),
        QStringLiteral("StockLote"), QStringLiteral("StockVersion"), QStringLiteral("StockUbicacion")};
    // Built once, on first use, and shared by later constructions.
    static const QHash<QString, int> columnas = [] {
        QHash<QString, int> h;
        for (int c = 0; c < cColumnas; ++c) h.insert(nombres[c], c);
        return h;
    }();
    // One pass over the data set's fields: names are unique whatever their case, so each
    // column names one field at most, the one FindField would give.
    for (const TField *f : ds.Fields()) {
        const QString nombre = f->FieldName();
        int c = columnas.value(nombre, -1);
        // Runs only when the exact spelling was not found: CODIGOARTICULO misses the hash, then
        // matches CodigoArticulo at index 5.
        for (int i = 0; c < 0 && i < cColumnas; ++i)
            if (nombre.compare(nombres[i], Qt::CaseInsensitive) == 0) c = i;
        // Fields outside the list are skipped, and a slot already filled keeps its first field.
        if (c >= 0 && !m_campos[c]) m_campos[c] = f;
    }
}

// A query may select just some of the columns; those it leaves out come back as zero or empty
// text.
FilaMovimiento CamposMovimiento::Leer() const
{
    FilaMovimiento m;
    m.Numero = int(NumeroFila(m_campos[cNumero]));
    m.Fecha = Fecha(m_campos[cFecha]);
    m.Hora = Fecha(m_campos[cHora]);
    m.FechaCaducidad = Fecha(m_campos[cFechaCaducidad]);
    m.TipoMovimiento = TextoFila(m_campos[cTipoMovimiento]);
    m.CodigoArticulo = TextoFila(m_campos[cCodigoArticulo]);
    m.CodigoAlmacen = TextoFila(m_campos[cCodigoAlmacen]);
    m.NumeroLote = TextoFila(m_campos[cNumeroLote]);
    m.Version = TextoFila(m_campos[cVersion]);
    m.Ubicacion = TextoFila(m_campos[cUbicacion]);
    m.Observaciones = TextoFila(m_campos[cObservaciones]);
    m.CodigoCuenta = int(NumeroFila(m_campos[cCodigoCuenta]));
    m.NumeroDocumento = int(NumeroFila(m_campos[cNumeroDocumento]));
    m.LineaDocumento = int(NumeroFila(m_campos[cLineaDocumento]));
    m.Cantidad = NumeroFila(m_campos[cCantidad]);
    m.Precio = NumeroFila(m_campos[cPrecio]);
    m.Importe = NumeroFila(m_campos[cImporte]);
    m.PrecioMedio = NumeroFila(m_campos[cPrecioMedio]);
    m.StockArticulo = NumeroFila(m_campos[cStockArticulo]);
    m.StockAlmacen = NumeroFila(m_campos[cStockAlmacen]);
    m.StockLote = NumeroFila(m_campos[cStockLote]);
    m.StockVersion = NumeroFila(m_campos[cStockVersion]);
    m.StockUbicacion = NumeroFila(m_campos[cStockUbicacion]);
    return m;
}

// Matches the names again on every call, so a loop over many rows does better to keep one
// CamposMovimiento and call Leer.
FilaMovimiento LeerFila(const TDataSet &ds)
{
    return CamposMovimiento(ds).Leer();
}

// The tolerance, under a tenth of a millisecond, lifts a value that rounding left just below
// midnight: 45000 - 1e-10 gives day 45000, not 44999.
qint64 Dia(TDateTime fecha)
{
    return qint64(std::floor(fecha + 1e-9));
}

qint64 Milisegundo(TDateTime hora)
{
    // Uses the same tolerance as Dia, so 45000 - 1e-10 leaves a fraction of -1e-10, which rounds
    // to 0 instead of 86400000. A plain 0.5 gives 43200000.
    const double fraccion = hora - std::floor(hora + 1e-9);
    return qint64(std::llround(fraccion * 86400000.0));
}

bool MismoDia(TDateTime a, TDateTime b)
{
    return Dia(a) == Dia(b);
}

// The day part is ignored: 2.25 and 7.25 both give 21600000 and count as equal.
bool MismaHora(TDateTime a, TDateTime b)
{
    return Milisegundo(a) == Milisegundo(b);
}

} // namespace almacen
