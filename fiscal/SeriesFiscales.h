#pragma once
// What the fiscal reporting services share: which series functions they report, and the
// answer of an operation this build does not offer yet.
#include <QString>

// False for the series functions that no fiscal service reports ("Facturas de Terceros",
// "Facturas Proforma", "Facturas sin Encadenamiento"), true for every other one.
bool SerieSujetaAServicioFiscal(const QString &FuncionSerie);

// "Error: " followed by the kernel's not-available text of the operation.
QString RespuestaNoDisponible(const QString &Operacion);
