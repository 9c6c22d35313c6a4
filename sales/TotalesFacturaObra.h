#pragma once
// Totals of works invoices (FACTROB with its lines LFACTROB): revision and COEFICOB
// coefficients, overheads, retention and withholding on top of the usual discounts and taxes;
// and the works retention of a real sales invoice. Plain routines.
#include <QString>

struct TTotalesFacturaObra
{
    double ImporteCoeficiente = 0;
    double ImporteRevision = 0;
    double ImporteGastosGeneralesBI = 0;
    double Subtotal = 0;
    double BaseImponible = 0;
    double Impuestos = 0;
    double TotalFactura = 0;
    double BaseImponible1 = 0;
    double BaseImponible2 = 0;
    double BaseImponible3 = 0;
    double PorcentajeRetencion = 0;
    double PorcentajeIVA1 = 0;
    double PorcentajeIVA2 = 0;
    double PorcentajeIVA3 = 0;
    double ImporteIVA1 = 0;
    double ImporteIVA2 = 0;
    double ImporteIVA3 = 0;
    double ImporteGastosGenerales = 0;
    double ImporteBeneficioIndustrial = 0;
    double ImporteDtoComercial = 0;
    double ImporteDtoEspecial = 0;
    double ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0;
    double ImporteRetencion = 0;
    double PorcentajeIRPF = 0;
    double ImporteIRPF = 0;
};

// The works program's executable; only while it runs do the works amounts count.
inline constexpr const char *ProgramaObras = "GANDRIS.EXE";

// Fills the totals of a works invoice from the works tables of the company database
// (the works master OBRA, FACTROB, LFACTROB, PARAOBRA, COEFICOB). EnMonedaBase rounds the amounts after
// the financing surcharge to the base currency's decimals. Stops with the record untouched
// when a table cannot be opened, the number is 0 or the works invoice does not exist.
void CalculaTotalesFacturaObra(int NumeroFactura, bool EnMonedaBase, TTotalesFacturaObra &Totales);
// The works retention of a real sales invoice; 0 outside the works program or without a
// works invoice behind it.
double CalculaRetencionObraFactura(int NumeroFactura);
// The same without asking which program runs: the ImporteRetencion of the works invoice whose
// NumeroFacturaReal is the invoice (0 when none or several).
double RetencionObraFactura(int NumeroFactura);
// The COEFICOB factor of an amount; 0 when no range or several answer.
double ObtenerCoeficienteObra(double Importe);
