#pragma once
// fnPralix_TrazabilidadMovimiento(movement, options): the documents behind one stock movement
// of MOVIMTO, as one text of at most 100 characters, parts joined by ", ":
//   purchase entries and their returns ("EC", "SDC"): the receipt line (LENTRADA, by
//       NumeroDocumento and LineaDocumento) and its receipt (ENTRADA): "Destino:" + the line's
//       destination when it has one, "N.Ped:" + order + "/" + order line when the line comes
//       from an order (not 0), then "N.Alb:" + the supplier's delivery-note number;
//   sales and their returns ("SV", "EDV"): the delivery-note line (LALBARAN): "Fra:" + the
//       invoice when it is at least 1, "Reg.Ped:" + order record + "/" + its line when set;
//   manufacturing ("EOF", "EDF", "SOF", "EDE"): "Reg.Ped:" + the customer order of the work
//       order (ORDEN.Numero, else ORDENF.NumeroOrden) when it has one;
//   any other type, a movement or document that does not exist, or a missing table: ''.
// The movement is read as an integer (a number given as text too); the options are accepted
// and change nothing. The PostgreSQL twin is krm.fnpralix_trazabilidadmovimiento.
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

struct sqlite3;

namespace server::warehouse {

QString movementTraceability(sqlite3 *db, qint64 movement);

// Adds the function to ServerObjects.
void registerMovementTraceability();

} // namespace server::warehouse
