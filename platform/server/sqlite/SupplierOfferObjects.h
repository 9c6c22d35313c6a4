#pragma once
// The server-side objects of supplier offers (registered by registerSupplierOfferObjects),
// computed from OFERTAP, LOFERTAP, MONEDA, PROVEEDR and PARAGENE of the database the calling
// statement runs on:
//   fnPralix_CalculaTotalesOfertaProveedor(offer, options): the totals of a supplier offer as
//       CRLF-separated "Name=value" lines, "." as decimal point: ImporteDtoComercial,
//       ImporteDtoEspecial, ImporteDtoPPago, ImporteRgoFinanciacion, Subtotal, BaseImponible,
//       Impuestos and TotalOferta, in the offer's currency or, with "EnMonedaBase", in the
//       base currency. The arithmetic is the purchase order's (purchasing::computeTotals).
#include "platform/server/sqlite/PurchasingObjects.h"

namespace server::supplier_offers {

inline constexpr purchasing::DocumentTables supplierOffer{"OFERTAP", "LOFERTAP", "NumeroOferta"};

// The offer's eight totals as the function answers them, in UTF-8.
QByteArray offerTotalsText(const purchasing::DocumentTotals &totals);

// Adds the objects to ServerObjects (registerSupplierOfferObjects does it once).
void registerAll();

} // namespace server::supplier_offers

namespace server {
// Registers the supplier-offer objects. Idempotent.
void registerSupplierOfferObjects();
} // namespace server
