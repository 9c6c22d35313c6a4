/*
 * Tests the table's current state without changing it; a null or closed table gives false.
 */
#include "genew/modulo/GenemoduTablaIniciada.h"

#include "genew/datos/KRMTable.h"

bool genemodu::TablaComoIniciada(const TKRMTable *Tabla)
{
    return Tabla && Tabla->Active() && Tabla->State() == TDataSetState::dsBrowse && !Tabla->Filtered()
        && Tabla->IndexName().isEmpty() && Tabla->Range().isEmpty();
}
