#pragma once
// The server-side objects of sales (registered by registerSalesObjects), run through the
// calling session so that they answer alike on every engine:
//   spPralix_SetEstadoPedido order: recomputes PEDIDO.Estado from the states of the order's
//       lines by the header rule of the purchasing orders (every line "Terminado" →
//       "Terminado", every line "Anulado" → "Anulado", planned lines with finished or cancelled
//       ones → "Previsto", otherwise "Pendiente"; an order without lines keeps its state) and
//       answers one row "OK"; an order that does not exist, or a failing statement, raises an
//       error whose text begins with "Error".
//   fnPralix_CalculaTotalesPedido(order, options): the order's totals as CRLF-separated
//       "Name=value" lines, "." as decimal point (see SalesTotals.h); options "ExcluirAnulados"
//       and "EnMonedaBase".
//   fnPralix_CalculaTotalesOferta(offer, options): the offer's 24 totals the same way.
namespace server {
// Registers the sales objects. Idempotent.
void registerSalesObjects();
} // namespace server
