#pragma once
// The server-side objects of purchasing (registered by registerPurchasingObjects), computed
// from PEDIDOC, LPEDIDOC, ENTRADA, LENTRADA, MONEDA, PROVEEDR and PARAGENE of the database the
// calling statement runs on:
//   fnPralix_CalculaTotalesPedidoProveedor(order, options): the totals of a purchase order as
//       CRLF-separated "Name=value" lines, "." as decimal point (see computeOrderTotals).
//   fnPralix_CalculaTotalesRegEntrada(receipt, options): the totals of a goods receipt, computed
//       as an order's over ENTRADA and LENTRADA, answered as eight lines (receiptTotalsText).
//   spPralix_SetEstadoPedidoC order: recomputes PEDIDOC.Estado from the order's lines and
//       answers one row "OK"; when it cannot (no such order, a failing statement) it raises
//       an error whose text begins with "Error".
//   fnPralix_CantidadRecibidaPedido(order, line): quantity of the order line received so far
//       (LENTRADA rows of that NumeroPedido and LineaPedido).
//   fnPralix_CantidadPteRecibirPedido(order, line): quantity still to receive (see pending).
//   fnPralix_ImportePteRecibirPedido(order, line): what the line's quantity less its own
//       receipts is worth at its price and discounts, in the base currency (see pendingAmount).
//   fnPralix_CantidadEnviadaPedido(record, line): quantity of a customer-order line (LPEDIDO)
//       delivered so far (see deliveredQuantity).
//   fnPralix_CantidadPteEnviarPedido(record, line): quantity of a customer-order line still to
//       deliver (see pendingDeliveryQuantity).
//   fnPralix_ImportePteEnviarPedido(record, line, kind): what that quantity is worth (see
//       pendingDeliveryAmount).
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;

namespace server::purchasing {

// What the totals functions compute: the amounts of a document (an order, an offer), grouped
// by VAT and surcharge pair in the order the lines (by Linea) first bring each pair. Groups
// beyond the tenth take part in the sums but are not listed.
struct DocumentTotals
{
    double ImporteDtoComercial = 0, ImporteDtoEspecial = 0, ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0, BaseImponibleRgoFinanciacion = 0;
    double Subtotal = 0, BaseImponible = 0, Impuestos = 0, Total = 0;
    double BaseImponibleIVA[10] = {}, PorcentajeIVA[10] = {}, PorcentajeRgo[10] = {};
    double ImporteIVA[10] = {}, ImporteRgo[10] = {};
};

// The tables a document's totals come from: a header keyed by `key` with CodigoMoneda,
// Cambio, DtoComercial, DtoEspecial, DtoPPago, RgoFinanciacion and CodigoProveedor, and lines
// that point at it by the same column, numbered by Linea, with Importe, PorcentajeIVA,
// PorcentajeRgo and Estado. The names are the program's own, never outside input.
struct DocumentTables
{
    const char *header, *lines, *key;
};
inline constexpr DocumentTables purchaseOrder{"PEDIDOC", "LPEDIDOC", "NumeroPedido"};
inline constexpr DocumentTables goodsReceipt{"ENTRADA", "LENTRADA", "NumeroRegistro"};

// The totals of `document`:
// - the lines' Importe is summed (Subtotal) and into its group; "ExcluirAnulados" in
//   `options` leaves "Anulado" lines out;
// - per group the header's commercial, special and prompt-payment discounts, in cascade
//   unless PARAGENE.DtosCascadaCompra is "NO" (then each on the undiscounted base);
// - per group the financing surcharge: on base plus VAT when the supplier's
//   RgoFinancSBaseMasIVA is "SI", else on the base, and added to the group's base when
//   PARAGENE.IVARgoFinanciacionCompra is "SI"; otherwise it is a base of its own without VAT;
// - VAT and surcharge amounts per group; Impuestos their sum; Total = BaseImponible +
//   Impuestos;
// every amount rounded half away from zero to the decimals of the document's currency (2 when
// the currency is unknown). "EnMonedaBase" converts each amount at the document's rate the
// way the data module's ValorAlCambio does (rate 0 counts as 1, divided when
// PARAGENE.TipoCambioInvertido is "SI"), rounded to the base currency's decimals. A document
// that does not exist has every total 0.
DocumentTotals computeTotals(sqlite3 *db, const DocumentTables &tables, qint64 document, const QString &options);
// The same for a function called once per row of a statement (`call`, its SQLite call, may be
// null): the documents asked for in the order of their keys are read ahead, their headers in
// one statement and their lines in another, in runs that grow while the statement asks for
// what was read and shrink while it skips it (and stop when it asked for nothing read ahead
// but the document that made the read); what was read is kept with the call's argument
// `argument` (a constant of the statement, such as the options) until the statement's run
// ends. The first call of a run, a statement that writes, an argument that is not constant
// and lines that only SQLite's own grouping sums are answered by computeTotals.
DocumentTotals computeTotalsInRun(sqlite3 *db, sqlite3_context *call, int argument, const DocumentTables &tables,
                                  qint64 document, const QString &options);
// The totals of a purchase order.
DocumentTotals computeOrderTotals(sqlite3 *db, qint64 order, const QString &options);
// The order's "Name=value" text, CRLF-separated, "." as decimal point, without exponents;
// the total is named TotalPedido.
QString totalsText(const DocumentTotals &totals);
// A receipt's eight lines: the discounts, the surcharge, Subtotal, BaseImponible, Impuestos and
// TotalRegEntrada.
QString receiptTotalsText(const DocumentTotals &totals);
// Such a text, written line by line into one buffer.
class TotalsTextWriter
{
public:
    TotalsTextWriter() { m_text.reserve(1024); }
    void add(std::string_view name, double value);
    // The document's discounts, surcharge, subtotal, base and taxes (the surcharge's base when
    // asked), then its total under `totalName`.
    void addAmounts(const DocumentTotals &totals, bool withSurchargeBase, std::string_view totalName);
    QString text() const { return QString::fromLatin1(m_text.data(), qsizetype(m_text.size())); }
    // The same text in UTF-8 (it is ASCII).
    QByteArray utf8() const { return QByteArray(m_text.data(), qsizetype(m_text.size())); }

private:
    std::string m_text;
};
// `value` rounded to `decimals` decimals (0 to 18) half away from zero, after rounding it
// scaled to 9 more decimals, so that 0.285 to 2 decimals is 0.29 although its binary value is
// below the half.
double roundAmount(double value, int decimals);
// A number argument of a server function: null or empty is 0, a text is read as a number.
qint64 integerArgument(const QList<Variant> &args, int i);

// What a stored value of each exact-decimal column of the table is divided by (columns kept
// as integers times 10^scale, money times 10^4), by lower-case column name; the columns not
// listed count 1. Read from the declared schema once per connection and table, and again
// after a change of the schema.
std::shared_ptr<const QHash<QString, double>> columnFactors(sqlite3 *db, const char *table);

// The state a header takes from the states of its lines: with every line "Terminado" or
// "Anulado" it is "Terminado" when at least one line is "Terminado" and "Anulado" when all
// are; otherwise any "Pendiente" line (or one of another state) keeps it "Pendiente", and only
// planned lines with finished or cancelled ones make it "Previsto". An order without lines
// keeps its state (empty result).
QString headerState(const QStringList &lineStates);

// Received quantity of an order line, and what is still to receive: nothing for a
// "Terminado" or "Anulado" line or a missing one; for a "Pendiente" line the ordered quantity
// less what its own receipts brought; for a planned line the ordered quantity less what every
// receipt of the order brought; never below 0.
double receivedQuantity(sqlite3 *db, qint64 order, qint64 line);
double pendingQuantity(sqlite3 *db, qint64 order, qint64 line);
// What is still to receive of the line, counting only the receipts of the line itself in every
// state (a planned line's amount never shrinks by another line's receipts; "Terminado" and
// "Anulado" lines have none), at the line's price with its three discounts in cascade, each
// step rounded to the order currency's decimals, then in the base currency.
double pendingAmount(sqlite3 *db, qint64 order, qint64 line);

// Quantity of a customer-order line delivered so far: the sum of Cantidad of the LALBARAN
// rows of that NumeroRegistro and LineaRegistro (0 without any, and for record 0).
double deliveredQuantity(sqlite3 *db, qint64 record, qint64 line);
// What a customer-order line still has to deliver: nothing for a "Terminado" or "Anulado"
// line, a missing one or record 0; otherwise the line's quantity less what was delivered,
// never below 0.
double pendingDeliveryQuantity(sqlite3 *db, qint64 record, qint64 line);

// What the quantity still to deliver of a customer-order line is worth: at the line's Precio
// with Dto1..Dto3 in cascade (PEDIDO's currency, each step rounded to its decimals); with
// `kind` "MonedaOriginal" in that currency, otherwise converted at PEDIDO.Cambio the way
// ValorAlCambio converts (rate 0 counts as 1, divided when PARAGENE.TipoCambioInvertido is
// "SI"), rounded to the base currency's decimals. 0 for a missing line or order.
double pendingDeliveryAmount(sqlite3 *db, qint64 record, qint64 line, const QString &kind);

// Adds the objects to ServerObjects (registerPurchasingObjects does it once).
void registerAll();

} // namespace server::purchasing

namespace server {
// Registers the purchasing objects. Idempotent.
void registerPurchasingObjects();
} // namespace server
