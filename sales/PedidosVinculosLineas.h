#pragma once
// The records that name a customer-order line by its number, kept pointing at the same line
// when the order's lines are numbered again: purchase, receipt, request and supplier-offer
// lines whose destination is "PC:" order "/" line, the variable structures of the lines, the
// delivery-note lines served from them, the work orders' lists of order lines, and the
// electronic documents and stored files of the lines (their key written with ";" or "|").
#include <QMap>

namespace pedidos {

// Cambios holds, for each line whose number changes, its old number and its new one; the
// renumbering keeps the lines' order. Runs inside the caller's unit of work: a refused
// statement throws std::runtime_error, for the caller to undo the whole renumbering.
void SeguirRenumeracionLineas(int NumeroRegistro, const QMap<int, int> &Cambios);

} // namespace pedidos
