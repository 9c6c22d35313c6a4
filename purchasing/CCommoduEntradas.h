#pragma once
// The totals of one goods receipt (ENTRADA with its lines LENTRADA), in the receipt's
// currency, as the server's totals function answers them.
struct TTotalesRegEntrada
{
    double ImporteDtoComercial = 0;
    double ImporteDtoEspecial = 0;
    double ImporteDtoPPago = 0;
    double ImporteRgoFinanciacion = 0;
    double Subtotal = 0;
    double BaseImponible = 0;
    double Impuestos = 0;
    double TotalRegEntrada = 0;
};
