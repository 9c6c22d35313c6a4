#pragma once
// TMDCFactura: the fiscal invoice module: a stored sales invoice as the tax documents list it
// (its detail lines), the extension lookup, and the text forms of amounts and rates in those
// documents.
#include "fiscal/FacturaFiscal.h"
#include "fiscal/LineasDetalleTicketBAI.h"

#include <QString>

#include <memory>

class TDataSet;

class TMDCFactura
{
public:
    virtual ~TMDCFactura() = default;

    // True when the extension module implements the operation: ":" + name + ":" occurs in
    // fiscal::MetodosExtImplementados.
    bool MetodoExtImplementado(const QString &Metodo) const;

    // The invoice's lines for the tax documents: its goods lines, its financing surcharge,
    // discounts and charges, and a rounding line, whose totals add up to the invoice total.
    // Opciones: "Provisional" (a provisional invoice: FACTURA2 and the lines'
    // NumeroFacturaProvisional), with "TablaTemporal=" name "," and "TablaLTemporal=" name ","
    // naming the header and line tables instead. Empty when the invoice does not exist.
    TListaLineasDetalleTicketBAI GetLineasDetalleParaTicketBAI(int NumeroFactura, const QString &Opciones);

    // The fiscal model of the document row the query stands on: a FACTURA row with its
    // customer's columns, or (EsContable) an EMITIDA row with its account's; Numero is the
    // invoice number or the entry's NumeroDocumento. Null when the query has no rows.
    std::unique_ptr<TFacturaFiscal> GetFacturaFiscal(TDataSet *Query, bool EsServicio, bool EsContable, int Numero);

    // An amount as the tax documents write it: 2 decimals, decimal point ".", no grouping.
    static QString FormatearImporte(double Importe);
    // A rate as the tax documents write it: 2 decimals, decimal point ".".
    static QString FormatearPorcentaje(double Porcentaje);
    // "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
    static QString EscaparXML(const QString &Texto);
};

// The module in use (one instance).
TMDCFactura &MDCFactura();
