#pragma once
// The running figures a movement of the stock ledger is written with when it ends its
// article's ledger: what the regeneration would give it once written, worked out before it is
// written, so that the row is written once, whole.
#include "platform/rtl/Variant.h"

#include <QString>

#include <optional>

namespace almacen {

// The dimensions a regeneration recomputes: each with the value given and whether its switch
// is on.
struct ClavesRegeneracion
{
    QString almacen, lote, version, ubicacion;
    bool controlAlmacenes = false, controlLotes = false, controlVersiones = false, controlUbicaciones = false;
};

// The columns of a movement as the regeneration writes them.
struct CifrasEscritas
{
    double Cantidad = 0, Precio = 0, Importe = 0, PrecioMedio = 0, StockArticulo = 0, StockAlmacen = 0, StockVersion = 0,
           StockUbicacion = 0, StockLote = 0;
};

// The figures of a movement of the article about to be written with the highest number at
// `Fecha` and `Hora` (a day and a time of day) of type `Tipo`, with the quantity, price and
// amount it is written with: from the last row of the article's ledger and the last row of
// each of its keys, read in one statement. False when a row of the article comes after that
// instant, for an inventory ("I"), or when the statement fails: the movement is then written
// without them and regenerated. UltimoNumero, when given, receives the ledger's highest number
// (0 for an empty ledger) read in the same statement under the numbering lock, whenever the
// statement answers, whatever the figures; it is left as it was when no statement ran or the
// statement failed. Comportamiento, when given, receives the article's behaviour as
// almacen::Comportamiento answers it, read in the same statement, under the same conditions.
bool CifrasAlFinalDelLibro(const QString &Articulo, TDateTime Fecha, TDateTime Hora, const QString &Tipo, double Cantidad,
                           double Precio, double Importe, const ClavesRegeneracion &Claves, int DecimalesImporte,
                           CifrasEscritas &Escritas, int *UltimoNumero = nullptr,
                           std::optional<QString> *Comportamiento = nullptr);

} // namespace almacen
