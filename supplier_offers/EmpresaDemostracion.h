#pragma once
// A new installation: the kernel gives the company table its first company, the demonstration
// company, when it creates the table, but no user may use it yet. So that the administrator
// reaches the main window (and can then grant the companies), the administrators get the first
// company while no user has any.

// While no user of USUARIO has a company in "Empresas", every administrator gets the lowest
// company code of EMPRESA. False when a statement failed (its message has been given).
bool PrepararEmpresaDemostracion();
