#pragma once
// The data modules of the business areas, created each time a company is activated.
//
// Each module is owned by the application and lives in its global (MDCalidad, MDAlmacen …)
// until the kernel frees the modules with the module windows (TfGENEINIC::CierraFormsAplicacion,
// which also frees fPRODLANZ); freeing a module resets its global to null, so the modules can
// be created again for another company.

class QWidget;

// Creates the area data modules in their fixed order, each into its global, and the form
// fPRODLANZ; each module configures itself and opens its parameter table.
void CrearModulosDatosArea(QWidget *Propietario);
