#pragma once
// The totals of a sales document (a customer order, PEDIDO/LPEDIDO, a customer offer,
// OFERTA/LOFERTA, or a delivery note, ALBARAN/LALBARAN), read through the connection the calling statement runs on:
// - the lines, by Linea, summed into Subtotal and grouped by their VAT and surcharge pair in
//   the order each pair first appears; "ExcluirAnulados" leaves "Anulado" lines out;
//   TotalPesoNeto is the sum of Cantidad × ARTICULO.MasaNeta;
// - freight "En Factura" joins the group of the header's PorcentajeIVAPortes and
//   PorcentajeRgoPortes: before the discounts when PARAGENE.IncluirPortesEnDtosVenta is "SI",
//   after them when it is "NO" or empty, not at all for another value;
// - per group the header's commercial, special and prompt-payment discounts, in cascade unless
//   PARAGENE.DtosCascadaVenta is "NO" (then each on the undiscounted base);
// - per group the financing surcharge on the base, added to it when
//   PARAGENE.IVARgoFinanciacionVenta is "SI", otherwise added to the total;
// - VAT and surcharge amounts per group, Impuestos their sum;
// every amount rounded half away from zero to the document currency's decimals (2 when the
// currency is unknown). "EnMonedaBase" converts each amount at the document's rate by
// ValorAlCambio's rule (rate 0 counts as 1, divided when PARAGENE.TipoCambioInvertido is
// "SI"), rounded to the base currency's decimals. A document that does not exist has every
// total 0.
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>

namespace server {

class EngineReader;

namespace sales {

struct SalesTotals
{
    double ImporteDtoComercial = 0, ImporteDtoEspecial = 0, ImporteDtoPPago = 0, ImporteRgoFinanciacion = 0;
    double Subtotal = 0, BaseImponible = 0, Impuestos = 0, Total = 0, PesoNeto = 0;
    double BaseImponibleIVA[10] = {}, PorcentajeIVA[10] = {}, ImporteIVA[10] = {}, PorcentajeRgo[10] = {}, ImporteRgo[10] = {};
};

enum class SalesDocument { Order, Offer, DeliveryNote };

SalesTotals computeSalesTotals(EngineReader &reader, SalesDocument kind, qint64 document, const QString &options);
// The order's "Name=value" lines: the amounts, TotalPedido, TotalPesoNeto and the ten groups.
QString orderTotalsText(const SalesTotals &t);
// The offer's 24 lines, named as the offer totals are read.
QString offerTotalsText(const SalesTotals &t);
// The delivery note's 24 lines: the offer's, the total named TotalAlbaran.
QString deliveryNoteTotalsText(const SalesTotals &t);

} // namespace sales
} // namespace server
