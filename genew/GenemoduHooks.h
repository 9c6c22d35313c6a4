#pragma once
// What the general data module needs of the kernel form that it cannot reach on its own: the
// kernel sets these members when its form is created and clears them when it goes. While a
// member is unset the module does without it: a missing table is not created (the statement's
// error is reported), and no unit of work counts as open.
#include "platform/rtl/Variant.h"

#include <QString>

#include <functional>

struct GenemoduHooks
{
    // TfGENEINIC.CreacionTablaOK of a table object named `tabla` on the database `database`
    // ("?" followed by the real database name), for the active company: creates the table from
    // the database definition; true when it was created.
    std::function<bool(const QString &tabla, const QString &database)> crearTabla;
    // TransaccionEnCurso: a unit of work is open on the company database.
    std::function<bool()> transaccionEnCurso;
    // Sets ErrorEnTransaccion: the open unit of work must end without its changes.
    std::function<void()> marcarErrorEnTransaccion;
    // TfGENEINIC.SeleccionDesdeHasta (parameters, data): the range dialog's answer.
    std::function<QString(const QString &parametros, const QString &datos)> seleccionDesdeHasta;
    // TfGENEINIC.MantenimientoRegistro (parameters, data): the record dialog's answer, one
    // line name "=" value per field, or empty when cancelled. Unset, the kernel form's own is
    // used while it exists.
    std::function<QString(const QString &parametros, const QString &datos)> mantenimientoRegistro;
    // The company selection for consolidation (SeleccionarEmpresasAConsolidar of the copy
    // dialog): an array of the chosen company codes as texts, or Null when cancelled. Unset,
    // no company is chosen.
    std::function<Variant()> seleccionarEmpresasAConsolidar;
    // TfGENEINIC.EsErrorTablaInexistente; unset, the module's own test is used.
    std::function<bool(const QString &mensaje)> esErrorTablaInexistente;
};

// The one set of hooks of the general data module.
GenemoduHooks &HooksGenemodu();
