#pragma once
// fnPralix_MergeFechaYHora(date, time): one date-time from the day of the first argument and
// the time of day of the second, the way an invoice keeps them apart (FACTURA.Fecha and
// FACTURA.Hora). NULL when the date is NULL; a NULL time counts as midnight. Texts are read
// as the server reads date literals (month first in numeric forms).
#include "platform/server/ServerObjects.h"

namespace server::sales {
ScalarFunction mergeFechaYHoraFunction();
} // namespace server::sales
