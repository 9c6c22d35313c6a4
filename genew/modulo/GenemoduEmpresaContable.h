#pragma once
// The general data module's reading of an invoice's accounting company.
#include <QString>

// "CIF=" + tax number and "RazonSocial=" + name of the accounting company of the invoice,
// joined by CR LF.
QString GetDatosEmpresaContable(int NumeroFactura);
