#pragma once
// The server-side objects of accounting (registered by registerAccountingObjects), expanded
// alike on every engine:
//   vwPralix_CalendarioLaboral: the working days of the company's calendars (Fecha), each date
//       once: the days of CALENDAR whose EsDiaFestivo is "NO", the days the calendars mark as
//       working-calendar days ("La"), whatever calendar code holds them. Holidays ("SI") and
//       days marked neither way (empty or NULL) are not working days. The tax-period rules read
//       it to tell whether the cut-off day of a month is a working day, or which working day
//       follows it.
//   vwPralix_EmitidasNoComputables, vwPralix_RecibidasNoComputables: the invoices of EMITIDA and
//       of RECIBIDA that do not count in the tax books (Ejercicio, NumeroDocumento, Fecha): the
//       rows whose NoComputable is "SI", blanks and case aside. An empty or NULL mark, the
//       default, counts. The VAT summaries leave them out when asked to.
//   The fiscal year of a date, dbo.fnPralix_GetEjercicio, is the foundation's (FoundationObjects.h).
#include "platform/server/ServerObjects.h"

namespace server {
// The views' definitions (T-SQL, expanded alike on every engine).
ViewDefinition calendarioLaboral();
ViewDefinition emitidasNoComputables();
ViewDefinition recibidasNoComputables();
// Registers the accounting objects. Idempotent.
void registerAccountingObjects();
} // namespace server
