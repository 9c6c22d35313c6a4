#pragma once
// fnPralix_TiposIVA(): the VAT rates of the company's general parameters with their
// equivalence surcharges, one row (IVA, Recargo) per pair Iva1/Recargo1 .. Iva5/Recargo5 of the
// PARAGENE row, in that order; a pair without a rate is left out, a missing surcharge reads
// 0; no rows without the table or its row. Both columns are DECIMAL(28,8), as the server
// declares the parameters' rates and the lines' percentages: exact, so that 5,2 compares and
// converts to text as a line's 5,2 does, whatever type the parameters' columns were made with.
#include "platform/server/ServerObjects.h"

namespace server::sales {
TableFunction tiposIVAFunction();
} // namespace server::sales
