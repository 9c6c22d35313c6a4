// The kernel's list dialogs over a temporary table: the list editor (MantenimientoLista) and
// the range editor (SeleccionDesdeHasta), both on screen through their dialog entry points.
#include "genew/nucleo/Geneinic.h"

#include "genew/nucleo/GeneinicDialogos.h"

QString TfGENEINIC::MantenimientoLista(const QString &Parametros, const QString &Datos)
{
    return geneinic::Dialogo(DialogosNucleo().mantenimientoLista, "TfGENEMLIS")(*this, Parametros, Datos);
}

QString TfGENEINIC::SeleccionDesdeHasta(const QString &Parametros, const QString &Datos)
{
    return geneinic::Dialogo(DialogosNucleo().seleccionDesdeHasta, "TfGENEMLIS")(*this, Parametros, Datos);
}
