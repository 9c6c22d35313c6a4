#pragma once
// The invoice, payment-form and customer values that the due dates of an invoice and the
// receivables or payments they write read: from the current rows of the module's components,
// or all three rows as they are now on the server in one statement.
#include "platform/rtl/DateTime.h"

#include <QString>

#include <array>
#include <optional>

class TKRMTable;

namespace facturacion {

struct DatosVencimiento
{
    // The invoice (FACTURA).
    double NumeroFactura = 0, CodigoFPago = 0, CodigoCliente = 0, EmpresaContable = 0, CodigoMoneda = 0;
    double TotalFactura = 0, ImporteAnticipo = 0, ImporteRetencionIRPF = 0, Cambio = 0;
    TDateTime Fecha = 0, FechaFinalPeriodo = 0;
    // CodigoEntidad, CodigoSucursal, DigitosControl, NumeroCuenta, CodigoIBAN, CodigoSWIFT.
    std::array<QString, 6> Banco;
    // The payment form (FPAGO).
    double NumeroEfectos = 0, DiasPrimero = 0, DiasCadencia = 0;
    QString DiasNaturales, TipoFechaBase, AFavorLibrado, SituacionEfecto, DomiciliacionFactura;
    // The customer (CLIENTE).
    double Codigo = 0, DiaPago1 = 0, DiaPago2 = 0, DiaPago3 = 0, MesVacaciones = 0, CodigoBancoCobro = 0;
    QString CuentaContable;
    // Read with the rows: the fiscal year of the invoice's date, and whether the customer has
    // forced due dates (false only when that read says it has none).
    std::optional<int> Ejercicio;
    bool ConVtosForzados = true;
};

// The bank columns of the invoice that a receivable copies, in the order of Banco.
extern const std::array<const char *, 6> kCamposBanco;

// The values of the rows the components are on (a column the table lacks reads as 0 or empty;
// texts trimmed).
DatosVencimiento DatosDeTablas(const TKRMTable *Factura, const TKRMTable *FPago, const TKRMTable *Cliente);

// The values the calculation in course read (EnCurso), else those of the components' rows.
DatosVencimiento DatosEnUso(const DatosVencimiento *EnCurso, const TKRMTable *Factura, const TKRMTable *FPago,
                            const TKRMTable *Cliente);

// The invoice's row with its payment form's and customer's, read together as they are now on
// the company connection, the columns each table has, with the fiscal year of a dated invoice
// and whether the customer has rows in Vencimientos (the forced due dates' table, when named);
// false (Datos untouched) when the read fails or finds any of the three rows missing, for the
// caller to look them up one by one.
bool LeerDatosVencimiento(const TKRMTable *Factura, const TKRMTable *FPago, const TKRMTable *Cliente,
                          const TKRMTable *Vencimientos, int NumeroFactura, DatosVencimiento &Datos);

} // namespace facturacion
