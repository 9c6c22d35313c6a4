#pragma once
// The server-side objects of sales (registered by registerSalesObjects), run through the
// calling session so that they answer alike on every engine:
//   spPralix_SetEstadoPedido order: recomputes PEDIDO.Estado from the states of the order's
//       lines by the header rule of the purchasing orders (every line "Terminado" or "Anulado"
//       → "Terminado" when one is "Terminado", "Anulado" when all are; planned lines with
//       finished or cancelled ones → "Previsto", otherwise "Pendiente"; an order without lines
//       keeps its state) and
//       answers one row "OK"; an order that does not exist, or a failing statement, raises an
//       error whose text begins with "Error".
//   fnPralix_CalculaTotalesPedido(order, options): the order's totals as CRLF-separated
//       "Name=value" lines, "." as decimal point (see SalesTotals.h); options "ExcluirAnulados"
//       and "EnMonedaBase".
//   fnPralix_CalculaTotalesOferta(offer, options): the offer's 24 totals the same way.
//   fnPralix_CalculaTotalesAlbaran(note, options): a delivery note's 24 totals the same way,
//       the total named TotalAlbaran; options "EnMonedaBase".
//   fnPralix_TiposIVA(): the VAT rates of the general parameters (see SalesVatRates.h).
//   fnPralix_FechaUltimaOperacion(invoice, program): the invoice's last operation date (see
//       SalesOperationDate.h).
//   fnPralix_MergeFechaYHora(date, time): the day of one with the time of the other (see
//       SalesMergeDateTime.h).
//   vwPralix_AlbaranesNoComputables: the delivery-note lines that do not count for invoicing
//       figures (NumeroAlbaran, Linea, Fecha, NumeroFacturaRectificada): the lines of the notes
//       that correct an invoice, that is whose ALBARAN.NumeroFacturaRectificada holds text.
#include "platform/server/ServerObjects.h"

namespace server {
// The view's definition (T-SQL, expanded alike on every engine).
ViewDefinition albaranesNoComputables();
// Registers the sales objects. Idempotent.
void registerSalesObjects();
} // namespace server
