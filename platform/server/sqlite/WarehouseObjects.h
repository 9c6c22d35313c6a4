#pragma once
// The server-side stock functions of the warehouse (registered by registerWarehouseObjects):
// each answers one number, the current stock of its dimension, read from the stock ledger
// MOVIMTO of the database the calling statement runs on. Every ledger row carries the running
// figures after it, so the current stock of a dimension is the running figure of the dimension's
// latest row in ledger order (Fecha, Hora, Numero descending):
//   fnPralix_StockArticulo(article): StockArticulo of the article's latest row;
//   fnPralix_StockAlmacen(article, warehouse): StockAlmacen of the latest row of that warehouse;
//   fnPralix_StockLote(article, batch): StockLote of the latest row of that batch;
//   fnPralix_StockVersion(article, version): StockVersion of the latest row of that version;
//   fnPralix_StockConsignacion(article, version): the stock held on consignment, 0 (no area
//       keeps consignment stock);
//   fnPralix_Stock(article, warehouse, version, batch): the stock of the combination, summed
//       over the article's movements from its last inventory on (combinedStock); an empty
//       warehouse, version or batch leaves that dimension free.
// the table function fnPralix_ExplosionComponentes (ComponentExplosion.h) and the movement
// traceability fnPralix_TrazabilidadMovimiento (MovementTraceability.h).
// An empty warehouse, batch or version also matches rows where that column is NULL. No row, a
// NULL figure or a missing ledger answers 0. Arguments are bound as values, never written into
// the statement's text.
#include <QString>

struct sqlite3;

namespace server::warehouse {

// The running figure `figure` of the latest ledger row of `article` whose column `dimension`
// equals `value` (no dimension: any row of the article). The names are the program's own.
double latestFigure(sqlite3 *db, const char *figure, const QString &article, const char *dimension,
                    const QString &value);

// The stock of an article in one warehouse, version and batch together (each empty: any).
// No ledger row carries a running figure for a combination, so it is summed: from the
// article's last inventory (the earliest inventory movement of its latest inventory day) on,
// entries add their quantity (defective-goods entries "EDF" excepted), exits subtract it, and
// the first inventory movement of a day after any other movement starts the sum again at its
// quantity. The sum is rounded to 8 decimals.
double combinedStock(sqlite3 *db, const QString &article, const QString &warehouse, const QString &version,
                     const QString &batch);

// Exact decimals are stored as integers times 10^scale: the factor of a column, from the
// declared schema (1 for the other types and for a column the schema does not declare).
double storedFactor(sqlite3 *db, const char *table, const char *column);

// Adds the objects to ServerObjects (registerWarehouseObjects does it once).
void registerAll();

} // namespace server::warehouse

namespace server {
// Registers the warehouse objects. Idempotent.
void registerWarehouseObjects();
} // namespace server
