#pragma once
// What the unit and quantity-text files of TMDAlmacen share.
#include "platform/rtl/Variant.h"

#include <QString>

class TField;

namespace almamodu {

// The FactorConversionCompra of the order operation that a manufacturing-order reference
// ("OF:" order "/" sequence) names; Null for an article code, a missing operation or an empty
// factor.
Variant FactorOperacionOrden(const QString &CodigoArticulo);

// The switch reads "SI" exactly.
bool EsSi(const TField *campo);

} // namespace almamodu
