#pragma once
// The rates of a VAT type as the warehouse operations read them: the core data module's
// PorcentajeIVA and PorcentajeRgo entries 0 to 5. A type outside 0 to 5 (a damaged article or
// parameter) has no entry and no rate: 0.

namespace almacen {

double PorcentajeIVATipo(int tipo);
double PorcentajeRgoTipo(int tipo);

} // namespace almacen
