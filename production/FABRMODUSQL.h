#pragma once
// What the works data module's units share: the destination reference of a unit and dates
// read from the server's values.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>

namespace fabricacion {

// "UC:" or "UE:", the order number, "/" and the unit code exactly as typed.
QString Referencia(const char *Prefijo, int NumeroOrden, const QString &Unidad);
// A value as a date-time; 0 for a missing or unreadable one.
TDateTime FechaDe(const Variant &Valor);
// The first value of a statement as a date-time; 0 when there is none.
TDateTime PrimeraFecha(const QString &Sentencia);

} // namespace fabricacion
