// TMDAlmacen: whether a movement is the last one of its batch or of its version, walking the
// ledger's table component in the order of its index "Clave7" (article, batch, date) or
// "Clave9" (article, version, date). Any failure answers false.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"

// Narrows the table to the article and value, goes to the last row and compares its number with
// NumeroMovimiento. An empty article or an empty range gives false.
bool TMDAlmacen::EsUltimoMovimientoIndice(const char *Indice, const QString &CodigoArticulo, const QString &Valor,
                                          const QString &CodigoAlmacen, int NumeroMovimiento, TDateTime Fecha)
{
    if (CodigoArticulo.isEmpty()) return false;
    try {
        TKRMTable *movimiento = TablaMovimiento();
        if (!movimiento) return false;
        // Other methods use the same table, so a range they left is removed before the index is
        // changed.
        movimiento->CancelRange();
        movimiento->SetIndexName(TModuloDatos::IndexNameReal(movimiento, QString::fromLatin1(Indice)));
        // The lower bound has two key fields and the upper one gains the date only when given.
        // Later movements then fall outside the range, and "last" means last up to that date; with
        // 0 it means last of all.
        QList<TVarRec> hasta{TVarRec(CodigoArticulo), TVarRec(Valor)};
        if (Fecha != 0) hasta << TVarRec(double(Fecha));
        movimiento->SetRange({TVarRec(CodigoArticulo), TVarRec(Valor)}, hasta);
        movimiento->Last();
        if (!CodigoAlmacen.isEmpty()) {
            // Walks back from the end to the nearest row of the warehouse. Bof ends the walk when
            // no row belongs to it, which also covers an empty range.
            while (movimiento->FieldByName(QStringLiteral("CodigoAlmacen"))->AsString() != CodigoAlmacen) {
                if (movimiento->Bof()) return false;
                movimiento->Prior();
            }
        }
        if (movimiento->IsEmpty()) return false;
        return movimiento->FieldByName(QStringLiteral("Numero"))->AsInteger() == NumeroMovimiento;
    } catch (const std::exception &) {
        return false;
    }
}

bool TMDAlmacen::EsUltimoMovimientoLoteFecha(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                             const QString &NumeroLote, int NumeroMovimiento, TDateTime Fecha)
{
    // "Clave7" orders by batch, so the value passed is the batch number.
    return EsUltimoMovimientoIndice("Clave7", CodigoArticulo, NumeroLote, CodigoAlmacen, NumeroMovimiento, Fecha);
}

bool TMDAlmacen::EsUltimoMovimientoLote(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                        const QString &NumeroLote, int NumeroMovimiento)
{
    // Date 0 leaves the range open at its end.
    return EsUltimoMovimientoLoteFecha(CodigoArticulo, CodigoAlmacen, NumeroLote, NumeroMovimiento, 0);
}

bool TMDAlmacen::EsUltimoMovimientoVersionFecha(const QString &CodigoArticulo, const QString &Version,
                                                int NumeroMovimiento, TDateTime Fecha)
{
    // The empty warehouse skips the walk back, so versions are judged across all warehouses.
    return EsUltimoMovimientoIndice("Clave9", CodigoArticulo, Version, QString(), NumeroMovimiento, Fecha);
}

bool TMDAlmacen::EsUltimoMovimientoVersion(const QString &CodigoArticulo, const QString &Version, int NumeroMovimiento)
{
    return EsUltimoMovimientoVersionFecha(CodigoArticulo, Version, NumeroMovimiento, 0);
}
