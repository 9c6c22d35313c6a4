#pragma once
// The customer-article agreement (CLIEARTI) written from a line of a sale document (an offer
// or an order line): its customer, article, description, extended description, price, three
// discounts and version. Every text reaches SQL quoted with its quotes doubled.
class TDataSet;

// Asks "¿Desea generar una especificación para esta línea?" and, with "SI", inserts the
// agreement of the line's customer and article, or, when one exists and the user agrees,
// updates it with the line's values; a failed statement is reported and nothing else happens.
// Then, for a user with the right to the agreements master, the master is opened (or brought
// forward) and positioned on the agreement. False only when the master's table is being edited
// (the caller leaves the rest of its after-post work for this post); true otherwise.
// Fallida, when given, tells whether the agreement's statement failed.
bool GenerarEspecificacionDesdeLinea(TDataSet *Linea, bool *Fallida = nullptr);
