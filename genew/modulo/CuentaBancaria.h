#pragma once
// The bank details typed into a document or a master: the entity and branch, which must exist
// in ENTIDAD (or be created there on the spot), and the domestic account number (CCC), whose
// check digits are only warned about.
#include <QString>

// True when the entity/branch pair needs no check (the general parameter
// ValidarEntidadSucursal is "NO", or both are empty), exists in ENTIDAD, or is created now:
// "No existe la Entidad/Sucursal Bancaria. ¿Desea crearla ahora?" and, with "SI", the kernel's
// record dialog inserts it asking its names and town. False otherwise.
bool EntidadSucursalBancariaOK(const QString &Entidad, const QString &Sucursal);

// Warns "¡La CCC (Entidad-Sucursal-DC-Numero de Cuenta) no es válida!" when the four parts
// joined are not empty and their check digits fail; never refuses.
void AvisarCuentaBancaria(const QString &Entidad, const QString &Sucursal, const QString &DigitosControl, const QString &NumeroCuenta);
