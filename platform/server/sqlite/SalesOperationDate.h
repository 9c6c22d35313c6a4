#pragma once
// fnPralix_FechaUltimaOperacion(invoice, program): the date of an invoice's last operation,
// the latest date of the delivery notes whose lines the invoice holds (LALBARAN.NumeroFactura);
// NULL when it holds none or the tables are missing. The program argument (the works program
// passes its name, the others `default`) does not change the answer: the works program keeps its
// invoices in the same tables.
#include "platform/server/ServerObjects.h"

namespace server::sales {
ScalarFunction fechaUltimaOperacionFunction();
} // namespace server::sales
