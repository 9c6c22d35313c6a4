#pragma once
// The arithmetic of customer-order lines that needs no form: the split of a total quantity
// into optimal batches, the quantity the customer's price ranges are looked up with, and the
// customer's risk once a line changes.

// A total quantity split by the article's optimal batch: the batches' whole quantity and the
// remainder, each with the quantity its price is looked up for.
struct TRepartoLoteOptimo
{
    double Cantidad = 0;
    double CantidadConsulta = 0;
    double Resto = 0;
    double RestoConsulta = 0;
};

// With a batch above 0: as many whole batches as fit (their quantity, looked up as one batch)
// and the remainder (looked up as itself). Without a batch, or when not one batch fits: the
// whole quantity on its own.
TRepartoLoteOptimo RepartoLoteOptimo(double Total, double Lote);

// The quantity a line's price is looked up with: the batch when the whole part of the quantity
// is an exact multiple of the whole part of the batch, else the quantity itself. A batch that
// is not above 0, or whose whole part is 0, looks up the quantity.
double CantidadConsultaLoteOptimo(double Cantidad, double Lote);

// A line's amount with its VAT and surcharge.
double ImporteBrutoLinea(double Importe, double PorcentajeIVA, double PorcentajeRgo);

// The customer's risk (in the base currency) after a line of an order at the exchange rate
// Cambio went from one gross amount to another; both amounts are converted to the base
// currency through the core data module's ValorAlCambio.
double RiesgoProyectado(double RiesgoActual, double BrutoAnterior, double BrutoNuevo, double Cambio);
